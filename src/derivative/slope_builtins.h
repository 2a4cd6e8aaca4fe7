#pragma once

#include <span>

#include "derivative/slope_number.h"
#include "expr/builtin_functions.h"

namespace schnittpunkt {

// The slope of a built-in's call at its arguments, where value is what the engine's rule gave
// for them; NaN where the function is not differentiable there.
using SlopeRule = double (*)(std::span<const SlopeNumber> arguments, double value);

// The rule of every built-in, by the function it computes.
SlopeRule slope_rule(Builtin function);

}  // namespace schnittpunkt
