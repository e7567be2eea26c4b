/*
 * Compares rows of the merged users table by going back to the models of the single appliances.
 * Timeouts are compared as UsersModel records, other cells by the generic comparison.
 */
#include "crosspgui/trafficviews/UsersAggregateSortModel.h"

#include "crosspgui/trafficviews/UsersAggregateModel.h"
#include "crosspgui/kinds/traffic/UsersModel.h"

bool UsersAggregateSortModel::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    const auto* aggregate = qobject_cast<const UsersAggregateModel*>(sourceModel());
    if (!aggregate)
        return false;
    const QModelIndex mappedLeft = aggregate->mapToSource(left);
    const QModelIndex mappedRight = aggregate->mapToSource(right);
    if (!mappedLeft.isValid())
        return GenericSortModel::lessThan(left, right);
    const auto* leftUsers = qobject_cast<const UsersModel*>(mappedLeft.model());
    const auto* rightUsers = qobject_cast<const UsersModel*>(mappedRight.model());
    if (!leftUsers || !rightUsers)
        return false;
    if (mappedLeft.column() == UsersModel::Timeout) {
        // The two records may belong to different appliances, so each is read from its own model.
        // A comparison without a result counts as not less.
        return UsersModel::less(UsersModel::Timeout, leftUsers->record(mappedLeft.row()),
                                rightUsers->record(mappedRight.row()))
            .value_or(false);
    }
    return GenericSortModel::lessThan(left, right);
}
