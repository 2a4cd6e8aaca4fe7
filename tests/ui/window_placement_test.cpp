/*
 * Checks place_window() with a table of work areas and frame margins, each with the position, size
 * and minimum size expected. The usual place is 413, 305 with 560 x 515 inside the frame; the
 * cases move or shrink it until the framed window fits.
 */
#include "ui/window_placement.h"

#include <gtest/gtest.h>

namespace schnittpunkt {
namespace {

struct PlacementCase {
    const char* name;
    ScreenRect work_area;  // logical pixels: the screen divided by the scale factor
    FrameMargins frame;
    WindowPlacement expected;
};

class PlaceWindow : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(PlaceWindow, AllOfTheFramedWindowOnTheWorkArea) {
    const PlacementCase& c = GetParam();
    const WindowPlacement p = place_window(c.work_area, c.frame);
    EXPECT_EQ(p.x, c.expected.x);
    EXPECT_EQ(p.y, c.expected.y);
    EXPECT_EQ(p.width, c.expected.width);
    EXPECT_EQ(p.height, c.expected.height);
    EXPECT_EQ(p.minimum_width, c.expected.minimum_width);
    EXPECT_EQ(p.minimum_height, c.expected.minimum_height);
}

// Left, top, right, bottom: a 500 x 400 area leaves 500 - 1 - 1 = 498 by 400 - 24 - 1 = 375.
constexpr FrameMargins kTitleBar{1, 24, 1, 1};

// In the 740 high area y is 740 - 24 - 515 - 1 = 200. Off the origin, x = 413 lies left of the
// area and becomes 1920.
INSTANTIATE_TEST_SUITE_P(
    Screens, PlaceWindow,
    ::testing::Values(
        PlacementCase{"large_screen_keeps_the_usual_place",
                      {0, 0, 1920, 1200},
                      kTitleBar,
                      {413, 305, 560, 515, 560, 515}},
        PlacementCase{
            "no_frame_at_the_bottom_edge", {0, 0, 1000, 820}, {}, {413, 305, 560, 515, 560, 515}},
        PlacementCase{
            "1366x768_with_a_panel", {0, 0, 1366, 740}, kTitleBar, {413, 200, 560, 515, 560, 515}},
        PlacementCase{
            "1920x1080_at_1.5", {0, 0, 1280, 720}, kTitleBar, {413, 180, 560, 515, 560, 515}},
        PlacementCase{
            "1280x1024_at_2_is_too_low", {0, 0, 640, 512}, kTitleBar, {78, 0, 560, 487, 560, 487}},
        PlacementCase{"narrow_and_low", {0, 0, 500, 400}, kTitleBar, {0, 0, 498, 375, 498, 375}},
        PlacementCase{"work_area_off_the_origin",
                      {1920, 30, 800, 600},
                      kTitleBar,
                      {1920, 90, 560, 515, 560, 515}}),
    [](const auto& info) {
        std::string name = info.param.name;
        for (char& c : name) {
            // GoogleTest allows only letters, digits and underscores in these names.
            if (c == '.') c = '_';
        }
        return name;
    });

}  // namespace
}  // namespace schnittpunkt
