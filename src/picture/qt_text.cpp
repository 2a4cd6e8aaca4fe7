/*
 * Turns each Windows-1252 byte into one UTF-16 unit, passing through unsigned char so that bytes
 * from 0x80 up stay positive.
 */
#include "picture/qt_text.h"

#include "expr/cp1252.h"

namespace schnittpunkt {

QString to_qstring(std::string_view cp1252) {
    QString text;
    text.reserve(static_cast<qsizetype>(cp1252.size()));
    for (const char byte : cp1252) {
        text.append(
            QChar(static_cast<char16_t>(cp1252_to_unicode(static_cast<unsigned char>(byte)))));
    }
    return text;
}

}  // namespace schnittpunkt
