#pragma once

// The deployment job of a project: the source client, the destination
// clients, the object kinds and options of the copy, and the copies of the
// source's configuration that the deployment tasks read. The project file
// keeps the source, the destinations and the kinds.

#include "firewall/modules/src/network/OFWObjectsV5_0.h"
#include "firewall/modules/src/network/ONetworkV5_0.h"
#include "firewall/modules/src/rules/OQos.h"
#include "firewall/modules/src/rules/OVirtualObjects.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

class TClient;
class TClientList;

// The object kinds of older firmware and of current firmware, each with its
// element name in the project document; kinds of the same name share one element.
enum TOldObjectKind : uint8_t { okoHosts, okoHostGroups, okoNetworks, okoNetworkGroups, okoServices,
                                okoServiceGroups, okoProtocols };
enum TObjectKind : uint8_t { okHosts, okRanges, okNetworks, okProtocols, okServices, okServiceGroups, okGroups };
extern const std::array<std::string_view, 7> OldObjectKindNames;
extern const std::array<std::string_view, 7> ObjectKindNames;

class TDispatching {
public:
    TDispatching();
    TDispatching(const TDispatching&) = delete;
    TDispatching& operator=(const TDispatching&) = delete;

    int32_t SourceClientId = -1;
    TClient* SourceClient = nullptr;   // valid while it is the project's client of SourceClientId
    std::vector<TClient*> Destinations;
    std::array<bool, 7> OldObjectKinds{true, true, true, true, true, true, true};
    std::array<bool, 7> ObjectKinds{true, true, true, true, true, true, true};

    // The source's command version, recorded when its configuration was read.
    uint8_t SourceCommandVersion = 0;
    bool ReplaceDuplicates = true;         // an object on both sides takes the source's values
    bool DeleteMissing = false;            // objects the source lacks are deleted
    bool IncludeProtectedMembers = false;  // read-only members stay in the snapshot's groups

    // The source's configuration: object base (bound to its network) of older
    // firmware, the snapshot of the object base of current firmware, and the
    // QoS queues.
    ONetworkV5_0::TNetworkConfig NetworkConfigV5;
    OFWObjectsV5_0::TFWObjectConfig ObjectConfigV5{&NetworkConfigV5};
    TVirtualObjectsList ObjectSnapshot;
    TQosConfig QosConfig;

    void SetSource(TClient* client);
    // Forgets a client that leaves the project.
    void RemoveClient(const TClient* client);
    // No source, no destination; replace duplicates, keep missing objects and
    // leave protected members out; every kind. The other options stay.
    void Reset();
    // The clients of list that have the source's command version and can be
    // worked on, in list order.
    void SetDestinations(const TClientList& list);
    // The destinations that still hold: the project's client of their ID
    // (looked up in projectClients), workable, of the source's command version.
    void GetDestinations(const TClientList& projectClients, TClientList& list) const;
    void RemoveDestination(int32_t id);
    // Below "9.9.9.9": the deployments refuse other clients with
    // "%s (%s) : The client version is too high for this operation".
    static bool IsVersionSupported(const TClient& client);

    // Older firmware: the kind mask of TFWObjectConfig::Merge.
    uint32_t OldKindMask() const;

private:
    bool Fits(const TClient& client) const;
};
