#include "picture/png_picture.h"

#include <QBuffer>

namespace schnittpunkt {

QByteArray png_picture(const QImage& image, int quality) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG", quality)) return {};
    return bytes;
}

}  // namespace schnittpunkt
