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

// A bound as written into a range input: the shortest text that reads back as the same double.
std::string bound_text(double value);

}  // namespace schnittpunkt
