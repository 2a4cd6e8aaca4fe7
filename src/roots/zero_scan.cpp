#include "roots/zero_scan.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <span>

#include "roots/domain_edge.h"
#include "roots/search_tolerances.h"
#include "roots/sign_change.h"
#include "roots/turn_walk.h"

namespace schnittpunkt {
namespace {

// A column after narrowing: its defined ends in scan order and the defined probes between them.
struct Column {
    Sample left;
    Sample right;
    Sample inner[2];
    std::size_t inner_count = 0;
    bool left_is_edge = false;  // a domain edge found by narrowing, not a column end
    bool right_is_edge = false;
};

bool strictly_between(double a, double x, double b) {
    return (a < x && x < b) || (b < x && x < a);
}

bool outside_band(const Sample& s) {
    return std::fabs(s.y) >= kResidualTolerance;
}

class ColumnScan {
  public:
    ColumnScan(Difference& difference, ZeroSink& zeros, ScanOptions options)
        : difference_(difference), zeros_(zeros), options_(options), turns_(difference, zeros) {}

    void run(const PlotRange& range, int32_t columns);

  private:
    void scan_column(const Sample& x0, const Sample& x1, const Sample (&probes)[2], bool first);
    void test_column(const Column& c, bool first);
    void refine_inner_sign_changes(const Sample* samples, std::size_t count);
    void walk_turns(const Column& c);
    void list_zero(const Sample& s) { zeros_.add_zero(s.x); }

    Difference& difference_;
    ZeroSink& zeros_;
    ScanOptions options_;
    TurnWalk turns_;
};

// Column ends without drift: one product and one sum each, and the last end exactly x_max.
double column_end(const PlotRange& range, double dx, int64_t i, int64_t columns) {
    return i == columns ? range.x_max : range.x_min + static_cast<double>(i) * dx;
}

// The columns' own samples, taken many at a time ahead of the scan: for each column its right
// end and its two probes, at the x the scan gives them (the probes from the last end that
// was not a repeat).
class ColumnSamples {
  public:
    static constexpr std::size_t kColumns = Difference::kAtOnce / 3;
    struct Column {
        Sample end;
        Sample probes[2];
    };

    ColumnSamples(const PlotRange& range, int64_t columns, std::size_t columns_at_once)
        : range_(range),
          columns_(columns),
          columns_at_once_(columns_at_once),
          dx_((range.x_max - range.x_min) / static_cast<double>(columns)),
          last_end_(range.x_min) {}

    // Column i (from 1), the columns taken in order.
    const Column& column(Difference& difference, int64_t i) {
        const std::size_t slot = static_cast<std::size_t>(i - 1) % columns_at_once_;
        if (slot == 0) fill(difference, i);
        return columns_ahead_[slot];
    }

  private:
    void fill(Difference& difference, int64_t from) {
        const double probe_offset = dx_ * kProbeFactor;
        const auto count = static_cast<std::size_t>(
            std::min<int64_t>(columns_ - from + 1, static_cast<int64_t>(columns_at_once_)));
        for (std::size_t c = 0; c < count; ++c) {
            const double end = column_end(range_, dx_, from + static_cast<int64_t>(c), columns_);
            x_[3 * c] = end;
            x_[3 * c + 1] = last_end_ + probe_offset;
            x_[3 * c + 2] = end - probe_offset;
            if (end != last_end_) last_end_ = end;
        }
        difference.at_many(std::span(x_.data(), 3 * count), std::span(samples_.data(), 3 * count));
        for (std::size_t c = 0; c < count; ++c) {
            columns_ahead_[c] = Column{samples_[3 * c], {samples_[3 * c + 1], samples_[3 * c + 2]}};
        }
    }

