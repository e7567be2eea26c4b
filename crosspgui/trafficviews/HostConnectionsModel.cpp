/*
 * Narrows the connection model to one host address: setHost() resets the model, and
 * fetchConnections() then reads that host's connections from the client's container, or null
 * without one.
 */
#include "crosspgui/trafficviews/HostConnectionsModel.h"

#include "crosspgui/kinds/traffic/ClientHostConnectionsContainer.h"
#include "crosspgui/kinds/traffic/TrafficViews.h"

void HostConnectionsModel::setHost(const QString& address)
{
    if (address == m_host)
        return;
    // The address changes inside the reset, so views drop their old indexes before rows of another
    // host appear.
    beginResetModel();
    m_host = address;
    endResetModel();
}

std::shared_ptr<const MonConnections> HostConnectionsModel::fetchConnections() const
{
    const ClientHostConnectionsContainer* source = connectionsContainer();
    return source ? source->connectionsOf(m_host) : nullptr;
}

void HostConnectionsModel::clientChanged()
{
    // Without this, setHost() would take the same address on the next client for no change and
    // return early.
    m_host.clear();
}

ClientDataTemplate* HostConnectionsModel::publisher() const
{
    return connectionsContainer();
}

ClientHostConnectionsContainer* HostConnectionsModel::connectionsContainer() const
{
    return qobject_cast<ClientHostConnectionsContainer*>(templateOfRow(TrafficViews::HostConnectionsRow));
}
