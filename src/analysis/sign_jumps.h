#pragma once

#include <vector>

#include "analysis/budgeted_function.h"
#include "roots/proven_zero.h"

namespace schnittpunkt {

// Where g changes sign between two of the search's zeros without a zero of its own: a jump of
// f' at a kink of f (|x| at 0 when 0 is where the search splits its pieces), of f'' at a kink
// of f', or a pole. Between neighbouring zeros (and the range's ends) g keeps one sign where it
// is continuous, so where the signs beside both ends differ, halving by g's sign narrows the
// change down to a piece no wider than `narrowest`. A point on the way where g is 0 or has no
// value (a plateau, a gap of the domain) ends the look at that interval.
// Intervals left unexamined when the budget runs out are named in `unsettled`.
struct SignJumps {
    std::vector<ProvenZero> changes;
    std::vector<ProvenZero> unsettled;  // the intervals only, without texts
};
SignJumps sign_jumps(BudgetedFunction& g, const std::vector<ProvenZero>& zeros, const Dyadic& x_min,
                     const Dyadic& x_max, const Dyadic& narrowest);

}  // namespace schnittpunkt
