#include "crosspgui/data/ClientIdModel.h"

#include "crosspgui/data/ClientIdManager.h"

#include <QIcon>

ClientIdModel::ClientIdModel(QObject* parent)
    : GenericModel(parent)
{
    ClientIdManager* registry = ClientIdManager::instance();
    connect(registry, &ClientIdManager::newClient, this, [this] {
        beginResetModel();
        endResetModel();
    });
    connect(registry, &ClientIdManager::clientIdRemoving, this, [this] { beginResetModel(); });
    connect(registry, &ClientIdManager::clientIdRemoved, this, [this] { endResetModel(); });
    connect(registry, &ClientIdManager::connStateChanged, this, &ClientIdModel::clientStateChanged);
}

void ClientIdModel::setShowAll(bool showAll)
{
    if (showAll == m_showAll)
        return;
    beginResetModel();
    m_showAll = showAll;
    endResetModel();
}

int ClientIdModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid())
        return 0;
    return ClientIdManager::instance()->clients().size() + (m_showAll ? 1 : 0);
}

int ClientIdModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 1;
}

QVariant ClientIdModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return GenericModel::data(index, role);
    if (index.column() != 0)
        return role == Qt::DecorationRole ? QVariant() : GenericModel::data(index, role);
    if (m_showAll && index.row() == 0)
        return role == Qt::DisplayRole ? QVariant(tr("<All>")) : GenericModel::data(index, role);
    const ClientId client = ClientIdManager::instance()->clients().at(index.row() - (m_showAll ? 1 : 0));
    const bool connected = ClientIdManager::instance()->connectionId(client) >= 0;
    if (role == Qt::DisplayRole) {
        if (connected)
            return QStringLiteral("%1 (%2)").arg(client.name(), client.toString());
        return QStringLiteral("%1  (%2)").arg(client.name(), tr("disconnected"));
    }
    if (role == Qt::DecorationRole)
        return QIcon(connected ? QStringLiteral(":/Resources/12x12/led_green.png")
                               : QStringLiteral(":/Resources/12x12/led_red.png"));
    return GenericModel::data(index, role);
}

QVariant ClientIdModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (section == 0 && role == Qt::DisplayRole)
        return tr("Name");
    return GenericModel::headerData(section, orientation, role);
}

int ClientIdModel::rowOf(const ClientSelection& selection) const
{
    if (selection.isAll())
        return m_showAll ? 0 : -1;
    if (!selection.isValid())
        return -1;
    const int row = ClientIdManager::instance()->indexOf(selection.at(0));
    if (row < 0)
        return -1;
    return row + (m_showAll ? 1 : 0);
}

ClientSelection ClientIdModel::selectionAt(int row) const
{
    if (row < 0)
        return ClientSelection::none();
    if (m_showAll && row == 0)
        return ClientSelection();
    const QList<ClientId> clients = ClientIdManager::instance()->clients();
    const int clientRow = row - (m_showAll ? 1 : 0);
    if (clientRow >= clients.size())
        return ClientSelection::none();
    return ClientSelection(clients.at(clientRow));
}

void ClientIdModel::clientStateChanged(const ClientId& client)
{
    const int row = ClientIdManager::instance()->indexOf(client);
    if (row < 0)
        return;
    const QModelIndex cell = index(row + (m_showAll ? 1 : 0), 0);
    emit dataChanged(cell, cell);
}
