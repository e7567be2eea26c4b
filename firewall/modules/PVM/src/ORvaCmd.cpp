/*
 * Reads the PVM configuration from the appliance with text commands and sends back the
 * administrator's changes. Reading runs through ReadConfiguration, which fills the catalogues,
 * settings, hosts and profiles in turn and then copies the whole into Stored. Saving compares the
 * edited configuration with Stored, sends commands for the groups that differ, and ends with an
 * activation or a cancel. Each reader takes its answer from GetSections after its own command, so
 * an answer must be used or copied before the next command goes out.
 */
#include "firewall/modules/PVM/src/ORvaCmd.h"

#include "firewall/modules/src/CommandValue.h"
#include "firewall/modules/src/SessionUi.h"

#include "commonlib/IDebug.h"
#include "commonlib/MessageTable.h"
#include "commonlib/ZelSection.h"
#include "commonlib/ZelString.h"

#include <charconv>
#include <cmath>

namespace {

constexpr int64_t kSecondsPerDay = 86400;

// Case and outer blanks do not matter. Any other text, an empty one included, counts as false.
bool AnswerBool(const std::string& text)
{
    const std::string value = UpperCaseStr(Trim(text));
    return value == "1" || value == "ON" || value == "TRUE" || value == "YES";
}

// One pair of enclosing double quotes removed.
std::string Unquoted(const std::string& text)
{
    const std::string trimmed = Trim(text);
    // The length test keeps a lone quote from being taken as both the opening and the closing one.
    // Blanks inside the quotes survive, since trimming happens before they are removed.
    if (trimmed.size() >= 2 && trimmed.front() == '"' && trimmed.back() == '"')
        return trimmed.substr(1, trimmed.size() - 2);
    return trimmed;
}

// A decimal identifier; an answer that holds anything else is refused by name.
int32_t Identifier(const std::string& text, const std::string& line)
{
    const std::string digits = Trim(text);
    int32_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // The end test refuses trailing text: 12x parses as 12 but stops before the x. A number too
    // large for 32 bits is refused through the error code. The exception ends the whole read in
    // ReadConfiguration.
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size())
        throw ERvaAnswerError("The appliance sent an identifier that is not a number: " + line);
    return value;
}

// The lines of the last answer that carry values (no section header, not blank).
std::vector<std::string> ValueLines(TSections& answer)
{
    std::vector<std::string> lines;
    std::string name;
    for (int i = 0; i < answer.Count(); ++i) {
        // The comment goes first, so a line that holds nothing else becomes empty and is dropped.
        // The header's name is only an output IsSectionHeader needs; it is not used.
        const std::string line = Trim(answer.StripLineComment(answer[i]));
        if (!line.empty() && !answer.IsSectionHeader(line, name))
            lines.push_back(line);
    }
    return lines;
}

// "id=name" lines: the id and the name, trimmed, without its quotes.
std::pair<int32_t, std::string> IdAndName(const std::string& line)
{
    const size_t equal = line.find('=');
    const std::string id = Trim(line.substr(0, equal));
    const std::string name = equal == std::string::npos ? std::string() : Unquoted(line.substr(equal + 1));
    return {Identifier(id, line), name};
}

} // namespace

TRvaCmd::TRvaCmd(TFirewallSession* session)
    : TCommandDomain(session)
{
}

// Rounds to the nearest day, and in the default rounding mode a half goes to the even day: 129600
// seconds are 1.5 days and give 2, while 216000 are 2.5 days and also give 2. WriteTimeout sends
// whole days, so its values come back unchanged.
int32_t TRvaCmd::DaysOfSeconds(int64_t seconds)
{
    return int32_t(std::nearbyint(double(seconds) / double(kSecondsPerDay)));
}

// ---- Reading

bool TRvaCmd::ReadVulnerabilities(TRvaConfigutation& config)
{
    if (!SendCommand("CONFIG PVM DATA VULN"))
        return false;
    DecodeVulnerabilities(GetSections(), config.Vulnerabilities);
    return true;
}

