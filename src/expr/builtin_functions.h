#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "expr/argument_list.h"
#include "expr/error_code.h"

namespace schnittpunkt {

// Which function a row computes ("sqr" and "sqrt" are one), so that a number type other than
// double can give its own rule for each.
enum class Builtin : uint8_t {
    Sqrt,
    Log,
    Sin,
    Cos,
    Tan,
    Atan,
    Asin,
    Acos,
    Abs,
    Int,
    Grad,
    Rad,
    Pow,
    Sign,
    Min,
    Max,
    Sum,
    Exp,
    Ln,
    Sinh,
    Cosh,
    Tanh,
    Cbrt,
    Floor,
    Ceil,
    Round,
};

// One row of the function table: a call with an accepted argument count runs the rule, which
// checks the function's domain. A failure sets code (overwriting it) and the rule still returns
// its substitute value; without a failure code is left as it was. The rules keep no state, so
// any thread may call them.
struct BuiltinFunction {
    std::string_view name;
    Builtin id;
    size_t min_arguments;
    size_t max_arguments;
    double (*rule)(ArgumentList arguments, int32_t& code);
    // The rule at each of lanes one-argument calls (the same operations, without a call a
    // point), in the AVX2 build where wide (wide_lanes.h); failed[i] becomes 1 where call i sets
    // a code. None where one argument is too few.
    void (*rule_over_lanes)(const double* arguments, double* values, double* failed, size_t lanes,
                            bool wide);

    bool accepts(size_t count) const { return count >= min_arguments && count <= max_arguments; }
};

// The codes whose detail is the name of the function called: its own failures (17, 18, 19),
// a name that is no function (6), a wrong count (10).
constexpr bool detail_is_function_name(int32_t code) {
    return code == ErrorUnknownFunction || code == ErrorArgumentCount ||
           code == ErrorArgumentTooLarge || code == ErrorTanPole || code == ErrorAbsAboveOne;
}

// The row of a lower-case name, or nullptr for a name that is no function. Found once, a call
// of a compiled expression skips the lookup.
const BuiltinFunction* find_builtin(std::string_view name);

// The value of a built-in function call, by its lower-case name. Checks the argument count and
// the function's domain; a failure sets code as a rule does. Every path returns a number, the
// error paths included.
double call_function(std::string_view name, ArgumentList arguments, int32_t& code);

}  // namespace schnittpunkt
