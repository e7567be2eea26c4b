/*
 * Orders policy rows by the source model's own rule where it gives a result, and by the generic
 * comparison where it gives none.
 */
#include "crosspgui/ipsec/VpnPolicySortModel.h"

#include "crosspgui/kinds/ipsec/VpnPolicyModel.h"

bool VpnPolicySortModel::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    const auto* policies = qobject_cast<const VpnPolicyModel*>(sourceModel());
    if (!policies)
        return false;
    if (const std::optional<bool> less = policies->less(left, right))
        return *less;
    return GenericSortModel::lessThan(left, right);
}
