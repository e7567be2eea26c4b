#include "crosspgui/systemviews/MonLogsAggregateSortModel.h"

#include "crosspgui/systemviews/MonLog.h"
#include "crosspgui/systemviews/MonLogsAggregateModel.h"
#include "crosspgui/systemviews/MonLogsModel.h"

int MonLogsAggregateSortModel::columnCount(const QModelIndex&) const
{
    return ColumnCount;
}

bool MonLogsAggregateSortModel::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    const auto* aggregate = qobject_cast<const MonLogsAggregateModel*>(sourceModel());
    if (!aggregate)
        return false;
    const QModelIndex mappedLeft = aggregate->mapToSource(left);
    const QModelIndex mappedRight = aggregate->mapToSource(right);
    if (!mappedLeft.isValid())
        return GenericSortModel::lessThan(left, right);
    const auto* leftModel = qobject_cast<const MonLogsModel*>(mappedLeft.model());
    const auto* rightModel = qobject_cast<const MonLogsModel*>(mappedRight.model());
    if (!leftModel || !rightModel)
        return false;
    const MonLog* a = leftModel->entry(mappedLeft.row());
    const MonLog* b = rightModel->entry(mappedRight.row());
    if (!a || !b)
        return false;
    if (const std::optional<bool> less = MonLogsModel::dateLess(*a, *b, mappedLeft.column()))
        return *less;
    if (mappedLeft.column() == MonLogsModel::Duration)
        return a->duration() < b->duration();
    return GenericSortModel::lessThan(left, right);
}
