#pragma once

#include <atomic>

#include "derivative/derivative_function.h"
#include "plot/canvas.h"
#include "range/plot_range.h"

namespace schnittpunkt {

// Draws the graph of f' in the canvas's colour and dash, by the rules of the curve of f: one
// line per pixel column between its two edge values; a column stays empty where f' has no
// value at an edge (abs at 0, a step function on its step, outside f's domain), or where it
// holds a jump or a pole. Needs a valid range (x_max > x_min, y_max > y_min). Ends early once
// cancel is set.
void trace_derivative(DerivativeFunction& derivative, const PlotRange& range,
                      const PixelFrame& frame, Canvas& canvas,
                      const std::atomic<bool>* cancel = nullptr);

}  // namespace schnittpunkt
