/*
 * Compares two cells by the hosts model's own column comparison where it gives a result, and
 * otherwise by the generic one.
 */
#include "crosspgui/kinds/traffic/HostsSortModel.h"

#include "crosspgui/kinds/traffic/HostsModel.h"

bool HostsSortModel::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    const auto* hosts = qobject_cast<const HostsModel*>(sourceModel());
    if (!hosts)
        return false;
    if (const std::optional<bool> less = hosts->less(left, right))
        return *less;
    return GenericSortModel::lessThan(left, right);
}
