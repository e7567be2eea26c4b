/*
 * Tells ClientDataContainer how to build the container behind each traffic row, and withdraws that
 * again. A factory receives the client only when it is called, so a single registration serves all
 * appliances. The two functions are counterparts and have to name the same rows.
 */
#include "crosspgui/trafficviews/TrafficViews.h"

#include "crosspgui/data/ClientDataContainer.h"
#include "crosspgui/trafficviews/ClientDhcpLeaseContainer.h"
#include "crosspgui/trafficviews/ClientFilteringContainer.h"
#include "crosspgui/trafficviews/ClientHostConnectionsContainer.h"
#include "crosspgui/trafficviews/ClientHostsContainer.h"
#include "crosspgui/trafficviews/ClientInterfacesContainer.h"
#include "crosspgui/trafficviews/ClientIntfConnectionsContainer.h"
#include "crosspgui/trafficviews/ClientQoSContainer.h"
#include "crosspgui/trafficviews/ClientQosConnectionsContainer.h"
#include "crosspgui/trafficviews/ClientRuleConnectionsContainer.h"
#include "crosspgui/trafficviews/ClientStatsContainer.h"
#include "crosspgui/trafficviews/ClientUsersContainer.h"

void TrafficViews::installTemplates()
{
    ClientDataContainer::setTemplateFactory(StatsRow,
                                            [](const ClientId& client) { return new ClientStatsContainer(client); });
    ClientDataContainer::setTemplateFactory(HostsRow,
                                            [](const ClientId& client) { return new ClientHostsContainer(client); });
    ClientDataContainer::setTemplateFactory(
        InterfacesRow, [](const ClientId& client) { return new ClientInterfacesContainer(client); });
    ClientDataContainer::setTemplateFactory(UsersRow,
                                            [](const ClientId& client) { return new ClientUsersContainer(client); });
    ClientDataContainer::setTemplateFactory(QoSRow,
                                            [](const ClientId& client) { return new ClientQoSContainer(client); });
    ClientDataContainer::setTemplateFactory(
        HostConnectionsRow, [](const ClientId& client) { return new ClientHostConnectionsContainer(client); });
    ClientDataContainer::setTemplateFactory(
        RuleConnectionsRow, [](const ClientId& client) { return new ClientRuleConnectionsContainer(client); });
    // One class serves both directions of interface connections. The second constructor argument
    // tells them apart: 1 for the outgoing row, 0 for the incoming row. Swapping the two would
    // show each list in the other's place.
    ClientDataContainer::setTemplateFactory(
        OutgoingConnectionsRow, [](const ClientId& client) { return new ClientIntfConnectionsContainer(client, 1); });
    ClientDataContainer::setTemplateFactory(
        IncomingConnectionsRow, [](const ClientId& client) { return new ClientIntfConnectionsContainer(client, 0); });
    ClientDataContainer::setTemplateFactory(
        QosConnectionsRow, [](const ClientId& client) { return new ClientQosConnectionsContainer(client); });
    ClientDataContainer::setTemplateFactory(
        FilteringRow, [](const ClientId& client) { return new ClientFilteringContainer(client); });
    ClientDataContainer::setTemplateFactory(
        DhcpLeaseRow, [](const ClientId& client) { return new ClientDhcpLeaseContainer(client); });
}

void TrafficViews::removeTemplates()
{
    // These are the same twelve rows that installTemplates registers, though in another order,
    // which has no effect. A row added there must be added here too, or its factory stays
    // registered after the removal. The null pointer takes the place of the factory set before.
    for (int row : {StatsRow, HostsRow, InterfacesRow, QoSRow, HostConnectionsRow, RuleConnectionsRow,
                    OutgoingConnectionsRow, IncomingConnectionsRow, QosConnectionsRow, UsersRow, FilteringRow,
                    DhcpLeaseRow})
        ClientDataContainer::setTemplateFactory(row, nullptr);
}
