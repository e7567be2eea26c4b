/*
 * Serves the connections of one QoS queue: setQid picks the queue, and fetchConnections asks the
 * appliance's container for that queue's list, giving null when there is no such container.
 */
#include "crosspgui/trafficviews/QosConnectionsModel.h"

#include "crosspgui/kinds/traffic/ClientQosConnectionsContainer.h"
#include "crosspgui/kinds/traffic/TrafficViews.h"

void QosConnectionsModel::setQid(const MonQid& queue)
{
    if (queue.name == m_queue.name)
        return;
    beginResetModel();
    m_queue = queue;
    endResetModel();
}

std::shared_ptr<const MonConnections> QosConnectionsModel::fetchConnections() const
{
    const ClientQosConnectionsContainer* source = connectionsContainer();
    return source ? source->connectionsOf(m_queue) : nullptr;
}

void QosConnectionsModel::clientChanged()
{
    // The field is set directly; unlike setQid, this issues no model reset of its own.
    m_queue = MonQid(QString());
}

ClientDataTemplate* QosConnectionsModel::publisher() const
{
    return connectionsContainer();
}

ClientQosConnectionsContainer* QosConnectionsModel::connectionsContainer() const
{
    return qobject_cast<ClientQosConnectionsContainer*>(templateOfRow(TrafficViews::QosConnectionsRow));
}
