#include "picture/vector_canvas.h"

#include <QFont>
#include <QFontInfo>
#include <QImage>
#include <QPen>
#include <QRectF>
#include <algorithm>
#include <new>
#include <optional>

#include "picture/qt_text.h"
#include "picture/visible_box.h"
#include "plot/clip.h"

namespace schnittpunkt {

namespace {

// A cut end this far outside the outer pixel centres leaves the stroke and its square end
// outside the picture, and keeps coordinates small for any viewer.
constexpr double kClipMargin = 2.0;
constexpr double kPixelCentre = 0.5;

// The default font on an image, which the QImage canvas measures and draws with.
QFontMetrics image_font_metrics() {
    const QImage probe(1, 1, QImage::Format_RGB32);
    return QFontMetrics(QFont(), &probe);
}

// The default font at the size it has on an image, whatever the device's resolution, and under
// the name of the face it resolves to, so that an SVG viewer picks the same one. Unhinted, as
// outlines that scale with the page should be; that also keeps Qt from sharing its font engine
// with the screen's font of the same pixel size, whose text would then grow.
QFont picture_font(const QPaintDevice& device) {
    QFont font;
    font.setHintingPreference(QFont::PreferNoHinting);
    const QImage probe(1, 1, QImage::Format_RGB32);
    if (font.pointSizeF() > 0 && device.logicalDpiY() > 0) {
        font.setPointSizeF(font.pointSizeF() * probe.logicalDpiY() / device.logicalDpiY());
    }
    font.setFamily(QFontInfo(font).family());
    return font;
}

}  // namespace

VectorCanvas::VectorCanvas(QPainter& painter, int32_t width, int32_t height)
    : painter_(painter), width_(width), height_(height), metrics_(image_font_metrics()) {
    painter_.setRenderHint(QPainter::Antialiasing, true);
    painter_.setFont(picture_font(*painter_.device()));
    // The default drawing mode fills text backgrounds, in white.
    painter_.setBackground(Qt::white);
    painter_.setBackgroundMode(Qt::OpaqueMode);
    painter_.setBrush(Qt::NoBrush);
    set_colour(Rgb{});
}

VectorCanvas::~VectorCanvas() {
    try {
        end_run();
    } catch (const std::bad_alloc&) {
        // Only when the picture is being given up anyway: nothing may leave a destructor.
    }
}

void VectorCanvas::set_colour(Rgb colour) {
    end_run();
    colour_ = QColor(colour.r, colour.g, colour.b);
    apply_pen();
}

void VectorCanvas::set_dashed(bool dashed) {
    end_run();
    dashed_ = dashed;
    apply_pen();
}

void VectorCanvas::apply_pen() {
    QPen pen(colour_, 1.0, Qt::SolidLine, dashed_ ? Qt::FlatCap : Qt::SquareCap, Qt::RoundJoin);
    if (dashed_) pen.setDashPattern({kDashLength, kDashLength});
    painter_.setPen(pen);
}

void VectorCanvas::fill_rect(int32_t left, int32_t top, int32_t width, int32_t height) {
    end_run();
    if (const auto box = visible_box(left, top, width, height, QSize(width_, height_))) {
        painter_.fillRect(QRectF(*box), colour_);
    }
}

void VectorCanvas::draw_line(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    const auto visible = clip_line(PixelSegment{x1, y1, x2, y2}, width_, height_, kClipMargin);
    if (!visible) {
        end_run();
        return;
    }
    if (x1 == x2 && y1 == y2) {
        // A line of length zero is its one pixel.
        fill_rect(x1, y1, 1, 1);
        return;
    }
    if (!continues_run(x1, y1)) {
        end_run();
        run_.moveTo(visible->x1 + kPixelCentre, visible->y1 + kPixelCentre);
    }
    run_.lineTo(visible->x2 + kPixelCentre, visible->y2 + kPixelCentre);
    // clip_line leaves an end inside the rectangle exactly where it is.
    run_ends_inside_ = visible->x2 == x2 && visible->y2 == y2;
    run_end_ = QPoint(x2, y2);
}

bool VectorCanvas::continues_run(int32_t x1, int32_t y1) const {
    return !run_.isEmpty() && run_ends_inside_ && run_end_ == QPoint(x1, y1);
}

void VectorCanvas::end_run() {
    if (run_.isEmpty()) return;
    // In the opaque mode of text backgrounds, a device may fill the gaps between dashes.
    if (dashed_) painter_.setBackgroundMode(Qt::TransparentMode);
    painter_.drawPath(run_);
    if (dashed_) {
        painter_.setBackgroundMode(transparent_text_ ? Qt::TransparentMode : Qt::OpaqueMode);
    }
    run_.clear();
    run_ends_inside_ = false;
}

void VectorCanvas::fill_circle(int32_t centre_x, int32_t centre_y, int32_t radius) {
    end_run();
    const int64_t r = std::max(radius, 0);
    const QSize picture(width_, height_);
    if (!visible_box(centre_x - r, centre_y - r, 2 * r + 1, 2 * r + 1, picture)) return;
    painter_.setBrush(transparent_text_ ? QBrush(Qt::NoBrush) : QBrush(colour_));
    // The stroke's outer half reaches the outer pixels' edges, as on the image.
    painter_.drawEllipse(QPointF(centre_x + kPixelCentre, centre_y + kPixelCentre),
                         static_cast<double>(r), static_cast<double>(r));
    painter_.setBrush(Qt::NoBrush);
}

void VectorCanvas::draw_text(int32_t left, int32_t top, std::string_view text) {
    end_run();
    if (text.empty()) return;
    const QString string = to_qstring(text);
    if (!visible_box(left, top, metrics_.horizontalAdvance(string), metrics_.height(),
                     QSize(width_, height_))) {
        return;
    }
    painter_.drawText(QPointF(left, static_cast<double>(top) + metrics_.ascent()), string);
}

int32_t VectorCanvas::text_width(std::string_view text) {
    if (text.empty()) return 0;
    return metrics_.horizontalAdvance(to_qstring(text));
}

int32_t VectorCanvas::text_height(std::string_view text) {
    if (text.empty()) return 0;
    return metrics_.height();
}

void VectorCanvas::set_transparent_text(bool transparent) {
    end_run();
    transparent_text_ = transparent;
    painter_.setBackgroundMode(transparent ? Qt::TransparentMode : Qt::OpaqueMode);
}

}  // namespace schnittpunkt
