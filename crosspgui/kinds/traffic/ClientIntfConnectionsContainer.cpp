/*
 * Serves both directions with one class: the kind fixed at construction decides whether the
 * interface name filters incoming or outgoing connections.
 */
#include "crosspgui/kinds/traffic/ClientIntfConnectionsContainer.h"

// Direction 0 gives kind 7; every other value gives kind 8.
ClientIntfConnectionsContainer::ClientIntfConnectionsContainer(const ClientId& client, int direction)
    : ClientConnectionsContainer(client, direction == 0 ? IncomingKind : OutgoingKind)
{
}

bool ClientIntfConnectionsContainer::setInterface(const MonInterface& itf)
{
    name = itf.name;
    return selectionChanged();
}

std::shared_ptr<const MonConnections> ClientIntfConnectionsContainer::connectionsOf(const MonInterface& itf) const
{
    // Must be built like selectionKey(), or a kept list would not be found.
    return cached({itf.name, QString()});
}

ClientConnectionsContainer::Key ClientIntfConnectionsContainer::selectionKey() const
{
    return {name, QString()};
}

std::optional<quint32> ClientIntfConnectionsContainer::sendCommand(MonitorCmdMgr& manager, int commandVersion)
{
    if (commandVersion < 9 || name.isEmpty())
        return std::nullopt;
    // The name goes second for incoming connections and third for outgoing ones; the other filters
    // stay empty.
    if (kind() == IncomingKind)
        return manager.connections({}, name, {}, {}, {}, {}, {});
    return manager.connections({}, {}, name, {}, {}, {}, {});
}
