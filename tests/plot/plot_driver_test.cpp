/*
 * Runs draw_plot and mark_point on texts for functions and ranges and checks what they leave on a
 * recording canvas and in a message sink. The outcome table fixes which mix of axes, message boxes
 * and curves an input gives, and the tests after it fix drawing order, letter case and empty
 * texts. The marker table fixes the pixel of a single point, or that nothing is drawn for it. A
 * sink reads the line count of the canvas it was built on, so the canvas has to be declared first
 * and outlive the sink.
 */
#include "plot/plot_driver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "recording_canvas.h"

namespace schnittpunkt {
namespace {

using testing::Circle;
using testing::Line;
using testing::RecordingCanvas;

// The tests tell the parts of a plot apart by colour alone: red lines count as the first function,
// green ones as the second. These values have to match the colours that draw_plot and mark_point
// use.
constexpr Rgb kRed{255, 0, 0};
constexpr Rgb kGreen{0, 255, 0};
constexpr Rgb kAxisLine{120, 120, 120};
constexpr Rgb kYellow{255, 255, 0};

// Records each box with how many lines the canvas held when it opened.
class RecordingSink final : public MessageSink {
  public:
    explicit RecordingSink(const RecordingCanvas& canvas) : canvas_(canvas) {}
    void show_message(std::string_view title, std::string_view text) override {
        // Checked here, so the title is tested for every box that any test in this file opens.
        EXPECT_EQ(title, "Achtung!!!");
        texts.emplace_back(text);
        lines_when_shown.push_back(canvas_.lines.size());
    }
    std::vector<std::string> texts;
    // Grows in step with texts: entry i is the line count at the moment texts[i] was shown.
    std::vector<size_t> lines_when_shown;

