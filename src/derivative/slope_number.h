#pragma once

namespace schnittpunkt {

// A value of f with its derivative f' at the same x: forward-mode automatic differentiation for
// the graphs of f', no step size. The value is the engine's own, computed by its double rules
// with their codes; the slope rides beside it by the chain rule, exact to rounding. A slope that
// is NaN means f' has no value there (abs at 0, a step function at its step, sqrt at 0), though
// f may have one.
class SlopeNumber {
  public:
    constexpr SlopeNumber(double value = 0.0, double slope = 0.0) : pair_{value, slope} {}

    double value() const { return pair_[0]; }
    double slope() const { return pair_[1]; }

  private:
    // Both in one register: the run loop moves, passes and returns them whole, never half by
    // half, which would stall each load that follows two stores.
    using Pair = double __attribute__((vector_size(16)));
    Pair pair_;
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
