/*
 * Holds the filter criteria of a whole table and how they are joined. Callers take a copy of a
 * column's criteria, change it and store it again with setCriteria().
 */
#pragma once

#include "crosspgui/common/ColumnCriteria.h"

#include <QHash>
#include <QList>

class QAbstractItemModel;
class QModelIndex;

// Filter criteria keyed by source column (-1: all columns).
class ColumnCriteriaTable {
public:
    enum Combination { AllEntries = 0, AnyEntry = 1 };

    bool isEmpty() const { return m_entries.isEmpty(); }
    bool contains(int column) const { return m_entries.contains(column); }
    // The column's criteria; default criteria when it has none.
    ColumnCriteria criteria(int column) const { return m_entries.value(column); }
    // Replaces earlier criteria of the column. Default criteria have no values and reject every
    // row, so a filter is lifted with remove(), not by storing defaults.
    void setCriteria(int column, const ColumnCriteria &criteria) { m_entries.insert(column, criteria); }
    void remove(int column) { m_entries.remove(column); }
    void clear() { m_entries.clear(); }
    // In no particular order, as the keys come from a hash.
    QList<int> columns() const { return m_entries.keys(); }

    int combination() const { return m_combination; }
    void setCombination(int combination) { m_combination = combination; }

    bool acceptsRow(const QAbstractItemModel *model, int row, const QModelIndex &parent) const;

private:
    QHash<int, ColumnCriteria> m_entries;
    int m_combination = AllEntries;
};
