/*
 * Supplies the host-specific part of the on-demand connection lists: the selected address, its
 * cache key and the command to send.
 */
#include "crosspgui/kinds/traffic/ClientHostConnectionsContainer.h"

ClientHostConnectionsContainer::ClientHostConnectionsContainer(const ClientId& client)
    : ClientConnectionsContainer(client, Kind)
{
}

bool ClientHostConnectionsContainer::setHost(const QString& address)
{
    host = QHostAddress(address);
    return selectionChanged();
}

std::shared_ptr<const MonConnections> ClientHostConnectionsContainer::connectionsOf(const QString& address) const
{
    // Parsed and written back as in selectionKey(), so that two spellings of one address, such as
    // "FE80::1" and "fe80::1", find the same list.
    const QHostAddress wanted(address);
    return wanted.isNull() ? nullptr : cached({wanted.toString(), QString()});
}

ClientConnectionsContainer::Key ClientHostConnectionsContainer::selectionKey() const
{
    return {host.isNull() ? QString() : host.toString(), QString()};
}

std::optional<quint32> ClientHostConnectionsContainer::sendCommand(MonitorCmdMgr& manager, int commandVersion)
{
    if (host.isNull())
        return std::nullopt;
    // Command set 8 gets the bare form; 9 passes the address as the first filter.
    if (commandVersion <= 8)
        return manager.monitorConnection(host.toString());
    return manager.connections(host.toString(), {}, {}, {}, {}, {}, {});
}
