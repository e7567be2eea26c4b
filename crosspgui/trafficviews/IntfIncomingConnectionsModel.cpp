/*
 * Supplies the base connections model with the container row that holds incoming connections.
 */
#include "crosspgui/trafficviews/IntfIncomingConnectionsModel.h"

#include "crosspgui/kinds/traffic/TrafficViews.h"

int IntfIncomingConnectionsModel::containerRow() const
{
    return TrafficViews::IncomingConnectionsRow;
}
