#pragma once

#include "crosspgui/trafficviews/AbstractConnectionsModel.h"
#include "crosspgui/kinds/traffic/MonQid.h"

class ClientQosConnectionsContainer;

// The connections of the queue selected in the QoS view.
class QosConnectionsModel : public AbstractConnectionsModel
{
    Q_OBJECT

public:
    using AbstractConnectionsModel::AbstractConnectionsModel;

    // Resets the model when the queue's name differs from the one shown.
    void setQid(const MonQid& queue);

protected:
    std::shared_ptr<const MonConnections> fetchConnections() const override;
    void clientChanged() override;
    ClientDataTemplate* publisher() const override;

private:
    ClientQosConnectionsContainer* connectionsContainer() const;

    MonQid m_queue{QString()};
};
