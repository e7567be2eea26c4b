/*
 * Keeps directory groups and their members, reads both from the appliance and sends changes back.
 * DecodeList makes the groups, but their members are read on the first GetMembers, so a search or
 * filter by member may send a command for each group. AddMember and RemoveMember change Members at
 * once and note the difference in two pending lists, which Commit works off command by command.
 * The store owns the groups, while the containers hold plain pointers.
 */
#include "firewall/modules/src/model/OFWUserGroupV2.h"

#include "firewall/modules/src/model/OFWUserGroupV2Cmd.h"
#include "firewall/modules/src/model/OLdap.h"

#include "firewall/modules/src/OFirewallSession.h"

#include "commonlib/ZelParser.h"
#include "commonlib/ZelString.h"

TFWUserGroupV2::TFWUserGroupV2(TFirewallSession* session, std::string_view name, bool) : TFWObjectV2(session)
{
    Kind = fwoUSERGROUP;
    ImageIndex = 33;
    SetName(name);
    State = fwsNEW;
}

void TFWUserGroupV2::SetDescription(std::string_view value)
{
    SetMarked(description_, value);
}

const TStringList& TFWUserGroupV2::GetMembers()
{
    if (MembersLoaded)
        return Members;
    // Set before the command is sent, so the command goes out once at most: after a failed read
    // the list stays empty and later calls return it as it is.
    MembersLoaded = true;
    if ((State != fwsUNCHANGED && State != fwsMODIFIED) || !Session)
        return Members;
    Members.Clear();
    TStringList answer;
    if (TFWUserGroupV2Cmd(Session).SendBuilt([&] { return TFWUserGroupV2Cmd::ShowLine(GetDisplayName()); }, &answer))
        ReadMembersAnswer(answer);
    return Members;
}

void TFWUserGroupV2::ReadMembersAnswer(const TStringList& answer)
{
    for (int i = 1; i < answer.Count(); ++i) {
        const std::string& line = answer[i];
        // The first '=' ends the key, since the DN has more of them: member="cn=a,dc=b" is split
        // there and loses its quotes, giving cn=a,dc=b. A value shorter than two characters is
        // added as an empty name.
        const size_t eq = line.find('=');
        if (!LowerCaseStr(line).starts_with("member") || eq == std::string::npos)
            continue;
        const std::string value = line.substr(eq + 1);
        Members.Add(value.size() >= 2 ? value.substr(1, value.size() - 2) : std::string());
    }
}

void TFWUserGroupV2::ClearPending()
{
    PendingAdditions.Clear();
    PendingRemovals.Clear();
}

namespace {

bool holds(const TStringList& list, std::string_view name)
{
    for (const std::string& line : list) {
        if (line == name)
            return true;
    }
    return false;
}

void removeFrom(TStringList& list, std::string_view name)
{
    // Runs backwards because a deletion moves the later lines down by one.
    for (int i = list.Count() - 1; i >= 0; --i) {
        if (list[i] == name)
            list.Delete(i);
    }
}

} // namespace

bool TFWUserGroupV2::HasMember(std::string_view name)
{
    return holds(GetMembers(), name);
}

bool TFWUserGroupV2::AddMember(TFWUserV2& user)
{
    if (HasMember(user.DN))
        return false;
    Members.Add(user.DN);
    // A member removed since the last commit is still on the appliance: its
    // removal is cancelled and nothing is added.
    if (holds(PendingRemovals, user.DN))
        removeFrom(PendingRemovals, user.DN);
    else
        PendingAdditions.Add(user.DN);
    SetState(fwsMODIFIED);
    return true;
}

// Works on Members directly, so the members must have been read before, for instance by HasMember.
// The name must not refer to a line of Members or of PendingAdditions, because those lines are
// deleted while it is still needed.
bool TFWUserGroupV2::RemoveMember(const std::string& name)
{
    removeFrom(PendingAdditions, name);
    const bool member = holds(Members, name);
    if (member) {
        removeFrom(Members, name);
        PendingRemovals.Add(name);
    }
    SetState(fwsMODIFIED);
    return member;
}

