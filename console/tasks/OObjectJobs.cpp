#include "console/tasks/OObjectJobs.h"

#include "console/tasks/OTavrikConnectTask.h"

#include "console/project/ODispatching.h"

#include "firewall/modules/src/bind/IObjectsDB.h"
#include "firewall/modules/src/model/OFWObjectV2List.h"
#include "firewall/modules/src/rules/OVirtualObjects.h"

#include "commonlib/Format.h"
#include "commonlib/TranslationLookup.h"
#include "commonlib/ZelString.h"
#include "commonlib/ZelUtils.h"

#include <algorithm>
#include <functional>
#include <unordered_map>
#include <unordered_set>

using namespace OFWObjectsV5_0;

// ---- TObjectJobs

TObjectJobs::TObjectJobs(TTavrikConnectTask* task, TAnswerHandler callback, const TDispatching& job)
    : TCmdJobs(task, std::move(callback)), job_(job)
{
}

bool TObjectJobs::LoadObjects()
{
    return Sent(IObjectsDB::LoadObjectsCallbackV5(&Task()->Session(), Callback()), "LoadObjectsCallbackV5");
}

bool TObjectJobs::LoadHostGroups()
{
    return Sent(IObjectsDB::LoadHostGroupsCallbackV5(&Task()->Session(), Callback()), "LoadHostGroupsCallbackV5");
}

bool TObjectJobs::LoadNetworkGroups()
{
    return Sent(IObjectsDB::LoadNetworkGroupsCallbackV5(&Task()->Session(), Callback()),
                "LoadNetworkGroupsCallbackV5");
}

bool TObjectJobs::LoadServiceGroups()
{
    return Sent(IObjectsDB::LoadServiceGroupsCallbackV5(&Task()->Session(), Callback()),
                "LoadServiceGroupsCallbackV5");
}

void TObjectJobs::CopyObjects()
{
    int mode = (job_.ReplaceDuplicates ? kMergeOverwrite : 0) | (job_.DeleteMissing ? kMergeDeleteMissing : 0);
    Task()->Session().GetObjectConfigV5().Merge(job_.ObjectConfigV5, mode, job_.OldKindMask());
    Ready();
}

bool TObjectJobs::SaveObjects()
{
    TFirewallSession& session = Task()->Session();
    return Sent(IObjectsDB::SaveObjectsCallbackV5(&session, &session.GetObjectConfigV5(), Callback()),
                "SaveObjectsCallbackV5");
}

bool TObjectJobs::SaveHostGroups()
{
    TFirewallSession& session = Task()->Session();
    return Sent(IObjectsDB::SaveHostGroupsCallbackV5(&session, &session.GetObjectConfigV5(), Callback()),
                "SaveHostGroupsCallbackV5");
}

bool TObjectJobs::SaveNetworkGroups()
{
    TFirewallSession& session = Task()->Session();
    return Sent(IObjectsDB::SaveNetworkGroupsCallbackV5(&session, &session.GetObjectConfigV5(), Callback()),
                "SaveNetworkGroupsCallbackV5");
}

bool TObjectJobs::SaveServiceGroups()
{
    TFirewallSession& session = Task()->Session();
    return Sent(IObjectsDB::SaveServiceGroupsCallbackV5(&session, &session.GetObjectConfigV5(), Callback()),
                "SaveServiceGroupsCallbackV5");
}

bool TObjectJobs::ActivateObjects()
{
    return Sent(IObjectsDB::ActivateObjectsCallbackV5(&Task()->Session(), Callback()), "ActivateObjectsCallbackV5");
}

bool TObjectJobs::ActivateHostGroups()
{
    return Sent(IObjectsDB::ActivateHostGroupsCallbackV5(&Task()->Session(), Callback()),
                "ActivateHostGroupsCallbackV5");
}

bool TObjectJobs::ActivateNetworkGroups()
{
    return Sent(IObjectsDB::ActivateNetworkGroupsCallbackV5(&Task()->Session(), Callback()),
                "ActivateNetworkGroupsCallbackV5");
}

