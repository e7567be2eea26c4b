/*
 * Turns the edited proxy settings into CONFIG PROXY commands and reads the appliance's answers
 * back into them, for HTTP, SMTP, POP3, FTP and the redirections. The read methods fill a property
 * and then commit its reference copy; the upload methods compare the two and plan lines only where
 * they differ. An upload builds its whole plan before it sends anything, so a value that cannot be
 * written in a command stops it with the appliance untouched. Changes take effect through
 * Activate, or are given up through CancelActivation. Profiles are loaded before anything that
 * refers to them by key.
 */
#include "firewall/modules/Proxy/src/OProxyCmd.h"

#include "firewall/modules/src/CommandValue.h"
#include "firewall/modules/src/rules/OProfileCmd.h"
#include "firewall/modules/src/rules/OProfils.h"
#include "firewall/modules/src/model/OFWObjectV2List.h"
#include "firewall/modules/src/model/OFWServiceV2.h"

#include "commonlib/IDebug.h"
#include "commonlib/ZelParser.h"
#include "commonlib/ZelString.h"

#include <algorithm>
#include <typeinfo>

namespace {

// "<words> config=<id>".
std::string ProfileLine(const std::string& words, const TProfile& profile)
{
    // The Argument helpers bring their own leading space and name, so words are passed without a
    // trailing space. The Field helpers used further down give the bare value only, which is why
    // their callers add " " themselves.
    return words + WordCommandArgument("config", profile.Key);
}

std::string Number(int64_t value)
{
    return std::to_string(value);
}

// The value of "name=value" lines for name (any case); empty when absent.
std::string ValueOf(const TStringList& lines, const std::string& name)
{
    // The first line with the name wins; a later duplicate is never seen. The name is compared
    // untrimmed, so "HELO =pass" would not answer to "HELO". DownloadMailProfile strips the blanks
    // from the lines it stores for this reason.
    for (const std::string& line : lines) {
        const size_t equal = line.find('=');
        if (equal != std::string::npos && SameText(line.substr(0, equal), name))
            return line.substr(equal + 1);
    }
    return {};
}

// The entries that are not blank, trimmed.
std::vector<std::string> Entries(const TStringList& list)
{
    std::vector<std::string> entries;
    for (const std::string& entry : list)
        if (!Trim(entry).empty())
            entries.push_back(Trim(entry));
    return entries;
}

void Trace(const char* operation, const std::exception& e)
{
    DebugWriteLog("proxymod",
        std::string("Exception => function TZELProxyCmd.") + operation + ": " + typeid(e).name() + ", " + e.what(), 0);
}

// ---- Lines of the HTTP set commands

std::string HttpAdvancedLine(const TProxyHTTPProperty& p, bool version7)
{
    // A change to one of these settings sends them all, since the command carries the whole group.
    // multiuser is added from command version 7 on, and as 1 or 0 where the other switches use on
    // or off.
    std::string line = ProfileLine("CONFIG PROXY HTTP ADVANCED", *p.Profile) + " webdav=" + StateWord(p.WebDav)
        + " qos=" + Number(p.QoS) + " PartialDownload=" + FtpActionWord(p.PartialDownload)
        + " CheckEncoding=" + StateWord(p.CheckEncoding);
    if (version7)
        line += std::string(" multiuser=") + (p.MultiUser ? "1" : "0");
    return line;
}

std::string AntivirusLine(const std::string& words, const TProfile& profile, bool checkVirus, uint8_t onFailed,
    uint8_t onInfected, bool version7)
{
    // Shared by HTTP, SMTP and POP3, which differ only in words. OnInfectedPolicy is left out
    // below command version 7, the same limit under which the read methods leave it at its
    // default.
    std::string line = ProfileLine(words, profile) + " checkvirus=" + StateWord(checkVirus)
        + " OnFailedPolicy=" + PolicyWord(onFailed);
    if (version7)
        line += std::string(" OnInfectedPolicy=") + PolicyWord(onInfected);
    return line;
}

// "none" when the trimmed host or port is empty.
std::string ExternalLine(const std::string& words, const TProfile& profile, const std::string& host,
    const std::string& port, bool quoted)
{
    // Both values are needed for an external host: "proxy1" with a blank port gives the "none"
    // form, just as an empty pair does, and so removes the setting instead of sending half of it.
    const std::string h = Trim(host), p = Trim(port);
    if (h.empty() || p.empty())
        return ProfileLine(words, profile) + " none";
    if (quoted)
        return ProfileLine(words, profile) + QuotedCommandArgument("host", h) + QuotedCommandArgument("port", port);
    return ProfileLine(words, profile) + WordCommandArgument("host", h) + WordCommandArgument("port", port);
}

std::string IcapLine(const char* words, const TProfile& profile, const TIcapConfig& icap)
{
    // The two flags fold into one word: both set give "LDAP,IP", one alone gives "LDAP" or "IP",
    // neither gives "None".
    const char* auth = icap.LdapAuth && icap.IPAuth ? "LDAP,IP" : icap.LdapAuth ? "LDAP" : icap.IPAuth ? "IP" : "None";
    return ProfileLine(words, profile) + " state=" + StateWord(icap.State) + WordCommandArgument("host", icap.Host)
        + WordCommandArgument("port", icap.Port) + WordCommandArgument("service", icap.Service) + " Auth=" + auth;
}

// The ports that are not blank, trimmed (a blank would end the value), joined with ",".
std::string PortList(const TStringList& ports)
{
    // The entries " 443 ", "" and "563" give "443,563". An empty list gives an empty text, so the
    // caller's line then ends in "portlist=".
    std::string joined;
    for (const std::string& port : Entries(ports))
        joined += (joined.empty() ? "" : ",") + WordCommandField("portlist", port);
    return joined;
}

// ---- Redirections

// The text split at "," into trimmed pieces, empty ones kept in place; none for an empty text.
std::vector<std::string> SplitPieces(const std::string& text)
{
    // Empty pieces keep their place because callers address pieces by position: "a,,b" gives "a",
    // "" and "b", and "80," gives "80" and "". Only a text that is blank as a whole gives no
    // piece.
    std::vector<std::string> pieces;
    if (Trim(text).empty())
        return pieces;
    size_t start = 0;
    while (true) {
        const size_t comma = text.find(',', start);
        pieces.push_back(Trim(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start)));
        if (comma == std::string::npos)
            return pieces;
        start = comma + 1;
    }
}

// The line cut at its first "#"; the part before split at "," into trimmed
// pieces, empty ones kept in place; the comment, when not empty, one more piece.
std::vector<std::string> SplitRedirectLine(const std::string& line)
{
    // The comment is cut off before the split so that its own commas survive. "http,8080,in,01#
    // web, internal" gives four fields and a fifth piece " web, internal", whose leading blank is
    // kept. Without a "#", substr takes the whole line.
    const size_t hash = line.find('#');
    std::vector<std::string> pieces = SplitPieces(line.substr(0, hash));
    if (hash != std::string::npos && hash + 1 < line.size())
        pieces.push_back(line.substr(hash + 1));
    return pieces;
}

TProfileList& ProfilesOf(uint8_t proto, TProfileList& http, TProfileList& smtp, TProfileList& pop3, TProfileList& ftp)
{
    // Both HTTP and explicit HTTP fall to the default, because they share the HTTP profiles. The
    // list chosen here is also the owner of the profile a redirection points to, so it has to
    // outlive the redirection.
    switch (proto) {
    case kRedirectSmtp:
        return smtp;
    case kRedirectPop3:
        return pop3;
    case kRedirectFtp:
        return ftp;
    default:
        return http;
    }
}

