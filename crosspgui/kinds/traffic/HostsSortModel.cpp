#include "crosspgui/kinds/traffic/HostsSortModel.h"

#include "crosspgui/kinds/traffic/HostsModel.h"
#include "crosspgui/kinds/traffic/MonHost.h"

bool HostsSortModel::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    const auto* hosts = qobject_cast<const HostsModel*>(sourceModel());
    if (!hosts)
        return false;
    const MonHost* a = hosts->host(left.row());
    const MonHost* b = hosts->host(right.row());
    if (!a || !b)
        return false;
    switch (left.column()) {
    case HostsModel::LastEvent:
        return a->lastEvent() < b->lastEvent();
    case HostsModel::BytesIn:
        return a->bytesIn() < b->bytesIn();
    case HostsModel::BytesOut:
        return a->bytesOut() < b->bytesOut();
    case HostsModel::ThroughputIn:
        return a->throughputIn().first < b->throughputIn().first;
    case HostsModel::ThroughputOut:
        return a->throughputOut().first < b->throughputOut().first;
    default:
        return GenericSortModel::lessThan(left, right);
    }
}
