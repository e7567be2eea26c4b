#pragma once

#include "crosspgui/common/GenericSortModel.h"

// The sort proxy of the merged administrator sessions.
class SessionListSortAggregateModel : public GenericSortModel
{
    Q_OBJECT

public:
    using GenericSortModel::GenericSortModel;
};
