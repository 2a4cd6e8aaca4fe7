/*
 * Computes abs, min, max and sum over enclosures, each a value range with a series of derivative
 * terms. Where the sign of the argument, or of the difference of two arguments, is settled over
 * the whole range, one side's series is taken as it stands or negated; across a kink the value
 * becomes a hull and the derivative terms are widened or given up. min and max fold their list
 * pairwise through one helper, sum folds with +.
 */
#include "enclosure/enclosure_kinks.h"

#include "enclosure/enclosure_arithmetic.h"
#include "enclosure/series_rules.h"

namespace schnittpunkt {
namespace {

// The lesser (or greater) of a and b; where they may cross, the hull of both.
Enclosure lesser(const Enclosure& a, const Enclosure& b, bool want_greater) {
    Enclosure r = binary_result(a, b);
    if (r.definedness() == Definedness::Undefined) return no_value(r);
    arb_t d;
    arb_init(d);
    // For the max of [1, 2] and [3, 4] the difference is [-3, -1], so b wins with all its terms.
    // At a difference of exactly 0 both flags hold and a is taken.
    arb_sub(d, a.value(), b.value(), r.precision());
    const bool a_wins = want_greater ? arb_is_nonnegative(d) : arb_is_nonpositive(d);
    const bool b_wins = want_greater ? arb_is_nonpositive(d) : arb_is_nonnegative(d);
    arb_clear(d);
    if (a_wins || b_wins) {
        _arb_vec_set(r.series(), (a_wins ? a : b).series(), r.terms());
        return r;
    }
    if (want_greater) {
        arb_max(r.series(), a.value(), b.value(), r.precision());
    } else {
        arb_min(r.series(), a.value(), b.value(), r.precision());
    }
    if (r.terms() > 1) arb_union(r.series() + 1, a.term(1), b.term(1), r.precision());
    r.forget_terms_from(2);
    return r;
}

// The list must not be empty, since its first element starts the fold.
Enclosure fold_extreme(std::span<const Enclosure> arguments, bool want_greater) {
    Enclosure m = arguments[0];
    for (const Enclosure& e : arguments.subspan(1)) m = lesser(m, e, want_greater);
    return m;
}

}  // namespace

Enclosure abs(const Enclosure& u) {
    Enclosure r = unary_result(u);
    if (r.definedness() == Definedness::Undefined) return no_value(r);
    if (arb_is_nonnegative(u.value())) {
        _arb_vec_set(r.series(), u.series(), r.terms());
        return r;
    }
    if (arb_is_nonpositive(u.value())) {
        _arb_vec_neg(r.series(), u.series(), r.terms());
        return r;
    }
    arf_t zero, top;
    arf_init(zero);
    arf_init(top);
    arb_get_abs_ubound_arf(top, u.value(), r.precision());
    // For u in [-1, 3] the value is [0, 3] and the slope u' times [-1, 1]. The hull goes first
    // because it makes the terms from 1 on unknown, which would wipe out a slope written earlier.
    set_value_hull(r, zero, top);
    if (r.terms() > 1) {
        arb_t slope_sign;
        arb_init(slope_sign);
        arb_zero_pm_one(slope_sign);
        arb_mul(r.series() + 1, u.term(1), slope_sign, r.precision());
        arb_clear(slope_sign);
    }
    arf_clear(top);
    arf_clear(zero);
    return r;
}

Enclosure min(std::span<const Enclosure> arguments) {
    return fold_extreme(arguments, false);
}

Enclosure max(std::span<const Enclosure> arguments) {
    return fold_extreme(arguments, true);
}

Enclosure sum(std::span<const Enclosure> arguments) {
    Enclosure s = arguments[0];
    for (const Enclosure& e : arguments.subspan(1)) s = s + e;
    return s;
}

}  // namespace schnittpunkt
