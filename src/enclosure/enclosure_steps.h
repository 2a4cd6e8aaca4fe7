#pragma once

#include "enclosure/enclosure.h"

namespace schnittpunkt {

// Step functions: constant between their jumps; a range over a jump gives the hull of both
// sides and is not continuous.
Enclosure floor(const Enclosure& u);
Enclosure ceil(const Enclosure& u);
// Halves away from zero, as the engine rounds.
Enclosure round(const Enclosure& u);
// "int": truncation toward zero, at any size.
Enclosure integer_part(const Enclosure& u);
Enclosure sign(const Enclosure& u);

// The six comparisons, 1 where they hold and 0 elsewhere.
Enclosure less(const Enclosure& a, const Enclosure& b);
Enclosure greater(const Enclosure& a, const Enclosure& b);
Enclosure less_or_equal(const Enclosure& a, const Enclosure& b);
Enclosure greater_or_equal(const Enclosure& a, const Enclosure& b);
Enclosure equal(const Enclosure& a, const Enclosure& b);
Enclosure not_equal(const Enclosure& a, const Enclosure& b);

}  // namespace schnittpunkt
