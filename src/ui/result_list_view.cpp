/*
 * Shows result rows in a table, copies them as text and reports what the user does to them.
 * ResultListRows fills the table through the ResultList interface, converting texts between the
 * engine's encoding and QString, while the view keeps the column layout, the selection and the
 * notes. Notes are counted apart and must come after the points, because the number of points is
 * the row count less the notes. Filling does not adjust the widths; fit_columns() does that for
 * the rows then listed.
 */
#include "ui/result_list_view.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QProxyStyle>
#include <algorithm>

#include "ui/engine_text.h"

namespace schnittpunkt {
namespace {

// Grid lines in the 3-D face colour (the palette's button colour), whatever the style picks.
class GridColourStyle final : public QProxyStyle {
  public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* data) const override {
        // A style hint is an int, so the colour travels as its 32-bit ARGB value. Without an
        // option there is no palette to read, and the base style answers.
        if (hint == SH_Table_GridLineColor && option != nullptr) {
            return static_cast<int>(option->palette.color(QPalette::Button).rgba());
        }
        return QProxyStyle::styleHint(hint, option, widget, data);
    }
};

// Pressing Ctrl on the way to Ctrl+C is not yet a gesture; keyPressEvent leaves such keys out.
bool is_modifier_key(int key) {
    return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt ||
           key == Qt::Key_Meta || key == Qt::Key_AltGr;
}

}  // namespace

ResultListView::ResultListView(QWidget* parent) : QTableWidget(0, 2, parent) {
    auto* style = new GridColourStyle;
    // setStyle() does not take ownership, so the view becomes the style's parent and deletes it.
    style->setParent(this);
    setStyle(style);
    set_content(ListContent::Intersections);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    horizontalHeader()->setHighlightSections(false);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setShowGrid(true);
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    // Tab leaves the list for the next widget instead of walking its cells.
    setTabKeyNavigation(false);
    setWordWrap(false);
    // A right click still selects (a gesture like any other), then offers to copy.
    auto* copy = new QAction(QStringLiteral("Kopieren"), this);
    copy->setShortcut(QKeySequence::Copy);
    // Only while the list has the focus, so that Ctrl+C in a text field still copies from that
    // field.
    copy->setShortcutContext(Qt::WidgetShortcut);
    connect(copy, &QAction::triggered, this, &ResultListView::copy_rows);
    addAction(copy);
    setContextMenuPolicy(Qt::ActionsContextMenu);
}

int ResultListView::selected_row() const {
    const QModelIndexList rows = selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

// The note count goes back to zero together with the rows; left standing, it would make
// row_count() too small, even negative. The layout widths are kept.
void ResultListView::clear_rows() {
    clearSelection();
    setRowCount(0);
    note_rows_ = 0;
    fit_columns();
}

// The rows go first, since their cells and note spans belong to the old column count. The labels
// follow setColumnCount(), which must already have made the columns they name, and the widths come
// last so that they reach new columns too.
void ResultListView::set_content(ListContent content) {
    clear_rows();
    content_ = content;
    if (content == ListContent::CurvePoints) {
        setColumnCount(3);
        setHorizontalHeaderLabels(
            {QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("Art")});
        setAccessibleDescription(QStringLiteral("Extrem- und Wendepunkte"));
    } else if (content == ListContent::Areas) {
        setColumnCount(3);
        setHorizontalHeaderLabels(
            {QStringLiteral("von"), QStringLiteral("bis"), QStringLiteral("Fl\u00e4che")});
        setAccessibleDescription(QStringLiteral("Fl\u00e4chen zwischen den Graphen"));
    } else {
        setColumnCount(2);
        setHorizontalHeaderLabels(
            {QStringLiteral("Schnittpunkt x"), QStringLiteral("Schnittpunkt y")});
        setAccessibleDescription(QStringLiteral("Schnittpunkte/Nullstellen"));
    }
    set_column_widths(layout_widths_);
}

// Two columns take the layout's widths as they are. Three share the sum evenly: 100 and 140 give
// 240 / 3 = 80 each, and a column whose texts need 95 gets 95. With no rows only the share counts.
void ResultListView::set_column_widths(const std::array<int, 2>& widths) {
    layout_widths_ = widths;
    const int columns = columnCount();
    if (columns == 2) {
        setColumnWidth(0, widths[0]);
        setColumnWidth(1, widths[1]);
        return;
    }
    // Never narrower than the texts shown: a ten-decimal number cut short says nothing, so a
    // narrow list scrolls sideways instead.
    for (int column = 0; column < columns; ++column) {
        setColumnWidth(column, std::max((widths[0] + widths[1]) / columns,
                                        rowCount() > 0 ? sizeHintForColumn(column) : 0));
    }
}

void ResultListView::fit_columns() {
    set_column_widths(layout_widths_);
}

// Only column 0 gets an item. rows_as_text() knows a note by its missing item in column 1, so
// filling the other columns would make it copy as a point.
void ResultListView::add_note_row(const QString& text) {
    const int row = rowCount();
    insertRow(row);
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::NoItemFlags);  // drawn as disabled: greyed, never selected
    item->setToolTip(text);
    setItem(row, 0, item);
    setSpan(row, 0, 1, columnCount());
    ++note_rows_;
}