// Kept apart from the sending, so it works on any answer already at hand. Entries are appended to
// the list, and a key missing from a line takes the default given with it.
void TRvaCmd::DecodeVulnerabilities(TSections& answer, TRvaVulnList& list)
{
    TZelParser pairs;
    for (const std::string& line : ValueLines(answer)) {
        pairs.SetTextStr(line);
        TRvaVulnInfo* vuln = list.Add();
        vuln->Id = pairs.ReadInteger("id", 0);
        vuln->Name = pairs.ReadString("name", "");
        vuln->FamilyId = pairs.ReadInteger("family", 0);
        vuln->SeverityId = pairs.ReadInteger("severity", 0);
        vuln->Date = pairs.ReadString("date", "");
        // Here a missing key means local; a catalogue entry never becomes rwAny, unlike a rule
        // read by ReadProfile.
        vuln->Where = pairs.ReadInteger("remote", 0) == 0 ? rwLocal : rwRemote;
        const bool client = pairs.ReadInteger("targetclient", 0) == 1;
        const bool server = pairs.ReadInteger("targetserver", 0) == 1;
        // Both flags give rtAny, the client flag alone gives rtClient, and all else, including
        // neither flag, gives rtServer.
        vuln->Target = client && server ? rtAny : client ? rtClient : rtServer;
    }
}

bool TRvaCmd::ReadFamilies(TRvaConfigutation& config)
{
    if (!SendCommand("CONFIG PVM DATA FAMILY"))
        return false;
    for (const std::string& line : ValueLines(GetSections())) {
        const auto [id, name] = IdAndName(line);
        TRvaFamilyInfo* family = config.Families.Add();
        family->Id = id;
        family->Name = name;
    }
    return true;
}

bool TRvaCmd::ReadSeverities(TRvaConfigutation& config)
{
    if (!SendCommand("CONFIG PVM DATA SEVERITY"))
        return false;
    for (const std::string& line : ValueLines(GetSections())) {
        const auto [id, name] = IdAndName(line);
        TRvaSeverityInfo* severity = config.Severities.Add();
        severity->Id = id;
        // The ids 0 to 4 take their names from messages 2267 to 2271, so id 3 shows message 2270;
        // other ids keep the name the appliance sent.
        severity->Name = id >= 0 && id <= 4 ? GlobalTranslationContainer().GetMessage(2267 + id) : name;
    }
    return true;
}

bool TRvaCmd::ReadState(TRvaConfigutation& config)
{
    if (!SendCommand("CONFIG PVM STATE"))
        return false;
    config.State = AnswerBool(GetSections().ReadString("Result", "state", ""));
    return true;
}

bool TRvaCmd::ReadTimeout(TRvaConfigutation& config)
{
    if (!SendCommand("CONFIG PVM TIMEOUT"))
        return false;
    // A missing EventTTL reads as 0 seconds and so as 0 days.
    config.Timeout = DaysOfSeconds(GetSections().ReadInt64("Result", "EventTTL", 0));
    return true;
}

bool TRvaCmd::ReadHosts(TRvaConfigutation& config)
{
    if (!SendCommand("CONFIG PVM HOST SHOW"))
        return false;
    TSections& answer = GetSections();
    // Runs take on each value line of one named section. The excluded and included hosts arrive in
    // the same answer, so ValueLines, which merges all sections, would mix them up.
    const auto each = [&](const char* section, const auto& take) {
        const TStringList lines = answer.ReadSectionLines(section);
        for (int i = 0; i < lines.Count(); ++i) {
            const std::string line = Trim(answer.StripLineComment(lines[i]));
            if (line.empty())
                continue;
            TZelParser pairs;
            pairs.SetTextStr(line);
            take(pairs);
        }
    };
    each("excluded", [&](TZelParser& pairs) { config.ExcludedHosts.Add()->Host = pairs.ReadString("host", ""); });
    each("included", [&](TZelParser& pairs) {
        TRvaHostIncludedInformation* line = config.IncludedHosts.Add();
        // The count is taken after Add, so the numbering starts at 1 in an empty list.
        line->LineId = config.IncludedHosts.Count();
        line->Host = pairs.ReadString("host", "");
        line->Profile = Unquoted(pairs.ReadString("profile", ""));
    });
    return true;
}

// Brings names and comments only; ReadConfiguration then asks for the rules of each profile
// through ReadProfile.
bool TRvaCmd::ReadProfileList(TRvaProfileList& profiles)
{
    if (!SendCommand("CONFIG PVM PROFILE LIST"))
        return false;
    for (const std::string& line : ValueLines(GetSections())) {
        TZelParser pairs;
        pairs.SetTextStr(line);
        TRvaProfile* profile = profiles.Add();
        profile->Name = Unquoted(pairs.ReadString("profile", ""));
        profile->Comment = Unquoted(pairs.ReadString("comment", ""));
    }
    return true;
}

