/*
 * Ties the on-demand connection lists to a QoS queue, known here by its name alone.
 */
#include "crosspgui/kinds/traffic/ClientQosConnectionsContainer.h"

ClientQosConnectionsContainer::ClientQosConnectionsContainer(const ClientId& client)
    : ClientConnectionsContainer(client, Kind)
{
}

bool ClientQosConnectionsContainer::setQid(const MonQid& queue)
{
    name = queue.name;
    return selectionChanged();
}

std::shared_ptr<const MonConnections> ClientQosConnectionsContainer::connectionsOf(const MonQid& queue) const
{
    // The same key form as in selectionKey(), with no secondary part, so one list is kept per
    // queue name.
    return cached({queue.name, QString()});
}

ClientConnectionsContainer::Key ClientQosConnectionsContainer::selectionKey() const
{
    return {name, QString()};
}

std::optional<quint32> ClientQosConnectionsContainer::sendCommand(MonitorCmdMgr& manager, int commandVersion)
{
    // Command set 8 or an empty name sends nothing.
    if (commandVersion < 9 || name.isEmpty())
        return std::nullopt;
    return manager.connections({}, {}, {}, {}, {}, {}, name);
}
