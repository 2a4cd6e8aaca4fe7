#pragma once

#include <cstdint>

namespace schnittpunkt {

// The residual tolerance: the double next above 1e-13. A value below it counts as zero.
constexpr double kResidualTolerance = 1.0000000000000002e-13;
// The probes sit one hundredth of a column inside each column end.
constexpr double kProbeFactor = 0.01;
// Iterations handed to the root finder, set afresh for every sign change.
constexpr int32_t kRootIterationLimit = 200;

}  // namespace schnittpunkt
