/*
 * Selects connections by rule, identified by its slot level and rule id together. Level -1 or an
 * empty id means that no rule is selected.
 */
#include "crosspgui/kinds/traffic/ClientRuleConnectionsContainer.h"

ClientRuleConnectionsContainer::ClientRuleConnectionsContainer(const ClientId& client)
    : ClientConnectionsContainer(client, Kind)
{
}

bool ClientRuleConnectionsContainer::setRule(int level, const QString& rule)
{
    slotLevel = level;
    ruleId = rule;
    return selectionChanged();
}

std::shared_ptr<const MonConnections> ClientRuleConnectionsContainer::connectionsOf(int level,
                                                                                    const QString& rule) const
{
    if (level == -1 || rule.isEmpty())
        return nullptr;
    // Rule "12" of level 3 has the key {"3", "12"}; storing rule "15" of that level replaces its
    // list, as the primary key is the same.
    return cached({QString::number(level), rule});
}

ClientConnectionsContainer::Key ClientRuleConnectionsContainer::selectionKey() const
{
    // Without this test, level -1 would yield the non-empty key "-1" and pass for a selection.
    if (slotLevel == -1 || ruleId.isEmpty())
        return {};
    return {QString::number(slotLevel), ruleId};
}

std::optional<quint32> ClientRuleConnectionsContainer::sendCommand(MonitorCmdMgr& manager, int commandVersion)
{
    if (commandVersion < 9 || slotLevel == -1 || ruleId.isEmpty())
        return std::nullopt;
    return manager.connections({}, {}, {}, QString::number(slotLevel), ruleId, {}, {});
}
