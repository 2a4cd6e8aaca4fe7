#pragma once

#include <string>
#include <string_view>

namespace schnittpunkt {

// Writes a finished picture to `path`, a file name used byte for byte ("-" is standard output).
// A regular or missing file is replaced only once the whole picture is on disk (written to a
// temporary file beside it, then renamed over it, and the folder synced), so a failed save
// leaves the old file as it was; a replaced file keeps its permissions, and its owner and group
// where the process may set them. A link is followed and its target replaced; a link to a missing
// file gets that file, created through the link. A device or a FIFO is written directly, never
// renamed over. SIGTERM, SIGHUP and SIGINT during the save remove what it made before they end
// the program. Every write and the close are checked. Returns 0, or the errno value of the call
// that failed.
int write_picture_file(const std::string& path, std::string_view bytes);

}  // namespace schnittpunkt
