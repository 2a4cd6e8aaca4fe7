/*
 * Gathers text in data_ and writes it to fd_ in blocks. Appending only grows the buffer;
 * end_line() flushes once 64 KiB are reached, so such a block stops at a line end.
 */
#include "cli/output_buffer.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

#include "cli/io_failure.h"

namespace schnittpunkt {
namespace {

constexpr size_t kBlockSize = 64 * 1024;

}  // namespace

OutputBuffer::OutputBuffer(int fd) : fd_(fd) {
    data_.reserve(kBlockSize + 4096);
}

void OutputBuffer::append(std::string_view text) {
    data_.append(text);
}

void OutputBuffer::append(char c) {
    data_.push_back(c);
}

void OutputBuffer::end_line() {
    data_.push_back('\n');
    if (data_.size() >= kBlockSize) flush();
}

void OutputBuffer::flush() {
    size_t done = 0;
    while (done < data_.size()) {
        const ssize_t written = ::write(fd_, data_.data() + done, data_.size() - done);
        if (written < 0 && errno == EINTR) continue;
        if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            // Standard output shared with a program that made it non-blocking: wait for room.
            pollfd output{fd_, POLLOUT, 0};
            ::poll(&output, 1, -1);
            continue;
        }
        if (written < 0) {
            // Emptied before the throw, so that a later flush() does not send these bytes again.
            data_.clear();
            throw_write_failure("die Standardausgabe", errno);
        }
        // write() may take only a part: of 65600 bytes with 40000 taken, the next pass sends the
        // remaining 25600.
        done += static_cast<size_t>(written);
    }
    data_.clear();
}

}  // namespace schnittpunkt