bool TFWUserGroupV2::MemberMatches(const TObjectPattern& pattern)
{
    for (const std::string& member : GetMembers()) {
        if (pattern.Matches(member))
            return true;
    }
    return false;
}

bool TFWUserGroupV2::MemberMatchesAny(const TObjectPatterns& patterns)
{
    for (const TObjectPattern& pattern : patterns) {
        if (MemberMatches(pattern))
            return true;
    }
    return false;
}

std::unique_ptr<TFWUserV2> TFWUserGroupV2::MemberUser(const std::string& name)
{
    return MakeUserForDN(Session, name);
}

bool TFWUserGroupV2::Delete()
{
    return DeleteByState(*this, [&] {
        return TFWUserGroupV2Cmd(Session).SendBuilt([&] { return TFWUserGroupV2Cmd::RemoveLine(GetDisplayName()); });
    });
}

bool TFWUserGroupV2::Commit()
{
    if (State == fwsUNCHANGED)
        return true;
    TFWUserGroupV2Cmd cmd(Session);
    if (State == fwsNEW) {
        // The group becomes modified further down, and GetMembers would then clear Members and ask
        // the appliance for them.
        MembersLoaded = true;
        if (PendingAdditions.Empty())
            return false;
        TStringList answer;
        if (!cmd.SendBuilt([&] { return TFWUserGroupV2Cmd::CreateLine(GetDisplayName(), PendingAdditions[0]); },
                           &answer))
            return false;
        const std::string dn = ValueOfAnswerKey(answer, "Dn");
        if (dn.empty()) {
            Session->ShowMessage("The appliance did not tell the directory name (DN) of the new user group \""
                                     + GetDisplayName() + "\"; its other members were not sent.",
                                 1, 0);
            return false;
        }
        // The container is sorted by name: the renamed group is filed again.
        if (Container)
            Container->RemoveObject(*this);
        // RemoveObject looks the group up by its display name, so it has to run before the name
        // changes.
        SetName(dn);
        if (Container)
            Container->File(*this);
        TZelParser parts(",", "");
        parts.SetTextStr(dn);
        CN = parts.ReadString("cn", "");
        // CREATE has already sent this member. With the state set below, the next Commit goes on
        // with the rest instead of creating the group again.
        PendingAdditions.Delete(0);
        State = fwsMODIFIED;
        return Commit();
    }
    if (State != fwsMODIFIED)
        return false;
    // Additions go first, so a group whose only member is swapped for another is not empty in
    // between.
    while (!PendingAdditions.Empty()) {
        if (!cmd.SendBuilt([&] { return TFWUserGroupV2Cmd::AddUserLine(GetDisplayName(), PendingAdditions[0]); }))
            return false;
        PendingAdditions.Delete(0);
    }
    while (!PendingRemovals.Empty()) {
        if (!cmd.SendBuilt([&] { return TFWUserGroupV2Cmd::DelUserLine(GetDisplayName(), PendingRemovals[0]); }))
            return false;
        PendingRemovals.Delete(0);
    }
    State = fwsUNCHANGED;
    if (Container)
        Container->File(*this);
    return true;
}

TFWObjectUsage TFWUserGroupV2::CheckUsage()
{
    return TFWUserGroupV2Cmd(Session).CheckUsageWith([&] { return TFWUserGroupV2Cmd::CheckLine(GetDisplayName()); },
                                                     true);
}

std::unique_ptr<TZelCSVItem> TFWUserGroupV2::ToCSVItem()
{
    auto row = std::make_unique<TZelCSVItem>();
    row->Add("UserGroup");
    row->Add(CN);
    for (const std::string& member : GetMembers())
        row->Add(member);
    return row;
}

