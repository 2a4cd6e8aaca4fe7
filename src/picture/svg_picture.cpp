#include "picture/svg_picture.h"

#include <QBuffer>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgGenerator>

#include "picture/vector_canvas.h"

namespace schnittpunkt {

namespace {

// Qt gives the document's size in millimetres, rounded; the picture's size is whole pixels, so
// the root's width and height become exactly those (user units, as the view box).
QByteArray with_pixel_size(const QByteArray& document, int32_t width, int32_t height) {
    static const QRegularExpression root_size(
        QStringLiteral(R"(<svg\s+width="[^"]*"\s+height="[^"]*")"));
    QString text = QString::fromUtf8(document);
    const QRegularExpressionMatch match = root_size.match(text);
    if (!match.hasMatch()) return document;
    text.replace(match.capturedStart(), match.capturedLength(),
                 QStringLiteral(R"(<svg width="%1" height="%2")").arg(width).arg(height));
    return text.toUtf8();
}

}  // namespace

QByteArray svg_picture(int32_t width, int32_t height, const std::function<void(Canvas&)>& draw) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setSize(QSize(width, height));
    generator.setViewBox(QRect(0, 0, width, height));
    generator.setTitle(QStringLiteral("Schnittpunkt"));
    generator.setDescription(QString());
    {
        QPainter painter;
        if (!painter.begin(&generator)) return {};
        VectorCanvas canvas(painter, width, height);
        draw(canvas);
    }
    return with_pixel_size(buffer.data(), width, height);
}

}  // namespace schnittpunkt
