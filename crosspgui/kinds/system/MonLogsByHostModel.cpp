/*
 * Narrows an appliance's log table to the entries that have a given host as source or destination
 * address, and orders them. setHost() sets the filter in the base proxy, while lookups go to the
 * records of the source MonLogsModel. lessThan() takes source indexes, but logAt() takes proxy
 * indexes and maps them first.
 */
#include "crosspgui/kinds/system/MonLogsByHostModel.h"

#include "crosspgui/common/FilterValue.h"
#include "crosspgui/kinds/system/MonLogsModel.h"

namespace {

// Positions in the column table of MonLogsModel; they must follow when columns are inserted or
// moved there.
constexpr int SourceAddress = 16;
constexpr int DestinationAddress = 25;

} // namespace

void MonLogsByHostModel::setHost(const QString& address)
{
    for (int column : {SourceAddress, DestinationAddress}) {
        ColumnCriteria criteria;
        criteria.addValue(FilterValue(FilterValue::Equals, address));
        columnCriteria().setCriteria(column, criteria);
    }
    // One matching column is enough; requiring both would keep only entries from the host to
    // itself.
    columnCriteria().setCombination(ColumnCriteriaTable::AnyEntry);
    invalidateFilter();
}

void MonLogsByHostModel::resetIfChanged(int value)
{
    if (value == marker)
        return;
    marker = value;
    beginResetModel();
    endResetModel();
}

MonLog MonLogsByHostModel::logAt(const QModelIndex& index) const
{
    const auto* logs = qobject_cast<const MonLogsModel*>(sourceModel());
    const MonLog* entry = logs ? logs->record(mapToSource(index).row()) : nullptr;
    return entry ? *entry : MonLog();
}

bool MonLogsByHostModel::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    if (!left.isValid() || !right.isValid())
        return GenericSortModel::lessThan(left, right);
    const auto* logs = qobject_cast<const MonLogsModel*>(sourceModel());
    if (!logs)
        return false;
    const MonLog* a = logs->record(left.row());
    const MonLog* b = logs->record(right.row());
    if (!a || !b)
        return false;
    // Columns for which less() has no answer fall through to the base ordering.
    if (const std::optional<bool> less = MonLogsModel::less(left.column(), a, b))
        return *less;
    return GenericSortModel::lessThan(left, right);
}
