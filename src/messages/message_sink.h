#pragma once

#include <string_view>

namespace schnittpunkt {

// Where the drawing and search code shows a modal message box (title and text, Windows-1252).
// The call returns when the user has closed the box.
class MessageSink {
  public:
    virtual ~MessageSink() = default;
    virtual void show_message(std::string_view title, std::string_view text) = 0;
};

}  // namespace schnittpunkt
