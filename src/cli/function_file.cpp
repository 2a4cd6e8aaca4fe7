/*
 * Reads a function text from a file or standard input into memory, up to a byte limit, and
 * converts it from UTF-8 to Windows-1252. The length is tested twice, in bytes before the
 * conversion and in characters after it. A failed read leaves as an exception, a text that is too
 * long as a status.
 */
#include "cli/function_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "cli/io_failure.h"
#include "expr/cp1252.h"

namespace schnittpunkt {
namespace {

// A character takes at most four bytes of UTF-8, and the line end two more.
constexpr size_t kMaxFileBytes = 4 * kMaxFunctionLength + 2;
constexpr size_t kFirstReadSize = 64 * 1024;

std::string stream_name(const std::string& path) {
    return path == "-" ? "die Standardeingabe" : "die Datei \"" + path + "\"";
}

[[noreturn]] void cannot_read(const std::string& path, int error) {
    if (error == ENOENT) {
        throw IoFailure("schnittpunkt-cli: " + stream_name(path) + " gibt es nicht");
    }
    throw_read_failure(stream_name(path), error);
}

// The whole input, or its first `limit` + 1 bytes where it is longer.
std::string read_at_most(int fd, const std::string& path, size_t limit) {
    std::string bytes;
    size_t size = 0;
    while (size <= limit) {
        // With 40000 bytes read, the buffer grows to 80000; it is capped at limit + 1. Since size
        // is at most limit here, there is room for at least one byte, so a count of 0 means the
        // end of the input and not a full buffer.
        bytes.resize(std::min(limit + 1, std::max(2 * size, kFirstReadSize)));
        const ssize_t count = ::read(fd, bytes.data() + size, bytes.size() - size);
        if (count == 0) break;
        if (count < 0) {
            if (errno == EINTR) continue;
            cannot_read(path, errno);
        }
        size += static_cast<size_t>(count);
    }
    bytes.resize(size);
    return bytes;
}

std::string read_input(const std::string& path) {
    if (path == "-") return read_at_most(STDIN_FILENO, path, kMaxFileBytes);
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) cannot_read(path, errno);
    // cannot_read throws out of read_at_most, so the descriptor has to be closed on that path as
    // well.
    try {
        std::string bytes = read_at_most(fd, path, kMaxFileBytes);
        ::close(fd);
        return bytes;
    } catch (...) {
        ::close(fd);
        throw;
    }
}

// Removes one line end at most: "x\r\n" becomes "x", "x\n\n" keeps its first LF, and a lone final
// CR stays.
void drop_final_line_end(std::string& bytes) {
    if (!bytes.ends_with('\n')) return;
    bytes.pop_back();
    if (bytes.ends_with('\r')) bytes.pop_back();
}

}  // namespace

FunctionFileStatus read_function_file(const std::string& path, std::string& engine_text) {
    std::string bytes = read_input(path);
    // The input may have been cut off inside a character, so it is turned away before the
    // conversion; engine_text is left as it was.
    if (bytes.size() > kMaxFileBytes) return FunctionFileStatus::TooLong;
    drop_final_line_end(bytes);
    engine_text = utf8_to_cp1252(bytes);
    // A text of one-byte characters can be almost four times too long and still pass the byte
    // limit; it is caught here, after engine_text has been filled.
    return engine_text.size() > kMaxFunctionLength ? FunctionFileStatus::TooLong
                                                   : FunctionFileStatus::Read;
}

}  // namespace schnittpunkt
