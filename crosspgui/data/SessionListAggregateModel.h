#pragma once

#include "crosspgui/common/CustomAggregateModel.h"

class SessionListModel;

// The administrator sessions of several appliances as one table.
class SessionListAggregateModel : public CustomAggregateModel
{
    Q_OBJECT

public:
    using CustomAggregateModel::CustomAggregateModel;

    void addSessionListModel(SessionListModel* model, const QString& name);
    void removeSessionListModel(SessionListModel* model);
};