// The name is tested first, which spares reading the members of groups that fail it. The test for
// an empty Required list is needed because MemberMatchesAny is false without patterns and would
// hide every group.
void TFWUserGroupsContainer::ApplyFilter()
{
    const TUserGroupFilter& f = Filter;
    const TObjectPattern name(f.Name);
    const TObjectPatterns required = CompilePatterns(f.Required), excluded = CompilePatterns(f.Excluded);
    Filtered.Clear();
    for (int i = 0; i < Count(); ++i) {
        TFWUserGroupV2& group = *Object(i);
        if (name.Matches(group.GetDisplayName())
            && (f.Required.Empty() || group.MemberMatchesAny(required))
            && (f.Excluded.Empty() || !group.MemberMatchesAny(excluded)))
            Filtered.AddSorted(&group);
    }
}

bool TFWUserGroupsContainer::AnyGroupHasMember(std::string_view name)
{
    for (int i = 0; i < Count(); ++i) {
        if (Object(i)->HasMember(name))
            return true;
    }
    return false;
}

void TFWUserGroupsContainer::GroupsWithMember(std::string_view name, std::vector<TFWUserGroupV2*>& groups)
{
    for (int i = 0; i < Count(); ++i) {
        if (Object(i)->HasMember(name))
            groups.push_back(Object(i));
    }
}

bool TFWUserGroupsContainer::RemoveMemberEverywhere(const std::string& name, bool commit)
{
    // The holders are collected first, so that the loop does not depend on the container staying
    // unchanged. Deleting a group does not wait for the commit argument.
    std::vector<TFWUserGroupV2*> holders;
    GroupsWithMember(name, holders);
    for (TFWUserGroupV2* group : holders) {
        if (group->GetMembers().Count() == 1) {
            group->Delete();
            continue;
        }
        group->RemoveMember(name);
        if (commit)
            group->Commit();
    }
    return true;
}

TFWUserGroupV2* TFWUserGroupsV2::AddUserGroup(std::string_view name)
{
    TFWUserGroupV2* group = Store()->Keep(std::make_unique<TFWUserGroupV2>(Session, name));
    group->Container = this;
    Items.AddSorted(group);
    return group;
}

TFWUserGroupV2* TFWUserGroupsV2::FindNamed(std::string_view name)
{
    for (int i = 0; i < Count(); ++i) {
        TFWUserGroupV2& group = *Object(i);
        if (SameText(group.CN, name) || SameText(group.GetDisplayName(), name))
            return &group;
    }
    return nullptr;
}

// Looks for the display name first, as Commit calls this twice for a new group: after the renaming
// and at its end.
void TFWUserGroupsV2::File(TFWUserGroupV2& group)
{
    if (!FindItem(group.GetDisplayName()))
        Items.AddSorted(&group);
}

void TFWUserGroupsV2::DecodeList(const TStringList& answer)
{
    for (int i = FirstLineAfterStatus(answer); i < answer.Count(); ++i) {
        const std::string& line = answer[i];
        auto group = std::make_unique<TFWUserGroupV2>(Session, line);
        TZelParser parser(",", "");
        parser.SetTextStr(line);
        group->SetDescription(parser.ReadString("comment", ""));
        group->CN = parser.ReadString("cn", "");
        // A line without "modify" makes the group read-only.
        group->ReadOnly = !parser.ReadBool("modify", false);
        group->Container = this;
        group->State = fwsUNCHANGED;
        // Only a group that the list accepted passes to the store; another one is freed at the end
        // of this turn.
        if (Items.AddSorted(group.get()) >= 0)
            Store()->Keep(std::move(group));
        ProcessPendingMessages();
    }
}

bool TFWUserGroupsV2::Load(bool waitShown)
{
    Items.Clear();
    TObjectLoadWait wait(Session, Message(273), waitShown, false);
    if (!DirectoryListsAllowed(Session))
        return true;
    TStringList answer;
    if (TFWUserGroupV2Cmd(Session).SendObjectCommand(TFWUserGroupV2Cmd::ListLine(), &answer))
        DecodeList(answer);
    return true;
}

bool TFWUserGroupsV2::Reload(bool waitShown)
{
    // Filtered would otherwise still show groups of the previous list; ApplyFilter has to run
    // again to fill it.
    Filtered.Clear();
    return Load(waitShown);
}
