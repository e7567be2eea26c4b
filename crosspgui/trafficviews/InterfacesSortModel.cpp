/*
 * Orders two rows by the interfaces model's own comparison where that gives an answer, and leaves
 * the rest to the generic sort.
 */
#include "crosspgui/trafficviews/InterfacesSortModel.h"

#include "crosspgui/kinds/traffic/InterfacesModel.h"
#include "crosspgui/kinds/traffic/MonInterface.h"

bool InterfacesSortModel::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    const auto* interfaces = qobject_cast<const InterfacesModel*>(sourceModel());
    if (!interfaces)
        return false;
    if (const std::optional<bool> less = interfaces->less(left, right))
        return *less;
    return GenericSortModel::lessThan(left, right);
}
