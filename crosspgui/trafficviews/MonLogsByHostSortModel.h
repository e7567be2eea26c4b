#pragma once

#include "crosspgui/common/GenericSortModel.h"

// The sort proxy of a host's activity above its MonLogsByHostModel: rows
// compare as their entries in the log table do.
class MonLogsByHostSortModel : public GenericSortModel
{
    Q_OBJECT

public:
    using GenericSortModel::GenericSortModel;

protected:
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;
};
