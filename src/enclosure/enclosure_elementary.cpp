/*
 * Computes the elementary functions on Taylor enclosures. Where the argument's range lies well
 * inside the domain, the full series is computed. Where it touches or crosses an edge, the value
 * is enclosed over the part inside the domain, the derivatives are given up, and the result is
 * marked Undecided if some of the range may lie outside. A range with no point in the domain gives
 * no value. The remaining functions are composed from these and the arithmetic operators, whose
 * handling of poles they inherit.
 */
#include "enclosure/enclosure_elementary.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

#include "enclosure/enclosure_arithmetic.h"
#include "enclosure/power_rules.h"
#include "enclosure/series_rules.h"

namespace schnittpunkt {
namespace {

// Taken as an exact number, so grad and rad enclose the conversion by this double, as the complex
// rules do.
constexpr double kPi = std::bit_cast<double>(uint64_t{0x400921FB54442D18});
constexpr double kDegrees = 180.0;

// For functions with a value at every real number, so that no domain test is needed.
Enclosure everywhere(const Enclosure& u, SeriesFunction f) {
    Enclosure r = unary_result(u);
    if (r.definedness() == Definedness::Undefined) return no_value(r);
    apply_series(r, f, u);
    return r;
}

// The value hull of a monotone function over u's range clamped to [bottom, top].
void clamped_hull(Enclosure& r, const Enclosure& u, void (*f)(arb_t, const arb_t, long),
                  double bottom, double top) {
    // The two ends are taken as exact points and f is evaluated at each; the union covers all
    // values between because f is monotone. It need not be increasing, as the order of the ends
    // does not matter to the union. The range must overlap [bottom, top], or the clamped ends
    // would stand for points outside it. For asin over [0.5, 1.5] the upper end becomes 1.
    arf_t lo, hi;
    arf_init(lo);
    arf_init(hi);
    arb_get_interval_arf(lo, hi, u.value(), r.precision());
    arf_t limit;
    arf_init(limit);
    arf_set_d(limit, bottom);
    if (arf_cmp(lo, limit) < 0) arf_set(lo, limit);
    arf_set_d(limit, top);
    if (arf_cmp(hi, limit) > 0) arf_set(hi, limit);
    arb_t at_lo, at_hi;
    arb_init(at_lo);
    arb_init(at_hi);
    arb_set_arf(at_lo, lo);
    arb_set_arf(at_hi, hi);
    f(at_lo, at_lo, r.precision());
    f(at_hi, at_hi, r.precision());
    arb_union(r.series(), at_lo, at_hi, r.precision());
    r.forget_terms_from(1);
    arb_clear(at_hi);
    arb_clear(at_lo);
    arf_clear(limit);
    arf_clear(hi);
    arf_clear(lo);
}

// asin and acos: no value where |u| > 1 throughout; at the bounds the slope is infinite.
Enclosure arc_function(const Enclosure& u, SeriesFunction series,
                       void (*f)(arb_t, const arb_t, long)) {
    Enclosure r = unary_result(u);
    if (r.definedness() == Definedness::Undefined) return no_value(r);
    arb_t one;
    arb_init(one);
    arb_one(one);
    arb_t magnitude;
    arb_init(magnitude);
    arb_abs(magnitude, u.value());
    // These comparisons hold only if certain for the whole ball. [0, 0.5] is inside and keeps its
    // derivatives, [0.5, 1] is only within and stays defined, [0.5, 1.5] becomes Undecided, and
    // [2, 3] has no value.
    const bool inside = arb_lt(magnitude, one);
    const bool within = arb_le(magnitude, one);
    const bool outside = arb_gt(magnitude, one) && !arb_contains_zero(u.value());
    arb_clear(magnitude);
    arb_clear(one);
    if (inside) {
        apply_series(r, series, u);
        return r;
    }
    if (outside) return no_value(r);
    if (!within) r.set_definedness(std::max(r.definedness(), Definedness::Undecided));
    clamped_hull(r, u, f, -1.0, 1.0);
    return r;
}

// Raises the series to the power 1/3, which needs a positive leading term; cbrt calls it only in
// that case. The exponent is a ball, since 1/3 has no exact binary form.
void cube_root_series(arb_ptr r, arb_srcptr u, long argument_terms, long terms, long prec) {
    arb_t third;
    arb_init(third);
    arb_set_ui(third, 1);
    arb_div_ui(third, third, 3, prec);
    _arb_poly_pow_arb_series(r, u, argument_terms, third, terms, prec);
    arb_clear(third);
}

// The root of a negative number is taken by symmetry, -8 by way of 8 and 2 to -2. The ends that
// clamped_hull passes are exact, so their sign is certain.
void cube_root_value(arb_t r, const arb_t u, long prec) {
    if (arb_is_negative(u)) {
        arb_neg(r, u);
        arb_root_ui(r, r, 3, prec);
        arb_neg(r, r);
    } else {
        arb_root_ui(r, u, 3, prec);
    }
}

}  // namespace

Enclosure sqrt(const Enclosure& u) {
    Enclosure r = unary_result(u);
    if (r.definedness() == Definedness::Undefined || arb_is_negative(u.value())) {
        return no_value(r);
    }
    if (arb_is_positive(u.value())) {
        apply_series(r, _arb_poly_sqrt_series, u);
        return r;
    }
    // A range that only touches 0 from above stays defined, as sqrt(0) has a value.
    if (!arb_is_nonnegative(u.value())) r.set_definedness(Definedness::Undecided);
    // arb_sqrtpos ignores the negative part of the ball, so [-1, 4] gives an enclosure of [0, 2].
    // The slope is unbounded at 0, hence no derivatives.
    arb_sqrtpos(r.series(), u.value(), r.precision());
    r.forget_terms_from(1);
    return r;
}

Enclosure ln(const Enclosure& u) {
    Enclosure r = unary_result(u);
    // Includes a range that ends at 0, because ln has no value there either.
    if (r.definedness() == Definedness::Undefined || arb_is_nonpositive(u.value())) {
        return no_value(r);
    }
    if (arb_is_positive(u.value())) {
        apply_series(r, _arb_poly_log_series, u);
        return r;
    }
    r.set_definedness(Definedness::Undecided);
    arf_t lo, hi;
    arf_init(lo);
    arf_init(hi);
    arb_t top;
    arb_init(top);
    // ln grows without bound downwards near 0, so only the upper end is computed, rounded up both
    // before and after the logarithm. [-1, 1] gives everything from minus infinity up to about 0.
    arb_get_ubound_arf(hi, u.value(), r.precision());
    arb_set_arf(top, hi);
    arb_log(top, top, r.precision());
    arb_get_ubound_arf(hi, top, r.precision());
    arf_neg_inf(lo);
    set_value_hull(r, lo, hi);
    arb_clear(top);
    arf_clear(hi);
    arf_clear(lo);
    return r;
}

Enclosure log(const Enclosure& u) {
    return ln(u);
}

// A base range around 1 makes ln(base) contain 0, which the division treats as a pole.
Enclosure log(const Enclosure& u, const Enclosure& base) {
    return ln(u) / ln(base);
}

Enclosure exp(const Enclosure& u) {
    return everywhere(u, _arb_poly_exp_series);
}
Enclosure sin(const Enclosure& u) {
    return everywhere(u, _arb_poly_sin_series);
}
Enclosure cos(const Enclosure& u) {
    return everywhere(u, _arb_poly_cos_series);
}
Enclosure atan(const Enclosure& u) {
    return everywhere(u, _arb_poly_atan_series);
}
Enclosure sinh(const Enclosure& u) {
    return everywhere(u, _arb_poly_sinh_series);
}
Enclosure cosh(const Enclosure& u) {
    return everywhere(u, _arb_poly_cosh_series);
}
Enclosure tanh(const Enclosure& u) {
    return sinh(u) / cosh(u);
}

Enclosure tan(const Enclosure& u) {
    Enclosure r = unary_result(u);
    if (r.definedness() == Definedness::Undefined) return no_value(r);
    arb_t c;
    arb_init(c);
    // The poles of tan are the zeros of cos, so a cosine ball free of 0 proves that none lies in
    // the range. [1, 2] holds pi/2, about 1.571, and is a pole.
    arb_cos(c, u.value(), r.precision());
    const bool near_pole = arb_contains_zero(c) || !arb_is_finite(c);
    arb_clear(c);
    if (near_pole) return pole(r);
    apply_series(r, _arb_poly_tan_series, u);
    return r;
}

Enclosure asin(const Enclosure& u) {
    return arc_function(u, _arb_poly_asin_series, arb_asin);
}
Enclosure acos(const Enclosure& u) {
    return arc_function(u, _arb_poly_acos_series, arb_acos);
}

Enclosure cbrt(const Enclosure& u) {
    Enclosure r = unary_result(u);
    if (r.definedness() == Definedness::Undefined) return no_value(r);
    if (arb_is_positive(u.value())) {
        apply_series(r, cube_root_series, u);
    } else if (arb_is_negative(u.value())) {
        // -u is positive here, so the recursion ends after one step. Negating every term of its
        // series gives the value and derivatives for u.
        const Enclosure root = cbrt(-u);
        _arb_vec_neg(r.series(), root.series(), r.terms());
    } else {
        // Infinite limits clamp nothing, since every real number has a cube root. The result stays
        // defined, but the slope at 0 is infinite and the derivatives are dropped.
        clamped_hull(r, u, cube_root_value, -INFINITY, INFINITY);
    }
    return r;
}

Enclosure grad(const Enclosure& u) {
    return (u * kDegrees) / kPi;
}
Enclosure rad(const Enclosure& u) {
    return (u * kPi) / kDegrees;
}

// Shares its computation with the operator "^" and differs only in the rule set it passes.
Enclosure pow(const Enclosure& base, const Enclosure& exponent) {
    return power_with_rules(base, exponent, PowerRules::Function);
}

}  // namespace schnittpunkt
