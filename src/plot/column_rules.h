#pragma once

#include <cstdint>
#include <optional>

#include "range/plot_range.h"

namespace schnittpunkt {

// The rules by which a graph is traced through the pixel columns, the same for f and for f'.

// The inner probes sit one hundredth of a column inside its edges.
inline constexpr double kProbeFraction = 0.01;

// The whole column's slope is an extreme against both edge slopes by more than the tolerance:
// a jump or a pole, and the column stays empty. Comparisons with NaN are false, so a NaN slope
// never empties a column by itself.
bool column_holds_jump(double whole, double left, double right);

// The row of the value y. Saturated, not wrapped: a value far above the range leaves through
// the top edge.
std::optional<int32_t> curve_row(double y, const PlotRange& range, const PixelFrame& frame,
                                 double ky);

}  // namespace schnittpunkt