  private:
    const RecordingCanvas& canvas_;
};

const RangeTexts kStandardRange{"-10", "10", "-10", "10"};

struct OutcomeCase {
    // Becomes part of the test's name, so it has to be unique in the table and hold only letters,
    // digits and underscores.
    const char* name;
    PlotInputs inputs;
    // False only where all four range texts are empty; a range that is rejected with a message
    // still gets its axes.
    bool axes;
    // Compared in number and order; an empty list means that no box may open.
    std::vector<std::string> messages;
    bool red;
    bool green;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// OutcomeCase. Without it a failure would print the raw bytes of the struct.
void PrintTo(const OutcomeCase& c, std::ostream* out) {
    *out << c.name;
}

class PlotOutcomeTest : public ::testing::TestWithParam<OutcomeCase> {};

// The loop compares the count taken at each box with the axis lines of the finished canvas.
// Equality therefore also shows that no curve line had been drawn by then. Cases without messages
// pass through the loop without a check.
TEST_P(PlotOutcomeTest, AxesMessagesAndCurves) {
    const OutcomeCase& c = GetParam();
    RecordingCanvas canvas;
    RecordingSink sink(canvas);
    draw_plot(c.inputs, 545, 250, canvas, sink);
    EXPECT_EQ(!canvas.lines_in(kAxisLine).empty(), c.axes);
    EXPECT_EQ(sink.texts, c.messages);
    EXPECT_EQ(!canvas.lines_in(kRed).empty(), c.red);
    EXPECT_EQ(!canvas.lines_in(kGreen).empty(), c.green);
    // The axes are on the canvas before any box opens.
    for (size_t n : sink.lines_when_shown) EXPECT_EQ(n, canvas.lines_in(kAxisLine).size());
}

// The name appears in lower case even for the input WURZEL(X-1), because the text is lowered
// before it is read.
const char kBadF1[] = "Funktion 1 ist falsch definiert: Unbekannte Funktion: wurzel";
const char kBadF2[] = "Funktion 2 ist falsch definiert: Unbekannte Funktion: wurzel";

// One rejected function suppresses both curves: f1_rejected has a valid second function and still
// expects no green. When both are wrong, both are reported, the first function's message first.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, PlotOutcomeTest,
    ::testing::Values(
        OutcomeCase{"all_ranges_empty", {"x", "x", {"", "", "", ""}}, false, {}, false, false},
        OutcomeCase{"reversed_range_reads_no_function",
                    {"sqrt(x-1)", "", {"5", "1", "-10", "10"}},
                    true,
                    {"Bereich falsch definiert"},
                    false,
                    false},
        OutcomeCase{"empty_x_range",
                    {"x", "", {"3", "3", "-10", "10"}},
                    true,
                    {"Bereich falsch definiert"},
                    false,
                    false},
        OutcomeCase{"texts_that_are_no_numbers",
                    {"x", "", {"abc", "def", "-1", "1"}},
                    true,
                    {"Bereich falsch definiert"},
                    false,
                    false},
        OutcomeCase{"nan_range",
                    {"x", "", {"-10", "10", "1e999", "1e999"}},
                    true,
                    {"Bereich falsch definiert"},
                    false,
                    false},
        OutcomeCase{"no_function",
                    {"", "", kStandardRange},
                    true,
                    {"Mindestens eine Funktion muss definiert sein"},
                    false,
                    false},
        OutcomeCase{
            "f1_rejected", {"wurzel(x-1)", "x", kStandardRange}, true, {kBadF1}, false, false},
        OutcomeCase{
            "f2_rejected", {"x", "wurzel(x-1)", kStandardRange}, true, {kBadF2}, false, false},
        // Square roots of negative numbers at x = 0 are gaps, as logarithms of them are.
        OutcomeCase{"square_roots_without_value_at_zero_are_drawn",
                    {"sqrt(x-1)", "SQRT(4-X^2)", kStandardRange},
                    true,
                    {},
                    true,
                    true},
        OutcomeCase{"both_rejected",
                    {"wurzel(x-1)", "WURZEL(X-1)", kStandardRange},
                    true,
                    {kBadF1, kBadF2},
                    false,
                    false},
        OutcomeCase{"unknown_constant",
                    {"foo", "", kStandardRange},
                    true,
                    {"Funktion 1 ist falsch definiert: Unbekannte Konstante: foo"},
                    false,
                    false},
        OutcomeCase{"undefined_at_zero_is_accepted",
                    {"1/x", "log(x)", kStandardRange},
                    true,
                    {},
                    true,
                    true},
        OutcomeCase{"f1_only", {"x", "", kStandardRange}, true, {}, true, false},
        OutcomeCase{"f2_only", {"", "x", kStandardRange}, true, {}, false, true}),
    [](const ::testing::TestParamInfo<OutcomeCase>& info) { return std::string(info.param.name); });

// Unlike the no_function case, two missing functions open no box here, because four empty range
// texts end the call quietly. The check covers the whole canvas, not just the axis colour.
TEST(PlotDriverTest, AllRangesEmptyLeavesTheCanvasUntouched) {
    RecordingCanvas canvas;
    RecordingSink sink(canvas);
    draw_plot(PlotInputs{"", "", {}}, 545, 250, canvas, sink);
    EXPECT_TRUE(canvas.empty());
    EXPECT_TRUE(sink.texts.empty());
}

// Comparing all lines covers the axes as well as the curve. The fixed count is needed because two
// plots without any curve would also compare equal.
TEST(PlotDriverTest, UpperCaseIsLoweredBeforeUse) {
    RecordingCanvas upper;
    RecordingCanvas lower;
    RecordingSink sink(upper);
    draw_plot(PlotInputs{"SIN(X)", "", {"-10", "10", "-2", "2"}}, 545, 250, upper, sink);
    draw_plot(PlotInputs{"sin(x)", "", {"-10", "10", "-2", "2"}}, 545, 250, lower, sink);
    EXPECT_TRUE(sink.texts.empty());
    EXPECT_EQ(upper.lines_in(kRed).size(), 544u);
    EXPECT_EQ(upper.lines, lower.lines);
}

TEST(PlotDriverTest, RedCurveThenGreen) {
    RecordingCanvas canvas;
    RecordingSink sink(canvas);
    draw_plot(PlotInputs{"x", "x^2-2", kStandardRange}, 545, 250, canvas, sink);
    const std::vector<Line> red = canvas.lines_in(kRed);
    const std::vector<Line> green = canvas.lines_in(kGreen);
    ASSERT_EQ(red.size(), 545u);
    ASSERT_EQ(green.size(), 545u);
    // The line just before the first green one has to be the last red one, and the last line of
    // all has to be green. So the curves do not interleave and no line follows them.
    const size_t first_green =
        std::find(canvas.lines.begin(), canvas.lines.end(), green.front()) - canvas.lines.begin();
    EXPECT_EQ(canvas.lines[first_green - 1], red.back());
    EXPECT_EQ(canvas.lines.back(), green.back());
}

// With the empty text read as 0, x runs from 0 to 10. The vertical axis is expected as a line from
// the bottom, y = 250, up to y = 0.
TEST(PlotDriverTest, EmptyXMinReadsAsZero) {
    RecordingCanvas canvas;
    RecordingSink sink(canvas);
    draw_plot(PlotInputs{"x", "", {"", "10", "-1", "1"}}, 545, 250, canvas, sink);
    EXPECT_TRUE(sink.texts.empty());
    const std::vector<Line> red = canvas.lines_in(kRed);
    // y = x = 0 at the left edge is the middle row; the vertical axis sits on column 0.
    ASSERT_FALSE(red.empty());
    EXPECT_EQ(red.front().y1, 125);
    EXPECT_NE(std::find(canvas.lines.begin(), canvas.lines.end(), Line{0, 250, 0, 0, kAxisLine}),
              canvas.lines.end());
}

// x and y are in units of the graph, while circles holds pixels. An empty list means that the
// point must not be drawn.
struct MarkerCase {
    const char* name;
    RangeTexts range;
    double x;
    double y;
    std::vector<Circle> circles;
};

void PrintTo(const MarkerCase& c, std::ostream* out) {
    *out << c.name;
}

class MarkerTest : public ::testing::TestWithParam<MarkerCase> {};

TEST_P(MarkerTest, YellowDotOfRadiusTwo) {
    const MarkerCase& c = GetParam();
    RecordingCanvas canvas;
    mark_point(c.range, 545, 250, c.x, c.y, canvas);
    EXPECT_EQ(canvas.circles, c.circles);
    EXPECT_TRUE(canvas.lines.empty());
}

// Rows count downwards, so a point infinitely far up ends at the smallest row number and one far
// to the right at the largest column number.
constexpr int32_t kTop = std::numeric_limits<int32_t>::min();
constexpr int32_t kRight = std::numeric_limits<int32_t>::max();
const double kNan = std::nan("");
const double kInf = std::numeric_limits<double>::infinity();
// (x + 10) * 27.25 = 2^32 + 100.5: truncated to 32 bits this would be column 100.
const double kWrapsToColumn100 = (4294967296.0 + 100.5) / 27.25 - 10;

// The column is the point's share of the x range times the width, truncated. For the mirrored case
// that is (3 - 10) / (-10 - 10) = 0.35, and 0.35 * 545 = 190.75 gives 190. With the decimal comma,
// 1.5 / 3 * 545 = 272.5 gives 272.
INSTANTIATE_TEST_SUITE_P(
    Points, MarkerTest,
    ::testing::Values(
        MarkerCase{"origin", kStandardRange, 0, 0, {Circle{272, 125, 2, kYellow, false}}},
        MarkerCase{"reversed_x_is_mirrored",
                   {"10", "-10", "-10", "10"},
                   3,
                   0,
                   {Circle{190, 125, 2, kYellow, false}}},
        MarkerCase{"equal_x_bounds", {"5", "5", "-10", "10"}, 5, 0, {}},
        MarkerCase{"equal_y_bounds", {"-10", "10", "", ""}, 0, 0, {}},
        MarkerCase{"nan_bounds", {"1e999", "1e999", "-10", "10"}, 0, 0, {}},
        MarkerCase{"decimal_comma",
                   {"-1,5", "1,5", "-10", "10"},
                   0,
                   0,
                   {Circle{272, 125, 2, kYellow, false}}},
        MarkerCase{"far_right_does_not_wrap",
                   kStandardRange,
                   kWrapsToColumn100,
                   0,
                   {Circle{kRight, 125, 2, kYellow, false}}},
        MarkerCase{"infinitely_high_leaves_through_the_top",
                   kStandardRange,
                   0,
                   kInf,
                   {Circle{272, kTop, 2, kYellow, false}}},
        MarkerCase{"nan_is_not_drawn", kStandardRange, kNan, 0, {}},
        MarkerCase{"nan_y_is_not_drawn", kStandardRange, 0, kNan, {}}),
    [](const ::testing::TestParamInfo<MarkerCase>& info) { return std::string(info.param.name); });

// Zero width and zero height must each be enough to draw nothing; both calls share one canvas, so
// a single check covers them.
TEST(MarkerTest, EmptyViewDrawsNothing) {
    RecordingCanvas canvas;
    mark_point(kStandardRange, 0, 250, 0, 0, canvas);
    mark_point(kStandardRange, 545, 0, 0, 0, canvas);
    EXPECT_TRUE(canvas.empty());
}

}  // namespace
}  // namespace schnittpunkt
