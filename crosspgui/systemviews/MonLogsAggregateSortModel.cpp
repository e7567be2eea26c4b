#include "crosspgui/systemviews/MonLogsAggregateSortModel.h"

#include "crosspgui/systemviews/MonLog.h"
#include "crosspgui/systemviews/MonLogsAggregateModel.h"
#include "crosspgui/systemviews/MonLogsModel.h"

#include <algorithm>

int MonLogsAggregateSortModel::columnCount(const QModelIndex&) const
{
    return ColumnCount;
}

void MonLogsAggregateSortModel::setSourceModel(QAbstractItemModel* source)
{
    if (sourceModel())
        disconnect(sourceModel(), nullptr, this, nullptr);
    startsKnown = false;
    // Connected before the proxy's own handlers, which sort.
    if (source) {
        const auto forget = [this] { startsKnown = false; };
        connect(source, &QAbstractItemModel::modelAboutToBeReset, this, forget);
        connect(source, &QAbstractItemModel::modelReset, this, forget);
        connect(source, &QAbstractItemModel::rowsAboutToBeInserted, this, forget);
        connect(source, &QAbstractItemModel::rowsInserted, this, forget);
        connect(source, &QAbstractItemModel::rowsAboutToBeRemoved, this, forget);
        connect(source, &QAbstractItemModel::rowsRemoved, this, forget);
        connect(source, &QAbstractItemModel::layoutAboutToBeChanged, this, forget);
        connect(source, &QAbstractItemModel::layoutChanged, this, forget);
    }
    GenericSortModel::setSourceModel(source);
}

MonLogsAggregateSortModel::Located MonLogsAggregateSortModel::locate(int row) const
{
    const auto* aggregate = qobject_cast<const MonLogsAggregateModel*>(sourceModel());
    if (!aggregate)
        return {};
    if (!startsKnown) {
        starts.clear();
        int rows = 0;
        for (const QAbstractItemModel* source : aggregate->sources()) {
            starts.append(rows);
            rows += source->rowCount();
        }
        starts.append(rows);
        startsKnown = true;
    }
    if (row < 0 || row >= starts.last())
        return {};
    const int number = int(std::upper_bound(starts.cbegin(), starts.cend(), row) - starts.cbegin()) - 1;
    return { qobject_cast<const MonLogsModel*>(aggregate->sources().at(number)), row - starts.at(number) };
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
