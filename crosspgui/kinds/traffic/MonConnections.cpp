#include "crosspgui/kinds/traffic/MonConnections.h"

#include "crosspgui/data/DataSourceDirectory.h"
#include "crosspgui/data/MonitoringParams.h"

#include <QSet>

#include <algorithm>

namespace {

quint64 pairKey(qint32 parentId, qint32 id)
{
    return (quint64(quint32(parentId)) << 32) | quint32(id);
}

} // namespace

void MonConnections::decode(const QString& text, bool clear)
{
    MonObjectList<MonConnection>::decode(text, clear);
    buildIndex();
}

void MonConnections::decode(int)
{
    decodeWithLimit(text(), DataSourceDirectory::params().memoryLimits.maxDisplayedMonConn);
}

void MonConnections::decodeWithLimit(const QString& text, int limit)
{
    decode(text, true);
    rollUp();
    if (limit < 0 || size() <= limit)
        return;
    std::stable_sort(begin(), end(),
                     [](const MonConnection& a, const MonConnection& b) { return a.totalRate() > b.totalRate(); });
    resize(limit);
    buildIndex();
}

// The answer's parent links, then the tree the models show: from the top
// level down, each connection once, under the parent its record names. A
// connection that names itself, or whose parents loop, is shown at the top
// level; one whose parent is not in the answer is not shown.
void MonConnections::buildIndex()
{
    QHash<qint32, QList<qint32>> named;   // parent id -> ids naming it, in record order, each once
    QSet<quint64> namedPairs;             // (parent id, id) already in named
    m_parentOf.clear();
    m_rowOf.clear();
    for (int row = 0; row < size(); ++row) {
        const MonConnection& record = at(row);
        m_rowOf.insert(record.id, row);
        m_parentOf.insert(record.id, record.parentId);
        if (!namedPairs.contains(pairKey(record.parentId, record.id))) {
            namedPairs.insert(pairKey(record.parentId, record.id));
            named[record.parentId].append(record.id);
        }
    }

    m_childIds.clear();
    QSet<qint32> shown;
    QList<qint32> topLevel;
    const auto showUnder = [&](qint32 top) {
        topLevel.append(top);
        shown.insert(top);
        m_parentOf.insert(top, 0);
        QList<qint32> pending{top};
        while (!pending.isEmpty()) {
            const qint32 parent = pending.takeFirst();
            if (parent == 0)
                continue;   // connection 0 is shown without children
            for (qint32 child : named.value(parent)) {
                if (shown.contains(child) || m_parentOf.value(child) != parent)
                    continue;
                shown.insert(child);
                m_childIds[parent].append(child);
                pending.append(child);
            }
        }
    };
    for (qint32 id : named.value(0)) {
        if (m_parentOf.value(id) == 0 && !shown.contains(id))
            showUnder(id);
    }
    for (int row = 0; row < size(); ++row) {
        const qint32 id = at(row).id;
        if (shown.contains(id))
            continue;
        // Up the parents: a loop makes the connection top level, a missing
        // parent leaves it out.
        QSet<qint32> chain{id};
        qint32 up = m_parentOf.value(id);
        while (up != 0 && m_rowOf.contains(up) && !chain.contains(up) && !shown.contains(up)) {
            chain.insert(up);
            up = m_parentOf.value(up);
        }
        if (chain.contains(up))
            showUnder(id);
    }
    m_topLevelCount = int(topLevel.size());
    m_childIds.insert(0, topLevel);
}

int MonConnections::childCountOf(qint32 id) const
{
    // Connection 0 is the top level itself: it has no children of its own.
    return id == 0 ? 0 : int(m_childIds.value(id).size());
}

QList<qint32> MonConnections::childIdsOf(qint32 parentId) const
{
    return m_childIds.value(parentId);
}

qint32 MonConnections::childId(int row, qint32 parentId) const
{
    const auto found = m_childIds.constFind(parentId);
    if (row < 0 || found == m_childIds.cend() || row >= found->size())
        return -1;
    return found->at(row);
}

qint32 MonConnections::parentOf(qint32 id) const
{
    return m_parentOf.value(id, 0);
}

int MonConnections::rowOf(qint32 id) const
{
    return m_rowOf.value(id, -1);
}

int MonConnections::positionInParent(qint32 id) const
{
    const auto found = m_childIds.constFind(parentOf(id));
    return found == m_childIds.cend() ? -1 : int(found->indexOf(id));
}

const MonConnection* MonConnections::byId(qint32 id) const
{
    const int row = rowOf(id);
    return row < 0 ? nullptr : &at(row);
}

void MonConnections::rollUp()
{
    for (int row = 0; row < size(); ++row) {
        const qint32 id = at(row).id;
        if (rowOf(id) != row || parentOf(id) != 0 || childCountOf(id) == 0)
            continue;
        qint64 received = 0;
        qint64 sent = 0;
        addDescendantRates(id, received, sent);
        MonConnection& record = (*this)[row];
        record.setReceivedRate(record.receivedRate + received);
        record.setSentRate(record.sentRate + sent);
    }
}

// Iterative, with the connections already visited: a loop of parents ends.
void MonConnections::addDescendantRates(qint32 id, qint64& received, qint64& sent) const
{
    QSet<qint32> visited{id};
    QList<qint32> pending = childIdsOf(id);
    while (!pending.isEmpty()) {
        const qint32 child = pending.takeLast();
        if (child == 0 || visited.contains(child))
            continue;
        visited.insert(child);
        if (const MonConnection* record = byId(child)) {
            received += record->receivedRate;
            sent += record->sentRate;
        }
        pending.append(childIdsOf(child));
    }
}
