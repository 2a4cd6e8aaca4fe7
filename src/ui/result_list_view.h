#pragma once

#include <QTableWidget>
#include <array>
#include <string>
#include <string_view>

#include "roots/intersections.h"

namespace schnittpunkt {

// What the list holds: the search's rows (x, y), the analysis's points (x, y, Art) or the areas
// (von, bis, Fläche).
enum class ListContent { Intersections, CurvePoints, Areas };

// The list of points: whole-row single selection, grid lines, not editable. Its
// context menu and Ctrl+C copy the selected row, or every row (notes included, a line each)
// when none is selected.
// gesture() fires once for each thing the user does to it (a click of any button, a double
// click, a key, a drag that moves the selection); changes the program makes stay silent.
class ResultListView final : public QTableWidget {
    Q_OBJECT
  public:
    explicit ResultListView(QWidget* parent);

    int selected_row() const;  // -1 when no row is selected
    void clear_rows();
    // Empties the list and sets its columns, headers and accessible description for content.
    void set_content(ListContent content);
    ListContent content() const { return content_; }
    // The layout's two column widths, their sum shared by the columns the list has.
    void set_column_widths(const std::array<int, 2>& widths);
    // The same widths again, for the rows now listed.
    void fit_columns();
    // A note after the points: one greyed cell over all columns that cannot be selected.
    void add_note_row(const QString& text);
    int note_rows() const { return note_rows_; }
    // The selected row, or every row when none is selected, as TAB-separated lines.
    QString rows_as_text() const;
    void copy_rows() const;

  signals:
    void gesture();

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    int note_rows_ = 0;
    ListContent content_ = ListContent::Intersections;
    std::array<int, 2> layout_widths_ = {0, 0};
};

// The list as the search fills it, with the texts converted to and from Windows-1252.
class ResultListRows final : public ResultList {
  public:
    explicit ResultListRows(ResultListView& view) : view_(view) {}

    void append_row() override;
    int row_count() const override;
    void set_cell(int row, int column, std::string_view text) override;
    std::string cell(int row, int column) const override;
    void add_note(NoteKind kind, std::string_view text) override;

  private:
    ResultListView& view_;
};

}  // namespace schnittpunkt