    PlotRange range_;
    int64_t columns_;
    std::size_t columns_at_once_;  // at most kColumns
    double dx_;
    double last_end_;
    std::array<double, Difference::kAtOnce> x_{};
    std::array<Sample, Difference::kAtOnce> samples_{};
    std::array<Column, kColumns> columns_ahead_{};
};

void ColumnScan::run(const PlotRange& range, int32_t columns) {
    Sample x0 = difference_.at(range.x_min);
    ColumnSamples samples(range, columns, std::max<std::size_t>(difference_.good_at_once() / 3, 1));
    bool first = true;
    for (int64_t i = 1; i <= columns; ++i) {
        if (options_.cancel != nullptr && options_.cancel->load(std::memory_order_relaxed)) return;
        const ColumnSamples::Column& column = samples.column(difference_, i);
        if (column.end.x == x0.x)
            continue;  // the doubles repeat: a column of no width lists nothing
        scan_column(x0, column.end, column.probes, first);
        first = false;
        x0 = column.end;
    }
}

void ColumnScan::scan_column(const Sample& x0, const Sample& x1, const Sample (&probes)[2],
                             bool first) {
    if (!x0.defined) turns_.reset();
    if (!x0.defined && !x1.defined) return;
    Column c;
    c.left = x0;
    c.right = x1;
    if (!x0.defined) {
        c.left = narrow_to_domain_edge(difference_, x1, x0.x);
        c.left_is_edge = true;
    } else if (!x1.defined) {
        c.right = narrow_to_domain_edge(difference_, x0, x1.x);
        c.right_is_edge = true;
    }
    if (c.left.x == c.right.x) {
        // The domain ends at a column end: that end is all there is of this column.
        if (c.left_is_edge && c.right.y == 0.0) list_zero(c.right);
    } else {
        for (const Sample& p : probes) {
            if (p.defined && strictly_between(c.left.x, p.x, c.right.x)) {
                c.inner[c.inner_count++] = p;
            }
        }
        test_column(c, first);
    }
    if (!x1.defined) turns_.reset();
}

// A zero on a column end is listed once: as the right end of the column on its left, or as
// x_min by the first column. A zero on a domain edge is listed unless the column's other end
// is already a zero right next to it.
void ColumnScan::test_column(const Column& c, bool first) {
    const bool left_zero = c.left.y == 0.0;
    const bool right_zero = c.right.y == 0.0;
    if (left_zero && (first || (c.left_is_edge && !right_zero))) list_zero(c.left);
    if (is_sign_change(c.left, c.right)) {
        turns_.reset();
        if (const auto root = refine_sign_change(difference_, c.left, c.right)) {
            zeros_.add_zero(*root);
        }
    } else if (left_zero || right_zero) {
        // An end that is exactly 0 must not hide a sign change between the other samples.
        turns_.reset();
        Sample rest[4];
        std::size_t count = 0;
        if (!left_zero) rest[count++] = c.left;
        for (std::size_t i = 0; i < c.inner_count; ++i) {
            if (c.inner[i].y != 0.0) rest[count++] = c.inner[i];
        }
        if (!right_zero) rest[count++] = c.right;
        refine_inner_sign_changes(rest, count);
    } else if (options_.turning_points) {
        walk_turns(c);
    }
    if (right_zero && (!c.right_is_edge || !left_zero)) list_zero(c.right);
}

// Sign changes between neighbouring samples inside a column, and probes that are exactly 0,
// in scan order; only where the values around lie outside the tolerance band, so that
// rounding noise about a zero lists nothing extra.
void ColumnScan::refine_inner_sign_changes(const Sample* samples, std::size_t count) {
    for (std::size_t i = 1; i < count; ++i) {
        const Sample& a = samples[i - 1];
        const Sample& b = samples[i];
        const bool probe_zero = b.y == 0.0 && i + 1 < count;
        if (probe_zero && outside_band(a) && outside_band(samples[i + 1])) list_zero(b);
        if (!is_sign_change(a, b) || !outside_band(a) || !outside_band(b)) continue;
        if (const auto root = refine_sign_change(difference_, a, b)) zeros_.add_zero(*root);
    }
}

// Ends of one sign: a probe of the other sign (or exactly 0) means two zeros in the column;
// otherwise the samples go on along the run of one sign, which finds turns toward the axis.
void ColumnScan::walk_turns(const Column& c) {
    Sample all[4];
    std::size_t count = 0;
    all[count++] = c.left;
    bool crosses = false;
    for (std::size_t i = 0; i < c.inner_count; ++i) {
        all[count++] = c.inner[i];
        crosses = crosses || c.inner[i].y == 0.0 || is_sign_change(c.left, c.inner[i]);
    }
    all[count++] = c.right;
    if (crosses) {
        turns_.reset();
        refine_inner_sign_changes(all, count);
        return;
    }
    for (std::size_t i = 0; i < count; ++i) turns_.feed(all[i]);
}

}  // namespace

void scan_for_zeros(Difference& difference, const PlotRange& range, int32_t columns,
                    ZeroSink& zeros, ScanOptions options) {
    if (columns < 1) return;
    ColumnScan(difference, zeros, options).run(range, columns);
}

}  // namespace schnittpunkt
