/*
 * Sorts a host's activity by handing each comparison to the log-based model below.
 */
#include "crosspgui/trafficviews/MonLogsByHostSortModel.h"

#include "crosspgui/kinds/system/MonLogsByHostModel.h"

bool MonLogsByHostSortModel::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    const auto* byHost = qobject_cast<const MonLogsByHostModel*>(sourceModel());
    // Both indexes go one level further down before comparing; without such a source model, no row
    // precedes another.
    return byHost && byHost->lessThan(byHost->mapToSource(left), byHost->mapToSource(right));
}
