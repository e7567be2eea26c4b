#include "crosspgui/data/ClientSelection.h"

#include "crosspgui/data/ClientDataContainer.h"
#include "crosspgui/data/ClientDataManager.h"
#include "crosspgui/data/ClientIdManager.h"

#include <QCoreApplication>

ClientSelection::ClientSelection() = default;

ClientSelection::ClientSelection(const ClientId& client)
    : m_all(false)
    , m_clients{client}
{
}

ClientSelection ClientSelection::none()
{
    ClientSelection selection;
    selection.m_all = false;
    return selection;
}

int ClientSelection::count() const
{
    return m_all ? ClientIdManager::instance()->clients().size() : m_clients.size();
}

ClientId ClientSelection::at(int i) const
{
    return m_all ? ClientIdManager::instance()->clients().at(i) : m_clients.at(i);
}

QList<ClientId> ClientSelection::clients() const
{
    return m_all ? ClientIdManager::instance()->clients() : m_clients;
}

int ClientSelection::indexOf(const ClientId& client, int from) const
{
    return ClientIdManager::indexIn(clients(), client, from);
}

void ClientSelection::add(const ClientId& client)
{
    if (indexOf(client) < 0)
        m_clients.append(client);
}

bool ClientSelection::isValid() const
{
    return m_all || (!m_clients.isEmpty() && !m_clients.first().name().isEmpty());
}

QString ClientSelection::text() const
{
    return m_all ? QCoreApplication::translate("GROUP_ID", "all") : m_text;
}

QString ClientSelection::displayText() const
{
    return m_all ? QCoreApplication::translate("GROUP_ID", "<All>") : m_text;
}

bool ClientSelection::operator==(const ClientSelection& other) const
{
    if (m_all || other.m_all)
        return m_all == other.m_all;
    if (m_clients.size() != other.m_clients.size() || m_text != other.m_text)
        return false;
    for (int i = 0; i < m_clients.size(); ++i) {
        if (!m_clients.at(i).isSameSource(other.m_clients.at(i)))
            return false;
    }
    return true;
}

bool ClientSelection::anyConnected() const
{
    const ClientIdManager* registry = ClientIdManager::instance();
    for (const ClientId& client : clients()) {
        if (registry->connectionId(client) >= 0)
            return true;
    }
    return false;
}

bool ClientSelection::isBusy(const QList<int>& kinds) const
{
    for (const ClientId& client : clients()) {
        if (ClientDataManager::instance()->container(client, true)->isBusy(kinds))
            return true;
    }
    return false;
}

int ClientSelection::countWithLevel(quint32 rights, int minVersion, int maxVersion) const
{
    const ClientIdManager* registry = ClientIdManager::instance();
    int count = 0;
    for (const ClientId& client : clients()) {
        if (registry->connectionId(client) < 0 || !registry->hasLevel(client, rights))
            continue;
        const int version = registry->commandVersion(client);
        if ((minVersion == -1 || minVersion <= version) && (maxVersion == -1 || version < maxVersion))
            ++count;
    }
    return count;
}
