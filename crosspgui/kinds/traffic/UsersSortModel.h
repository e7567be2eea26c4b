#pragma once

#include "crosspgui/common/GenericSortModel.h"

// The sort and filter proxy of the users of one appliance: addresses in
// numeric order, timeouts as numbers, the other columns in natural order.
class UsersSortModel : public GenericSortModel
{
    Q_OBJECT

public:
    using GenericSortModel::GenericSortModel;

protected:
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;
};
