#pragma once

#include <optional>
#include <vector>

#include "analysis/budgeted_function.h"
#include "roots/dyadic.h"
#include "roots/search_state.h"

namespace schnittpunkt {

// What the real enclosures show about D on [a, b] before it is integrated: the steps found
// (each a narrow piece where D jumps), and the first point inside where D has no value or no
// bound (a pole, a gap of the domain). Such a point at a or b itself is left to the
// integration: an integrable singularity at an end still has an area.
struct RegionScan {
    std::vector<Span> steps;  // increasing
    std::optional<Dyadic> problem;
    std::optional<Dyadic> end_problem;  // a singularity at a or b, named if it has no area
    bool complete = true;               // false where the budget ran out first
};

RegionScan scan_region(BudgetedFunction& d, const Dyadic& a, const Dyadic& b);

}  // namespace schnittpunkt
