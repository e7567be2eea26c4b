#pragma once

#include "crosspgui/trafficviews/AbstractIntfConnectionsModel.h"

// The connections going out through the selected interface.
class IntfOutgoingConnectionsModel : public AbstractIntfConnectionsModel
{
    Q_OBJECT

public:
    using AbstractIntfConnectionsModel::AbstractIntfConnectionsModel;

protected:
    int containerRow() const override;
};
