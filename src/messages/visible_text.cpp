/*
 * Copies text byte by byte, replacing control characters with printable escapes.
 */
#include "messages/visible_text.h"

#include <algorithm>

namespace schnittpunkt {
namespace {

bool is_control(char c) {
    // Where char is signed, bytes from 0x80 up are negative and would pass as below 0x20 without
    // the cast.
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7F;
}

}  // namespace

bool has_control_characters(std::string_view text) {
    return std::any_of(text.begin(), text.end(), is_control);
}

// A backslash in the text is not escaped, so the result cannot be turned back unambiguously.
void append_visible(std::string& out, std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    for (const char c : text) {
        if (!is_control(c)) {
            out += c;
        } else if (c == '\0') {
            out += "\\0";
        } else {
            const auto byte = static_cast<unsigned char>(c);
            out += "\\x";
            out += kHex[byte >> 4];
            out += kHex[byte & 0xF];
        }
    }
}

std::string visible_text(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    append_visible(out, text);
    return out;
}

}  // namespace schnittpunkt
