#include "ui/window_placement.h"

#include <algorithm>

#include "ui/widget_table.h"

namespace schnittpunkt {
namespace {

// The start of a span of the given length placed at wanted, moved into [first, first + room).
int fit_start(int wanted, int length, int first, int room) {
    return std::max(first, std::min(wanted, first + room - length));
}

}  // namespace

WindowPlacement place_window(const ScreenRect& work_area, const FrameMargins& frame,
                             int menu_height) {
    const int frame_width = frame.left + frame.right;
    const int frame_height = frame.top + frame.bottom;
    WindowPlacement p;
    p.width = std::max(1, std::min(kInnerWidth, work_area.width - frame_width));
    p.height = std::max(1, std::min(kInnerHeight + menu_height, work_area.height - frame_height));
    p.minimum_width = p.width;
    p.minimum_height = p.height;
    p.x = fit_start(kWindowLeft, p.width + frame_width, work_area.x, work_area.width);
    p.y = fit_start(kWindowTop, p.height + frame_height, work_area.y, work_area.height);
    return p;
}

}  // namespace schnittpunkt
