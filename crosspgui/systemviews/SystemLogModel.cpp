#include "crosspgui/systemviews/SystemLogModel.h"

#include "crosspgui/common/Formatters.h"

namespace {

constexpr int ColumnCount = 3;

const char* const Titles[ColumnCount] = {
    QT_TRANSLATE_NOOP("SystemLogModel", "Date"),
    QT_TRANSLATE_NOOP("SystemLogModel", "Service"),
    QT_TRANSLATE_NOOP("SystemLogModel", "Message"),
};

} // namespace

int SystemLogModel::columnCount(const QModelIndex&) const
{
    return ColumnCount;
}

QVariant SystemLogModel::data(const QModelIndex& index, int role) const
{
    const MonSystemLog* log = index.isValid() ? line(index.row()) : nullptr;
    if (!log)
        return QString();
    if (role == Qt::BackgroundRole && log->dateChanged)
        return dateChangeColor();
    if (role != Qt::DisplayRole)
        return ClientDataModel::data(index, role);
    switch (index.column()) {
    case 0:
        return formatDate(log->time);
    case 1:
        return log->dateChanged ? QString() : log->service;
    case 2:
        return log->dateChanged ? tr("Firewall date changed") : log->message;
    default:
        return ClientDataModel::data(index, role);
    }
}

QVariant SystemLogModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    return titledHeader("SystemLogModel", Titles, ColumnCount, section, orientation, role);
}
