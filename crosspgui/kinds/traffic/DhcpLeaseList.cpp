/*
 * Rebuilds the list from the answer text, so decoding again replaces earlier leases.
 */
#include "crosspgui/kinds/traffic/DhcpLeaseList.h"

#include <QStringList>

void DhcpLeaseList::decode(int)
{
    clear();
    const QStringList lines = text().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString& line : lines)
        append(DhcpLeaseItem(line.trimmed()));
}