int32_t PortNumber(const std::string& text)
{
    // The limit of 9 digits keeps std::stoi from overflowing: 999999999 still fits an int32_t, and
    // a text of 10 digits might not. "8080" gives 8080; "", "http" and "-5" give -1. The port
    // range itself is not checked here.
    if (text.empty() || text.size() > 9 || !std::all_of(text.begin(), text.end(), ::isdigit))
        return -1;
    return std::stoi(text);
}

bool Sendable(const TRedirectedPort& redirect)
{
    // The line builders below dereference Profile and write the port as it is, so a redirection
    // has to pass this test before it reaches them.
    return redirect.Port != -1 && !Trim(redirect.IfName).empty() && redirect.Profile;
}

std::string RemoveRedirectLine(const TRedirectedPort& r)
{
    // A redirection is named by profile, protocol, port and interface. The comment takes no part,
    // so a redirection whose comment alone was edited is still removed by the same line.
    return ProfileLine("CONFIG PROXY REDIRECT REMOVE", *r.Profile) + " proto=" + RedirectProtoWord(r.Proto)
        + " port=" + Number(r.Port) + WordCommandArgument("ifname", Trim(r.IfName));
}

std::string AddRedirectLine(const TRedirectedPort& r)
{
    std::string line = ProfileLine("CONFIG PROXY REDIRECT ADD", *r.Profile)
        + QuotedCommandArgument("proto", RedirectProtoWord(r.Proto)) + QuotedCommandArgument("port", Number(r.Port))
        + QuotedCommandArgument("ifname", Trim(r.IfName));
    if (!Trim(r.Comment).empty())
        line += QuotedCommandArgument("comment", Trim(r.Comment));
    return line;
}

// ---- SMTP filter rules

std::string RuleFields(const TSmtpRule& rule)
{
    // The part that insertion and appending have in common. It starts with a blank, so it can
    // follow either the profile or the ruleid.
    return std::string(" status=") + StateWord(rule.Enabled) + " action=" + SmtpActionWord(rule.Action)
        + WordCommandArgument("from", rule.From) + WordCommandArgument("to", rule.To);
}

std::string AppendRuleLine(const TProfile& profile, const TSmtpRule& rule)
{
    return ProfileLine("CONFIG PROXY SMTP FILTER ADD", profile) + RuleFields(rule);
}

std::string InsertRuleLine(const TProfile& profile, const TSmtpRule& rule, int position)
{
    return ProfileLine("CONFIG PROXY SMTP FILTER ADD", profile) + " ruleid=" + Number(position) + RuleFields(rule);
}

std::string RemoveRuleLine(const TProfile& profile, int position)
{
    return ProfileLine("CONFIG PROXY SMTP FILTER REMOVE", profile) + " ruleid=" + Number(position);
}

std::unique_ptr<TSmtpRule> CopyOf(const TSmtpRule& rule)
{
    // The working list takes ownership of what is put into it, while the edited list keeps its own
    // rule, hence the copy.
    auto copy = std::make_unique<TSmtpRule>();
    copy->CopyFrom(rule);
    return copy;
}

// The removal and insertion passes on a working copy of reference; false
// when they do not reproduce edited (a reference holding equal rules).
bool PlanRulePasses(const TProfile& profile, const TSmtpRuleList& reference, const TSmtpRuleList& edited,
    std::vector<std::string>& lines)
{
    // The working copy follows the appliance's list line by line. Each removal or insertion shifts
    // the rules after it, so a ruleid has to be the position in this copy plus 1, not the position
    // in reference or edited.
    TSmtpRuleList work;
    work.AssignRules(reference);
    for (int i = 0; i < reference.Count(); ++i) {
        const TSmtpRule& rule = *reference.Rule(i);
        // A rule stays only when edited holds it at the same index. Going from A, B, C to X, B, C,
        // A is removed with ruleid=1 while B and C stay at 1 and 2. Going from A, B, C to B, C,
        // every index changes, so ruleid=1 is removed three times and B and C are added again.
        const int at = IndexOfSmtpRule(edited, rule, 0);
        if (at == i)
            continue;
        const int k = IndexOfSmtpRule(work, rule, 0);
        lines.push_back(RemoveRuleLine(profile, k + 1));
        if (k != -1)
            work.Extract(k);
    }
    for (int j = 0; j < edited.Count(); ++j) {
        const TSmtpRule& rule = *edited.Rule(j);
        // A rule that the first pass left in place needs no line. The others are put in from the
        // top down, so when index j is reached the positions before it already match edited.
        if (IndexOfSmtpRule(work, rule, j) != -1)
            continue;
        // At the end of the list the rule is added without a ruleid; before a remaining rule it
        // needs one. With B and C left and X wanted first, j is 0 and the count 2, so X goes in
        // with ruleid=1.
        if (j == work.Count()) {
            lines.push_back(AppendRuleLine(profile, rule));
            work.Append(CopyOf(rule));
        } else {
            lines.push_back(InsertRuleLine(profile, rule, j + 1));
            work.Insert(j, CopyOf(rule));
        }
    }
    // The plan counts only if replaying it gave exactly the edited list. The caller must drop the
    // lines when this is false.
    return SameSmtpRules(work, edited);
}

// The lines that turn reference into edited; none when they are the same.
std::vector<std::string> PlanSmtpRules(const TProfile& profile, const TSmtpRuleList& reference,
    const TSmtpRuleList& edited)
{
    std::vector<std::string> lines;
    // The order of the two tests matters: equal lists return with no line at all, and the passes
    // run only for lists that differ. After a failed attempt lines still holds the rejected plan,
    // which is why it is cleared before the simple plan is built.
    if (SameSmtpRules(reference, edited) || PlanRulePasses(profile, reference, edited, lines))
        return lines;
    // Equal rules in the reference: every rule removed from the top, then
    // the edited ones appended.
    lines.clear();
    // The position stays 1 because the rest of the list moves up after each removal: a reference
    // of three rules gives ruleid=1 three times.
    for (int i = 0; i < reference.Count(); ++i)
        lines.push_back(RemoveRuleLine(profile, 1));
    for (int j = 0; j < edited.Count(); ++j)
        lines.push_back(AppendRuleLine(profile, *edited.Rule(j)));
    return lines;
}

// ---- Mail

void PlanServerLists(const char* p, const TProfile& profile, const TStringList& reference, const TStringList& edited,
    int group, std::vector<TZELProxyCmd::TStep>& steps)
{
    const std::string words = std::string("CONFIG PROXY ") + p + " SERVER ";
    // The whole list is replaced: every reference entry is removed and every edited one added,
    // even those found in both. Removals come first, so that an entry in both lists is not added
    // and then taken away. Group 0 stays 0 for the additions; another group gives them the next
    // number, so that a refused removal does not skip them.
    for (const std::string& entry : Entries(reference))
        steps.push_back({ ProfileLine(words + "REMOVE", profile) + " " + WordCommandField("server", entry), nullptr, false,
            group });
    for (const std::string& entry : Entries(edited))
        steps.push_back({ ProfileLine(words + "ADD", profile) + " " + WordCommandField("server", entry), nullptr, false,
            group ? group + 1 : 0 });
}

