#pragma once

#include <acb_calc.h>

#include <algorithm>
#include <limits>

#include "analysis/budgeted_function.h"
#include "areas/complex_of_text.h"
#include "roots/counted_function.h"

namespace schnittpunkt {

// D (or |D|) as Arb's integration asks for it: at points and pieces of the real axis the real
// enclosure gives the value; over complex balls, where Arb needs D holomorphic, the complex
// program does, and a ball where D is not holomorphic is indeterminate. Every call counts
// against the shared budget; once it is spent, or the part given to the region at work, every
// value is indeterminate.
struct Integrand {
    const EnclosureFunction& real;
    const ComplexFunction& complex;
    SharedBudget& budget;
    bool absolute;
    // The count of the shared budget at which the region at work has spent its part.
    long region_end = std::numeric_limits<long>::max();

    bool stopped() const { return budget.stopped() || budget.used() >= region_end; }
    long left() const { return std::min(budget.left(), region_end - budget.used()); }
};

// The callback for acb_calc_integrate, with an Integrand as its parameter.
int integrand_value(acb_ptr result, const acb_t z, void* integrand, long order, long precision);

}  // namespace schnittpunkt
