/*
 * Checks how a line is cut to a picture: clip_to_image yields whole pixels inside it, clip_line
 * fractional points inside a box that may be wider by a margin. Both keep the line's direction and
 * give nothing when the line misses. For 545 x 250 the box runs from -margin to 544 + margin
 * across and to 249 + margin down, so without a margin column 545 and row 250 are already outside.
 */
#include "plot/clip.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <ostream>

namespace schnittpunkt {

// Stands outside the unnamed namespace because gtest looks for it in the namespace of
// PixelSegment.
void PrintTo(const PixelSegment& s, std::ostream* out) {
    *out << "(" << s.x1 << "," << s.y1 << ")-(" << s.x2 << "," << s.y2 << ")";
}

namespace {

// The distance from kMin to kMax doesn't fit in 32 bits, so segments with these ends catch a
// difference taken in int.
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();

struct ClipCase {
    const char* name;
    PixelSegment segment;
    std::optional<PixelSegment> visible;
};

void PrintTo(const ClipCase& c, std::ostream* out) {
    *out << c.name;
}

class ClipTest : public ::testing::TestWithParam<ClipCase> {};

TEST_P(ClipTest, VisiblePartOn545x250) {
    const ClipCase& c = GetParam();
    EXPECT_EQ(clip_to_image(c.segment, 545, 250), c.visible);
}

// The bounding box of misses_corner overlaps the picture, but the line is already at column 550
// when it reaches row 0. steep_to_huge_row has moved only 249 / 2147483647 of a column by row 249
// and stays in column 0. enters_through_top crosses row 0 halfway, at column 350.
INSTANTIATE_TEST_SUITE_P(
    Segments, ClipTest,
    ::testing::Values(
        ClipCase{"inside", {10, 20, 300, 200}, PixelSegment{10, 20, 300, 200}},
        ClipCase{"corner_to_corner", {0, 0, 544, 249}, PixelSegment{0, 0, 544, 249}},
        ClipCase{"point", {5, 7, 5, 7}, PixelSegment{5, 7, 5, 7}},
        ClipCase{"point_outside", {545, 7, 545, 7}, std::nullopt},
        ClipCase{"left", {-10, 5, -1, 100}, std::nullopt},
        ClipCase{"above", {0, -5, 544, -1}, std::nullopt},
        ClipCase{"right_edge_column", {545, 0, 545, 249}, std::nullopt},
        ClipCase{"below_edge_row", {0, 250, 544, 250}, std::nullopt},
        ClipCase{"misses_corner", {540, -10, 560, 10}, std::nullopt},
        ClipCase{"horizontal_through", {kMin, 125, kMax, 125}, PixelSegment{0, 125, 544, 125}},
        ClipCase{"vertical_through", {272, kMax, 272, kMin}, PixelSegment{272, 249, 272, 0}},
        ClipCase{"steep_to_huge_row", {0, 0, 1, kMax}, PixelSegment{0, 0, 0, 249}},
        ClipCase{"curve_column_to_top", {272, 125, 273, kMin}, PixelSegment{272, 125, 272, 0}},
        ClipCase{"diagonal_in_and_out", {-100, -100, 1000, 1000}, PixelSegment{0, 0, 249, 249}},
        ClipCase{"extreme_corners", {kMin, kMin, kMax, kMax}, PixelSegment{0, 0, 249, 249}},
        ClipCase{"along_left_edge", {0, -100, 0, 300}, PixelSegment{0, 0, 0, 249}},
        ClipCase{"keeps_direction", {600, 125, 100, 125}, PixelSegment{544, 125, 100, 125}},
        ClipCase{"enters_through_top", {300, -50, 400, 50}, PixelSegment{350, 0, 400, 50}}),
    [](const ::testing::TestParamInfo<ClipCase>& info) { return std::string(info.param.name); });

struct LineCase {
    const char* name;
    PixelSegment segment;
    double margin;
    std::optional<LineEnds> visible;
};

void PrintTo(const LineCase& c, std::ostream* out) {
    *out << c.name;
}

class ClipLineTest : public ::testing::TestWithParam<LineCase> {};

// Cut ends are exact points on the line (within rounding); ends inside stay exactly.
TEST_P(ClipLineTest, PointsOnTheLineWithinTheMargin) {
    const LineCase& c = GetParam();
    const std::optional<LineEnds> visible = clip_line(c.segment, 545, 250, c.margin);
    ASSERT_EQ(visible.has_value(), c.visible.has_value());
    // Both optionals are empty here, and the comparisons below would dereference them.
    if (!visible) return;
    EXPECT_NEAR(visible->x1, c.visible->x1, 1e-6);
    EXPECT_NEAR(visible->y1, c.visible->y1, 1e-6);
    EXPECT_NEAR(visible->x2, c.visible->x2, 1e-6);
    EXPECT_NEAR(visible->y2, c.visible->y2, 1e-6);
    // A start that comes back unchanged must be expected at exactly the segment's own column, not
    // just within the tolerance.
    if (visible->x1 == c.segment.x1 && visible->y1 == c.segment.y1) {
        EXPECT_EQ(c.visible->x1, c.segment.x1);
    }
}

// curve_column_to_top is cut after 125 + 64 = 189 of its 125 - kMin rows; 125.0 makes that
// difference a double, since it would overflow an int. beyond_margin lies one column past the
// limit of -64.
INSTANTIATE_TEST_SUITE_P(
    Segments, ClipLineTest,
    ::testing::Values(
        LineCase{"inside", {10, 20, 300, 200}, 0, LineEnds{10, 20, 300, 200}},
        LineCase{"within_margin", {-60, 20, 600, 300}, 64, LineEnds{-60, 20, 600, 300}},
        LineCase{"beyond_margin", {-65, 0, -65, 249}, 64, std::nullopt},
        LineCase{"steep_to_huge_row", {0, 0, 1, kMax}, 0, LineEnds{0, 0, 249.0 / kMax, 249}},
        LineCase{"vertical_through", {272, kMax, 272, kMin}, 64, LineEnds{272, 313, 272, -64}},
        LineCase{"horizontal_through", {kMin, 125, kMax, 125}, 64, LineEnds{-64, 125, 608, 125}},
        LineCase{"curve_column_to_top",
                 {272, 125, 273, kMin},
                 64,
                 LineEnds{272, 125, 272 + 189.0 / (125.0 - kMin), -64}},
        LineCase{"diagonal_out_both_ways",
                 {-1000, -1000, 1000, 1000},
                 0.5,
                 LineEnds{-0.5, -0.5, 249.5, 249.5}}),
    [](const ::testing::TestParamInfo<LineCase>& info) { return std::string(info.param.name); });

// With a margin of 64 the box of an image 0 wide would still run from -64 to 63 and hold the
// point, so an empty size has to be ruled out separately.
TEST(ClipTest, EmptyImageShowsNothing) {
    EXPECT_EQ(clip_line(PixelSegment{0, 0, 0, 0}, 0, 250, 64), std::nullopt);
    EXPECT_EQ(clip_to_image(PixelSegment{0, 0, 0, 0}, 0, 250), std::nullopt);
    EXPECT_EQ(clip_to_image(PixelSegment{0, 0, 0, 0}, 545, 0), std::nullopt);
}

}  // namespace
}  // namespace schnittpunkt
