/*
 * Keeps a group's members apart from the changes still to be sent, and sends those changes one
 * line at a time. Readers such as HasMember and MemberSummary go through GetMembers, which has the
 * derived class load the members first; AddLoadedMember files what a load finds. Commit builds its
 * lines with the group's TFWGroupCmdLines, sends them in a fixed order and shortens the pending
 * lists as lines succeed. State and the pending lists together record how far a change has got.
 */
#include "firewall/modules/src/model/OFWMemberGroup.h"

#include "commonlib/IDebug.h"

#include <vector>

TFWMemberGroup::TFWMemberGroup(TFirewallSession* session, std::string_view name, bool global, TFWObjectType kind,
                               int32_t imageIndex, std::string_view area)
    : TFWObjectV2(session), lines_(area)
{
    Kind = kind;
    ImageIndex = imageIndex;
    SetName(name);
    SetGlobal(global);
    State = fwsNEW;
}

std::string TFWGroupCmdLines::ListLine(bool global, uint8_t commandVersion) const
{
    if (commandVersion >= kCurrentObjectForms)
        return ObjectListLine(LowerCaseStr(area_), global);
    return Prefix(global) + " LIST";
}

std::string TFWGroupCmdLines::NewHead(const TFWMemberGroup& group) const
{
    return Prefix(group.GetGlobal())
        + " NEW name=" + ListItemCommandField(kNameField, group.GetName(), TEmptyItem::Refused);
}

std::string TFWGroupCmdLines::UpdateLine(const TFWMemberGroup& group) const
{
    // The comment field is written even when the comment is empty, so an emptied comment is sent
    // too.
    return Prefix(group.GetGlobal())
        + " new name=" + ListItemCommandField(kNameField, group.GetName(), TEmptyItem::Refused)
        + " comment=" + QuoteCommandField(kCommentField, group.GetComment()) + " update=1";
}

std::string TFWGroupCmdLines::RemoveFromLine(const TFWMemberGroup& group, const std::string& node) const
{
    return Prefix(group.GetGlobal())
        + " REMOVEFROM group=" + ListItemCommandField(kNameField, group.GetName(), TEmptyItem::Refused)
        + " node=" + ListItemCommandField("Member", node, TEmptyItem::Refused);
}

std::string TFWGroupCmdLines::AddToLine(const TFWMemberGroup& group, const std::string& member) const
{
    return Prefix(group.GetGlobal())
        + " ADDTO group=" + ListItemCommandField(kNameField, group.GetName(), TEmptyItem::Refused)
        + " node=" + ListItemCommandField("Member", member, TEmptyItem::Refused);
}

std::string TFWGroupCmdLines::DeleteLine(const TFWMemberGroup& group, bool force) const
{
    return Prefix(group.GetGlobal()) + " DELETE name=" + QuoteCommandField(kNameField, group.GetName())
        + (force ? " force=1" : "");
}

std::string TFWGroupCmdLines::CheckLine(const TFWMemberGroup& group) const
{
    return Prefix(group.GetGlobal())
        + " CHECK name=" + ListItemCommandField(kNameField, group.GetName(), TEmptyItem::Refused);
}

std::string TFWGroupCmdLines::ShowLine(const TFWMemberGroup& group) const
{
    return Prefix(group.GetGlobal())
        + " SHOW name=" + ListItemCommandField(kNameField, group.GetName(), TEmptyItem::Refused);
}

bool TFWMemberGroup::NeedsMemberRead()
{
    if (MembersLoaded)
        return false;
    // Set before any reading takes place, so a second call returns false even when the read that
    // followed the first one failed.
    MembersLoaded = true;
    return State != fwsNEW;
}

TFWObjectSortedList& TFWMemberGroup::GetMembers()
{
    EnsureMembersLoaded();
    return MemberItems();
}

bool TFWMemberGroup::HasMember(std::string_view name)
{
    return GetMembers().Find(std::string(name)) != nullptr;
}

void TFWMemberGroup::ClearPending()
{
    PendingItems().Clear();
    PendingRemovals.Clear();
}

bool TFWMemberGroup::Send(const std::function<std::string()>& build)
{
    return TFWObjectCmd(Session).SendBuilt(build);
}

bool TFWMemberGroup::Delete(bool force)
{
    // The line is built inside the callbacks, so nothing is built unless DeleteByState asks for
    // the command.
    return DeleteByState(*this, [&] { return Send([&] { return lines_.DeleteLine(*this, force); }); });
}

