#pragma once

#include <QAbstractTableModel>
#include <QString>
#include <memory>
#include <string>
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
    TableGrid grid_;
    std::vector<Column> columns_;
};

}  // namespace schnittpunkt
