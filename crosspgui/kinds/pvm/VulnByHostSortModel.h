#pragma once

#include "crosspgui/common/GenericSortModel.h"

// The sort and filter proxy of a host's vulnerabilities: the severity and
// the detection date sort by their values.
class VulnByHostSortModel : public GenericSortModel
{
    Q_OBJECT

public:
    using GenericSortModel::GenericSortModel;

protected:
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;
};
