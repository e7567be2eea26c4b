#pragma once

#include "crosspgui/data/ClientListSortModel.h"
#include "crosspgui/kinds/traffic/UsersModel.h"

// The sort and filter proxy of the users of several appliances: timeouts as
// numbers, the other columns (the addresses too) in natural order of their
// texts; the data-source column keeps the appliances in the order of the
// selection.
class UsersAggregateSortModel : public ClientListAggregateSortModel<UsersModel>
{
public:
    using ClientListAggregateSortModel::ClientListAggregateSortModel;

protected:
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override
    {
        if (left.column() == 1 + UsersModel::Address)
            return GenericSortModel::lessThan(left, right);
        return ClientListAggregateSortModel::lessThan(left, right);
    }
};
