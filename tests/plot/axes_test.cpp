/*
 * Checks where the axes of a plot land in whole pixels: step, axis position, ticks and labels. The
 * small calculations are tested on their own first, then draw_axis for one axis and draw_axes for
 * both, on a recording canvas whose lines and texts are compared exactly. Drawing order matters:
 * the horizontal axis comes before the vertical one, and an axis's line before its ticks, so some
 * tests find ticks by their place in the list. Reversed, empty, infinite and huge ranges must
 * still end in a bounded number of ticks.
 */
#include "plot/axes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "recording_canvas.h"

namespace schnittpunkt {
namespace {

using testing::Line;
using testing::RecordingCanvas;
using testing::Text;

constexpr Rgb kLine{120, 120, 120};
constexpr Rgb kText{100, 100, 100};
constexpr PixelFrame kFrame{.left = 0, .right = 545, .bottom = 250, .top = 0};
const double kInf = std::numeric_limits<double>::infinity();

// The expected values fit a step of 10 to the power of log10(span) + offset, with the power cut
// towards zero. Vertical span 12: 1.079 - 0.1 = 0.979, cut to 0, step 1. Span 13: 1.114 - 0.1 =
// 1.014, cut to 1, step 10. A negative power also gives the decimals, so step 0.1 has one. A span
// that is zero, negative or infinite gets step 1.
struct StepCase {
    const char* axis;
    double span;
    double offset;
    double step;
    int decimals;
};

void PrintTo(const StepCase& c, std::ostream* out) {
    *out << c.axis << " " << c.span;
}

class TickStepTest : public ::testing::TestWithParam<StepCase> {};

TEST_P(TickStepTest, PowerOfTenAndDecimals) {
    const StepCase& c = GetParam();
    const TickStep t = tick_step(c.span, c.offset);
    EXPECT_EQ(t.step, c.step);
    EXPECT_EQ(t.decimals, c.decimals);
}

// The vertical axis switches from step 1 to step 10 at about 12.59, not at 10.
INSTANTIATE_TEST_SUITE_P(
    Spans, TickStepTest,
    ::testing::Values(StepCase{"horizontal", 0.5, -1.0, 0.1, 1},
                      StepCase{"horizontal", 5, -1.0, 1, 0}, StepCase{"horizontal", 20, -1.0, 1, 0},
                      StepCase{"horizontal", 150, -1.0, 10, 0},
                      StepCase{"vertical", 0.05, -0.1, 0.1, 1},
                      StepCase{"vertical", 0.5, -0.1, 1, 0}, StepCase{"vertical", 12, -0.1, 1, 0},
                      StepCase{"vertical", 13, -0.1, 10, 0}, StepCase{"vertical", 20, -0.1, 10, 0},
                      StepCase{"empty", 0, -1.0, 1, 0}, StepCase{"reversed", -4, -1.0, 1, 0},
                      StepCase{"infinite", kInf, -0.1, 1, 0}));

struct PlacementCase {
    PlotRange range;
    int32_t row;
    int32_t column;
};

void PrintTo(const PlacementCase& c, std::ostream* out) {
    *out << "X " << c.range.x_min << ".." << c.range.x_max << ", Y " << c.range.y_min << ".."
         << c.range.y_max;
}

class AxisPlacementTest : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(AxisPlacementTest, AxesRunThroughZeroHeldInsideTheFrame) {
    const PlacementCase& c = GetParam();
    EXPECT_EQ(horizontal_axis_row(c.range, kFrame), c.row);
    EXPECT_EQ(vertical_axis_column(c.range, kFrame), c.column);
}

// Column 272 is 545 / 2 cut to a whole pixel. Where 0 lies outside the range, the axis is held on
// an edge: Y 1..5 puts it on the bottom row 250, Y -5..-1 on row 0. Reversed X 5..1 gives 5 / 4 *
// 545 = 681, held at 545. The empty and infinite ranges end on the start edge, which is the bottom
// row or the left column.
INSTANTIATE_TEST_SUITE_P(Frame545x250, AxisPlacementTest,
                         ::testing::Values(PlacementCase{{-10, 10, -10, 10}, 125, 272},
                                           PlacementCase{{2, 8, 1, 5}, 250, 0},
                                           PlacementCase{{-8, -2, -5, -1}, 0, 545},
                                           PlacementCase{{5, 1, -10, 10}, 125, 545},
                                           PlacementCase{{-10, 10, 3, 3}, 250, 272},
                                           PlacementCase{{-kInf, 10, -10, kInf}, 250, 0}));

// The count starts at 10 and is halved in whole numbers, 10, 5, 2, 1, until a division is at least
// 4 pixels wide or 1 is reached. Spacing 30: 30 / 10 = 3 is too narrow, 30 / 5 = 6 fits. Spacing
// 7: 7 / 2 = 3.5 is still too narrow, so the count is 1.
struct MinorCase {
    int32_t major_spacing;
    int divisions;
};

void PrintTo(const MinorCase& c, std::ostream* out) {
    *out << c.major_spacing << " px";
}

class MinorDivisionTest : public ::testing::TestWithParam<MinorCase> {};

// Ten units between pixel 0 and 10 * spacing on a horizontal axis at row 50: minor ticks are the
// lines of length 4 across it, one at every division including the major positions.
TEST_P(MinorDivisionTest, HalvesUntilFourPixelsApart) {
    const MinorCase& c = GetParam();
    EXPECT_EQ(minor_division_count(1.0, 10, c.major_spacing), c.divisions);
    RecordingCanvas canvas;
    draw_axis(canvas, AxisSpec{.pixel_start = 0,
                               .pixel_end = 10 * c.major_spacing,
                               .axis_pos = 50,
                               .value_min = 0,
                               .value_max = 10,
                               .text_colour = kText,
                               .line_colour = kLine});
    std::vector<int32_t> minor;
    for (const Line& l : canvas.lines) {
        if (l.y1 == 48 && l.y2 == 52) minor.push_back(l.x1);
    }
    // One division means no minor ticks at all, not even at the major positions, and the index
    // access below needs at least two.
    if (c.divisions == 1) {
        EXPECT_TRUE(minor.empty());
        return;
    }
    ASSERT_EQ(minor.size(), static_cast<size_t>(10 * c.divisions + 1));
    EXPECT_EQ(minor[1], c.major_spacing / c.divisions);
    EXPECT_EQ(minor.back(), 10 * c.major_spacing);
}

INSTANTIATE_TEST_SUITE_P(PixelsBetweenMajorTicks, MinorDivisionTest,
                         ::testing::Values(MinorCase{45, 10}, MinorCase{40, 10}, MinorCase{30, 5},
                                           MinorCase{20, 5}, MinorCase{10, 2}, MinorCase{8, 2},
                                           MinorCase{7, 1}));

// Comparisons with NaN are false, so the width check has to treat a failed comparison as too
// narrow. A count of 1 can't be halved and stays, however wide the spacing.
TEST(MinorDivisionTest, NanSpacingCountsAsTooNarrow) {
    EXPECT_EQ(minor_division_count(1.0, 10, std::nan("")), 1);
    EXPECT_EQ(minor_division_count(1.0, 1, 1000.0), 1);
}

// X and Y from -10 to 10 in 545 x 250, the picture at start-up.
class StandardAxesTest : public ::testing::Test {
  protected:
    void SetUp() override { draw_axes(canvas, PlotRange{-10, 10, -10, 10}, kFrame); }

