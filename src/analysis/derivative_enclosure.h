#pragma once

#include "roots/counted_function.h"

namespace schnittpunkt {

// f' (order 1) or f'' (order 2) over enclosures, read from f's Taylor terms: no step size.
// Definedness and continuity are f's, so that a kink of f, where f' jumps, still shows as a
// sign change of f' to the search. Over a range no wider than `pole_width` where f has a pole
// or a jump, the derivative has no value, so that a search spends nothing more there. The
// function keeps its own copy of f.
EnclosureFunction derivative_enclosure(const EnclosureFunction& f, int order,
                                       double pole_width = 0.0);

// The Taylor terms of e shifted down by `order`: term k becomes (k+1)...(k+order) times term
// k+order, the series of e's order-th derivative.
Enclosure shifted_series(const Enclosure& e, int order);

}  // namespace schnittpunkt
