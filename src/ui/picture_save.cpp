/*
 * Turns the plot into SVG or PNG bytes in memory, writes them to a file, and words the message for
 * a failed save.
 */
#include "ui/picture_save.h"

#include <QByteArray>
#include <QFile>
#include <cerrno>
#include <new>
#include <string_view>

#include "expr/cp1252.h"
#include "messages/system_error_text.h"
#include "messages/visible_text.h"
#include "picture/picture_file.h"
#include "picture/picture_format.h"
#include "picture/png_picture.h"
#include "picture/svg_picture.h"

namespace schnittpunkt {

int save_picture_file(const QString& path, const DrawingRecord& record, const QImage& image) {
    QByteArray picture;
    try {
        picture = picture_format_of(path) == PictureFormat::Svg
                      ? svg_picture(record.width(), record.height(),
                                    [&record](Canvas& canvas) { record.replay(canvas); })
                      : png_picture(image);
    } catch (const std::bad_alloc&) {
        // Making the picture reports no errno of its own, so a failed allocation and an empty
        // result both become ENOMEM; nothing has been written to the path by then.
        return ENOMEM;
    }
    if (picture.isEmpty()) return ENOMEM;
    return write_picture_file(
        QFile::encodeName(path).toStdString(),
        std::string_view(picture.constData(), static_cast<size_t>(picture.size())));
}

// The path enters as UTF-8, and the joined message is converted to Windows-1252 once, as a whole.
std::string save_failure_text(const QString& path, int error) {
    return utf8_to_cp1252("Bild kann nicht gespeichert werden: \"" +
                          visible_text(path.toStdString()) + "\": " + german_reason(error));
}

}  // namespace schnittpunkt
