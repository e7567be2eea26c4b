/*
 * Builds a detached copy of a session's objects, answers lookups by name on it and cuts it down to
 * what is in use. Load fills the owning lists kind by kind, then links group members as plain
 * pointers into those same lists. GetContainingGroups follows these links upwards from a member to
 * its groups, KeepUsed downwards from a group to its members. A pointer taken from the lists
 * dangles once FreeAll, a new Load or KeepUsed has dropped its snapshot.
 */
#include "firewall/modules/src/rules/OVirtualObjects.h"

#include "firewall/modules/src/model/OFWGroupV2.h"
#include "firewall/modules/src/model/OFWHostV2.h"
#include "firewall/modules/src/model/OFWNetworkV2.h"
#include "firewall/modules/src/model/OFWObjectV2List.h"
#include "firewall/modules/src/model/OFWProtocolV2.h"
#include "firewall/modules/src/model/OFWRangeV2.h"
#include "firewall/modules/src/model/OFWServiceGroupV2.h"
#include "firewall/modules/src/model/OFWServiceV2.h"

#include "commonlib/ZelString.h"

#include <algorithm>
#include <unordered_set>

namespace {

// With duplicate names the first item wins. The pointer stays owned by the list and survives
// growth of the vector, because each item has its own allocation.
template <class T> T* FindIn(const TVirtualObjectsList::TOwned<T>& list, std::string_view name)
{
    for (const auto& item : list)
        if (SameText(item->DisplayName, name))
            return item.get();
    return nullptr;
}

bool Holds(const TVirtualObjectList& list, const TVirtualObject* item)
{
    return std::find(list.begin(), list.end(), item) != list.end();
}

// The groups of groups that hold an item of found (which grows), until it stops growing.
template <class Group> void AddHolders(const TVirtualObjectsList::TOwned<Group>& groups, TVirtualObjectList& found)
{
    // Repeated passes make the order of the groups irrelevant. If G2 holds G1, G1 holds the item
    // and G2 is listed first, pass one adds G1, pass two adds G2 and pass three finds nothing and
    // ends the loop. Skipping groups already found also makes groups that hold each other come to
    // an end.
    for (bool grown = true; grown;) {
        grown = false;
        for (const auto& group : groups) {
            if (Holds(found, group.get()))
                continue;
            // Members may contain null entries, hence the test before the lookup.
            const bool holds = std::any_of(group->Members.begin(), group->Members.end(),
                [&](const TVirtualObject* member) { return member && Holds(found, member); });
            if (holds) {
                found.push_back(group.get());
                grown = true;
            }
        }
    }
}

template <class T>
void KeepOnly(TVirtualObjectsList::TOwned<T>& list, const std::unordered_set<const TVirtualObject*>& kept)
{
    // Erasing the owning pointers destroys the snapshots that are not in kept.
    list.erase(std::remove_if(list.begin(), list.end(), [&](const auto& item) { return !kept.count(item.get()); }),
        list.end());
}

// Appends one snapshot per object in container order, so in a list that was empty before, index i
// means the same object on both sides. Load relies on this for host groups.
template <class Snapshot, class Container, class Fill>
void CopyKind(Container& container, TVirtualObjectsList::TOwned<Snapshot>& list, Fill fill)
{
    for (int i = 0; i < container.Count(); ++i) {
        auto* object = container.Object(i);
        auto snapshot = std::make_unique<Snapshot>();
        snapshot->CopyBase(*object);
        fill(*object, *snapshot);
        list.push_back(std::move(snapshot));
    }
}

} // namespace

void TVirtualObject::CopyBase(TFWObjectV2& object)
{
    DisplayName = object.GetDisplayName();
    Name = object.GetName();
    Global = object.GetGlobal();
    LocalFirst = object.GetLocalFirst();
    ReadOnly = object.ReadOnly;
    Comment = object.GetComment();
}

void AddUsedObject(TVirtualObjectList& used, TVirtualObject* snapshot)
{
    if (snapshot && !Holds(used, snapshot))
        used.push_back(snapshot);
}

