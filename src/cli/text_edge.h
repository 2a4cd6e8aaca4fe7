#pragma once

#include <string>
#include <string_view>

#include "cli/output_buffer.h"

namespace schnittpunkt {

// The engine's texts are Windows-1252 bytes; everything the program reads and writes is UTF-8.
// ASCII is the same in both, so pure ASCII passes through without a copy. Control characters
// are written visibly ("\0", "\x01").

// The Windows-1252 form of a UTF-8 text; the view is either `utf8` itself or `scratch`.
std::string_view engine_text(std::string_view utf8, std::string& scratch);

// Appends a Windows-1252 text as UTF-8.
void append_utf8(OutputBuffer& out, std::string_view cp1252);

// The UTF-8 form of a Windows-1252 text, for single messages.
std::string utf8_text(std::string_view cp1252);

}  // namespace schnittpunkt
