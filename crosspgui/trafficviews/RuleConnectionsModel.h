#pragma once

#include "crosspgui/trafficviews/AbstractConnectionsModel.h"

class ClientRuleConnectionsContainer;

// The connections of the rule selected in the filtering view.
class RuleConnectionsModel : public AbstractConnectionsModel
{
    Q_OBJECT

public:
    using AbstractConnectionsModel::AbstractConnectionsModel;

    // Resets the model when the level or the rule differs from the one shown.
    void setRule(int slotLevel, const QString& ruleId);

protected:
    std::shared_ptr<const MonConnections> fetchConnections() const override;
    void clientChanged() override;
    ClientDataTemplate* publisher() const override;

private:
    ClientRuleConnectionsContainer* connectionsContainer() const;

    int m_slotLevel = -1;
    QString m_ruleId;
};
