/*
 * Declares the connection container for a QoS queue, which adds only the selected name to its base
 * class.
 */
#pragma once

#include "crosspgui/kinds/traffic/ClientConnectionsContainer.h"
#include "crosspgui/kinds/traffic/MonQid.h"

// Data kind 9: the connections of one QoS queue (from command set 9).
class ClientQosConnectionsContainer : public ClientConnectionsContainer
{
    Q_OBJECT

public:
    static constexpr int Kind = 9;

    explicit ClientQosConnectionsContainer(const ClientId& client);

    // Keeps a copy of the name, so the queue object may go after the call.
    bool setQid(const MonQid& queue);
    // Only looks in the cache; null when no list is kept for that name.
    std::shared_ptr<const MonConnections> connectionsOf(const MonQid& queue) const;

protected:
    Key selectionKey() const override;
    std::optional<quint32> sendCommand(MonitorCmdMgr& manager, int commandVersion) override;

private:
    QString name;
};
