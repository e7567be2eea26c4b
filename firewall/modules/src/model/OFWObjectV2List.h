#pragma once

// The object list of one session: one container per kind, loaded on first use,
// and the look-ups by name and kind.

#include "firewall/modules/src/model/OFWGroupV2.h"
#include "firewall/modules/src/model/OFWHostV2.h"
#include "firewall/modules/src/model/OFWNetworkV2.h"
#include "firewall/modules/src/model/OFWProtocolV2.h"
#include "firewall/modules/src/model/OFWRangeV2.h"
#include "firewall/modules/src/model/OFWServiceGroupV2.h"
#include "firewall/modules/src/model/OFWServiceV2.h"
#include "firewall/modules/src/model/OFWUserGroupV2.h"
#include "firewall/modules/src/model/OFWUserV2.h"

#include "commonlib/ZelIPRange.h"

#include <memory>

class TFWObjectV2List {
public:
    explicit TFWObjectV2List(TFirewallSession* session);
    ~TFWObjectV2List();
    TFWObjectV2List(const TFWObjectV2List&) = delete;
    TFWObjectV2List& operator=(const TFWObjectV2List&) = delete;

    TFirewallSession* Session;
    // When set, the loaders take the session's wait window as shown by the caller.
    bool WaitShown = false;
    bool AllLoaded = false;

    // Each loads its container first when it is not loaded; EObjectLoadError
    // when the load fails.
    TFWUsersV2& GetUsers();
    TFWServicesV2& GetServices();
    TFWHostsV2& GetHosts();
    TFWRangesV2& GetRanges();
    TFWProtocolsV2& GetProtocols();
    TFWNetworksV2& GetNetworks();
    TFWGroupsV2& GetGroups();
    TFWServiceGroupsV2& GetServiceGroups();
    TFWUserGroupsV2& GetUserGroups();

    // Every container but the users, in the order services, hosts, ranges,
    // protocols, networks, groups, service groups, user groups; true.
    bool LoadAll(bool force);
    // LoadAll when the setting DynamicLoading is on, else nothing.
    bool EnsureLoaded();
    // "any" and "none" (without case) give the pseudo-objects for every kind.
    TFWObjectV2* FindObject(std::string_view name, TFWObjectType kind, bool createPlaceholder);
    // Host, range, network, protocol, service, host group, service group, user group, user.
    TFWObjectV2* FindObjectAnyKind(std::string_view name);
    // The global flag of the object FindObjectAnyKind finds; false when none.
    bool IsGlobalObject(std::string_view name);
    // The kinds of the set in enumeration order; the first hit.
    TFWObjectV2* FindObjectOfKinds(std::string_view name, TFWObjectTypes kinds);
    void Reset();
    bool ResetAndLoad();
    // Fresh empty user and user-group containers, read again on next use;
    // the other containers stay as they are.
    void ResetUsers();
    // Sends every new or modified object of every container (users, services,
    // hosts, ranges, protocols, networks, host groups, service groups, user
    // groups), also after a failure; true when all succeeded.
    bool CommitAll();
    // Takes the object out of its container; with commit it is deleted on the
    // appliance first (force: also where it is used, command version 3 and
    // later). False for a read-only object, with commit for a member of a host
    // group, and when the appliance refused: the object then stays filed and
    // keeps its state. The pseudo-objects give true.
    bool DeleteObject(TFWObjectV2& object, bool commit, bool force);
    // "CONFIG OBJECT ACTIVATE"; shows no error itself.
    bool Activate();
    // The kinds rules name (hosts, networks, ranges, services, protocols,
    // host and service groups), under a wait window the caller shows; a
    // failed load is written to the debug log under source and the
    // containers loaded so far are kept. False when a load failed.
    bool LoadRuleObjects(const char* source);

private:
    void CreateContainers();
    // The search of one kind, without the "any" and "none" words.
    TFWObjectV2* FindInKind(std::string_view name, TFWObjectType kind, bool createPlaceholder);
    template <class Container>
    Container& Loaded(Container& container, bool& flag);

    TFWObjectStorePtr store_;
    std::unique_ptr<TFWUsersV2> users_;
    std::unique_ptr<TFWServicesV2> services_;
    std::unique_ptr<TFWHostsV2> hosts_;
    std::unique_ptr<TFWRangesV2> ranges_;
    std::unique_ptr<TFWProtocolsV2> protocols_;
    std::unique_ptr<TFWNetworksV2> networks_;
    std::unique_ptr<TFWGroupsV2> groups_;
    std::unique_ptr<TFWServiceGroupsV2> serviceGroups_;
    std::unique_ptr<TFWUserGroupsV2> userGroups_;
    bool usersLoaded_ = false, servicesLoaded_ = false, hostsLoaded_ = false, rangesLoaded_ = false,
         protocolsLoaded_ = false, networksLoaded_ = false, groupsLoaded_ = false, serviceGroupsLoaded_ = false,
         userGroupsLoaded_ = false;
};

// The ranges of an address object: a host's address (none for a host resolved
// dynamically), a range, a network, the members of a host group (none as soon
// as one member has no known address), everything for "any". Merged once at
// the end.
void GetObjectRanges(TFWObjectV2& object, TIPRangeList& list);
