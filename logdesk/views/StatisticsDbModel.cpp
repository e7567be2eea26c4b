#include "logdesk/views/StatisticsDbModel.h"

#include "commonlib/AnsiText.h"

TStatisticsDbModel::TStatisticsDbModel(QObject* parent) : QAbstractTableModel(parent) {}

void TStatisticsDbModel::SetContent(TLog kind, TStatGridLayout layout, TStatRows rows)
{
    beginResetModel();
    kind_ = kind;
    layout_ = std::move(layout);
    rows_ = std::move(rows);
    endResetModel();
}

void TStatisticsDbModel::ClearRows()
{
    beginResetModel();
    rows_ = {};
    endResetModel();
}

void TStatisticsDbModel::SetTimeDisplay(TTimeDisplay mode, int stationOffset)
{
    timeMode_ = mode;
    stationOffset_ = stationOffset;
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

TStatCellLook TStatisticsDbModel::Look(int row, int column) const
{
    TStatRowContext context;
    context.Kind = kind_;
    context.TimeMode = timeMode_;
    context.StationOffset = stationOffset_;
    context.DatabaseSource = true;
    context.Value = [this, row](std::string_view field) { return rows_.Value(row, field); };
    return RenderStatCell(layout_.Columns[size_t(column)], context);
}

int TStatisticsDbModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(rows_.Rows.size());
}

int TStatisticsDbModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(layout_.Columns.size());
}

QVariant TStatisticsDbModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    if (role == Qt::DisplayRole)
        return Look(index.row(), index.column()).Text;
    if (role == Qt::BackgroundRole) {
        const QColor colour = Look(index.row(), index.column()).Background;
        return colour.isValid() ? QVariant(colour) : QVariant();
    }
    return {};
}

QVariant TStatisticsDbModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= columnCount())
        return {};
    return AnsiToQString(layout_.Columns[size_t(section)].Caption);
}
