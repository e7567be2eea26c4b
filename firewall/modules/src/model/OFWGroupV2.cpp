/*
 * Handles groups whose members are hosts, ranges, networks or other groups: editing, searching,
 * filtering and loading them. Load picks its path by command version. Older versions get just the
 * list of groups, and EnsureMembersLoaded fetches a group's members later; newer ones have their
 * members read at once, local groups before global ones. AddMember and RemoveMember change the
 * member list and, beside it, record what was added and what was removed.
 */
#include "firewall/modules/src/model/OFWGroupV2.h"

#include "firewall/modules/src/model/OFWGroupV2Cmd.h"
#include "firewall/modules/src/model/OFWObjectV2List.h"

#include "commonlib/TransConsts.h"
#include "commonlib/ZelParser.h"
#include "commonlib/ZelSection.h"
#include "commonlib/ZelString.h"

#include <algorithm>

namespace {

constexpr std::string_view kGroupWord = " in group ";
// One bit per object kind; AddMember tests it by shifting, and loading uses it to limit the lookup
// by name.
constexpr TFWObjectTypes kHostGroupMemberKinds = KindSet({fwoHOST, fwoRANGE, fwoNETWORK, fwoGROUP});

} // namespace

TFWGroupV2::TFWGroupV2(TFirewallSession* session, std::string_view name, bool global)
    : TFWMemberGroup(session, name, global, fwoGROUP, 25, "GROUP")
{
    // Sorted insertion and lookup depend on the comparators, so both lists get theirs before any
    // member goes in.
    SetObjectComparators(members_);
    SetObjectComparators(pending_);
}

void TFWGroupV2::SetColor(std::string_view value)
{
    SetMarked(color_, value);
}

std::string TFWGroupV2::NewTail() const
{
    // Each part appears only when it is set, and localfirst only for a global group. With a
    // comment and a colour the result has the form " comment=...,color=...".
    std::string tail;
    if (!GetComment().empty())
        tail += " comment=" + QuoteCommandField(kCommentField, GetComment());
    if (!color_.empty())
        tail += ",color=" + ColorValue(kColourField, color_);
    if (GetGlobal() && GetLocalFirst())
        tail += ",localfirst=1";
    return tail;
}

void TFWGroupV2::EnsureMembersLoaded()
{
    // Without an object list the returned names could not be turned into objects, so nothing is
    // asked.
    if (!NeedsMemberRead() || !ObjectList)
        return;
    TStringList answer;
    if (!TFWObjectCmd(Session).SendBuilt([&] { return lines_.ShowLine(*this); }, &answer))
        return;
    // Starts at the second line, as the first is not taken for a member; an answer of one line or
    // none adds nothing.
    for (int i = 1; i < answer.Count(); ++i)
        AddLoadedMember(ObjectList->FindObjectAnyKind(answer[i]), answer[i], kGroupWord);
}

bool TFWGroupV2::AddMember(TFWObjectV2& object)
{
    const std::string name = object.GetDisplayName();
    // A member already present ends the call before the group is marked as modified.
    if (HasMember(name))
        return false;
    // The kind serves as a bit number: shifting the mask right by it leaves that kind's bit
    // lowest, 1 when such an object may be a member.
    const bool allowed = (kHostGroupMemberKinds >> object.Kind) & 1;
    if (allowed) {
        members_.AddSorted(&object);
        pending_.AddSorted(&object);
        InterfaceColor = clNone;
    }
    // An object removed earlier and now added again must leave the removal list, or it would be
    // down for both.
    if (const int i = PendingRemovals.IndexOf(name); i >= 0)
        PendingRemovals.Delete(i);
    SetState(fwsMODIFIED);
    return allowed;
}

bool TFWGroupV2::RemoveMember(const std::string& name)
{
    bool removed = false;
    // Taken out of pending_ so that an object added earlier no longer counts as an addition. The
    // result depends on members_ alone: true when the name was found there.
    if (TFWObjectV2* pending = pending_.Find(name))
        pending_.Remove(pending);
    if (TFWObjectV2* member = members_.Find(name)) {
        PendingRemovals.Add(name);
        members_.Remove(member);
        InterfaceColor = clNone;
        removed = true;
    }
    SetState(fwsMODIFIED);
    return removed;
}

