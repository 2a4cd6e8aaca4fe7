/*
 * Judges a picture's format by the end of its name alone, without opening the file.
 */
#include "picture/picture_format.h"

namespace schnittpunkt {

PictureFormat picture_format_of(const QString& path) {
    return path.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive) ? PictureFormat::Svg
                                                                      : PictureFormat::Png;
}

QString with_picture_suffix(const QString& path, PictureFormat chosen) {
    if (path.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive) ||
        path.endsWith(QStringLiteral(".png"), Qt::CaseInsensitive)) {
        return path;
    }
    // Added, not swapped: "plot.jpg" with Svg chosen becomes "plot.jpg.svg", which
    // picture_format_of then reads as Svg.
    return path + (chosen == PictureFormat::Svg ? QStringLiteral(".svg") : QStringLiteral(".png"));
}

}  // namespace schnittpunkt
