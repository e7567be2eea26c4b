#pragma once

#include "crosspgui/data/ClientListSortModel.h"
#include "crosspgui/kinds/pvm/InfoByHostModel.h"

// The sort and filter proxy of a host's information events: the detection
// date sorts by its value.
class InfoByHostSortModel : public ClientListSortModel<InfoByHostModel>
{
public:
    using ClientListSortModel::ClientListSortModel;
};
