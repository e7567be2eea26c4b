/*
 * Presents the rules of the profile chosen by ProfileIndex as grid rows and writes edited cells
 * straight into the rule objects of the shared configuration. The profile is looked up afresh
 * through Profile at each call, so nothing is cached here. GetValue turns rule fields into message
 * texts and SetValue recognises the same texts again, so the two must change together.
 */
#include "firewall/modules/PVM/src/ODataSourceProfiles.h"

#include "commonlib/AnsiText.h"

// The captions follow the order of TColumn. The configuration is held by reference and must
// outlive this source.
TProfilesDataSource::TProfilesDataSource(TRvaConfigutation& config, QObject* parent)
    : TRvaDataSource("TProfilesDataSource",
                     {"ID", "Mode", "State", "Family", "Where", "Target", "Severity", "Level", "Detailed report",
                      "Simple report", "Comment"},
                     parent)
    , config_(config)
{
}

// An index outside the list gives null, and RecordCount then reports no rows. The cell methods and
// DeleteRecord dereference the result, so they need a record below RecordCount.
TRvaProfile* TProfilesDataSource::Profile() const
{
    return ProfileIndex >= 0 && ProfileIndex < config_.Profiles.Count() ? config_.Profiles.GetItem(ProfileIndex)
                                                                       : nullptr;
}

int TProfilesDataSource::RecordCount() const
{
    const TRvaProfile* profile = Profile();
    return profile ? profile->Count() : 0;
}

bool TProfilesDataSource::GetDetailHasChildren(int record) const
{
    const TRvaProfile* profile = Profile();
    return profile && record >= 0 && record < profile->Count() && profile->GetItem(record)->VulnList.Count() != 0;
}

QVariant TProfilesDataSource::GetValue(int record, int column) const
{
    const TRvaProfileInformation& rule = *Profile()->GetItem(record);
    // A custom rule picks its vulnerabilities by list, so its criteria cells stay blank.
    const auto criterion = [&](const QString& text) { return rule.Custom ? QString() : text; };
    switch (column) {
    case GridProfilesColLineID:
        return rule.LineId;
    case GridProfilesColAdvanced:
        return RvaText(rule.Custom ? 2244 : 2243);
    case GridProfilesColState:
        return RvaText(rule.State ? 2245 : 2246);
    case GridProfilesColFamily:
        // A custom rule with three chosen vulnerabilities shows (3) in place of a family name.
        return rule.Custom ? QString("(%1)").arg(rule.VulnList.Count()) : FamilyText(config_.Families, rule.FamilyId);
    case GridProfilesColRemote:
        return criterion(WhereText(rule.Where));
    case GridProfilesColClientServer:
        return criterion(TargetText(rule.Target));
    case GridProfilesColSeverity:
        return criterion(SeverityText(config_.Severities, rule.SeverityId));
    case GridProfilesColNotification:
        // The message number is computed, so the numeric levels must keep step with the messages
        // from 2240 on that SetValue compares with.
        return RvaText(2240 + rule.Level);
    case GridProfilesColMail1:
        return rule.Mail1.empty() ? RvaText(632) : AnsiToQString(rule.Mail1);
    case GridProfilesColMail2:
        return rule.Mail2.empty() ? RvaText(632) : AnsiToQString(rule.Mail2);
    default:
        return AnsiToQString(rule.Comment);
    }
}

void TProfilesDataSource::SetValue(int record, int column, const QVariant& value)
{
    TRvaProfileInformation& rule = *Profile()->GetItem(record);
    const QString text = value.toString();
    // An empty text and message 632, which GetValue shows for an empty group, are both stored as
    // an empty string.
    const auto mail = [&](std::string& group) { group = text.isEmpty() || text == RvaText(632) ? "" : QStringToAnsi(text); };
    switch (column) {
    case GridProfilesColAdvanced:
        rule.Custom = text == RvaText(2244);
        // TRvaCmd::RuleArguments goes by the length of the list, not by Custom: a list left here
        // would be sent in place of the criteria.
        if (!rule.Custom)
            rule.VulnList.Clear();
        break;
    case GridProfilesColState:
        rule.State = text == RvaText(2245);
        break;
    case GridProfilesColFamily: {
        const TRvaFamilyInfo* family = config_.Families.FindByName(QStringToAnsi(text));
        // A name the list lacks becomes -1, which RuleArguments leaves out of the command.
        rule.FamilyId = family ? family->Id : -1;
        break;
    }
    case GridProfilesColRemote:
        rule.Where = text == RvaText(2236) ? rwRemote : text == RvaText(2237) ? rwLocal : rwAny;
        break;
    case GridProfilesColClientServer:
        rule.Target = text == RvaText(2238) ? rtClient : text == RvaText(2239) ? rtServer : rtAny;
        break;
    case GridProfilesColSeverity: {
        const TRvaSeverityInfo* severity = config_.Severities.FindByName(QStringToAnsi(text));
        rule.SeverityId = severity ? severity->Id : -1;
        break;
    }
    case GridProfilesColNotification:
        rule.Level = text == RvaText(2240) ? rlIgnore : text == RvaText(2241) ? rlMinor : rlMajor;
        break;
    case GridProfilesColMail1:
        mail(rule.Mail1);
        break;
    case GridProfilesColMail2:
        mail(rule.Mail2);
        break;
    case GridProfilesColComment:
        rule.Comment = QStringToAnsi(text);
        break;
    default:
        break;
    }
}

bool TProfilesDataSource::DeleteRecord(int record)
{
    TRvaProfile* profile = Profile();
    profile->Extract(profile->GetItem(record));
    return true;
}
