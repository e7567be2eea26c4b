#include "crosspgui/data/ClientDataModel.h"

#include "crosspgui/data/ClientDataManager.h"
#include "crosspgui/data/ClientIdManager.h"

void ClientDataModel::setClientId(const ClientId& client)
{
    if (client.isSameSource(m_client))
        return;
    beginResetModel();
    m_client = client;
    m_container = ClientDataManager::instance()->container(client, false);
    clientChanged();
    endResetModel();
}

int ClientDataModel::commandVersion() const
{
    return ClientIdManager::instance()->commandVersion(m_client);
}

void ClientDataModel::clientChanged()
{
}
