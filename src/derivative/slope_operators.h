#pragma once

#include <cmath>
#include <limits>

#include "derivative/slope_number.h"
#include "expr/operator_table.h"

namespace schnittpunkt {

inline constexpr double kNoSlope = std::numeric_limits<double>::quiet_NaN();

// The slope of f(u) where f'(u) = outer: the chain rule. An argument of slope 0 (a constant)
// gives 0 even where f has a kink or a pole; an infinite outer slope is no value.
inline double chain_slope(double outer, const SlopeNumber& u) {
    if (u.slope() == 0) return 0.0;
    return std::isfinite(outer) ? outer * u.slope() : kNoSlope;
}

// The slope of base ^ exponent (and pow) whose value the engine gave: a constant exponent c
// gives c u^(c-1) u', infinite (no value) at u = 0 for c < 1; a varying exponent needs a
// positive base, u^v = exp(v ln u).
double power_slope(const SlopeNumber& base, const SlopeNumber& exponent, double value);

// The slope of left op right, whose value the engine gave.
template <Operator op>
double operator_slope(const SlopeNumber& left, const SlopeNumber& right, double value) {
    if constexpr (op == Operator::Add) {
        return left.slope() + right.slope();
    } else if constexpr (op == Operator::Subtract) {
        return left.slope() - right.slope();
    } else if constexpr (op == Operator::Multiply) {
        return left.slope() * right.value() + left.value() * right.slope();
    } else if constexpr (op == Operator::Divide) {
        return (left.slope() - value * right.slope()) / right.value();
    } else if constexpr (op == Operator::Power) {
        return power_slope(left, right, value);
    } else {
        // A comparison is 1 or 0: flat, but it jumps where both sides meet with different
        // slopes.
        const bool at_step = left.value() == right.value() && left.slope() != right.slope();
        return at_step ? kNoSlope : 0.0;
    }
}

}  // namespace schnittpunkt
