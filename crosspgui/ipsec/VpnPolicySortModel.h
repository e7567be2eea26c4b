#pragma once

#include "crosspgui/data/ClientListSortModel.h"
#include "crosspgui/kinds/ipsec/VpnPolicyModel.h"

// The sort and filter proxy of the policies: the Max lifetime column sorts
// by the number of seconds.
class VpnPolicySortModel : public ClientListSortModel<VpnPolicyModel>
{
public:
    using ClientListSortModel::ClientListSortModel;
};
