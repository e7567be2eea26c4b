/*
 * Lists the vulnerabilities chosen in one rule, found through ProfileIndex and then MasterIndex.
 * The rows come from the ids in the rule's list, and the cells from the catalogue entry with that
 * id. VulnerabilityCell does the formatting and also serves the catalogue grid.
 */
#include "firewall/modules/PVM/src/ODataSourceProfilesVulns.h"

#include "commonlib/AnsiText.h"

TProfilesVulnsDataSource::TProfilesVulnsDataSource(TRvaConfigutation& config, QObject* parent)
    : TRvaDataSource("TProfilesVulnsDataSource", {"ID", "Name", "Family", "Where", "Target", "Severity", "Help"},
                     parent)
    , config_(config)
{
}

// Null when either index selects nothing, which RecordCount turns into no rows. The pointer leads
// into the configuration, so it is fetched anew at each call and not kept.
const TRvaProfileVulnList* TProfilesVulnsDataSource::List() const
{
    if (ProfileIndex < 0 || ProfileIndex >= config_.Profiles.Count() || MasterIndex < 0)
        return nullptr;
    const TRvaProfile& profile = *config_.Profiles.GetItem(ProfileIndex);
    return MasterIndex < profile.Count() ? &profile.GetItem(MasterIndex)->VulnList : nullptr;
}

int TProfilesVulnsDataSource::RecordCount() const
{
    const TRvaProfileVulnList* list = List();
    return list ? list->Count() : 0;
}

QVariant TProfilesVulnsDataSource::GetValue(int record, int column) const
{
    const TRvaVulnInfo* vuln = config_.Vulnerabilities.FindById(List()->GetItem(record)->Id);
    if (!vuln)
        return QString();
    return VulnerabilityCell(config_, *vuln, column);
}

// Column numbers are those of this grid; another grid must translate its own first, as
// TVulnerabilitiesDataSource does.
QVariant VulnerabilityCell(const TRvaConfigutation& config, const TRvaVulnInfo& vuln, int column)
{
    switch (column) {
    case TProfilesVulnsDataSource::GridProfilesVulnsID:
        return vuln.Id;
    case TProfilesVulnsDataSource::GridProfilesVulnsName:
        return AnsiToQString(vuln.Name);
    case TProfilesVulnsDataSource::GridProfilesVulnsFamily:
        return FamilyText(config.Families, vuln.FamilyId);
    case TProfilesVulnsDataSource::GridProfilesVulnsRemote:
        return WhereText(vuln.Where);
    case TProfilesVulnsDataSource::GridProfilesVulnsClientServer:
        return TargetText(vuln.Target);
    case TProfilesVulnsDataSource::GridProfilesVulnsSeverity:
        return SeverityText(config.Severities, vuln.SeverityId);
    // The Help column lands here and has no text.
    default:
        return QString();
    }
}