bool TObjectJobs::ActivateServiceGroups()
{
    return Sent(IObjectsDB::ActivateServiceGroupsCallbackV5(&Task()->Session(), Callback()),
                "ActivateServiceGroupsCallbackV5");
}

void TObjectJobs::CommandCallback(TTcpClientItem*, void*, int32_t id, const std::string& command,
                                  const std::string& answer, TResponseCategory category)
{
    Dispatch(
        "TObjectJobs", category, [&] { Decoded(GetCmdNumber(id), command, answer); },
        [&] { Task()->HandleCommandError(answer); });
}

void TObjectJobs::Decoded(uint16_t number, const std::string& command, const std::string& answer)
{
    TFirewallSession& session = Task()->Session();
    if (number >= 1 && number <= 4) {
        if (session.GetCommandVersion() == 1) {
            TStringList lines;
            lines.SetTextStr(answer);
            if (number == 1)
                IObjectsDB::DecodeObjectsV5(&session, &session.GetObjectConfigV5(), &lines, false);
            else
                IObjectsDB::DecodeObjectGroupsV5(&session, &session.GetObjectConfigV5(), &lines,
                                                 static_cast<uint8_t>(number + 4));   // 6, 7, 8
        }
    } else if (number < 6 || number > 13) {
        NotImplemented(command);
        return;
    }
    Ready();
}

// ---- TObjectJobsV6

