// draw_plot and mark_point on a recording canvas with arbitrary range and function texts and a
// view of 0 to 4000 pixels each way: every line the canvas gets lies inside the image once
// clipped, the work stays proportional to the view, the messages are the driver's own in their
// order, rejected functions draw no curve, and the marker is one yellow dot that never wraps.

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "expr/decimal_text.h"
#include "expr/evaluate.h"
#include "functions/evaluate_at.h"
#include "fuzz_support.h"
#include "plot/clip.h"
#include "plot/plot_driver.h"

using namespace schnittpunkt;

namespace {

// These three colours tell the checks which drawing they are looking at: red lines count for f1,
// green lines for f2, and the marker has to be yellow.
constexpr Rgb kRed{255, 0, 0};
constexpr Rgb kGreen{0, 255, 0};
constexpr Rgb kYellow{255, 255, 0};

struct Circle {
    int32_t x, y, radius;
    Rgb colour;
};

// Draws nothing. It counts the drawing calls, sorts lines by the colour last set and keeps the
// circles, so the checks can judge a run after it ends. Setting a colour or a text or dash mode is
// not counted as work.
class RecordingCanvas final : public Canvas {
  public:
    RecordingCanvas(int32_t width, int32_t height) : width_(width), height_(height) {}

    int32_t width() const override { return width_; }
    int32_t height() const override { return height_; }
    void set_colour(Rgb colour) override { colour_ = colour; }
    void fill_rect(int32_t, int32_t, int32_t, int32_t) override { ++calls; }
    void draw_line(int32_t x1, int32_t y1, int32_t x2, int32_t y2) override {
        ++calls;
        red_lines += colour_ == kRed;
        green_lines += colour_ == kGreen;
        const PixelSegment s{x1, y1, x2, y2};
        // The coordinates arrive unclipped and may lie far outside the view. A dropped segment
        // needs no check. With a width or height of 0 no pixel is inside, so any kept segment
        // fails.
        if (const auto kept = clip_to_image(s, width_, height_)) {
            if (kept->x1 < 0 || kept->x1 >= width_ || kept->x2 < 0 || kept->x2 >= width_ ||
                kept->y1 < 0 || kept->y1 >= height_ || kept->y2 < 0 || kept->y2 >= height_) {
                fuzz::fail("a clipped line leaves the image");
            }
        }
    }
    void fill_circle(int32_t x, int32_t y, int32_t radius) override {
        ++calls;
        circles.push_back({x, y, radius, colour_});
    }
    void draw_text(int32_t, int32_t, std::string_view) override { ++calls; }
    int32_t text_width(std::string_view text) override {
        // Fixed metrics, 7 pixels per byte and 13 high, keep the layout independent of installed
        // fonts: "-10" is 21 wide.
        return 7 * static_cast<int32_t>(text.size());
    }
    int32_t text_height(std::string_view text) override { return text.empty() ? 0 : 13; }
    void set_transparent_text(bool) override {}
    void set_dashed(bool) override {}

    uint64_t calls = 0;
    uint64_t red_lines = 0;
    uint64_t green_lines = 0;
    std::vector<Circle> circles;

