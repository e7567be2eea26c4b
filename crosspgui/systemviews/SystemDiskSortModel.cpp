/*
 * Orders the size column by the byte count in Qt::UserRole and leaves the others to
 * GenericSortModel; without a SystemDiskModel as source, no row precedes another.
 */
#include "crosspgui/systemviews/SystemDiskSortModel.h"

#include "crosspgui/systemviews/SystemDiskModel.h"

bool SystemDiskSortModel::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    if (!qobject_cast<const SystemDiskModel*>(sourceModel()))
        return false;
    if (left.column() == SystemDiskModel::Size)
        return left.data(Qt::UserRole).toULongLong() < right.data(Qt::UserRole).toULongLong();
    return GenericSortModel::lessThan(left, right);
}
