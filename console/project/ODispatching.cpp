/*
 * Holds the two ends of a deployment as raw client pointers and turns the chosen options into the
 * mask, category list and QoS limit. The source has to be set first: destinations are matched to
 * its command version, and without a source none fits. Changing the source leaves the destinations
 * stored, so they are filtered again when they are read.
 */
#include "console/project/ODispatching.h"

#include "console/project/OObjects.h"

#include <algorithm>

const std::array<std::string_view, 7> OldObjectKindNames{"Hosts",    "HostGroups",    "Networks", "NetworkGroups",
                                                         "Services", "ServiceGroups", "Protocols"};
const std::array<std::string_view, 7> ObjectKindNames{"Hosts",    "Ranges",        "Networks", "Protocols",
                                                      "Services", "ServiceGroups", "Groups"};

TDispatching::TDispatching() = default;

void TDispatching::SetSource(TClient* client)
{
    SourceClient = client;
    SourceClientId = client ? client->ID : -1;
}

// Has to run before the client is freed, because GetDestinations and RemoveDestination read the ID
// through the stored pointers.
void TDispatching::RemoveClient(const TClient* client)
{
    if (SourceClient == client)
        SetSource(nullptr);
    std::erase(Destinations, client);
}

void TDispatching::Reset()
{
    SetSource(nullptr);
    Destinations.clear();
    ReplaceDuplicates = true;
    DeleteMissing = false;
    IncludeProtectedMembers = false;
    OldObjectKinds.fill(true);
    ObjectKinds.fill(true);
    SourceSlotNumber = -1;
    SlotName.clear();
    SlotComment.clear();
    DestinationSlotNumber = -1;
    SourceSlotEmpty = false;
}

bool TDispatching::Fits(const TClient& client) const
{
    return client.CanConnect() && SourceClient && client.GetCommandVersion() == SourceClient->GetCommandVersion();
}

void TDispatching::SetDestinations(const TClientList& list)
{
    Destinations.clear();
    for (TClient* client : list.Items())
        if (Fits(*client))
            Destinations.push_back(client);
}

// Comparing the pointer with the project's client of the same ID drops one that was replaced; Fits
// drops one that was disabled or changed version since SetDestinations.
void TDispatching::GetDestinations(const TClientList& projectClients, TClientList& list) const
{
    list.Clear();
    for (TClient* client : Destinations)
        if (projectClients.FindByID(client->ID) == client && Fits(*client))
            list.Add(client);
}

void TDispatching::RemoveDestination(int32_t id)
{
    std::erase_if(Destinations, [id](const TClient* client) { return client->ID == id; });
}

bool TDispatching::IsVersionSupported(const TClient& client)
{
    return client.GetFirmwareVersion().CompareToStr("9.9.9.9") < 0;
}

uint32_t TDispatching::OldKindMask() const
{
    using namespace OFWObjectsV5_0;
    // The mask's bits are numbered by TFWObjectKind, not by the flag's own position, hence the
    // pairs.
    const std::pair<TOldObjectKind, TFWObjectKind> kinds[] = {
        {okoHosts, okHost},           {okoNetworks, okNetwork},           {okoServices, okService},
        {okoProtocols, okProtocol},   {okoHostGroups, okHostGroup},       {okoNetworkGroups, okNetworkGroup},
        {okoServiceGroups, okServiceGroup},
    };
    uint32_t mask = 0;
    for (const auto& [flag, kind] : kinds)
        if (OldObjectKinds[flag])
            mask |= 1u << kind;
    return mask;
}

// With BackupCategories "a" and the QoS and mail flags set, the result is "a,qos,mailfiltering".
std::string TDispatching::RestoreCategories() const
{
    std::string categories = BackupCategories;
    for (const auto& [set, name] : {std::pair{CategoryQos, "qos"}, std::pair{CategoryUrlFiltering, "urlfiltering"},
                                    std::pair{CategorySslFiltering, "sslfiltering"},
                                    std::pair{CategoryMailFiltering, "mailfiltering"}})
        if (set)
            categories += std::string(",") + name;
    return categories;
}

// Code 4 gives 253; code 0 is -1 in the table itself, while -1 and 13 fail the range test.
int QosCapacity(int modelCode)
{
    static constexpr std::array<int, 13> capacities = {-1, 18, 198, 198, 253, 18, 198, 253, 18, 198, 198, 253, 18};
    return modelCode >= 0 && modelCode < static_cast<int>(capacities.size())
               ? capacities[static_cast<size_t>(modelCode)]
               : -1;
}

int SmallestQosCapacity(const std::vector<TClient*>& clients)
{
    int smallest = -1;
    for (const TClient* client : clients) {
        const int capacity = QosCapacity(client->GetModel());
        // A negative smallest means nothing found yet. Model codes 0, 4 and 1 give -1, 253 and 18:
        // the first is skipped, the second taken, the third replaces it.
        if (capacity >= 0 && (smallest < 0 || capacity < smallest))
            smallest = capacity;
    }
    return smallest;
}
