#include "ui/input_length.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDropEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMetaObject>
#include <QMimeData>
#include <QMouseEvent>
#include <optional>

#include "ui/input_field.h"
#include "ui/main_window.h"
#include "ui/widget_table.h"

namespace schnittpunkt {
namespace {

// The characters an event would put into a line edit, and whether they take the place of its
// selection.
struct Insertion {
    qsizetype length = 0;
    bool replaces_selection = true;
};

qsizetype clipboard_length(QClipboard::Mode mode) {
    return QGuiApplication::clipboard()->text(mode).size();
}

std::optional<Insertion> key_insertion(const QKeyEvent& key) {
    if (key.matches(QKeySequence::Paste)) {
        return Insertion{clipboard_length(pastes_from_selection(key) ? QClipboard::Selection
                                                                     : QClipboard::Clipboard)};
    }
    if (types_text(key)) return Insertion{key.text().size()};
    return std::nullopt;
}

// What `event` would insert into `edit`, read before Qt handles it: typing, an input method's
// text, Ctrl+V and Shift+Insert (Ctrl+Shift+Insert from the selection), the middle button and
// a drop; nothing for an event that inserts no text.
std::optional<Insertion> insertion_of(const InputField& edit, QEvent& event) {
    if (edit.isReadOnly()) return std::nullopt;
    switch (event.type()) {
        case QEvent::KeyPress:
            return key_insertion(static_cast<const QKeyEvent&>(event));
        case QEvent::InputMethod:
            return Insertion{static_cast<const QInputMethodEvent&>(event).commitString().size()};
        case QEvent::MouseButtonRelease:
            // The middle button inserts the selection at the cursor; Qt drops the input's own
            // selection first.
            if (static_cast<const QMouseEvent&>(event).button() != Qt::MiddleButton ||
                !QGuiApplication::clipboard()->supportsSelection()) {
                return std::nullopt;
            }
            return Insertion{clipboard_length(QClipboard::Selection), false};
        case QEvent::Drop: {
            const QMimeData* data = static_cast<const QDropEvent&>(event).mimeData();
            if (data == nullptr || !data->hasText()) return std::nullopt;
            return Insertion{data->text().size(), false};
        }
        default:
            return std::nullopt;
    }
}

bool fits(const InputField& edit, const Insertion& insertion) {
    const qsizetype kept =
        edit.length() - (insertion.replaces_selection ? edit.selection_length_in_text() : 0);
    return insertion.length <= kMaxInputLength - kept;
}

}  // namespace

// The keys whose text Qt's line edit inserts, by its own rule: a printable character, a format
// character or a private-use one, and no Ctrl or Ctrl+Shift (AltGr, which is Ctrl+Alt, types).
bool types_text(const QKeyEvent& key) {
    const QString text = key.text();
    if (text.isEmpty()) return false;
    const QChar first = text.front();
    if (first.category() == QChar::Other_Format) return true;
    const Qt::KeyboardModifiers modifiers = key.modifiers();
    if (modifiers == Qt::ControlModifier ||
        modifiers == (Qt::ShiftModifier | Qt::ControlModifier)) {
        return false;
    }
    return first.isPrint() || first.category() == QChar::Other_PrivateUse ||
           (first.isHighSurrogate() && text.size() > 1);
}

bool pastes_from_selection(const QKeyEvent& key) {
    // Qt takes Ctrl+Shift+Insert, where it is a paste at all, from the selection.
    return key.key() == Qt::Key_Insert &&
           key.modifiers() == (Qt::ControlModifier | Qt::ShiftModifier);
}

InputLengthGuard::InputLengthGuard(MainWindow& window) : QObject(&window), window_(window) {
    for (const InputLabel& pair : kInputLabels) {
        InputField* field = window.input(pair.input);
        field->installEventFilter(this);
        connect(field, &InputField::out_of_memory, this, [this] { refused(Refusal::OutOfMemory); });
    }
}

bool InputLengthGuard::eventFilter(QObject* watched, QEvent* event) {
    auto* edit = qobject_cast<InputField*>(watched);
    if (edit == nullptr) return false;
    if (event->type() == QEvent::ContextMenu) {
        show_context_menu(*edit, *event);
        return true;
    }
    const std::optional<Insertion> insertion = insertion_of(*edit, *event);
    if (!insertion || fits(*edit, *insertion)) return false;
    event->ignore();  // a refused drop tells its source that nothing was dropped
    refused(Refusal::TooLong);
    return true;
}

// Qt's own menu for the input, with its paste checked like the others. The paste entry is found
// by the text Qt gives it, in whatever language Qt speaks.
void InputLengthGuard::show_context_menu(InputField& edit, QEvent& event) {
    QMenu* menu = edit.create_context_menu();
    if (menu == nullptr) return;
    const QString paste_text = QCoreApplication::translate("QLineEdit", "&Paste");
    for (QAction* action : menu->actions()) {
        if (action->text().section(u'\t', 0, 0) != paste_text) continue;
        QObject::disconnect(action, &QAction::triggered, nullptr, nullptr);
        connect(action, &QAction::triggered, &edit, [this, &edit] { paste_if_it_fits(edit); });
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(static_cast<const QContextMenuEvent&>(event).globalPos());
}

void InputLengthGuard::paste_if_it_fits(InputField& edit) {
    if (fits(edit, Insertion{clipboard_length(QClipboard::Clipboard)})) {
        edit.paste_from(false);
    } else {
        refused(Refusal::TooLong);
    }
}

void InputLengthGuard::refused(Refusal why) {
    // The box opens once the event has been refused, outside Qt's editing and drag code.
    if (message_pending_) return;
    message_pending_ = true;
    QMetaObject::invokeMethod(
        this,
        [this, why] {
            message_pending_ = false;
            if (why == Refusal::TooLong) {
                window_.show_input_too_long();
            } else {
                window_.show_input_out_of_memory();
            }
        },
        Qt::QueuedConnection);
}

}  // namespace schnittpunkt