bool TFWGroupV2::MemberMatchesAny(const TObjectPatterns& patterns)
{
    // A single pattern that matches everything is answered without looking at members, so it holds
    // for an empty group too.
    if (patterns.size() == 1 && patterns[0].MatchesAll())
        return true;
    return TFWMemberGroup::MemberMatchesAny(patterns);
}

bool TFWGroupV2::HasMemberDeep(std::string_view name)
{
    std::vector<TFWGroupV2*> visited;
    return HasMemberDeep(name, visited);
}

bool TFWGroupV2::HasMemberDeep(std::string_view name, std::vector<TFWGroupV2*>& visited)
{
    // Groups may contain each other. With A in B and B in A, a search from A visits A, then B,
    // then meets A again and stops here; without this the recursion would not end. It also spares
    // a subgroup reached by two ways a second search.
    if (std::find(visited.begin(), visited.end(), this) != visited.end())
        return false;
    visited.push_back(this);
    if (HasMember(name))
        return true;
    TFWObjectSortedList& members = GetMembers();
    for (int i = 0; i < members.GetCount(); ++i) {
        // The cast relies on every object of kind fwoGROUP being a TFWGroupV2.
        if (members.GetItem(i)->Kind == fwoGROUP
            && static_cast<TFWGroupV2*>(members.GetItem(i))->HasMemberDeep(name, visited))
            return true;
    }
    return false;
}

std::unique_ptr<TZelCSVItem> TFWGroupV2::ToCSVItem()
{
    auto row = std::make_unique<TZelCSVItem>();
    // Four fixed fields come first, with "-1" marking a global group, then one field per member,
    // so rows differ in length.
    for (const std::string& field :
         {std::string("Group"), GetName(), GetComment(), std::string(GetGlobal() ? "-1" : "0")})
        row->Add(field);
    TFWObjectSortedList& members = GetMembers();
    for (int i = 0; i < members.GetCount(); ++i)
        row->Add(members.GetItem(i)->GetName());
    return row;
}

std::string TFWGroupV2::GetHint()
{
    return TFWObjectV2::GetHint() + "\r" + CommonText("Members: ") + MemberSummary();
}

void TFWGroupsContainer::ApplyFilter()
{
    const TGroupFilter& f = Filter;
    // The patterns are compiled once, outside the callback that runs per group. An empty Required
    // or Excluded list places no condition on the members. A lone Excluded pattern that matches
    // everything hides each group, even one without members.
    const TObjectPattern name(f.Name), comment(f.Comment);
    const TObjectPatterns required = CompilePatterns(f.Required), excluded = CompilePatterns(f.Excluded);
    FilterBy(f.Scope, [&](TFWGroupV2& group) {
        return name.Matches(group.GetName()) && comment.Matches(group.GetComment())
               && (f.Required.Empty() || group.MemberMatchesAny(required))
               && (f.Excluded.Empty() || !group.MemberMatchesAny(excluded));
    });
}

bool TFWGroupsContainer::AnyGroupHasMember(std::string_view name)
{
    for (int i = 0; i < Count(); ++i) {
        if (Object(i)->HasMember(name))
            return true;
    }
    return false;
}

void TFWGroupsContainer::GroupsWithMember(std::string_view name, std::vector<TFWGroupV2*>& groups)
{
    for (int i = 0; i < Count(); ++i) {
        if (Object(i)->HasMember(name))
            groups.push_back(Object(i));
    }
}

bool TFWGroupsContainer::RemoveMemberEverywhere(const std::string& name, bool commit)
{
    // The holders are collected before anything is changed. Only direct members count, not names
    // reached through a subgroup. Without commit the removals stay recorded in the groups.
    std::vector<TFWGroupV2*> holders;
    GroupsWithMember(name, holders);
    for (TFWGroupV2* group : holders) {
        group->RemoveMember(name);
        if (commit)
            group->Commit();
    }
    return true;
}

TFWGroupV2* TFWGroupsV2::AddGroup(std::string_view name, bool global)
{
    TFWGroupV2* group = AddObject(name, global);
    // The group needs this link later: EnsureMembersLoaded does nothing without it.
    group->ObjectList = Objects;
    return group;
}

void TFWGroupsV2::DecodeList(const TStringList& answer, bool global, bool membersLoaded)
{
    TObjectListForm form{"\t ", 25};
    DecodeObjectList<TFWGroupV2>(answer, global, form, *this, [&](const TZelParser& parser, const std::string&) {
        auto group = std::make_unique<TFWGroupV2>(Session, parser.ReadString("name", ""), false);
        group->SetColor(parser.ReadString("color", ""));
        group->ObjectList = Objects;
        // Load passes true when it reads the members itself right afterwards, and false when they
        // are left for a later read.
        group->MembersLoaded = membersLoaded;
        return group;
    });
}

