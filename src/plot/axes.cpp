#include "plot/axes.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <string_view>

#include "expr/to_int32.h"

namespace schnittpunkt {

namespace {

constexpr double kHorizontalStepOffset = -1.0;
constexpr double kVerticalStepOffset = -0.1;
constexpr double kMinMinorSpacing = 4.0;
constexpr Rgb kAxisTextColour{100, 100, 100};
constexpr Rgb kAxisLineColour{120, 120, 120};

// Pixel positions are formed in 64 bits (edge plus a 32-bit offset) and only saturated when
// handed to the canvas, where anything beyond 32 bits lies far outside the image anyway.
int32_t to_canvas(int64_t coordinate) {
    constexpr int64_t kMin = std::numeric_limits<int32_t>::min();
    constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(std::clamp(coordinate, kMin, kMax));
}

// The label of a tick, as printf's "%.*f" writes it, whatever the process locale.
class LabelText {
  public:
    LabelText(double value, int decimals) {
        // A double has at most 309 integer digits; draw_axes never asks for more than 324
        // decimals (the smallest span).
        const int precision = std::clamp(decimals, 0, 600);
        const auto result = std::to_chars(buffer_.data(), buffer_.data() + buffer_.size(), value,
                                          std::chars_format::fixed, precision);
        length_ = static_cast<size_t>(result.ptr - buffer_.data());
    }
    std::string_view view() const { return {buffer_.data(), length_}; }

