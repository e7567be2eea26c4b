#pragma once

// What the project keeps of a deployment: the source client, the
// destination clients and the object kinds to copy.

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

class TClient;

// The object kinds of older firmware and of current firmware, each with its
// element name in the project document; kinds of the same name share one element.
enum TOldObjectKind : uint8_t { okoHosts, okoHostGroups, okoNetworks, okoNetworkGroups, okoServices,
                                okoServiceGroups, okoProtocols };
enum TObjectKind : uint8_t { okHosts, okRanges, okNetworks, okProtocols, okServices, okServiceGroups, okGroups };
extern const std::array<std::string_view, 7> OldObjectKindNames;
extern const std::array<std::string_view, 7> ObjectKindNames;

class TDispatching {
public:
    int32_t SourceClientId = -1;
    TClient* SourceClient = nullptr;   // valid while it is the project's client of SourceClientId
    std::vector<TClient*> Destinations;
    std::array<bool, 7> OldObjectKinds{true, true, true, true, true, true, true};
    std::array<bool, 7> ObjectKinds{true, true, true, true, true, true, true};

    void SetSource(TClient* client);
    // Forgets a client that leaves the project.
    void RemoveClient(const TClient* client);
};
