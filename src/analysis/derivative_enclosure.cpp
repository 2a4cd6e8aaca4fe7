#include "analysis/derivative_enclosure.h"

#include <algorithm>

namespace schnittpunkt {

Enclosure shifted_series(const Enclosure& e, int order) {
    const int terms = std::max(e.terms() - order, 1);
    Enclosure r(EnclosureFormat{e.precision(), terms});
    r.set_definedness(e.definedness());
    r.set_continuous(e.continuous());
    for (int k = 0; k < terms; ++k) {
        if (k + order >= e.terms()) {
            arb_indeterminate(r.series() + k);
            continue;
        }
        ulong factor = 1;
        for (int j = 1; j <= order; ++j) factor *= static_cast<ulong>(k + j);
        arb_mul_ui(r.series() + k, e.term(k + order), factor, e.precision());
    }
    return r;
}

EnclosureFunction derivative_enclosure(const EnclosureFunction& f, int order) {
    return [f, order](const Enclosure& x) {
        const Enclosure deeper = Enclosure::variable(x.value(), {x.precision(), x.terms() + order});
        return shifted_series(f(deeper), order);
    };
}

}  // namespace schnittpunkt
