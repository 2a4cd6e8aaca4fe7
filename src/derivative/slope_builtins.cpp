#include "derivative/slope_builtins.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

namespace schnittpunkt {
namespace {

using Arguments = std::span<const SlopeNumber>;

// The engine's pi, from its bit pattern.
constexpr double kPi = std::bit_cast<double>(uint64_t{0x400921FB54442D18});
constexpr double kDegrees = 180.0;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// f(u) with f'(u) = outer: the chain rule; an infinite outer slope is no value.
SlopeNumber chain(double value, double outer, const SlopeNumber& u) {
    if (std::isnan(value)) return no_slope_value();
    if (u.slope == 0) return {value, 0.0};
    const double slope = outer * u.slope;
    return {value, std::isfinite(outer) ? slope : kNaN};
}

// A step function: slope 0 between its steps, none on a step unless u is constant there.
SlopeNumber step(double value, bool on_step, const SlopeNumber& u) {
    if (std::isnan(value)) return no_slope_value();
    return {value, on_step && u.slope != 0 ? kNaN : 0.0};
}

SlopeNumber square_root(Arguments a) {
    const SlopeNumber& u = a[0];
    if (!(u.value >= 0)) return no_slope_value();
    const double r = std::sqrt(u.value);
    return chain(r, 0.5 / r, u);
}

SlopeNumber natural_logarithm(Arguments a) {
    const SlopeNumber& u = a[0];
    if (!(u.value > 0)) return no_slope_value();
    return chain(std::log(u.value), 1.0 / u.value, u);
}

// log(u) is the natural logarithm, as in the engine; log(u, b) = ln(u) / ln(b).
SlopeNumber logarithm(Arguments a) {
    const SlopeNumber ln_u = natural_logarithm(a.subspan(0, 1));
    if (a.size() == 1) return ln_u;
    const SlopeNumber ln_b = natural_logarithm(a.subspan(1, 1));
    if (ln_b.value == 0) return no_slope_value();
    return ln_u / ln_b;
}

SlopeNumber exponential(Arguments a) {
    const double e = std::exp(a[0].value);
    return chain(e, e, a[0]);
}

SlopeNumber sine(Arguments a) {
    return chain(std::sin(a[0].value), std::cos(a[0].value), a[0]);
}
SlopeNumber cosine(Arguments a) {
    return chain(std::cos(a[0].value), -std::sin(a[0].value), a[0]);
}
SlopeNumber tangent(Arguments a) {
    const double c = std::cos(a[0].value);
    if (c == 0) return no_slope_value();
    return chain(std::tan(a[0].value), 1.0 / (c * c), a[0]);
}
SlopeNumber arctangent(Arguments a) {
    const double u = a[0].value;
    return chain(std::atan(u), 1.0 / (1.0 + u * u), a[0]);
}
SlopeNumber arcsine(Arguments a) {
    const double u = a[0].value;
    if (!(std::fabs(u) <= 1)) return no_slope_value();
    return chain(std::asin(u), 1.0 / std::sqrt(1.0 - u * u), a[0]);
}
SlopeNumber arccosine(Arguments a) {
    const double u = a[0].value;
    if (!(std::fabs(u) <= 1)) return no_slope_value();
    return chain(std::acos(u), -1.0 / std::sqrt(1.0 - u * u), a[0]);
}
SlopeNumber hyperbolic_sine(Arguments a) {
    return chain(std::sinh(a[0].value), std::cosh(a[0].value), a[0]);
}
SlopeNumber hyperbolic_cosine(Arguments a) {
    return chain(std::cosh(a[0].value), std::sinh(a[0].value), a[0]);
}
SlopeNumber hyperbolic_tangent(Arguments a) {
    const double t = std::tanh(a[0].value);
    return chain(t, 1.0 - t * t, a[0]);
}
// The real cube root; its slope is infinite at 0, which is no value.
SlopeNumber cube_root(Arguments a) {
    const double r = std::cbrt(a[0].value);
    return chain(r, 1.0 / (3.0 * r * r), a[0]);
}
SlopeNumber degrees(Arguments a) {
    return {(a[0].value * kDegrees) / kPi, (a[0].slope * kDegrees) / kPi};
}
SlopeNumber radians(Arguments a) {
    return {(a[0].value * kPi) / kDegrees, (a[0].slope * kPi) / kDegrees};
}
SlopeNumber power(Arguments a) {
    return power_function(a[0], a[1]);
}

// abs has a kink at 0: f' has no value there unless u is constant.
SlopeNumber absolute(Arguments a) {
    const SlopeNumber& u = a[0];
    if (u.value == 0) return step(0.0, true, u);
    return {std::fabs(u.value), u.value < 0 ? -u.slope : u.slope};
}

SlopeNumber round_down(Arguments a) {
    const double v = std::floor(a[0].value);
    return step(v, v == a[0].value, a[0]);
}
SlopeNumber round_up(Arguments a) {
    const double v = std::ceil(a[0].value);
    return step(v, v == a[0].value, a[0]);
}
// Halves away from zero: the steps are at the halves.
SlopeNumber round_nearest(Arguments a) {
    const double u = a[0].value;
    return step(std::round(u), std::fabs(u - std::trunc(u)) == 0.5, a[0]);
}
// Truncation toward zero: continuous at 0, a step at every other whole number.
SlopeNumber integer_part(Arguments a) {
    const double u = a[0].value;
    const double v = std::trunc(u);
    return step(v, v == u && u != 0, a[0]);
}
SlopeNumber sign(Arguments a) {
    const double u = a[0].value;
    if (std::isnan(u)) return no_slope_value();
    return step(u > 0 ? 1.0 : (u < 0 ? -1.0 : 0.0), u == 0, a[0]);
}

// The element chosen, as the engine chooses it; a tie of elements with different slopes is a
// kink.
template <bool Larger>
SlopeNumber extreme(Arguments a) {
    SlopeNumber m = a[0];
    for (const SlopeNumber& x : a.subspan(1)) {
        if (x.value == m.value) {
            if (x.slope != m.slope) m.slope = kNaN;
        } else if (Larger ? x.value > m.value : x.value < m.value) {
            m = x;
        }
    }
    return m;
}

SlopeNumber total(Arguments a) {
    SlopeNumber s = a[0];
    for (const SlopeNumber& x : a.subspan(1)) s = s + x;
    return s;
}

constexpr size_t kAnyCount = std::numeric_limits<size_t>::max();

constexpr std::array<SlopeBuiltin, 27> kBuiltins = {{
    {"abs", 1, 1, absolute},
    {"acos", 1, 1, arccosine},
    {"asin", 1, 1, arcsine},
    {"atan", 1, 1, arctangent},
    {"cbrt", 1, 1, cube_root},
    {"ceil", 1, 1, round_up},
    {"cos", 1, 1, cosine},
    {"cosh", 1, 1, hyperbolic_cosine},
    {"exp", 1, 1, exponential},
    {"floor", 1, 1, round_down},
    {"grad", 1, 1, degrees},
    {"int", 1, 1, integer_part},
    {"ln", 1, 1, natural_logarithm},
    {"log", 1, 2, logarithm},
    {"max", 1, kAnyCount, extreme<true>},
    {"min", 1, kAnyCount, extreme<false>},
    {"pow", 2, 2, power},
    {"rad", 1, 1, radians},
    {"round", 1, 1, round_nearest},
    {"sign", 1, 1, sign},
    {"sin", 1, 1, sine},
    {"sinh", 1, 1, hyperbolic_sine},
    {"sqr", 1, 1, square_root},
    {"sqrt", 1, 1, square_root},
    {"sum", 1, kAnyCount, total},
    {"tan", 1, 1, tangent},
    {"tanh", 1, 1, hyperbolic_tangent},
}};

}  // namespace

std::span<const SlopeBuiltin> slope_builtins() {
    return kBuiltins;
}

const SlopeBuiltin* find_slope_builtin(std::string_view name) {
    for (const SlopeBuiltin& row : kBuiltins) {
        if (row.name == name) return &row;
    }
    return nullptr;
}

}  // namespace schnittpunkt
