#pragma once

#include "crosspgui/data/ClientListSortModel.h"
#include "crosspgui/kinds/traffic/HostsModel.h"

// The sort and filter proxy of the hosts table: the last event by date, the
// byte and throughput columns by value, the others in natural order of their
// texts.
class HostsSortModel : public ClientListSortModel<HostsModel>
{
public:
    using ClientListSortModel::ClientListSortModel;
};
