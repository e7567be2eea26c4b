#pragma once

#include "crosspgui/data/MonObjectList.h"
#include "crosspgui/data/ThreadDecoderObject.h"
#include "crosspgui/kinds/traffic/MonConnection.h"

#include <QHash>
#include <QList>

// The connections of one answer to "monitor connection", as a tree: a
// connection may name a parent. Decoding adds the rates of every descendant
// to its top-level connection and, past the display limit, keeps only the
// busiest connections. Filled once on the decoder thread, then only read.
//
// Id 0 is the parent id of the top level, so a connection with id 0, or a
// chain of parents that loops, would be its own descendant: a connection
// with id 0 is shown at the top level without children, one that names
// itself or whose parents loop at the top level, and every walk ends. For a
// repeated id the last record counts.
class MonConnections : public MonObjectList<MonConnection>, public ThreadDecoderObject
{
public:
    void decode(const QString& text, bool clear) override;
    // The decoder thread's entry: the kept answer text, the limit of the
    // monitoring parameters.
    void decode(int id) override;
    // The whole decoding with a given display limit.
    void decodeWithLimit(const QString& text, int limit);

    int topLevelCount() const { return m_topLevelCount; }
    int childCountOf(qint32 id) const;
    QList<qint32> childIdsOf(qint32 parentId) const;
    // The id at that position among the children of parentId; -1 outside.
    qint32 childId(int row, qint32 parentId) const;
    // 0 when the id is not known.
    qint32 parentOf(qint32 id) const;
    // The record's row (the last for a repeated id); -1 when not known.
    int rowOf(qint32 id) const;
    // The position among its parent's children; -1 when not there.
    int positionInParent(qint32 id) const;
    // The record of an id; null when not known.
    const MonConnection* byId(qint32 id) const;

private:
    void buildIndex();
    void rollUp();
    // The rates of every descendant of id, each connection counted once.
    void addDescendantRates(qint32 id, qint64& received, qint64& sent) const;

    int m_topLevelCount = 0;
    QHash<qint32, QList<qint32>> m_childIds;   // the tree: in record order, each id once
    QHash<qint32, qint32> m_parentOf;          // in the tree; 0 for the top level
    QHash<qint32, int> m_rowOf;
};
