#pragma once

#include <string_view>

namespace schnittpunkt {

// A value of f with its derivative f' at the same x, each exact to rounding: forward-mode
// automatic differentiation for the graphs of f', no step size. A slope that is NaN means f'
// has no value there (abs at 0, a step function at its step, sqrt at 0), though f may have
// one; where f has none (outside its domain), both are NaN.
struct SlopeNumber {
    double value = 0.0;
    double slope = 0.0;
};

// A number of the expression: slope 0.
constexpr SlopeNumber slope_constant(double v) {
    return {v, 0.0};
}
// The variable x: slope 1.
constexpr SlopeNumber slope_variable(double x) {
    return {x, 1.0};
}

// Whether f' has a value: a finite slope.
bool has_slope(const SlopeNumber& n);

SlopeNumber operator+(SlopeNumber a, SlopeNumber b);
SlopeNumber operator-(SlopeNumber a, SlopeNumber b);
SlopeNumber operator*(SlopeNumber a, SlopeNumber b);
// "/" and ":": no value where the divisor is 0.
SlopeNumber operator/(SlopeNumber a, SlopeNumber b);
SlopeNumber operator-(SlopeNumber a);
// "^" with the engine's rules: a negative base needs a 32-bit whole exponent; 0^0 and 0 to a
// negative power have no value.
SlopeNumber power_operator(SlopeNumber base, SlopeNumber exponent);
// pow: no checks (pow(0, 0) = 1).
SlopeNumber power_function(SlopeNumber base, SlopeNumber exponent);

// The comparisons "<", ">", "=", "<>", "<=", ">=": 1 or 0, slope 0; where both sides are
// equal the result jumps, and f' has no value there unless both sides have the same slope.
SlopeNumber compare(std::string_view op, SlopeNumber a, SlopeNumber b);

// Any operator by its text, as the engine names it; an unknown one has no value.
SlopeNumber apply_slope_operator(std::string_view op, SlopeNumber a, SlopeNumber b);

// No value of f, and so none of f'.
SlopeNumber no_slope_value();
// f has the value v, f' none.
SlopeNumber without_slope(double v);

}  // namespace schnittpunkt
