/*
 * Colours and orders the rows of a connection tree. Both overrides reach through the proxy to the
 * AbstractConnectionsModel below it and read the MonConnections list it holds, so rows are
 * compared by their values and not by their displayed texts. Other roles and columns go to the
 * base class.
 */
#include "crosspgui/trafficviews/ConnectionsSortModel.h"

#include "crosspgui/trafficviews/AbstractConnectionsModel.h"

#include <QColor>

const QColor ConnectionsSortModel::ChildColor(31, 71, 125);

QVariant ConnectionsSortModel::data(const QModelIndex& index, int role) const
{
    if (role == Qt::ForegroundRole && index.isValid()) {
        if (const auto* source = qobject_cast<const AbstractConnectionsModel*>(sourceModel())) {
            const std::shared_ptr<const MonConnections>& list = source->connections();
            const QModelIndex inSource = mapToSource(index);
            // A connection's id is the internal id of its source index, not of the proxy's index,
            // hence the mapping first. Parent 0 means a top-level connection.
            if (list && inSource.isValid() && list->parentOf(qint32(inSource.internalId())) != 0)
                return ChildColor;
        }
    }
    return QSortFilterProxyModel::data(index, role);
}

bool ConnectionsSortModel::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    const auto* source = qobject_cast<const AbstractConnectionsModel*>(sourceModel());
    // With false for every pair, all rows count as equal and none is moved.
    if (!source)
        return false;
    const std::shared_ptr<const MonConnections>& list = source->connections();
    const MonConnection* a = AbstractConnectionsModel::connectionOf(list, left);
    const MonConnection* b = AbstractConnectionsModel::connectionOf(list, right);
    // A row with no connection in the list has no values to compare, so its text decides.
    if (!a || !b)
        return GenericSortModel::lessThan(left, right);
    // The view sorts by one column at a time, so the left index speaks for both. Sent 900 against
    // 1000 gives true: 900 comes first in ascending order.
    switch (left.column()) {
    case AbstractConnectionsModel::Time:
        return a->time < b->time;
    case AbstractConnectionsModel::AverageThroughput:
        return a->totalRate() < b->totalRate();
    case AbstractConnectionsModel::Sent:
        return a->sent < b->sent;
    case AbstractConnectionsModel::Received:
        return a->received < b->received;
    case AbstractConnectionsModel::Duration:
        return a->duration < b->duration;
    case AbstractConnectionsModel::RouterId:
        return a->routerId < b->routerId;
    case AbstractConnectionsModel::SlotLevel:
        return a->slotLevel < b->slotLevel;
    case AbstractConnectionsModel::RuleId:
        return a->ruleId < b->ruleId;
    default:
        return GenericSortModel::lessThan(left, right);
    }
}
