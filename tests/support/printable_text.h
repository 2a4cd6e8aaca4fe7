#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace schnittpunkt {

// A text quoted for a test's name: control characters and bytes above ASCII as \xNN, so that
// the name stays on one line and names the case.
inline std::string printable_text(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte >= 0x7F) {
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            out += escaped;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

}  // namespace schnittpunkt
