#pragma once

#include <cstdint>

namespace schnittpunkt {

// The fixed numbers of the window's widgets; the event handling and the layout address widgets
// by them. PlotImage is the off-screen picture, not a widget.
enum class WidgetId : int32_t {
    PlotView = 0,
    F1Label = 1,
    F2Label = 2,
    F1Input = 3,
    F2Input = 4,
    ResultList = 5,
    XMinLabel = 6,
    XMaxLabel = 7,
    YMinLabel = 8,
    YMaxLabel = 9,
    XMinInput = 10,
    XMaxInput = 11,
    YMinInput = 12,
    YMaxInput = 13,
    PlotButton = 14,
    QuitButton = 15,
    IntersectButton = 16,
    PlotImage = 17,
};

constexpr int kWidgetCount = 17;

constexpr int index_of(WidgetId id) {
    return static_cast<int>(id);
}

}  // namespace schnittpunkt
