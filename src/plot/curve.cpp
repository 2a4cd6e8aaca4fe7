#include "plot/curve.h"

#include <cmath>
#include <cstdint>
#include <optional>

#include "plot/column_rules.h"
#include "plot/scales.h"

namespace schnittpunkt {

namespace {

struct Sample {
    double value = 0.0;
    int32_t error = 0;
};

Sample sample_at(CompiledFunction& function, double x) {
    const CompiledFunction::Point point = function.evaluate(x);
    return Sample{point.value, point.code};
}

// The inner probes count with whatever value the engine reports, error or not.
double probe_at(CompiledFunction& function, double x) {
    return function.evaluate(x).value;
}

}  // namespace

void trace_curve(CompiledFunction& function, const PlotRange& range, const PixelFrame& frame,
                 Canvas& canvas, const std::atomic<bool>* cancel) {
    const double dx = column_step(range, frame);
    const double ky = y_scale(range, frame);
    const double h = dx * kProbeFraction;
    double x = range.x_min;
    Sample previous = sample_at(function, x);
    for (int64_t column = int64_t{frame.left} + 1; column <= frame.right; ++column) {
        if (cancel != nullptr && cancel->load(std::memory_order_relaxed)) return;
        const double y_a = probe_at(function, x + h);
        // Repeated addition, not x_min + k * dx: the columns' x values are what this sum gives.
        const double x_next = x + dx;
        const double y_b = probe_at(function, x_next - h);
        const Sample next = sample_at(function, x_next);
        const double whole = (next.value - previous.value) / std::abs(dx);
        const double left = (y_a - previous.value) / std::abs(h);
        const double right = (next.value - y_b) / std::abs(h);
        if (previous.error == 0 && next.error == 0 && !column_holds_jump(whole, left, right)) {
            const auto row_from = curve_row(previous.value, range, frame, ky);
            const auto row_to = curve_row(next.value, range, frame, ky);
            if (row_from && row_to) {
                canvas.draw_line(static_cast<int32_t>(column - 1), *row_from,
                                 static_cast<int32_t>(column), *row_to);
            }
        }
        x = x_next;
        previous = next;
    }
}

void trace_curve(std::string_view expression, const PlotRange& range, const PixelFrame& frame,
                 Canvas& canvas) {
    CompiledFunction function("x", expression);
    trace_curve(function, range, frame, canvas);
}

}  // namespace schnittpunkt
