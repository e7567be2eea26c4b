/*
 * Decodes information events from key-value lines, with id -1 when the line has none.
 */
#include "crosspgui/kinds/pvm/PvmInfoList.h"

#include "crosspgui/common/KeyValueLine.h"

PvmInfo::PvmInfo(const QString& text)
{
    const KeyValueLine line(text);
    id = line.getInt(QStringLiteral("id"), -1);
    name = line.getString(QStringLiteral("name"));
    family = line.getString(QStringLiteral("family"));
    affectedHosts = line.getInt(QStringLiteral("affectedhost"), 0);
}

void PvmInfoList::decode(int)
{
    // The base is named because this class's own decode(int) hides its two-argument form.
    MonObjectList<PvmInfo>::decode(text(), true);
}
