#pragma once

#include "crosspgui/kinds/traffic/ClientConnectionsContainer.h"
#include "crosspgui/kinds/traffic/MonInterface.h"

// Data kinds 7 and 8: the connections coming in through one interface
// (direction 0, kind 7) or going out through it (direction 1, kind 8),
// from command set 9.
class ClientIntfConnectionsContainer : public ClientConnectionsContainer
{
    Q_OBJECT

public:
    static constexpr int IncomingKind = 7;
    static constexpr int OutgoingKind = 8;

    ClientIntfConnectionsContainer(const ClientId& client, int direction);

    bool setInterface(const MonInterface& itf);
    std::shared_ptr<const MonConnections> connectionsOf(const MonInterface& itf) const;

protected:
    Key selectionKey() const override;
    std::optional<quint32> sendCommand(MonitorCmdMgr& manager, int commandVersion) override;

private:
    QString name;
};
