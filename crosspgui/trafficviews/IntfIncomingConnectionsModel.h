#pragma once

#include "crosspgui/trafficviews/AbstractIntfConnectionsModel.h"

// The connections coming in through the selected interface.
class IntfIncomingConnectionsModel : public AbstractIntfConnectionsModel
{
    Q_OBJECT

public:
    using AbstractIntfConnectionsModel::AbstractIntfConnectionsModel;

protected:
    int containerRow() const override;
};
