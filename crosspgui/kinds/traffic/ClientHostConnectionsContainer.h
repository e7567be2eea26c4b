#pragma once

#include "crosspgui/kinds/traffic/ClientConnectionsContainer.h"

#include <QHostAddress>

// Data kind 5: the connections of one host. Command sets up to 8 know only
// the bare form "monitor connection <address>".
class ClientHostConnectionsContainer : public ClientConnectionsContainer
{
    Q_OBJECT

public:
    static constexpr int Kind = 5;

    explicit ClientHostConnectionsContainer(const ClientId& client);

    // The text read as an address (an unreadable text: no host); true when
    // the refresh started or will be retried.
    bool setHost(const QString& address);
    std::shared_ptr<const MonConnections> connectionsOf(const QString& address) const;

protected:
    Key selectionKey() const override;
    std::optional<quint32> sendCommand(MonitorCmdMgr& manager, int commandVersion) override;

private:
    QHostAddress host;
};
