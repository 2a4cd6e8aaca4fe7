/*
 * Raises one enclosure to the power of another for both "^" and pow, which share the code and part
 * ways at the edges of the domain. A fixed whole exponent goes through repeated multiplication,
 * which also takes negative bases; any other exponent goes through exp and ln, which needs a
 * positive base. Bases that touch 0 are handled apart, as a hull from 0, a pole or no value. The
 * result takes its format and flags from both operands first, and the branches then only lower its
 * definedness.
 */
#include "enclosure/power_rules.h"

#include <flint/fmpz.h>

#include <cstdint>
#include <limits>

#include "enclosure/series_rules.h"

namespace schnittpunkt {
namespace {

// Beyond this, a whole power is computed for its value only.
constexpr ulong kLargestSeriesPower = ulong{1} << 32;

// Whether the exponent is one whole number over all of X (an exact constant), and which.
bool whole_exponent(const Enclosure& e, fmpz_t n) {
    // An exact whole value is not enough: a derivative term that is not exactly 0 sends the power
    // to the real rule. n is written only when the answer is true.
    if (!arb_is_int(e.value())) return false;
    for (int k = 1; k < e.terms(); ++k) {
        if (!arb_is_zero(e.term(k))) return false;
    }
    arf_get_fmpz(n, arb_midref(e.value()), ARF_RND_DOWN);
    return true;
}

bool fits_int32(const fmpz_t n) {
    return fmpz_cmp_si(n, std::numeric_limits<int32_t>::min()) >= 0 &&
           fmpz_cmp_si(n, std::numeric_limits<int32_t>::max()) <= 0;
}

// base^n for n > 0, into r.
void positive_whole_power(Enclosure& r, const Enclosure& base, const fmpz_t n) {
    // Up to the limit the series is raised by binary exponentiation with its derivative terms;
    // above it the value alone is computed and the other terms become unknown.
    if (fmpz_abs_fits_ui(n) && fmpz_get_ui(n) <= kLargestSeriesPower) {
        _arb_poly_pow_ui_trunc_binexp(r.series(), base.series(), r.terms(), fmpz_get_ui(n),
                                      r.terms(), r.precision());
        return;
    }
    arb_pow_fmpz(r.series(), base.value(), n, r.precision());
    r.forget_terms_from(1);
}

Enclosure& whole_power(Enclosure& r, const Enclosure& base, const fmpz_t n, PowerRules rules) {
    const int sign = fmpz_sgn(n);
    if (sign == 0) {
        arb_t one;
        arb_init(one);
        arb_one(one);
        r.set_constant(one);
        arb_clear(one);
        if (rules == PowerRules::Function) return r;
        if (arb_is_zero(base.value())) return no_value(r);
        // 1 everywhere but at a base of 0, a single point
        if (arb_contains_zero(base.value())) r.set_definedness(Definedness::Undecided);
        return r;
    }
    if (sign > 0) {
        positive_whole_power(r, base, n);
        return r;
    }
    if (arb_is_zero(base.value())) return no_value(r);
    // The reciprocal of a range around 0 is unbounded, so this test must come before the division
    // below.
    if (arb_contains_zero(base.value())) return pole(r);
    fmpz_t magnitude;
    fmpz_init(magnitude);
    fmpz_neg(magnitude, n);
    // base^-3 is computed as 1 / base^3, so a base of 2 gives 8 and then 1/8. The positive power
    // needs its own enclosure because the reciprocal must not be written over its argument.
    Enclosure positive(r.format());
    positive_whole_power(positive, base, magnitude);
    fmpz_clear(magnitude);
    reciprocal_series(r, positive);
    return r;
}

// exp(exponent * ln(base)) for a positive base.
void power_through_logarithm(Enclosure& r, const Enclosure& base, const Enclosure& exponent) {
    Enclosure logarithm(r.format());
    apply_series(logarithm, _arb_poly_log_series, base);
    Enclosure product(r.format());
    multiply_series(product, logarithm, exponent);
    apply_series(r, _arb_poly_exp_series, product);
}

// A base that reaches 0 and a positive exponent: values from 0 to the power of the largest base.
void power_from_zero(Enclosure& r, const Enclosure& base, const Enclosure& exponent) {
    arf_t zero, top;
    arf_init(zero);
    arf_init(top);
    arb_t largest;
    arb_init(largest);
    arb_get_ubound_arf(top, base.value(), r.precision());
    // For a base in [0, 4] and an exponent of 0.5 this gives exp(0.5 * ln 4) = 2 and so the hull
    // [0, 2]. A largest base of 0 has no logarithm and gives 0 directly.
    if (arf_sgn(top) > 0) {
        arb_set_arf(largest, top);
        arb_log(largest, largest, r.precision());
        arb_mul(largest, largest, exponent.value(), r.precision());
        arb_exp(largest, largest, r.precision());
        arb_get_ubound_arf(top, largest, r.precision());
    } else {
        arf_zero(top);
    }
    set_value_hull(r, zero, top);
    arb_clear(largest);
    arf_clear(top);
    arf_clear(zero);
}

Enclosure& real_power(Enclosure& r, const Enclosure& base, const Enclosure& exponent) {
    if (arb_is_positive(base.value())) {
        power_through_logarithm(r, base, exponent);
        return r;
    }
    // A base that is negative throughout arrives here without a fixed whole exponent or, under
    // "^", with one beyond 32 bits.
    if (arb_is_negative(base.value())) return no_value(r);
    if (arb_is_positive(exponent.value())) {
        if (!arb_is_nonnegative(base.value())) r.set_definedness(Definedness::Undecided);
        power_from_zero(r, base, exponent);
        return r;
    }
    // The base now contains 0 and the exponent is not positive throughout. An exact 0 to a
    // negative power has no value anywhere; the other cases may be unbounded near 0.
    if (arb_is_zero(base.value()) && arb_is_negative(exponent.value())) return no_value(r);
    return pole(r);
}

}  // namespace

Enclosure power_with_rules(const Enclosure& base, const Enclosure& exponent, PowerRules rules) {
    Enclosure r(joint_format(base, exponent));
    join_flags(r, base, exponent);
    if (r.definedness() == Definedness::Undefined) return no_value(r);
    fmpz_t n;
    fmpz_init(n);
    // Under "^" a whole exponent beyond 32 bits takes the real rule, so it still works for a
    // positive base but not for a negative one.
    if (whole_exponent(exponent, n) && (rules == PowerRules::Function || fits_int32(n))) {
        whole_power(r, base, n, rules);
    } else {
        real_power(r, base, exponent);
    }
    fmpz_clear(n);
    return r;
}

}  // namespace schnittpunkt
