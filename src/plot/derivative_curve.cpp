/*
 * Walks the frame from left to right and draws at most one short line per column, handing each
 * right edge value on as the next left one. Three evaluations per column feed the shared jump
 * test, and cancel is looked at before each column.
 */
#include "plot/derivative_curve.h"

#include <cmath>
#include <cstdint>

#include "plot/column_rules.h"
#include "plot/scales.h"

namespace schnittpunkt {

void trace_derivative(DerivativeFunction& derivative, const PlotRange& range,
                      const PixelFrame& frame, Canvas& canvas, const std::atomic<bool>* cancel) {
    const double dx = column_step(range, frame);
    const double ky = y_scale(range, frame);
    const double h = dx * kProbeFraction;
    double x = range.x_min;
    double previous = derivative.slope_at(x);
    // Counting in 64 bits keeps the last increment from overflowing when frame.right is the
    // largest int32_t.
    for (int64_t column = int64_t{frame.left} + 1; column <= frame.right; ++column) {
        if (cancel != nullptr && cancel->load(std::memory_order_relaxed)) return;
        // The columns' x values are the curve's: the same repeated addition.
        const double y_a = derivative.slope_at(x + h);
        const double x_next = x + dx;
        const double y_b = derivative.slope_at(x_next - h);
        const double next = derivative.slope_at(x_next);
        const double whole = (next - previous) / std::abs(dx);
        const double left = (y_a - previous) / std::abs(h);
        const double right = (next - y_b) / std::abs(h);
        // NaN edges need their own test, since column_holds_jump returns false for NaN slopes; one
        // NaN value empties the columns on both sides of it.
        if (!std::isnan(previous) && !std::isnan(next) && !column_holds_jump(whole, left, right)) {
            const auto row_from = curve_row(previous, range, frame, ky);
            const auto row_to = curve_row(next, range, frame, ky);
            if (row_from && row_to) {
                canvas.draw_line(static_cast<int32_t>(column - 1), *row_from,
                                 static_cast<int32_t>(column), *row_to);
            }
        }
        x = x_next;
        previous = next;
    }
}

}  // namespace schnittpunkt
