#pragma once

#include <optional>
#include <string>

#include "range/plot_range.h"

namespace schnittpunkt {

// The viewing range as zoom, pan and the coordinate readout see it: the four range texts read
// as the plot reads them, and positions on the plot view in logical pixels (fractions allowed).

// The range the texts give, when the plot can show it: all four bounds finite, min < max.
std::optional<PlotRange> usable_range(const RangeTexts& texts);
bool is_usable(const PlotRange& range);

// The function units at a position on a view of the given logical size; row 0 is y_max.
double x_at(const PlotRange& range, double column, double view_width);
double y_at(const PlotRange& range, double row, double view_height);

// The range scaled by x_factor and y_factor about the point (x, y), which stays where it is.
PlotRange zoomed(const PlotRange& range, double x, double y, double x_factor, double y_factor);
// The range moved by (dx, dy) function units.
PlotRange panned(const PlotRange& range, double dx, double dy);

// A number of the view as the range inputs and the readout write it: the shortest decimal text
// whose value lies within tolerance of value (a thousandth of a pixel), in fixed notation for
// 1e-5 <= |v| < 1e15 and in std::to_chars' scientific form ("1.5e-07") beyond; "0" where 0 is
// within tolerance. A tolerance that is not a positive finite number asks for the shortest
// text that reads back as value itself.
std::string view_text(double value, double tolerance);

// A thousandth of the units one pixel spans, on an axis of that many pixels.
double pixel_tolerance(double span, double pixels);

}  // namespace schnittpunkt