namespace {

std::string Key(std::string_view name)
{
    return UpperCaseStr(name);
}

// The compared attributes of each kind: whether they differ, and setting them.
template <class S, class O>
bool BaseDiffers(const S& s, O& o)
{
    return s.LocalFirst != o.GetLocalFirst() || s.Comment != o.GetComment();
}

template <class S, class O>
void SetBase(const S& s, O& o)
{
    o.SetLocalFirst(s.LocalFirst);
    o.SetComment(s.Comment);
}

bool Differs(const TVirtualHost& s, TFWHostV2& o)
{
    return BaseDiffers(s, o) || s.Address != o.GetAddress() || s.HostType != o.GetHostType() ||
           s.Resolve != o.GetResolve() || s.MacAddress != o.GetMacAddress() || s.Color != o.GetColor();
}
void Set(const TVirtualHost& s, TFWHostV2& o)
{
    SetBase(s, o);
    o.SetAddress(s.Address);
    o.SetHostType(s.HostType);
    o.SetResolve(s.Resolve);
    o.SetMacAddress(s.MacAddress);
    o.SetColor(s.Color);
}

bool Differs(const TVirtualRange& s, TFWRangeV2& o)
{
    return BaseDiffers(s, o) || s.BeginAddress != o.GetBeginAddress() || s.EndAddress != o.GetEndAddress() ||
           s.Color != o.GetColor();
}
void Set(const TVirtualRange& s, TFWRangeV2& o)
{
    SetBase(s, o);
    o.SetBegin(s.BeginAddress);
    o.SetEnd(s.EndAddress);
    o.SetColor(s.Color);
}

bool Differs(const TVirtualNetwork& s, TFWNetworkV2& o)
{
    return BaseDiffers(s, o) || s.Address != o.GetAddress() || s.Mask != o.GetMask() || s.Color != o.GetColor();
}
void Set(const TVirtualNetwork& s, TFWNetworkV2& o)
{
    SetBase(s, o);
    o.SetAddress(s.Address);
    o.SetMask(s.Mask);
    o.SetColor(s.Color);
}

bool Differs(const TVirtualService& s, TFWServiceV2& o)
{
    return BaseDiffers(s, o) || s.Port != o.GetPort() || s.ToPort != o.GetToPort() ||
           s.Protocol != o.GetProtocol() || s.Plugin != o.GetPlugin() || s.Color != o.GetColor();
}
void Set(const TVirtualService& s, TFWServiceV2& o)
{
    SetBase(s, o);
    o.SetPort(s.Port);
    o.SetToPort(s.ToPort);
    o.SetProtocol(s.Protocol);
    o.SetPlugin(s.Plugin);
    o.SetColor(s.Color);
}

bool Differs(const TVirtualProtocol& s, TFWProtocolV2& o)
{
    return BaseDiffers(s, o) || s.ProtocolNumber != o.GetProtocolNumber() || s.Color != o.GetColor();
}
void Set(const TVirtualProtocol& s, TFWProtocolV2& o)
{
    SetBase(s, o);
    o.SetProtocolNumber(s.ProtocolNumber);
    o.SetColor(s.Color);
}

// The qualified names of a source group's members (members without snapshot left out).
template <class G>
std::vector<std::string> MemberNames(const G& group)
{
    std::vector<std::string> names;
    for (const TVirtualObject* member : group.Members)
        if (member)
            names.push_back(member->DisplayName);
    return names;
}

// Every source member is a member of the destination group, and as many.
bool SameMembers(const std::vector<std::string>& wanted, TFWMemberGroup& group)
{
    TFWObjectSortedList& members = group.GetMembers();
    if (static_cast<int>(wanted.size()) != members.GetCount())
        return false;
    std::unordered_set<std::string> held;
    for (int i = 0; i < members.GetCount(); ++i)
        held.insert(Key(members.GetItem(i)->GetDisplayName()));
    return std::all_of(wanted.begin(), wanted.end(), [&](const std::string& name) { return held.count(Key(name)); });
}

bool Differs(const TVirtualGroup& s, TFWGroupV2& o)
{
    return BaseDiffers(s, o) || s.Color != o.GetColor() || !SameMembers(MemberNames(s), o);
}

bool Differs(const TVirtualServiceGroup& s, TFWServiceGroupV2& o)
{
    return BaseDiffers(s, o) || !SameMembers(MemberNames(s), o);
}

// The attributes of a new group (members apart).
void Set(const TVirtualGroup& s, TFWGroupV2& o)
{
    SetBase(s, o);
    o.SetColor(s.Color);
}
void Set(const TVirtualServiceGroup& s, TFWServiceGroupV2& o)
{
    SetBase(s, o);
}

template <class T>
std::vector<TVirtualObject*> Pointers(const TVirtualObjectsList::TOwned<T>& owned)
{
    std::vector<TVirtualObject*> list;
    list.reserve(owned.size());
    for (const auto& item : owned)
        list.push_back(item.get());
    return list;
}

// The destination's objects of one container by upper-cased qualified name.
std::unordered_map<std::string, TFWObjectV2*> IndexOf(const TFWObjectsContainer& container)
{
    std::unordered_map<std::string, TFWObjectV2*> index;
    index.reserve(static_cast<size_t>(container.Count()));
    for (int i = 0; i < container.Count(); ++i)
        index.emplace(Key(container.Item(i)->GetDisplayName()), container.Item(i));
    return index;
}

// Calls fn with the source record and the destination object as their own kinds.
template <class Fn>
auto WithKinds(TObjectKindV6 kind, const TVirtualObject& s, TFWObjectV2& o, Fn fn)
{
    switch (kind) {
    case kvHosts: return fn(static_cast<const TVirtualHost&>(s), static_cast<TFWHostV2&>(o));
    case kvRanges: return fn(static_cast<const TVirtualRange&>(s), static_cast<TFWRangeV2&>(o));
    case kvServices: return fn(static_cast<const TVirtualService&>(s), static_cast<TFWServiceV2&>(o));
    case kvProtocols: return fn(static_cast<const TVirtualProtocol&>(s), static_cast<TFWProtocolV2&>(o));
    case kvNetworks: return fn(static_cast<const TVirtualNetwork&>(s), static_cast<TFWNetworkV2&>(o));
    case kvHostGroups: return fn(static_cast<const TVirtualGroup&>(s), static_cast<TFWGroupV2&>(o));
    default: return fn(static_cast<const TVirtualServiceGroup&>(s), static_cast<TFWServiceGroupV2&>(o));
    }
}

bool IsAddressKind(TObjectKindV6 kind)
{
    return kind == kvHosts || kind == kvRanges || kind == kvNetworks || kind == kvHostGroups;
}

} // namespace

