#pragma once

#include <atomic>
#include <functional>

#include "enclosure/enclosure.h"
#include "roots/dyadic.h"

namespace schnittpunkt {

// The function under search, evaluated over the enclosure type at x.
using EnclosureFunction = std::function<Enclosure(const Enclosure& x)>;

// The function with its count of evaluations against a fixed budget, and the cancel request.
class CountedFunction {
  public:
    CountedFunction(const EnclosureFunction& f, long budget, const std::atomic<bool>* cancel)
        : f_(f), budget_(budget), cancel_(cancel) {}

    // Over the piece [lo, hi] (a point where lo = hi), with `terms` Taylor terms.
    Enclosure over(const Dyadic& lo, const Dyadic& hi, long precision, int terms);
    Enclosure at(const Dyadic& x, long precision, int terms) {
        return over(x, x, precision, terms);
    }
    // Over an arbitrary ball.
    Enclosure over_ball(const arb_t x, long precision, int terms);

    // No evaluation is left, or the search was cancelled.
    bool stopped() const;
    long evaluations() const { return evaluations_; }
    long budget() const { return budget_; }

  private:
    const EnclosureFunction& f_;
    long budget_;
    const std::atomic<bool>* cancel_;
    long evaluations_ = 0;
};

}  // namespace schnittpunkt
