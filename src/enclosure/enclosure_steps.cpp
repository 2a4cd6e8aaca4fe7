/*
 * Evaluates rounding, sign and comparisons over enclosures by applying an exact step rule to the
 * two ends of the value range. A comparison is a step of the difference a - b, so it needs no rule
 * for two arguments. Equality is no monotone step and has its own path, which asks whether the
 * difference is exactly 0 or stays away from it.
 */
#include "enclosure/enclosure_steps.h"

#include "enclosure/enclosure_arithmetic.h"
#include "enclosure/series_rules.h"

namespace schnittpunkt {
namespace {

// A monotone step function of one exact number.
using StepRule = void (*)(arf_t out, const arf_t in);

// The sum is exact, so a number just below 0.5 cannot round up to 1 before the floor. -2.5 becomes
// -3 and stays there, 2.4 becomes 2.9 and then 2. out and in may be the same number: the half
// moves it away from zero, so the second sign test still sees the old sign.
void set_half_away(arf_t out, const arf_t in) {
    arf_t half;
    arf_init(half);
    arf_set_d(half, arf_sgn(in) < 0 ? -0.5 : 0.5);
    arf_add(out, in, half, ARF_PREC_EXACT, ARF_RND_DOWN);
    if (arf_sgn(in) < 0) {
        arf_ceil(out, out);
    } else {
        arf_floor(out, out);
    }
    arf_clear(half);
}

void set_truncated(arf_t out, const arf_t in) {
    if (arf_sgn(in) < 0) {
        arf_ceil(out, in);
    } else {
        arf_floor(out, in);
    }
}

void set_sign(arf_t out, const arf_t in) {
    arf_set_si(out, arf_sgn(in));
}

void set_below_zero(arf_t out, const arf_t in) {
    arf_set_si(out, arf_sgn(in) < 0 ? 1 : 0);
}
void set_above_zero(arf_t out, const arf_t in) {
    arf_set_si(out, arf_sgn(in) > 0 ? 1 : 0);
}
void set_at_most_zero(arf_t out, const arf_t in) {
    arf_set_si(out, arf_sgn(in) <= 0 ? 1 : 0);
}
void set_at_least_zero(arf_t out, const arf_t in) {
    arf_set_si(out, arf_sgn(in) >= 0 ? 1 : 0);
}

// The rule at both ends of u's range: equal ends mean a constant over all of X.
Enclosure step(const Enclosure& u, StepRule rule) {
    Enclosure r = unary_result(u);
    if (r.definedness() == Definedness::Undefined) return no_value(r);
    arf_t lo, hi;
    arf_init(lo);
    arf_init(hi);
    // Without a usable midpoint nothing is known of the value, so the whole real line stands in
    // for the range.
    if (arf_is_nan(arb_midref(u.value()))) {
        arf_neg_inf(lo);
        arf_pos_inf(hi);
    } else {
        arb_get_interval_arf(lo, hi, u.value(), r.precision());
    }
    rule(lo, lo);
    rule(hi, hi);
    // Both ends can also meet at the same infinity, which is no constant. A constant counts as
    // continuous even where u itself jumps, so the flag copied from u is overwritten.
    if (arf_equal(lo, hi) && arf_is_finite(lo)) {
        arb_t c;
        arb_init(c);
        arb_set_arf(c, lo);
        r.set_constant(c);
        r.set_continuous(true);
        arb_clear(c);
    } else {
        // The rules for < and <= fall as the difference grows: for [-2, 1] "<" gives 1 and then 0,
        // and the hull needs its lower end first.
        if (arf_cmp(lo, hi) > 0) arf_swap(lo, hi);
        set_value_hull(r, lo, hi);
        r.set_continuous(false);
    }
    arf_clear(hi);
    arf_clear(lo);
    return r;
}

// "=" (holds = 1) and "<>" (holds = 0 at equality): certain only where the difference is
// exactly 0 or excludes 0.
Enclosure equality(const Enclosure& a, const Enclosure& b, bool equal_value) {
    Enclosure d = a - b;
    if (d.definedness() == Definedness::Undefined) return d;
    Enclosure r = unary_result(d);
    arb_t c;
    arb_init(c);
    // A difference in [1, 2] settles "=" as 0 and "<>" as 1. One in [-1, 1] settles neither, and
    // the result is 0.5 +/- 0.5, which is [0, 1].
    if (arb_is_zero(d.value()) || (arb_is_finite(d.value()) && !arb_contains_zero(d.value()))) {
        arb_set_si(c, arb_is_zero(d.value()) == equal_value ? 1 : 0);
        r.set_constant(c);
        r.set_continuous(true);
    } else {
        arb_set_d(c, 0.5);
        mag_set_d(arb_radref(c), 0.5);
        arb_set(r.series(), c);
        r.forget_terms_from(1);
        r.set_continuous(false);
    }
    arb_clear(c);
    return r;
}

}  // namespace

Enclosure floor(const Enclosure& u) {
    return step(u, arf_floor);
}
Enclosure ceil(const Enclosure& u) {
    return step(u, arf_ceil);
}
Enclosure round(const Enclosure& u) {
    return step(u, set_half_away);
}
Enclosure integer_part(const Enclosure& u) {
    return step(u, set_truncated);
}
Enclosure sign(const Enclosure& u) {
    return step(u, set_sign);
}

// Strictness matters at the end of a range: for a difference in [-1, 0] "<=" is 1 at both ends and
// so constant, while "<" gives [0, 1].
Enclosure less(const Enclosure& a, const Enclosure& b) {
    return step(a - b, set_below_zero);
}
Enclosure greater(const Enclosure& a, const Enclosure& b) {
    return step(a - b, set_above_zero);
}
Enclosure less_or_equal(const Enclosure& a, const Enclosure& b) {
    return step(a - b, set_at_most_zero);
}
Enclosure greater_or_equal(const Enclosure& a, const Enclosure& b) {
    return step(a - b, set_at_least_zero);
}
Enclosure equal(const Enclosure& a, const Enclosure& b) {
    return equality(a, b, true);
}
Enclosure not_equal(const Enclosure& a, const Enclosure& b) {
    return equality(a, b, false);
}

}  // namespace schnittpunkt
