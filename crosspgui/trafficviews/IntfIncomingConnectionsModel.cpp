#include "crosspgui/trafficviews/IntfIncomingConnectionsModel.h"

#include "crosspgui/trafficviews/TrafficViews.h"

int IntfIncomingConnectionsModel::containerRow() const
{
    return TrafficViews::IncomingConnectionsRow;
}
