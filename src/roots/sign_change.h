#pragma once

#include <optional>

#include "roots/difference.h"

namespace schnittpunkt {

// Refines the sign change between two defined samples of opposite sign. The estimate is a root
// when the difference has a value there and is either below the residual tolerance or crosses
// zero continuously at the resolution of the doubles; a jump or a pole is never one.
std::optional<double> refine_sign_change(Difference& difference, const Sample& a, const Sample& b);

// True when a and b are defined, nonzero and of opposite sign.
bool is_sign_change(const Sample& a, const Sample& b);

}  // namespace schnittpunkt
