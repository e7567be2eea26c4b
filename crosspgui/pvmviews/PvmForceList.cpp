/*
 * Parses the reply text into items, one per non-blank line, replacing those of the previous
 * decode.
 */
#include "crosspgui/pvmviews/PvmForceList.h"

#include "crosspgui/common/KeyValueLine.h"

#include <QStringList>

void PvmForceList::decode(int)
{
    clear();
    const QStringList lines = text().split(QLatin1Char('\n'));
    for (const QString& line : lines) {
        if (line.trimmed().isEmpty())
            continue;
        const KeyValueLine values(line.trimmed());
        PvmForceItem item;
        item.name = values.getString(QStringLiteral("name")).trimmed();
        // Web_Server becomes "Web Server" here, while name keeps the underscores.
        item.displayName = QString(item.name).replace(QLatin1Char('_'), QLatin1Char(' '));
        item.family = values.getInt(QStringLiteral("family"), 0) != 0;
        append(item);
    }
}

// The match is exact and case-sensitive; with duplicates the first index wins.
int PvmForceList::indexOfDisplayName(const QString& displayName) const
{
    for (int i = 0; i < size(); ++i) {
        if (at(i).displayName == displayName)
            return i;
    }
    return -1;
}
