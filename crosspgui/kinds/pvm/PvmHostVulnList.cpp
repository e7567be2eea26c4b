/*
 * Decodes a host's vulnerabilities and tallies them by software key in the same pass, so that a
 * count is later a hash look-up and not a search of the list.
 */
#include "crosspgui/kinds/pvm/PvmHostVulnList.h"

#include "crosspgui/common/KeyValueLine.h"
#include "crosspgui/kinds/pvm/PvmTexts.h"

#include <QStringList>

PvmHostVuln::PvmHostVuln(const QString& text, int commandVersion)
    : PvmHostFinding(text, commandVersion)
{
    const KeyValueLine line(text);
    // A missing or out-of-range severity, such as 7, becomes 0.
    severity = severityOf(line.getInt(QStringLiteral("severity"), 0));
    detail = line.getString(QStringLiteral("detail"));
    remote = line.getBool(QStringLiteral("remote"));
    solution = line.getBool(QStringLiteral("solution"));
}

QString PvmHostVuln::softwareName() const
{
    return displayService.isEmpty() ? displayProduct : displayService;
}

QString PvmHostVuln::softwareKey() const
{
    if (commandVersion >= SoftwareNamedSince) {
        // Product "a" with service "b" gives "b"; service "b" alone on "80/tcp" gives "80tcp".
        if (!product.isEmpty())
            return service.isEmpty() ? product : service;
        return service.isEmpty() ? QString() : port + protocol;
    }
    if (!port.isEmpty() && !protocol.isEmpty())
        return port + protocol;
    return service.isEmpty() ? product : service;
}

void PvmHostVulnList::decode(const QString& text, int version)
{
    clear();
    // clear() empties only the list; without this line the counts of the previous answer would be
    // added to the new ones.
    countByKey.clear();
    commandVersion = version;
    const QStringList lines = text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString& line : lines) {
        append(PvmHostVuln(line.trimmed(), version));
        const QString key = last().softwareKey();
        // A vulnerability that names no software stays in the list but counts nowhere.
        if (!key.isEmpty())
            ++countByKey[key];
    }
}
