// The whole text of an input and the window of it its line edit holds: reading and setting
// it, the steps of its history, and where the window lies.
#include "ui/input_field.h"

#include <QClipboard>
#include <QGuiApplication>
#include <algorithm>
#include <limits>
#include <utility>

namespace schnittpunkt {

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
    if (!isUndoAvailable() && shown != window_as_set_) {
        if (windowed_) {
            windowed_ = false;
            all_selected_ = false;
            window_start_ = 0;
            whole_.clear();
            update_margins();
        }
        window_as_set_ = shown;
        window_as_read_ = shown;
        undo_.clear();
        redo_.clear();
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

}  // namespace schnittpunkt
