/*
 * Differentiates an enclosure function by evaluating it with `order` extra Taylor terms and
 * shifting the series down, so the derivative shares the definedness and continuity of that one
 * evaluation.
 */
#include "analysis/derivative_enclosure.h"

#include <algorithm>

namespace schnittpunkt {

Enclosure shifted_series(const Enclosure& e, int order) {
    const int terms = std::max(e.terms() - order, 1);
    Enclosure r(EnclosureFormat{e.precision(), terms});
    r.set_definedness(e.definedness());
    r.set_continuous(e.continuous());
    for (int k = 0; k < terms; ++k) {
        // Reached only when e has no more than `order` terms: the single term returned is then
        // unknown, not 0.
        if (k + order >= e.terms()) {
            arb_indeterminate(r.series() + k);
            continue;
        }
        // For k = 1 and order 2 the factor is 2 * 3 = 6, as x^3 has the second derivative 6x.
        ulong factor = 1;
        for (int j = 1; j <= order; ++j) factor *= static_cast<ulong>(k + j);
        arb_mul_ui(r.series() + k, e.term(k + order), factor, e.precision());
    }
    return r;
}

EnclosureFunction derivative_enclosure(const EnclosureFunction& f, int order, double pole_width) {
    return [f, order, pole_width](const Enclosure& x) {
        const Enclosure deeper = Enclosure::variable(x.value(), {x.precision(), x.terms() + order});
        Enclosure r = shifted_series(f(deeper), order);
        if (!r.continuous() && 2.0 * mag_get_d(arb_radref(x.value())) <= pole_width) {
            r.set_definedness(Definedness::Undefined);
            r.forget_terms_from(0);
        }
        return r;
    };
}

}  // namespace schnittpunkt
