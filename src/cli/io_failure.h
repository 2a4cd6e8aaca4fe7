#pragma once

#include <exception>
#include <string>
#include <string_view>

#include "messages/system_error_text.h"

namespace schnittpunkt {

constexpr int kExitIo = 3;

// A failed read or write of a standard stream. The message is German and complete; it is empty
// for a closed pipe, where nobody reads any more and the program ends quietly.
class IoFailure : public std::exception {
  public:
    explicit IoFailure(std::string message) : message_(std::move(message)) {}
    const char* what() const noexcept override { return message_.c_str(); }
    const std::string& message() const { return message_; }

  private:
    std::string message_;
};

// Throws the failure of reading (or writing) `stream` with the errno value `error`.
[[noreturn]] void throw_read_failure(std::string_view stream, int error);
[[noreturn]] void throw_write_failure(std::string_view stream, int error);

}  // namespace schnittpunkt
