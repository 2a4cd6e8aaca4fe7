#pragma once

#include <cstdint>
#include <vector>

#include "plot/canvas.h"
#include "range/plot_range.h"

namespace schnittpunkt {

enum class AxisOrientation { Horizontal = 0, Vertical = 1 };

// Bits of AxisSpec::tick_sides.
inline constexpr int kTicksTowardSmaller = 1;  // above a horizontal axis, left of a vertical one
inline constexpr int kTicksTowardLarger = 2;   // below, right

// One axis as draw_axis takes it. pixel_start and pixel_end are the coordinates along the axis of
// value_min and value_max; axis_pos is the coordinate across it where the line runs. The
// defaults are what draw_axes passes.
struct AxisSpec {
    AxisOrientation orientation = AxisOrientation::Horizontal;
    int32_t pixel_start = 0;
    int32_t pixel_end = 0;
    int32_t axis_pos = 0;
    double value_min = 0.0;
    double value_max = 0.0;
    int decimals = 0;
    int tick_sides = kTicksTowardSmaller | kTicksTowardLarger;
    double step = 1.0;
    int minor_divisions = 10;
    int minor_tick = 2;
    int major_tick = 4;
    Rgb text_colour;
    Rgb line_colour;
    // Labels on the inner side of the ticks (above a horizontal axis, right of a vertical one),
    // for an axis held on the frame edge where its usual side lies outside the picture.
    bool labels_inside = false;
};

// Where a label was drawn, so that the other axis can keep clear of it.
struct LabelBox {
    int64_t left;
    int64_t top;
    int64_t right;   // one past the last column
    int64_t bottom;  // one past the last row
};

struct TickStep {
    double step = 1.0;
    int decimals = 0;
};

// The power of ten between major ticks for a span, and the decimals of the labels; the offset is
// -1.0 for the horizontal axis and -0.1 for the vertical one.
TickStep tick_step(double span, double offset);

// The row of y = 0 and the column of x = 0, held inside the frame.
int32_t horizontal_axis_row(const PlotRange& range, const PixelFrame& frame);
int32_t vertical_axis_column(const PlotRange& range, const PixelFrame& frame);

// Whether y = 0 lies below the frame (the horizontal axis held on the bottom edge) and x = 0
// left of it (the vertical axis held on the left edge): the sides where the labels go.
bool zero_row_below_frame(const PlotRange& range, const PixelFrame& frame);
bool zero_column_left_of_frame(const PlotRange& range, const PixelFrame& frame);
// Whether either axis is held on an edge because 0 lies outside its range.
bool axis_held_on_an_edge(const PlotRange& range, const PixelFrame& frame);

// The number of minor divisions left once they are at least 4 pixels apart (halving from
// minor_divisions), given the axis's pixels per value unit.
int minor_division_count(double step, int minor_divisions, double pixels_per_unit);

// The axis line, minor and major ticks, and the labels that keep clear of their predecessor and
// of every box in keep_clear_of. The boxes of the labels drawn are added to drawn, where given.
// The labels are drawn in transparent-text mode; the default mode holds again afterwards.
void draw_axis(Canvas& canvas, const AxisSpec& axis,
               const std::vector<LabelBox>& keep_clear_of = {},
               std::vector<LabelBox>* drawn = nullptr);

// The horizontal axis, then the vertical one, for any range, also a reversed, empty or
// infinite one. An axis held on the frame edge because 0 lies outside its range, where its
// labels would fall outside the picture, draws them on the inner side; with an axis on an edge,
// a vertical label that would overlap a horizontal one is left out.
void draw_axes(Canvas& canvas, const PlotRange& range, const PixelFrame& frame);

}  // namespace schnittpunkt
