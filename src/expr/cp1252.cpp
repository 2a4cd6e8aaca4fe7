/*
 * Converts text between UTF-8 and Windows-1252. One direction decodes a sequence and looks its
 * code point up as a byte, the other maps each byte to a code point and encodes it; both use the
 * same table for 0x80-0x9F. Neither reports failure: ill-formed bytes are copied through and
 * characters without a byte become "?", so a round trip can lose text.
 */
#include "expr/cp1252.h"

#include <array>

namespace schnittpunkt {
namespace {

// Fills the five table slots without a character: 0x81, 0x8D, 0x8F, 0x90 and 0x9D.
constexpr char32_t kReplacement = 0xFFFD;

// 0x80-0x9F; everything else is Latin-1.
constexpr std::array<char32_t, 32> kHighControls = {
    0x20AC,       kReplacement, 0x201A, 0x0192, 0x201E, 0x2026,       0x2020, 0x2021,
    0x02C6,       0x2030,       0x0160, 0x2039, 0x0152, kReplacement, 0x017D, kReplacement,
    kReplacement, 0x2018,       0x2019, 0x201C, 0x201D, 0x2022,       0x2013, 0x2014,
    0x02DC,       0x2122,       0x0161, 0x203A, 0x0153, kReplacement, 0x017E, 0x0178,
};

// Does not check for surrogates or range. 0x20AC takes the three-byte branch and gives E2 82 AC.
void append_utf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Decodes one well-formed UTF-8 sequence at text[pos]; returns its length, 0 if ill-formed.
size_t decode_utf8(std::string_view text, size_t pos, char32_t& cp) {
    // pos must be below text.size(), as the lead byte is read before any length check.
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[pos + i]); };
    const unsigned char lead = byte(0);
    size_t length;
    char32_t min;
    // C0 and C1 could only start overlong forms and F5 upwards only values above 0x10FFFF, so the
    // ranges leave them out.
    if (lead < 0x80) {
        cp = lead;
        return 1;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, cp = lead & 0x1F, min = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, cp = lead & 0x0F, min = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, cp = lead & 0x07, min = 0x10000;
    } else {
        return 0;
    }
    if (pos + length > text.size()) return 0;
    for (size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (byte(i) & 0x3F);
    }
    const bool surrogate = cp >= 0xD800 && cp <= 0xDFFF;
    // min catches the overlong forms that the lead byte lets through: E0 80 AF decodes to 0x2F,
    // below 0x800.
    if (cp < min || cp > 0x10FFFF || surrogate) return 0;
    return length;
}

}  // namespace

char32_t cp1252_to_unicode(unsigned char byte) {
    if (byte >= 0x80 && byte <= 0x9F) return kHighControls[byte - 0x80];
    return byte;
}

int unicode_to_cp1252(char32_t code_point) {
    if (code_point < 0x80 || (code_point >= 0xA0 && code_point <= 0xFF)) {
        return static_cast<int>(code_point);
    }
    for (size_t i = 0; i < kHighControls.size(); ++i) {
        // Without the second test U+FFFD would match the first empty slot and come out as 0x81.
        if (kHighControls[i] == code_point && code_point != kReplacement) {
            return static_cast<int>(0x80 + i);
        }
    }
    return -1;
}

std::string utf8_to_cp1252(std::string_view utf8) {
    std::string out;
    // Enough for the whole result, since each pass writes one byte and consumes at least one.
    out.reserve(utf8.size());
    for (size_t pos = 0; pos < utf8.size();) {
        char32_t cp = 0;
        const size_t length = decode_utf8(utf8, pos, cp);
        if (length == 0) {
            // Skips a single byte, so decoding can pick up again at the next one; a lone E9 stays
            // E9.
            out += utf8[pos++];
            continue;
        }
        const int byte = unicode_to_cp1252(cp);
        out += byte < 0 ? '?' : static_cast<char>(byte);
        pos += length;
    }
    return out;
}

std::string cp1252_to_utf8(std::string_view cp1252) {
    std::string out;
    // Only an estimate: 0x80 becomes three bytes, and the string then grows as needed.
    out.reserve(cp1252.size() * 2);
    for (const char c : cp1252) append_utf8(out, cp1252_to_unicode(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace schnittpunkt
