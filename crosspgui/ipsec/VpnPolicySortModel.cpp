#include "crosspgui/ipsec/VpnPolicySortModel.h"

#include "crosspgui/kinds/ipsec/MonVPNSPD.h"
#include "crosspgui/kinds/ipsec/VpnPolicyModel.h"

bool VpnPolicySortModel::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    const auto* policies = qobject_cast<const VpnPolicyModel*>(sourceModel());
    if (!policies)
        return false;
    if (left.column() == VpnPolicyModel::MaxLifetime) {
        const MonVPNSPD* a = policies->policy(left.row());
        const MonVPNSPD* b = policies->policy(right.row());
        return a && b && a->maxlifetime < b->maxlifetime;
    }
    return GenericSortModel::lessThan(left, right);
}
