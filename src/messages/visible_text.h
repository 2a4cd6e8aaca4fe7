#pragma once

#include <string>
#include <string_view>

namespace schnittpunkt {

// Texts that reach a reader (messages, results) show their control characters as escapes, so
// that nothing in them is silent or moves the terminal: NUL is written "\0", the other
// characters below 0x20 and DEL "\x01" ... "\x1f", "\x7f". Other bytes stay, so a UTF-8 or a
// Windows-1252 text stays what it was.
bool has_control_characters(std::string_view text);
void append_visible(std::string& out, std::string_view text);
std::string visible_text(std::string_view text);

}  // namespace schnittpunkt
