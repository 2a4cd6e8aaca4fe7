#pragma once

#include <atomic>

#include "roots/counted_function.h"

namespace schnittpunkt {

// One count of evaluations against a fixed budget, shared by several functions, and the
// cancel request.
class SharedBudget {
  public:
    SharedBudget(long budget, const std::atomic<bool>* cancel) : budget_(budget), cancel_(cancel) {}

    void count() { ++used_; }
    // No evaluation is left, or the work was cancelled.
    bool stopped() const {
        return used_ >= budget_ || (cancel_ != nullptr && cancel_->load(std::memory_order_relaxed));
    }
    long used() const { return used_; }
    long left() const { return used_ < budget_ ? budget_ - used_ : 0; }

  private:
    long budget_;
    const std::atomic<bool>* cancel_;
    long used_ = 0;
};

// A function over enclosures whose evaluations count against a shared budget.
class BudgetedFunction {
  public:
    BudgetedFunction(const EnclosureFunction& f, SharedBudget& budget) : f_(f), budget_(budget) {}

    // Over the piece [lo, hi] (a point where lo = hi), with `terms` Taylor terms; once the
    // budget is spent, an enclosure that tells nothing: no value known, no continuity.
    Enclosure over(const Dyadic& lo, const Dyadic& hi, long precision, int terms) {
        if (budget_.stopped()) return Enclosure::unknown({precision, terms});
        budget_.count();
        return f_(Enclosure::variable(lo.get(), hi.get(), {precision, terms}));
    }
    Enclosure at(const Dyadic& x, long precision, int terms) {
        return over(x, x, precision, terms);
    }
    bool stopped() const { return budget_.stopped(); }

  private:
    const EnclosureFunction& f_;
    SharedBudget& budget_;
};

}  // namespace schnittpunkt
