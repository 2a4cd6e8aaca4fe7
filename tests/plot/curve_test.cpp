#include "plot/curve.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "recording_canvas.h"

namespace schnittpunkt {
namespace {

using testing::Line;
using testing::RecordingCanvas;

constexpr PixelFrame kFrame{.left = 0, .right = 545, .bottom = 250, .top = 0};
constexpr int32_t kTop = std::numeric_limits<int32_t>::min();
constexpr int32_t kBottom = std::numeric_limits<int32_t>::max();

std::vector<Line> trace(const std::string& function, PlotRange range) {
    RecordingCanvas canvas;
    canvas.set_colour(Rgb{255, 0, 0});
    trace_curve(function, range, kFrame, canvas);
    return canvas.lines;
}

// The columns (numbered by their right edge) that hold a line; each line spans one column and
// neighbouring lines share their end pixel.
std::vector<int32_t> drawn_columns(const std::vector<Line>& lines) {
    std::vector<int32_t> columns;
    for (size_t i = 0; i < lines.size(); ++i) {
        const Line& l = lines[i];
        EXPECT_EQ(l.x2, l.x1 + 1) << l;
        if (i > 0 && lines[i - 1].x2 == l.x1) {
            EXPECT_EQ(lines[i - 1].y2, l.y1) << l;
        }
        columns.push_back(l.x2);
    }
    return columns;
}

std::vector<int32_t> columns_except(std::vector<int32_t> empty) {
    std::vector<int32_t> columns;
    for (int32_t c = 1; c <= 545; ++c) {
        if (std::find(empty.begin(), empty.end(), c) == empty.end()) columns.push_back(c);
    }
    return columns;
}

struct CurveCase {
    const char* name;
    const char* function;
    PlotRange range;
    std::vector<int32_t> empty_columns;
};

void PrintTo(const CurveCase& c, std::ostream* out) {
    *out << c.name;
}

class CurveColumnsTest : public ::testing::TestWithParam<CurveCase> {};

TEST_P(CurveColumnsTest, EmptyColumnsAreExactlyThese) {
    const CurveCase& c = GetParam();
    EXPECT_EQ(drawn_columns(trace(c.function, c.range)), columns_except(c.empty_columns));
}

std::vector<int32_t> range_of_columns(int32_t first, int32_t last) {
    std::vector<int32_t> columns;
    for (int32_t c = first; c <= last; ++c) columns.push_back(c);
    return columns;
}

INSTANTIATE_TEST_SUITE_P(
    Functions, CurveColumnsTest,
    ::testing::Values(
        CurveCase{"square", "x^2", {-10, 10, -10, 100}, {}},
        CurveCase{"line", "2*x+1", {-10, 10, -10, 10}, {}},
        CurveCase{"constant", "3", {-10, 10, -10, 10}, {}},
        // x = 0 lies in the middle of the column between pixel columns 272 and 273.
        CurveCase{"sine_inflection", "sin(x)", {-10, 10, -2, 2}, {273}},
        CurveCase{"pole", "1/x", {-1, 1, -10, 10}, {273}},
        // The square root has no value left of 0: every column with a negative left edge.
        CurveCase{"square_root", "sqrt(x)", {-5, 5, -10, 10}, range_of_columns(1, 273)},
        CurveCase{
            "undefined_everywhere", "sqrt(-1-x^2)", {-10, 10, -10, 10}, range_of_columns(1, 545)}),
    [](const ::testing::TestParamInfo<CurveCase>& info) { return std::string(info.param.name); });

TEST(CurveTest, RunsFromTheLeftEdgeToOnePastTheLastColumn) {
    const std::vector<Line> lines = trace("x^2", PlotRange{-10, 10, -10, 100});
    ASSERT_EQ(lines.size(), 545u);
    // y = 100 at both ends is the top row; y = 0 sits 250 * 10 / 110 rows above the bottom.
    EXPECT_EQ(lines.front().x1, 0);
    EXPECT_EQ(lines.front().y1, 0);
    EXPECT_EQ(lines.back().x2, 545);
    EXPECT_EQ(lines[272].y1, 250 - 22);
    EXPECT_EQ(lines.front().colour, (Rgb{255, 0, 0}));
}

TEST(CurveTest, ConstantIsOneRow) {
    // bottom + to_int32((3 - -10) * -12.5) = 250 - 162.
    for (const Line& l : trace("3", PlotRange{-10, 10, -10, 10})) {
        EXPECT_EQ(l.y1, 88) << l;
        EXPECT_EQ(l.y2, 88) << l;
    }
}

TEST(CurveTest, PoleBranchesAreNotJoined) {
    const std::vector<Line> lines = trace("1/x", PlotRange{-1, 1, -10, 10});
    ASSERT_EQ(lines.size(), 544u);
    EXPECT_EQ(lines[271].x2, 272);
    EXPECT_EQ(lines[272].x1, 273);
    // Left of the pole the values fall far below the bottom, right of it far above the top.
    EXPECT_GT(lines[271].y2, 250);
    EXPECT_LT(lines[272].y1, 0);
}

// A product beyond the 32-bit range once wrapped back into the picture, and an infinite one
// became row bottom. The row now saturates: far above leaves through the top edge.
TEST(CurveHugeValuesTest, SteepLineStaysOutsideOnItsOwnSide) {
    // Rounding noise in the edge slopes of so steep a line empties many columns; those drawn
    // must stay outside.
    const std::vector<Line> lines = trace("x*1e9", PlotRange{-10, 10, -10, 10});
    ASSERT_GT(lines.size(), 50u);
    for (const Line& l : lines) {
        // Rows fall steadily; left of x = 0 they lie below the picture, right of it above.
        EXPECT_GE(l.y1, l.y2) << l;
        EXPECT_TRUE(l.x1 <= 272 ? l.y1 > 250 : l.y1 < 0) << l;
        EXPECT_TRUE(l.x2 <= 272 ? l.y2 > 250 : l.y2 < 0) << l;
    }
}

TEST(CurveHugeValuesTest, OverflowingPowerLeavesThroughTheTop) {
    // 10^x passes 2^63 near x = 18.9 and becomes infinite past x = 308.25.
    const std::vector<Line> lines = trace("10^x", PlotRange{0, 400, -10, 10});
    ASSERT_EQ(lines.size(), 545u);
    EXPECT_EQ(lines[0].y1, 113);
    EXPECT_EQ(lines[1].y1, 58);
    for (size_t i = 2; i < lines.size(); ++i) EXPECT_LT(lines[i].y1, 0) << lines[i];
    EXPECT_EQ(lines.back().y2, kTop);
    EXPECT_EQ(trace("0-10^x", PlotRange{0, 400, -10, 10}).back().y2, kBottom);
}

TEST(CurveHugeValuesTest, NanValueLeavesTheColumnEmpty) {
    // Infinity minus infinity is NaN with no error code.
    EXPECT_TRUE(trace("1e400-1e400+x", PlotRange{-10, 10, -10, 10}).empty());
}

}  // namespace
}  // namespace schnittpunkt
