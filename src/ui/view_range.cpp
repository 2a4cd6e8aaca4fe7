#include "ui/view_range.h"

#include <charconv>
#include <cmath>

namespace schnittpunkt {

bool is_usable(const PlotRange& r) {
    return std::isfinite(r.x_min) && std::isfinite(r.x_max) && std::isfinite(r.y_min) &&
           std::isfinite(r.y_max) && r.x_min < r.x_max && r.y_min < r.y_max &&
           std::isfinite(r.x_max - r.x_min) && std::isfinite(r.y_max - r.y_min);
}

std::optional<PlotRange> usable_range(const RangeTexts& texts) {
    if (texts.all_empty()) return std::nullopt;
    const PlotRange range = read_plot_range(texts);
    if (!is_usable(range)) return std::nullopt;
    return range;
}

double x_at(const PlotRange& range, double column, double view_width) {
    return range.x_min + column / view_width * (range.x_max - range.x_min);
}

double y_at(const PlotRange& range, double row, double view_height) {
    return range.y_max - row / view_height * (range.y_max - range.y_min);
}

PlotRange zoomed(const PlotRange& r, double x, double y, double x_factor, double y_factor) {
    return PlotRange{.x_min = x - (x - r.x_min) * x_factor,
                     .x_max = x + (r.x_max - x) * x_factor,
                     .y_min = y - (y - r.y_min) * y_factor,
                     .y_max = y + (r.y_max - y) * y_factor};
}

PlotRange panned(const PlotRange& r, double dx, double dy) {
    return PlotRange{
        .x_min = r.x_min + dx, .x_max = r.x_max + dx, .y_min = r.y_min + dy, .y_max = r.y_max + dy};
}

std::string bound_text(double value) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

}  // namespace schnittpunkt
