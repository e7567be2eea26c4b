#pragma once

// The deployment job of a project: the source client, the destination
// clients, the object kinds and options of the copy, and the copies of the
// source's configuration that the deployment tasks read. The project file
// keeps the source, the destinations and the kinds.

#include "firewall/modules/src/network/OFWObjectsV5_0.h"
#include "firewall/modules/src/network/ONetworkV5_0.h"
#include "firewall/modules/src/rules/OFilter.h"
#include "firewall/modules/src/rules/OFilterV5_0.h"
#include "firewall/modules/src/rules/ONat.h"
#include "firewall/modules/src/rules/ONatV5_0.h"
#include "firewall/modules/src/rules/OQos.h"
#include "firewall/modules/src/rules/OUrl.h"
#include "firewall/modules/src/rules/OUrlV5_0.h"
#include "firewall/modules/src/rules/OProfils.h"
#include "firewall/modules/src/rules/OVirtualObjects.h"
#include "firewall/modules/src/rules/OZEL.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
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

    // A slot deployment: the source's slot of its kind (older or current
    // firmware), its URL groups, where it goes on the destinations and what
    // goes with it.
    OFilterV5_0::TFilterConfig FilterConfigV5{nullptr};
    ONatV5_0::TNatConfig NatConfigV5{nullptr};
    OUrlV5_0::TUrlConfig UrlConfigV5{nullptr};
    TUrlGroupConfig UrlGroupConfigV5;
    TFilterConfig FilterConfig;
    TNatConfig NatConfig;
    TUrlConfig UrlConfig;
    TUrlGroupConfig UrlGroupConfig;
    int32_t SourceSlotNumber = -1;
    std::string SlotName, SlotComment;
    int32_t DestinationSlotNumber = -1;
    bool SourceSlotEmpty = false;
    bool ActivateSlot = false;       // the slot (and older firmware's copied object files) activated
    bool CopyObjects = false;        // the source's object base copied first
    bool OnlyUsedObjects = false;    // only the objects the slot uses
    bool OnlyUsedQosItems = false;   // QoS deployments: only the items the source's filter rules use
    bool DispatchQos = false;        // filter slots: the destinations' QoS items become the source's
    bool MergeUrlGroups = false;     // URL slots: the source's URL groups merged into the destinations'

    // An intrusion-prevention deployment: the source's settings of the alarm
    // profile, its alarms per classification (in the order of the settings'
    // classifications), its plugins and its four address lists (kinds 1 to 4);
    // the profiles whose alarms and whose settings the destinations take.
    OZEL::TZELConfig ZelConfig;
    std::vector<std::unique_ptr<OZEL::TAlarmList>> AlarmsByClassification;
    OZEL::TPluginList Plugins;
    std::array<OZEL::TAddressList, 4> SourceAddressLists;
    TProfile AlarmProfile;
    TProfile ConfigProfile;

    // The filter slot of version-9 appliances, restored from a backup of the
    // source: the backup's categories of the slot and the policies that go with it.
    std::string BackupCategories;
    bool CategoryQos = false, CategoryUrlFiltering = false, CategorySslFiltering = false,
         CategoryMailFiltering = false;
    // BackupCategories with ",qos", ",urlfiltering", ",sslfiltering", ",mailfiltering" for the set flags (the
    // restore's list is one word: no blank after the commas).
    std::string RestoreCategories() const;

    void SetSource(TClient* client);
    // Forgets a client that leaves the project.
    void RemoveClient(const TClient* client);
    // No source, no destination; replace duplicates, keep missing objects and
    // leave protected members out; every kind; no slot chosen. The other options stay.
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

// The number of QoS elements an appliance of a model code (0 to 12) accepts;
// -1 for a model without QoS and for codes outside the table.
int QosCapacity(int modelCode);
// The smallest capacity over the clients, models without one left out; -1 when none has one.
int SmallestQosCapacity(const std::vector<TClient*>& clients);
