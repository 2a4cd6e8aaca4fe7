#pragma once

#include "roots/difference.h"

namespace schnittpunkt {

// The defined point nearest to the edge of the difference's domain between a defined sample
// and an undefined point: bisection on whether the difference has a value, at most 60 halvings.
// The defined sample itself when no double lies between the two.
Sample narrow_to_domain_edge(Difference& difference, const Sample& defined, double undefined_x);

}  // namespace schnittpunkt