// What SMTP and POP3 share (steps a to f and h); ignoreCase for POP3.
void PlanMailProfile(const char* p, const TProxyMailProperty& e, const TProxyMailProperty& r, bool version7,
    bool ignoreCase, std::vector<TZELProxyCmd::TStep>& steps)
{
    const TProfile& profile = *e.Profile;
    const std::string words = std::string("CONFIG PROXY ") + p + " ";
    // Applies to the command list and the external proxy. Changing only the case of the proxy name
    // therefore sends an EXTERNAL line for SMTP and nothing for POP3.
    auto same = [ignoreCase](const std::string& a, const std::string& b) { return ignoreCase ? SameText(a, b) : a == b; };
    if (e.WelcomeMsgFiltering != r.WelcomeMsgFiltering)
        steps.push_back({ ProfileLine(words + "BANNER", profile) + " " + StateWord(e.WelcomeMsgFiltering) });
    if (e.QoS != r.QoS || e.CheckSpam != r.CheckSpam)
        steps.push_back({ ProfileLine(words + "ADVANCED", profile) + " qos=" + Number(e.QoS) + " CheckSpam="
            + StateWord(e.CheckSpam) });
    if (e.OnFailedPolicy != r.OnFailedPolicy || e.CheckVirus != r.CheckVirus || e.OnInfectedPolicy != r.OnInfectedPolicy)
        steps.push_back({ AntivirusLine(words + "ANTIVIRUS", profile, e.CheckVirus, e.OnFailedPolicy, e.OnInfectedPolicy,
            version7) });
    if (e.PostprocessingPolicy != r.PostprocessingPolicy || e.Size != r.Size)
        steps.push_back({ ProfileLine(words + "POSTPROC", profile) + " policy=" + PolicyWord(e.PostprocessingPolicy)
            + " Size=" + Number(e.Size) });
    // The text comparison is only a first filter; each command is then compared by name, so a list
    // that was merely reordered sends nothing. A command found only in the reference gets no line
    // either.
    if (!same(e.CmdList.Text(), r.CmdList.Text()))
        for (const std::string& line : e.CmdList) {
            // The value is looked up again by name instead of being cut from this line, so for a
            // duplicated command each of its lines yields the value of the first one. With
            // "HELO=pass" edited to "HELO=block", command is "HELO", value is "block", and one CMD
            // line results.
            const std::string command = Trim(line.substr(0, line.find('=')));
            const std::string value = ValueOf(e.CmdList, command);
            if (!command.empty() && !SameText(value, ValueOf(r.CmdList, command)))
                steps.push_back({ ProfileLine(words + "CMD", profile) + " " + WordCommandField("command", command) + " "
                    + WordCommandField(command, value) });
        }
    if (!same(e.ProxyName, r.ProxyName) || !same(e.ProxyPort, r.ProxyPort))
        steps.push_back({ ExternalLine(words + "EXTERNAL", profile, e.ProxyName, e.ProxyPort, false) });
}

void PlanMailServers(const char* p, const TProxyMailProperty& e, const TProxyMailProperty& r, int group,
    std::vector<TZELProxyCmd::TStep>& steps)
{
    if (e.AuthorizedServerListState != r.AuthorizedServerListState)
        steps.push_back({ ProfileLine(std::string("CONFIG PROXY ") + p + " SERVER STATE", *e.Profile) + " "
            + StateWord(e.AuthorizedServerListState) });
    // Order counts but case does not: two servers swapped make the texts differ and replace the
    // whole list, while "Mail" changed to "mail" sends nothing.
    if (!SameText(e.AuthorizedServerList.Text(), r.AuthorizedServerList.Text()))
        PlanServerLists(p, *e.Profile, r.AuthorizedServerList, e.AuthorizedServerList, group, steps);
}

std::string SmtpLimitLine(const TProxySMTPProperty& e)
{
    // A negative limit leaves its key out: 100 recipients and a data size of -1 send MaxRcpt=100
    // alone. With both negative the result is empty, and the caller has to skip the step, because
    // SendStep counts an empty line as refused.
    std::string keys;
    if (e.MaxRecipient >= 0)
        keys += " MaxRcpt=" + Number(e.MaxRecipient);
    if (e.MaxDataSize >= 0)
        keys += " MaxData=" + Number(e.MaxDataSize);
    return keys.empty() ? std::string() : ProfileLine("CONFIG PROXY SMTP LIMIT", *e.Profile) + " " + keys;
}

// ---- FTP

std::string FtpLine(const char* words, const TProfile& profile)
{
    return ProfileLine(std::string("CONFIG PROXY FTP ") + words, profile);
}

void PlanFtpCommands(const TProfile& profile, const TProxyFtpCommandsConfig& e, const TProxyFtpCommandsConfig& r,
    std::vector<TZELProxyCmd::TStep>& steps)
{
    // Compared by position, not by name: a command whose place holds something else in the
    // reference is sent, and so is each one beyond the reference's end. Commands that exist only
    // in the reference get no line.
    for (size_t i = 0; i < e.Items.size(); ++i)
        if (i >= r.Items.size() || !(e.Items[i] == r.Items[i]))
            steps.push_back({ FtpLine("CMD", profile) + " " + WordCommandField("command", e.Items[i].Command) + " "
                + FtpActionWord(e.Items[i].Action) });
}

// Entries of edited missing from reference added, then entries of
// reference missing from edited removed (without regard to case).
void PlanFtpList(const std::string& words, const char* field, const TProfile& profile, const TStringList& reference,
    const TStringList& edited, std::vector<TZELProxyCmd::TStep>& steps)
{
    // Unlike the mail server lists, only the differences are sent: going from a, b to b, c adds c
    // and removes a, and leaves b alone.
    for (const std::string& entry : edited)
        if (reference.IndexOf(entry) < 0)
            steps.push_back({ FtpLine((words + " ADD").c_str(), profile) + " " + WordCommandField(field, entry) });
    for (const std::string& entry : reference)
        if (edited.IndexOf(entry) < 0)
            steps.push_back({ FtpLine((words + " REMOVE").c_str(), profile) + " " + WordCommandField(field, entry) });
}

void PlanFtpWhiteList(const std::string& words, const char* field, const TProfile& profile,
    const TProxyFtpWhiteListConfig& e, const TProxyFtpWhiteListConfig& r, std::vector<TZELProxyCmd::TStep>& steps)
{
    // Serves the authorised servers and the bypass list alike; words selects the command family
    // and field the name given for the value.
    if (e.State != r.State)
        steps.push_back({ FtpLine((words + " STATE").c_str(), profile) + " " + StateWord(e.State) });
    PlanFtpList(words, field, profile, r.Items, e.Items, steps);
}

