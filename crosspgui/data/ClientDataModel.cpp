/*
 * Ties an item model to the template its subclass names in publisher(), so that views follow each
 * swap of data. Setting an appliance moves both connections to the new publisher; each publication
 * then runs publicationStarts before the swap and publicationEnds after it. What the first leaves
 * in announced, keptIndexes and keptKeys tells the second which announcement to close.
 */
#include "crosspgui/data/ClientDataModel.h"

#include "crosspgui/data/ClientDataManager.h"
#include "crosspgui/data/ClientDataTemplate.h"
#include "crosspgui/data/ClientIdManager.h"

#include <QHash>

#include <utility>

void ClientDataModel::setClientId(const ClientId& client)
{
    // An id without identities matches nothing, so setting an empty one resets the model each
    // time.
    if (client.isSameSource(m_client))
        return;
    beginResetModel();
    disconnect(starts);
    disconnect(ends);
    m_client = client;
    m_container = ClientDataManager::instance()->container(client, false);
    clientChanged();
    // Asked only after clientChanged, so that a subclass can first pick its template from the new
    // container.
    if (ClientDataTemplate* source = publisher()) {
        starts = connect(source, &ClientDataTemplate::publishing, this, &ClientDataModel::publicationStarts);
        ends = connect(source, &ClientDataTemplate::published, this, &ClientDataModel::publicationEnds);
    }
    endResetModel();
}

int ClientDataModel::commandVersion() const
{
    return ClientIdManager::instance()->commandVersion(m_client);
}

void ClientDataModel::clientChanged()
{
}

ClientDataTemplate* ClientDataModel::publisher() const
{
    return nullptr;
}

int ClientDataModel::incomingRowCount() const
{
    return rowCount();
}

QString ClientDataModel::rowKey(int) const
{
    return QString();
}

void ClientDataModel::publicationStarts()
{
    // rowCount() still counts the old data here: 5 rows now and 7 incoming give a reset.
    if (incomingRowCount() != rowCount()) {
        announced = Announced::Reset;
        beginResetModel();
        return;
    }
    announced = Announced::Layout;
    emit layoutAboutToBeChanged();
    keptIndexes = persistentIndexList();
    keptKeys.clear();
    for (const QModelIndex& index : std::as_const(keptIndexes))
        keptKeys.append(rowKey(index.row()));
}

void ClientDataModel::publicationEnds()
{
    const Announced ending = std::exchange(announced, Announced::Nothing);
    if (ending == Announced::Reset) {
        endResetModel();
        return;
    }
    if (ending != Announced::Layout)
        return;
    QHash<QString, int> rowOfKey;
    // Counting down lets the lowest row win a duplicate key: with one key in rows 5 and 2, the
    // insert for 2 replaces 5.
    for (int row = rowCount() - 1; row >= 0; --row) {
        const QString key = rowKey(row);
        if (!key.isEmpty())
            rowOfKey.insert(key, row);
    }
    QModelIndexList moved;
    for (qsizetype i = 0; i < keptIndexes.size(); ++i) {
        const QModelIndex& kept = keptIndexes.at(i);
        if (keptKeys.at(i).isEmpty()) {
            moved.append(kept);
            continue;
        }
        // A record that is gone gets an invalid index, which keeps moved as long as keptIndexes
        // and in the same order.
        const auto found = rowOfKey.constFind(keptKeys.at(i));
        moved.append(found == rowOfKey.cend() ? QModelIndex() : index(*found, kept.column()));
    }
    changePersistentIndexList(keptIndexes, moved);
    keptIndexes.clear();
    keptKeys.clear();
    emit layoutChanged();
}
