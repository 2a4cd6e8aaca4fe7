/*
 * Serves a table of values to a Qt view, with x in column 0 and the given columns after it. Cell
 * texts are made on demand: slopes one at a time, function values in blocks of rows, of which each
 * column keeps the one last used. set_table() replaces grid, columns and blocks together within a
 * model reset.
 */
#include "ui/value_table_model.h"

#include "ui/engine_text.h"

namespace schnittpunkt {

void ValueTableModel::set_table(const TableGrid& grid, std::vector<Column> columns) {
    beginResetModel();
    grid_ = grid;
    columns_ = std::move(columns);
    // Cleared before resizing, since resize() alone would keep old blocks with cells of the former
    // table.
    blocks_.clear();
    blocks_.resize(columns_.size());
    for (size_t i = 0; i < columns_.size(); ++i) {
        // A derivative column has no TableColumn, so value_of() must not be called for it; cell()
        // sees to that.
        if (!columns_[i].derivative)
            blocks_[i].values = std::make_unique<TableColumn>(columns_[i].function);
    }
    endResetModel();
}

int ValueTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(grid_.rows);
}

int ValueTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(columns_.size()) + 1;
}

QString ValueTableModel::cell(int row, int column) const {
    const double x = grid_.x(row);
    if (column == 0) return QString::fromStdString(table_x_text(x));
    const size_t index = static_cast<size_t>(column - 1);
    const Column& shown = columns_[index];
    // Declared outside the condition because the view below may point into it.
    std::string slope;
    if (shown.derivative) append_slope_text(slope, shown.derivative->slope_at(x));
    const std::string_view value = shown.derivative ? slope : value_of(index, row);
    return value.empty() ? QStringLiteral("kein Wert") : from_engine_text(value);
}

std::string_view ValueTableModel::value_of(size_t column, int64_t row) const {
    Block& block = blocks_[column];
    // Rounds down to the start of the row's block: if a block had 64 rows, row 130 would give 128
    // and the cell at index 2. The returned view points into the block and lasts only until
    // another one is loaded for this column.
    const int64_t first = row - row % static_cast<int64_t>(TableColumn::kRowsAtOnce);
    if (block.first != first) {
        block.cells = block.values->cells(grid_, first);
        block.first = first;
    }
    return block.cells[static_cast<size_t>(row - first)];
}

QString ValueTableModel::header(int column) const {
    return column == 0 ? QStringLiteral("x") : columns_[static_cast<size_t>(column - 1)].header;
}

QVariant ValueTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    if (role == Qt::TextAlignmentRole) return int(Qt::AlignRight | Qt::AlignVCenter);
    if (role != Qt::DisplayRole) return {};
    return cell(index.row(), index.column());
}

QVariant ValueTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal) return {};
    if (section < 0 || section >= columnCount()) return {};
    return header(section);
}

}  // namespace schnittpunkt