void PlanFtpProperty(const TProxyFtpProperty& e, const TProxyFtpProperty& r, std::vector<TZELProxyCmd::TStep>& steps)
{
    const TProfile& profile = *e.Profile;
    if (e.BindAddr != r.BindAddr)
        steps.push_back({ FtpLine("ADVANCED", profile) + WordCommandArgument("bindaddr", e.BindAddr) });
    if (e.Banner != r.Banner)
        steps.push_back({ FtpLine("BANNER", profile) + " " + StateWord(e.Banner) });
    if (e.CmdModify != r.CmdModify)
        steps.push_back({ FtpLine("CMD", profile) + " MODIFY " + (e.CmdModify ? "Block" : "Pass") });
    // Single write commands count only while the group is not blocked as a whole. The MODIFY line
    // goes out before them, so the group is already passed when their actions are set.
    if (!e.CmdModify)
        PlanFtpCommands(profile, e.WriteCommands, r.WriteCommands, steps);
    if (!(e.Antivirus == r.Antivirus)) {
        const TProxyFtpAntivirusConfig& a = e.Antivirus;
        const TProxyFtpAntivirusConfig& b = r.Antivirus;
        // The outer comparison covers every field, MaxSize included, so it can hold when neither
        // of the two commands is needed. Each inner test looks only at what its own command
        // carries.
        if (a.CheckVirus != b.CheckVirus || a.OnInfectedPolicy != b.OnInfectedPolicy || a.OnFailedPolicy != b.OnFailedPolicy)
            steps.push_back({ FtpLine("ANTIVIRUS", profile) + " CheckVirus=" + StateWord(a.CheckVirus)
                + " OnInfectedPolicy=" + PolicyWord(a.OnInfectedPolicy) + " OnFailedPolicy=" + PolicyWord(a.OnFailedPolicy) });
        // The sizes are compared as percentages, so a shift that rounds to the same percentage
        // sends nothing: with a MaxSize of 1000, 500 and 503 are both 50 %. The line itself
        // carries the size in its own unit, not the percentage.
        if (a.GetSizePercent() != b.GetSizePercent() || a.Policy != b.Policy)
            steps.push_back({ FtpLine("POSTPROC", profile) + " Policy=" + PolicyWord(a.Policy) + " size=" + Number(a.Size) });
    }
    PlanFtpCommands(profile, e.Commands, r.Commands, steps);
    PlanFtpList("EXTRACMD", "extra command", profile, r.ExtraCommands.Items, e.ExtraCommands.Items, steps);
    PlanFtpWhiteList("SERVER", "server", profile, e.WhiteList, r.WhiteList, steps);
    PlanFtpWhiteList("BYPASS", "bypass", profile, e.BypassList, r.BypassList, steps);
    if (e.ClientMode != r.ClientMode || e.ServerMode != r.ServerMode)
        steps.push_back({ FtpLine("MODE", profile) + " clientMode=" + FtpModeWord(e.ClientMode) + " serverMode="
            + FtpModeWord(e.ServerMode) });
}

} // namespace

namespace {

// The state of a mail proxy, then every profile; false, nothing else read,
// when the state is refused or a read raises.
template <class List, class Property>
bool DownloadMailList(TZELProxyCmd& command, const char* protocol, const char* operation, List& list,
    bool (TZELProxyCmd::*download)(Property&))
{
    try {
        bool state = false;
        if (!command.GetProxyState(protocol, state))
            return false;
        // Both states are set together, so that an upload sends a STATE line only after a later
        // edit.
        list.State = list.OldState = state;
        // The result of a single profile is not looked at: a refused SHOW leaves that profile with
        // its cleared values and the loop goes on. Only an exception ends it, and the profiles
        // read before then keep their new values.
        for (int i = 0; i < list.Count(); ++i)
            (command.*download)(*list.Items(i));
    } catch (const std::exception& e) {
        Trace(operation, e);
        return false;
    }
    return true;
}

} // namespace

// ---- Reading

bool TZELProxyCmd::LoadProfiles(const char* protocol, TProfileList& profiles)
{
    // The list is read by a command object of its own. Its answer is taken over whatever the
    // outcome, before the failure message is raised from this object.
    TProfileCmd command(Session());
    const bool read = command.GetProfileList(std::string("CONFIG PROXY ") + protocol + " LIST", profiles);
    *Given() = command.Answer();
    if (read)
        return true;
    ShowErrorWarningMsg(false);
    return false;
}

bool TZELProxyCmd::LoadHttpProfiles(TProfileList& profiles)
{
    return LoadProfiles("HTTP", profiles);
}

bool TZELProxyCmd::LoadSmtpProfiles(TProfileList& profiles)
{
    return LoadProfiles("SMTP", profiles);
}

bool TZELProxyCmd::LoadPop3Profiles(TProfileList& profiles)
{
    return LoadProfiles("POP3", profiles);
}

bool TZELProxyCmd::LoadFtpProfiles(TProfileList& profiles)
{
    return LoadProfiles("FTP", profiles);
}

bool TZELProxyCmd::ReadState(const std::string& line, const char* key, bool& state)
{
    // On a refusal state keeps the value the caller gave it; when the command is accepted but the
    // key is absent, it becomes false.
    if (!SendCommand(line))
        return false;
    state = GetSections().ReadBool("Result", key, false);
    return true;
}

bool TZELProxyCmd::ReadLines(const std::string& line, TStringList& lines)
{
    // The answer goes to a local list first, so that a refused command leaves lines as it was.
    // DownloadFtpProfile relies on this when it uses one list for two reads.
    TStringList answer;
    if (!SendCommandToList(line, &answer, 1, 0, 1))
        return false;
    lines = answer;
    return true;
}

bool TZELProxyCmd::GetProxyState(const std::string& protocol, bool& state)
{
    state = false;
    return ReadState("CONFIG PROXY " + LowerCaseStr(protocol) + " STATE", "state", state);
}

std::string TZELProxyCmd::ServiceNameOfPort(const char* port)
{
    // Empty when no service object has this port. The lookup may itself query the appliance and so
    // replace the current answer; take what is needed from GetSections before calling it.
    TFWServiceV2* service = Session()->GetObjectList().GetServices().FindByPort(port);
    return service ? service->GetDisplayName() : std::string();
}

bool TZELProxyCmd::DownloadHttpProfile(TProxyHTTPProperty& p)
{
    p.Clear();
    const bool shown = SendCommand(ProfileLine("CONFIG PROXY HTTP SHOW", *p.Profile));
    if (shown) {
        // A copy: the port defaults may load the service objects, which is another answer.
        TSections a = GetSections();
        p.CheckVirus = a.ReadBool("Antivirus", "CheckVirus", false);
        p.OnFailedPolicy = PolicyFromText(a.ReadString("Antivirus", "OnFailedPolicy", "Block"), kPolicyBlock);
        // Below version 7 the policy stays at the default set by Clear in the edited and the
        // reference values, so it does not count as a difference.
        if (Session()->GetCommandVersion() >= 7)
            p.OnInfectedPolicy = PolicyFromText(a.ReadString("Antivirus", "OnInfectedPolicy", "Block"), kPolicyBlock);
        p.PostprocessingPolicy = PolicyFromText(a.ReadString("Postprocessing", "Policy", "Block"), kPolicyBlock);
        p.MaxSize = a.ReadInteger("Postprocessing", "MaxSize", 0);
        p.Size = a.ReadInteger("Postprocessing", "Size", 0);
        p.WebDav = a.ReadBool("Config", "webdav", false);
        p.SetQoS(a.ReadInt64("Config", "qos", 0));
        p.Connect = a.ReadBool("Config", "connect", false);
        p.PartialDownload = PartialDownloadFromText(a.ReadString("Config", "PartialDownload", "block"), kFtpActionBlock);
        p.MaxDataSize = a.ReadInteger("Config", "MaxDataSize", 0);
        p.ConnectPort.Clear();
        for (const std::string& port : SplitPieces(a.ReadString("Config", "ConnectPort", "")))
            if (!port.empty())
                p.ConnectPort.Add(port);
        p.ProxyName = a.ReadString("Config", "ProxyName", "");
        // KeyIndex tells an absent key from an empty one: without the key the port becomes the
        // name of the service on 8080, while a key present with no value stays empty. XStopPort
        // below works the same way with 13111.
        p.ProxyPort = a.KeyIndex("Config", "ProxyPort") >= 0 ? a.ReadString("Config", "ProxyPort", "")
                                                              : ServiceNameOfPort("8080");
        p.ProxyAuth = a.ReadBool("Config", "ProxyAuth", false);
        p.XStopName = a.ReadString("Config", "XStopName", "");
        p.XStopPort = a.KeyIndex("Config", "XStopPort") >= 0 ? a.ReadString("Config", "XStopPort", "")
                                                              : ServiceNameOfPort("13111");
        p.CheckEncoding = a.ReadBool("Config", "CheckEncoding", true);
        // Both redirections are read by one body. The key is the prefix plus the field, so the
        // host comes from "ReqmodHost" in section "Icap" and from "RespmodHost" in section
        // "IcapRespmod".
        for (auto [icap, section, prefix] : { std::tuple { &p.Reqmod, "Icap", "Reqmod" },
                 std::tuple { &p.Respmod, "IcapRespmod", "Respmod" } }) {
            const std::string key = prefix;
            icap->State = a.ReadBool(section, key + "State", false);
            icap->Host = a.ReadString(section, key + "Host", "");
            icap->Port = a.ReadString(section, key + "Port", "");
            icap->Service = a.ReadString(section, key + "Service", "");
            icap->LdapAuth = a.ReadBool(section, key + "LdapAuth", false);
            icap->IPAuth = a.ReadBool(section, key + "IPAuth", false);
        }
        p.MultiUser = a.ReadBool("Config", "multiuser", false);
    }
    // Committed after a refused SHOW as well, so that the edited and reference values agree and
    // the next upload plans nothing for this profile until it is edited.
    p.CommitReference();
    return shown;
}

