#include "crosspgui/trafficviews/InterfacesSortModel.h"

#include "crosspgui/kinds/traffic/InterfacesModel.h"
#include "crosspgui/kinds/traffic/MonInterface.h"

bool InterfacesSortModel::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    const auto* interfaces = qobject_cast<const InterfacesModel*>(sourceModel());
    if (!interfaces)
        return false;
    const MonInterface* a = interfaces->interfaceAt(left.row());
    const MonInterface* b = interfaces->interfaceAt(right.row());
    if (!a || !b)
        return false;
    switch (left.column()) {
    case InterfacesModel::Type:
        return a->typeText() < b->typeText();
    case InterfacesModel::ThroughputIn:
        return a->values.throughput[1] < b->values.throughput[1];
    case InterfacesModel::ThroughputOut:
        return a->values.throughputOut[1] < b->values.throughputOut[1];
    default:
        return GenericSortModel::lessThan(left, right);
    }
}
