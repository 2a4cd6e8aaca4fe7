#pragma once

#include <atomic>
#include <string_view>

#include "functions/compiled_function.h"
#include "plot/canvas.h"
#include "range/plot_range.h"

namespace schnittpunkt {

// Draws the graph of a function of x (lower-cased text) in the canvas's front colour, one line
// per pixel column between its two edge values. A column stays empty where the function has no
// value at an edge, or where its overall slope is an extreme against the slopes just inside both
// edges (a jump or a pole). Needs a valid range (x_max > x_min, y_max > y_min). Ends early once
// cancel is set.
void trace_curve(CompiledFunction& function, const PlotRange& range, const PixelFrame& frame,
                 Canvas& canvas, const std::atomic<bool>* cancel = nullptr);

// The same for a function of x given as its text.
void trace_curve(std::string_view expression, const PlotRange& range, const PixelFrame& frame,
                 Canvas& canvas);

}  // namespace schnittpunkt
