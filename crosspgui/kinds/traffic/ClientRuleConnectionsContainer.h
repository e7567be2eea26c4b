#pragma once

#include "crosspgui/kinds/traffic/ClientConnectionsContainer.h"

// Data kind 6: the connections of one filter or translation rule (from
// command set 9). One list per slot level is kept: that of the last rule
// fetched for the level.
class ClientRuleConnectionsContainer : public ClientConnectionsContainer
{
    Q_OBJECT

public:
    static constexpr int Kind = 6;

    explicit ClientRuleConnectionsContainer(const ClientId& client);

    bool setRule(int slotLevel, const QString& ruleId);
    std::shared_ptr<const MonConnections> connectionsOf(int slotLevel, const QString& ruleId) const;

protected:
    Key selectionKey() const override;
    std::optional<quint32> sendCommand(MonitorCmdMgr& manager, int commandVersion) override;

private:
    int slotLevel = -1;
    QString ruleId;
};
