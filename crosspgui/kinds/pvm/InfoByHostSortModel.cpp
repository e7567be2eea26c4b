/*
 * Orders rows by the source model's own comparison where it gives one, and otherwise by the
 * generic one.
 */
#include "crosspgui/kinds/pvm/InfoByHostSortModel.h"

#include "crosspgui/kinds/pvm/InfoByHostModel.h"

bool InfoByHostSortModel::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    const auto* model = qobject_cast<const InfoByHostModel*>(sourceModel());
    if (!model)
        return false;
    // Tests whether there is an answer, not whether it is true: an answer of false is returned
    // here as well.
    if (const std::optional<bool> less = model->less(left, right))
        return *less;
    return GenericSortModel::lessThan(left, right);
}
