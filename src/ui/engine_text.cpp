#include "ui/engine_text.h"

#include "expr/cp1252.h"

namespace schnittpunkt {

std::string to_engine_text(const QString& text) {
    std::string bytes;
    bytes.reserve(static_cast<size_t>(text.size()));
    // Read in place (a copy of a long text would need memory Qt cannot report missing); a
    // surrogate pair is one character, so one outside the BMP gives one "?", not two.
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        char32_t code_point = text[i].unicode();
        if (text[i].isHighSurrogate() && i + 1 < size && text[i + 1].isLowSurrogate()) {
            code_point = QChar::surrogateToUcs4(text[i], text[i + 1]);
            ++i;
        }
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
