#pragma once

#include "crosspgui/data/GroupAggregateModel.h"

// The information events of the appliances of a selection, one InfoListModel per
// appliance under its display text.
class InfoListAggregateModel : public GroupAggregateModel
{
    Q_OBJECT

public:
    using GroupAggregateModel::GroupAggregateModel;

protected:
    void addClient(const ClientId& client) override;
};