TObjectJobsV6::TObjectJobsV6(TTavrikConnectTask* task, TAnswerHandler callback, TDispatching& job)
    : TCmdJobs(task, std::move(callback)), job_(job)
{
}

TFWObjectsContainer& TObjectJobsV6::Container(TObjectKindV6 kind)
{
    TFWObjectV2List& objects = Task()->Session().GetObjectList();
    switch (kind) {
    case kvHosts: return objects.GetHosts();
    case kvRanges: return objects.GetRanges();
    case kvServices: return objects.GetServices();
    case kvProtocols: return objects.GetProtocols();
    case kvNetworks: return objects.GetNetworks();
    case kvHostGroups: return objects.GetGroups();
    default: return objects.GetServiceGroups();
    }
}

std::vector<TVirtualObject*> TObjectJobsV6::Sources(TObjectKindV6 kind) const
{
    const TVirtualObjectsList& snapshot = job_.ObjectSnapshot;
    switch (kind) {
    case kvHosts: return Pointers(snapshot.Hosts);
    case kvRanges: return Pointers(snapshot.Ranges);
    case kvServices: return Pointers(snapshot.Services);
    case kvProtocols: return Pointers(snapshot.Protocols);
    case kvNetworks: return Pointers(snapshot.Networks);
    case kvHostGroups: {
        std::vector<TVirtualObject*> groups = Pointers(snapshot.HostGroups);
        SortGroupsByNesting(groups);
        return groups;
    }
    default: return Pointers(snapshot.ServiceGroups);
    }
}

void TObjectJobsV6::SortGroupsByNesting(std::vector<TVirtualObject*>& list)
{
    std::unordered_set<const TVirtualObject*> visited;
    std::vector<TVirtualObject*> sorted;
    sorted.reserve(list.size());
    std::function<void(TVirtualObject*)> visit = [&](TVirtualObject* item) {
        auto* group = dynamic_cast<TVirtualGroup*>(item);
        if (!group) {
            sorted.push_back(item);
            return;
        }
        if (!visited.insert(group).second)
            return;
        for (TVirtualObject* member : group->Members)
            if (dynamic_cast<TVirtualGroup*>(member))
                visit(member);
        sorted.push_back(group);
    };
    for (TVirtualObject* item : list)
        visit(item);
    list = std::move(sorted);
}

bool TObjectJobsV6::Accepted(bool sent)
{
    // A refused command still counts as sent: its answer tells.
    return sent && IsSuccessCategory(Task()->Session().GetLastResponseCategory());
}

bool TObjectJobsV6::Committed(TFWObjectV2& object)
{
    return object.State == fwsUNCHANGED || Accepted(object.Commit());
}

bool TObjectJobsV6::Failed(const std::string& name)
{
    const TResultList* results = Task()->Session().GetResultList();
    std::string reason = results ? results->GetMessages(", ") : std::string();
    Task()->Abort(Format(TranslateResourceString("\"%s\": %s", "Tasks"), {name, reason}));
    return false;
}

bool TObjectJobsV6::Load(TObjectKindV6 kind)
{
    try {
        Container(kind);
    } catch (const EObjectLoadError& e) {
        Task()->Abort(e.what());
        return false;
    }
    return true;
}

