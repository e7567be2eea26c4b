#pragma once

#include "crosspgui/data/GroupAggregateModel.h"

// The software of the appliances of a selection, one SoftwareListModel per
// appliance under its display text.
class SoftwareListAggregateModel : public GroupAggregateModel
{
    Q_OBJECT

public:
    using GroupAggregateModel::GroupAggregateModel;

protected:
    void addClient(const ClientId& client) override;
};
