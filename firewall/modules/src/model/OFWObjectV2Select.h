#pragma once

// One request of the objects database window in its choosing mode: the kinds
// and options a module asks for, and the objects chosen. The caller creates
// it, the window fills it, the caller reads and frees it; the objects belong
// to the session's model.

#include "firewall/modules/src/model/OFWObjectV2.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// The kinds the window offers, in the request's own numbering.
enum TSelectKind : uint16_t {
    skUsers = 1u << 0,
    skUserGroups = 1u << 1,
    skHosts = 1u << 2,
    skRanges = 1u << 3,
    skNetworks = 1u << 4,
    skTcpServices = 1u << 5,
    skServiceGroups = 1u << 6,
    skUdpServices = 1u << 7,
    skProtocols = 1u << 8,
    skGroups = 1u << 9,
    skOfferAnyEntry = 1u << 10,
    skHideReadOnly = 1u << 11,
    skPortRangesOnly = 1u << 12,
    skSinglePortsOnly = 1u << 13,
};
using TSelectKinds = uint16_t;

enum TSelectBehavior : uint8_t {
    sboOfferNone = 1u << 0,
    sboOfferAny = 1u << 1,
    sboMultiSelect = 1u << 2,
    sboAllowEdition = 1u << 3,
    sboFullEdition = 1u << 4,
    sboUserAtHost = 1u << 5,
    sboShowPseudoObjects = 1u << 6,
};
using TSelectBehaviors = uint8_t;

// The comparison operators the window may offer: bit n for operator n
// (equal, not equal, lower, greater).
using TSelectOperators = uint8_t;

enum TSelectScope : uint8_t {
    ssLocal = 1u << 0,
    ssGlobal = 1u << 1,
};
using TSelectScopes = uint8_t;

struct TUserAtHostSelect {
    std::string Name;
    TFWObjectV2* Object = nullptr;
};
void InitUserAtHostSelect(const std::string& name, TFWObjectV2* object, TUserAtHostSelect& record);

// A caller's visibility rule for the objects offered: show comes in false.
using TObjectFilterEvent = std::function<void(TFWObjectV2& object, bool& show)>;

class TFWObjectV2Select {
public:
    // preset: the user-at-host choice shown first; none: an empty one.
    TFWObjectV2Select(TSelectKinds objectKinds, TSelectBehaviors behaviorOptions, TSelectOperators operators,
                      TSelectScopes scopeMode, const TUserAtHostSelect* preset = nullptr);

    std::vector<TFWObjectV2*> Objects;       // chosen (beforehand: shown as chosen)
    std::vector<TFWObjectV2*> HiddenObjects; // never shown
    uint8_t Operator = 0;
    TSelectOperators Operators;
    TSelectBehaviors BehaviorOptions;
    TSelectKinds ObjectKinds;
    TSelectScopes ScopeMode;
    bool AnyChosen = false;
    bool NoneChosen = false;
    int32_t MaxCount = -1; // no limit
    TUserAtHostSelect UserAtHost;

    // Appends the object and gives its index; -1 and nothing added for none.
    int AddObject(TFWObjectV2* object);
    void SetNoneChosen(bool value) { NoneChosen = value; }
    void SetAnyChosen(bool value) { AnyChosen = value; }
};
