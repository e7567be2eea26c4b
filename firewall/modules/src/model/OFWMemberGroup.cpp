#include "firewall/modules/src/model/OFWMemberGroup.h"

#include "commonlib/IDebug.h"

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
    return Prefix(group.GetGlobal()) + " NEW name=" + Plain(kNameField, group.GetName());
}

std::string TFWGroupCmdLines::UpdateLine(const TFWMemberGroup& group) const
{
    return Prefix(group.GetGlobal()) + " new name=" + Plain(kNameField, group.GetName())
        + " comment=" + Quoted(group.GetComment()) + " update=1";
}

std::string TFWGroupCmdLines::RemoveFromLine(const TFWMemberGroup& group, const std::string& node) const
{
    return Prefix(group.GetGlobal()) + " REMOVEFROM group=" + Plain(kNameField, group.GetName())
        + " node=" + Plain("Member", node);
}

std::string TFWGroupCmdLines::AddToLine(const TFWMemberGroup& group, const std::string& member) const
{
    return Prefix(group.GetGlobal()) + " ADDTO group=" + Plain(kNameField, group.GetName())
        + " node=" + Plain("Member", member);
}

std::string TFWGroupCmdLines::DeleteLine(const TFWMemberGroup& group, bool force) const
{
    return Prefix(group.GetGlobal()) + " DELETE name=" + Quoted(group.GetName()) + (force ? " force=1" : "");
}

std::string TFWGroupCmdLines::CheckLine(const TFWMemberGroup& group) const
{
    return Prefix(group.GetGlobal()) + " CHECK name=" + Plain(kNameField, group.GetName());
}

std::string TFWGroupCmdLines::ShowLine(const TFWMemberGroup& group) const
{
    return Prefix(group.GetGlobal()) + " SHOW name=" + Plain(kNameField, group.GetName());
}

bool TFWMemberGroup::NeedsMemberRead()
{
    if (MembersLoaded)
        return false;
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
    if (State == fwsNEW) {
        if (!Send([&] { return lines_.NewHead(*this) + NewTail(); }))
            return false;
        State = fwsMODIFIED;
        return Commit();
    }
    if (State != fwsMODIFIED)
        return false;
    if (CommandVersionOf(Session) >= kCurrentObjectForms && !Send([&] { return lines_.UpdateLine(*this); }))
        return false;
    while (!PendingRemovals.Empty()) {
        const std::string node = PendingRemovals[0];
        if (!Send([&] { return lines_.RemoveFromLine(*this, node); }))
            return false;
        PendingRemovals.Delete(0);
    }
    TFWObjectSortedList& pending = PendingItems();
    while (pending.GetCount() > 0) {
        TFWObjectV2* member = pending.GetItem(0);
        if (!Send([&] { return lines_.AddToLine(*this, member->GetDisplayName()); }))
            return false;
        pending.Remove(member);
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
        if (i == 4)
            summary += "...";
    }
    return summary;
}

void TraceMissingMember(const std::string& member, std::string_view groupWord, TFWMemberGroup& group)
{
    DebugTrace("Member can not be found :\r\n" + member + std::string(groupWord) + group.GetName() + " ("
                   + group.GetDisplayName() + ")",
               0, false);
}

void TFWMemberGroup::AddLoadedMember(TFWObjectV2* member, const std::string& name, std::string_view groupWord)
{
    if (member)
        MemberItems().AddSorted(member);
    else
        TraceMissingMember(name, groupWord, *this);
}