bool TZELProxyCmd::DownloadMailProfile(const char* p, TProxyMailProperty& property, bool smtp)
{
    // Clear does not touch the SMTP rules, so if their list is refused further down, the rules
    // held before remain.
    property.Clear();
    const std::string words = std::string("CONFIG PROXY ") + p + " ";
    const TProfile& profile = *property.Profile;
    const bool shown = SendCommand(ProfileLine(words + "SHOW", profile));
    if (shown) {
        // A reference, not a copy: it shows the latest answer only, so no command may be sent
        // inside this block. The reads that need commands of their own all follow after it.
        TSections& a = GetSections();
        property.SetQoS(a.ReadInt64("Config", "qos", 0));
        property.WelcomeMsgFiltering = a.ReadBool("Config", "WelcomeMsgFiltering", false);
        property.CheckSpam = a.ReadBool("Config", "CheckSpam", false);
        property.CheckVirus = a.ReadBool("Antivirus", "CheckVirus", false);
        property.OnFailedPolicy = PolicyFromText(a.ReadString("Antivirus", "OnFailedPolicy", "Block"), kPolicyBlock);
        if (Session()->GetCommandVersion() >= 7)
            property.OnInfectedPolicy
                = PolicyFromText(a.ReadString("Antivirus", "OnInfectedPolicy", "Block"), kPolicyBlock);
        property.PostprocessingPolicy = PolicyFromText(a.ReadString("Postprocessing", "Policy", "Block"), kPolicyBlock);
        property.MaxSize = a.ReadInteger("Postprocessing", "MaxSize", 0);
        property.Size = a.ReadInteger("Postprocessing", "Size", 0);
        property.ProxyName = a.ReadString("Config", "ProxyName", "");
        property.ProxyPort = a.ReadString("Config", "ProxyPort", "");
        if (smtp) {
            // The cast is valid only because smtp is true exactly when the caller passes a
            // TProxySMTPProperty; DownloadSmtpProfile and DownloadPop3Profile keep that pairing.
            auto& s = static_cast<TProxySMTPProperty&>(property);
            s.MaxDataSize = a.ReadInteger("Config", "MaxDataSize", 0);
            s.MaxRecipient = a.ReadInteger("Config", "MaxRecipient", 0);
        }
        property.CmdList.Clear();
        for (const std::string& line : a.ReadSectionLines("Cmd")) {
            // All blanks go, not just the outer ones: "HELO = pass" is stored as "HELO=pass", the
            // form in which ValueOf and PlanMailProfile can find the name.
            std::string compact = line;
            compact.erase(std::remove(compact.begin(), compact.end(), ' '), compact.end());
            property.CmdList.Add(compact);
        }
    }
    // The results of these reads are ignored. A refused one leaves its field as Clear set it, and
    // the return value speaks only for SHOW.
    if (smtp)
        ReadLines(ProfileLine("CONFIG PROXY SMTP EXTRACMD LIST", profile),
            static_cast<TProxySMTPProperty&>(property).ExtraCmdList);
    ReadState(ProfileLine(words + "SERVER STATE", profile), "state", property.AuthorizedServerListState);
    ReadLines(ProfileLine(words + "SERVER LIST", profile), property.AuthorizedServerList);
    if (smtp) {
        auto& s = static_cast<TProxySMTPProperty&>(property);
        // The rules have to be read before the commit. Otherwise the reference would hold the
        // earlier rules, and the next upload would plan lines for rules the appliance already has.
        ListSmtpRules(profile, s.Rules);
        s.CommitReference();
    } else {
        static_cast<TProxyPop3Property&>(property).CommitReference();
    }
    return shown;
}

bool TZELProxyCmd::DownloadSmtpProfile(TProxySMTPProperty& property)
{
    return DownloadMailProfile("smtp", property, true);
}

bool TZELProxyCmd::DownloadPop3Profile(TProxyPop3Property& property)
{
    return DownloadMailProfile("pop3", property, false);
}

bool TZELProxyCmd::DownloadFtpProfile(TProxyFtpProperty& p)
{
    // Any refusal other than that of the server or bypass list ends the read with false, leaving
    // the property partly filled. No reference is committed here; DownloadFTPConfig does that for
    // all profiles at once.
    p.Clear();
    const TProfile& profile = *p.Profile;
    if (!SendCommand(FtpLine("SHOW", profile)))
        return false;
    TSections& a = GetSections();
    p.BindAddr = a.ReadString("Config", "bindaddr", "");
    p.Antivirus.CheckVirus = a.ReadBool("Antivirus", "CheckVirus", false);
    p.Antivirus.OnInfectedPolicy = PolicyFromText(a.ReadString("Antivirus", "OnInfectedPolicy", "Block"), kPolicyBlock);
    p.Antivirus.OnFailedPolicy = PolicyFromText(a.ReadString("Antivirus", "OnFailedPolicy", "Block"), kPolicyBlock);
    p.Antivirus.Size = a.ReadInteger("Postprocessing", "size", 0);
    p.Antivirus.MaxSize = a.ReadInteger("Postprocessing", "MaxSize", 0);
    p.Antivirus.Policy = PolicyFromText(a.ReadString("Postprocessing", "Policy", "Block"), kPolicyBlock);
    for (const std::string& line : a.ReadSectionLines("Cmd")) {
        const size_t equal = line.find('=');
        // A line without "=" is a command without an action, and the empty action reads as block.
        // The command's name then decides which of the two lists takes it, so the appliance's
        // order is kept within each list but not across them.
        TProxyFtpCommandItem item { Trim(line.substr(0, equal)),
            FtpActionFromText(equal == std::string::npos ? std::string() : Trim(line.substr(equal + 1))) };
        (IsFtpWriteCommand(item.Command) ? p.WriteCommands : p.Commands).Items.push_back(item);
    }
    bool flag = p.CmdModify;
    if (!SendCommand(FtpLine("CMD", profile) + " MODIFY"))
        return false;
    // When the answer lacks the key, the value before the command is kept, which after Clear is
    // true.
    p.CmdModify = GetSections().ReadString("Result", "MODIFY", flag ? "Block" : "Pass") == "Block";
    if (!ReadState(FtpLine("BANNER", profile), "banner", p.Banner))
        return false;
    if (!ReadLines(FtpLine("EXTRACMD LIST", profile), p.ExtraCommands.Items))
        return false;
    if (!ReadState(FtpLine("SERVER STATE", profile) + " ", "State", p.WhiteList.State))
        return false;
    TStringList lines;
    // A refused list is tolerated here and for the bypass entries: the items stay empty and the
    // reading goes on.
    if (ReadLines(FtpLine("SERVER LIST", profile), lines))
        p.WhiteList.Items.AddStrings(lines);
    if (!ReadState(FtpLine("BYPASS STATE", profile) + " ", "State", p.BypassList.State))
        return false;
    if (ReadLines(FtpLine("BYPASS LIST", profile), lines))
        p.BypassList.Items.AddStrings(lines);
    if (!SendCommand(FtpLine("MODE", profile)))
        return false;
    p.ClientMode = FtpModeFromText(GetSections().ReadString("Result", "clientMode", ""));
    p.ServerMode = FtpModeFromText(GetSections().ReadString("Result", "serverMode", ""));
    return true;
}