bool TRvaCmd::ReadProfile(TRvaProfile& profile)
{
    if (!SendBuiltCommand([&] { return "CONFIG PVM PROFILE SHOW profile=" + QuoteCommandField("profile", profile.Name); }))
        return false;
    // The sections go before the vulnerability lists are asked for.
    TSections answer = GetSections();
    bool result = true;
    // Each rule has a section named by its number. Counting starts at 1 and stops at the first
    // number without a section, so the sections must be numbered without gaps.
    for (int32_t n = 1; answer.SectionIndex(std::to_string(n)) >= 0; ++n) {
        const std::string section = std::to_string(n);
        const auto text = [&](const char* key) { return Unquoted(answer.ReadString(section, key, "")); };
        const auto present = [&](const char* key) { return answer.KeyIndex(section, key) >= 0; };
        TRvaProfileInformation* line = profile.Add();
        line->LineId = n;
        line->State = AnswerBool(text("state"));
        // An absent key means the rule does not filter by it, held as -1. RuleArguments does the
        // reverse and sends no key for -1.
        line->FamilyId = answer.ReadInteger(section, "family", -1);
        line->SeverityId = answer.ReadInteger(section, "severity", -1);
        // The client key is looked at first: present with 1 it means client, present with another
        // value it means server. Only without it does the server key count, and with neither the
        // rule covers both.
        if (present("targetclient"))
            line->Target = text("targetclient") == "1" ? rtClient : rtServer;
        else
            line->Target = present("targetserver") ? rtServer : rtAny;
        // Absence is tested before the value, because a rule without the key applies to both
        // places, while a value other than 1 means local.
        line->Where = !present("remote") ? rwAny : text("remote") == "1" ? rwRemote : rwLocal;
        const std::string level = text("level");
        // No level means ignore, which matches RuleArguments sending none for rlIgnore. Any text
        // other than major is taken as minor.
        line->Level = level.empty() ? rlIgnore : level == "major" ? rlMajor : rlMinor;
        line->Mail1 = text("mail1");
        line->Mail2 = text("mail2");
        line->Comment = text("comment");
        if (text("VulnList") == "1") {
            line->Custom = true;
            // The ids go into a separate list first, so a failed read leaves the rule's own list
            // empty instead of half filled.
            TRvaProfileVulnList read;
            result = ReadProfileVulns(profile.Name, n, read);
            if (result)
                line->VulnList.Assign(read);
        }
    }
    return result;
}

bool TRvaCmd::ReadProfileVulns(const std::string& profile, int32_t lineId, TRvaProfileVulnList& list)
{
    if (!SendBuiltCommand([&] {
            return "CONFIG PVM PROFILE VULN SHOW profile=" + QuoteCommandField("profile", profile) + " LineId=" + std::to_string(lineId);
        }))
        return false;
    // Each value line is a bare id, so the line serves both as the number and as the text quoted
    // in the error.
    for (const std::string& line : ValueLines(GetSections()))
        list.Add()->Id = Identifier(line, line);
    return true;
}

// The readers append and clear nothing, so config should arrive empty. A false result can leave it
// partly filled, but Stored is then untouched.
bool TRvaCmd::ReadConfiguration(TRvaConfigutation& config)
{
    // The destructor hides the wait window on every way out, early returns and exceptions
    // included. Without a session no window is asked for.
    struct THide {
        IWaitForm* wait;
        ~THide()
        {
            if (wait)
                wait->HideWait(true);
        }
    } hide{Session() ? GetWaitForm() : nullptr};
    try {
        // The chain stops at the first reader that fails, so no further command is sent after it.
        if (!(ReadVulnerabilities(config) && ReadFamilies(config) && ReadSeverities(config) && ReadState(config)
              && ReadTimeout(config) && ReadHosts(config)))
            return false;
        // The list goes into a temporary, and a profile enters config only once its rules have
        // been read.
        TRvaProfileList listed;
        if (!ReadProfileList(listed))
            return false;
        for (int i = 0; i < listed.Count(); ++i) {
            auto profile = std::make_unique<TRvaProfile>();
            profile->Name = listed.GetItem(i)->Name;
            profile->Comment = listed.GetItem(i)->Comment;
            if (!ReadProfile(*profile))
                return false;
            config.Profiles.Add(std::move(profile));
        }
    } catch (const ERvaAnswerError& error) {
        DebugWriteLog("vulnmod", error.what(), 0);
        if (!Session()->NoMessages)
            Session()->ShowMessage(error.what(), 1, 2);
        return false;
    }
    // Reached only after a complete read. Stored is the baseline that SaveConfiguration and
    // SaveProfiles compare with, so a partial one would produce wrong changes.
    Stored.Assign(&config);
    return true;
}

