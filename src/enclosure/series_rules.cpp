/*
 * Holds the steps shared by the enclosure functions: preparing a result with the right format and
 * flags, marking it as without value or as a pole, and running Arb's power series routines on it.
 * A rule prepares its result first, since the later steps read the precision and the number of
 * terms from it.
 */
#include "enclosure/series_rules.h"

namespace schnittpunkt {

Enclosure unary_result(const Enclosure& u) {
    Enclosure r(u.format());
    r.set_definedness(u.definedness());
    r.set_continuous(u.continuous());
    return r;
}

Enclosure binary_result(const Enclosure& a, const Enclosure& b) {
    Enclosure r(joint_format(a, b));
    join_flags(r, a, b);
    return r;
}

Enclosure& no_value(Enclosure& r) {
    r.set_definedness(Definedness::Undefined);
    r.forget_terms_from(0);
    return r;
}

Enclosure& pole(Enclosure& r) {
    if (r.definedness() == Definedness::Defined) r.set_definedness(Definedness::Undecided);
    r.set_continuous(false);
    arb_zero_pm_inf(r.series());
    r.forget_terms_from(1);
    return r;
}

// lo must not exceed hi. The ball is rounded outward, so it may be slightly wider than the
// interval.
void set_value_hull(Enclosure& r, const arf_t lo, const arf_t hi) {
    arb_set_interval_arf(r.series(), lo, hi, r.precision());
    r.forget_terms_from(1);
}

// u is read for as many terms as r has, so it must carry at least that many.
void apply_series(Enclosure& r, SeriesFunction f, const Enclosure& u) {
    f(r.series(), u.series(), r.terms(), r.terms(), r.precision());
}

void reciprocal_series(Enclosure& r, const Enclosure& u) {
    _arb_poly_inv_series(r.series(), u.series(), r.terms(), r.terms(), r.precision());
}

void multiply_series(Enclosure& r, const Enclosure& a, const Enclosure& b) {
    _arb_poly_mullow(r.series(), a.series(), r.terms(), b.series(), r.terms(), r.terms(),
                     r.precision());
}

}  // namespace schnittpunkt
