#pragma once

#include <string_view>

#include "expr/argument_list.h"

namespace schnittpunkt {

// The value of a built-in function call, by its lower-case name. Checks the argument count and
// the function's domain and records failures (overwriting any earlier code); every path
// returns a number, the error paths included.
double call_function(std::string_view name, ArgumentList arguments);

}  // namespace schnittpunkt
