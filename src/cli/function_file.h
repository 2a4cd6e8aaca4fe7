#pragma once

#include <string>

namespace schnittpunkt {

// An input of the window holds at most this many characters; a function file as well.
constexpr size_t kMaxFunctionLength = 16 * 1024 * 1024;

enum class FunctionFileStatus { Read, TooLong };

// Reads the function in the file at `path` ("-": standard input) as UTF-8 into its engine
// text (Windows-1252); one final LF or CR LF is not part of it. Reads no further than a text
// too long can be, so an endless input ends too. A file that cannot be read throws IoFailure.
FunctionFileStatus read_function_file(const std::string& path, std::string& engine_text);

}  // namespace schnittpunkt
