#include "cli/text_edge.h"

#include <algorithm>

#include "expr/cp1252.h"

namespace schnittpunkt {
namespace {

bool is_ascii(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

}  // namespace

std::string_view engine_text(std::string_view utf8, std::string& scratch) {
    if (is_ascii(utf8)) return utf8;
    scratch = utf8_to_cp1252(utf8);
    return scratch;
}

void append_utf8(OutputBuffer& out, std::string_view cp1252) {
    if (is_ascii(cp1252)) {
        out.append(cp1252);
    } else {
        out.append(cp1252_to_utf8(cp1252));
    }
}

std::string utf8_text(std::string_view cp1252) {
    return cp1252_to_utf8(cp1252);
}

}  // namespace schnittpunkt
