/*
 * Turns the answer into entries, one per line that is not blank, and finds them again by display
 * name.
 */
#include "crosspgui/kinds/pvm/PvmForceList.h"

#include "crosspgui/common/KeyValueLine.h"
#include "crosspgui/kinds/pvm/PvmTexts.h"

#include <QStringList>

void PvmForceList::decode(int)
{
    // The object may be decoded again, and entries would otherwise pile up.
    clear();
    const QStringList lines = text().split(QLatin1Char('\n'));
    for (const QString& line : lines) {
        if (line.trimmed().isEmpty())
            continue;
        const KeyValueLine values(line.trimmed());
        PvmForceItem item;
        item.name = values.getString(QStringLiteral("name")).trimmed();
        item.displayName = underscoresToBlanks(item.name);
        // A missing value reads as 0 and so as false; any other number than 0 is true.
        item.family = values.getInt(QStringLiteral("family"), 0) != 0;
        append(item);
    }
}

int PvmForceList::indexOfDisplayName(const QString& displayName) const
{
    // Names that differ only by underscore or blank, such as a_b and a b, share a display name,
    // and the first one is found.
    for (int i = 0; i < size(); ++i) {
        if (at(i).displayName == displayName)
            return i;
    }
    return -1;
}
