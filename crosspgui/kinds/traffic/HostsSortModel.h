#pragma once

#include "crosspgui/common/GenericSortModel.h"

// The sort and filter proxy of the hosts table: the last event by date, the
// byte and throughput columns by value, the others in natural order of their
// texts.
class HostsSortModel : public GenericSortModel
{
    Q_OBJECT

public:
    using GenericSortModel::GenericSortModel;

protected:
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;
};
