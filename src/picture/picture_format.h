#pragma once

#include <QString>

namespace schnittpunkt {

enum class PictureFormat { Png, Svg };

// The suffix picks the format: ".svg" (in any case) is SVG, every other name PNG.
PictureFormat picture_format_of(const QString& path);

// The file name for a picture saved in the chosen format: a name that ends in ".png" or ".svg"
// (in any case) says its format itself and stays; any other gets the chosen format's suffix.
QString with_picture_suffix(const QString& path, PictureFormat chosen);

}  // namespace schnittpunkt
