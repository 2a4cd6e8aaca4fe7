#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "derivative/slope_builtins.h"
#include "derivative/slope_number.h"
#include "derivative/slope_operators.h"
#include "expr/number_rules.h"

namespace schnittpunkt {

// The built-in of row over slope numbers: its value and code by the engine's rule, its slope by
// the slope rule.
SlopeNumber call_slope_builtin(const BuiltinFunction& row, std::span<const SlopeNumber> arguments,
                               int32_t& code);

// A program run over slope numbers. Values and codes are those of the double rules, so that the
// run takes the curve's way through the program and f has a value exactly where the curve has
// one; the slope is worked out beside each value.
template <>
struct NumberRules<SlopeNumber> {
    using Doubles = NumberRules<double>;

    static SlopeNumber constant(double value) { return slope_constant(value); }
    static SlopeNumber variable(const SlopeNumber& x, int32_t& code) {
        return {Doubles::variable(x.value(), code), x.slope()};
    }
    static std::string_view variable_detail(const SlopeNumber& x) {
        return Doubles::variable_detail(x.value());
    }

    static SlopeNumber negate(const SlopeNumber& u) { return {-u.value(), -u.slope()}; }
    static SlopeNumber scale(const SlopeNumber& u, double factor) {
        return {u.value() * factor, u.slope() * factor};
    }
    static SlopeNumber square(const SlopeNumber& u) {
        return {Doubles::square(u.value()), 2.0 * u.value() * u.slope()};
    }

    template <Operator op>
    static SlopeNumber binary(const SlopeNumber& left, const SlopeNumber& right, int32_t& code) {
        const double value = Doubles::binary<op>(left.value(), right.value(), code);
        return {value, operator_slope<op>(left, right, value)};
    }

    // Out of line: the argument values it lays out in a row would cost the run loop a stack
    // guard and its registers.
    static SlopeNumber call(const BuiltinFunction& row, std::span<const SlopeNumber> arguments,
                            int32_t& code) {
        return call_slope_builtin(row, arguments, code);
    }
};

}  // namespace schnittpunkt
