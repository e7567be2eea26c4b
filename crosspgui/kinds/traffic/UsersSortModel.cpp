/*
 * Sorts users by the comparison UsersModel::less gives for the two cells, and by
 * GenericSortModel's order where it gives none.
 */
#include "crosspgui/kinds/traffic/UsersSortModel.h"

#include "crosspgui/kinds/traffic/UsersModel.h"

bool UsersSortModel::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    const auto* users = qobject_cast<const UsersModel*>(sourceModel());
    if (!users)
        return false;
    if (const std::optional<bool> less = users->less(left, right))
        return *less;
    return GenericSortModel::lessThan(left, right);
}
