/*
 * Converts URL groups to and from their section text and sends the commands that list, download,
 * upload and activate them. The first command class asks for the group list and then merges the
 * downloaded patterns into it, while the V5 class takes its groups from the downloaded text alone.
 * Both share one decoder but have their own encoders, since they differ in which groups they send.
 * The queued calls return once the request is handed over and leave the answer to the handler.
 */
#include "firewall/modules/Url/src/OUrlCmd.h"

#include "firewall/modules/src/CommandValue.h"
#include "firewall/modules/src/OFirewallSession.h"

#include "commonlib/MessageTable.h"
#include "commonlib/ZelParser.h"
#include "commonlib/ZelSection.h"
#include "commonlib/ZelString.h"

#include <map>
#include <utility>
#include <vector>

namespace {

// The header of a group's section with its comment.
std::string HeaderLine(const TUrlGroup& group)
{
    const std::string comment = Trim(group.Comment);
    // A group "work" with the comment "office sites" gives "[work]", a tab, then "# office sites";
    // a comment of blanks alone counts as none.
    return "[" + Trim(group.Name) + "]" + (comment.empty() ? "" : "\t# " + comment);
}

void SetWaitText(TFirewallSession* session, int message)
{
    if (IWaitForm* wait = session->WaitForm())
        wait->SetText(GlobalTranslationContainer().GetMessage(message));
}

} // namespace

void DecodeUrlGroups(const TStringList& text, TUrlGroupConfig& groups, bool modifiable)
{
    // One pass over the text: a group text holds many thousands of patterns.
    groups.Clear();
    const TSections reader;
    // Names are compared without case, so "[Work]" and "[WORK]" are the same group here.
    std::map<std::string, TUrlGroup*> first;   // by upper-case name
    std::vector<std::pair<TUrlGroup*, const TUrlGroup*>> repeated;
    TUrlGroup* current = nullptr;
    for (const std::string& line : text) {
        std::string name;
        if (reader.IsSectionHeader(line, name)) {
            TUrlGroup* group = groups.Add(std::make_unique<TUrlGroup>(name));
            group->Modifiable = modifiable;
            const auto [known, added] = first.emplace(UpperCaseStr(name), group);
            // A repeated section has no current group, so its own lines are dropped. With "[A]",
            // "x", "[a]", "y", both groups end up holding "x" and "y" is lost.
            current = added ? group : nullptr;
            if (added)
                group->Comment = reader.GetLineComment(line);
            else
                repeated.emplace_back(group, known->second);
            continue;
        }
        // Lines before the first header belong to no group and are skipped.
        if (!current)
            continue;
        const std::string pattern = Trim(reader.StripLineComment(line));
        if (!pattern.empty())
            current->Add(pattern);
    }
    // By now the first sections are complete, so the copies get all their patterns.
    for (const auto& [group, source] : repeated) {
        // The cast assigns the lines alone; the repeated group keeps its own name and flag, and
        // the comment is copied separately.
        static_cast<TStringList&>(*group) = *source;
        group->Comment = source->Comment;
    }
}

TStringList EncodeUrlGroups(const TUrlGroupConfig& groups)
{
    TStringList text;
    for (int i = 0; i < groups.Count(); ++i) {
        const TUrlGroup& group = *groups.GetGroup(i);
        if (!group.Modifiable)
            continue;
        // Testing the text and not the index avoids a leading blank line when the first groups are
        // skipped as not modifiable.
        if (text.Count() > 0)
            text.Add("");
        text.Add(HeaderLine(group));
        for (const std::string& pattern : group.Lines())
            text.Add(pattern);
    }
    return text;
}

TStringList EncodeUrlGroupsV5(const TUrlGroupConfig& groups)
{
    TStringList text;
    for (int i = 0; i < groups.Count(); ++i) {
        const TUrlGroup& group = *groups.GetGroup(i);
        // The Modifiable flag plays no part here, unlike in EncodeUrlGroups; only groups without
        // patterns are left out.
        if (group.Count() == 0)
            continue;
        // No second blank line is added when the last pattern written is itself blank.
        if (text.Count() > 0 && !Trim(text[text.Count() - 1]).empty())
            text.Add("");
        text.Add(HeaderLine(group));
        for (const std::string& pattern : group.Lines())
            text.Add(pattern);
    }
    return text;
}

