#pragma once

#include <QAbstractTableModel>
#include <QString>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "derivative/derivative_function.h"
#include "functions/value_table.h"

namespace schnittpunkt {

// The rows of a value table, worked out as the view asks for them (a million rows cost nothing
// until shown): x with ten decimals, then each function's value as `at` writes it, and each f'
// asked for as `at --derivative` writes it, "kein Wert" where there is none.
class ValueTableModel final : public QAbstractTableModel {
    Q_OBJECT
  public:
    using QAbstractTableModel::QAbstractTableModel;

    struct Column {
        QString header;        // "f1(x)", "f1'(x)"
        std::string function;  // lower-cased, Windows-1252
        // The column of f' where set; evaluated through the const model as the view asks.
        std::shared_ptr<DerivativeFunction> derivative;
    };
    void set_table(const TableGrid& grid, std::vector<Column> columns);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    QString cell(int row, int column) const;
    QString header(int column) const;

  private:
    // A function's cells a block of rows at a time, evaluated many points at once; the view
    // asks for neighbouring rows, so the block last worked out is kept.
    struct Block {
        std::unique_ptr<TableColumn> values;
        int64_t first = -1;
        std::span<const std::string> cells;
    };
    std::string_view value_of(size_t column, int64_t row) const;

    TableGrid grid_;
    std::vector<Column> columns_;
    mutable std::vector<Block> blocks_;
};

}  // namespace schnittpunkt
