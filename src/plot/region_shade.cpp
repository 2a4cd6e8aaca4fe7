/*
 * Fills the area between two functions with rectangles one pixel wide. shade_region reads the
 * geometry, compiles the texts that are given and walks the columns of the frame; shade_column
 * evaluates both sides at the column's x and turns the values into rows. A column where either
 * side has no value stays blank.
 */
#include "plot/region_shade.h"

#include <algorithm>
#include <optional>
#include <string>

#include "expr/evaluate.h"
#include "functions/compiled_function.h"
#include "plot/scales.h"

namespace schnittpunkt {
namespace {

// The value of a function at x, 0 for the axis, nothing where it has none.
std::optional<double> side_at(std::optional<CompiledFunction>& function, double x) {
    if (!function) return 0.0;
    const CompiledFunction::Point point = function->evaluate(x);
    if (point.code != 0) return std::nullopt;
    return point.value;
}

// The names give no order of values: upper holds f1 and lower f2, and shade_column sorts their
// rows.
struct Sides {
    std::optional<CompiledFunction> upper;
    std::optional<CompiledFunction> lower;
};

void shade_column(Canvas& canvas, const PlotRange& range, const PixelFrame& frame, Sides& sides,
                  int32_t column, double x) {
    const std::optional<double> a = side_at(sides.upper, x);
    const std::optional<double> b = side_at(sides.lower, x);
    if (!a || !b) return;
    const double ky = y_scale(range, frame);
    const auto row_a = saturated_pixel(frame.bottom, (*a - range.y_min) * ky);
    const auto row_b = saturated_pixel(frame.bottom, (*b - range.y_min) * ky);
    if (!row_a || !row_b) return;
    // Kept inside the frame, so that the rectangle's height fits 32 bits.
    const int32_t top = std::clamp(std::min(*row_a, *row_b), frame.top, frame.bottom);
    const int32_t bottom = std::clamp(std::max(*row_a, *row_b), frame.top, frame.bottom);
    // Both end rows are filled, hence the 1: rows 40 and 43 give height 4, equal rows give 1.
    canvas.fill_rect(column, top, 1, bottom - top + 1);
}

}  // namespace

void shade_region(const PlotInputs& inputs, int32_t view_width, int32_t view_height, double from,
                  double to, Canvas& canvas) {
    PlotRange range;
    PixelFrame frame;
    read_plot_geometry(inputs.range, view_width, view_height, range, frame);
    if (!(range.x_max > range.x_min && range.y_max > range.y_min) || frame.right <= frame.left)
        return;
    if (inputs.f1.empty() && inputs.f2.empty()) return;
    Sides sides;
    if (!inputs.f1.empty()) sides.upper.emplace("x", lower_case(inputs.f1));
    if (!inputs.f2.empty()) sides.lower.emplace("x", lower_case(inputs.f2));
    canvas.set_colour(kShadeColour);
    const double kx = x_scale(range, frame);
    for (int32_t column = frame.left; column <= frame.right; ++column) {
        // With x from -10 to 10 over 400 pixels kx is 20, so column 100 stands for -10 + 100 / 20
        // = -5.
        const double x = range.x_min + (column - frame.left) / kx;
        if (x < from || x > to) continue;
        shade_column(canvas, range, frame, sides, column, x);
    }
}

}  // namespace schnittpunkt
