#include "crosspgui/kinds/traffic/UsersSortModel.h"

#include "crosspgui/common/Comparisons.h"
#include "crosspgui/kinds/traffic/UsersModel.h"

bool UsersSortModel::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    const auto* users = qobject_cast<const UsersModel*>(sourceModel());
    if (!users)
        return false;
    switch (left.column()) {
    case UsersModel::Address:
        return compareAddresses(left.data().toString(), right.data().toString()) == -1;
    case UsersModel::Timeout:
        return UsersModel::timeoutLess(left, right);
    default:
        return GenericSortModel::lessThan(left, right);
    }
}
