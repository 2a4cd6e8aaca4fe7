#pragma once

#include <string_view>

#include "messages/message_sink.h"

namespace schnittpunkt {

// Each message box becomes one stderr line "<title>: <text>" in UTF-8, in the order shown.
class StderrMessageSink final : public MessageSink {
  public:
    void show_message(std::string_view title, std::string_view text) override;
    int count() const { return count_; }

  private:
    int count_ = 0;
};

}  // namespace schnittpunkt
