/*
 * Turns the text of an answer into vulnerability records, then counts them in one pass. Each
 * record is read from key and value pairs, with a default for a missing number.
 */
#include "crosspgui/kinds/pvm/VulnList.h"

#include "crosspgui/common/KeyValueLine.h"
#include "crosspgui/kinds/pvm/PvmTexts.h"

Vuln::Vuln(const QString& text)
{
    const KeyValueLine line(text);
    id = line.getInt(QStringLiteral("id"), -1);
    name = line.getString(QStringLiteral("name"));
    family = line.getString(QStringLiteral("family"));
    severity = severityOf(line.getInt(QStringLiteral("severity"), 0));
    date = line.getDateTime(QStringLiteral("date"));
    remote = line.getBool(QStringLiteral("remote"));
    solution = line.getBool(QStringLiteral("solution"));
    affectedHosts = line.getInt(QStringLiteral("affectedhost"), 0);
    targetClient = line.getBool(QStringLiteral("targetclient"));
    targetServer = line.getBool(QStringLiteral("targetserver"));
}

void VulnList::decode(int)
{
    MonObjectList<Vuln>::decode(text(), true);
    // Reset first, so that decoding the same object again does not add to the earlier counts.
    lowCount = moderateCount = highCount = criticalCount = remoteCount = 0;
    // Indexed by severity, which must be 0 to 4: severity 3 adds to highCount, while 0 finds the
    // null entry and is skipped.
    int* const bySeverity[] = {nullptr, &lowCount, &moderateCount, &highCount, &criticalCount};
    for (const Vuln& vuln : *this) {
        if (int* count = bySeverity[vuln.severity])
            ++*count;
        if (vuln.remote)
            ++remoteCount;
    }
}