// ---- Writing

bool TRvaCmd::Activate(bool cancel)
{
    return SendCommand(cancel ? "CONFIG PVM ACTIVATE CANCEL" : "CONFIG PVM ACTIVATE");
}

bool TRvaCmd::WriteState(bool state)
{
    return SendCommand(std::string("CONFIG PVM STATE ") + (state ? "on" : "off"));
}

bool TRvaCmd::WriteTimeout(int32_t days)
{
    // Widened before the multiplication: 30000 days are 2592000000 seconds, more than 32 bits with
    // a sign can hold.
    return SendCommand("CONFIG PVM TIMEOUT EventTTL=" + std::to_string(int64_t(days) * kSecondsPerDay));
}

bool TRvaCmd::ClearIncludedHosts()
{
    return SendCommand("CONFIG PVM HOST CLEAR type=included");
}

// Builds the text without sending it, so SaveConfiguration can try it out beforehand. The host
// must form a single word, while the profile name is quoted.
std::string TRvaCmd::IncludedHostLine(const TRvaHostIncludedInformation& line)
{
    return "CONFIG PVM HOST ADD type=included host=" + WordCommandField("host", line.Host)
        + " profile=" + QuoteCommandField("profile", line.Profile);
}

bool TRvaCmd::AddIncludedHost(const TRvaHostIncludedInformation& line)
{
    return SendBuiltCommand([&] { return IncludedHostLine(line); });
}

bool TRvaCmd::ClearExcludedHosts()
{
    return SendCommand("CONFIG PVM HOST CLEAR type=excluded");
}

std::string TRvaCmd::ExcludedHostLine(const TRvaHostExludedInformation& entry)
{
    return "CONFIG PVM HOST ADD type=excluded host=" + WordCommandField("host", entry.Host);
}

bool TRvaCmd::AddExcludedHost(const TRvaHostExludedInformation& entry)
{
    return SendBuiltCommand([&] { return ExcludedHostLine(entry); });
}

// CREATE and UPDATE differ only in the verb, so one trial build in SaveConfiguration covers both.
std::string TRvaCmd::ProfileLine(const char* verb, const std::string& name, const std::string& comment)
{
    return std::string("CONFIG PVM PROFILE ") + verb + " profile=" + QuoteCommandField("profile", name)
        + " comment=" + QuoteCommandField("comment", comment);
}

bool TRvaCmd::CreateProfile(const std::string& name, const std::string& comment)
{
    return SendBuiltCommand([&] { return ProfileLine("CREATE", name, comment); });
}

bool TRvaCmd::UpdateProfile(const std::string& name, const std::string& comment)
{
    return SendBuiltCommand([&] { return ProfileLine("UPDATE", name, comment); });
}

bool TRvaCmd::RemoveProfile(const std::string& name)
{
    return SendBuiltCommand([&] { return "CONFIG PVM PROFILE REMOVE profile=" + QuoteCommandField("profile", name); });
}

