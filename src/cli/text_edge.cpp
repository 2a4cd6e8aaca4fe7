/*
 * Converts text between the engine's Windows-1252 and the UTF-8 outside, testing first whether the
 * conversion can be skipped.
 */
#include "cli/text_edge.h"

#include <algorithm>

#include "expr/cp1252.h"
#include "messages/visible_text.h"

namespace schnittpunkt {
namespace {

bool is_ascii(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Printable ASCII, the same in both encodings and shown as it is.
bool is_plain(std::string_view text) {
    // Where char is signed, bytes from 0x80 up are negative and fail the first comparison; where
    // it is unsigned, they fail the second.
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c < 0x7F; });
}

}  // namespace

std::string_view engine_text(std::string_view utf8, std::string& scratch) {
    if (is_ascii(utf8)) return utf8;
    scratch = utf8_to_cp1252(utf8);
    return scratch;
}

void append_utf8(OutputBuffer& out, std::string_view cp1252) {
    if (is_plain(cp1252)) {
        out.append(cp1252);
    } else {
        out.append(utf8_text(cp1252));
    }
}

std::string utf8_text(std::string_view cp1252) {
    return visible_text(cp1252_to_utf8(cp1252));
}

}  // namespace schnittpunkt
