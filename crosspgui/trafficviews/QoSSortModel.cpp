/*
 * Compares throughputs and byte counts by their stored numbers, since their formatted texts do not
 * sort by size, and leaves the other columns to GenericSortModel.
 */
#include "crosspgui/trafficviews/QoSSortModel.h"

#include "crosspgui/kinds/traffic/MonQid.h"
#include "crosspgui/trafficviews/QoSModel.h"

bool QoSSortModel::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    const auto* qos = qobject_cast<const QoSModel*>(sourceModel());
    if (!qos)
        return false;
    const MonQid* a = qos->queueAt(left.row());
    const MonQid* b = qos->queueAt(right.row());
    // False in both directions makes the two rows count as equal, so a missing record has no order
    // of its own.
    if (!a || !b)
        return false;
    switch (left.column()) {
    case QoSModel::ThroughputIn:
        return a->values.throughputIn < b->values.throughputIn;
    case QoSModel::ThroughputOut:
        return a->values.throughputOut < b->values.throughputOut;
    case QoSModel::BytesIn:
        return a->values.bytesIn < b->values.bytesIn;
    case QoSModel::BytesOut:
        return a->values.bytesOut < b->values.bytesOut;
    default:
        return GenericSortModel::lessThan(left, right);
    }
}
