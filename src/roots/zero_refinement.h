#pragma once

#include <optional>

#include "roots/counted_function.h"
#include "roots/proven_zero.h"

namespace schnittpunkt {

// The one zero of D in [lo, hi], where D is continuous, defined and strictly monotone and has
// the sign `sign_lo` at lo and the other at hi; refined until its ten-decimal text is certain
// (or, at the highest precision, the enclosure still holds a rounding boundary). Nothing when
// the budget runs out first.
std::optional<ProvenZero> refine_zero(CountedFunction& d, Dyadic lo, Dyadic hi, int sign_lo,
                                      long precision);

}  // namespace schnittpunkt
