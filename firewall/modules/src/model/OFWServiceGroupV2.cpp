#include "firewall/modules/src/model/OFWServiceGroupV2.h"

#include "firewall/modules/src/model/OFWObjectV2List.h"
#include "firewall/modules/src/model/OFWServiceGroupV2Cmd.h"

#include "commonlib/TransConsts.h"
#include "commonlib/ZelParser.h"
#include "commonlib/ZelSection.h"

namespace {

constexpr std::string_view kGroupWord = " in service group ";

} // namespace

TFWServiceGroupV2::TFWServiceGroupV2(TFirewallSession* session, std::string_view name, bool global)
    : TFWMemberGroup(session, name, global, fwoSERVICEGROUP, 29, "SERVICEGROUP")
{
}

std::string TFWServiceGroupV2::NewTail() const
{
    return GetComment().empty() ? std::string() : " comment=" + QuoteCommandField(kCommentField, GetComment());
}

void TFWServiceGroupV2::EnsureMembersLoaded()
{
    if (!NeedsMemberRead() || !ObjectList)
        return;
    TStringList answer;
    if (TFWObjectCmd(Session).SendBuilt([&] { return lines_.ShowLine(*this); }, &answer))
        ReadMembersAnswer(answer, CommandVersionOf(Session));
}

void TFWServiceGroupV2::ReadMembersAnswer(const TStringList& answer, uint8_t commandVersion)
{
    for (int i = 1; i < answer.Count(); ++i) {
        TZelParser parser(" ", "");
        parser.SetTextStr(answer[i]);
        const std::string name = parser.ReadString("name", "");
        std::string member;
        if (commandVersion == kCurrentObjectForms)
            member = name;
        else if (!name.empty())
            member = parser.ReadBool("global", false) ? "global_" + name : name;
        else if (commandVersion < kCurrentObjectForms)
            member = answer[i];
        TFWServiceV2* service = ObjectList ? ObjectList->GetServices().FindByName(member, false) : nullptr;
        AddLoadedMember(service, member, kGroupWord);
    }
}

bool TFWServiceGroupV2::AddMember(TFWServiceV2& service)
{
    const std::string name = service.GetDisplayName();
    if (HasMember(name))
        return false;
    Members.Items.AddSorted(&service);
    PendingAdditions.Items.AddSorted(&service);
    if (const int i = PendingRemovals.IndexOf(name); i >= 0)
        PendingRemovals.Delete(i);
    SetState(fwsMODIFIED);
    return true;
}

bool TFWServiceGroupV2::RemoveMember(const std::string& name)
{
    if (!HasMember(name))
        return false;
    const bool wasPending = PendingAdditions.RemoveByDisplayName(name);
    const bool wasMember = Members.RemoveByDisplayName(name);
    if (!wasPending && !wasMember)
        return false;
    PendingRemovals.Add(name);
    SetState(fwsMODIFIED);
    return true;
}

std::unique_ptr<TZelCSVItem> TFWServiceGroupV2::ToCSVItem()
{
    auto row = std::make_unique<TZelCSVItem>();
    row->Add("ServiceGroup");
    row->Add(GetName());
    row->Add(GetGlobal() ? "-1" : "0");
    TFWObjectSortedList& members = GetMembers();
    for (int i = 0; i < members.GetCount(); ++i)
        row->Add(members.GetItem(i)->GetName());
    return row;
}

std::string TFWServiceGroupV2::GetHint()
{
    return TFWObjectV2::GetHint() + "\r" + CommonText("Value: ") + "[" + MemberSummary() + "]";
}

void TFWServiceGroupsContainer::ApplyFilter()
{
    const TServiceGroupFilter& f = Filter;
    const TObjectPattern name(f.Name);
    const TObjectPatterns required = CompilePatterns(f.Required), excluded = CompilePatterns(f.Excluded);
    FilterBy(f.Scope, [&](TFWServiceGroupV2& group) {
        return name.Matches(group.GetName()) && (f.Required.Empty() || group.MemberMatchesAny(required))
               && (f.Excluded.Empty() || !group.MemberMatchesAny(excluded));
    });
}

