#pragma once

#include <QMetaType>
#include <QString>
#include <QStringList>

// One appliance: the text of the address at which it was reached (its name)
// and its identities, the serial numbers reported at login.
class ClientId
{
public:
    ClientId() = default;
    ClientId(const QString& name, const QString& identity);

    const QString& name() const { return m_name; }
    const QStringList& identities() const { return m_identities; }
    void setName(const QString& name) { m_name = name; }
    void setIdentities(const QStringList& identities) { m_identities = identities; }

    // The same appliance: one identity in common (exact) and names equal
    // without regard to case. Ids without identities never are.
    bool isSameSource(const ClientId& other) const;
    // Appends the identities not held yet, compared without regard to case.
    void addIdentities(const QStringList& identities);

    // "<name> (disconnected)" while the appliance has no connection, else
    // the name of the data source that uses its connection (empty when none).
    QString toString() const;

private:
    QString m_name;
    QStringList m_identities;
};

Q_DECLARE_METATYPE(ClientId)
