#include "picture/svg_picture.h"

#include <QPainter>
#include <QRegularExpression>
#include <QSvgGenerator>
#include <memory>
#include <new>

#include "picture/memory_device.h"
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

// The SVG generator writes the whole document when its painter ends. QPainter's destructor would
// end an active painter itself, where running out of memory aborts the program; so the painter
// is ended here, where std::bad_alloc reaches the caller, and given up when even that fails.
class EndedPainter {
  public:
    EndedPainter() : painter_(std::make_unique<QPainter>()) {}
    ~EndedPainter() {
        if (!painter_->isActive()) return;
        try {
            painter_->end();
        } catch (const std::bad_alloc&) {
            (void)painter_.release();  // its destructor would only try once more
        }
    }
    EndedPainter(const EndedPainter&) = delete;
    EndedPainter& operator=(const EndedPainter&) = delete;

    QPainter& operator*() { return *painter_; }

  private:
    std::unique_ptr<QPainter> painter_;
};

}  // namespace

QByteArray svg_picture(int32_t width, int32_t height, const std::function<void(Canvas&)>& draw) {
    QByteArray document;
    MemoryDevice buffer(&document);
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setSize(QSize(width, height));
    generator.setViewBox(QRect(0, 0, width, height));
    generator.setTitle(QStringLiteral("Schnittpunkt"));
    generator.setDescription(QString());
    EndedPainter painter;
    if (!(*painter).begin(&generator)) return {};
    {
        VectorCanvas canvas(*painter, width, height);
        draw(canvas);
        canvas.finish();
    }
    const bool ended = (*painter).end();
    if (buffer.out_of_memory()) throw std::bad_alloc();
    if (!ended) return {};
    return with_pixel_size(document, width, height);
}

}  // namespace schnittpunkt
