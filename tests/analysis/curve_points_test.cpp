/*
 * Compares what analyse_curve reports with points known from closed forms. Two tables, one of
 * smooth curves and one of edge cases, feed a single parameterised test that demands the exact
 * list of points and no notes. Separate tests then drive a curve with endlessly many extrema into
 * its budget, watch the progress reports, cancel a run before it starts and try the widest range a
 * double can express. The expected texts carry ten decimals and a German word for the kind of
 * point.
 */
#include "analysis/curve_points.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "enclosure/enclosure_arithmetic.h"
#include "enclosure/enclosure_elementary.h"
#include "enclosure/enclosure_kinks.h"
#include "enclosure/enclosure_steps.h"

namespace schnittpunkt {
namespace {

using Rows = std::vector<std::string>;

// One table row: f is analysed over x_min..x_max and must give exactly these points, in ascending
// x. An empty list states that nothing may be reported. The name becomes part of the test's name,
// so within a table it must be unique and made of letters, digits and underscores.
struct CurveCase {
    const char* name;
    EnclosureFunction f;
    double x_min;
    double x_max;
    Rows points;  // "x Art"
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// CurveCase; without it a failure would show the parameter as raw bytes.
void PrintTo(const CurveCase& c, std::ostream* os) {
    *os << c.name << " over " << c.x_min << ".." << c.x_max;
}

// Position and kind are joined into one string, so that a single comparison covers place, kind,
// order and number of the points.
Rows point_rows(const CurveAnalysis& a) {
    Rows out;
    for (const CurvePoint& p : a.points) {
        out.push_back(p.x_text + " " + std::string(point_kind_text(p.kind)));
    }
    return out;
}

Rows note_texts(const CurveAnalysis& a) {
    Rows out;
    for (const AnalysisNote& n : a.notes) out.push_back(n.text);
    return out;
}

class ClosedFormPoints : public testing::TestWithParam<CurveCase> {};

// The notes must be empty too: a list with the right points still fails if the analysis adds a
// remark, such as one about an unfinished interval.
TEST_P(ClosedFormPoints, ListsExactlyThePoints) {
    const CurveCase& c = GetParam();
    const CurveAnalysis a = analyse_curve(c.f, c.x_min, c.x_max, {});
    EXPECT_EQ(point_rows(a), c.points);
    EXPECT_EQ(note_texts(a), Rows{});
}

// f' = 3x^2 - 3 is zero at -1 and 1, and f'' = 6x at 0. Both tables use it: over -10..10 all three
// points count, over -1..1 the extrema fall on the range's ends and only the inflection is
// expected.
Enclosure cubic_with_turns(const Enclosure& x) {
    return (x ^ 3.0) - 3.0 * x;
}

// Extrema and inflections written out from their closed forms (k*pi, pi/2 + k*pi,
// 1/sqrt(2)), or from the quartic's roots of f' and f'' to ten decimals.
const CurveCase kSmoothCurves[] = {
    {"cubic",
     cubic_with_turns,
     -10,
     10,
     {"-1.0000000000 Hochpunkt", "0.0000000000 Wendepunkt", "1.0000000000 Tiefpunkt"}},
    {"fourth_power",
     [](const Enclosure& x) { return x ^ 4.0; },
     -10,
     10,
     {"0.0000000000 Tiefpunkt"}},
    {"fourth_power_off_centre",
     [](const Enclosure& x) { return x ^ 4.0; },
     -3.3,
     7.1,
     {"0.0000000000 Tiefpunkt"}},
    {"third_power",
     [](const Enclosure& x) { return x ^ 3.0; },
     -10,
     10,
     {"0.0000000000 Sattelpunkt"}},
    {"third_power_off_centre",
     [](const Enclosure& x) { return x ^ 3.0; },
     -2.7,
     9.3,
     {"0.0000000000 Sattelpunkt"}},
    {"quartic",
     [](const Enclosure& x) {
         // f'' = 12x^2 - 18x - 5.5 has the roots (18 -+ sqrt(588))/24, which are the two
         // inflections -0.2603629711 and 1.7603629711.
         return (x ^ 4.0) - 3.0 * (x ^ 3.0) - 2.75 * (x ^ 2.0) + 12.0 * x - 5.0;
     },
     -10,
     10,
     {"-1.1608246977 Tiefpunkt", "-0.2603629711 Wendepunkt", "1.1361481474 Hochpunkt",
      "1.7603629711 Wendepunkt", "2.2746765503 Tiefpunkt"}},
    {"sine",
     [](const Enclosure& x) { return sin(x); },
     -10,
     10,
     {"-9.4247779608 Wendepunkt", "-7.8539816340 Tiefpunkt", "-6.2831853072 Wendepunkt",
      "-4.7123889804 Hochpunkt", "-3.1415926536 Wendepunkt", "-1.5707963268 Tiefpunkt",
      "0.0000000000 Wendepunkt", "1.5707963268 Hochpunkt", "3.1415926536 Wendepunkt",
      "4.7123889804 Tiefpunkt", "6.2831853072 Wendepunkt", "7.8539816340 Hochpunkt",
      "9.4247779608 Wendepunkt"}},
    {"gauss_bell",
     [](const Enclosure& x) { return exp(-(x ^ 2.0)); },
     -10,
     10,
     {"-0.7071067812 Wendepunkt", "0.0000000000 Hochpunkt", "0.7071067812 Wendepunkt"}},
    // f' = 1 + cos(x) touches 0 at the odd multiples of pi; f'' changes sign there as well
    {"line_plus_sine",
     [](const Enclosure& x) { return x + sin(x); },
     -10,
     10,
     {"-9.4247779608 Sattelpunkt", "-6.2831853072 Wendepunkt", "-3.1415926536 Sattelpunkt",
      "0.0000000000 Wendepunkt", "3.1415926536 Sattelpunkt", "6.2831853072 Wendepunkt",
      "9.4247779608 Sattelpunkt"}},
};
// The last argument builds the test name from the case's name instead of its index, so a case can
// be picked by a filter and keeps its name when rows are inserted.
INSTANTIATE_TEST_SUITE_P(Smooth, ClosedFormPoints, testing::ValuesIn(kSmoothCurves),
                         [](const auto& info) { return std::string(info.param.name); });

// Kinks, plateaus, poles, jumps, a vertical tangent, and points that lie on the range's ends
// or the domain's edges.
const CurveCase kEdgeCases[] = {
    {"kink",
     [](const Enclosure& x) { return abs(3.0 * x - 1.0); },
     -10,
     10,
     {"0.3333333333 Tiefpunkt"}},
    {"kinks_with_curvature",
     [](const Enclosure& x) { return abs((x ^ 2.0) - 1.0); },
     -2,
     2,
     {"-1.0000000000 Tiefpunkt", "0.0000000000 Hochpunkt", "1.0000000000 Tiefpunkt"}},
    // 0 is where the searches split -2..2, so f' or f'' jumps from one piece to the next
    {"kink_on_a_split_point",
     [](const Enclosure& x) { return abs(x); },
     -2,
     2,
     {"0.0000000000 Tiefpunkt"}},
    {"curvature_jump_on_a_split_point",
     [](const Enclosure& x) { return x * abs(x) + x; },
     -2,
     2,
     {"0.0000000000 Wendepunkt"}},
    {"slope_touching_zero_at_a_kink",
     [](const Enclosure& x) { return x * abs(x); },
     -2,
     2,
     {"0.0000000000 Sattelpunkt"}},
    {"double_pole", [](const Enclosure& x) { return 1.0 / (x ^ 2.0); }, -3, 3, {}},
    {"tangent_pole",
     [](const Enclosure& x) { return tan(x); },
     -10,
     10,
     {"-9.4247779608 Wendepunkt", "-6.2831853072 Wendepunkt", "-3.1415926536 Wendepunkt",
      "0.0000000000 Wendepunkt", "3.1415926536 Wendepunkt", "6.2831853072 Wendepunkt",
      "9.4247779608 Wendepunkt"}},
    {"reciprocal", [](const Enclosure& x) { return 1.0 / x; }, -10, 10, {}},
    {"steps", [](const Enclosure& x) { return floor(x); }, -10, 10, {}},
    {"plateau_left_of_zero",
     [](const Enclosure& x) {
         // max(x, 0) is flat left of 0 and rises after it, so no single x is an extremum and the
         // expected list is empty. The constant takes its format from x, so that both operands
         // agree in it.
         const Enclosure both[] = {x, Enclosure(0.0, x.format())};
         return max(both);
     },
     -2,
     2,
     {}},
    {"vertical_tangent",
     [](const Enclosure& x) { return cbrt(x); },
     -10,
     10,
     {"0.0000000000 Wendepunkt"}},
    {"extrema_on_the_range_ends", cubic_with_turns, -1, 1, {"0.0000000000 Wendepunkt"}},
    {"minimum_on_the_range_end", [](const Enclosure& x) { return x ^ 2.0; }, 0, 1, {}},
    {"half_circle",
     [](const Enclosure& x) { return sqrt(1.0 - (x ^ 2.0)); },
     -2,
     2,
     {"0.0000000000 Hochpunkt"}},
    {"minimum_with_unbounded_curvature",
     [](const Enclosure& x) { return x * cbrt(x); },
     -1,
     2,
     {"0.0000000000 Tiefpunkt"}},
    {"minimum_on_the_domain_edge", [](const Enclosure& x) { return x * sqrt(x); }, -1, 1, {}},
};
INSTANTIATE_TEST_SUITE_P(Edges, ClosedFormPoints, testing::ValuesIn(kEdgeCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace schnittpunkt

namespace schnittpunkt {
namespace {

// It has no value at 0 and swings ever faster towards it, so over -1..1 no finite list of points
// is complete. That makes it fit for the tests of budget and cancelling.
Enclosure sine_of_reciprocal(const Enclosure& x) {
    return sin(1.0 / x);
}

// sin(1/x) has infinitely many extrema near 0: the budget ends the list there, and the note
// names an interval around 0 that holds the rest; the points found stay.
TEST(CurveAnalysisBudget, NamesWhatIsLeftWhenTheCountRunsOut) {
    AnalysisControl control;
    control.budget = 20000;
    const CurveAnalysis a = analyse_curve(sine_of_reciprocal, -1, 1, control);
    // The budget is a hard ceiling: the count may reach 20000 but not pass it.
    EXPECT_LE(a.evaluations, control.budget);
    ASSERT_FALSE(a.notes.empty());
    EXPECT_NE(a.notes[0].text.find(" nicht alle Punkte bestimmt"), std::string::npos);
    // rfind with position 0 asks whether the text starts with the phrase. The umlaut is the single
    // Latin-1 byte E4, not UTF-8; the escape ends there because the following n is no hexadecimal
    // digit.
    EXPECT_EQ(a.notes[0].text.rfind("Liste unvollst\xE4ndig: zwischen x = -0.", 0), 0u);
    EXPECT_TRUE(a.notes[0].lo < Dyadic(0.0) && Dyadic(0.0) < a.notes[0].hi);
    // the extrema at 1/(pi/2 + k*pi) farthest from 0: 0.6366197724 (k = 0), 0.2122065908
    Rows texts = point_rows(a);
    // Single points are looked up instead of comparing the whole list, because how close to 0 the
    // list gets depends on the budget.
    EXPECT_NE(std::find(texts.begin(), texts.end(), "0.6366197724 Hochpunkt"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "0.2122065908 Tiefpunkt"), texts.end());
}

TEST(CurveAnalysisControl, ReportsProgressUpToOneAndStopsWhenCancelled) {
    std::vector<double> parts;
    AnalysisControl control;
    // The callback writes to parts by reference, so parts has to outlive the analysis.
    control.progress = [&parts](double part) { parts.push_back(part); };
    analyse_curve(sine_of_reciprocal, -1, 1, control);
    ASSERT_FALSE(parts.empty());
    // is_sorted accepts equal neighbours: progress may repeat a value but must not fall back. The
    // last report has to be exactly 1.0, with no tolerance.
    EXPECT_TRUE(std::is_sorted(parts.begin(), parts.end()));
    EXPECT_EQ(parts.back(), 1.0);

    // The flag is set before the call, so the result does not depend on timing. The control holds
    // only a pointer to it, so the flag must live until the analysis returns.
    std::atomic<bool> cancel{true};
    AnalysisControl cancelled;
    cancelled.cancel = &cancel;
    const CurveAnalysis a = analyse_curve(sine_of_reciprocal, -1, 1, cancelled);
    EXPECT_TRUE(a.points.empty());
    // A few evaluations are allowed before the flag is noticed. The one note must then name the
    // whole range -1..1 as undetermined.
    EXPECT_LT(a.evaluations, 10);
    ASSERT_EQ(a.notes.size(), 1u);
    EXPECT_EQ(a.notes[0].text,
              "Liste unvollst\xE4ndig: zwischen x = -1.0000000000 und x = 1.0000000000 nicht alle "
              "Punkte bestimmt");
}

}  // namespace
}  // namespace schnittpunkt

namespace schnittpunkt {
namespace {

// The widest ranges of doubles: the budget bounds the work (the points of x^3-3*x lie closer
// together than the searches' narrowest piece there, so they are one candidate).
TEST(CurveAnalysisRange, TheWidestRangesEndWithinTheBudget) {
    const EnclosureFunction cubic = [](const Enclosure& x) { return (x ^ 3.0) - 3.0 * x; };
    const EnclosureFunction sine = [](const Enclosure& x) { return sin(x); };
    // The width of this range, twice the largest double, is itself beyond the doubles, as is the
    // cube of either end.
    const double widest = std::numeric_limits<double>::max();
    for (const EnclosureFunction* f : {&cubic, &sine}) {
        const CurveAnalysis a = analyse_curve(*f, -widest, widest, {});
        // Only the amount of work is checked here; which points or notes come back is left open.
        EXPECT_LE(a.evaluations, kAnalysisBudget);
    }
}

}  // namespace
}  // namespace schnittpunkt
