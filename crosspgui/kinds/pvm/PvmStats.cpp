/*
 * Parses the statistics answer as INI text and copies its counters into plain fields, with one
 * helper for the two sections that use the same keys.
 */
#include "crosspgui/kinds/pvm/PvmStats.h"

#include "crosspgui/common/IniFile.h"

namespace {

PvmStats::Ages agesOf(const IniFile& answer, const QString& section)
{
    // No age is computed from another: each is read under its own key.
    PvmStats::Ages ages;
    ages.total = answer.getInt(section, QStringLiteral("total"), 0);
    ages.less12h = answer.getInt(section, QStringLiteral("less12h"), 0);
    ages.less1d = answer.getInt(section, QStringLiteral("less1d"), 0);
    ages.less2d = answer.getInt(section, QStringLiteral("less2d"), 0);
    ages.less7d = answer.getInt(section, QStringLiteral("less7d"), 0);
    ages.less30d = answer.getInt(section, QStringLiteral("less30d"), 0);
    return ages;
}

} // namespace

void PvmStats::decode(int)
{
    IniFile answer;
    answer.loadFromString(text(), false);
    const QString quarter = QStringLiteral("LastQuarter");
    // Every field is assigned on each decode, so a missing section gives zeros and not the numbers
    // of an earlier answer.
    quarterVulns = answer.getInt(quarter, QStringLiteral("vuln"), 0);
    quarterInfos = answer.getInt(quarter, QStringLiteral("info"), 0);
    quarterHosts = answer.getInt(quarter, QStringLiteral("host"), 0);
    vulns = agesOf(answer, QStringLiteral("Vuln"));
    infos = agesOf(answer, QStringLiteral("Info"));
}
