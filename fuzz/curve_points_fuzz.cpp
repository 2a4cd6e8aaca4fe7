// analyse_curve with a function text, a range and a small budget: it stays within the budget,
// lists its points inside the range in increasing order of their ten-decimal x, once each, each
// with an enclosure that holds it and one of the four kinds, and notes only undecided intervals.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/curve_points.h"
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
    if (!is_known_kind(point.kind)) fuzz::fail("a point of no known kind", point.x_text);
    fuzz::check_listed_x(point.x_text, point.lo.to_double(), point.hi.to_double(), x_min, x_max);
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
    const std::optional<fuzz::RangeCase> c = fuzz::take_range_case(input);
    if (!c) return 0;
    AnalysisControl control;
    control.budget = c->budget;
    control.progress = fuzz::checked_progress();
    const CurveAnalysis found =
        analyse_curve(enclosure_of_text(c->function), c->x_min, c->x_max, control);
    check_analysis(found, c->x_min, c->x_max, c->budget);
    return 0;
}
