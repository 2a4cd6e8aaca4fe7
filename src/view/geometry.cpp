/*
 * Turns the four range texts and the view's size into the numeric range and pixel frame of a plot,
 * both handed back through output parameters.
 */
#include "view/geometry.h"

#include "expr/decimal_text.h"

namespace schnittpunkt {

void read_plot_geometry(const RangeTexts& texts, int32_t view_width, int32_t view_height,
                        PlotRange& range, PixelFrame& frame) {
    range.x_min = read_range_text(texts.x_min);
    range.x_max = read_range_text(texts.x_max);
    range.y_min = read_range_text(texts.y_min);
    range.y_max = read_range_text(texts.y_max);
    // Rows count downwards, so bottom holds the height.
    frame = PixelFrame{.left = 0, .right = view_width, .bottom = view_height, .top = 0};
}

}  // namespace schnittpunkt
