#pragma once

#include <QObject>

namespace schnittpunkt {

class MainWindow;

// The longest text an input takes: 16 MiB of characters, where Qt's own limit would cut a paste
// silently at 32,767.
constexpr int kMaxInputLength = 16 * 1024 * 1024;

// Lets each input of the window hold up to kMaxInputLength characters and refuses, with a
// message, a paste or drop that would make it longer; the input then keeps its text.
class InputLengthGuard final : public QObject {
    Q_OBJECT
  public:
    explicit InputLengthGuard(MainWindow& window);

  private:
    void refused();

    MainWindow& window_;
    bool message_pending_ = false;
};

}  // namespace schnittpunkt
