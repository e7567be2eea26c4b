/*
 * Keeps the registered appliances and finds them by isSameSource in a linear search; rights, login
 * and command version are resolved through the entry's connection id. registerClient attaches an
 * entry to a connection and connectionLost detaches it, both updating the entry first, then
 * signalling, then telling ClientDataManager. A lost connection leaves the entry in place with id
 * -1, so the same appliance gets it back when it returns; only removeClient deletes it.
 */
#include "crosspgui/data/ClientIdManager.h"

#include "crosspgui/connection/ConnDispatcher.h"
#include "crosspgui/data/ClientDataManager.h"
#include "crosspgui/data/DataSourceDirectory.h"
#include "crosspgui/common/TeardownSteps.h"

#include <memory>

namespace {

constexpr quint32 MonWriteRight = 0x2;

std::unique_ptr<ClientIdManager> theInstance;

} // namespace

ClientIdManager* ClientIdManager::instance()
{
    if (!theInstance) {
        qRegisterMetaType<ClientId>();
        theInstance.reset(new ClientIdManager());
        setTeardownStep(TeardownStep::ClientIdManager, &ClientIdManager::destroyInstance);
    }
    return theInstance.get();
}

void ClientIdManager::destroyInstance()
{
    theInstance.reset();
}

// The connection id is kept with each entry, not under its name: two
// appliances reached at one address (another identity behind it) each keep
// their own connection, and an id whose name differs in letter case from
// the entry still finds the entry's connection.
ClientId ClientIdManager::registerClient(const QString& name, const QString& identity, int connId)
{
    const ClientId client(name, identity);
    const int index = indexOf(client);
    if (index < 0) {
        entries.append(Entry{client, connId});
    } else {
        // A known appliance keeps its haPeers, but its client is replaced whole, so identities
        // collected by addIdentities give way to the single one passed in.
        entries[index].client = client;
        entries[index].connId = connId;
    }
    // The entry is stored by now, so a slot that asks for connectionId gets the new connection.
    // newClient also goes out for an appliance that reconnects.
    emit newClient(client);
    emit connStateChanged(client, true);
    ClientDataManager::instance()->resetLastRefresh(client);
    return client;
}

void ClientIdManager::connectionLost(int connId)
{
    // The search goes on after a match, since several appliances can share one connection.
    for (int i = 0; i < entries.size(); ++i) {
        if (entries.at(i).connId != connId)
            continue;
        entries[i].connId = -1;
        // A copy, so the reset after the signal does not depend on the entry still being in its
        // place.
        const ClientId client = entries.at(i).client;
        emit connStateChanged(client, false);
        ClientDataManager::instance()->reset(client);
    }
}

void ClientIdManager::removeClient(const ClientId& client)
{
    const int index = indexOf(client);
    if (index < 0)
        return;
    // Announced while the entry is still present, so that a slot can look the appliance up a last
    // time.
    emit clientIdRemoving(client);
    entries.removeAt(index);
    emit clientIdRemoved();
}

QList<ClientId> ClientIdManager::clients() const
{
    QList<ClientId> list;
    list.reserve(entries.size());
    for (const Entry& entry : entries)
        list.append(entry.client);
    return list;
}

// Passing -1 lists the appliances that are disconnected.
QList<ClientId> ClientIdManager::clientsWithConnection(int connId) const
{
    QList<ClientId> list;
    for (const Entry& entry : entries) {
        if (entry.connId == connId)
            list.append(entry.client);
    }
    return list;
}

ClientId ClientIdManager::firstClientWithConnection(int connId) const
{
    for (const Entry& entry : entries) {
        if (entry.connId == connId)
            return entry.client;
    }
    return ClientId();
}

bool ClientIdManager::addIdentities(const ClientId& client, const QStringList& identities)
{
    const int index = indexOf(client);
    if (index < 0)
        return false;
    entries[index].client.addIdentities(identities);
    return true;
}

bool ClientIdManager::addHaPeers(const ClientId& client, const QStringList& names)
{
    const int index = indexOf(client);
    if (index < 0)
        return false;
    QStringList& peers = entries[index].haPeers;
    for (const QString& name : names) {
        if (!peers.contains(name, Qt::CaseInsensitive))
            peers.append(name);
    }
    // True also when every name was held already.
    return true;
}

QStringList ClientIdManager::haPeers(const ClientId& client) const
{
    const int index = indexOf(client);
    return index < 0 ? QStringList() : entries.at(index).haPeers;
}

int ClientIdManager::indexOf(const ClientId& client, int from) const
{
    // clients() copies in the order of entries, so the result is an index into entries as well,
    // valid until that list changes.
    return indexIn(clients(), client, from);
}

int ClientIdManager::indexIn(const QList<ClientId>& list, const ClientId& client, int from)
{
    // With 5 entries, -2 starts at index 3, while -7 would give -2 and is raised to 0.
    if (from < 0)
        from = qMax(0, int(list.size()) + from);
    for (int i = from; i < list.size(); ++i) {
        if (list.at(i).isSameSource(client))
            return i;
    }
    return -1;
}

int ClientIdManager::connectionId(const ClientId& client) const
{
    const int index = indexOf(client);
    // Callers cannot tell an unregistered appliance from a disconnected one: both give -1.
    return index < 0 ? -1 : entries.at(index).connId;
}

int ClientIdManager::commandVersion(const ClientId& client) const
{
    const int connId = connectionId(client);
    const ConnDispatcher* dispatcher = ConnDispatcher::instance();
    // The dispatcher is asked only with a real connection id; without one, or without a
    // dispatcher, the version is -1.
    return connId < 0 || !dispatcher ? -1 : dispatcher->commandVersion(connId);
}

bool ClientIdManager::hasLevel(const ClientId& client, quint32 rights) const
{
    const int connId = connectionId(client);
    const ConnDispatcher* dispatcher = ConnDispatcher::instance();
    // Without a connection or a dispatcher every right is denied.
    return connId >= 0 && dispatcher && dispatcher->hasLevel(connId, rights);
}

bool ClientIdManager::hasMonWriteLevel(const ClientId& client) const
{
    return hasLevel(client, MonWriteRight);
}

QString ClientIdManager::loginOf(const ClientId& client) const
{
    const auto source = DataSourceDirectory::sourceOf(connectionId(client));
    return source ? source->login : QString();
}