bool TZELProxyCmd::DownloadHTTPConfig(TProxyHTTPPropertyList& list)
{
    bool state = false;
    // Unlike the mail and FTP reads, a refused state does not stop this one. State and OldState
    // keep their values and the profiles are still read, and the same holds for the block page.
    if (ReadState("CONFIG PROXY HTTP STATE", "state", state))
        list.State = list.OldState = state;
    TStringList page;
    if (ConfigDownload("httpproxy_blockpage", &page)) {
        list.BlockPage = page;
        list.OldBlockPage = page;
    }
    try {
        for (int i = 0; i < list.Count(); ++i)
            DownloadHttpProfile(*list.Items(i));
    } catch (const std::exception& e) {
        Trace("DownloadHTTPConfig", e);
        return false;
    }
    return true;
}

bool TZELProxyCmd::DownloadSMTPConfig(TProxySMTPPropertyList& list)
{
    return DownloadMailList(*this, "smtp", "DownloadSMTPConfig", list, &TZELProxyCmd::DownloadSmtpProfile);
}

bool TZELProxyCmd::DownloadPOP3Config(TProxyPOP3PropertyList& list)
{
    return DownloadMailList(*this, "pop3", "DownloadPOP3Config", list, &TZELProxyCmd::DownloadPop3Profile);
}

bool TZELProxyCmd::DownloadFTPConfig(TProxyFtpConfiguration& configuration)
{
    bool state = false;
    if (!ReadState("CONFIG PROXY FTP STATE", "State", state))
        return false;
    configuration.State = state;
    // Properties are added to the configuration, not put in place of existing ones, so it has to
    // be empty on entry. Property i belongs to profile i, and UploadFTPConfig pairs edited and
    // reference properties by that index.
    for (int i = 0; i < configuration.Profiles->Count(); ++i) {
        auto property = std::make_unique<TProxyFtpProperty>(configuration.Profiles->GetItem(i));
        if (!DownloadFtpProfile(*property))
            return false;
        configuration.Add(std::move(property));
    }
    // Reached only when every profile was read. After an earlier refusal no new reference is made,
    // and without one UploadFTPConfig sends nothing and returns false.
    configuration.CommitReference();
    configuration.Profiles->SaveCopies();
    return true;
}

bool TZELProxyCmd::ReadRedirects(TProfileList& http, TProfileList& smtp, TProfileList& pop3, TProfileList& ftp,
    TRedirectedPortList& redirects)
{
    TStringList lines;
    if (!ReadLines("CONFIG PROXY REDIRECT LIST", lines))
        return false;
    // Cleared only once the new list has arrived, so a refused command keeps the old redirections.
    // A line that cannot be read ends the loop, and the entries read up to there stay in the list.
    redirects.clear();
    for (const std::string& line : lines) {
        const std::vector<std::string> pieces = SplitRedirectLine(line);
        // Protocol, port, interface and profile key are required; the fifth piece, the comment, is
        // optional. An unknown protocol word is read as HTTP, and a port that is no number becomes
        // -1, without ending the read.
        if (pieces.size() < 4) {
            DebugWriteLog("proxymod", "Redirection not read: \"" + line + "\"", 0);
            return false;
        }
        TRedirectedPort& r = redirects.emplace_back();
        r.Proto = RedirectProtoFromText(pieces[0], kRedirectHttp);
        r.Port = PortNumber(pieces[1]);
        r.IfName = pieces[2];
        if (pieces.size() > 4)
            r.Comment = pieces[4];
        TProfileList& profiles = ProfilesOf(r.Proto, http, smtp, pop3, ftp);
        // The key is looked up only in the list of the redirection's own protocol, since the same
        // key may stand for different profiles in different protocols.
        const int index = profiles.IndexOfKey(pieces[3]);
        if (index < 0) {
            DebugWriteLog("proxymod", "Redirection to an unknown profile: \"" + line + "\"", 0);
            return false;
        }
        r.Profile = profiles.GetItem(index);
    }
    return true;
}

bool TZELProxyCmd::DownloadGlobalConfig(TProfileList& http, TProfileList& smtp, TProfileList& pop3, TProfileList& ftp,
    std::unique_ptr<TProxyGlobalProperty>& global)
{
    if (!global)
        global = std::make_unique<TProxyGlobalProperty>();
    else
        global->Clear();
    // The profiles come first because ReadRedirects turns each key into a pointer to a loaded
    // profile. A failed load is not reported here, but a redirection to a profile that is then
    // absent makes the read fail. Only the list as read is filled, not the edited one.
    LoadHttpProfiles(http);
    LoadSmtpProfiles(smtp);
    LoadPop3Profiles(pop3);
    LoadFtpProfiles(ftp);
    return ReadRedirects(http, smtp, pop3, ftp, global->RedirectedPortListOld);
}

// ---- Writing

bool TZELProxyCmd::Activate()
{
    if (!SendCommand("CONFIG PROXY ACTIVATE"))
        return false;
    DebugTrace("Proxy config updated.", 0, false);
    return true;
}

bool TZELProxyCmd::CancelActivation()
{
    return SendCommand("CONFIG PROXY ACTIVATE CANCEL");
}

bool TZELProxyCmd::SendStep(const TStep& step)
{
    // An empty line counts as refused without being sent. The kinds are tested in order: with a
    // File, Line is the name of the file to upload and not a command.
    if (step.Line.empty())
        return false;
    if (step.File)
        return ConfigUpload(step.Line, *step.File, false);
    if (step.Profile)
        return SendCommandToList(step.Line, nullptr, 1, 0, 0);
    return SendCommand(step.Line);
}

bool TZELProxyCmd::SendStepsThenActivate(const std::vector<TStep>& steps)
{
    bool anyAccepted = false, allAccepted = true;
    int skippedGroup = 0;
    for (const TStep& step : steps) {
        // Group 0 means no group and is never skipped. With steps in groups 1, 1 and 2 and the
        // first refused, the second is passed over and the third is sent. The steps of a group
        // must stand together, because only the last refused group is remembered.
        if (step.Group && step.Group == skippedGroup)
            continue;
        if (SendStep(step)) {
            anyAccepted = true;
            continue;
        }
        allAccepted = false;
        // Later steps depend on a critical one, so going on could act on the wrong entry.
        // Everything is cancelled, including the steps accepted before it.
        if (step.Critical) {
            CancelActivation();
            return false;
        }
        skippedGroup = step.Group;
    }
    // What was accepted is activated even when other steps were refused; the result is then still
    // false. With no step accepted there is nothing to activate, and an empty plan returns true.
    if (anyAccepted && !Activate())
        return false;
    return allAccepted;
}

