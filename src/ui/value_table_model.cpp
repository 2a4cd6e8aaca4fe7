#include "ui/value_table_model.h"

#include "functions/evaluate_at.h"
#include "ui/engine_text.h"

namespace schnittpunkt {

void ValueTableModel::set_table(const TableGrid& grid, std::vector<Column> columns) {
    beginResetModel();
    grid_ = grid;
    columns_ = std::move(columns);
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
    const Column& shown = columns_[static_cast<size_t>(column - 1)];
    std::string slope;
    if (shown.derivative) append_slope_text(slope, shown.derivative->slope_at(x));
    const std::string_view value =
        shown.derivative ? slope : evaluate_at(x, nullptr, nullptr, "x", shown.function);
    return value.empty() ? QStringLiteral("kein Wert") : from_engine_text(value);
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
