#pragma once

#include "crosspgui/common/GenericSortModel.h"

// The sorted and filtered log disks: sizes by their byte counts, the other
// columns in natural order of their texts.
class SystemDiskSortModel : public GenericSortModel
{
    Q_OBJECT

public:
    using GenericSortModel::GenericSortModel;

protected:
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;
};
