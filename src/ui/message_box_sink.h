#pragma once

#include <QWidget>

#include "messages/message_sink.h"

namespace schnittpunkt {

// Modal message boxes with a title, a text and an OK button, without an icon, owned by the
// given window.
class MessageBoxSink final : public MessageSink {
  public:
    explicit MessageBoxSink(QWidget* owner) : owner_(owner) {}
    void show_message(std::string_view title, std::string_view text) override;

  private:
    QWidget* owner_;
};

// The same box outside any window, for failures before the window exists.
void show_message_box(QWidget* owner, const QString& title, const QString& text);

}  // namespace schnittpunkt
