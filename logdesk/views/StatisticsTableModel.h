#pragma once

// The rows a statistics builder made, as a tree: grouped by their first
// column (in ascending order of it, the column itself not shown) when the
// table says so, else a flat list; the colours and texts of the cells as the
// family paints them.

#include "logdesk/data/LogStatistics.h"

#include <QAbstractItemModel>

#include <vector>

class TStatisticsTableModel : public QAbstractItemModel {
public:
    explicit TStatisticsTableModel(QObject* parent = nullptr);

    // Shows the family's table (taken over).
    void SetTable(TLog type, TStatisticsTable table);
    void Clear();
    const TStatisticsTable& Table() const { return table_; }
    TLog Type() const { return type_; }
    bool Grouped() const { return table_.GroupedByFirst; }
    // The table's row under an index; -1 for a group row or none.
    int RowOf(const QModelIndex& index) const;

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    // The table's column of a shown column (the first is not shown when grouped).
    int TableColumn(int column) const { return column + (table_.GroupedByFirst ? 1 : 0); }

    struct TGroup {
        std::string Key;
        std::vector<int> Rows;
    };
    TLog type_ = tlNone;
    TStatisticsTable table_;
    std::vector<TGroup> groups_;
};
