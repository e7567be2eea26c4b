/*
 * Sorts the combined log table by the underlying records instead of the displayed text where it
 * can. lessThan maps both rows to their source table and record, tries the typed comparison of
 * MonLogsModel, then the duration, and last a natural text comparison. The texts for that last
 * step are cached per source row for one column, and changes of the source or a new layout drop
 * the cache. Requested re-sorts are delayed and bundled by a timer.
 */
#include "crosspgui/kinds/system/MonLogsAggregateSortModel.h"

#include "crosspgui/kinds/system/MonLog.h"
#include "crosspgui/kinds/system/MonLogsAggregateModel.h"
#include "crosspgui/kinds/system/MonLogsModel.h"
#include "crosspgui/common/Comparisons.h"

#include <algorithm>

MonLogsAggregateSortModel::MonLogsAggregateSortModel(QObject* parent)
    : GenericSortModel(parent)
{
    // Every sort, re-sort and invalidation starts with a layout change.
    connect(this, &QAbstractItemModel::layoutAboutToBeChanged, this, &MonLogsAggregateSortModel::forgetSortTexts);
    m_resortTimer.setSingleShot(true);
    m_resortTimer.setInterval(ResortDelayMs);
    connect(&m_resortTimer, &QTimer::timeout, this, &QSortFilterProxyModel::invalidate);
}

void MonLogsAggregateSortModel::requestResort()
{
    // Starting a running timer restarts it, so a burst of requests leads to one sort,
    // ResortDelayMs after the last of them.
    m_resortTimer.start();
}

int MonLogsAggregateSortModel::columnCount(const QModelIndex&) const
{
    return ColumnCount;
}

void MonLogsAggregateSortModel::setSourceModel(QAbstractItemModel* source)
{
    // Without this the former source would go on clearing the cache of the new one. Only the
    // connections made here are cut, not those of the base class.
    for (const QMetaObject::Connection& connection : m_sourceConnections)
        disconnect(connection);
    m_sourceConnections.clear();
    // The cached texts are indexed by rows of the former source.
    forgetSortTexts();
    // Connected before the proxy's own handlers, which sort the changed rows.
    if (source) {
        m_sourceConnections.push_back(connect(source, &QAbstractItemModel::dataChanged, this, &MonLogsAggregateSortModel::forgetSortTexts));
        m_sourceConnections.push_back(connect(source, &QAbstractItemModel::rowsInserted, this, &MonLogsAggregateSortModel::forgetSortTexts));
        m_sourceConnections.push_back(connect(source, &QAbstractItemModel::rowsRemoved, this, &MonLogsAggregateSortModel::forgetSortTexts));
        m_sourceConnections.push_back(connect(source, &QAbstractItemModel::rowsMoved, this, &MonLogsAggregateSortModel::forgetSortTexts));
        m_sourceConnections.push_back(connect(source, &QAbstractItemModel::columnsInserted, this, &MonLogsAggregateSortModel::forgetSortTexts));
        m_sourceConnections.push_back(connect(source, &QAbstractItemModel::columnsRemoved, this, &MonLogsAggregateSortModel::forgetSortTexts));
        m_sourceConnections.push_back(connect(source, &QAbstractItemModel::layoutChanged, this, &MonLogsAggregateSortModel::forgetSortTexts));
        m_sourceConnections.push_back(connect(source, &QAbstractItemModel::modelReset, this, &MonLogsAggregateSortModel::forgetSortTexts));
    }
    // Must stay last: Qt calls slots in the order they were connected, so the cache is emptied
    // before the base class compares changed rows.
    GenericSortModel::setSourceModel(source);
}

void MonLogsAggregateSortModel::forgetSortTexts()
{
    // No real column is -1, so the next sortText call starts a new cache.
    m_sortTextColumn = -1;
    m_sortTexts.clear();
}

QString MonLogsAggregateSortModel::sortText(const QModelIndex& index) const
{
    // The cache has no column in its key, so texts of another column must go before the row is
    // looked up.
    if (m_sortTextColumn != index.column()) {
        m_sortTexts.clear();
        m_sortTextColumn = index.column();
    }
    const size_t row = size_t(index.row());
    // Sized for all source rows at once to avoid growing row by row; row + 1 guarantees that the
    // access below is in range.
    if (m_sortTexts.size() <= row)
        m_sortTexts.resize(std::max(size_t(sourceModel()->rowCount()), row + 1));
    std::optional<QString>& text = m_sortTexts[row];
    // The optional tells "not fetched yet" from an empty text, so an empty cell is asked for only
    // once.
    if (!text)
        text = sourceModel()->data(index, Qt::DisplayRole).toString();
    return *text;
}

MonLogsAggregateSortModel::Located MonLogsAggregateSortModel::locate(int row) const
{
    const auto* aggregate = qobject_cast<const MonLogsAggregateModel*>(sourceModel());
    const int number = aggregate ? aggregate->sourceNumberForRow(row) : -1;
    if (number < 0)
        return {};
    // The row is counted from the source's own first row: aggregate row 4 in a source starting at
    // 3 is its row 1. A source of another type gives a null model but keeps its row, which
    // lessThan uses to tell it from a row without source.
    return { qobject_cast<const MonLogsModel*>(aggregate->sources().at(number)), row - aggregate->rowOffset(number) };
}

bool MonLogsAggregateSortModel::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    // Answering false both ways makes the rows equal, and the proxy's stable sort then leaves them
    // in source order.
    if (!qobject_cast<const MonLogsAggregateModel*>(sourceModel()))
        return false;
    const Located a = locate(left.row());
    const Located b = locate(right.row());
    // Neither table nor row was found, so the base class decides.
    if (!a.model && a.row < 0)
        return GenericSortModel::lessThan(left, right);
    // The data-source column, or a source that is no alarm table.
    const int column = left.column() - 1;
    // The leading column shifts the others by one: aggregate column 3 is table column 2, and
    // column 0 gives -1.
    if (column < 0 || !a.model || !b.model)
        return false;
    const MonLog* first = a.model->record(a.row);
    const MonLog* second = b.model->record(b.row);
    if (!first || !second)
        return false;
    // An empty optional means that the table has no typed order for this column, and the
    // comparisons below take over.
    if (const std::optional<bool> less = MonLogsModel::less(column, first, second))
        return *less;
    // Compared as numbers, independent of how the duration is displayed.
    if (column == MonLogsModel::Duration)
        return first->duration() < second->duration();
    // The indexes are those of the aggregate, matching the rows of the cache. Equal texts give 0
    // and so false, as a sort order requires.
    return naturalCompare(sortText(left), sortText(right), false) < 0;
}