// Writes the arguments shared by ADD and UPDATE, leaving out whatever ReadProfile would restore as
// a default. After the profile field, an enabled rule 2 with family 5, remote only and level major
// becomes LineId=2 state=1 family=5 remote=1 level=major.
std::string TRvaCmd::RuleArguments(const std::string& profile, const TRvaProfileInformation& line)
{
    std::string a = " profile=" + QuoteCommandField("profile", profile) + " LineId=" + std::to_string(line.LineId)
        + " state=" + (line.State ? "1" : "0");
    // Chosen vulnerabilities replace the criteria: once the list has an entry, none of family,
    // severity, place or target is sent. The list decides here, not Custom, so a custom rule with
    // an empty list is sent by its criteria.
    if (line.VulnList.Count() != 0) {
        a += " VulnList=1";
    } else {
        if (line.FamilyId != -1)
            a += " family=" + std::to_string(line.FamilyId);
        if (line.SeverityId != -1)
            a += " severity=" + std::to_string(line.SeverityId);
        // rwAny sends no key at all, which ReadProfile reads back as rwAny. The target below works
        // the same way with rtAny.
        if (line.Where == rwRemote)
            a += " remote=1";
        else if (line.Where == rwLocal)
            a += " remote=0";
        if (line.Target == rtClient)
            a += " targetclient=1";
        else if (line.Target == rtServer)
            a += " targetserver=1";
    }
    if (line.Level == rlMinor)
        a += " level=minor";
    else if (line.Level == rlMajor)
        a += " level=major";
    if (!line.Mail1.empty())
        a += " mail1=" + QuoteCommandField("mail1", line.Mail1);
    if (!line.Mail2.empty())
        a += " mail2=" + QuoteCommandField("mail2", line.Mail2);
    if (!line.Comment.empty())
        a += " comment=" + QuoteCommandField("comment", line.Comment);
    return a;
}

bool TRvaCmd::SendLine(const char* verb, const std::string& profile, const TRvaProfileInformation& line)
{
    return SendBuiltCommand(
        [&] { return std::string("CONFIG PVM PROFILE LINE ") + verb + RuleArguments(profile, line); });
}

// One command per vulnerability, stopping at the first refusal. Each names the rule by LineId, so
// the rule's own command has to go first.
bool TRvaCmd::AddProfileVulns(const std::string& profile, const TRvaProfileInformation& line)
{
    for (int i = 0; i < line.VulnList.Count(); ++i)
        if (!AddProfileVuln(profile, line.LineId, line.VulnList.GetItem(i)->Id))
            return false;
    return true;
}

bool TRvaCmd::AddProfileLine(const std::string& profile, const TRvaProfileInformation& line)
{
    return SendLine("ADD", profile, line) && AddProfileVulns(profile, line);
}

bool TRvaCmd::UpdateProfileLine(const std::string& profile, const TRvaProfileInformation& line)
{
    if (!SendLine("UPDATE", profile, line))
        return false;
    // The ids are not compared one by one: the appliance's list is cleared and filled again
    // whenever the rule has any. A rule without chosen ids needs no further command.
    return line.VulnList.Count() == 0 || (ClearProfileVulns(profile, line.LineId) && AddProfileVulns(profile, line));
}

bool TRvaCmd::RemoveProfileLine(const std::string& profile, int32_t lineId)
{
    return SendBuiltCommand([&] {
        return "CONFIG PVM PROFILE LINE REMOVE profile=" + QuoteCommandField("profile", profile)
            + " LineId=" + std::to_string(lineId);
    });
}

bool TRvaCmd::AddProfileVuln(const std::string& profile, int32_t lineId, int32_t pvmId)
{
    return SendBuiltCommand([&] {
        return "CONFIG PVM PROFILE VULN ADD profile=" + QuoteCommandField("profile", profile)
            + " LineId=" + std::to_string(lineId) + " PvmId=" + std::to_string(pvmId);
    });
}

bool TRvaCmd::ClearProfileVulns(const std::string& profile, int32_t lineId)
{
    return SendBuiltCommand([&] {
        return "CONFIG PVM PROFILE VULN CLEAR profile=" + QuoteCommandField("profile", profile)
            + " LineId=" + std::to_string(lineId);
    });
}

