#include "crosspgui/trafficviews/IntfOutgoingConnectionsModel.h"

#include "crosspgui/trafficviews/TrafficViews.h"

int IntfOutgoingConnectionsModel::containerRow() const
{
    return TrafficViews::OutgoingConnectionsRow;
}