  private:
    std::array<char, 1024> buffer_{};
    size_t length_ = 0;
};

struct TickEnds {
    int64_t minor_lo;
    int64_t minor_hi;
    int64_t major_lo;
    int64_t major_hi;
};

TickEnds tick_ends(const AxisSpec& axis) {
    const int64_t pos = axis.axis_pos;
    const bool smaller = (axis.tick_sides & kTicksTowardSmaller) != 0;
    const bool larger = (axis.tick_sides & kTicksTowardLarger) != 0;
    return TickEnds{
        .minor_lo = smaller ? pos - axis.minor_tick : pos,
        .minor_hi = larger ? pos + axis.minor_tick : pos,
        .major_lo = smaller ? pos - axis.major_tick : pos,
        .major_hi = larger ? pos + axis.major_tick : pos,
    };
}

// Only a range the plot rejects right after drawing its axes (reversed across the 32-bit index
// range, or with an infinite bound) yields more tick indices than this: billions of ticks stacked
// on a few pixels, which would freeze the window. Every usable range stays far below it.
int64_t bounded_last_index(const AxisSpec& axis, int64_t first, int64_t last) {
    constexpr int64_t kMinTickLimit = 1000;
    const int64_t pixels = std::abs(int64_t{axis.pixel_end} - axis.pixel_start);
    return std::min(last, first + std::max(pixels, kMinTickLimit) + 1);
}

// A line across the axis at position p along it.
void draw_tick(Canvas& canvas, AxisOrientation orientation, int64_t p, int64_t lo, int64_t hi) {
    if (orientation == AxisOrientation::Horizontal) {
        canvas.draw_line(to_canvas(p), to_canvas(lo), to_canvas(p), to_canvas(hi));
    } else {
        canvas.draw_line(to_canvas(lo), to_canvas(p), to_canvas(hi), to_canvas(p));
    }
}

void draw_minor_ticks(Canvas& canvas, const AxisSpec& axis, double u, const TickEnds& ends) {
    const int m = minor_division_count(axis.step, axis.minor_divisions, u);
    if (m <= 1) return;
    const double spacing = axis.step / m * u;
    const int64_t first = to_int32(axis.value_min / spacing * u);
    const int64_t last = bounded_last_index(axis, first, to_int32(axis.value_max / spacing * u));
    for (int64_t i = first; i <= last; ++i) {
        const int64_t p = int64_t{axis.pixel_start} + to_int32(i * spacing - axis.value_min * u);
        draw_tick(canvas, axis.orientation, p, ends.minor_lo, ends.minor_hi);
    }
}

int64_t major_position(const AxisSpec& axis, double u, int64_t i) {
    return int64_t{axis.pixel_start} + to_int32((i * axis.step - axis.value_min) * u);
}

bool overlaps(const LabelBox& a, const LabelBox& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

bool clear_of(const LabelBox& box, const std::vector<LabelBox>& others) {
    return std::none_of(others.begin(), others.end(),
                        [&](const LabelBox& other) { return overlaps(box, other); });
}

// The box of a label at tick position p, on the side of the ticks the axis asks for.
LabelBox label_box(Canvas& canvas, const AxisSpec& axis, const TickEnds& ends, int64_t p,
                   std::string_view text) {
    const int64_t width = canvas.text_width(text);
    const int64_t height = canvas.text_height(text);
    if (axis.orientation == AxisOrientation::Horizontal) {
        const int64_t left = p - width / 2;
        const int64_t top = axis.labels_inside ? ends.major_lo - height : ends.major_hi;
        return LabelBox{left, top, left + width, top + height};
    }
    const int64_t left = axis.labels_inside ? ends.major_hi + 1 : ends.major_lo - width;
    int64_t top = p - height / 2;
    if (axis.labels_inside) {
        // On the frame's edge the end labels stay whole inside the picture, not cut by its edge.
        const int64_t first_row = std::min(axis.pixel_start, axis.pixel_end);
        const int64_t last_row = std::max(axis.pixel_start, axis.pixel_end);
        top = std::clamp(top, first_row, std::max(first_row, last_row - height));
    }
    return LabelBox{left, top, left + width, top + height};
}

// Each label is tested against the extent its predecessor would have had, drawn or not.
void draw_labels(Canvas& canvas, const AxisSpec& axis, double u, const TickEnds& ends,
                 int64_t first, int64_t last, const std::vector<LabelBox>& keep_clear_of,
                 std::vector<LabelBox>* drawn) {
    canvas.set_transparent_text(true);
    canvas.set_colour(axis.text_colour);
    int64_t edge = axis.pixel_start;
    for (int64_t i = first; i <= last; ++i) {
        const int64_t p = major_position(axis, u, i);
        const LabelText label(i * axis.step, axis.decimals);
        const std::string_view text = label.view();
        const LabelBox box = label_box(canvas, axis, ends, p, text);
        bool clear_of_predecessor = false;
        if (axis.orientation == AxisOrientation::Horizontal) {
            const int64_t half_width = canvas.text_width(text) / 2;
            clear_of_predecessor = p - half_width > edge + 1;
            edge = p + half_width + 1;
        } else {
            const int64_t half_height = canvas.text_height(text) / 2;
            clear_of_predecessor = p + half_height < edge - 1;
            edge = p - half_height - 1;
        }
        if (clear_of_predecessor && clear_of(box, keep_clear_of)) {
            canvas.draw_text(to_canvas(box.left), to_canvas(box.top), text);
            if (drawn != nullptr) drawn->push_back(box);
        }
    }
    canvas.set_transparent_text(false);
}

void draw_axis_line(Canvas& canvas, const AxisSpec& axis) {
    if (axis.orientation == AxisOrientation::Horizontal) {
        canvas.draw_line(axis.pixel_start, axis.axis_pos, axis.pixel_end, axis.axis_pos);
    } else {
        canvas.draw_line(axis.axis_pos, axis.pixel_start, axis.axis_pos, axis.pixel_end);
    }
}

// Held between the two edges of the frame, which may run either way.
int32_t hold_inside(int64_t position, int64_t near_edge, int64_t far_edge) {
    const int64_t dir = near_edge > far_edge ? -1 : 1;
    if (position * dir > far_edge * dir) return static_cast<int32_t>(far_edge);
    if (position * dir < near_edge * dir) return static_cast<int32_t>(near_edge);
    return static_cast<int32_t>(position);
}

}  // namespace

TickStep tick_step(double span, double offset) {
    const int n = to_int32(std::log10(span) + offset);
    return TickStep{.step = std::pow(10.0, n), .decimals = n < 0 ? -n : 0};
}

namespace {

int64_t unheld_row(const PlotRange& range, const PixelFrame& frame) {
    const double height = static_cast<double>(int64_t{frame.top} - frame.bottom);
    return frame.bottom + int64_t{to_int32(range.y_min / (range.y_min - range.y_max) * height)};
}

int64_t unheld_column(const PlotRange& range, const PixelFrame& frame) {
    const double width = static_cast<double>(int64_t{frame.right} - frame.left);
    return frame.left + int64_t{to_int32(range.x_min / (range.x_min - range.x_max) * width)};
}

}  // namespace

int32_t horizontal_axis_row(const PlotRange& range, const PixelFrame& frame) {
    return hold_inside(unheld_row(range, frame), frame.bottom, frame.top);
}

int32_t vertical_axis_column(const PlotRange& range, const PixelFrame& frame) {
    return hold_inside(unheld_column(range, frame), frame.left, frame.right);
}

bool zero_row_below_frame(const PlotRange& range, const PixelFrame& frame) {
    return unheld_row(range, frame) > frame.bottom;
}

bool zero_column_left_of_frame(const PlotRange& range, const PixelFrame& frame) {
    return unheld_column(range, frame) < frame.left;
}

bool axis_held_on_an_edge(const PlotRange& range, const PixelFrame& frame) {
    const int64_t row = unheld_row(range, frame);
    const int64_t column = unheld_column(range, frame);
    return row > frame.bottom || row < frame.top || column < frame.left || column > frame.right;
}

int minor_division_count(double step, int minor_divisions, double pixels_per_unit) {
    int m = minor_divisions;
    if (m <= 1) return m;
    // A NaN spacing counts as too narrow.
    while (m > 1 && !(std::abs(step / m * pixels_per_unit) >= kMinMinorSpacing)) m /= 2;
    return m;
}

void draw_axis(Canvas& canvas, const AxisSpec& axis, const std::vector<LabelBox>& keep_clear_of,
               std::vector<LabelBox>* drawn) {
    const double pixels = static_cast<double>(int64_t{axis.pixel_end} - axis.pixel_start);
    const double u = pixels / (axis.value_max - axis.value_min);
    const TickEnds ends = tick_ends(axis);
    canvas.set_colour(axis.line_colour);
    draw_axis_line(canvas, axis);
    draw_minor_ticks(canvas, axis, u, ends);
    // Truncation toward zero can take in one index just outside the range; the canvas clips it.
    const int64_t first = to_int32(axis.value_min / axis.step);
    const int64_t last = bounded_last_index(axis, first, to_int32(axis.value_max / axis.step));
    for (int64_t i = first; i <= last; ++i) {
        draw_tick(canvas, axis.orientation, major_position(axis, u, i), ends.major_lo,
                  ends.major_hi);
    }
    draw_labels(canvas, axis, u, ends, first, last, keep_clear_of, drawn);
}

void draw_axes(Canvas& canvas, const PlotRange& range, const PixelFrame& frame) {
    const bool x_labels_inside = zero_row_below_frame(range, frame);
    const bool y_labels_inside = zero_column_left_of_frame(range, frame);
    std::vector<LabelBox> x_labels;
    const TickStep x_ticks = tick_step(range.x_max - range.x_min, kHorizontalStepOffset);
    draw_axis(canvas,
              AxisSpec{.orientation = AxisOrientation::Horizontal,
                       .pixel_start = frame.left,
                       .pixel_end = frame.right,
                       .axis_pos = horizontal_axis_row(range, frame),
                       .value_min = range.x_min,
                       .value_max = range.x_max,
                       .decimals = x_ticks.decimals,
                       .step = x_ticks.step,
                       .text_colour = kAxisTextColour,
                       .line_colour = kAxisLineColour,
                       .labels_inside = x_labels_inside},
              {}, &x_labels);
    // Where an axis on the edge brings the labels of the two together, the horizontal one's stay.
    if (!axis_held_on_an_edge(range, frame)) x_labels.clear();
    const TickStep y_ticks = tick_step(range.y_max - range.y_min, kVerticalStepOffset);
    draw_axis(canvas,
              AxisSpec{.orientation = AxisOrientation::Vertical,
                       .pixel_start = frame.bottom,
                       .pixel_end = frame.top,
                       .axis_pos = vertical_axis_column(range, frame),
                       .value_min = range.y_min,
                       .value_max = range.y_max,
                       .decimals = y_ticks.decimals,
                       .step = y_ticks.step,
                       .text_colour = kAxisTextColour,
                       .line_colour = kAxisLineColour,
                       .labels_inside = y_labels_inside},
              x_labels);
}

}  // namespace schnittpunkt
