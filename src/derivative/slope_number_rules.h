#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "derivative/slope_builtins.h"
#include "derivative/slope_number.h"
#include "derivative/slope_operators.h"
#include "expr/number_rules.h"

namespace schnittpunkt {

// A program run over slope numbers. Values and codes are those of the double rules, so that the
// run takes the curve's way through the program and f has a value exactly where the curve has
// one; the slope is worked out beside each value.
template <>
struct NumberRules<SlopeNumber> {
    using Doubles = NumberRules<double>;

    static SlopeNumber constant(double value) { return slope_constant(value); }
    static SlopeNumber variable(const SlopeNumber& x, int32_t& code) {
        return {Doubles::variable(x.value, code), x.slope};
    }
    static std::string_view variable_detail(const SlopeNumber& x) {
        return Doubles::variable_detail(x.value);
    }

    static SlopeNumber negate(const SlopeNumber& u) { return {-u.value, -u.slope}; }
    static SlopeNumber scale(const SlopeNumber& u, double factor) {
        return {u.value * factor, u.slope * factor};
    }
    static SlopeNumber square(const SlopeNumber& u) {
        return {Doubles::square(u.value), 2.0 * u.value * u.slope};
    }

    template <Operator op>
    static SlopeNumber binary(const SlopeNumber& left, const SlopeNumber& right, int32_t& code) {
        const double value = Doubles::binary<op>(left.value, right.value, code);
        return {value, operator_slope<op>(left, right, value)};
    }

    static SlopeNumber call(const BuiltinFunction& row, std::span<const SlopeNumber> arguments,
                            int32_t& code) {
        constexpr size_t kInPlace = 4;
        double value = 0.0;
        if (arguments.size() <= kInPlace) [[likely]] {
            double few[kInPlace];
            for (size_t i = 0; i < arguments.size(); ++i) few[i] = arguments[i].value;
            value = row.rule(std::span<const double>(few, arguments.size()), code);
        } else {
            value = row.rule(values_of_many(arguments), code);
        }
        return {value, slope_rule(row.id)(arguments, value)};
    }

  private:
    // The values of a long call (sum, min, max) in a row, as the double rule takes them, in a
    // buffer of the thread's that grows once to the longest call.
    static std::span<const double> values_of_many(std::span<const SlopeNumber> arguments) {
        thread_local std::vector<double> values;
        if (values.size() < arguments.size()) values.resize(arguments.size());
        for (size_t i = 0; i < arguments.size(); ++i) values[i] = arguments[i].value;
        return {values.data(), arguments.size()};
    }
};

}  // namespace schnittpunkt
