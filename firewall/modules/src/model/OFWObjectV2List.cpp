/*
 * Owns one container per object kind for a session and routes look-ups, commits and deletions to
 * them. The getters load a container on first use and remember it in a flag, while LoadAll loads
 * them in bulk. All containers share one object store, so a reset replaces the containers but
 * keeps the objects they created alive. Look-ups go through the getters and can therefore trigger
 * a load and throw EObjectLoadError. At the end, address objects are flattened into a list of IP
 * ranges.
 */
#include "firewall/modules/src/model/OFWObjectV2List.h"

#include "firewall/modules/src/OFirewallSession.h"

#include "commonlib/IDebug.h"
#include "commonlib/ZelConfig.h"
#include "commonlib/ZelString.h"

#include <algorithm>
#include <functional>
#include <set>

TFWObjectV2List::TFWObjectV2List(TFirewallSession* session)
    : Session(session), store_(std::make_shared<TFWObjectStore>())
{
    CreateContainers();
}

TFWObjectV2List::~TFWObjectV2List() = default;

// Assigning a new container destroys the old one, so a reference obtained from a getter before a
// reset must not be used after it. The two group containers that receive this list can look up
// other objects through it.
void TFWObjectV2List::CreateContainers()
{
    users_ = std::make_unique<TFWUsersV2>(Session, store_);
    services_ = std::make_unique<TFWServicesV2>(Session, store_);
    hosts_ = std::make_unique<TFWHostsV2>(Session, store_);
    ranges_ = std::make_unique<TFWRangesV2>(Session, store_);
    protocols_ = std::make_unique<TFWProtocolsV2>(Session, store_);
    networks_ = std::make_unique<TFWNetworksV2>(Session, store_);
    groups_ = std::make_unique<TFWGroupsV2>(Session, this, store_);
    serviceGroups_ = std::make_unique<TFWServiceGroupsV2>(Session, this, store_);
    userGroups_ = std::make_unique<TFWUserGroupsV2>(Session, store_);
}

template <class Container>
Container& TFWObjectV2List::Loaded(Container& container, bool& flag)
{
    if (!flag) {
        // The flag is raised only after a successful load, so after a failure the next call tries
        // again.
        flag = container.Load(WaitShown);
        if (!flag)
            throw EObjectLoadError();
    }
    return container;
}

TFWUsersV2& TFWObjectV2List::GetUsers() { return Loaded(*users_, usersLoaded_); }
TFWServicesV2& TFWObjectV2List::GetServices() { return Loaded(*services_, servicesLoaded_); }
TFWHostsV2& TFWObjectV2List::GetHosts() { return Loaded(*hosts_, hostsLoaded_); }
TFWRangesV2& TFWObjectV2List::GetRanges() { return Loaded(*ranges_, rangesLoaded_); }
TFWProtocolsV2& TFWObjectV2List::GetProtocols() { return Loaded(*protocols_, protocolsLoaded_); }
TFWNetworksV2& TFWObjectV2List::GetNetworks() { return Loaded(*networks_, networksLoaded_); }
TFWServiceGroupsV2& TFWObjectV2List::GetServiceGroups() { return Loaded(*serviceGroups_, serviceGroupsLoaded_); }
TFWUserGroupsV2& TFWObjectV2List::GetUserGroups() { return Loaded(*userGroups_, userGroupsLoaded_); }

TFWGroupsV2& TFWObjectV2List::GetGroups()
{
    // The group loader resolves members through this list: it must not start a second group load.
    if (!groupsLoaded_) {
        groupsLoaded_ = true;
        // The result replaces the provisional true, so a failed load is tried again by the next
        // call.
        groupsLoaded_ = groups_->Load(WaitShown);
        if (!groupsLoaded_)
            throw EObjectLoadError();
    }
    return *groups_;
}

