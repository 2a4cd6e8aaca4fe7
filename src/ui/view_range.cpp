/*
 * Does the arithmetic of a plot's visible range, without keeping any state: pixel positions become
 * coordinates, ranges are scaled or shifted, and bounds are written as short texts. Scaling and
 * shifting do not check their results, so a caller passes them to is_usable before using them. The
 * tolerance from pixel_tolerance tells view_text how far a text may stray from its bound.
 */
#include "ui/view_range.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace schnittpunkt {

// Finite bounds are not enough: from -1e308 to 1e308 the span overflows to infinity. NaN and empty
// or reversed ranges fail as well.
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

// Rows count downwards while y grows upwards, so row 0 is y_max.
double y_at(const PlotRange& range, double row, double view_height) {
    return range.y_max - row / view_height * (range.y_max - range.y_min);
}

// The point (x, y) keeps its relative place: 0 to 10 about x = 2 with factor 0.5 becomes 1 to 6,
// with 2 still a fifth of the way along. A factor below 1 zooms in.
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

namespace {

constexpr double kFixedFrom = 1e-5;
constexpr double kFixedBelow = 1e15;
constexpr int kMostDigits = 17;  // enough for any double to read back exactly

// With precision < 0, the shortest text that reads back as value.
std::string written(double value, std::chars_format format, int precision) {
    char buffer[400];
    const auto result =
        precision < 0 ? std::to_chars(buffer, buffer + sizeof buffer, value, format)
                      : std::to_chars(buffer, buffer + sizeof buffer, value, format, precision);
    return std::string(buffer, result.ptr);
}

// Trailing zeros of the digits after the point go, and a point left alone with them.
std::string without_trailing_zeros(std::string text) {
    const size_t point = text.find('.');
    if (point == std::string::npos) return text;
    // Without an exponent, find gives npos and min turns it into the end of the text. "1.500e+20"
    // becomes "1.5e+20", and "2.00" becomes "2".
    const size_t exponent = std::min(text.find('e'), text.size());
    size_t end = exponent;
    while (end > point + 1 && text[end - 1] == '0') --end;
    if (end == point + 1) --end;
    return text.erase(end, exponent - end);
}

bool reads_within(const std::string& text, double value, double tolerance) {
    double read = 0.0;
    std::from_chars(text.data(), text.data() + text.size(), read);
    return std::abs(read - value) <= tolerance;
}

}  // namespace

double pixel_tolerance(double span, double pixels) {
    return span / pixels / 1000.0;
}

std::string view_text(double value, double tolerance) {
    const double magnitude = std::abs(value);
    const bool fixed = magnitude >= kFixedFrom && magnitude < kFixedBelow;
    const std::chars_format format =
        fixed ? std::chars_format::fixed : std::chars_format::scientific;
    // Written as a negation so that a NaN tolerance also takes the exact text.
    if (!(tolerance > 0) || !std::isfinite(tolerance)) {
        return value == 0 ? "0" : written(value, format, -1);
    }
    // A bound this close to zero becomes a plain "0" instead of a tiny rounding remainder.
    if (magnitude <= tolerance) return "0";
    // Fixed: the fewest decimals; scientific: the fewest digits after the first.
    const int most = fixed ? kMostDigits + 5 : kMostDigits;
    // For 3.14159 and a tolerance of 0.01, "3" and "3.1" are too far off and "3.14" is returned.
    for (int precision = 0; precision <= most; ++precision) {
        const std::string text = without_trailing_zeros(written(value, format, precision));
        if (reads_within(text, value, tolerance)) return text;
    }
    // An infinite or NaN value ends here, since its difference from the text read back is NaN and
    // never within the tolerance.
    return written(value, format, -1);
}

}  // namespace schnittpunkt
