#include "ui/engine_text.h"

#include <QList>

#include "expr/cp1252.h"

namespace schnittpunkt {

std::string to_engine_text(const QString& text) {
    std::string bytes;
    bytes.reserve(static_cast<size_t>(text.size()));
    // toUcs4 joins surrogate pairs, so a character outside the BMP gives one "?", not two.
    for (const char32_t code_point : text.toUcs4()) {
        const int byte = unicode_to_cp1252(code_point);
        bytes += byte < 0 ? '?' : static_cast<char>(byte);
    }
    return bytes;
}

QString from_engine_text(std::string_view bytes) {
    std::u32string code_points;
    code_points.reserve(bytes.size());
    for (const char byte : bytes) {
        code_points += cp1252_to_unicode(static_cast<unsigned char>(byte));
    }
    return QString::fromUcs4(code_points.data(), static_cast<qsizetype>(code_points.size()));
}

}  // namespace schnittpunkt
