#pragma once

// A detached snapshot of an appliance's object base: plain copies of its
// hosts, ranges, networks, services, protocols, host groups and service
// groups, independent of any session, that a rule slot's dispatch reduces to
// the objects its rules use.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class TFWObjectV2;
class TFWObjectV2List;

class TVirtualObject {
public:
    virtual ~TVirtualObject() = default;

    std::string DisplayName;
    std::string Name;
    bool Global = false;
    bool LocalFirst = false;
    bool ReadOnly = false;
    std::string Comment;

    // Takes the fields every kind shares.
    void CopyBase(TFWObjectV2& object);
};

class TVirtualHost : public TVirtualObject {
public:
    std::string Address;
    uint8_t HostType = 0;
    uint8_t Resolve = 0;
    std::string MacAddress;
    std::string Color;
};

class TVirtualRange : public TVirtualObject {
public:
    std::string EndAddress, BeginAddress, Color;
};

class TVirtualNetwork : public TVirtualObject {
public:
    std::string Color, Address, Mask;
};

class TVirtualProtocol : public TVirtualObject {
public:
    std::string Color, ProtocolNumber;
};

class TVirtualService : public TVirtualObject {
public:
    std::string Color, Port, ToPort;
    uint8_t Protocol = 0;
    std::string Plugin;
};

// Members are references to snapshots of the same list (null for a member of
// another kind or without snapshot).
class TVirtualGroup : public TVirtualObject {
public:
    std::string Color;
    std::vector<TVirtualObject*> Members;
};

class TVirtualServiceGroup : public TVirtualObject {
public:
    std::vector<TVirtualObject*> Members;
};

using TVirtualObjectList = std::vector<TVirtualObject*>;

class TVirtualObjectsList {
public:
    template <class T> using TOwned = std::vector<std::unique_ptr<T>>;

    // Rebuilds the snapshot from a session's object base; read-only members
    // of host groups are left out unless asked for.
    void Load(TFWObjectV2List& objects, bool includeReadOnlyMembers);
    void FreeAll();

    // By display name, without regard to case; null when absent.
    TVirtualHost* FindHost(std::string_view name) const;
    TVirtualRange* FindRange(std::string_view name) const;
    TVirtualNetwork* FindNetwork(std::string_view name) const;
    TVirtualService* FindService(std::string_view name) const;
    TVirtualProtocol* FindProtocol(std::string_view name) const;
    TVirtualGroup* FindHostGroup(std::string_view name) const;
    TVirtualServiceGroup* FindServiceGroup(std::string_view name) const;
    // Host, then range, then network, then host group.
    TVirtualObject* FindAddressObject(std::string_view name) const;
    // Service, then service group.
    TVirtualObject* FindServiceObject(std::string_view name) const;

    // The groups that hold the snapshot, directly or through nested groups
    // (host groups; service groups when no host group holds it).
    bool GetContainingGroups(const TVirtualObject* snapshot, TVirtualObjectList& result) const;
    // Keeps the used snapshots and everything the used groups hold, through
    // nested groups; frees the rest.
    void KeepUsed(const TVirtualObjectList& used);

    bool IncludeReadOnlyMembers = false;
    TOwned<TVirtualHost> Hosts;
    TOwned<TVirtualRange> Ranges;
    TOwned<TVirtualNetwork> Networks;
    TOwned<TVirtualService> Services;
    TOwned<TVirtualProtocol> Protocols;
    TOwned<TVirtualGroup> HostGroups;
    TOwned<TVirtualServiceGroup> ServiceGroups;
};

// Adds snapshot to used unless it is null or held already.
void AddUsedObject(TVirtualObjectList& used, TVirtualObject* snapshot);
