#pragma once

#include "crosspgui/data/ClientId.h"

#include <QList>
#include <QMetaType>

// The appliances a view shows: every registered one (whatever the registry
// holds when asked) or an explicit list.
class ClientSelection
{
public:
    // The "all" selection.
    ClientSelection();
    explicit ClientSelection(const ClientId& client);
    // An explicit selection of no appliance.
    static ClientSelection none();

    bool isAll() const { return m_all; }
    int count() const;
    ClientId at(int i) const;
    QList<ClientId> clients() const;
    int indexOf(const ClientId& client, int from = 0) const;
    // Appends the appliance unless the selection holds it already.
    void add(const ClientId& client);

    bool isValid() const;
    const QString& textField() const { return m_text; }
    void setText(const QString& text) { m_text = text; }
    QString text() const;
    QString displayText() const;

    bool operator==(const ClientSelection& other) const;
    bool operator!=(const ClientSelection& other) const { return !(*this == other); }

    bool anyConnected() const;
    // Some appliance has a busy template of one of the kinds (its data
    // container is created when missing).
    bool isBusy(const QList<int>& kinds) const;
    // The connected appliances holding the rights whose command-set version v
    // is minVersion <= v < maxVersion; a bound of -1 is open.
    int countWithLevel(quint32 rights, int minVersion, int maxVersion) const;

private:
    QString m_text;
    bool m_all = true;
    QList<ClientId> m_clients;
};

Q_DECLARE_METATYPE(ClientSelection)
