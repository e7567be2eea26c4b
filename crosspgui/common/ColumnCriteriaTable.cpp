/*
 * Joins the answers of the column criteria for one row, stopping at the first entry that settles
 * the result; an empty table or an unknown combination lets the row through.
 */
#include "crosspgui/common/ColumnCriteriaTable.h"

bool ColumnCriteriaTable::acceptsRow(const QAbstractItemModel *model, int row, const QModelIndex &parent) const
{
    if (m_entries.isEmpty())
        return true;
    if (m_combination != AllEntries && m_combination != AnyEntry)
        return true;
    for (auto it = m_entries.cbegin(); it != m_entries.cend(); ++it) {
        const bool accepted = it.value().acceptsRow(model, row, it.key(), parent);
        if (m_combination == AllEntries && !accepted)
            return false;
        if (m_combination == AnyEntry && accepted)
            return true;
    }
    // Reached when no entry settled it: nothing failed under AllEntries, or nothing matched under
    // AnyEntry.
    return m_combination == AllEntries;
}
