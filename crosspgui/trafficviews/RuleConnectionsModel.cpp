/*
 * Serves the connections of one filter rule. Slot level and rule id form the key together, so the
 * same id at another level is another list; without a container the result is null.
 */
#include "crosspgui/trafficviews/RuleConnectionsModel.h"

#include "crosspgui/kinds/traffic/ClientRuleConnectionsContainer.h"
#include "crosspgui/kinds/traffic/TrafficViews.h"

void RuleConnectionsModel::setRule(int slotLevel, const QString& ruleId)
{
    if (slotLevel == m_slotLevel && ruleId == m_ruleId)
        return;
    beginResetModel();
    m_slotLevel = slotLevel;
    m_ruleId = ruleId;
    endResetModel();
}

std::shared_ptr<const MonConnections> RuleConnectionsModel::fetchConnections() const
{
    const ClientRuleConnectionsContainer* source = connectionsContainer();
    return source ? source->connectionsOf(m_slotLevel, m_ruleId) : nullptr;
}

void RuleConnectionsModel::clientChanged()
{
    // Level -1 with an empty id is also the initial state, so setRule resets the model for every
    // pair but this one.
    m_slotLevel = -1;
    m_ruleId.clear();
}

ClientDataTemplate* RuleConnectionsModel::publisher() const
{
    return connectionsContainer();
}

ClientRuleConnectionsContainer* RuleConnectionsModel::connectionsContainer() const
{
    return qobject_cast<ClientRuleConnectionsContainer*>(templateOfRow(TrafficViews::RuleConnectionsRow));
}
