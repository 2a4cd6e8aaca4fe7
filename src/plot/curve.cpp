#include "plot/curve.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <span>

#include "plot/column_rules.h"
#include "plot/scales.h"

namespace schnittpunkt {

namespace {

struct Sample {
    double value = 0.0;
    int32_t error = 0;
};

// The points of the columns, evaluated many at a time in the order the columns take them: each
// column's two inner probes, then its right edge.
class ColumnPoints {
  public:
    ColumnPoints(CompiledFunction& function, double x_min, double dx, double h)
        : function_(function),
          x_(x_min),
          dx_(dx),
          h_(h),
          columns_at_once_(std::clamp<size_t>(
              kCharactersAtOnce / (3 * (function.expression().size() + 1)), 1, kColumns)) {}

    struct Column {
        double probe_a;  // the inner probes count with whatever value the engine reports
        double probe_b;
        Sample next;
    };
    // The next column's points; columns_left counts it and those after it.
    Column next(int64_t columns_left) {
        if (next_ == count_) fill(columns_left);
        const CompiledFunction::Point* p = &points_[3 * next_++];
        return Column{p[0].value, p[1].value, Sample{p[2].value, p[2].code}};
    }

  private:
    static constexpr size_t kColumns = 64;
    // Fewer columns at a time for a long function, so that a cancel is seen as soon as before.
    static constexpr size_t kCharactersAtOnce = size_t{1} << 20;

    void fill(int64_t columns_left) {
        count_ = static_cast<size_t>(std::min<int64_t>(columns_left, columns_at_once_));
        for (size_t c = 0; c < count_; ++c) {
            // Repeated addition, not x_min + k * dx: the columns' x values are what this sum gives.
            const double x_next = x_ + dx_;
            x_values_[3 * c] = x_ + h_;
            x_values_[3 * c + 1] = x_next - h_;
            x_values_[3 * c + 2] = x_next;
            x_ = x_next;
        }
        function_.evaluate_many(std::span(x_values_.data(), 3 * count_),
                                std::span(points_.data(), 3 * count_));
        next_ = 0;
    }

    CompiledFunction& function_;
    double x_;  // the right edge of the last column filled
    double dx_;
    double h_;
    size_t columns_at_once_;
    size_t count_ = 0;
    size_t next_ = 0;
    std::array<double, 3 * kColumns> x_values_;
    std::array<CompiledFunction::Point, 3 * kColumns> points_;
};

}  // namespace

void trace_curve(CompiledFunction& function, const PlotRange& range, const PixelFrame& frame,
                 Canvas& canvas, const std::atomic<bool>* cancel) {
    const double dx = column_step(range, frame);
    const double ky = y_scale(range, frame);
    const double h = dx * kProbeFraction;
    const CompiledFunction::Point first = function.evaluate(range.x_min);
    Sample previous{first.value, first.code};
    ColumnPoints points(function, range.x_min, dx, h);
    for (int64_t column = int64_t{frame.left} + 1; column <= frame.right; ++column) {
        if (cancel != nullptr && cancel->load(std::memory_order_relaxed)) return;
        const ColumnPoints::Column at = points.next(frame.right - column + 1);
        const double y_a = at.probe_a;
        const double y_b = at.probe_b;
        const Sample next = at.next;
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
        previous = next;
    }
}

void trace_curve(std::string_view expression, const PlotRange& range, const PixelFrame& frame,
                 Canvas& canvas) {
    CompiledFunction function("x", expression);
    trace_curve(function, range, frame, canvas);
}

}  // namespace schnittpunkt
