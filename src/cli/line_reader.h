#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "cli/output_buffer.h"

namespace schnittpunkt {

// Reads standard input line by line for a batch. A line ends at LF; a CR before it (or at the
// end of a last line without LF) is dropped. A last line without LF counts; nothing after a
// final LF does. The lines are views into one buffer that is reused from line to line.
//
// As a filter the batch answers each line as soon as it is complete: before waiting for more
// input, the results so far are written out, after before_waiting() has put the answers its
// caller holds back into out. Input that is already waiting is read and answered in large
// blocks. A failed read throws IoFailure (after writing the results so far).
class LineReader {
  public:
    LineReader(int fd, OutputBuffer& out, std::function<void()> before_waiting = {});

    // The next line without its line end; false at the end of the input. The view stays valid
    // until the next call.
    bool next(std::string_view& line);

  private:
    void fill();
    void write_answers();
    bool input_waiting() const;

    int fd_;
    OutputBuffer& out_;
    std::function<void()> before_waiting_;
    std::vector<char> buffer_;
    size_t begin_ = 0;
    size_t end_ = 0;
    bool at_end_ = false;
};

}  // namespace schnittpunkt
