/*
 * Turns a text answer into one entry per non-empty line.
 */
#include "crosspgui/kinds/system/DynamicList.h"

#include <QStringList>

DynamicList::DynamicList(int commandVersion)
    : m_commandVersion(commandVersion)
{
}

void DynamicList::decode(int)
{
    // Decoding replaces the entries; without this a second answer would be added to the first.
    m_entries.clear();
    const QStringList lines = text().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString& line : lines)
        m_entries.append(DynamicListItem(m_commandVersion, line.trimmed()));
}

int DynamicList::temporaryCount() const
{
    int count = 0;
    for (const DynamicListItem& entry : m_entries) {
        // A null expiration marks an entry that stays, so it is not counted.
        if (!entry.expiration().isNull())
            ++count;
    }
    return count;
}
