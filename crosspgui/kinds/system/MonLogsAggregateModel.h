#pragma once

#include "crosspgui/data/GroupAggregateModel.h"

// The alarms and logs of the appliances of a selection, one MonLogsModel
// each, under a leading "Data source" column.
class MonLogsAggregateModel : public GroupAggregateModel
{
    Q_OBJECT

public:
    using GroupAggregateModel::GroupAggregateModel;

protected:
    void addClient(const ClientId& client) override;
};
