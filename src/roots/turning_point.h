#pragma once

#include "roots/difference.h"
#include "roots/zero_sink.h"

namespace schnittpunkt {

// A turn of the difference toward the axis: low lies between left and right and is nearer to
// zero than both, all three of one sign. Lists a touching zero, or the two zeros of a turn that
// crosses the axis, or nothing. Only a turn that comes from outside the tolerance band on both
// sides is looked at, so rounding noise near a zero adds nothing.
void resolve_turn(Difference& difference, const Sample& left, const Sample& low,
                  const Sample& right, ZeroSink& zeros);

}  // namespace schnittpunkt
