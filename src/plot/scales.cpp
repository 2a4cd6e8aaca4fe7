/*
 * Converts between function units and pixels on linear scales. A point outside the 32-bit range is
 * treated in two ways: map_x and map_y wrap around, saturated_pixel stops at the limit.
 */
#include "plot/scales.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "expr/to_int32.h"

namespace schnittpunkt {

namespace {

// Added as unsigned, since overflow of a signed sum is undefined.
int32_t wrapping_add(int32_t edge, int32_t offset) {
    return static_cast<int32_t>(static_cast<uint32_t>(edge) + static_cast<uint32_t>(offset));
}

}  // namespace

double column_step(const PlotRange& range, const PixelFrame& frame) {
    return (range.x_max - range.x_min) / static_cast<double>(frame.right - frame.left);
}

double x_scale(const PlotRange& range, const PixelFrame& frame) {
    return static_cast<double>(frame.right - frame.left) / (range.x_max - range.x_min);
}

double y_scale(const PlotRange& range, const PixelFrame& frame) {
    // Rows grow downwards, so the scale is negative: y from 0 to 10 over 300 rows gives -30, and y
    // = 5 lands on 300 - 150 = 150.
    return static_cast<double>(frame.top - frame.bottom) / (range.y_max - range.y_min);
}

int32_t map_x(const PlotRange& range, const PixelFrame& frame, double x) {
    return wrapping_add(frame.left, to_int32((x - range.x_min) * x_scale(range, frame)));
}

int32_t map_y(const PlotRange& range, const PixelFrame& frame, double y) {
    return wrapping_add(frame.bottom, to_int32((y - range.y_min) * y_scale(range, frame)));
}

std::optional<int32_t> saturated_pixel(int32_t edge, double product) {
    // std::clamp would let a NaN through to the integer cast, which is undefined for it.
    if (std::isnan(product)) return std::nullopt;
    // Anything beyond 2^40 saturates anyway; the bound keeps the conversion defined.
    constexpr double kBound = 1099511627776.0;
    const auto offset = static_cast<int64_t>(std::clamp(product, -kBound, kBound));
    constexpr int64_t kMin = std::numeric_limits<int32_t>::min();
    constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(std::clamp(int64_t{edge} + offset, kMin, kMax));
}

}  // namespace schnittpunkt
