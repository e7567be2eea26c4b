#pragma once

#include "crosspgui/trafficviews/AbstractConnectionsModel.h"

class ClientHostConnectionsContainer;

// The connections of the host selected in the hosts view.
class HostConnectionsModel : public AbstractConnectionsModel
{
    Q_OBJECT

public:
    using AbstractConnectionsModel::AbstractConnectionsModel;

    // Resets the model when the host differs from the one shown.
    void setHost(const QString& address);
    const QString& host() const { return m_host; }

protected:
    std::shared_ptr<const MonConnections> fetchConnections() const override;
    void clientChanged() override;
    ClientDataTemplate* publisher() const override;

private:
    ClientHostConnectionsContainer* connectionsContainer() const;

    QString m_host;
};
