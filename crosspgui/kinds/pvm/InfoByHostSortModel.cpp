#include "crosspgui/kinds/pvm/InfoByHostSortModel.h"

#include "crosspgui/kinds/pvm/InfoByHostModel.h"
#include "crosspgui/kinds/pvm/PvmHost.h"

bool InfoByHostSortModel::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    const auto* model = qobject_cast<const InfoByHostModel*>(sourceModel());
    if (!model)
        return false;
    const PvmHostInfo* a = model->info(left.row());
    const PvmHostInfo* b = model->info(right.row());
    if (!model->host().isValid() || !a || !b || left.column() != InfoByHostModel::Detected)
        return GenericSortModel::lessThan(left, right);
    return a->detectionDate < b->detectionDate;
}
