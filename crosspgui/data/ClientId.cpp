/*
 * Compares and names appliances; toString() looks up the connection through ClientIdManager and
 * the data source through DataSourceDirectory on every call, so the text follows the current
 * state.
 */
#include "crosspgui/data/ClientId.h"

#include "crosspgui/data/ClientIdManager.h"
#include "crosspgui/data/DataSourceDirectory.h"

#include <QCoreApplication>

ClientId::ClientId(const QString& name, const QString& identity)
    : m_name(name)
    , m_identities{identity}
{
}

bool ClientId::isSameSource(const ClientId& other) const
{
    // Both conditions must hold: the same identity under another name is another appliance.
    if (m_name.toUpper() != other.m_name.toUpper())
        return false;
    for (const QString& identity : m_identities) {
        if (other.m_identities.contains(identity))
            return true;
    }
    return false;
}

void ClientId::addIdentities(const QStringList& identities)
{
    for (const QString& identity : identities) {
        // Checked against the growing list, so a duplicate within identities is added once.
        if (!m_identities.contains(identity, Qt::CaseInsensitive))
            m_identities.append(identity);
    }
}

QString ClientId::toString() const
{
    const int connId = ClientIdManager::instance()->connectionId(*this);
    if (connId < 0)
        return QStringLiteral("%1 %2").arg(m_name, QCoreApplication::translate("ClientId", "(disconnected)"));
    const auto source = DataSourceDirectory::sourceOf(connId);
    return source ? source->name : QString();
}
