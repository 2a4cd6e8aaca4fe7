#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <string>

#include "messages/message_sink.h"
#include "plot/canvas.h"
#include "range/plot_range.h"

namespace schnittpunkt {

// What the plot driver reads from the window: the two function texts and the four range texts,
// Windows-1252 bytes as typed, and which derivative graphs are shown (f1', f2').
struct PlotInputs {
    std::string f1;
    std::string f2;
    RangeTexts range;
    std::array<bool, 2> derivatives{};
};

// Draws axes and both curves (f1 red, f2 green), under them the derivative graphs asked for
// (f1' light red, f2' light green, dashed), for a plot view of the given size; every
// problem goes to the message sink, in order. Paints over what the canvas already shows. Once
// cancel is set (from another thread), the curves end early and the picture is unfinished.
void draw_plot(const PlotInputs& inputs, int32_t view_width, int32_t view_height, Canvas& canvas,
               MessageSink& messages, const std::atomic<bool>* cancel = nullptr);

// Draws the yellow marker of the point (x, y) in function units.
void mark_point(const RangeTexts& range, int32_t view_width, int32_t view_height, double x,
                double y, Canvas& canvas);

}  // namespace schnittpunkt
