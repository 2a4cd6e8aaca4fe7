#pragma once

#include <string>
#include <string_view>

namespace schnittpunkt {

// The engine's texts are Windows-1252 bytes; these convert at the program's edges.
char32_t cp1252_to_unicode(unsigned char byte);  // U+FFFD for the five unassigned bytes
int unicode_to_cp1252(char32_t code_point);      // -1 when Windows-1252 has no such character

// A character Windows-1252 cannot hold becomes "?"; a byte that is not valid UTF-8 is taken as
// that Windows-1252 byte.
std::string utf8_to_cp1252(std::string_view utf8);
std::string cp1252_to_utf8(std::string_view cp1252);

}  // namespace schnittpunkt
