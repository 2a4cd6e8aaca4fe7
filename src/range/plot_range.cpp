/*
 * Turns the range texts into numbers and the view's size into a pixel frame starting at 0, 0. No
 * bounds are compared here, so an empty or reversed range reaches the caller as it is.
 */
#include "range/plot_range.h"

#include "expr/decimal_text.h"

namespace schnittpunkt {

PlotRange read_plot_range(const RangeTexts& texts) {
    return PlotRange{.x_min = read_range_text(texts.x_min),
                     .x_max = read_range_text(texts.x_max),
                     .y_min = read_range_text(texts.y_min),
                     .y_max = read_range_text(texts.y_max)};
}

void read_plot_geometry(const RangeTexts& texts, int32_t view_width, int32_t view_height,
                        PlotRange& range, PixelFrame& frame) {
    range = read_plot_range(texts);
    frame = PixelFrame{.left = 0, .right = view_width, .bottom = view_height, .top = 0};
}

}  // namespace schnittpunkt