    // Picks lines by their exact end rows, which tell major ticks (121 to 129) from minor ones
    // (123 to 127) and from the axis line itself. Columns come back in drawing order.
    std::vector<int32_t> columns_of_ticks(int32_t top, int32_t bottom) const {
        std::vector<int32_t> result;
        for (const Line& l : canvas.lines) {
            if (l.x1 == l.x2 && l.y1 == top && l.y2 == bottom) result.push_back(l.x1);
        }
        return result;
    }
    std::vector<int32_t> rows_of_ticks(int32_t left, int32_t right) const {
        std::vector<int32_t> result;
        for (const Line& l : canvas.lines) {
            if (l.y1 == l.y2 && l.x1 == left && l.x2 == right) result.push_back(l.y1);
        }
        return result;
    }

    RecordingCanvas canvas;
};

TEST_F(StandardAxesTest, AxisLinesFirstInLineColour) {
    ASSERT_FALSE(canvas.lines.empty());
    EXPECT_EQ(canvas.lines.front(), (Line{0, 125, 545, 125, kLine}));
    EXPECT_NE(std::find(canvas.lines.begin(), canvas.lines.end(), Line{272, 250, 272, 0, kLine}),
              canvas.lines.end());
    EXPECT_TRUE(std::all_of(canvas.lines.begin(), canvas.lines.end(),
                            [](const Line& l) { return l.colour == kLine; }));
}

TEST_F(StandardAxesTest, HorizontalTicks) {
    // A unit is 545 / 20 = 27.25 pixels, and columns are cut, not rounded: the third unit, at
    // 81.75, lands on 81.
    EXPECT_EQ(columns_of_ticks(121, 129),
              (std::vector<int32_t>{0,   27,  54,  81,  109, 136, 163, 190, 218, 245, 272,
                                    299, 327, 354, 381, 408, 436, 463, 490, 517, 545}));
    // Five divisions of 5.45 pixels.
    const std::vector<int32_t> minor = columns_of_ticks(123, 127);
    // Ten divisions of 2.725 pixels would be too narrow, so a unit has five: 20 * 5 + 1 = 101
    // ticks.
    ASSERT_EQ(minor.size(), 101u);
    EXPECT_EQ((std::vector<int32_t>(minor.begin(), minor.begin() + 5)),
              (std::vector<int32_t>{0, 5, 10, 16, 21}));
    EXPECT_EQ(minor[50], 272);
    EXPECT_EQ(minor.back(), 545);
}

TEST_F(StandardAxesTest, VerticalTicks) {
    EXPECT_EQ(rows_of_ticks(268, 276), (std::vector<int32_t>{250, 125, 0}));
    const std::vector<int32_t> minor = rows_of_ticks(270, 274);
    ASSERT_EQ(minor.size(), 21u);
    // The offset of 12.5 rows is cut to 12 before it's taken from 250; cutting the row itself
    // would give 237.
    EXPECT_EQ(minor[1], 238);
    EXPECT_EQ(minor.back(), 0);
}

TEST_F(StandardAxesTest, LabelsSkipTheOnesAtTheStartEdge) {
    std::vector<Text> expected;
    const int32_t columns[] = {27,  54,  81,  109, 136, 163, 190, 218, 245, 272,
                               299, 327, 354, 381, 408, 436, 463, 490, 517, 545};
    for (int i = -9; i <= 10; ++i) {
        const std::string label = std::to_string(i);
        // Labels take 6 pixels per character and are centred on their tick: -9 is 12 wide and
        // starts at 27 - 6 = 21.
        const int32_t half = 6 * static_cast<int32_t>(label.size()) / 2;
        expected.push_back(Text{columns[i + 9] - half, 129, label, kText, true});
    }
    // Vertical labels right-aligned against the tick's outer end at column 268.
    expected.push_back(Text{262, 125 - 6, "0", kText, true});
    expected.push_back(Text{256, 0 - 6, "10", kText, true});
    EXPECT_EQ(canvas.texts, expected);
    // Labels are drawn in transparent mode, which must be off again afterwards.
    EXPECT_FALSE(canvas.transparent);
}

// Lines up to and including the vertical axis's line belong to the horizontal axis and the line.
size_t vertical_axis_line(const RecordingCanvas& canvas, int32_t column) {
    // If the line is absent the result is lines.size(). If it's found, its index is also the
    // number of lines the horizontal axis drew.
    const Line line{column, 250, column, 0, kLine};
    return static_cast<size_t>(std::find(canvas.lines.begin(), canvas.lines.end(), line) -
                               canvas.lines.begin());
}

TEST(DegenerateRangeTest, ReversedRangeDrawsTheBareLine) {
    RecordingCanvas canvas;
    draw_axes(canvas, PlotRange{5, 1, -10, 10}, kFrame);
    // The first index, 5, is already past the last, 1, so no tick is drawn and the vertical axis's
    // line follows at once.
    EXPECT_EQ(vertical_axis_line(canvas, 545), 1u);
    EXPECT_EQ(canvas.lines.front(), (Line{0, 125, 545, 125, kLine}));
    for (const Text& t : canvas.texts) EXPECT_NE(t.top, 129) << t;
}

TEST(DegenerateRangeTest, ReversedRangeWithinOneIndexDrawsItOutside) {
    RecordingCanvas canvas;
    draw_axes(canvas, PlotRange{0.05, 0.01, -10, 10}, kFrame);
    // Both bounds fall on index 0, so one position remains: (0 - 0.05) / (0.01 - 0.05) * 545 =
    // 681.25, beyond the frame. Its minor tick is drawn before the major one.
    ASSERT_EQ(vertical_axis_line(canvas, 545), 3u);
    EXPECT_EQ(canvas.lines[1], (Line{681, 123, 681, 127, kLine}));
    EXPECT_EQ(canvas.lines[2], (Line{681, 121, 681, 129, kLine}));
}

TEST(DegenerateRangeTest, EmptyRangeTicksOnlyAtTheStart) {
    RecordingCanvas canvas;
    draw_axes(canvas, PlotRange{3, 3, -10, 10}, kFrame);
    // Index 3 is both first and last. Its tick sits on the start column, where a label has no room
    // and is left out.
    ASSERT_EQ(vertical_axis_line(canvas, 0), 3u);
    EXPECT_EQ(canvas.lines[1], (Line{0, 123, 0, 127, kLine}));
    EXPECT_EQ(canvas.lines[2], (Line{0, 121, 0, 129, kLine}));
    for (const Text& t : canvas.texts) EXPECT_NE(t.top, 129) << t;
}

TEST(DegenerateRangeTest, InfiniteBoundPutsEveryTickOnTheStartAndNoLabel) {
    RecordingCanvas canvas;
    draw_axes(canvas, PlotRange{-10, kInf, -kInf, 10}, kFrame);
    const size_t vertical = vertical_axis_line(canvas, 0);
    ASSERT_LT(vertical, canvas.lines.size());
    // Horizontal, on row 250 (y_min / (y_min - y_max) is NaN): the line, then eleven major
    // ticks (-10 to 0) at column 0.
    ASSERT_EQ(vertical, 12u);
    for (size_t i = 1; i < vertical; ++i) EXPECT_EQ(canvas.lines[i], (Line{0, 246, 0, 254, kLine}));
    // Vertical: indices 0 (for -infinity) to 10, all on the start row.
    ASSERT_EQ(canvas.lines.size(), vertical + 12);
    for (size_t i = vertical + 1; i < canvas.lines.size(); ++i) {
        EXPECT_EQ(canvas.lines[i], (Line{-4, 250, 4, 250, kLine}));
    }
    EXPECT_TRUE(canvas.texts.empty());
}

// Regression: these ranges gave ten million and 2.6 billion tick indices and froze the window.
TEST(DegenerateRangeTest, RejectedRangesDrawABoundedNumberOfTicks) {
    // The step falls back to 1 for infinite and negative spans, so without a limit -1e7 to
    // infinity would walk through ten million indices. 10000 is only an upper limit, not an
    // expected count.
    for (const PlotRange& range : {PlotRange{-1e7, kInf, -10, 10}, PlotRange{3e9, -3e9, -10, 10},
                                   PlotRange{-10, 10, 3e9, -3e9}, PlotRange{-10, 10, -1e9, kInf}}) {
        RecordingCanvas canvas;
        draw_axes(canvas, range, kFrame);
        EXPECT_LT(canvas.lines.size(), 10000u) << range.x_min << " " << range.y_min;
        EXPECT_LT(canvas.texts.size(), 10000u) << range.x_min << " " << range.y_min;
    }
}

// A 32-bit counter can't go past this last index, so a loop that increments and then compares
// would overflow. The two indices give ticks at columns 0 and 545, and one minor division keeps
// the list to major ticks.
TEST(DegenerateRangeTest, LastTickIndexAtTheLargest32BitValueEndsTheLoop) {
    RecordingCanvas canvas;
    draw_axis(canvas, AxisSpec{.pixel_start = 0,
                               .pixel_end = 545,
                               .axis_pos = 100,
                               .value_min = 2147483646,
                               .value_max = 2147483647,
                               .minor_divisions = 1,
                               .text_colour = kText,
                               .line_colour = kLine});
    EXPECT_EQ(canvas.lines,
              (std::vector<Line>{Line{0, 100, 545, 100, kLine}, Line{0, 96, 0, 104, kLine},
                                 Line{545, 96, 545, 104, kLine}}));
}

// Regression: a tick's offset from the frame edge is saturated to 32 bits, and the edge plus
// that offset overflowed an int (UBSan), wrapping ticks far below the frame to rows far above.
TEST(DegenerateRangeTest, TickOffsetsBeyond32BitsSaturateInsteadOfWrapping) {
    RecordingCanvas canvas;
    draw_axes(canvas, PlotRange{-10, 10, 2147483647, 2147483648},
              PixelFrame{.left = 0, .right = 545, .bottom = 253, .top = 0});
    std::vector<int32_t> tick_rows;
    for (const Line& line : canvas.lines) {
        if (line.y1 == line.y2 && line.x1 == 270 && line.x2 == 274) tick_rows.push_back(line.y1);
    }
    constexpr int32_t kFar = std::numeric_limits<int32_t>::max();
    // The second row is the bottom edge plus the smallest 32-bit offset: 253 - 2147483648 =
    // -2147483395. From the third on, 253 plus a huge positive offset is held at the largest value
    // instead of wrapping to a negative row.
    EXPECT_EQ(tick_rows, (std::vector<int32_t>{-2147483370, -2147483395, kFar, kFar, kFar, kFar,
                                               kFar, kFar, kFar, kFar, kFar, kFar}));
}

AxisSpec horizontal(int32_t pixel_end, double value_min, double value_max, double step,
                    int decimals) {
    return AxisSpec{.pixel_start = 0,
                    .pixel_end = pixel_end,
                    .axis_pos = 100,
                    .value_min = value_min,
                    .value_max = value_max,
                    .decimals = decimals,
                    .step = step,
                    .text_colour = kText,
                    .line_colour = kLine};
}

std::vector<std::string> label_texts(const RecordingCanvas& canvas) {
    std::vector<std::string> result;
    for (const Text& t : canvas.texts) result.push_back(t.text);
    return result;
}

TEST(AxisLabelTest, EachLabelIsTestedAgainstItsSkippedPredecessor) {
    // Labels 12 pixels wide, ticks 10 pixels apart, the first 9 pixels right of the start.
    RecordingCanvas canvas;
    canvas.char_width = 12;
    // The tick for 0 is at 0.9 * 100 / 9.9 = 9, and its label spans 3 to 15. Label 1, at tick 19,
    // would start at 13 and is dropped. Label 2, at tick 29, would start at 23, clear of 15, but
    // it's measured against the end of label 1 at 25 and dropped too, and so on.
    draw_axis(canvas, horizontal(100, -0.9, 9, 1, 0));
    EXPECT_EQ(canvas.texts, (std::vector<Text>{Text{3, 104, "0", kText, true}}));
}

TEST(AxisLabelTest, FixedDecimalsLikePrintf) {
    RecordingCanvas canvas;
    draw_axis(canvas, horizontal(900, -0.55, 0.35, 0.1, 1));
    EXPECT_EQ(label_texts(canvas), (std::vector<std::string>{"-0.5", "-0.4", "-0.3", "-0.2", "-0.1",
                                                             "0.0", "0.1", "0.2", "0.3"}));
}

// Rows 20 apart: a label H high needs p + H div 2 < (predecessor's p - H div 2 - 1) - 1.
TEST(AxisLabelTest, VerticalLabelsNeedTwoRowsOfGap) {
    const AxisSpec axis{.orientation = AxisOrientation::Vertical,
                        .pixel_start = 200,
                        .pixel_end = 0,
                        .axis_pos = 50,
                        .value_min = 0,
                        .value_max = 10,
                        .text_colour = kText,
                        .line_colour = kLine};
    // With H = 17, p + 8 < p + 20 - 8 - 2 holds. With H = 19, p + 9 < p + 20 - 9 - 2 compares
    // equal values and fails, so even label 1 is dropped, though its predecessor 0 isn't drawn.
    RecordingCanvas fits;
    fits.line_height = 17;
    draw_axis(fits, axis);
    EXPECT_EQ(label_texts(fits),
              (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}));
    EXPECT_EQ(fits.texts.front(), (Text{40, 180 - 8, "1", kText, true}));
    RecordingCanvas too_high;
    too_high.line_height = 19;
    draw_axis(too_high, axis);
    EXPECT_TRUE(too_high.texts.empty());
}

}  // namespace
}  // namespace schnittpunkt

