#pragma once

#include "crosspgui/data/ClientListSortModel.h"
#include "crosspgui/kinds/traffic/UsersModel.h"

// The sort and filter proxy of the users of one appliance: addresses in
// numeric order, timeouts as numbers, the other columns in natural order.
class UsersSortModel : public ClientListSortModel<UsersModel>
{
public:
    using ClientListSortModel::ClientListSortModel;
};
