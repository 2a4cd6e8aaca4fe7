// How a user's events reach an input's whole text: the keys, an input method, a drop, the
// middle button and the context menu; and the marks beside the window.
#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDropEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

#include "ui/input_field.h"
#include "ui/input_length.h"

namespace schnittpunkt {
namespace {

// Both paintEvent and update_margins measure this character, so the margin kept free is as wide as
// the mark drawn in it.
constexpr QChar kEllipsis(0x2026);

// Qt's own text of a line edit's menu entry, in whatever language Qt speaks.
QString menu_text(const char* source) {
    // The context and the source text, with its "&", must be those Qt uses for the entry. Without
    // a translation the source text itself comes back and still matches an untranslated menu.
    return QCoreApplication::translate("QLineEdit", source);
}

}  // namespace

// Takes Qt's standard menu and swaps what its known entries do; an entry with another text keeps
// Qt's action. The caller has to show and delete the menu.
QMenu* InputField::create_context_menu() {
    QMenu* menu = createStandardContextMenu();
    if (menu == nullptr) return nullptr;
    for (QAction* action : menu->actions()) {
        // The entry's text may carry its shortcut after a tab, so "&Undo\tCtrl+Z" is compared as
        // "&Undo".
        const QString name = action->text().section(u'\t', 0, 0);
        const auto rewire = [this, action](void (InputField::*run)()) {
            // Qt's own connection has to go first, or one click would run both the line edit's
            // action on the window and the one connected here.
            QObject::disconnect(action, &QAction::triggered, nullptr, nullptr);
            connect(action, &QAction::triggered, this,
                    [this, run] { within_memory([this, run] { (this->*run)(); }); });
        };
        if (name == menu_text("&Undo")) {
            rewire(&InputField::undo_step);
            // Qt set this state from the line edit's own history, so it is set again from
            // can_undo, which answers for the steps undo_step takes.
            action->setEnabled(can_undo());
        } else if (name == menu_text("&Redo")) {
            rewire(&InputField::redo_step);
            action->setEnabled(can_redo());
        } else if (name == menu_text("&Paste")) {
            // Connected by hand because paste_from takes an argument, which the member pointer of
            // rewire has no place for.
            QObject::disconnect(action, &QAction::triggered, nullptr, nullptr);
            connect(action, &QAction::triggered, this,
                    [this] { within_memory([this] { paste_from(false); }); });
        } else if (name == menu_text("Cu&t")) {
            rewire(&InputField::cut_text);
        } else if (name == menu_text("&Copy")) {
            // copy_text is const, so its pointer does not convert to the type rewire takes.
            QObject::disconnect(action, &QAction::triggered, nullptr, nullptr);
            connect(action, &QAction::triggered, this,
                    [this] { within_memory([this] { copy_text(); }); });
        } else if (name == menu_text("Delete")) {
            rewire(&InputField::delete_selected);
        } else if (name == menu_text("Select All")) {
            rewire(&InputField::select_whole_text);
            // Qt's state for this entry knows only the window. For a short text the window is the
            // whole text, and Qt's state stands.
            if (windowed_) action->setEnabled(!all_selected_);
        }
    }
    return menu;
}

// popup returns at once, so the menu must outlive this call; the attribute deletes it when it
// closes.
void InputField::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = create_context_menu();
    if (menu == nullptr) return;
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

// handled starts as true for the case that the edit runs out of memory: the assignment is then
// skipped, the key counts as used up, and the line edit does not try it a second time on the
// window alone.
void InputField::keyPressEvent(QKeyEvent* event) {
    bool handled = true;
    within_memory([this, event, &handled] { handled = key_handled_here(*event); });
    if (handled) {
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

// The keys whose work reaches past the window, and the insertions that make the text long.
bool InputField::key_handled_here(QKeyEvent& key) {
    if (key.matches(QKeySequence::Undo)) {
        undo_step();
        return true;
    }
    if (key.matches(QKeySequence::Redo)) {
        redo_step();
        return true;
    }
    // A short text skips both: the line edit then holds all of it and can do these keys itself.
    if (windowed_ && (whole_text_key(key) || edge_key(key))) return true;
    if (key.matches(QKeySequence::Paste)) {
        paste_from(pastes_from_selection(key));
        return true;
    }
    // Typing counts as replacing the selection. Where the line edit can take the characters
    // itself, the result is false and keyPressEvent passes the key on.
    if (types_text(key) && !inserts_itself(key.text().size(), true)) {
        insert_text(key.text(), true);
        return true;
    }
    return false;
}

// Select all and what acts on the whole selection; Home and End.
bool InputField::whole_text_key(const QKeyEvent& key) {
    if (key.matches(QKeySequence::SelectAll)) {
        select_whole_text();
        return true;
    }
    // Only a selection of the whole text is copied here. A smaller one falls through to the line
    // edit, which holds its characters.
    if (all_selected_ && key.matches(QKeySequence::Copy)) {
        copy_text();
        return true;
    }
    if (all_selected_ && key.matches(QKeySequence::Cut)) {
        cut_text();
        return true;
    }
    if (all_selected_ && (key.key() == Qt::Key_Delete || key.key() == Qt::Key_Backspace)) {
        delete_selected();
        return true;
    }
    if (key.matches(QKeySequence::MoveToStartOfLine) ||
        key.matches(QKeySequence::MoveToStartOfDocument)) {
        // A length of 0 puts the cursor there without selecting anything.
        select_in_text(0, 0);
        return true;
    }
    if (key.matches(QKeySequence::MoveToEndOfLine) ||
        key.matches(QKeySequence::MoveToEndOfDocument)) {
        select_in_text(length(), 0);
        return true;
    }
    return false;
}

// At the window's edges the arrow keys, Backspace and Delete go on into the text beyond it.
bool InputField::edge_key(const QKeyEvent& key) {
    // With a selection, these keys act on it rather than on the character beyond the edge, so the
    // line edit gets them.
    if (hasSelectedText()) return false;
    // The cursor's place in the whole text. With the window at 1000 and 4096 characters in it, a
    // cursor at its end is at 5096: Right goes to 5097, and Delete removes the character at 5096.
    const qsizetype at = window_start_ + cursorPosition();
    const bool at_start = cursorPosition() == 0 && window_start_ > 0;
    // The last test excludes a window that already reaches the text's end, where nothing follows
    // to move to or delete.
    const bool at_end = cursorPosition() == QLineEdit::text().size() && at < length();
    if (at_start && (key.matches(QKeySequence::MoveToPreviousChar) ||
                     key.matches(QKeySequence::MoveToPreviousWord))) {
        // A word key also goes one character here, just past the edge.
        select_in_text(at - 1, 0);
    } else if (at_end && (key.matches(QKeySequence::MoveToNextChar) ||
                          key.matches(QKeySequence::MoveToNextWord))) {
        select_in_text(at + 1, 0);
    } else if (at_start && key.key() == Qt::Key_Backspace) {
        // Memory running out in replace is caught by keyPressEvent, which runs all of this inside
        // within_memory.
        replace(at - 1, 1, QString());
    } else if (at_end && key.matches(QKeySequence::Delete)) {
        replace(at, 1, QString());
    } else {
        return false;
    }
    return true;
}

void InputField::inputMethodEvent(QInputMethodEvent* event) {
    const QString committed = event->commitString();
    // An event that only changes the text being composed commits nothing and goes to the line
    // edit.
    if (!committed.isEmpty() && !inserts_itself(committed.size(), true)) {
        within_memory([this, &committed] { insert_text(committed, true); });
        event->accept();
        return;
    }
    QLineEdit::inputMethodEvent(event);
}

void InputField::dropEvent(QDropEvent* event) {
    const QMimeData* data = event->mimeData();
    // A drag that began in this same input is left to the line edit.
    if (event->source() != this && data != nullptr && data->hasText() &&
        !inserts_itself(data->text().size(), false)) {
        // The dropped text is added without replacing anything, so the selection is given up
        // before the cursor moves to the drop point, where insert_text then inserts.
        deselect();
        setCursorPosition(cursorPositionAt(event->position().toPoint()));
        within_memory([this, data] { insert_text(data->text(), false); });
        event->acceptProposedAction();
        return;
    }
    QLineEdit::dropEvent(event);
}

void InputField::mouseReleaseEvent(QMouseEvent* event) {
    // The middle button inserts the selection where it was pressed, as the line edit does.
    const QClipboard& clipboard = *QGuiApplication::clipboard();
    // Where the platform has no selection clipboard, the release goes to the line edit like that
    // of another button.
    if (event->button() == Qt::MiddleButton && !isReadOnly() && clipboard.supportsSelection()) {
        const QString inserted = clipboard.text(QClipboard::Selection);
        if (!inserts_itself(inserted.size(), false)) {
            deselect();
            within_memory([this, &inserted] { insert_text(inserted, false); });
            return;
        }
    }
    QLineEdit::mouseReleaseEvent(event);
}

void InputField::paintEvent(QPaintEvent* event) {
    QLineEdit::paintEvent(event);
    if (!windowed_) return;
    QStyleOptionFrame option;
    initStyleOption(&option);
    // This rectangle still includes the text margins, so the marks land in the space they keep
    // free of text.
    const QRect contents = style()->subElementRect(QStyle::SE_LineEditContents, &option, this);
    const int width = fontMetrics().horizontalAdvance(kEllipsis) + 2;
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::PlaceholderText));
    // The margins set by update_margins decide which marks appear, so the two cannot disagree.
    if (textMargins().left() > 0) {
        painter.drawText(QRect(contents.left(), contents.top(), width, contents.height()),
                         Qt::AlignCenter, QString(kEllipsis));
    }
    if (textMargins().right() > 0) {
        painter.drawText(
            QRect(contents.right() + 1 - width, contents.top(), width, contents.height()),
            Qt::AlignCenter, QString(kEllipsis));
    }
}

// Reads whole_ and window_as_read_, so both must be current before the call. In a text of 20000
// characters, a window of 4096 at 0 gets only the right margin; at 15904 it reaches 20000 and gets
// only the left one. Outside windowed mode both margins become 0.
void InputField::update_margins() {
    const int width = fontMetrics().horizontalAdvance(kEllipsis) + 2;
    const bool before = windowed_ && window_start_ > 0;
    const bool after = windowed_ && window_start_ + window_as_read_.size() < whole_.size();
    setTextMargins(before ? width : 0, 0, after ? width : 0, 0);
}

}  // namespace schnittpunkt
