#pragma once

#include <array>

#include "ui/widget_id.h"

namespace schnittpunkt {

// A widget's outer rectangle in the window's inner coordinates.
struct Rect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    friend bool operator==(const Rect&, const Rect&) = default;
};

// The geometry the layout reads and writes: every widget by its number and the list's two
// column widths.
struct WindowGeometry {
    std::array<Rect, kWidgetCount> widgets;
    std::array<int, 2> column_widths = {0, 0};

    Rect& operator[](WidgetId id) { return widgets[index_of(id)]; }
    const Rect& operator[](WidgetId id) const { return widgets[index_of(id)]; }
};

// Rearranges the widgets for an inner window size of width x height with a status bar of
// status_height at the bottom. Heights never change; each step sees the results of the steps
// before it. The plot picture is then resized to the plot view by the caller.
void layout_main_window(WindowGeometry& geometry, int width, int height, int status_height);

}  // namespace schnittpunkt
