#pragma once

#include <QByteArray>
#include <QImage>

namespace schnittpunkt {

// The picture as the bytes of a PNG file (8-bit RGB, opaque); empty when it cannot be encoded.
QByteArray png_picture(const QImage& image);

}  // namespace schnittpunkt
