#include "plot/plot_driver.h"
#include "plot/scales.h"

namespace schnittpunkt {

namespace {

constexpr Rgb kMarkerColour{255, 255, 0};
constexpr int32_t kMarkerRadius = 2;

// Only equal (or NaN) bounds are refused: a reversed range is drawn mirrored.
bool distinct(double a, double b) {
    return a < b || a > b;
}

}  // namespace

void mark_point(const RangeTexts& range_texts, int32_t view_width, int32_t view_height, double x,
                double y, Canvas& canvas) {
    PlotRange range;
    PixelFrame frame;
    read_plot_geometry(range_texts, view_width, view_height, range, frame);
    if (!distinct(range.x_min, range.x_max) || !distinct(range.y_min, range.y_max) ||
        frame.left == frame.right || frame.bottom == frame.top) {
        return;
    }
    const double kx = x_scale(range, frame);
    const double ky = y_scale(range, frame);
    // Saturated like the curve's points, so a point far outside never wraps into view.
    const auto column = saturated_pixel(frame.left, (x - range.x_min) * kx);
    const auto row = saturated_pixel(frame.bottom, (y - range.y_min) * ky);
    if (!column || !row) return;
    canvas.set_colour(kMarkerColour);
    canvas.fill_circle(*column, *row, kMarkerRadius);
}

}  // namespace schnittpunkt