// Group members are not owned, so clearing the lists cannot free a snapshot twice.
void TVirtualObjectsList::FreeAll()
{
    HostGroups.clear();
    ServiceGroups.clear();
    Hosts.clear();
    Ranges.clear();
    Networks.clear();
    Services.clear();
    Protocols.clear();
}

void TVirtualObjectsList::Load(TFWObjectV2List& objects, bool includeReadOnlyMembers)
{
    // The old snapshots must go first, since CopyKind only appends and the index match for host
    // groups needs an empty list.
    FreeAll();
    IncludeReadOnlyMembers = includeReadOnlyMembers;
    CopyKind(objects.GetHosts(), Hosts, [](TFWHostV2& o, TVirtualHost& s) {
        s.Address = o.GetAddress();
        s.HostType = o.GetHostType();
        s.Resolve = o.GetResolve();
        s.MacAddress = o.GetMacAddress();
        s.Color = o.GetColor();
    });
    CopyKind(objects.GetRanges(), Ranges, [](TFWRangeV2& o, TVirtualRange& s) {
        s.EndAddress = o.GetEndAddress();
        s.BeginAddress = o.GetBeginAddress();
        s.Color = o.GetColor();
    });
    CopyKind(objects.GetNetworks(), Networks, [](TFWNetworkV2& o, TVirtualNetwork& s) {
        s.Color = o.GetColor();
        s.Address = o.GetAddress();
        s.Mask = o.GetMask();
    });
    CopyKind(objects.GetServices(), Services, [](TFWServiceV2& o, TVirtualService& s) {
        s.Color = o.GetColor();
        s.Port = o.GetPort();
        s.ToPort = o.GetToPort();
        s.Protocol = o.GetProtocol();
        s.Plugin = o.GetPlugin();
    });
    CopyKind(objects.GetProtocols(), Protocols, [](TFWProtocolV2& o, TVirtualProtocol& s) {
        s.Color = o.GetColor();
        s.ProtocolNumber = o.GetProtocolNumber();
    });
    // Host groups in two passes, so that nested groups resolve whatever their order.
    TFWGroupsV2& groups = objects.GetGroups();
    CopyKind(groups, HostGroups, [](TFWGroupV2& o, TVirtualGroup& s) { s.Color = o.GetColor(); });
    for (int i = 0; i < groups.Count(); ++i) {
        TFWObjectSortedList& members = groups.Object(i)->GetMembers();
        // Safe to index by i because CopyKind has just added one snapshot for each group of the
        // container.
        TVirtualGroup& snapshot = *HostGroups[static_cast<size_t>(i)];
        for (int m = 0; m < members.GetCount(); ++m) {
            TFWObjectV2* member = members.GetItem(m);
            if (member->ReadOnly && !IncludeReadOnlyMembers)
                continue;
            const std::string name = member->GetDisplayName();
            TVirtualObject* found = nullptr;
            // The kind selects the list to search, so a network that shares its name with a host
            // is not linked to the host.
            switch (member->Kind) {
            case fwoHOST:
                found = FindHost(name);
                break;
            case fwoRANGE:
                found = FindRange(name);
                break;
            case fwoNETWORK:
                found = FindNetwork(name);
                break;
            case fwoGROUP:
                found = FindHostGroup(name);
                break;
            default:
                break;
            }
            // An unmatched member is stored as null rather than dropped, so code that walks
            // Members has to test each entry.
            snapshot.Members.push_back(found);
        }
    }
    TFWServiceGroupsV2& serviceGroups = objects.GetServiceGroups();
    // One pass is enough here: members are looked up among the services only, and these are
    // already copied. A member that is no service becomes null.
    CopyKind(serviceGroups, ServiceGroups, [this](TFWServiceGroupV2& o, TVirtualServiceGroup& s) {
        TFWObjectSortedList& members = o.GetMembers();
        for (int m = 0; m < members.GetCount(); ++m)
            s.Members.push_back(FindService(members.GetItem(m)->GetDisplayName()));
    });
}

