#pragma once

#include <string>
#include <string_view>

namespace schnittpunkt {

// Collects the lines of standard output and writes them in large blocks, so that a batch of
// many short lines costs few system calls. A block is written when it is full at the end of a
// line and on flush(); nothing is written on destruction, so every command ends with flush().
// A failed write throws IoFailure.
class OutputBuffer {
  public:
    explicit OutputBuffer(int fd);
    OutputBuffer(const OutputBuffer&) = delete;
    OutputBuffer& operator=(const OutputBuffer&) = delete;

    void append(std::string_view text);
    void append(char c);
    // Appends the LF that ends a line.
    void end_line();
    bool empty() const { return data_.empty(); }
    void flush();

  private:
    int fd_;
    std::string data_;
};

}  // namespace schnittpunkt
