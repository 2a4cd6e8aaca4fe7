#pragma once

#include <cstddef>
#include <string_view>

#include "expr/argument_list.h"

namespace schnittpunkt {

// One row of the function table: a call with an accepted argument count runs the rule, which
// checks the function's domain and records failures (with the name as detail where the message
// shows it).
struct BuiltinFunction {
    std::string_view name;
    size_t min_arguments;
    size_t max_arguments;
    double (*rule)(std::string_view name, ArgumentList arguments);

    bool accepts(size_t count) const { return count >= min_arguments && count <= max_arguments; }
};

// The row of a lower-case name, or nullptr for a name that is no function. Found once, a call
// of a compiled expression skips the lookup.
const BuiltinFunction* find_builtin(std::string_view name);

// The value of a built-in function call, by its lower-case name. Checks the argument count and
// the function's domain and records failures (overwriting any earlier code); every path
// returns a number, the error paths included.
double call_function(std::string_view name, ArgumentList arguments);

}  // namespace schnittpunkt
