/*
 * Orders two rows by the source model's comparison for the column when there is one, and by the
 * generic proxy order otherwise.
 */
#include "crosspgui/kinds/pvm/VulnByHostSortModel.h"

#include "crosspgui/kinds/pvm/VulnByHostModel.h"

bool VulnByHostSortModel::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    const auto* model = qobject_cast<const VulnByHostModel*>(sourceModel());
    if (!model)
        return false;
    if (const std::optional<bool> less = model->less(left, right))
        return *less;
    return GenericSortModel::lessThan(left, right);
}
