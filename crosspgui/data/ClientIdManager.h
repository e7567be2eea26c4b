#pragma once

#include "crosspgui/data/ClientId.h"

#include <QList>
#include <QStringList>
#include <QObject>

// Every appliance connected since start, in order of first registration,
// with the connection that carries it (-1 after it went away).
class ClientIdManager : public QObject
{
    Q_OBJECT

public:
    // Created on first use; its teardown step deletes it.
    static ClientIdManager* instance();
    static void destroyInstance();

    // Registers the appliance reached at name with identity on connId, or
    // moves the registered entry of that appliance to it (taking the new
    // name and identity), then has its data refreshed.
    ClientId registerClient(const QString& name, const QString& identity, int connId);
    // Every appliance carried by connId is disconnected and its data reset.
    void connectionLost(int connId);
    void removeClient(const ClientId& client);

    QList<ClientId> clients() const;
    QList<ClientId> clientsWithConnection(int connId) const;
    ClientId firstClientWithConnection(int connId) const;
    bool addIdentities(const ClientId& client, const QStringList& identities);
    // Appends the names its high-availability peers do not hold yet
    // (compared without regard to case; none is ever removed); false for an
    // appliance not registered.
    bool addHaPeers(const ClientId& client, const QStringList& names);
    QStringList haPeers(const ClientId& client) const;
    int indexOf(const ClientId& client, int from = 0) const;
    // The first entry of list at or after from that is the same appliance; a
    // negative from counts from the end.
    static int indexIn(const QList<ClientId>& list, const ClientId& client, int from);

    int connectionId(const ClientId& client) const;
    int commandVersion(const ClientId& client) const;
    bool hasLevel(const ClientId& client, quint32 rights) const;
    bool hasMonWriteLevel(const ClientId& client) const;
    QString loginOf(const ClientId& client) const;

signals:
    void newClient(const ClientId& clientId);
    void connStateChanged(const ClientId& clientId, bool connected);
    void clientIdRemoving(const ClientId& clientId);
    void clientIdRemoved();

private:
    ClientIdManager() = default;

    struct Entry {
        ClientId client;
        int connId;
        QStringList haPeers = {};
    };

    QList<Entry> entries;
};