bool TObjectJobsV6::Compare(TObjectKindV6 kind)
{
    add_[kind].clear();
    update_[kind].clear();
    delete_[kind].clear();
    TFWObjectsContainer& container = Container(kind);
    const std::unordered_map<std::string, TFWObjectV2*> destination = IndexOf(container);
    const std::vector<TVirtualObject*> sources = Sources(kind);
    std::unordered_set<std::string> sourceNames;
    for (TVirtualObject* source : sources) {
        sourceNames.insert(Key(source->DisplayName));
        if (source->ReadOnly)
            continue;
        auto found = destination.find(Key(source->DisplayName));
        if (found == destination.end())
            add_[kind].push_back(source);
        else if (job_.ReplaceDuplicates &&
                 WithKinds(kind, *source, *found->second, [](const auto& s, auto& o) { return Differs(s, o); }))
            update_[kind].push_back(source);
    }
    if (job_.DeleteMissing) {
        std::vector<TFWObjectV2*> candidates;
        for (int i = 0; i < container.Count(); ++i)
            candidates.push_back(container.Item(i));
        if (kind != kvProtocols && kind != kvHostGroups)
            std::stable_partition(candidates.begin(), candidates.end(),
                                  [](TFWObjectV2* object) { return !object->GetGlobal(); });
        for (TFWObjectV2* object : candidates)
            if (!object->ReadOnly && !sourceNames.count(Key(object->GetDisplayName())))
                delete_[kind].push_back(object);
    }
    return true;
}

bool TObjectJobsV6::Delete(TObjectKindV6 kind)
{
    TFWObjectV2List& objects = Task()->Session().GetObjectList();
    for (TFWObjectV2* object : delete_[kind]) {
        const std::string name = object->GetDisplayName();
        if (IsAddressKind(kind)) {
            std::vector<TFWGroupV2*> holders;
            objects.GetGroups().GroupsWithMember(name, holders);
            for (TFWGroupV2* group : holders)
                if (group != object && (!group->RemoveMember(name) || !Committed(*group)))
                    return Failed(group->GetDisplayName());
        } else if (kind == kvServices) {
            std::vector<TFWServiceGroupV2*> holders;
            objects.GetServiceGroups().GroupsWithMember(name, holders);
            for (TFWServiceGroupV2* group : holders)
                if (!group->RemoveMember(name) || !Committed(*group))
                    return Failed(group->GetDisplayName());
        }
        // Deleted objects leave their container, whose commit would refuse them.
        if (!Accepted(objects.DeleteObject(*object, true, false)))
            return Failed(name);
    }
    delete_[kind].clear();
    return CommitAll(kind);
}

TFWObjectV2* TObjectJobsV6::FindDestination(const TVirtualObject& member)
{
    TFWObjectV2List& objects = Task()->Session().GetObjectList();
    TFWObjectsContainer* container = nullptr;
    if (dynamic_cast<const TVirtualHost*>(&member))
        container = &objects.GetHosts();
    else if (dynamic_cast<const TVirtualRange*>(&member))
        container = &objects.GetRanges();
    else if (dynamic_cast<const TVirtualNetwork*>(&member))
        container = &objects.GetNetworks();
    else if (dynamic_cast<const TVirtualGroup*>(&member))
        container = &objects.GetGroups();
    else if (dynamic_cast<const TVirtualService*>(&member))
        container = &objects.GetServices();
    return container ? container->FindItem(member.DisplayName) : nullptr;
}

bool TObjectJobsV6::Update(TObjectKindV6 kind)
{
    TFWObjectsContainer& container = Container(kind);
    for (TVirtualObject* source : update_[kind]) {
        TFWObjectV2* object = container.FindItem(source->DisplayName);
        if (!object)
            continue;
        if (kind == kvHostGroups || kind == kvServiceGroups) {
            SetBase(*source, *object);
            auto& group = static_cast<TFWMemberGroup&>(*object);
            const std::vector<std::string> wanted = kind == kvHostGroups
                                                        ? MemberNames(static_cast<const TVirtualGroup&>(*source))
                                                        : MemberNames(static_cast<const TVirtualServiceGroup&>(*source));
            std::unordered_set<std::string> wantedKeys;
            for (const std::string& name : wanted)
                wantedKeys.insert(Key(name));
            auto removeStale = [&] {
                TFWObjectSortedList& members = group.GetMembers();
                for (int i = members.GetCount() - 1; i >= 0; --i) {
                    const std::string name = members.GetItem(i)->GetDisplayName();
                    if (!wantedKeys.count(Key(name))) {
                        if (kind == kvHostGroups)
                            static_cast<TFWGroupV2&>(group).RemoveMember(name);
                        else
                            static_cast<TFWServiceGroupV2&>(group).RemoveMember(name);
                    }
                }
            };
            if (kind == kvServiceGroups) {
                removeStale();
                if (!Committed(group))
                    return Failed(group.GetDisplayName());
            }
            const auto& members = kind == kvHostGroups ? static_cast<const TVirtualGroup&>(*source).Members
                                                       : static_cast<const TVirtualServiceGroup&>(*source).Members;
            for (const TVirtualObject* member : members) {
                if (!member || group.HasMember(member->DisplayName))
                    continue;
                if (TFWObjectV2* found = FindDestination(*member)) {
                    if (kind == kvHostGroups)
                        static_cast<TFWGroupV2&>(group).AddMember(*found);
                    else
                        static_cast<TFWServiceGroupV2&>(group).AddMember(static_cast<TFWServiceV2&>(*found));
                }
            }
            if (kind == kvHostGroups)
                removeStale();
        } else {
            WithKinds(kind, *source, *object, [](const auto& s, auto& o) { Set(s, o); });
        }
    }
    return CommitAll(kind);
}