void TFWGroupsV2::AddMemberByName(TFWGroupV2& group, const std::string& name, TDeferred& deferred)
{
    // Load handles local groups first, when the global groups are not yet in this container. A
    // local group's member with the global prefix, in any letter case, is therefore put aside
    // until both passes are done.
    if (!group.GetGlobal() && StartsWithStr(UpperCaseStr(name), UpperCaseStr(GlobalObjectPrefix))) {
        deferred.names.push_back(name);
        deferred.groups.push_back(&group);
        return;
    }
    TFWObjectV2* member = Objects ? Objects->FindObjectOfKinds(name, kHostGroupMemberKinds) : nullptr;
    if (member)
        group.MemberItems().AddSorted(member);
    else
        TraceMissingMember(name, kGroupWord, group);
}

void TFWGroupsV2::LoadMembers(bool global, uint8_t version, TDeferred& deferred)
{
    std::vector<TFWGroupV2*> groups;
    for (int i = 0; i < Count(); ++i) {
        if (Object(i)->GetGlobal() == global)
            groups.push_back(Object(i));
    }
    if (version >= kCurrentObjectForms) {
        for (TFWGroupV2* group : groups) {
            TStringList answer;
            // One command per group; a failure skips that group's members and the loop goes on
            // with the next.
            if (!TFWObjectCmd(Session).SendBuilt([&] { return TFWGroupV2Cmd::MembersLine(*group); }, &answer))
                continue;
            for (int i = FirstObjectLine(answer); i < answer.Count(); ++i) {
                TZelParser parser(" ", "");
                parser.SetTextStr(answer[i]);
                const std::string name = parser.ReadString("name", "");
                // From version 9 on the global mark can come as a separate value: name "net1" with
                // the flag set is looked up as "global_net1".
                const bool prefixed = version >= 9 && parser.ReadBool("global", false);
                AddMemberByName(*group, prefixed ? "global_" + name : name, deferred);
            }
        }
        return;
    }
    TStringList answer;
    if (!TFWObjectCmd(Session).SendObjectCommand(TFWGroupV2Cmd::Lines().ShowAllLine(global), &answer))
        return;
    // Here one answer covers all groups of the scope, each group's members standing in a section
    // under its name.
    TSections sections;
    sections.LoadFromStrings(answer);
    for (TFWGroupV2* group : groups) {
        for (const std::string& name : sections.ReadSectionLines(group->GetName()))
            AddMemberByName(*group, name, deferred);
    }
}

bool TFWGroupsV2::Load(bool waitShown)
{
    Items.Clear();
    const uint8_t version = CommandVersionOf(Session);
    const TFWGroupCmdLines& lines = TFWGroupV2Cmd::Lines();
    if (version < kUsageChecks) {
        TObjectLoadWait wait(Session, Message(272), waitShown);
        for (const bool global : {false, true}) {
            TStringList answer;
            if (TFWObjectCmd(Session).SendObjectCommand(lines.ListLine(global, version), &answer))
                DecodeList(answer, global, false);
        }
    } else {
        TObjectLoadWait wait(Session, std::nullopt, waitShown, false);
        TDeferred deferred;
        for (const bool global : {false, true}) {
            TStringList answer;
            // The groups must be decoded before LoadMembers, which walks those already in the
            // container. A failed listing does not stop the other scope from being read.
            if (TFWObjectCmd(Session).SendObjectCommand(lines.ListLine(global, version), &answer))
                DecodeList(answer, global, true);
            LoadMembers(global, version, deferred);
        }
        // The two vectors run in parallel: the name at index i belongs to the group at index i. A
        // name still not found is traced, and the rest go on.
        for (size_t i = 0; i < deferred.names.size(); ++i) {
            TFWObjectV2* member = Objects ? Objects->FindObjectOfKinds(deferred.names[i], kHostGroupMemberKinds) : nullptr;
            if (member)
                deferred.groups[i]->MemberItems().AddSorted(member);
            else
                TraceMissingMember(deferred.names[i], kGroupWord, *deferred.groups[i]);
        }
    }
    RefileByScope();
    return true;
}
