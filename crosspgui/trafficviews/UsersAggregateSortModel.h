#pragma once

#include "crosspgui/common/GenericSortModel.h"

// The sort and filter proxy of the users of several appliances: timeouts as
// numbers, the other columns in natural order of their texts; the
// data-source column keeps the appliances in the order of the selection.
class UsersAggregateSortModel : public GenericSortModel
{
    Q_OBJECT

public:
    using GenericSortModel::GenericSortModel;

protected:
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;
};
