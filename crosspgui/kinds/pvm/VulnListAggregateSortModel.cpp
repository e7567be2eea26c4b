/*
 * Sorts rows that may come from different appliances by mapping both to their source models and
 * comparing the records there.
 */
#include "crosspgui/kinds/pvm/VulnListAggregateSortModel.h"

#include "crosspgui/kinds/pvm/VulnListAggregateModel.h"
#include "crosspgui/kinds/pvm/VulnListModel.h"

bool VulnListAggregateSortModel::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    const auto* aggregate = qobject_cast<const VulnListAggregateModel*>(sourceModel());
    if (!aggregate)
        return false;
    const QModelIndex mappedLeft = aggregate->mapToSource(left);
    const QModelIndex mappedRight = aggregate->mapToSource(right);
    // A left index without a source cell has no record to compare, so the generic order decides.
    if (!mappedLeft.isValid())
        return GenericSortModel::lessThan(left, right);
    const auto* leftModel = qobject_cast<const VulnListModel*>(mappedLeft.model());
    const auto* rightModel = qobject_cast<const VulnListModel*>(mappedRight.model());
    if (!leftModel || !rightModel)
        return false;
    const Vuln* a = leftModel->record(mappedLeft.row());
    const Vuln* b = rightModel->record(mappedRight.row());
    if (!a || !b)
        return false;
    // The column is the source model's, not the aggregate's, whose numbering may differ. No result
    // means the column has no comparison.
    if (const std::optional<bool> less = VulnListModel::less(mappedLeft.column(), a, b))
        return *less;
    return GenericSortModel::lessThan(left, right);
}
