/*
 * Orders the merged alarm rows by comparing the log entries behind them, not their texts, where
 * dates or durations are concerned. Each comparison maps both rows to an appliance's model, then
 * tries the dates, the duration and finally the base class. Returning false for both directions
 * counts two rows as equal, which leaves them in source order.
 */
#include "crosspgui/systemviews/MonLogsAggregateSortModel.h"

#include "crosspgui/systemviews/MonLog.h"
#include "crosspgui/systemviews/MonLogsAggregateModel.h"
#include "crosspgui/systemviews/MonLogsModel.h"

int MonLogsAggregateSortModel::columnCount(const QModelIndex&) const
{
    return ColumnCount;
}

MonLogsAggregateSortModel::Located MonLogsAggregateSortModel::locate(int row) const
{
    const auto* aggregate = qobject_cast<const MonLogsAggregateModel*>(sourceModel());
    const int number = aggregate ? aggregate->sourceNumberForRow(row) : -1;
    if (number < 0)
        return {};
    // If a source starts at aggregate row 10, aggregate row 12 becomes its row 2.
    return { qobject_cast<const MonLogsModel*>(aggregate->sources().at(number)), row - aggregate->rowOffset(number) };
}

bool MonLogsAggregateSortModel::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    if (!qobject_cast<const MonLogsAggregateModel*>(sourceModel()))
        return false;
    const Located a = locate(left.row());
    const Located b = locate(right.row());
    if (!a.model && a.row < 0)
        return GenericSortModel::lessThan(left, right);
    // The data-source column, or a source that is no alarm table.
    const int column = left.column() - 1;
    // The data-source column comes first in the aggregate, so aggregate column 5 is column 4 of
    // the alarm model.
    if (column < 0 || !a.model || !b.model)
        return false;
    const MonLog* first = a.model->entry(a.row);
    const MonLog* second = b.model->entry(b.row);
    if (!first || !second)
        return false;
    if (const std::optional<bool> less = MonLogsModel::dateLess(*first, *second, column))
        return *less;
    if (column == MonLogsModel::Duration)
        return first->duration() < second->duration();
    return GenericSortModel::lessThan(left, right);
}
