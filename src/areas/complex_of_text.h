#pragma once

#include <functional>
#include <string_view>

#include "enclosure/complex_ball.h"

namespace schnittpunkt {

using ComplexFunction = std::function<ComplexBall(const ComplexBall& z)>;

// The function text (lower-cased here, variable "x") over complex balls: the function owns its
// compiled program and stack, so copies share one program and are used by one thread at a time.
// Where the run records a code or needs the text, the result is indeterminate.
ComplexFunction complex_of_text(std::string_view text);

}  // namespace schnittpunkt
