#include "ui/input_field.h"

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
#include <algorithm>
#include <limits>
#include <new>
#include <utility>

#include "ui/input_length.h"

namespace schnittpunkt {
namespace {

constexpr QChar kEllipsis(0x2026);

// Qt's own text of a line edit's menu entry, in whatever language Qt speaks.
QString menu_text(const char* source) {
    return QCoreApplication::translate("QLineEdit", source);
}

}  // namespace

template <typename Edit>
bool InputField::within_memory(Edit edit) {
    try {
        edit();
        return true;
    } catch (const std::bad_alloc&) {
        emit out_of_memory();
        return false;
    }
}

InputField::InputField(QWidget* parent) : QLineEdit(parent) {
    // Qt's own cut copies the text once per character it keeps; InputLengthGuard keeps the limit.
    setMaxLength(std::numeric_limits<int>::max());
    // Whatever the line edit does itself starts a new history after the steps undone here.
    connect(this, &QLineEdit::textEdited, this, [this] { redo_.clear(); });
    connect(this, &QLineEdit::selectionChanged, this, [this] {
        if (selectionLength() != QLineEdit::text().size()) all_selected_ = false;
    });
    connect(this, &QLineEdit::textChanged, this, &InputField::follow_outside_change);
}

// QLineEdit's own setText, called past this class (through a QLineEdit pointer, or by an
// accessibility client), sets the whole text: it is the one change that leaves the line edit
// with nothing to undo and a text other than the one set here. A long text that came in some
// such way is windowed once the line edit is done with it.
void InputField::follow_outside_change() {
    if (setting_) return;
    const QString shown = QLineEdit::text();
    if (windowed_ && !isUndoAvailable() && shown != window_as_set_) {
        windowed_ = false;
        all_selected_ = false;
        window_start_ = 0;
        whole_.clear();
        window_as_set_ = shown;
        window_as_read_ = shown;
        undo_.clear();
        redo_.clear();
        update_margins();
    }
    if (windowed_ || shown.size() <= kEditableLength) return;
    QMetaObject::invokeMethod(
        this, [this] { within_memory([this] { window_long_text(); }); }, Qt::QueuedConnection);
}

void InputField::window_long_text() {
    if (windowed_ || QLineEdit::text().size() <= kEditableLength) return;
    fold_window_edits();
    show_text(QLineEdit::text(), cursorPosition());
}

QString InputField::text() const {
    if (!windowed_) return QLineEdit::text();
    sync_whole();
    return whole_;
}

qsizetype InputField::length() const {
    const qsizetype shown = QLineEdit::text().size();
    return windowed_ ? whole_.size() - window_as_read_.size() + shown : shown;
}

void InputField::setText(const QString& text) {
    undo_.clear();
    redo_.clear();
    show_text(text, text.size());
}

void InputField::clear() {
    if (windowed_) {
        replace(0, length(), QString());
    } else {
        QLineEdit::clear();
    }
}

qsizetype InputField::selection_start_in_text() const {
    if (all_selected_) return 0;
    return window_start() + (hasSelectedText() ? selectionStart() : cursorPosition());
}

qsizetype InputField::selection_length_in_text() const {
    return all_selected_ ? length() : selectionLength();
}

void InputField::select_in_text(qsizetype start, qsizetype length) {
    const qsizetype shown = QLineEdit::text().size();
    if (windowed_ && (start < window_start_ || start + length > window_start_ + shown)) {
        fold_window_edits();
        const QSignalBlocker same_text(this);
        show_text(text(), start);
    }
    const qsizetype in_window = start - window_start();
    const qsizetype room = QLineEdit::text().size() - in_window;
    setSelection(static_cast<int>(in_window), static_cast<int>(std::min(length, room)));
    if (length == 0) setCursorPosition(static_cast<int>(in_window));
}

bool InputField::inserts_itself(qsizetype length, bool replaces_selection) const {
    if (windowed_ && all_selected_ && replaces_selection) return false;
    const qsizetype kept = QLineEdit::text().size() - (replaces_selection ? selectionLength() : 0);
    return length <= kEditableLength - kept;
}

void InputField::insert_text(const QString& inserted, bool replaces_selection) {
    const qsizetype start =
        replaces_selection ? selection_start_in_text() : window_start() + cursorPosition();
    replace(start, replaces_selection ? selection_length_in_text() : 0, inserted);
}

void InputField::paste_from(bool selection_clipboard) {
    const QString pasted = QGuiApplication::clipboard()->text(
        selection_clipboard ? QClipboard::Selection : QClipboard::Clipboard);
    if (inserts_itself(pasted.size(), true)) {
        insert(pasted);
    } else {
        insert_text(pasted, true);
    }
}

// The line edit's own history comes first; below it lie the steps made here, each of which
// began the line edit's history anew.
void InputField::undo_step() {
    if (isUndoAvailable()) {
        undo();
        return;
    }
    fold_window_edits();
    if (undo_.empty()) return;
    Step step = std::move(undo_.back());
    undo_.pop_back();
    apply(step, false);
    redo_.push_back(std::move(step));
}

void InputField::redo_step() {
    if (isRedoAvailable()) {
        redo();
        return;
    }
    // The steps undone here are redone only as long as the line edit has made none of its own.
    if (redo_.empty() || QLineEdit::text() != window_as_set_) return;
    Step step = std::move(redo_.back());
    redo_.pop_back();
    apply(step, true);
    undo_.push_back(std::move(step));
}

bool InputField::can_undo() const {
    return isUndoAvailable() || !undo_.empty() || QLineEdit::text() != window_as_set_;
}

bool InputField::can_redo() const {
    return isRedoAvailable() || !redo_.empty();
}

void InputField::copy_text() const {
    if (all_selected_) {
        QGuiApplication::clipboard()->setText(text());
    } else {
        copy();
    }
}

void InputField::cut_text() {
    if (!all_selected_) {
        cut();
        return;
    }
    copy_text();
    replace(0, length(), QString());
}

void InputField::delete_selected() {
    if (all_selected_) {
        replace(0, length(), QString());
    } else if (hasSelectedText()) {
        del();
    }
}

void InputField::select_whole_text() {
    selectAll();
    all_selected_ = windowed_;
}

QMenu* InputField::create_context_menu() {
    QMenu* menu = createStandardContextMenu();
    if (menu == nullptr) return nullptr;
    for (QAction* action : menu->actions()) {
        const QString name = action->text().section(u'\t', 0, 0);
        const auto rewire = [this, action](void (InputField::*run)()) {
            QObject::disconnect(action, &QAction::triggered, nullptr, nullptr);
            connect(action, &QAction::triggered, this,
                    [this, run] { within_memory([this, run] { (this->*run)(); }); });
        };
        if (name == menu_text("&Undo")) {
            rewire(&InputField::undo_step);
            action->setEnabled(can_undo());
        } else if (name == menu_text("&Redo")) {
            rewire(&InputField::redo_step);
            action->setEnabled(can_redo());
        } else if (name == menu_text("&Paste")) {
            QObject::disconnect(action, &QAction::triggered, nullptr, nullptr);
            connect(action, &QAction::triggered, this,
                    [this] { within_memory([this] { paste_from(false); }); });
        } else if (name == menu_text("Cu&t")) {
            rewire(&InputField::cut_text);
        } else if (name == menu_text("&Copy")) {
            QObject::disconnect(action, &QAction::triggered, nullptr, nullptr);
            connect(action, &QAction::triggered, this,
                    [this] { within_memory([this] { copy_text(); }); });
        } else if (name == menu_text("Delete")) {
            rewire(&InputField::delete_selected);
        } else if (name == menu_text("Select All")) {
            rewire(&InputField::select_whole_text);
            if (windowed_) action->setEnabled(!all_selected_);
        }
    }
    return menu;
}

void InputField::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = create_context_menu();
    if (menu == nullptr) return;
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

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
    if (windowed_ && (whole_text_key(key) || edge_key(key))) return true;
    if (key.matches(QKeySequence::Paste)) {
        paste_from(pastes_from_selection(key));
        return true;
    }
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
    if (hasSelectedText()) return false;
    const qsizetype at = window_start_ + cursorPosition();
    const bool at_start = cursorPosition() == 0 && window_start_ > 0;
    const bool at_end = cursorPosition() == QLineEdit::text().size() && at < length();
    if (at_start && (key.matches(QKeySequence::MoveToPreviousChar) ||
                     key.matches(QKeySequence::MoveToPreviousWord))) {
        select_in_text(at - 1, 0);
    } else if (at_end && (key.matches(QKeySequence::MoveToNextChar) ||
                          key.matches(QKeySequence::MoveToNextWord))) {
        select_in_text(at + 1, 0);
    } else if (at_start && key.key() == Qt::Key_Backspace) {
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
    if (!committed.isEmpty() && !inserts_itself(committed.size(), true)) {
        within_memory([this, &committed] { insert_text(committed, true); });
        event->accept();
        return;
    }
    QLineEdit::inputMethodEvent(event);
}

void InputField::dropEvent(QDropEvent* event) {
    const QMimeData* data = event->mimeData();
    if (event->source() != this && data != nullptr && data->hasText() &&
        !inserts_itself(data->text().size(), false)) {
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
    const QRect contents = style()->subElementRect(QStyle::SE_LineEditContents, &option, this);
    const int width = fontMetrics().horizontalAdvance(kEllipsis) + 2;
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::PlaceholderText));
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

// The whole text follows the window's edits only when it is read.
void InputField::sync_whole() const {
    const QString shown = QLineEdit::text();
    if (shown == window_as_read_) return;
    whole_.replace(window_start_, window_as_read_.size(), shown);
    window_as_read_ = shown;
}

// The line edit's own edits since the window was set become one step here, since setting the
// window again ends the line edit's history.
void InputField::fold_window_edits() {
    const QString shown = QLineEdit::text();
    if (shown == window_as_set_) return;
    const qsizetype common = std::min(shown.size(), window_as_set_.size());
    qsizetype head = 0;
    while (head < common && shown[head] == window_as_set_[head]) ++head;
    qsizetype tail = 0;
    while (tail < common - head &&
           shown[shown.size() - 1 - tail] == window_as_set_[window_as_set_.size() - 1 - tail]) {
        ++tail;
    }
    undo_.push_back(Step{window_start() + head,
                         window_as_set_.mid(head, window_as_set_.size() - head - tail),
                         shown.mid(head, shown.size() - head - tail)});
    redo_.clear();
    window_as_set_ = shown;
}

void InputField::replace(qsizetype start, qsizetype length, const QString& inserted) {
    fold_window_edits();
    Step step{start, text().mid(start, length), inserted};
    apply(step, true);
    redo_.clear();
    undo_.push_back(std::move(step));
}

void InputField::apply(const Step& step, bool forward) {
    const QString& gone = forward ? step.removed : step.inserted;
    const QString& put = forward ? step.inserted : step.removed;
    QString whole = text();
    whole.replace(step.start, gone.size(), put);
    show_text(std::move(whole), step.start + put.size());
}

// Sets the line edit to the whole text, or to a window of it around the cursor.
void InputField::show_text(QString whole, qsizetype cursor) {
    const qsizetype size = whole.size();
    const bool long_text = size > kEditableLength;
    qsizetype start = 0;
    qsizetype end = size;
    if (long_text) {
        start = std::clamp<qsizetype>(cursor - kWindowLength / 2, 0, size - kWindowLength);
        end = start + kWindowLength;
        // A window never splits a character written as two UTF-16 units.
        if (start > 0 && whole[start].isLowSurrogate()) --start;
        if (end < size && whole[end].isLowSurrogate()) ++end;
    }
    QString window = long_text ? whole.mid(start, end - start) : whole;
    windowed_ = long_text;
    all_selected_ = false;
    window_start_ = start;
    whole_ = long_text ? std::move(whole) : QString();
    window_as_set_ = window;
    window_as_read_ = window;
    update_margins();
    setting_ = true;
    QLineEdit::setText(window);
    setting_ = false;
    setCursorPosition(static_cast<int>(cursor - start));
}

void InputField::update_margins() {
    const int width = fontMetrics().horizontalAdvance(kEllipsis) + 2;
    const bool before = windowed_ && window_start_ > 0;
    const bool after = windowed_ && window_start_ + window_as_read_.size() < whole_.size();
    setTextMargins(before ? width : 0, 0, after ? width : 0, 0);
}

}  // namespace schnittpunkt