namespace schnittpunkt {
namespace {

struct EdgeLabelCase {
    const char* name;
    PlotRange range;
    // True demands at least one vertical label; false demands nothing.
    bool labels_on_both_axes;
};

class EdgeLabelTest : public ::testing::TestWithParam<EdgeLabelCase> {};

bool meets_frame(const Text& t, testing::RecordingCanvas& canvas) {
    const int32_t width = canvas.text_width(t.text);
    return t.left + width > 0 && t.top + canvas.line_height > 0 && t.left < kFrame.right &&
           t.top < kFrame.bottom;
}

// Strict comparisons let boxes touch: one that ends at column 12 and one that starts there don't
// overlap.
bool overlap(const Text& a, const Text& b, testing::RecordingCanvas& canvas) {
    const int32_t aw = canvas.text_width(a.text);
    const int32_t bw = canvas.text_width(b.text);
    const int32_t h = canvas.line_height;
    return a.left < b.left + bw && b.left < a.left + aw && a.top < b.top + h && b.top < a.top + h;
}

// A view away from the origin holds the axes on the frame's edges: their numbers are in the
// picture (the last ones may be cut by its edge, as everywhere), and where the two axes' labels
// would meet in a corner, only the horizontal one's is drawn.
TEST_P(EdgeLabelTest, LabelsInsideThePictureAndApart) {
    testing::RecordingCanvas canvas;
    draw_axes(canvas, GetParam().range, kFrame);
    ASSERT_FALSE(canvas.texts.empty());
    size_t horizontal = 0;
    size_t vertical = 0;
    for (const Text& t : canvas.texts) {
        EXPECT_TRUE(meets_frame(t, canvas)) << t.text << " at " << t.left << "," << t.top;
        // The horizontal axis draws first, all its labels on one row.
        const bool on_horizontal_axis = t.top == canvas.texts.front().top;
        (on_horizontal_axis ? horizontal : vertical) += 1;
        // A vertical axis on the left edge keeps its end labels whole inside the picture.
        if (!on_horizontal_axis && GetParam().range.x_min > 0) {
            EXPECT_GE(t.top, kFrame.top) << t.text;
            EXPECT_LE(t.top + canvas.line_height, kFrame.bottom) << t.text;
        }
    }
    // A span of 1 gives step 0.1 and a span of 100 gives step 10, about eleven ticks either way,
    // so five leaves room for dropped labels.
    EXPECT_GE(horizontal, 5u);
    if (GetParam().labels_on_both_axes) {
        EXPECT_GE(vertical, 1u);
    }
    for (size_t i = 0; i < canvas.texts.size(); ++i) {
        for (size_t j = i + 1; j < canvas.texts.size(); ++j) {
            EXPECT_FALSE(overlap(canvas.texts[i], canvas.texts[j], canvas))
                << canvas.texts[i].text << " and " << canvas.texts[j].text;
        }
    }
}

// In top_right the axes meet at column 545 and row 0. The vertical one has ticks only at -6, on
// its start edge, and at -5, in the corner the horizontal labels take, so no vertical label is
// demanded.
INSTANTIATE_TEST_SUITE_P(
    Views, EdgeLabelTest,
    ::testing::Values(EdgeLabelCase{"bottom_left", PlotRange{3, 4, 5, 6}, true},
                      EdgeLabelCase{"bottom_left_wide", PlotRange{20, 120, 1, 9}, true},
                      EdgeLabelCase{"bottom_right", PlotRange{-4, -3, 5, 6}, true},
                      EdgeLabelCase{"top_right", PlotRange{-4, -3, -6, -5}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(EdgeLabels, AxesInsideThePictureKeepTheirSides) {
    testing::RecordingCanvas usual;
    draw_axes(usual, PlotRange{-10, 10, -10, 10}, kFrame);
    // With the axes at column 272 and row 125, horizontal labels lie below and vertical ones to
    // the left, so the upper right quarter stays free.
    for (const Text& t : usual.texts) EXPECT_FALSE(t.left > 272 && t.top < 125) << t.text;
}

}  // namespace
}  // namespace schnittpunkt
