#pragma once

#include <QByteArray>
#include <QImage>
#include <cstdint>

namespace schnittpunkt {

// The rows of a picture, each of 32-bit pixels (B, G, R and an unused byte in memory), asked
// for from the top down, once for each pass over the picture.
class PictureRows {
  public:
    virtual ~PictureRows() = default;
    virtual const QRgb* row(int32_t y) = 0;
};

struct PictureLayout {
    int32_t width;
    int32_t height;
    int dots_per_meter_x;
    int dots_per_meter_y;
};

// As png_picture, for rows made one after another.
QByteArray png_of_rows(const PictureLayout& layout, PictureRows& rows);

// The picture as the bytes of a PNG file (8-bit RGB or a palette, opaque); empty when it cannot
// be encoded. Throws std::bad_alloc when the memory left cannot hold the file.
QByteArray png_picture(const QImage& image);

}  // namespace schnittpunkt