bool TObjectJobsV6::Add(TObjectKindV6 kind)
{
    TFWObjectV2List& objects = Task()->Session().GetObjectList();
    for (TVirtualObject* source : add_[kind]) {
        TFWObjectV2* object = nullptr;
        switch (kind) {
        case kvHosts: object = objects.GetHosts().AddHost(source->Name, source->Global); break;
        case kvRanges: object = objects.GetRanges().AddRange(source->Name, source->Global); break;
        case kvServices: object = objects.GetServices().AddService(source->Name, source->Global); break;
        case kvProtocols: object = objects.GetProtocols().AddProtocol(source->Name, source->Global); break;
        case kvNetworks: object = objects.GetNetworks().AddNetwork(source->Name, source->Global); break;
        case kvHostGroups: object = objects.GetGroups().AddGroup(source->Name, source->Global); break;
        default: object = objects.GetServiceGroups().AddGroup(source->Name, source->Global); break;
        }
        if (kind == kvHostGroups) {
            auto& group = static_cast<TFWGroupV2&>(*object);
            const auto& record = static_cast<const TVirtualGroup&>(*source);
            Set(record, group);
            if (!Committed(group))
                return Failed(group.GetDisplayName());
            for (const TVirtualObject* member : record.Members)
                if (TFWObjectV2* found = member ? FindDestination(*member) : nullptr)
                    group.AddMember(*found);
        } else if (kind == kvServiceGroups) {
            auto& group = static_cast<TFWServiceGroupV2&>(*object);
            Set(static_cast<const TVirtualServiceGroup&>(*source), group);
            if (!Committed(group))
                return Failed(group.GetDisplayName());
            for (const TVirtualObject* member : static_cast<const TVirtualServiceGroup&>(*source).Members) {
                TFWObjectV2* found = member ? FindDestination(*member) : nullptr;
                if (!found)
                    continue;
                group.AddMember(static_cast<TFWServiceV2&>(*found));
                if (!Committed(group))
                    return Failed(group.GetDisplayName());
            }
            continue;
        } else {
            WithKinds(kind, *source, *object, [](const auto& s, auto& o) { Set(s, o); });
        }
        if (!Committed(*object))
            return Failed(object->GetDisplayName());
    }
    return CommitAll(kind);
}

bool TObjectJobsV6::CommitAll(TObjectKindV6 kind)
{
    TFWObjectsContainer& container = Container(kind);
    for (int i = 0; i < container.Count(); ++i)
        if (!Committed(*container.Item(i)))
            return Failed(container.Item(i)->GetDisplayName());
    return true;
}

bool TObjectJobsV6::Activate()
{
    return Accepted(Task()->Session().GetObjectList().Activate()) || Failed("CONFIG OBJECT ACTIVATE");
}

void TObjectJobsV6::CommandCallback(TTcpClientItem*, void*, int32_t, const std::string& command, const std::string&,
                                    TResponseCategory)
{
    NotImplemented(command);
}
