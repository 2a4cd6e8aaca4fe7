/*
 * Calculates with pairs of a value and its derivative: each operation works out the value and
 * applies the matching differentiation rule to the slopes. apply_slope_operator chooses the
 * operation by the operator's text. A NaN slope means no derivative and carries on through sums,
 * products and quotients; a pair of two NaNs means that the value is missing too.
 */
#include "derivative/slope_number.h"

#include <cmath>
#include <limits>

namespace schnittpunkt {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

bool is_whole_32(double x) {
    // NaN fails the comparisons and so is not whole.
    return x >= -2147483648.0 && x <= 2147483647.0 && x == std::trunc(x);
}

}  // namespace

bool has_slope(const SlopeNumber& n) {
    // An infinite slope counts as none, just like NaN.
    return std::isfinite(n.slope);
}

SlopeNumber no_slope_value() {
    return {kNaN, kNaN};
}

SlopeNumber without_slope(double v) {
    return {v, kNaN};
}

// Adding 0.0 turns a negative-zero sum into +0, as the engine does.
SlopeNumber operator+(SlopeNumber a, SlopeNumber b) {
    return {a.value + b.value + 0.0, a.slope + b.slope + 0.0};
}

SlopeNumber operator-(SlopeNumber a, SlopeNumber b) {
    return {a.value - b.value + 0.0, a.slope - b.slope + 0.0};
}

SlopeNumber operator*(SlopeNumber a, SlopeNumber b) {
    // Product rule: x * x at x = 3 is (3, 1) * (3, 1), giving value 9 and slope 1 * 3 + 3 * 1 = 6.
    return {a.value * b.value, a.slope * b.value + a.value * b.slope};
}

SlopeNumber operator/(SlopeNumber a, SlopeNumber b) {
    // Division by zero gives no value at all instead of an infinity.
    if (b.value == 0 || std::isnan(b.value)) return no_slope_value();
    const double q = a.value / b.value;
    // The quotient rule with q put in for a / b. For 1 / x at x = 2, q is 0.5 and the slope (0 -
    // 0.5 * 1) / 2 = -0.25.
    return {q, (a.slope - q * b.slope) / b.value};
}

SlopeNumber operator-(SlopeNumber a) {
    return {-a.value, -a.slope};
}

SlopeNumber power_function(SlopeNumber base, SlopeNumber exponent) {
    const double value = std::pow(base.value, exponent.value);
    if (exponent.slope == 0) {
        // d/dx u^c = c u^(c-1) u'; infinite at u = 0 for c < 1, which is no value
        if (exponent.value == 0) return {value, 0.0};
        const double slope =
            exponent.value * std::pow(base.value, exponent.value - 1.0) * base.slope;
        return {value, std::isfinite(slope) ? slope : kNaN};
    }
    // a varying exponent needs a positive base: u^v = exp(v ln u)
    if (!(base.value > 0)) return without_slope(value);
    const double slope =
        value * (exponent.slope * std::log(base.value) + exponent.value * base.slope / base.value);
    return {value, slope};
}

SlopeNumber power_operator(SlopeNumber base, SlopeNumber exponent) {
    // A NaN base counts as both below and at zero, so it must pass both checks. A base of -8 with
    // exponent 0.5 has no value, while -2 with exponent 3 goes on to give -8.
    const bool below_zero = base.value < 0 || std::isnan(base.value);
    const bool at_zero = base.value == 0 || std::isnan(base.value);
    if (below_zero && !is_whole_32(exponent.value)) return no_slope_value();
    if (at_zero && (exponent.value <= 0 || std::isnan(exponent.value))) return no_slope_value();
    return power_function(base, exponent);
}

SlopeNumber compare(std::string_view op, SlopeNumber a, SlopeNumber b) {
    bool holds = false;
    if (op == "<") holds = a.value < b.value;
    if (op == ">") holds = a.value > b.value;
    if (op == "=") holds = a.value == b.value;
    if (op == "<>") holds = a.value != b.value;
    if (op == "<=") holds = a.value <= b.value;
    if (op == ">=") holds = a.value >= b.value;
    const double value = holds ? 1.0 : 0.0;
    // The result can jump where the sides meet with different slopes: x < 2 at x = 2 compares
    // slopes 1 and 0 and gets NaN. In x = x the slopes agree, so the slope is 0.
    const bool at_step = a.value == b.value && a.slope != b.slope;
    return {value, at_step ? kNaN : 0.0};
}

SlopeNumber apply_slope_operator(std::string_view op, SlopeNumber a, SlopeNumber b) {
    if (op == "+") return a + b;
    if (op == "-") return a - b;
    if (op == "*") return a * b;
    if (op == "/" || op == ":") return a / b;
    if (op == "^") return power_operator(a, b);
    if (op == "<" || op == ">" || op == "=" || op == "<>" || op == "<=" || op == ">=") {
        return compare(op, a, b);
    }
    return no_slope_value();
}

}  // namespace schnittpunkt
