#pragma once

#include <QImage>
#include <QPainter>
#include <QPointF>
#include <array>

#include "plot/canvas.h"
#include "plot/clip.h"

namespace schnittpunkt {

// The canvas on a QImage (Format_RGB32), drawn with QPainter in the default font, without
// antialiasing. Drawing is active from construction to destruction. A dash is counted in pixels
// along a line's longer axis, as Qt steps through a one-pixel line. Coordinates are logical
// pixels; on a picture with a device pixel ratio, lines and text come out at device resolution.
class QImageCanvas final : public Canvas {
  public:
    explicit QImageCanvas(QImage& image);
    // Draws the open run of dashed lines.
    ~QImageCanvas() override;

    int32_t width() const override;
    int32_t height() const override;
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
    // The pen of the colour, dashed from the phase on where lines are dashed.
    void apply_pen(double dash_phase);
    void draw_dashed_line(const PixelSegment& line);
    // The phase at which a dashed line begins; the phase after it is kept for the next.
    double dash_phase_of_line(const PixelSegment& line);
    // Draws the run of dashed lines gathered so far as one polyline, along which Qt's pattern
    // goes on, starting at the run's phase.
    void end_dash_run();

    QImage& image_;
    QSize size_;  // logical
    QPainter painter_;
    QColor colour_;
    bool transparent_text_ = false;
    bool dashed_ = false;
    double dash_phase_ = 0.0;  // in logical pixels, at the end of the last dashed line
    bool has_line_end_ = false;
    QPoint line_end_;
    // The open run of connected dashed lines: drawn when a line does not continue it, before any
    // other drawing, and whenever the buffer is full (so nothing is allocated).
    static constexpr int kRunPoints = 256;
    std::array<QPointF, kRunPoints> run_{};
    int run_size_ = 0;
    double run_phase_ = 0.0;        // where the pattern stands at the run's first point
    bool run_ends_inside_ = false;  // the run's last point is its last line's own end
};

}  // namespace schnittpunkt