bool TFWObjectV2List::LoadAll(bool force)
{
    if (!force && AllLoaded)
        return true;
    // Raised before the work starts, so a nested LoadAll(false) or EnsureLoaded returns at once
    // instead of starting over.
    AllLoaded = true;
    // Only the flag is set: after LoadAll, GetUsers returns the container without reading the
    // users.
    usersLoaded_ = true;
    // Here and below the flag goes up before the load and the load's result is not read, so the
    // getters will not load the kind again until a reset.
    servicesLoaded_ = true;
    services_->Load(WaitShown);
    hostsLoaded_ = true;
    hosts_->Load(WaitShown);
    rangesLoaded_ = true;
    ranges_->Load(WaitShown);
    protocolsLoaded_ = true;
    protocols_->Load(WaitShown);
    networksLoaded_ = true;
    networks_->Load(WaitShown);
    // The groups come after hosts, ranges, protocols and networks, because their loader resolves
    // members through this list and finds those kinds already loaded.
    groupsLoaded_ = true;
    groups_->Load(WaitShown);
    serviceGroupsLoaded_ = true;
    serviceGroups_->Load(WaitShown);
    userGroupsLoaded_ = true;
    userGroups_->Load(WaitShown);
    return true;
}

bool TFWObjectV2List::EnsureLoaded()
{
    if (AllLoaded)
        return true;
    // With the setting off nothing is read, yet AllLoaded still becomes true. The other kinds then
    // load one by one through their getters, since their own flags are still down; only the users
    // count as loaded.
    const bool result = TTavrikConfiguration().GetDynamicLoading() ? LoadAll(true) : true;
    usersLoaded_ = true;
    AllLoaded = result;
    return result;
}

TFWObjectV2* TFWObjectV2List::FindObject(std::string_view name, TFWObjectType kind, bool createPlaceholder)
{
    // The words are tested before the kind, so "any" and "none" load no container.
    if (SameText(name, ObjectAny().DisplayWord))
        return &ObjectAny();
    if (SameText(name, ObjectNone().DisplayWord))
        return &ObjectNone();
    return FindInKind(name, kind, createPlaceholder);
}

TFWObjectV2* TFWObjectV2List::FindInKind(std::string_view name, TFWObjectType kind, bool createPlaceholder)
{
    switch (kind) {
    case fwoNONE:
        return &ObjectNone();
    case fwoANY:
        return &ObjectAny();
    case fwoUSER: {
        for (TFWUserV2* user : GetUsers().Users) {
            if (SameText(user->GetDisplayName(), name))
                return user;
        }
        if (!createPlaceholder || name.empty())
            return nullptr;
        // The placeholder has no session and is kept by the store but not added to Users. A later
        // search does not find it, so asking twice for the same unknown name gives two objects.
        auto placeholder = std::make_unique<TFWUserV2>(nullptr);
        placeholder->SetName(name);
        placeholder->Virtual = true;
        return store_->Keep(std::move(placeholder));
    }
    case fwoHOST:
        return GetHosts().FindByName(name, createPlaceholder);
    case fwoRANGE:
        return GetRanges().FindByName(name, createPlaceholder);
    case fwoNETWORK:
        return GetNetworks().FindByName(name, createPlaceholder);
    case fwoPROTOCOL:
        return GetProtocols().FindByName(name, createPlaceholder);
    case fwoSERVICE:
        return GetServices().FindByName(name, createPlaceholder);
    case fwoSERVICEGROUP:
        return GetServiceGroups().FindByName(name, createPlaceholder);
    case fwoUSERGROUP:
        return GetUserGroups().FindByName(name, createPlaceholder);
    case fwoGROUP:
        return GetGroups().FindByName(name, createPlaceholder);
    }
    return nullptr;
}

bool TFWObjectV2List::IsGlobalObject(std::string_view name)
{
    const TFWObjectV2* object = FindObjectAnyKind(name);
    return object && object->GetGlobal();
}

TFWObjectV2* TFWObjectV2List::FindObjectAnyKind(std::string_view name)
{
    // The order decides when kinds share a name: a host wins over a network. Containers are loaded
    // one at a time and only as far as the first hit.
    for (TFWObjectType kind : {fwoHOST, fwoRANGE, fwoNETWORK, fwoPROTOCOL, fwoSERVICE, fwoGROUP, fwoSERVICEGROUP,
                               fwoUSERGROUP, fwoUSER}) {
        if (TFWObjectV2* found = FindObject(name, kind, false))
            return found;
    }
    return nullptr;
}

