#include "derivative/slope_builtins.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>

#include "derivative/slope_operators.h"

namespace schnittpunkt {
namespace {

using Arguments = std::span<const SlopeNumber>;

// The engine's pi, from its bit pattern.
constexpr double kPi = std::bit_cast<double>(uint64_t{0x400921FB54442D18});
constexpr double kDegrees = 180.0;

// A step function: slope 0 between its steps, none on a step unless its argument is constant.
double step_slope(bool on_step, const SlopeNumber& u) {
    return on_step && u.slope() != 0 ? kNoSlope : 0.0;
}

double square_root(Arguments a, double v) {
    return chain_slope(0.5 / v, a[0]);
}
// log(u) is the natural logarithm, as in the engine; log(u, b) = ln(u) / ln(b).
double logarithm(Arguments a, double v) {
    if (a.size() == 1) return chain_slope(1.0 / a[0].value(), a[0]);
    const double ln_b = std::log(a[1].value());
    return (chain_slope(1.0 / a[0].value(), a[0]) - v * chain_slope(1.0 / a[1].value(), a[1])) /
           ln_b;
}
double natural_logarithm(Arguments a, double) {
    return chain_slope(1.0 / a[0].value(), a[0]);
}
double exponential(Arguments a, double v) {
    return chain_slope(v, a[0]);
}
double sine(Arguments a, double) {
    return chain_slope(std::cos(a[0].value()), a[0]);
}
double cosine(Arguments a, double) {
    return chain_slope(-std::sin(a[0].value()), a[0]);
}
// 1 / cos^2 = 1 + tan^2, from the value.
double tangent(Arguments a, double v) {
    return chain_slope(1.0 + v * v, a[0]);
}
double arctangent(Arguments a, double) {
    const double u = a[0].value();
    return chain_slope(1.0 / (1.0 + u * u), a[0]);
}
// At -1 and 1 the slope is infinite, and the engine's clamp of rounding noise beyond them
// leaves 1 - u^2 below 0: no value either way.
double arcsine(Arguments a, double) {
    const double u = a[0].value();
    return chain_slope(1.0 / std::sqrt(1.0 - u * u), a[0]);
}
double arccosine(Arguments a, double) {
    const double u = a[0].value();
    return chain_slope(-1.0 / std::sqrt(1.0 - u * u), a[0]);
}
double hyperbolic_sine(Arguments a, double) {
    return chain_slope(std::cosh(a[0].value()), a[0]);
}
double hyperbolic_cosine(Arguments a, double) {
    return chain_slope(std::sinh(a[0].value()), a[0]);
}
double hyperbolic_tangent(Arguments a, double v) {
    return chain_slope(1.0 - v * v, a[0]);
}
// The real cube root; its slope is infinite at 0, which is no value.
double cube_root(Arguments a, double v) {
    return chain_slope(1.0 / (3.0 * v * v), a[0]);
}
double degrees(Arguments a, double) {
    return (a[0].slope() * kDegrees) / kPi;
}
double radians(Arguments a, double) {
    return (a[0].slope() * kPi) / kDegrees;
}
double power(Arguments a, double v) {
    return power_slope(a[0], a[1], v);
}

// abs has a kink at 0.
double absolute(Arguments a, double) {
    const SlopeNumber& u = a[0];
    if (u.value() == 0) return step_slope(true, u);
    return u.value() < 0 ? -u.slope() : u.slope();
}
double round_down(Arguments a, double v) {
    return step_slope(v == a[0].value(), a[0]);
}
double round_up(Arguments a, double v) {
    return step_slope(v == a[0].value(), a[0]);
}
// Halves away from zero: the steps are at the halves.
double round_nearest(Arguments a, double) {
    const double u = a[0].value();
    return step_slope(std::fabs(u - std::trunc(u)) == 0.5, a[0]);
}
// Truncation toward zero: continuous at 0, a step at every other whole number.
double integer_part(Arguments a, double v) {
    const double u = a[0].value();
    return step_slope(v == u && u != 0, a[0]);
}
double sign(Arguments a, double) {
    const double u = a[0].value();
    if (std::isnan(u)) return kNoSlope;
    return step_slope(u == 0, a[0]);
}

// min and max: the slope of the elements the engine's value equals; a tie of elements with
// different slopes is a kink.
double chosen_element(Arguments a, double v) {
    double slope = kNoSlope;
    bool found = false;
    for (const SlopeNumber& x : a) {
        if (x.value() != v) continue;
        if (found && x.slope() != slope) return kNoSlope;
        slope = x.slope();
        found = true;
    }
    return slope;
}
double total(Arguments a, double) {
    double s = 0.0;
    for (const SlopeNumber& x : a) s += x.slope();
    return s;
}

struct SlopeRow {
    Builtin function;
    SlopeRule rule;
};

constexpr SlopeRow kRows[] = {
    {Builtin::Sqrt, square_root},
    {Builtin::Log, logarithm},
    {Builtin::Sin, sine},
    {Builtin::Cos, cosine},
    {Builtin::Tan, tangent},
    {Builtin::Atan, arctangent},
    {Builtin::Asin, arcsine},
    {Builtin::Acos, arccosine},
    {Builtin::Abs, absolute},
    {Builtin::Int, integer_part},
    {Builtin::Grad, degrees},
    {Builtin::Rad, radians},
    {Builtin::Pow, power},
    {Builtin::Sign, sign},
    {Builtin::Min, chosen_element},
    {Builtin::Max, chosen_element},
    {Builtin::Sum, total},
    {Builtin::Exp, exponential},
    {Builtin::Ln, natural_logarithm},
    {Builtin::Sinh, hyperbolic_sine},
    {Builtin::Cosh, hyperbolic_cosine},
    {Builtin::Tanh, hyperbolic_tangent},
    {Builtin::Cbrt, cube_root},
    {Builtin::Floor, round_down},
    {Builtin::Ceil, round_up},
    {Builtin::Round, round_nearest},
};
constexpr size_t kBuiltinCount = static_cast<size_t>(Builtin::Round) + 1;
static_assert(std::size(kRows) == kBuiltinCount, "every built-in has its slope rule");

constexpr std::array<SlopeRule, kBuiltinCount> kRules = [] {
    std::array<SlopeRule, kBuiltinCount> rules{};
    for (const SlopeRow& row : kRows) rules[static_cast<size_t>(row.function)] = row.rule;
    return rules;
}();
static_assert(
    [] {
        for (const SlopeRule rule : kRules) {
            if (rule == nullptr) return false;
        }
        return true;
    }(),
    "no built-in is left without a slope rule");

}  // namespace

SlopeRule slope_rule(Builtin function) {
    return kRules[static_cast<size_t>(function)];
}

}  // namespace schnittpunkt
