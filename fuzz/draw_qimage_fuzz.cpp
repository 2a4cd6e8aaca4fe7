// draw_plot and mark_point on the QImage canvas itself, with arbitrary range and function texts
// and a view of 0 to 600 pixels each way: QPainter gets only what it can rasterize (no overflow,
// no access outside the picture under the sanitizers), the picture keeps its size, and a marker
// whose centre lies inside the picture paints that pixel yellow.

#include <QGuiApplication>
#include <QImage>
#include <QSize>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "picture/qimage_canvas.h"
#include "plot/plot_driver.h"

using namespace schnittpunkt;

namespace {

constexpr Rgb kYellow{255, 255, 0};

class SilentSink final : public MessageSink {
  public:
    void show_message(std::string_view, std::string_view) override {}
};

// Passes everything on to the QImage canvas and remembers where the marker's circle went.
class CircleWitness final : public Canvas {
  public:
    explicit CircleWitness(Canvas& target) : target_(target) {}

    int32_t width() const override { return target_.width(); }
    int32_t height() const override { return target_.height(); }
    void set_colour(Rgb colour) override {
        colour_ = colour;
        target_.set_colour(colour);
    }
    void fill_rect(int32_t l, int32_t t, int32_t w, int32_t h) override {
        target_.fill_rect(l, t, w, h);
    }
    void draw_line(int32_t x1, int32_t y1, int32_t x2, int32_t y2) override {
        target_.draw_line(x1, y1, x2, y2);
    }
    void fill_circle(int32_t x, int32_t y, int32_t radius) override {
        circles.push_back({x, y, colour_ == kYellow});
        target_.fill_circle(x, y, radius);
    }
    void draw_text(int32_t left, int32_t top, std::string_view text) override {
        target_.draw_text(left, top, text);
    }
    int32_t text_width(std::string_view text) override { return target_.text_width(text); }
    int32_t text_height(std::string_view text) override { return target_.text_height(text); }
    void set_transparent_text(bool transparent) override {
        target_.set_transparent_text(transparent);
    }
    void set_dashed(bool dashed) override { target_.set_dashed(dashed); }

    struct Circle {
        int32_t x, y;
        bool yellow;
    };
    std::vector<Circle> circles;

  private:
    Canvas& target_;
    Rgb colour_{};
};

void check_marker(const QImage& image, const std::vector<CircleWitness::Circle>& circles) {
    for (const auto& c : circles) {
        if (!c.yellow) fuzz::fail("the marker is not yellow");
        if (c.x < 0 || c.y < 0 || c.x >= image.width() || c.y >= image.height()) continue;
        if (image.pixel(c.x, c.y) != qRgb(255, 255, 0))
            fuzz::fail("the marker's centre is not painted");
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::InputReader input(data, size);
    const int32_t width = input.take_u16() % 601;
    const int32_t height = input.take_u16() % 601;
    const double mark_x = input.take_double();
    const double mark_y = input.take_double();
    const std::vector<std::string> texts = input.take_texts(6);
    const PlotInputs inputs{texts[0], texts[1], {texts[2], texts[3], texts[4], texts[5]}};

    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::black);
    const QSize picture_size = image.size();  // a view with no width or no height is a null picture
    SilentSink sink;
    std::vector<CircleWitness::Circle> circles;
    {
        QImageCanvas canvas(image);
        CircleWitness witness(canvas);
        draw_plot(inputs, width, height, witness, sink);
        mark_point(inputs.range, width, height, mark_x, mark_y, witness);
        circles = witness.circles;
    }
    if (image.size() != picture_size) {
        fuzz::fail("drawing changed the picture's size");
    }
    check_marker(image, circles);
    return 0;
}
