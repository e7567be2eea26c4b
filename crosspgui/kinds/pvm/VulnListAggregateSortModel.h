#pragma once

#include "crosspgui/data/ClientListSortModel.h"
#include "crosspgui/kinds/pvm/VulnListModel.h"

// The sort and filter proxy of the vulnerabilities of several appliances:
// the severity, the number of affected hosts and the release sort by their
// values across appliances; the data-source column keeps the aggregate's
// order.
class VulnListAggregateSortModel : public ClientListAggregateSortModel<VulnListModel>
{
public:
    using ClientListAggregateSortModel::ClientListAggregateSortModel;
};
