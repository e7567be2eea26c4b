#pragma once

#include "crosspgui/data/ClientListSortModel.h"
#include "crosspgui/kinds/pvm/VulnByHostModel.h"

// The sort and filter proxy of a host's vulnerabilities: the severity and
// the detection date sort by their values.
class VulnByHostSortModel : public ClientListSortModel<VulnByHostModel>
{
public:
    using ClientListSortModel::ClientListSortModel;
};