QString ResultListView::rows_as_text() const {
    const int selected = selected_row();
    // With row 2 selected both bounds are 2; with nothing selected in a list of five rows they are
    // 0 and 4. An empty list gives 0 and -1, so the loop does not run and the text stays empty.
    const int first = selected < 0 ? 0 : selected;
    const int last = selected < 0 ? rowCount() - 1 : selected;
    QString text;
    for (int row = first; row <= last; ++row) {
        const bool note = item(row, 1) == nullptr;  // a note spans all columns
        const int columns = note ? 1 : columnCount();
        for (int column = 0; column < columns; ++column) {
            const QTableWidgetItem* cell = item(row, column);
            if (column > 0) text += u'\t';
            if (cell != nullptr) text += cell->text();
        }
        text += u'\n';
    }
    return text;
}

void ResultListView::copy_rows() const {
    // An empty list leaves the clipboard as it was instead of overwriting it with an empty text.
    if (rowCount() > 0) {
        QGuiApplication::clipboard()->setText(rows_as_text());
    }
}

void ResultListView::mousePressEvent(QMouseEvent* event) {
    // As in a native list, a click beside the rows takes the selection away.
    if (!indexAt(event->position().toPoint()).isValid()) {
        clearSelection();
    }
    // The base class moves the selection before gesture() goes out, so a slot that asks for
    // selected_row() gets the new row. The other handlers keep the same order.
    QTableWidget::mousePressEvent(event);
    emit gesture();
}

void ResultListView::mouseDoubleClickEvent(QMouseEvent* event) {
    QTableWidget::mouseDoubleClickEvent(event);
    emit gesture();
}

void ResultListView::mouseMoveEvent(QMouseEvent* event) {
    // Mouse moves arrive in great number during a drag; comparing the row before and after lets
    // through only those that change the selection.
    const int before = selected_row();
    QTableWidget::mouseMoveEvent(event);
    if (selected_row() != before) {
        emit gesture();
    }
}

void ResultListView::keyPressEvent(QKeyEvent* event) {
    // Handled before the base class, whose own copy takes only the current cell. Copying changes
    // nothing in the list and so emits no gesture().
    if (event->matches(QKeySequence::Copy)) {
        copy_rows();
        event->accept();
        return;
    }
    QTableWidget::keyPressEvent(event);
    if (!is_modifier_key(event->key())) {
        emit gesture();
    }
}

// Every column gets an empty item at once: set_cell() writes only into existing items, and the
// item in column 1 marks the row as a point. The flags leave out editing.
void ResultListRows::append_row() {
    const int row = view_.rowCount();
    view_.insertRow(row);
    for (int column = 0; column < view_.columnCount(); ++column) {
        auto* item = new QTableWidgetItem;
        item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
        view_.setItem(row, column, item);
    }
}

int ResultListRows::row_count() const {
    // Five rows with two notes give 3, the points being rows 0 to 2.
    return view_.rowCount() - view_.note_rows();
}

void ResultListRows::add_note(NoteKind, std::string_view text) {
    view_.add_note_row(from_engine_text(text));
}

void ResultListRows::set_cell(int row, int column, std::string_view text) {
    // A cell without an item, such as one outside the table, is passed over silently; cell() reads
    // it as an empty text.
    if (QTableWidgetItem* item = view_.item(row, column)) {
        item->setText(from_engine_text(text));
    }
}

std::string ResultListRows::cell(int row, int column) const {
    const QTableWidgetItem* item = view_.item(row, column);
    return item ? to_engine_text(item->text()) : std::string();
}

}  // namespace schnittpunkt