TFWObjectUsage TFWMemberGroup::CheckUsage()
{
    return TFWObjectCmd(Session).CheckUsageWith([&] { return lines_.CheckLine(*this); }, false);
}

bool TFWMemberGroup::Commit()
{
    if (State == fwsUNCHANGED)
        return true;
    if (State != fwsNEW && State != fwsMODIFIED)
        return false;
    // Every line of the change is built before the first one is sent, so a
    // value that cannot travel leaves the appliance untouched.
    TFWObjectCmd command(Session);
    TFWObjectSortedList& pending = PendingItems();
    // A string left empty here means that its line is not to be sent.
    std::string creation, update;
    std::vector<std::string> removals, additions;
    try {
        if (State == fwsNEW)
            creation = lines_.NewHead(*this) + NewTail();
        // This holds for a new group as well, so from that version on its creation line is
        // followed by an update line.
        if (CommandVersionOf(Session) >= kCurrentObjectForms)
            update = lines_.UpdateLine(*this);
        for (const std::string& node : PendingRemovals)
            removals.push_back(lines_.RemoveFromLine(*this, node));
        // The lines are added in list order, which lets the sending loop pair each line with item
        // 0.
        for (int i = 0; i < pending.GetCount(); ++i)
            additions.push_back(lines_.AddToLine(*this, pending.GetItem(i)->GetDisplayName()));
    } catch (const ECommandValueError& refused) {
        command.ReportRefusedValue(refused);
        return false;
    }
    if (!creation.empty()) {
        if (!command.SendObjectCommand(creation))
            return false;
        // From here on the group exists on the appliance; if a later line fails, the next Commit
        // must not send the creation again.
        State = fwsMODIFIED;
    }
    if (!update.empty() && !command.SendObjectCommand(update))
        return false;
    // The loop walks the local lines while the group's own list shrinks. The line just sent and
    // the first pending entry stay in step because both follow the same order.
    for (const std::string& line : removals) {
        if (!command.SendObjectCommand(line))
            return false;
        PendingRemovals.Delete(0);
    }
    // With additions a, b and c and a failure on b, a has left the list and the group stays
    // modified, so the next Commit goes on with b and c.
    for (const std::string& line : additions) {
        if (!command.SendObjectCommand(line))
            return false;
        pending.Remove(pending.GetItem(0));
    }
    State = fwsUNCHANGED;
    return true;
}

bool TFWMemberGroup::MemberMatches(const TObjectPattern& pattern)
{
    TFWObjectSortedList& members = GetMembers();
    for (int i = 0; i < members.GetCount(); ++i) {
        TFWObjectV2* member = members.GetItem(i);
        if (pattern.Matches(member->GetDisplayName()) || pattern.Matches(member->GetName()))
            return true;
    }
    return false;
}

bool TFWMemberGroup::MemberMatchesAny(const TObjectPatterns& patterns)
{
    // An empty pattern list gives false, and so does a group without members.
    for (const TObjectPattern& pattern : patterns) {
        if (MemberMatches(pattern))
            return true;
    }
    return false;
}

std::string TFWMemberGroup::MemberSummary()
{
    TFWObjectSortedList& members = GetMembers();
    std::string summary;
    for (int i = 0; i < members.GetCount() && i < 5; ++i) {
        if (i > 0)
            summary += ", ";
        summary += members.GetItem(i)->GetName();
        // Index 4 is the fifth name: members a to g give "a, b, c, d, e...".
        if (i == 4)
            summary += "...";
    }
    return summary;
}

void TraceMissingMember(const std::string& member, std::string_view groupWord, TFWMemberGroup& group)
{
    // No space is added around groupWord, so the caller's text has to bring its own.
    DebugTrace("Member can not be found :\r\n" + member + std::string(groupWord) + group.GetName() + " ("
                   + group.GetDisplayName() + ")",
               0, false);
}

void TFWMemberGroup::AddLoadedMember(TFWObjectV2* member, const std::string& name, std::string_view groupWord)
{
    // Works on MemberItems and not on GetMembers, because this serves a load in progress and must
    // not ask for another.
    if (member)
        MemberItems().AddSorted(member);
    else
        TraceMissingMember(name, groupWord, *this);
}