bool TZELProxyCmd::SendStepsUntilRefused(const std::vector<TStep>& steps)
{
    // The strict counterpart of SendStepsThenActivate: the first refusal cancels the whole upload,
    // and so does a refused activation, so no part of the plan is kept.
    for (const TStep& step : steps)
        if (!SendStep(step)) {
            CancelActivation();
            return false;
        }
    if (Activate())
        return true;
    CancelActivation();
    return false;
}

bool TZELProxyCmd::UploadHTTPConfig(TProxyHTTPPropertyList& list)
{
    const bool version7 = Session()->GetCommandVersion() >= 7;
    std::vector<TStep> steps;
    try {
        // Activation comes last, after the state, the block page and all profiles. The conditions
        // in the loop follow the commands and not the editor's pages: any changed value of a
        // command sends that command with all its values.
        if (list.State != list.OldState)
            steps.push_back({ std::string("CONFIG PROXY HTTP STATE ") + StateWord(list.State) });
        if (list.BlockPage.Text() != list.OldBlockPage.Text())
            steps.push_back({ "httpproxy_blockpage", &list.BlockPage });
        for (int i = 0; i < list.Count(); ++i) {
            const TProxyHTTPProperty& e = *list.Items(i);
            const TProxyHTTPProperty& r = *e.RefProperty;
            const TProfile& profile = *e.Profile;
            if (e.WebDav != r.WebDav || e.QoS != r.QoS || e.PartialDownload != r.PartialDownload
                || e.CheckEncoding != r.CheckEncoding || e.MultiUser != r.MultiUser)
                steps.push_back({ HttpAdvancedLine(e, version7) });
            if (e.CheckVirus != r.CheckVirus || e.OnFailedPolicy != r.OnFailedPolicy
                || e.OnInfectedPolicy != r.OnInfectedPolicy)
                steps.push_back({ AntivirusLine("CONFIG PROXY HTTP ANTIVIRUS", profile, e.CheckVirus, e.OnFailedPolicy,
                    e.OnInfectedPolicy, version7) });
            if (e.PostprocessingPolicy != r.PostprocessingPolicy || e.Size != r.Size)
                steps.push_back({ ProfileLine("CONFIG PROXY HTTP POSTPROC", profile) + " policy="
                    + PolicyWord(e.PostprocessingPolicy) + " size=" + Number(e.Size) });
            if (e.MaxDataSize != r.MaxDataSize)
                steps.push_back({ ProfileLine("CONFIG PROXY HTTP LIMIT", profile) + " maxdata=" + Number(e.MaxDataSize) });
            if (e.Connect != r.Connect || e.ConnectPort.Text() != r.ConnectPort.Text())
                steps.push_back({ ProfileLine("CONFIG PROXY HTTP CONNECT", profile) + " state=" + StateWord(e.Connect)
                    + " portlist=" + PortList(e.ConnectPort) });
            if (e.ProxyName != r.ProxyName || e.ProxyPort != r.ProxyPort || e.ProxyAuth != r.ProxyAuth) {
                std::string line = ExternalLine("CONFIG PROXY HTTP EXTERNAL", profile, e.ProxyName, e.ProxyPort, false);
                // The same test by which ExternalLine chooses "none", which takes no further
                // arguments; Auth may follow only the form with a host and a port.
                if (!Trim(e.ProxyName).empty() && !Trim(e.ProxyPort).empty())
                    line += std::string(" Auth=") + StateWord(e.ProxyAuth);
                steps.push_back({ line });
            }
            if (e.XStopName != r.XStopName || e.XStopPort != r.XStopPort)
                steps.push_back({ ExternalLine("CONFIG PROXY HTTP XSTOP", profile, e.XStopName, e.XStopPort, true) });
            if (!e.Reqmod.SameAs(r.Reqmod))
                steps.push_back({ IcapLine("CONFIG PROXY HTTP REQMOD", profile, e.Reqmod) });
            if (!e.Respmod.SameAs(r.Respmod))
                steps.push_back({ IcapLine("CONFIG PROXY HTTP RESPMOD", profile, e.Respmod) });
        }
    } catch (const ECommandValueError& e) {
        return RefuseCommand(e);
    }
    return SendStepsThenActivate(steps);
}

bool TZELProxyCmd::UploadSMTPConfig(TProxySMTPPropertyList& list)
{
    const bool version7 = Session()->GetCommandVersion() >= 7;
    std::vector<TStep> steps;
    try {
        if (list.State != list.OldState)
            steps.push_back({ std::string("CONFIG PROXY smtp STATE ") + StateWord(list.State) });
        for (int i = 0; i < list.Count(); ++i) {
            const TProxySMTPProperty& e = *list.Items(i);
            const TProxySMTPProperty& r = *e.RefProperty;
            const TProfile& profile = *e.Profile;
            PlanMailProfile("smtp", e, r, version7, false, steps);
            // The extra commands are replaced as a whole: with A, B edited to B, C, the lines are
            // REMOVE A, REMOVE B, ADD B, ADD C.
            if (e.ExtraCmdList.Text() != r.ExtraCmdList.Text()) {
                for (const std::string& command : Entries(r.ExtraCmdList))
                    steps.push_back({ ProfileLine("CONFIG PROXY SMTP EXTRACMD REMOVE", profile) + " "
                        + WordCommandField("extra command", command) });
                for (const std::string& command : Entries(e.ExtraCmdList))
                    steps.push_back({ ProfileLine("CONFIG PROXY SMTP EXTRACMD ADD", profile) + " "
                        + WordCommandField("extra command", command) });
            }
            // Group 0: here each removal and addition is tried on its own, whatever became of the
            // one before. POP3 passes real groups instead.
            PlanMailServers("smtp", e, r, 0, steps);
            if (e.MaxRecipient != r.MaxRecipient || e.MaxDataSize != r.MaxDataSize) {
                const std::string line = SmtpLimitLine(e);
                if (!line.empty())
                    steps.push_back({ line });
            }
            // The rule lines are critical because each ruleid assumes that every line before it
            // was carried out. After one refused removal, the next position would point to a
            // different rule.
            for (std::string& line : PlanSmtpRules(profile, r.Rules, e.Rules))
                steps.push_back({ std::move(line), nullptr, true });
        }
    } catch (const ECommandValueError& e) {
        return RefuseCommand(e);
    }
    return SendStepsThenActivate(steps);
}

bool TZELProxyCmd::UploadPOP3Config(TProxyPOP3PropertyList& list)
{
    const bool version7 = Session()->GetCommandVersion() >= 7;
    std::vector<TStep> steps;
    try {
        if (list.State != list.OldState)
            steps.push_back({ std::string("CONFIG PROXY pop3 STATE ") + StateWord(list.State) });
        // The server steps of profile i use group 2 * i + 1 for removals and the number after it
        // for additions: 1 and 2 for the first profile, 3 and 4 for the second. No two profiles
        // share a group, and none gets 0, which would turn the skipping off.
        for (int i = 0; i < list.Count(); ++i) {
            const TProxyPop3Property& e = *list.Items(i);
            PlanMailProfile("pop3", e, *e.RefProperty, version7, true, steps);
            // Removals and additions each stop at their first refusal.
            PlanMailServers("pop3", e, *e.RefProperty, 2 * i + 1, steps);
        }
    } catch (const ECommandValueError& e) {
        return RefuseCommand(e);
    }
    return SendStepsThenActivate(steps);
}

