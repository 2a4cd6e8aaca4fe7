#pragma once

#include <QColor>
#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QPoint>

#include "plot/canvas.h"

namespace schnittpunkt {

// The canvas on a vector device (an SVG generator, a printer) through a painter that is already
// active and whose transform maps the picture's pixels onto the device. Everything keeps the
// place and size it has on the QImage canvas: a line runs through the centres of its pixels, one
// pixel wide with square ends, a filled rectangle covers its pixels, and text has the default
// font's size and measures on an image. A run of lines becomes one path: lines drawn one
// right after the other (no other call between them), each starting where the one before ended,
// inside the picture. A line that leaves the picture is cut near its edge and ends the run. A
// dash runs along a run and begins anew with the next; its ends are flat, so that it is
// kDashLength pixels long.
class VectorCanvas final : public Canvas {
  public:
    VectorCanvas(QPainter& painter, int32_t width, int32_t height);
    // Draws the open run; a picture that is to be finished calls finish() first, where running
    // out of memory can still be reported.
    ~VectorCanvas() override;

    // Draws the open run.
    void finish() { end_run(); }

    int32_t width() const override { return width_; }
    int32_t height() const override { return height_; }
    void set_colour(Rgb colour) override;
    void fill_rect(int32_t left, int32_t top, int32_t width, int32_t height) override;
    void draw_line(int32_t x1, int32_t y1, int32_t x2, int32_t y2) override;
    void fill_circle(int32_t centre_x, int32_t centre_y, int32_t radius) override;
    void draw_text(int32_t left, int32_t top, std::string_view text) override;
    int32_t text_width(std::string_view text) override;
    int32_t text_height(std::string_view text) override;
    void set_transparent_text(bool transparent) override;
    void set_dashed(bool dashed) override;

  private:
    void apply_pen();
    void end_run();
    bool continues_run(int32_t x1, int32_t y1) const;

    QPainter& painter_;
    int32_t width_;
    int32_t height_;
    QFontMetrics metrics_;
    QColor colour_;
    bool transparent_text_ = false;
    bool dashed_ = false;
    QPainterPath run_;
    bool run_ends_inside_ = false;  // the run's last point is its last line's own end, not a cut
    QPoint run_end_;
};

}  // namespace schnittpunkt
