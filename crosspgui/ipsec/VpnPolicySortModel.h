#pragma once

#include "crosspgui/common/GenericSortModel.h"

// The sort and filter proxy of the policies: the Max lifetime column sorts
// by the number of seconds.
class VpnPolicySortModel : public GenericSortModel
{
    Q_OBJECT

public:
    using GenericSortModel::GenericSortModel;

protected:
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;
};
