#pragma once

#include "crosspgui/common/GenericSortModel.h"

// The sort and filter proxy of the DHCP leases: every column in natural
// order of its texts.
class DhcpLeaseSortModel : public GenericSortModel
{
public:
    using GenericSortModel::GenericSortModel;
};
