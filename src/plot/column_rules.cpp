/*
 * Settles for both curve tracers whether a column stays empty and which row a value lands on.
 */
#include "plot/column_rules.h"

#include <cmath>

#include "plot/scales.h"

namespace schnittpunkt {
namespace {

constexpr double kSlopeTolerance = 5.96585013892e-08;

}  // namespace

bool column_holds_jump(double whole, double left, double right) {
    // Whole 50 against edge slopes 1 and 2 is a jump; whole 5 between 1 and 9 is not.
    const bool extreme = (whole > left && whole > right) || (whole < left && whole < right);
    return extreme && std::abs(left - whole) > kSlopeTolerance &&
           std::abs(right - whole) > kSlopeTolerance;
}

std::optional<int32_t> curve_row(double y, const PlotRange& range, const PixelFrame& frame,
                                 double ky) {
    return saturated_pixel(frame.bottom, (y - range.y_min) * ky);
}

}  // namespace schnittpunkt
