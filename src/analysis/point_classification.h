#pragma once

#include <optional>
#include <vector>

#include "analysis/curve_points.h"
#include "analysis/point_sides.h"

namespace schnittpunkt {

// f, f' and f'' with one count of evaluations for the look at the candidates.
struct CandidateFunctions {
    BudgetedFunction& f;
    BudgetedFunction& slope;
    BudgetedFunction& curvature;
};

// A zero of f' is a Hochpunkt or Tiefpunkt where f' changes sign (at a kink as well), a
// Sattelpunkt where it keeps its sign and f' has the value 0 there; nothing at a plateau, a
// range end or a domain edge.
std::optional<PointKind> classify_slope_zero(CandidateFunctions& fs, const ProvenZero& zero,
                                             const Neighbourhood& around);

// A zero of f'' is a Wendepunkt where f'' changes sign and f has a tangent there: f' has a
// value, or grows without bound to the same sign on both sides.
bool is_inflection(CandidateFunctions& fs, const ProvenZero& zero, const Neighbourhood& around);

// The neighbourhood of rows[i]: up to its neighbours, or the range's ends.
Neighbourhood neighbourhood(const std::vector<ProvenZero>& rows, size_t i, const Dyadic& x_min,
                            const Dyadic& x_max);

}  // namespace schnittpunkt
