/*
 * Builds a host's information events from text, one per line, and picks the name to show for each.
 */
#include "crosspgui/kinds/pvm/PvmHostInfoList.h"

#include <QStringList>

QString PvmHostInfo::softwareName() const
{
    if (!displayService.isEmpty())
        return displayService;
    return displayProduct.isEmpty() ? name : displayProduct;
}

void PvmHostInfoList::decode(const QString& text, int version)
{
    clear();
    commandVersion = version;
    const QStringList lines = text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // trimmed() also drops the carriage return that a CRLF line end leaves.
    for (const QString& line : lines)
        append(PvmHostInfo(line.trimmed(), version));
}
