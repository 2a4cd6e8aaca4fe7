// analyse_curve with a function text, a range and a small budget: it stays within the budget,
// lists its points inside the range in increasing order of their ten-decimal x, once each, each
// with an enclosure that holds it and one of the four kinds, and notes only undecided intervals.

#include <algorithm>
#include <atomic>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/curve_points.h"
#include "expr/decimal_text.h"
#include "fuzz_support.h"
#include "roots/enclosure_of_text.h"

using namespace schnittpunkt;

namespace {

bool is_known_kind(PointKind kind) {
    const std::string_view text = point_kind_text(kind);
    return text == "Hochpunkt" || text == "Tiefpunkt" || text == "Sattelpunkt" ||
           text == "Wendepunkt";
}

void check_point(const CurvePoint& point, double x_min, double x_max) {
    if (!fuzz::is_ten_decimal_text(point.x_text))
        fuzz::fail("x is not a ten-decimal text", point.x_text);
    if (!is_known_kind(point.kind)) fuzz::fail("a point of no known kind", point.x_text);
    if (point.hi < point.lo) fuzz::fail("an enclosure with its ends swapped", point.x_text);
    const double lo = point.lo.to_double();
    const double hi = point.hi.to_double();
    if (lo < x_min || hi > x_max) fuzz::fail("a point outside the range", point.x_text);
    // The text is the enclosed point rounded to ten decimals; read as a double, give or take
    // the rounding of both.
    const double x = read_decimal(point.x_text);
    const double slack = 5e-11 + 4e-16 * std::max(std::fabs(x_min), std::fabs(x_max));
    if (x < lo - slack || x > hi + slack) fuzz::fail("x text outside its enclosure", point.x_text);
}

void check_analysis(const CurveAnalysis& found, double x_min, double x_max, long budget) {
    if (found.evaluations > budget) fuzz::fail("the budget was overrun");
    for (size_t i = 0; i < found.points.size(); ++i) {
        check_point(found.points[i], x_min, x_max);
        if (i > 0 &&
            fuzz::compare_decimal_texts(found.points[i - 1].x_text, found.points[i].x_text) >= 0) {
            fuzz::fail("points not in increasing order or listed twice", found.points[i].x_text);
        }
    }
    for (const AnalysisNote& note : found.notes) {
        // Windows-1252: \xe4 is "ä".
        if (!note.text.starts_with("Liste unvollst\xe4ndig: zwischen x = ")) {
            fuzz::fail("unexpected note", note.text);
        }
        if (note.hi < note.lo) fuzz::fail("a note's interval with its ends swapped", note.text);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::InputReader input(data, size);
    // Small, so that each run ends quickly; the budget's own path is then taken often.
    const long budget = 1 + input.take_u16() % 4000;
    const std::vector<std::string> texts = input.take_texts(3);
    const double x_min = read_range_text(texts[1]);
    const double x_max = read_range_text(texts[2]);
    // The callers refuse any other range before they analyse.
    if (!(x_min < x_max) || !std::isfinite(x_min) || !std::isfinite(x_max)) return 0;
    AnalysisControl control;
    control.budget = budget;
    double done = 0.0;
    control.progress = [&done](double part) {
        if (!(part >= done && part <= 1.0)) fuzz::fail("progress outside 0..1 or going back");
        done = part;
    };
    const CurveAnalysis found = analyse_curve(enclosure_of_text(texts[0]), x_min, x_max, control);
    check_analysis(found, x_min, x_max, budget);
    return 0;
}
