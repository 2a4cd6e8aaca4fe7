#pragma once

#include <cstdint>
#include <optional>

#include "range/plot_range.h"

namespace schnittpunkt {

// Function units per pixel column: (x_max - x_min) / (right - left).
double column_step(const PlotRange& range, const PixelFrame& frame);
// Pixels per function unit: kx horizontally, ky vertically (negative for a valid range).
double x_scale(const PlotRange& range, const PixelFrame& frame);
double y_scale(const PlotRange& range, const PixelFrame& frame);

// The pixel column and row of a point: the difference first, then the product, converted with
// to_int32; the integer edge is added after the conversion (the sum wraps in 32 bits).
int32_t map_x(const PlotRange& range, const PixelFrame& frame, double x);
int32_t map_y(const PlotRange& range, const PixelFrame& frame, double y);

// A pixel coordinate of a curve point or the marker: edge + the truncated product, computed
// wide and saturated to 32 bits so a point far outside stays outside on its own side.
// A NaN product has no pixel.
std::optional<int32_t> saturated_pixel(int32_t edge, double product);

}  // namespace schnittpunkt
