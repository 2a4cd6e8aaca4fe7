#include "ui/input_length.h"

#include <QLineEdit>
#include <QMetaObject>
#include <QValidator>

#include "ui/main_window.h"
#include "ui/widget_table.h"

namespace schnittpunkt {
namespace {

// Qt cuts an insertion at the input's maximum length before it asks the validator, so the
// maximum is one above the limit: a text that reaches it was cut, and is refused whole.
class LengthLimit final : public QValidator {
  public:
    LengthLimit(QObject* parent, std::function<void()> on_refusal)
        : QValidator(parent), on_refusal_(std::move(on_refusal)) {}

    State validate(QString& text, int&) const override {
        if (text.size() <= kMaxInputLength) return Acceptable;
        on_refusal_();
        return Invalid;
    }

  private:
    std::function<void()> on_refusal_;
};

}  // namespace

InputLengthGuard::InputLengthGuard(MainWindow& window) : QObject(&window), window_(window) {
    for (const InputLabel& pair : kInputLabels) {
        QLineEdit* edit = window.input(pair.input);
        edit->setMaxLength(kMaxInputLength + 1);
        edit->setValidator(new LengthLimit(edit, [this] { refused(); }));
    }
}

void InputLengthGuard::refused() {
    // The box opens once the input has finished refusing, outside Qt's editing code.
    if (message_pending_) return;
    message_pending_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            message_pending_ = false;
            window_.show_input_too_long();
        },
        Qt::QueuedConnection);
}

}  // namespace schnittpunkt