namespace OUrlCmd {

TUrlCmd::TUrlCmd(TFirewallSession* session)
    : TCommandDomain(session)
{
}

bool TUrlCmd::ListGroups(TUrlGroupConfig& groups)
{
    if (!SendCommand("CONFIG OBJECT URL LIST"))
        return false;
    // Cleared only after the command succeeded, so a failed listing leaves the caller's groups as
    // they were.
    groups.Clear();
    const TSections& answer = GetSections();
    for (const std::string& line : answer.ReadSectionLines("URLGroup")) {
        TZelParser parser;
        parser.SetTextStr(line);
        auto group = std::make_unique<TUrlGroup>(parser.ReadString("Name", ""));
        // A line without a Modify field gives a group that is not modifiable, which
        // EncodeUrlGroups then leaves out.
        group->Modifiable = parser.ReadInteger("Modify", 0) != 0;
        group->Comment = parser.ReadString("Comment", "");
        groups.Add(std::move(group));
    }
    return true;
}

bool TUrlCmd::DownloadGroups(TUrlGroupConfig& groups)
{
    SetWaitText(Session(), 708);
    if (!ListGroups(groups))
        return false;
    TStringList answer;
    if (!ConfigDownload("urlgroup", &answer))
        return false;
    // Decoded into a list of its own because DecodeUrlGroups clears its target, which would lose
    // the listed groups.
    TUrlGroupConfig downloaded;
    DecodeUrlGroups(answer, downloaded, true);
    for (int i = 0; i < downloaded.Count(); ++i) {
        const TUrlGroup& group = *downloaded.GetGroup(i);
        // A group that is in the text but not in the list is added; a listed group missing from
        // the text stays as listed.
        TUrlGroup* target = groups.FindGroup(group.Name);
        if (!target)
            target = groups.Add(std::make_unique<TUrlGroup>(group.Name));
        target->AssignFrom(group);
    }
    return true;
}

bool TUrlCmd::UploadGroups(const TUrlGroupConfig& groups)
{
    return ConfigUpload("urlgroup", EncodeUrlGroups(groups), true);
}

bool TUrlCmd::GetBase(std::string& value)
{
    // Without an argument the command serves to read the provider; SetBase sends the same command
    // with "base=".
    if (!SendCommand("CONFIG OBJECT URL SETBASE"))
        return false;
    value = GetSections().ReadString("config", "urlfiltering", "");
    return true;
}

bool TUrlCmd::SetBase(const std::string& value)
{
    try {
        // The field is built before SendCommand runs, so a value refused with ECommandValueError
        // sends nothing.
        return SendCommand("CONFIG OBJECT URL SETBASE base=" + WordCommandField("base", value));
    } catch (const ECommandValueError& e) {
        return RefuseCommand(e);
    }
}

bool TUrlCmd::DownloadAsync(TAnswerHandler onAnswer)
{
    return ConfigDownloadAsync("urlgroup", GetCmdId(kDownloadIndex), std::move(onAnswer), 1);
}

bool TUrlCmd::UploadAsync(const TUrlGroupConfig& groups, TAnswerHandler onAnswer)
{
    // The groups are turned into text during this call, so later changes to them do not alter the
    // upload. Activation is a separate request, made by ActivateAsync.
    return SendStringsAsync("CONFIG UPLOAD urlgroup", EncodeUrlGroups(groups), GetCmdId(kUploadIndex),
        std::move(onAnswer), 1);
}

bool TUrlCmd::ActivateAsync(TAnswerHandler onAnswer)
{
    return SendCommandAsync("CONFIG ACTIVATE urlgroup", GetCmdId(kActivateIndex), std::move(onAnswer), 1);
}

} // namespace OUrlCmd

namespace OUrlCmdV5 {

TUrlCmd::TUrlCmd(TFirewallSession* session)
    : TCommandDomain(session)
{
}

bool TUrlCmd::DownloadGroups(TUrlGroupConfig& groups)
{
    SetWaitText(Session(), 708);
    TStringList answer;
    if (!ConfigDownload("urlgroup", &answer))
        return false;
    // Reached only after a successful download, so a failure leaves groups untouched. All groups
    // read here are marked modifiable.
    DecodeUrlGroups(answer, groups, true);
    return true;
}

bool TUrlCmd::UploadGroups(const TUrlGroupConfig& groups)
{
    IWaitForm* wait = Session()->WaitForm();
    if (wait) {
        wait->ShowWait(GlobalTranslationContainer().GetMessage(709));
        wait->SetText(GlobalTranslationContainer().GetMessage(709));
    }
    const bool sent = ConfigUpload("urlgroup", EncodeUrlGroupsV5(groups), true);
    if (wait)
        wait->HideWait(false);
    return sent;
}

bool TUrlCmd::DownloadAsync(TAnswerHandler onAnswer)
{
    // Uses the same domain and indexes as the other command class.
    return ConfigDownloadAsync("urlgroup", GetCmdId(OUrlCmd::TUrlCmd::kDownloadIndex), std::move(onAnswer), 1);
}

bool TUrlCmd::UploadAsync(const TUrlGroupConfig& groups, TAnswerHandler onAnswer)
{
    return SendStringsAsync("CONFIG UPLOAD urlgroup", EncodeUrlGroupsV5(groups),
        GetCmdId(OUrlCmd::TUrlCmd::kUploadIndex), std::move(onAnswer), 1);
}

} // namespace OUrlCmdV5
