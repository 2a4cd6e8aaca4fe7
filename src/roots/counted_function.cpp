#include "roots/counted_function.h"

namespace schnittpunkt {

Enclosure CountedFunction::over(const Dyadic& lo, const Dyadic& hi, long precision, int terms) {
    // The ball's centre and radius are exact, so a piece far from 0 stays as narrow as it is.
    arb_t x;
    arb_init(x);
    arf_add(arb_midref(x), lo.get(), hi.get(), ARF_PREC_EXACT, ARF_RND_DOWN);
    arf_mul_2exp_si(arb_midref(x), arb_midref(x), -1);
    arf_t radius;
    arf_init(radius);
    arf_sub(radius, hi.get(), arb_midref(x), MAG_BITS, ARF_RND_UP);
    arf_get_mag(arb_radref(x), radius);
    arf_clear(radius);
    Enclosure result = over_ball(x, precision, terms);
    arb_clear(x);
    return result;
}

Enclosure CountedFunction::over_ball(const arb_t x, long precision, int terms) {
    ++evaluations_;
    return f_(Enclosure::variable(x, {precision, terms}));
}

bool CountedFunction::stopped() const {
    if (evaluations_ >= budget_) return true;
    return cancel_ != nullptr && cancel_->load(std::memory_order_relaxed);
}

}  // namespace schnittpunkt
