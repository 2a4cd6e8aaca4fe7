#include "picture/qimage_canvas.h"

#include <QFont>
#include <QFontMetrics>
#include <QLineF>
#include <QPen>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>

#include "picture/device_picture.h"
#include "picture/qt_text.h"
#include "picture/visible_box.h"
#include "plot/clip.h"

namespace schnittpunkt {

namespace {

// Far enough out that Qt's rounding of a cut end (to 1/64 pixel) cannot move a visible pixel.
constexpr double kClipMargin = 64.0;

constexpr double kDashPeriod = 2.0 * kDashLength;

// The pixels a one-pixel line steps through after its first.
double steps_of(double dx, double dy) {
    return std::max(std::abs(dx), std::abs(dy));
}

// The painter's font, or the default font when there is nothing to paint on.
QFontMetrics metrics_of(const QPainter& painter) {
    return painter.isActive() ? painter.fontMetrics() : QFontMetrics(QFont());
}

}  // namespace

QImageCanvas::QImageCanvas(QImage& image) : image_(image), size_(logical_size(image)) {
    // A view of no size has a null image, which nothing can paint on.
    if (!image_.isNull()) {
        painter_.begin(&image_);
        painter_.setRenderHint(QPainter::Antialiasing, false);
        // The default drawing mode fills text backgrounds, in white.
        painter_.setBackground(Qt::white);
        painter_.setBackgroundMode(Qt::OpaqueMode);
    }
    set_colour(Rgb{});
}

QImageCanvas::~QImageCanvas() {
    end_dash_run();
}

int32_t QImageCanvas::width() const {
    return size_.width();
}

int32_t QImageCanvas::height() const {
    return size_.height();
}

void QImageCanvas::set_colour(Rgb colour) {
    end_dash_run();
    colour_ = QColor(colour.r, colour.g, colour.b);
    apply_pen(dash_phase_);
}

void QImageCanvas::apply_pen(double dash_phase) {
    if (!painter_.isActive()) return;
    // Width 0 is Qt's cosmetic one-pixel pen; the square cap sets the last pixel of a line.
    QPen pen(colour_, 0, Qt::SolidLine, Qt::SquareCap);
    if (dashed_) {
        // A cosmetic pen dashes in device pixels.
        const qreal ratio = image_.devicePixelRatio();
        pen.setDashPattern({kDashLength * ratio, kDashLength * ratio});
        pen.setDashOffset(dash_phase * ratio);
    }
    painter_.setPen(pen);
}

void QImageCanvas::set_dashed(bool dashed) {
    end_dash_run();
    dashed_ = dashed;
    dash_phase_ = 0.0;
    has_line_end_ = false;
    apply_pen(0.0);
}

double QImageCanvas::dash_phase_of_line(const PixelSegment& line) {
    const bool continues = has_line_end_ && line_end_ == QPoint(line.x1, line.y1);
    const double start = continues ? dash_phase_ : 0.0;
    const double steps =
        steps_of(static_cast<double>(line.x2) - line.x1, static_cast<double>(line.y2) - line.y1);
    dash_phase_ = std::fmod(start + steps, kDashPeriod);
    has_line_end_ = true;
    line_end_ = QPoint(line.x2, line.y2);
    return start;
}

void QImageCanvas::fill_rect(int32_t left, int32_t top, int32_t width, int32_t height) {
    end_dash_run();
    const auto box = visible_box(left, top, width, height, size_);
    if (!box || !painter_.isActive()) return;
    const qreal ratio = image_.devicePixelRatio();
    if (ratio == 1.0) {
        painter_.fillRect(*box, colour_);
        return;
    }
    // Edges rounded outward to device pixels, so that a fill of the view leaves no pixel out;
    // given in logical units, as the painter scales by the ratio below any transform of ours.
    const QRect device = device_box(*box, ratio);
    painter_.fillRect(QRectF(device.left() / ratio, device.top() / ratio, device.width() / ratio,
                             device.height() / ratio),
                      colour_);
}

void QImageCanvas::draw_line(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    if (dashed_) {
        draw_dashed_line(PixelSegment{x1, y1, x2, y2});
        return;
    }
    // Qt's rasterizer works in fixed point and goes wrong far outside the image, so the line is
    // cut first. The cut ends are exact points on the line, a margin outside the image, so the
    // visible pixels are those of the whole line.
    const auto visible =
        clip_line(PixelSegment{x1, y1, x2, y2}, size_.width(), size_.height(), kClipMargin);
    if (!visible || !painter_.isActive()) return;
    if (x1 == x2 && y1 == y2) {
        // Qt leaves a line of length zero out.
        painter_.drawPoint(QPoint(x1, y1));
        return;
    }
    painter_.drawLine(QLineF(visible->x1, visible->y1, visible->x2, visible->y2));
}

// Qt begins the pattern of a line it cuts itself at no exact place, so a dashed line is cut to
// whole pixels of the image first, with the pattern going on where the cut line begins. Lines
// that follow on from each other are drawn as one polyline: one pen for the whole run.
void QImageCanvas::draw_dashed_line(const PixelSegment& line) {
    const bool continues = has_line_end_ && line_end_ == QPoint(line.x1, line.y1);
    const double dash_phase = dash_phase_of_line(line);
    const auto visible = clip_to_image(line, size_.width(), size_.height());
    if (!visible || !painter_.isActive()) {
        end_dash_run();
        return;
    }
    const bool start_cut = visible->x1 != line.x1 || visible->y1 != line.y1;
    const bool joins = continues && !start_cut && run_ends_inside_ && run_size_ > 0;
    if (joins && run_size_ == kRunPoints) {
        // A full run goes on in a new one from its last point, where its pattern stands.
        end_dash_run();
        run_phase_ = dash_phase;
        run_[run_size_++] = QPointF(line.x1, line.y1);
    } else if (!joins) {
        end_dash_run();
        run_phase_ = dash_phase + steps_of(static_cast<double>(visible->x1) - line.x1,
                                           static_cast<double>(visible->y1) - line.y1);
        run_[run_size_++] = QPointF(visible->x1, visible->y1);
    }
    run_[run_size_++] = QPointF(visible->x2, visible->y2);
    run_ends_inside_ = visible->x2 == line.x2 && visible->y2 == line.y2;
}

void QImageCanvas::end_dash_run() {
    const int size = run_size_;
    run_size_ = 0;
    if (size < 2 || !painter_.isActive()) return;
    if (size == 2 && run_[0] == run_[1]) {
        // Qt leaves a line of length zero out.
        if (std::fmod(run_phase_, kDashPeriod) < kDashLength) painter_.drawPoint(run_[0]);
        return;
    }
    apply_pen(run_phase_);
    // In the opaque mode of text backgrounds, Qt would fill the gaps between dashes.
    painter_.setBackgroundMode(Qt::TransparentMode);
    painter_.drawPolyline(run_.data(), size);
    painter_.setBackgroundMode(transparent_text_ ? Qt::TransparentMode : Qt::OpaqueMode);
}

void QImageCanvas::fill_circle(int32_t centre_x, int32_t centre_y, int32_t radius) {
    end_dash_run();
    const int64_t r = std::max(radius, 0);
    if (!visible_box(centre_x - r, centre_y - r, 2 * r + 1, 2 * r + 1, size_)) return;
    painter_.setBrush(transparent_text_ ? QBrush(Qt::NoBrush) : QBrush(colour_));
    painter_.drawEllipse(QPoint(centre_x, centre_y), static_cast<int>(r), static_cast<int>(r));
    painter_.setBrush(Qt::NoBrush);
}

void QImageCanvas::draw_text(int32_t left, int32_t top, std::string_view text) {
    end_dash_run();
    if (text.empty() || !painter_.isActive()) return;
    const QString string = to_qstring(text);
    const QFontMetrics metrics = painter_.fontMetrics();
    if (!visible_box(left, top, metrics.horizontalAdvance(string), metrics.height(), size_)) {
        return;
    }
    painter_.drawText(QPoint(left, top + metrics.ascent()), string);
}

int32_t QImageCanvas::text_width(std::string_view text) {
    if (text.empty()) return 0;
    return metrics_of(painter_).horizontalAdvance(to_qstring(text));
}

int32_t QImageCanvas::text_height(std::string_view text) {
    if (text.empty()) return 0;
    return metrics_of(painter_).height();
}

void QImageCanvas::set_transparent_text(bool transparent) {
    end_dash_run();
    transparent_text_ = transparent;
    if (!painter_.isActive()) return;
    painter_.setBackgroundMode(transparent ? Qt::TransparentMode : Qt::OpaqueMode);
}

}  // namespace schnittpunkt
