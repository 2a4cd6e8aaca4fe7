#pragma once

#include <optional>

#include "analysis/budgeted_function.h"
#include "roots/proven_zero.h"

namespace schnittpunkt {

enum class SideSign { Negative, Zero, Positive };

// Where a candidate point may look for its sides: strictly between the neighbouring
// candidates (or the range's ends), which the search has shown to hold no other zero of g.
struct Neighbourhood {
    Dyadic left_limit;
    Dyadic right_limit;
    // The first distance tried beyond the zero's enclosure.
    Dyadic first_step;
};

// g's sign at the point p, with more bits while rounding hides it; nothing where g has no
// value there or still holds 0 at the highest precision.
std::optional<SideSign> sign_at(BudgetedFunction& g, const Dyadic& p);

// g's sign at `end` where it is not 0 there, else at the nearest point toward `limit`
// (strictly between the two) where g shows a sign, tried at first_step from `end` and at
// twice the distance each time; nothing where no point shows one.
struct Side {
    SideSign sign;
    Dyadic point;
};
std::optional<Side> sign_toward(BudgetedFunction& g, const Dyadic& end, const Dyadic& limit,
                                const Dyadic& first_step);

// The signs of g just left and right of the zero enclosed in [zero.lo, zero.hi], read at the
// nearest points where g's enclosure shows one, with f defined and continuous from the one
// point to the other; the points where the signs were read are kept. Nothing where no such
// points lie inside the neighbourhood: a range end, a domain edge, a pole, or a jump.
struct Sides {
    SideSign left;
    SideSign right;
    Dyadic left_point;
    Dyadic right_point;
};
std::optional<Sides> sides_of(BudgetedFunction& f, BudgetedFunction& g, const ProvenZero& zero,
                              const Neighbourhood& around);

}  // namespace schnittpunkt
