#pragma once

// The request and answer of the firmware-5 host, network and service
// choices: the caller says what is offered and what is chosen now, and reads
// the choice back from the same record.

#include <cstdint>
#include <functional>
#include <string>

namespace OFWObjectsV5_0 {
class TFWObject;
}

// The object kinds of the firmware-5 family, as bits of TFWObjectSelectConfig::Kinds.
enum TFWSelectKindV5 : uint16_t {
    selUserV5 = 1u << 0,
    selHostV5 = 1u << 1,
    selNetworkV5 = 1u << 2,
    selServiceV5 = 1u << 3,
    selProtocolV5 = 1u << 4,
    selUserGroupV5 = 1u << 5,
    selHostGroupV5 = 1u << 6,
    selNetworkGroupV5 = 1u << 7,
    selServiceGroupV5 = 1u << 8,
};
// What a filter rule's source takes (users, hosts, networks and their
// groups), and its destination (no users).
inline constexpr uint16_t kSourceKindsV5 = 231;
inline constexpr uint16_t kDestinationKindsV5 = 198;

// Protocols bits: the services of each protocol listed.
inline constexpr uint8_t kSelectUdp = 1u << 0;
inline constexpr uint8_t kSelectTcp = 1u << 1;
// Options bit: operators other than "=" may be chosen.
inline constexpr uint8_t kSelectOperators = 1u << 1;

struct TFWObjectSelectConfig {
    bool OfferAny = false;  // a first row "<Any>"
    bool OfferNone = false; // a row "<none>"
    bool RangesOnly = false; // services whose port is a range only
    uint16_t Kinds = 0;
    uint8_t Protocols = 0;
    uint8_t Options = 0;
    // The chosen object of the session's firmware-5 base; none for "<Any>" and "<none>".
    OFWObjectsV5_0::TFWObject* SelectedObject = nullptr;
    std::string AddressName; // "any" for "<Any>", empty for "<none>"
    std::string ServiceName; // the same
    std::string UserName;    // "any" for "<Any>", empty without authentication
    uint8_t Operator = 0;    // 0 "=", 1 "!=", 2 "<", 3 ">"
};

// A caller's rule for the address objects offered: accept comes in true.
using THostObjectFilterV5 = std::function<void(const OFWObjectsV5_0::TFWObject& object, bool& accept)>;
