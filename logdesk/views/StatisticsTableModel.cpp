#include "logdesk/views/StatisticsTableModel.h"

#include "commonlib/AnsiText.h"

#include <QColor>

#include <algorithm>
#include <map>

namespace {

// The internal id of a row under a group: the group's number plus one; 0 for top rows.
constexpr quintptr kTop = 0;

} // namespace

TStatisticsTableModel::TStatisticsTableModel(QObject* parent) : QAbstractItemModel(parent) {}

void TStatisticsTableModel::SetTable(TLog type, TStatisticsTable table)
{
    beginResetModel();
    type_ = type;
    table_ = std::move(table);
    groups_.clear();
    if (table_.GroupedByFirst) {
        std::map<std::string, size_t> byKey;
        for (int row = 0; row < int(table_.Rows.size()); ++row)
            byKey.try_emplace(table_.Rows[size_t(row)].front(), 0);
        for (auto& [key, group] : byKey) {
            group = groups_.size();
            groups_.push_back({key, {}});
        }
        for (int row = 0; row < int(table_.Rows.size()); ++row)
            groups_[byKey[table_.Rows[size_t(row)].front()]].Rows.push_back(row);
    }
    endResetModel();
}

void TStatisticsTableModel::Clear()
{
    SetTable(tlNone, {});
}

int TStatisticsTableModel::RowOf(const QModelIndex& index) const
{
    if (!index.isValid())
        return -1;
    if (!table_.GroupedByFirst)
        return index.row();
    if (index.internalId() == kTop)
        return -1;
    return groups_[index.internalId() - 1].Rows[size_t(index.row())];
}

QModelIndex TStatisticsTableModel::index(int row, int column, const QModelIndex& parent) const
{
    if (row < 0 || column < 0 || column >= columnCount() || row >= rowCount(parent))
        return {};
    return createIndex(row, column, parent.isValid() ? quintptr(parent.row() + 1) : kTop);
}

QModelIndex TStatisticsTableModel::parent(const QModelIndex& child) const
{
    if (!child.isValid() || child.internalId() == kTop)
        return {};
    return createIndex(int(child.internalId() - 1), 0, kTop);
}

int TStatisticsTableModel::rowCount(const QModelIndex& parent) const
{
    if (!table_.GroupedByFirst)
        return parent.isValid() ? 0 : int(table_.Rows.size());
    if (!parent.isValid())
        return int(groups_.size());
    return parent.internalId() == kTop && parent.column() == 0 ? int(groups_[size_t(parent.row())].Rows.size()) : 0;
}

int TStatisticsTableModel::columnCount(const QModelIndex&) const
{
    return std::max(0, int(table_.Columns.size()) - (table_.GroupedByFirst ? 1 : 0));
}

QVariant TStatisticsTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const int row = RowOf(index);
    if (row < 0) {
        // A group row: the group's key in its first column.
        if (role == Qt::DisplayRole && index.column() == 0) {
            const TGroup& group = groups_[size_t(index.row())];
            return AnsiToQString(table_.Columns.front().Caption + " : " + group.Key) + QString(" (%1)").arg(group.Rows.size());
        }
        return {};
    }
    const std::vector<std::string>& cells = table_.Rows[size_t(row)];
    const int column = TableColumn(index.column());
    if (role == Qt::DisplayRole)
        return StatisticsCellText(type_, column, size_t(column) < cells.size() ? cells[size_t(column)] : "");
    if (role == Qt::BackgroundRole)
        return StatisticsCellColour(type_, column, cells, index.row());
    if (role == Qt::ForegroundRole)
        return QColor(Qt::black);
    return {};
}

QVariant TStatisticsTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= columnCount())
        return QAbstractItemModel::headerData(section, orientation, role);
    return AnsiToQString(table_.Columns[size_t(TableColumn(section))].Caption);
}
