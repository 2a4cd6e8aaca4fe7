#pragma once

#include <string_view>
#include <vector>

namespace schnittpunkt {

// Reads a file descriptor line by line, lines ending at LF only (a CR stays part of its line).
// A last line without LF counts; nothing after a final LF does. The lines are views into one
// buffer that is reused from line to line.
class LineReader {
  public:
    explicit LineReader(int fd);

    // The next line without its LF; false at the end of the input. The view stays valid until
    // the next call.
    bool next(std::string_view& line);

  private:
    bool fill();

    int fd_;
    std::vector<char> buffer_;
    size_t begin_ = 0;
    size_t end_ = 0;
    bool at_end_ = false;
};

}  // namespace schnittpunkt
