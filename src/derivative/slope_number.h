#pragma once

namespace schnittpunkt {

// A value of f with its derivative f' at the same x: forward-mode automatic differentiation for
// the graphs of f', no step size. The value is the engine's own, computed by its double rules
// with their codes; the slope rides beside it by the chain rule, exact to rounding. A slope that
// is NaN means f' has no value there (abs at 0, a step function at its step, sqrt at 0), though
// f may have one.
struct SlopeNumber {
    constexpr SlopeNumber(double v = 0.0, double s = 0.0) : value(v), slope(s) {}
    // Not trivially copied, so that calls pass and return it in memory: two doubles in two
    // registers, joined again in memory, stall the run loop at every call.
    constexpr SlopeNumber(const SlopeNumber& other) : value(other.value), slope(other.slope) {}
    constexpr SlopeNumber& operator=(const SlopeNumber& other) = default;

    double value;
    double slope;
};

// A number of the expression: slope 0.
constexpr SlopeNumber slope_constant(double v) {
    return {v, 0.0};
}
// The variable x: slope 1.
constexpr SlopeNumber slope_variable(double x) {
    return {x, 1.0};
}

}  // namespace schnittpunkt
