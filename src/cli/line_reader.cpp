#include "cli/line_reader.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "cli/io_failure.h"

namespace schnittpunkt {
namespace {

constexpr size_t kChunkSize = 64 * 1024;

std::string_view without_cr(std::string_view line) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return line;
}

}  // namespace

LineReader::LineReader(int fd, OutputBuffer& out, std::function<void()> before_waiting)
    : fd_(fd), out_(out), before_waiting_(std::move(before_waiting)), buffer_(kChunkSize) {}

bool LineReader::next(std::string_view& line) {
    size_t searched = begin_;
    for (;;) {
        const char* start = buffer_.data() + begin_;
        const void* lf = std::memchr(buffer_.data() + searched, '\n', end_ - searched);
        if (lf != nullptr) {
            const size_t length = static_cast<const char*>(lf) - start;
            line = without_cr(std::string_view(start, length));
            begin_ += length + 1;
            return true;
        }
        if (at_end_) {
            if (begin_ == end_) return false;
            line = without_cr(std::string_view(start, end_ - begin_));
            begin_ = end_;
            return true;
        }
        searched = end_ - begin_;
        fill();
    }
}

// True when a read would not block: data (or the end) is there, or the input is a file.
bool LineReader::input_waiting() const {
    pollfd input{fd_, POLLIN, 0};
    int ready = 0;
    do {
        ready = ::poll(&input, 1, 0);
    } while (ready < 0 && errno == EINTR);
    return ready != 0;
}

void LineReader::write_answers() {
    if (before_waiting_) before_waiting_();
    out_.flush();
}

// Moves the unfinished line to the front, grows the buffer when that line fills it, and reads
// what follows.
void LineReader::fill() {
    std::memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
    end_ -= begin_;
    begin_ = 0;
    if (end_ == buffer_.size()) buffer_.resize(buffer_.size() * 2);
    if ((before_waiting_ || !out_.empty()) && !input_waiting()) write_answers();
    for (;;) {
        const ssize_t got = ::read(fd_, buffer_.data() + end_, buffer_.size() - end_);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            // Standard input shared with a program that made it non-blocking: wait for it.
            pollfd input{fd_, POLLIN, 0};
            ::poll(&input, 1, -1);
            continue;
        }
        if (got < 0) {
            const int error = errno;
            write_answers();
            throw_read_failure("die Standardeingabe", error);
        }
        if (got == 0) at_end_ = true;
        end_ += static_cast<size_t>(got);
        return;
    }
}

}  // namespace schnittpunkt
