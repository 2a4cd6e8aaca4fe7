#pragma once

#include <string>
#include <string_view>

namespace schnittpunkt {

// Collects output and writes it to a file descriptor in large blocks, so that a batch of many
// short lines costs few system calls. Written out when full and on destruction.
class OutputBuffer {
  public:
    explicit OutputBuffer(int fd);
    ~OutputBuffer();
    OutputBuffer(const OutputBuffer&) = delete;
    OutputBuffer& operator=(const OutputBuffer&) = delete;

    void append(std::string_view text);
    void append(char c);
    void flush();

  private:
    void flush_if_full();

    int fd_;
    std::string data_;
};

}  // namespace schnittpunkt
