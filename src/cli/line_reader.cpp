#include "cli/line_reader.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace schnittpunkt {
namespace {

constexpr size_t kChunkSize = 64 * 1024;

}  // namespace

LineReader::LineReader(int fd) : fd_(fd), buffer_(kChunkSize) {}

bool LineReader::next(std::string_view& line) {
    size_t searched = begin_;
    for (;;) {
        const char* start = buffer_.data() + begin_;
        const void* lf = std::memchr(buffer_.data() + searched, '\n', end_ - searched);
        if (lf != nullptr) {
            const size_t length = static_cast<const char*>(lf) - start;
            line = std::string_view(start, length);
            begin_ += length + 1;
            return true;
        }
        if (at_end_) {
            if (begin_ == end_) return false;
            line = std::string_view(start, end_ - begin_);
            begin_ = end_;
            return true;
        }
        searched = end_ - begin_;
        fill();
    }
}

// Moves the unfinished line to the front, grows the buffer when that line fills it, and reads
// what follows.
bool LineReader::fill() {
    std::memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
    end_ -= begin_;
    begin_ = 0;
    if (end_ == buffer_.size()) buffer_.resize(buffer_.size() * 2);
    for (;;) {
        const ssize_t got = ::read(fd_, buffer_.data() + end_, buffer_.size() - end_);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) {
            at_end_ = true;
            return false;
        }
        end_ += static_cast<size_t>(got);
        return true;
    }
}

}  // namespace schnittpunkt
