#pragma once

#include "crosspgui/common/GenericSortModel.h"

// The sort and filter proxy of the QoS table: the throughputs and byte
// counts by value, the other columns in natural order of their texts.
class QoSSortModel : public GenericSortModel
{
    Q_OBJECT

public:
    using GenericSortModel::GenericSortModel;

protected:
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;
};
