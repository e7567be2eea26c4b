#pragma once

#include "crosspgui/data/GroupAggregateModel.h"

// The vulnerabilities of the appliances of a selection, one VulnListModel
// per appliance under its display text.
class VulnListAggregateModel : public GroupAggregateModel
{
    Q_OBJECT

public:
    using GroupAggregateModel::GroupAggregateModel;

protected:
    void addClient(const ClientId& client) override;
};
