#include "ui/print_picture.h"

#include <QPainter>
#include <QPrinter>
#include <algorithm>

#include "picture/vector_canvas.h"

namespace schnittpunkt {

QRectF picture_on_page(QSizeF picture, QSizeF page) {
    const double scale = std::min(page.width() / picture.width(), page.height() / picture.height());
    const QSizeF size = picture * scale;
    return QRectF(QPointF((page.width() - size.width()) / 2.0, 0.0), size);
}

bool print_picture(QPrinter& printer, const DrawingRecord& picture) {
    const int32_t width = picture.width();
    const int32_t height = picture.height();
    if (width <= 0 || height <= 0) return false;
    QPainter painter;
    if (!painter.begin(&printer)) return false;
    // The painter's origin is the printable area's top-left corner, in printer pixels.
    const QRectF place = picture_on_page(QSizeF(width, height), painter.viewport().size());
    painter.translate(place.topLeft());
    painter.scale(place.width() / width, place.height() / height);
    // Cut lines end just outside the picture; the page shows only the picture.
    painter.setClipRect(QRectF(0.0, 0.0, width, height));
    {
        VectorCanvas canvas(painter, width, height);
        picture.replay(canvas);
    }
    return painter.end();
}

}  // namespace schnittpunkt
