#pragma once

#include <QByteArray>
#include <QImage>

namespace schnittpunkt {

// The picture as the bytes of a PNG file (8-bit RGB or a palette, opaque); empty when it cannot
// be encoded. Throws std::bad_alloc when the memory left cannot hold the file.
QByteArray png_picture(const QImage& image);

}  // namespace schnittpunkt