bool TFWServiceGroupsContainer::AnyGroupHasMember(std::string_view name)
{
    for (int i = 0; i < Count(); ++i) {
        if (Object(i)->HasMember(name))
            return true;
    }
    return false;
}

void TFWServiceGroupsContainer::GroupsWithMember(std::string_view name, std::vector<TFWServiceGroupV2*>& groups)
{
    for (int i = 0; i < Count(); ++i) {
        if (Object(i)->HasMember(name))
            groups.push_back(Object(i));
    }
}

bool TFWServiceGroupsContainer::RemoveMemberEverywhere(const std::string& name, bool commit)
{
    std::vector<TFWServiceGroupV2*> holders;
    GroupsWithMember(name, holders);
    for (TFWServiceGroupV2* group : holders) {
        group->RemoveMember(name);
        if (commit)
            group->Commit();
    }
    return true;
}

TFWServiceGroupV2* TFWServiceGroupsV2::AddGroup(std::string_view name, bool global)
{
    TFWServiceGroupV2* group = AddObject(name, global);
    group->ObjectList = Objects;
    return group;
}

TFWServiceGroupV2* TFWServiceGroupsV2::MakeGroup(std::string_view name, bool global)
{
    auto group = std::make_unique<TFWServiceGroupV2>(Session, name, false);
    group->ObjectList = Objects;
    group->SetGlobal(global);
    group->State = fwsUNCHANGED;
    TFWServiceGroupV2* made = group.get();
    if (Items.AddSorted(made) < 0)
        return nullptr;
    return Store()->Keep(std::move(group));
}

void TFWServiceGroupsV2::DecodeList(const TStringList& answer, bool global)
{
    DecodeObjectList<TFWServiceGroupV2>(answer, global, {"\t ", 29}, *this,
                                        [&](const TZelParser& parser, const std::string&) {
                                            auto group = std::make_unique<TFWServiceGroupV2>(
                                                Session, parser.ReadString("name", ""), false);
                                            group->ObjectList = Objects;
                                            return group;
                                        });
}

void TFWServiceGroupsV2::DecodeShowAll(const TStringList& answer, bool global)
{
    TStringList body;
    for (int i = FirstLineAfterStatus(answer); i < answer.Count(); ++i)
        body.Add(answer[i]);
    TSections sections;
    sections.LoadFromStrings(body);
    for (const std::string& name : sections.GetSectionNames()) {
        TFWServiceGroupV2* group = MakeGroup(name, global);
        if (!group)
            continue;
        group->MembersLoaded = true;
        for (const std::string& member : sections.ReadSectionLines(name)) {
            TFWObjectV2* service = Objects ? Objects->FindObjectOfKinds(member, KindSet({fwoSERVICE})) : nullptr;
            if (service)
                group->Members.Items.AddSorted(service);
            else
                TraceMissingMember(member, kGroupWord, *group);
        }
        ProcessPendingMessages();
    }
}

bool TFWServiceGroupsV2::Load(bool waitShown)
{
    Items.Clear();
    const uint8_t version = CommandVersionOf(Session);
    const TFWGroupCmdLines& lines = TFWServiceGroupV2Cmd::Lines();
    {
        TObjectLoadWait wait(Session, Message(276), waitShown);
        for (const bool global : {false, true}) {
            TStringList answer;
            const bool showAll = version >= kUsageChecks && version < kCurrentObjectForms;
            const std::string line = showAll ? lines.ShowAllLine(global) : lines.ListLine(global, version);
            if (!TFWObjectCmd(Session).SendObjectCommand(line, &answer))
                continue;
            if (showAll)
                DecodeShowAll(answer, global);
            else
                DecodeList(answer, global);
        }
        if (version >= kCurrentObjectForms) {
            for (const bool global : {false, true}) {
                for (int i = 0; i < Count(); ++i) {
                    if (Object(i)->GetGlobal() == global)
                        Object(i)->EnsureMembersLoaded();
                }
            }
        }
    }
    RefileByScope();
    return true;
}
