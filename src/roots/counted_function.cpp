#include "roots/counted_function.h"

namespace schnittpunkt {

// Once the budget is spent, nothing more is evaluated: the search ends on what it has shown.
Enclosure CountedFunction::over(const Dyadic& lo, const Dyadic& hi, long precision, int terms) {
    if (evaluations_ >= budget_) return Enclosure::unknown({precision, terms});
    ++evaluations_;
    return f_(Enclosure::variable(lo.get(), hi.get(), {precision, terms}));
}

Enclosure CountedFunction::over_ball(const arb_t x, long precision, int terms) {
    if (evaluations_ >= budget_) return Enclosure::unknown({precision, terms});
    ++evaluations_;
    return f_(Enclosure::variable(x, {precision, terms}));
}

bool CountedFunction::stopped() const {
    if (evaluations_ >= budget_) return true;
    return cancel_ != nullptr && cancel_->load(std::memory_order_relaxed);
}

}  // namespace schnittpunkt