bool TZELProxyCmd::UploadFTPConfig(TProxyFtpConfiguration& configuration)
{
    const TProxyFtpConfiguration* reference = configuration.Reference.get();
    if (!reference)
        return false;
    // Nothing to send counts as success, whereas a missing reference, with nothing to compare
    // against, counts as failure.
    if (!configuration.Differs(*reference))
        return true;
    std::vector<TStep> steps;
    try {
        const TProfileList& profiles = *configuration.Profiles;
        // Renames go first. The lines name a profile by its key, not its name, so the steps after
        // them are not affected.
        for (int i = 0; i < profiles.Count(); ++i) {
            const TProfile& profile = *profiles.GetItem(i);
            if (profile.IsModified())
                steps.push_back({ .Line = FtpLine("RENAME", profile) + QuotedCommandArgument("name", profile.Name),
                                  .Profile = true });
        }
        for (int i = 0; i < configuration.Count() && i < reference->Count(); ++i)
            if (configuration.Items(i)->Differs(*reference->Items(i)))
                PlanFtpProperty(*configuration.Items(i), *reference->Items(i), steps);
        // The state is sent whenever anything at all differs, even if the state itself does not,
        // so the plan is never empty at this point.
        steps.push_back({ std::string("CONFIG PROXY FTP STATE ") + StateWord(configuration.State) });
    } catch (const ECommandValueError& e) {
        return RefuseCommand(e);
    }
    return SendStepsUntilRefused(steps);
}

bool TZELProxyCmd::UploadGlobalConfig(TProxyGlobalProperty& global, TProfileList& http, TProfileList& smtp,
    TProfileList& pop3, TProfileList& ftp)
{
    // False here means only that there was nothing to send: no command went out and no message was
    // shown. A caller cannot tell this from a refusal by the result alone.
    if (!RedirectListsDiffer(global.RedirectedPortList, global.RedirectedPortListOld))
        return false;
    std::vector<std::string> removals, additions;
    try {
        // Redirections have no edit command, so the whole list is replaced: changing the port of
        // one out of three sends three REMOVE and three ADD lines. An old redirection that cannot
        // be named leaves an empty line in its place, at which the removal loop stops; an edited
        // one refuses the upload before anything is sent.
        for (const TRedirectedPort& r : global.RedirectedPortListOld)
            removals.push_back(Sendable(r) ? RemoveRedirectLine(r) : std::string());
        for (const TRedirectedPort& r : global.RedirectedPortList) {
            if (!Sendable(r))
                throw ECommandValueError("A redirection needs a port, an interface and a profile");
            additions.push_back(AddRedirectLine(r));
        }
    } catch (const ECommandValueError& e) {
        return RefuseCommand(e);
    }
    // Remembered before the messages are switched off. During the removals errors are held back,
    // and if one is refused only the first result of the last answer is shown, provided messages
    // were on at entry.
    const bool messages = Session()->ErrorMessagesEnabled();
    bool accepted = true;
    Session()->DisableErrorMessages();
    for (const std::string& line : removals)
        if (line.empty() || !SendCommand(line)) {
            accepted = false;
            break;
        }
    Session()->EnableErrorMessages(false);
    if (!accepted && messages) {
        const TResultList* results = Session()->GetResultList();
        if (results && results->Count() > 0)
            Session()->ShowMessage(results->GetItem(0)->Message, 2, 0);
    }
    for (size_t i = 0; accepted && i < additions.size(); ++i)
        accepted = SendCommand(additions[i]);
    // When a removal was refused, the additions above did not run and accepted is still false, so
    // activation is not tried.
    if (accepted && Activate())
        return true;
    CancelActivation();
    // Re-read after the cancel, so that the next attempt compares the edits with what the
    // appliance holds now. The edited list is left as it is and can be sent again.
    ReadRedirects(http, smtp, pop3, ftp, global.RedirectedPortListOld);
    return false;
}

bool TZELProxyCmd::RenameHttpProfiles(TProfileList& profiles)
{
    return TProfileCmd(Session()).RenameProfiles("CONFIG PROXY HTTP", profiles);
}

bool TZELProxyCmd::RenameSmtpProfiles(TProfileList& profiles)
{
    return TProfileCmd(Session()).RenameProfiles("CONFIG PROXY SMTP", profiles);
}

bool TZELProxyCmd::RenamePop3Profiles(TProfileList& profiles)
{
    return TProfileCmd(Session()).RenameProfiles("CONFIG PROXY POP3", profiles);
}

bool TZELProxyCmd::ResetProfile(const std::function<std::string()>& defaultLine)
{
    // The line arrives as a function, so an ECommandValueError raised while building it occurs
    // inside SendBuiltCommand and not in the Reset method. Activation follows only an accepted
    // command.
    return SendBuiltCommand(defaultLine) && Activate();
}

bool TZELProxyCmd::ResetHttpProfile(TProxyHTTPProperty& property)
{
    if (!ResetProfile([&] { return ProfileLine("CONFIG PROXY HTTP DEFAULT", *property.Profile); }))
        return false;
    // The defaults are known only to the appliance, so they are read back, and that read also
    // commits them as the new reference. Its result is ignored: true means that the reset was
    // accepted and activated.
    DownloadHttpProfile(property);
    return true;
}

bool TZELProxyCmd::ResetSmtpProfile(TProxySMTPProperty& property)
{
    if (!ResetProfile([&] { return ProfileLine("CONFIG PROXY smtp DEFAULT", *property.Profile); }))
        return false;
    DownloadSmtpProfile(property);
    return true;
}

bool TZELProxyCmd::ResetPop3Profile(TProxyPop3Property& property)
{
    if (!ResetProfile([&] { return ProfileLine("CONFIG PROXY pop3 DEFAULT", *property.Profile); }))
        return false;
    DownloadPop3Profile(property);
    return true;
}

bool TZELProxyCmd::ResetFtpProfile(TProxyFtpProperty& property)
{
    if (!ResetProfile([&] { return FtpLine("DEFAULT", *property.Profile); }))
        return false;
    DownloadFtpProfile(property);
    return true;
}

// ---- SMTP filter rules

bool TZELProxyCmd::ListSmtpRules(const TProfile& profile, TSmtpRuleList& rules)
{
    TStringList lines;
    if (!ReadLines(ProfileLine("CONFIG PROXY SMTP FILTER LIST", profile), lines))
        return false;
    TZelParser parser;
    // Cleared only after the list has arrived, so a refusal keeps the rules held before. The order
    // of the lines matters: the rule at index i is the one the FILTER commands address as ruleid i
    // + 1.
    rules.Clear();
    for (const std::string& line : lines) {
        parser.SetTextStr(line);
        auto rule = std::make_unique<TSmtpRule>();
        rule->Enabled = parser.ReadBool("status", false);
        // An action that is missing or not known is read as block, and a missing status as
        // disabled.
        rule->Action = SmtpActionFromText(parser.ReadString("action", ""), kSmtpActionBlock, false);
        rule->From = parser.ReadString("from", "");
        rule->To = parser.ReadString("to", "");
        rules.Append(std::move(rule));
    }
    return true;
}