TFWObjectV2* TFWObjectV2List::FindObjectOfKinds(std::string_view name, TFWObjectTypes kinds)
{
    for (int kind = fwoNONE; kind <= fwoANY; ++kind) {
        // Example: hosts and networks give the set 4 + 16 = 20. Shifted by 2 it is 5, bit set; by
        // 3 it is 2, bit clear; by 4 it is 1, bit set.
        if (!((kinds >> kind) & 1))
            continue;
        // Only the user kind goes through FindObject and so honours the words "any" and "none";
        // for hosts, groups and the like they are ordinary names.
        TFWObjectV2* found = kind == fwoUSER ? FindObject(name, fwoUSER, false)
                                             : FindInKind(name, TFWObjectType(kind), false);
        if (found)
            return found;
    }
    return nullptr;
}

void TFWObjectV2List::Reset()
{
    // Objects of the old containers live on in store_, so pointers held elsewhere stay valid, but
    // the next load creates new objects beside them.
    CreateContainers();
    AllLoaded = false;
    usersLoaded_ = servicesLoaded_ = hostsLoaded_ = rangesLoaded_ = protocolsLoaded_ = networksLoaded_ =
        groupsLoaded_ = serviceGroupsLoaded_ = userGroupsLoaded_ = false;
}

void TFWObjectV2List::ResetUsers()
{
    users_ = std::make_unique<TFWUsersV2>(Session, store_);
    userGroups_ = std::make_unique<TFWUserGroupsV2>(Session, store_);
    // AllLoaded is left alone, so EnsureLoaded will not bring the users back; the next GetUsers or
    // GetUserGroups does.
    usersLoaded_ = userGroupsLoaded_ = false;
}

bool TFWObjectV2List::ResetAndLoad()
{
    Reset();
    return EnsureLoaded();
}

namespace {

bool CommitItems(TFWObjectsContainer& container)
{
    bool all = true;
    // Commit stands left of the && so that it still runs after an earlier failure.
    for (int i = 0; i < container.Count(); ++i)
        all = container.Item(i)->Commit() && all;
    return all;
}

// Found in the container by qualified name, deleted on the appliance when
// asked, then taken out of the container.
template <class Container, class Object>
bool DeleteFiled(Container& container, Object& object, bool commit, const std::function<bool()>& deleteCommand)
{
    // Checked before the command is sent, so an object that is not filed here is not deleted on
    // the appliance. The search goes by display name, not by address.
    if (!container.FindItem(object.GetDisplayName()))
        return false;
    if (commit && !deleteCommand())
        return false;
    return container.RemoveObject(object);
}

} // namespace

bool TFWObjectV2List::CommitAll()
{
    // Uses the containers directly instead of the getters, so a commit does not load anything.
    bool all = users_->CommitAll();
    for (TFWObjectsContainer* container : std::initializer_list<TFWObjectsContainer*>{
             services_.get(), hosts_.get(), ranges_.get(), protocols_.get(), networks_.get(), groups_.get(),
             serviceGroups_.get(), userGroups_.get()})
        all = CommitItems(*container) && all;
    return all;
}

bool TFWObjectV2List::DeleteObject(TFWObjectV2& object, bool commit, bool force)
{
    // With commit this may load the groups first, and a failed load then throws. Without commit
    // membership is not checked.
    if (commit && GetGroups().AnyGroupHasMember(object.GetDisplayName()))
        return false;
    if (object.ReadOnly)
        return false;
    // The casts below rely on Kind matching the real class of the object.
    switch (object.Kind) {
    case fwoUSER: {
        auto& user = static_cast<TFWUserV2&>(object);
        TFWUsersV2& users = GetUsers();
        // Users are matched by address, in the full list or among the found ones, not by name.
        // Remove is sent only for a filed user and only with commit.
        const bool filed = std::find(users.Users.begin(), users.Users.end(), &user) != users.Users.end()
                           || std::find(users.Found.begin(), users.Found.end(), &user) != users.Found.end();
        if (!filed || (commit && !user.Remove()))
            return false;
        return users.RemoveObject(user);
    }
    case fwoHOST: {
        auto& host = static_cast<TFWHostV2&>(object);
        return DeleteFiled(GetHosts(), host, commit, [&] { return host.Delete(force); });
    }
    case fwoRANGE: {
        auto& range = static_cast<TFWRangeV2&>(object);
        return DeleteFiled(GetRanges(), range, commit, [&] { return range.Delete(force); });
    }
    case fwoNETWORK: {
        auto& network = static_cast<TFWNetworkV2&>(object);
        return DeleteFiled(GetNetworks(), network, commit, [&] { return network.Delete(force); });
    }
    case fwoPROTOCOL: {
        auto& protocol = static_cast<TFWProtocolV2&>(object);
        return DeleteFiled(GetProtocols(), protocol, commit, [&] { return protocol.Delete(force); });
    }
    case fwoSERVICE: {
        auto& service = static_cast<TFWServiceV2&>(object);
        return DeleteFiled(GetServices(), service, commit, [&] { return service.Delete(force); });
    }
    case fwoGROUP: {
        auto& group = static_cast<TFWGroupV2&>(object);
        return DeleteFiled(GetGroups(), group, commit, [&] { return group.Delete(force); });
    }
    case fwoSERVICEGROUP: {
        auto& group = static_cast<TFWServiceGroupV2&>(object);
        return DeleteFiled(GetServiceGroups(), group, commit, [&] { return group.Delete(force); });
    }
    case fwoUSERGROUP: {
        auto& group = static_cast<TFWUserGroupV2&>(object);
        // Delete takes no force here, so the argument has no effect for user groups, nor for users
        // above.
        return DeleteFiled(GetUserGroups(), group, commit, [&] { return group.Delete(); });
    }
    case fwoNONE:
    case fwoANY:
        break;
    }
    return true;
}