// Turns the difference between Stored.Profiles and edited into commands. The first pass removes or
// updates the stored profiles, the second creates the new ones, and an activation closes both.
// Profiles are matched by name, so a renamed one is removed and created again with all its rules.
bool TRvaCmd::SaveProfiles(const TRvaProfileList& edited)
{
    const TRvaProfileList& old = Stored.Profiles;
    for (int i = 0; i < old.Count(); ++i) {
        const TRvaProfile& was = *old.GetItem(i);
        const TRvaProfile* now = edited.FindByName(was.Name);
        if (!now) {
            if (!RemoveProfile(was.Name))
                return false;
            continue;
        }
        if (!now->Differs(&was))
            continue;
        // The name is the key and cannot differ here, so only a changed comment calls for this
        // command.
        if (now->Comment != was.Comment && !UpdateProfile(now->Name, now->Comment))
            return false;
        // Every line command counts: the first refusal ends the save.
        for (int j = 0; j < now->Count(); ++j) {
            // A LineId already stored is updated, an unknown one is added. All rules of a changed
            // profile are sent, the unchanged ones too.
            const TRvaProfileInformation& line = *now->GetItem(j);
            if (!(was.FindLine(line.LineId) ? UpdateProfileLine(now->Name, line) : AddProfileLine(now->Name, line)))
                return false;
        }
        // Removes the surplus at the end, last first. With five stored rules and three now, the
        // LineIds at indexes 4 and 3 go. This relies on the rules being numbered 1 to n in list
        // order, so that the first three were covered by the updates above.
        for (int j = was.Count() - 1; j >= now->Count(); --j)
            if (!RemoveProfileLine(now->Name, was.GetItem(j)->LineId))
                return false;
    }
    for (int i = 0; i < edited.Count(); ++i) {
        const TRvaProfile& profile = *edited.GetItem(i);
        // Profiles known before were dealt with in the first pass.
        if (old.FindByName(profile.Name))
            continue;
        // The profile has to exist before its rules can name it.
        if (!CreateProfile(profile.Name, profile.Comment))
            return false;
        for (int j = 0; j < profile.Count(); ++j)
            if (!AddProfileLine(profile.Name, *profile.GetItem(j)))
                return false;
    }
    if (!Activate(false)) {
        Activate(true);
        return false;
    }
    // Only an activated save becomes the new baseline. If a later step of SaveConfiguration fails,
    // a repeated save finds the profiles equal and sends only the rest.
    Stored.Profiles.Assign(edited);
    return true;
}

bool TRvaCmd::SaveConfiguration(const TRvaConfigutation& config)
{
    // The catalogues are never edited: only what the administrator can change is compared.
    if (!config.EditsDiffer(Stored))
        return true;
    // Every line that carries a typed text is built before anything is sent.
    try {
        // The built texts are thrown away; the calls matter only for the ECommandValueError they
        // raise on a value that cannot be sent. A bad host is thus refused before any profile has
        // been changed on the appliance.
        for (int i = 0; i < config.Profiles.Count(); ++i) {
            const TRvaProfile& profile = *config.Profiles.GetItem(i);
            ProfileLine("CREATE", profile.Name, profile.Comment);
            for (int j = 0; j < profile.Count(); ++j)
                RuleArguments(profile.Name, *profile.GetItem(j));
        }
        for (int i = 0; i < config.IncludedHosts.Count(); ++i)
            IncludedHostLine(*config.IncludedHosts.GetItem(i));
        for (int i = 0; i < config.ExcludedHosts.Count(); ++i)
            ExcludedHostLine(*config.ExcludedHosts.GetItem(i));
    } catch (const ECommandValueError& e) {
        return RefuseCommand(e);
    }
    bool result = true;
    // Included hosts name a profile, so the profiles are saved and activated before the host lines
    // refer to them. From here on each step runs only if the ones before it succeeded.
    if (config.Profiles.Differs(&Stored.Profiles))
        result = SaveProfiles(config.Profiles);
    if (result && config.IncludedHosts.Differs(&Stored.IncludedHosts)) {
        // There is no command for a single host, so one changed entry means clearing the list and
        // sending it whole, in order. The loop ends at the first refusal.
        result = ClearIncludedHosts();
        for (int i = 0; result && i < config.IncludedHosts.Count(); ++i)
            result = AddIncludedHost(*config.IncludedHosts.GetItem(i));
    }
    if (result && config.ExcludedHosts.Differs(&Stored.ExcludedHosts)) {
        result = ClearExcludedHosts();
        for (int i = 0; result && i < config.ExcludedHosts.Count(); ++i)
            result = AddExcludedHost(*config.ExcludedHosts.GetItem(i));
    }
    if (result && config.Timeout != Stored.Timeout)
        result = WriteTimeout(config.Timeout);
    if (result && config.State != Stored.State)
        result = WriteState(config.State);
    if (result)
        return Activate(false);
    // Some step failed: the changes still waiting for activation are cancelled, and the caller
    // gets false whatever the cancel returns.
    Activate(true);
    return false;
}
