#pragma once

#include <string_view>

#include "roots/counted_function.h"

namespace schnittpunkt {

// The function text (lower-cased here, variable "x") over enclosures: the function owns its
// compiled program and stack, so copies share one program and are used by one thread at a time.
// Where the run records a code or needs the text, the result is undefined over the whole of x.
EnclosureFunction enclosure_of_text(std::string_view text);

}  // namespace schnittpunkt
