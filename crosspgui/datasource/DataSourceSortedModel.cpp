/*
 * Compares two rows by the user-role values of the sorted column, so that unticked boxes come
 * before ticked ones and 9 sessions before 10, where text would put 10 first; other columns go to
 * GenericSortModel.
 */
#include "crosspgui/datasource/DataSourceSortedModel.h"

#include "crosspgui/datasource/DataSourceModel.h"

#include <QDateTime>

bool DataSourceSortedModel::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    const QVariant l = left.data(Qt::UserRole);
    const QVariant r = right.data(Qt::UserRole);
    switch (left.column()) {
    case DataSourceModel::AutoConnectColumn:
    case DataSourceModel::ReadOnlyColumn:
        return !l.toBool() && r.toBool();
    case DataSourceModel::UptimeColumn:
        return l.toDateTime() < r.toDateTime();
    case DataSourceModel::SessionColumn:
        return l.toInt() < r.toInt();
    default:
        return GenericSortModel::lessThan(left, right);
    }
}
