#include "crosspgui/trafficviews/TrafficViews.h"

#include "crosspgui/data/ClientDataContainer.h"
#include "crosspgui/trafficviews/ClientHostsContainer.h"
#include "crosspgui/trafficviews/ClientInterfacesContainer.h"
#include "crosspgui/trafficviews/ClientUsersContainer.h"

void TrafficViews::installTemplates()
{
    ClientDataContainer::setTemplateFactory(HostsRow,
                                            [](const ClientId& client) { return new ClientHostsContainer(client); });
    ClientDataContainer::setTemplateFactory(
        InterfacesRow, [](const ClientId& client) { return new ClientInterfacesContainer(client); });
    ClientDataContainer::setTemplateFactory(UsersRow,
                                            [](const ClientId& client) { return new ClientUsersContainer(client); });
}

void TrafficViews::removeTemplates()
{
    for (int row : {HostsRow, InterfacesRow, UsersRow})
        ClientDataContainer::setTemplateFactory(row, nullptr);
}
