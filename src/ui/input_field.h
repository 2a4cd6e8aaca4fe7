#pragma once

#include <QLineEdit>
#include <QString>
#include <new>
#include <vector>

class QMenu;

namespace schnittpunkt {

// One input of the window. A text of up to kEditableLength characters is a plain line edit's.
// A longer one is kept whole here while the line edit holds a window of it around the cursor,
// since Qt lays out a line edit's whole text on every repaint and edit; "…" beside the window
// shows that the text goes on. Edits inside the window are the line edit's own. Select all
// selects the whole text, which is then copied, cut, deleted or replaced whole; Home and End
// move the window to the text's ends; a paste, a drop or typing that makes the text long is
// inserted here. text() and setText() are about the whole text; the rest of QLineEdit's
// interface (the cursor, the selection) is about the window.
class InputField final : public QLineEdit {
    Q_OBJECT
  public:
    static constexpr qsizetype kEditableLength = 16384;
    static constexpr qsizetype kWindowLength = 4096;

    explicit InputField(QWidget* parent = nullptr);

    QString text() const;
    qsizetype length() const;
    // As QLineEdit's: the cursor at the end, no step to undo.
    void setText(const QString& text);
    // As QLineEdit's: a step to undo.
    void clear();

    bool windowed() const { return windowed_; }
    qsizetype window_start() const { return windowed_ ? window_start_ : 0; }
    // The selection in the whole text, or the cursor with length 0.
    qsizetype selection_start_in_text() const;
    qsizetype selection_length_in_text() const;
    // Selects [start, start + length) of the whole text, the window moved there where needed.
    void select_in_text(qsizetype start, qsizetype length);

    // Whether the line edit inserts `length` characters itself (else insert_text does).
    bool inserts_itself(qsizetype length, bool replaces_selection) const;
    // Inserts `inserted` at the cursor, in place of the selection where it replaces it, as a
    // step the user can undo.
    void insert_text(const QString& inserted, bool replaces_selection);
    void paste_from(bool selection_clipboard);

    void undo_step();
    void redo_step();
    bool can_undo() const;
    bool can_redo() const;
    void copy_text() const;
    void cut_text();
    void delete_selected();
    void select_whole_text();
    // Qt's menu for the input, its entries acting on the whole text (its paste through
    // paste_from).
    QMenu* create_context_menu();

  signals:
    // An edit needed more memory than is left; the text is as it was before it.
    void out_of_memory();

  protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    struct Step {
        qsizetype start;
        QString removed;
        QString inserted;
    };

    // Runs an edit of the whole text; false when the memory left could not hold it.
    template <typename Edit>
    bool within_memory(Edit edit);
    bool key_handled_here(QKeyEvent& key);
    bool whole_text_key(const QKeyEvent& key);
    bool edge_key(const QKeyEvent& key);
    void follow_outside_change();
    void window_long_text();
    void sync_whole() const;
    void fold_window_edits();
    void replace(qsizetype start, qsizetype length, const QString& inserted);
    void apply(const Step& step, bool forward);
    void show_text(QString whole, qsizetype cursor);
    void update_margins();

    bool windowed_ = false;
    bool all_selected_ = false;
    bool setting_ = false;  // while the line edit is given its text here
    qsizetype window_start_ = 0;
    QString window_as_set_;  // what the window held when it was set: its edits fold into one step
    // While windowed: the whole text, with the window as it was last read.
    mutable QString whole_;
    mutable QString window_as_read_;
    std::vector<Step> undo_;
    std::vector<Step> redo_;
};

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

}  // namespace schnittpunkt
