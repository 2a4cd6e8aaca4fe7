#include "roots/intersections.h"

#include <cmath>

#include "expr/decimal_text.h"
#include "expr/evaluate.h"
#include "functions/evaluate_at.h"
#include "roots/cell_text.h"
#include "roots/find_root.h"

namespace schnittpunkt {
namespace {

constexpr std::string_view kVariable = "x";
constexpr double kProbeFactor = 0.01;
constexpr int32_t kIterationLimit = 200;
constexpr double kResidualTolerance = 1.0000000000000002e-13;  // the double next above 1e-13
constexpr std::string_view kMessageTitle = "Achtung!!!";
constexpr std::string_view kMessageText = "eine der Funktionen ist falsch definiert";

// The column tests let a NaN pass every "less than" and "equal" and fail every "greater than",
// so a column with a NaN slope is skipped and a NaN product counts as a sign change.
bool holds_less(double a, double b) { return !(a >= b); }
bool holds_equal(double a, double b) { return !(a < b) && !(a > b); }

std::string difference_text(std::string_view f1, std::string_view f2) {
    std::string d(f1);
    if (!f2.empty()) {
        d += "-(";
        d += f2;
        d += ")";
    }
    return d;
}

struct Sample {
    double x;
    double y;
    int32_t error;
};

Sample sample_at(double x) {
    Sample s{x, 0.0, 0};
    evaluate_at(x, &s.y, &s.error, {}, {});
    return s;
}

// The value as delivered, also where the expression reports an error.
double probe_at(double x) {
    double y = 0.0;
    evaluate_at(x, &y, nullptr, {}, {});
    return y;
}

// A secant slope beyond both probe slopes by more than the column width betrays a jump or pole.
bool looks_like_jump(double m, double ma, double mb, double width) {
    const bool extreme = (m > ma && m > mb) || (holds_less(m, ma) && holds_less(m, mb));
    return extreme && holds_less(width, std::fabs(ma - m)) && holds_less(width, std::fabs(mb - m));
}

void append_point(ResultList& results, double x) {
    results.append_row();
    results.set_cell(results.row_count() - 1, 0, cell_text(x));
}

// Refines a sign change; listed only with a small residual where the difference has a value.
void refine_sign_change(double x0, double x1, ResultList& results) {
    double a = x0;
    double b = x1;
    double f_root = 0.0;
    int32_t iterations = kIterationLimit;
    if (find_root(value_at, a, b, f_root, &iterations, kResidualTolerance) != RootConverged) return;
    if (!(kResidualTolerance > std::fabs(f_root))) return;
    int32_t error = 0;
    evaluate_at(a, nullptr, &error, {}, {});
    if (error == 0) append_point(results, a);
}

// A point crossed exactly at a column end is listed once, by the column on its left.
void list_column_point(const Sample& p0, const Sample& p1, bool first_column,
                       ResultList& results) {
    if (holds_less(p0.y * p1.y, 0.0)) {
        refine_sign_change(p0.x, p1.x, results);
    } else if (holds_equal(p0.y, 0.0) && first_column) {
        append_point(results, p0.x);
    } else if (holds_equal(p1.y, 0.0)) {
        append_point(results, p1.x);
    }
}

void scan_columns(const PlotRange& range, int32_t columns, ResultList& results) {
    const double dx = (range.x_max - range.x_min) / columns;
    const double s = dx * kProbeFactor;
    Sample p0 = sample_at(range.x_min);
    for (int64_t i = 1; i <= columns; ++i) {
        const double ya = probe_at(p0.x + s);
        const double x1 = p0.x + dx;  // repeated addition, as the plot's columns advance
        const double yb = probe_at(x1 - s);
        const Sample p1 = sample_at(x1);
        const double m = (p1.y - p0.y) / std::fabs(dx);
        const double ma = (ya - p0.y) / std::fabs(s);
        const double mb = (p1.y - yb) / std::fabs(s);
        const bool skipped =
            p0.error != 0 || p1.error != 0 || looks_like_jump(m, ma, mb, std::fabs(dx));
        if (!skipped) list_column_point(p0, p1, i == 1, results);
        p0 = p1;
    }
}

// Every row present, earlier searches' included, gets y = f1 at its listed (rounded) x.
void fill_y_column(std::string_view f1, ResultList& results) {
    evaluate_at(0.0, nullptr, nullptr, kVariable, lower_case(f1));
    const int rows = results.row_count();
    for (int r = 0; r < rows; ++r) {
        const double x = read_decimal(results.cell(r, 0));
        results.set_cell(r, 1, cell_text(value_at(x)));
    }
}

}  // namespace

bool find_intersections(std::string_view f1, std::string_view f2, const RangeTexts& range,
                        int32_t view_width, ResultList& results, MessageSink& messages) {
    const std::string d = difference_text(f1, f2);
    if (d.empty()) return false;
    PlotRange plot_range;
    PixelFrame frame;
    read_plot_geometry(range, view_width, 0, plot_range, frame);
    if (range.all_empty()) return false;
    if (!accepts_function(evaluate_at(0.0, nullptr, nullptr, kVariable, lower_case(d)))) {
        messages.show_message(kMessageTitle, kMessageText);
        return false;
    }
    scan_columns(plot_range, frame.right - frame.left, results);
    fill_y_column(f1, results);
    return true;
}

}  // namespace schnittpunkt
