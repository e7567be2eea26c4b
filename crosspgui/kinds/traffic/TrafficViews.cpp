/*
 * Fills twelve rows of the table of data kinds with container factories, and empties the same
 * twelve rows again. A factory is a lambda without captures that takes the id of an appliance and
 * returns a new container for it. The two functions share no list of rows: a kind added to one has
 * to be added to the other by hand, or its factory stays installed after removeTemplates.
 */
#include "crosspgui/kinds/traffic/TrafficViews.h"

#include "crosspgui/data/ClientDataContainer.h"
#include "crosspgui/kinds/traffic/ClientDhcpLeaseContainer.h"
#include "crosspgui/kinds/traffic/ClientFilteringContainer.h"
#include "crosspgui/kinds/traffic/ClientHostConnectionsContainer.h"
#include "crosspgui/kinds/traffic/ClientHostsContainer.h"
#include "crosspgui/kinds/traffic/ClientInterfacesContainer.h"
#include "crosspgui/kinds/traffic/ClientIntfConnectionsContainer.h"
#include "crosspgui/kinds/traffic/ClientQoSContainer.h"
#include "crosspgui/kinds/traffic/ClientQosConnectionsContainer.h"
#include "crosspgui/kinds/traffic/ClientRuleConnectionsContainer.h"
#include "crosspgui/kinds/traffic/ClientStatsContainer.h"
#include "crosspgui/kinds/traffic/ClientUsersContainer.h"

void TrafficViews::installTemplates()
{
    // Readers name the row and the container class together: StatsWindowModel asks for a
    // ClientStatsContainer at StatsRow, UsersModel for a ClientUsersContainer at UsersRow.
    // Changing the class made for a row means changing those readers too.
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
    // One class serves both directions of interface connections. Its second argument tells them
    // apart, 1 for the outgoing row and 0 for the incoming one, so row and argument must stay
    // paired.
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
    // A null factory clears a row. The order of the rows differs from installTemplates but does
    // not matter, as the rows are independent.
    for (int row : {StatsRow, HostsRow, InterfacesRow, QoSRow, HostConnectionsRow, RuleConnectionsRow,
                    OutgoingConnectionsRow, IncomingConnectionsRow, QosConnectionsRow, UsersRow, FilteringRow,
                    DhcpLeaseRow})
        ClientDataContainer::setTemplateFactory(row, nullptr);
}