TVirtualHost* TVirtualObjectsList::FindHost(std::string_view name) const
{
    return FindIn(Hosts, name);
}
TVirtualRange* TVirtualObjectsList::FindRange(std::string_view name) const
{
    return FindIn(Ranges, name);
}
TVirtualNetwork* TVirtualObjectsList::FindNetwork(std::string_view name) const
{
    return FindIn(Networks, name);
}
TVirtualService* TVirtualObjectsList::FindService(std::string_view name) const
{
    return FindIn(Services, name);
}
TVirtualProtocol* TVirtualObjectsList::FindProtocol(std::string_view name) const
{
    return FindIn(Protocols, name);
}
TVirtualGroup* TVirtualObjectsList::FindHostGroup(std::string_view name) const
{
    return FindIn(HostGroups, name);
}
TVirtualServiceGroup* TVirtualObjectsList::FindServiceGroup(std::string_view name) const
{
    return FindIn(ServiceGroups, name);
}

// The search order decides when kinds share a name: for a host and a network both called "lan",
// the host is returned.
TVirtualObject* TVirtualObjectsList::FindAddressObject(std::string_view name) const
{
    if (TVirtualObject* found = FindHost(name))
        return found;
    if (TVirtualObject* found = FindRange(name))
        return found;
    if (TVirtualObject* found = FindNetwork(name))
        return found;
    return FindHostGroup(name);
}

TVirtualObject* TVirtualObjectsList::FindServiceObject(std::string_view name) const
{
    if (TVirtualObject* found = FindService(name))
        return found;
    return FindServiceGroup(name);
}

bool TVirtualObjectsList::GetContainingGroups(const TVirtualObject* snapshot, TVirtualObjectList& result) const
{
    // The snapshot itself seeds the search and is removed again below, so it never appears among
    // its own groups. A null snapshot finds no group, because null members are skipped, and the
    // result is false. The cast only fits the list's element type; nothing is modified through it.
    result.assign(1, const_cast<TVirtualObject*>(snapshot));
    AddHolders(HostGroups, result);
    // A size of 1 means only the seed is there, so no host group holds it and the service groups
    // are tried.
    if (result.size() == 1)
        AddHolders(ServiceGroups, result);
    result.erase(result.begin());
    return !result.empty();
}

void TVirtualObjectsList::KeepUsed(const TVirtualObjectList& used)
{
    // The used snapshots and, through nested groups, every member of a used group.
    std::unordered_set<const TVirtualObject*> kept;
    // Work list of snapshots still to visit; a group taken from it puts its members back on it.
    // Starting from a group G that holds host H and a group G2 with host H2, all four end up in
    // kept.
    std::vector<const TVirtualObject*> pending(used.begin(), used.end());
    while (!pending.empty()) {
        const TVirtualObject* item = pending.back();
        pending.pop_back();
        // Skips null members and snapshots seen before, which also ends the walk when groups
        // contain each other.
        if (!item || !kept.insert(item).second)
            continue;
        if (const auto* group = dynamic_cast<const TVirtualGroup*>(item))
            pending.insert(pending.end(), group->Members.begin(), group->Members.end());
        else if (const auto* serviceGroup = dynamic_cast<const TVirtualServiceGroup*>(item))
            pending.insert(pending.end(), serviceGroup->Members.begin(), serviceGroup->Members.end());
    }
    // Since kept includes the members of every kept group, no surviving group is left pointing to
    // a freed snapshot. A group that merely contains a used object is freed unless it is used
    // itself, and an empty used list empties all the lists.
    KeepOnly(Hosts, kept);
    KeepOnly(Networks, kept);
    KeepOnly(Ranges, kept);
    KeepOnly(Services, kept);
    KeepOnly(Protocols, kept);
    KeepOnly(HostGroups, kept);
    KeepOnly(ServiceGroups, kept);
}
