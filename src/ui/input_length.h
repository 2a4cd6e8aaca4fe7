#pragma once

#include <QObject>

class QEvent;
class QKeyEvent;

namespace schnittpunkt {

class InputField;
class MainWindow;

// The longest text an input takes: 16 MiB of characters, where Qt's own limit would cut a paste
// silently at 32,767.
constexpr int kMaxInputLength = 16 * 1024 * 1024;

// Whether Qt's line edit inserts the key's text, by its own rule.
bool types_text(const QKeyEvent& key);
// Whether a paste key takes the selection rather than the clipboard.
bool pastes_from_selection(const QKeyEvent& key);

// Lets each input of the window hold up to kMaxInputLength characters and refuses, with a
// message, every text that would make it longer before Qt inserts any of it; the input then
// keeps its text. Qt's own limit would cut such a text in time quadratic in its length. An edit
// the memory left cannot hold gets its message too.
class InputLengthGuard final : public QObject {
    Q_OBJECT
  public:
    explicit InputLengthGuard(MainWindow& window);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void show_context_menu(InputField& edit, QEvent& event);
    void paste_if_it_fits(InputField& edit);
    enum class Refusal { TooLong, OutOfMemory };
    void refused(Refusal why);

    MainWindow& window_;
    bool message_pending_ = false;
};

}  // namespace schnittpunkt
