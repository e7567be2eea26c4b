#pragma once

#include "crosspgui/common/GenericSortModel.h"

// The sort and filter proxy of the vulnerabilities of several appliances:
// the severity, the number of affected hosts and the release sort by their
// values across appliances; the data-source column keeps the aggregate's
// order.
class VulnListAggregateSortModel : public GenericSortModel
{
    Q_OBJECT

public:
    using GenericSortModel::GenericSortModel;

protected:
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;
};
