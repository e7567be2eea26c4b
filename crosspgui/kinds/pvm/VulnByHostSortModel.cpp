#include "crosspgui/kinds/pvm/VulnByHostSortModel.h"

#include "crosspgui/kinds/pvm/PvmHost.h"
#include "crosspgui/kinds/pvm/VulnByHostModel.h"

bool VulnByHostSortModel::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    const auto* model = qobject_cast<const VulnByHostModel*>(sourceModel());
    if (!model)
        return false;
    const PvmHostVuln* a = model->vuln(left.row());
    const PvmHostVuln* b = model->vuln(right.row());
    if (!model->host().isValid() || !a || !b)
        return GenericSortModel::lessThan(left, right);
    switch (left.column()) {
    case VulnByHostModel::Severity:
        return a->severity < b->severity;
    case VulnByHostModel::Detected:
        return a->detectionDate < b->detectionDate;
    default:
        return GenericSortModel::lessThan(left, right);
    }
}
