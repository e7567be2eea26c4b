/*
 * Supplies the base connections model with the container row that holds outgoing connections.
 */
#include "crosspgui/trafficviews/IntfOutgoingConnectionsModel.h"

#include "crosspgui/kinds/traffic/TrafficViews.h"

int IntfOutgoingConnectionsModel::containerRow() const
{
    return TrafficViews::OutgoingConnectionsRow;
}
