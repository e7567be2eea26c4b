#pragma once

#include "crosspgui/data/GroupAggregateModel.h"

// The users of the appliances of a selection, one UsersModel per appliance
// under its display text.
class UsersAggregateModel : public GroupAggregateModel
{
    Q_OBJECT

public:
    using GroupAggregateModel::GroupAggregateModel;

protected:
    void addClient(const ClientId& client) override;
};
