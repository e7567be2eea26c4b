#pragma once

#include "crosspgui/common/GenericSortModel.h"

// The sort and filter proxy of a host's information events: the detection
// date sorts by its value.
class InfoByHostSortModel : public GenericSortModel
{
    Q_OBJECT

public:
    using GenericSortModel::GenericSortModel;

protected:
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;
};