  private:
    int32_t width_;
    int32_t height_;
    Rgb colour_{};
};

class Messages final : public MessageSink {
  public:
    void show_message(std::string_view title, std::string_view text) override {
        if (title != "Achtung!!!") fuzz::fail("message with a wrong title", title);
        // Stores an owned copy, because the view need not outlive the call.
        texts.emplace_back(text);
    }
    std::vector<std::string> texts;
};

// The message a function text gets from the driver's test at x = 0; empty when accepted.
std::string rejection(const std::string& function, const char* prefix) {
    // Given an empty text, evaluate_at falls back on the function it remembers from an earlier
    // call, so an empty field must return before that.
    if (function.empty()) return {};
    const std::string result(evaluate_at(0.0, nullptr, nullptr, "x", lower_case(function)));
    // An accepted function gives no text or one that starts with a digit or a minus sign. Any
    // other first character marks the result as an error text, which goes behind the prefix.
    if (result.empty() || result[0] == '-' || (result[0] >= '0' && result[0] <= '9')) return {};
    return prefix + result;
}

// Rebuilds the message list the inputs should cause and compares it whole, so a missing, extra or
// reordered message fails.
void check_messages(const PlotInputs& in, const Messages& messages, const RecordingCanvas& canvas) {
    std::vector<std::string> expected;
    const double x_min = read_range_text(in.range.x_min), x_max = read_range_text(in.range.x_max);
    const double y_min = read_range_text(in.range.y_min), y_max = read_range_text(in.range.y_max);
    bool curves_allowed = false;
    if (in.range.all_empty()) {
        if (canvas.calls != 0) fuzz::fail("drew with all range inputs empty");
    } else if (!(x_max > x_min && y_max > y_min)) {
        // The negated comparison also catches NaN bounds, besides equal or swapped ends. Only this
        // message is expected then, even if a function is bad too.
        expected.push_back("Bereich falsch definiert");
    } else if (in.f1.empty() && in.f2.empty()) {
        expected.push_back("Mindestens eine Funktion muss definiert sein");
    } else {
        for (const std::string& m : {rejection(in.f1, "Funktion 1 ist falsch definiert: "),
                                     rejection(in.f2, "Funktion 2 ist falsch definiert: ")}) {
            if (!m.empty()) expected.push_back(m);
        }
        // One rejected function forbids both curves: a valid f1 beside a bad f2 must leave no red
        // lines.
        curves_allowed = expected.empty();
    }
    if (messages.texts != expected) {
        fuzz::fail("messages differ from the driver's rules",
                   messages.texts.empty() ? std::string("(none)") : messages.texts[0]);
    }
    if ((canvas.red_lines > 0 && !(curves_allowed && !in.f1.empty())) ||
        (canvas.green_lines > 0 && !(curves_allowed && !in.f2.empty()))) {
        fuzz::fail("a curve was drawn that the checks refused");
    }
    if (!canvas.circles.empty()) fuzz::fail("draw_plot drew a circle");
}

// The marker's expected pixel along one axis when its product is small enough to be exact.
void check_marker_axis(int32_t got, int32_t origin, double product, const char* axis) {
    // NaN compares false with everything and would slip into the branch for far values, so it is
    // tested first.
    if (std::isnan(product)) fuzz::fail("a NaN marker coordinate was drawn", axis);
    if (std::fabs(product) < 1e9) {
        // Truncation goes towards zero: origin 480 and product -3.7 give 477, where rounding down
        // would give 476.
        if (got != origin + static_cast<int32_t>(std::trunc(product)))
            fuzz::fail("marker misplaced", axis);
    } else if ((product > 0) != (got > origin) || std::abs(int64_t(got) - origin) < 900000000) {
        // Far out, only the side and a distance of at least 900000000 count. A product of 5e12
        // held at 2147483647 passes, while a wrapped negative value fails. The 64-bit difference
        // cannot overflow.
        fuzz::fail("a far marker coordinate wrapped", axis);
    }
}

void check_marker(const RangeTexts& range, int32_t w, int32_t h, double x, double y,
                  const RecordingCanvas& canvas) {
    const double x_min = read_range_text(range.x_min), x_max = read_range_text(range.x_max);
    const double y_min = read_range_text(range.y_min), y_max = read_range_text(range.y_max);
    // Unlike the plot, the marker accepts a swapped range such as 5 to -5. Equal or NaN bounds and
    // an empty view are refused.
    const bool refused =
        !(x_min < x_max || x_min > x_max) || !(y_min < y_max || y_min > y_max) || w == 0 || h == 0;
    if (canvas.circles.size() > 1) fuzz::fail("more than one marker");
    if (canvas.circles.empty()) {
        const double px = (x - x_min) * (w / (x_max - x_min));
        const double py = (y - y_min) * (-h / (y_max - y_min));
        // A NaN coordinate, for instance from a NaN mark_x, excuses a missing marker.
        if (!refused && !std::isnan(px) && !std::isnan(py)) fuzz::fail("marker missing");
        return;
    }
    if (refused) fuzz::fail("marker drawn for a refused range");
    const Circle& c = canvas.circles[0];
    if (c.radius != 2 || !(c.colour == kYellow))
        fuzz::fail("marker is not a yellow dot of radius 2");
    check_marker_axis(c.x, 0, (x - x_min) * (double(w) / (x_max - x_min)), "x");
    // Pixel rows grow downwards, hence origin h and the negative scale: with h = 400 and y from 0
    // to 10, y = 2.5 gives -100 and so row 300. Forming the scale before multiplying matters,
    // since another grouping can round differently and shift the truncated pixel.
    check_marker_axis(c.y, h, (y - y_min) * (double(-h) / (y_max - y_min)), "y");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::InputReader input(data, size);
    const int32_t width = input.take_u16() % 4001;
    const int32_t height = input.take_u16() % 4001;
    const double mark_x = input.take_double();
    const double mark_y = input.take_double();
    const std::vector<std::string> texts = input.take_texts(6);
    const PlotInputs inputs{texts[0], texts[1], {texts[2], texts[3], texts[4], texts[5]}};

    RecordingCanvas canvas(width, height);
    Messages messages;
    draw_plot(inputs, width, height, canvas, messages);
    // Axes, ticks, labels and two curves: a bounded number of calls per pixel of the view, and
    // a few thousand ticks at most on the smallest views.
    if (canvas.calls > 64 * (uint64_t(width) + uint64_t(height)) + 16384) {
        // The limit is 16384 calls for a 0x0 view and 528384 for 4000x4000.
        fuzz::fail("drawing work beyond the view's size", std::to_string(canvas.calls));
    }
    check_messages(inputs, messages, canvas);

    // A fresh canvas keeps the plot's calls out of the marker check, which runs even when the plot
    // was refused.
    RecordingCanvas marker_canvas(width, height);
    mark_point(inputs.range, width, height, mark_x, mark_y, marker_canvas);
    check_marker(inputs.range, width, height, mark_x, mark_y, marker_canvas);
    return 0;
}
