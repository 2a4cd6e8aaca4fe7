#pragma once

#include <string>
#include <string_view>

namespace schnittpunkt {

// Writes a finished picture to `path`, a file name used byte for byte ("-" is standard output).
// A regular or missing file is replaced only once the whole picture is on disk (written to a
// temporary file beside it, then renamed over it), so a failed save leaves the old file as it
// was; a device or a FIFO is written directly, never renamed over. Every write and the close
// are checked. Returns 0, or the errno value of the call that failed.
int write_picture_file(const std::string& path, std::string_view bytes);

}  // namespace schnittpunkt
