#pragma once

#include "crosspgui/data/ClientListSortModel.h"
#include "crosspgui/trafficviews/QoSModel.h"

// The sort and filter proxy of the QoS table: the throughputs and byte
// counts by value, the other columns in natural order of their texts.
class QoSSortModel : public ClientListSortModel<QoSModel>
{
public:
    using ClientListSortModel::ClientListSortModel;
};
