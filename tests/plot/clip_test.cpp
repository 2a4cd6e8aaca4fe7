#include "plot/clip.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <ostream>

namespace schnittpunkt {

void PrintTo(const PixelSegment& s, std::ostream* out) {
    *out << "(" << s.x1 << "," << s.y1 << ")-(" << s.x2 << "," << s.y2 << ")";
}

namespace {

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

TEST(ClipTest, EmptyImageShowsNothing) {
    EXPECT_EQ(clip_to_image(PixelSegment{0, 0, 0, 0}, 0, 250), std::nullopt);
    EXPECT_EQ(clip_to_image(PixelSegment{0, 0, 0, 0}, 545, 0), std::nullopt);
}

}  // namespace
}  // namespace schnittpunkt