bool TFWObjectV2List::Activate()
{
    return Session->ExecuteCommand("CONFIG OBJECT ACTIVATE", nullptr);
}

bool TFWObjectV2List::LoadRuleObjects(const char* source)
{
    // Saved and put back at the end, so a caller that had already set the flag keeps it.
    const bool shown = WaitShown;
    WaitShown = true;
    bool loaded = true;
    // The first failure skips the rest: if the ranges fail, services, protocols and both group
    // kinds are not tried, while hosts and networks stay loaded.
    try {
        GetHosts();
        GetNetworks();
        GetRanges();
        GetServices();
        GetProtocols();
        GetGroups();
        GetServiceGroups();
    } catch (const EObjectLoadError& e) {
        DebugWriteLog(source, std::string("Objects not loaded: ") + e.what(), 0);
        loaded = false;
    }
    WaitShown = shown;
    return loaded;
}

namespace {

// Collects into list; false when an address is unknown (the list then ends empty).
bool CollectObjectRanges(TFWObjectV2& object, TIPRangeList& list, std::set<const TFWObjectV2*>& visited)
{
    // Tested before Kind, since the "any" object has no case of its own below and would add
    // nothing.
    if (object.IsAny) {
        list.AddRange("0.0.0.0", "255.255.255.255");
        return true;
    }
    switch (object.Kind) {
    case fwoHOST: {
        auto& host = static_cast<TFWHostV2&>(object);
        return host.GetResolve() != 2 && list.AddAddress(host.GetAddress());
    }
    case fwoRANGE: {
        auto& range = static_cast<TFWRangeV2&>(object);
        return list.AddRange(range.GetBeginAddress(), range.GetEndAddress());
    }
    case fwoNETWORK: {
        auto& network = static_cast<TFWNetworkV2&>(object);
        return list.AddNetwork(network.GetAddress(), network.GetMask());
    }
    case fwoGROUP: {
        // A group met again (a cycle, or twice through nesting) adds nothing new.
        if (!visited.insert(&object).second)
            return true;
        TFWObjectSortedList& members = static_cast<TFWGroupV2&>(object).GetMembers();
        for (int i = 0; i < members.GetCount(); ++i)
            if (!CollectObjectRanges(*members.GetItem(i), list, visited))
                return false;
        return true;
    }
    default:
        // Services, users, "none" and the like add no range but count as success, so a group
        // holding them still gives the ranges of its other members.
        return true;
    }
}

} // namespace

void GetObjectRanges(TFWObjectV2& object, TIPRangeList& list)
{
    list.Clear();
    // Merging is put off while ranges are added and resumed on both outcomes. On failure the list
    // is emptied first: a group of two networks and a host whose resolve value is 2 ends empty,
    // although the networks may already have been added.
    list.SuspendMerging();
    std::set<const TFWObjectV2*> visited;
    if (!CollectObjectRanges(object, list, visited))
        list.Clear();
    list.ResumeMerging();
}
