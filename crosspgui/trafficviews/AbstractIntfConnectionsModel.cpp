/*
 * Chooses the list of connections for one interface: setInterface() stores it inside a reset,
 * which drops the cached list, so the next read calls fetchConnections() with the new interface.
 */
#include "crosspgui/trafficviews/AbstractIntfConnectionsModel.h"

#include "crosspgui/kinds/traffic/ClientIntfConnectionsContainer.h"

void AbstractIntfConnectionsModel::setInterface(const MonInterface& itf)
{
    // Only names are compared, so other changed fields of the same interface are not taken over.
    if (itf.name == m_interface.name)
        return;
    beginResetModel();
    m_interface = itf;
    endResetModel();
}

std::shared_ptr<const MonConnections> AbstractIntfConnectionsModel::fetchConnections() const
{
    const ClientIntfConnectionsContainer* source = connectionsContainer();
    return source ? source->connectionsOf(m_interface) : nullptr;
}

void AbstractIntfConnectionsModel::clientChanged()
{
    m_interface = MonInterface(QString());
}

ClientDataTemplate* AbstractIntfConnectionsModel::publisher() const
{
    return connectionsContainer();
}

ClientIntfConnectionsContainer* AbstractIntfConnectionsModel::connectionsContainer() const
{
    return qobject_cast<ClientIntfConnectionsContainer*>(templateOfRow(containerRow()));
}
