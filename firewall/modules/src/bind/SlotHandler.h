#pragma once

// The slot handler: what a slot view or task needs to edit one slot of rules
// without knowing which module owns them. The slot-handler wrappers of the
// filter, NAT, URL and VPN bindings fill it.

#include "firewall/modules/src/bind/ModuleBinding.h"

#include <cstdint>
#include <string>

constexpr uint8_t kSlotKindNat = 0;
constexpr uint8_t kSlotKindFilter = 1;
constexpr uint8_t kSlotKindIpsec = 2;
constexpr uint8_t kSlotKindUrl = 3;

struct TSlotHandler {
    std::string Caption;
    void* EditSlot = nullptr; // the module's EditSlot export
    void* DeactivationAllowed = nullptr; // the module's DeactivationAllowed export
    uint8_t Kind = 0;
    bool Global = false; // the global slots of the kind (filter)
};

// Binds the module if needed; Caption the message captionNumber; EditSlot and
// DeactivationAllowed looked up as lookup says; Kind. True when both are set.
bool FillSlotHandler(
    TModuleBinding& binding, TSlotHandler& handler, int32_t captionNumber, uint8_t kind, TLookup lookup);

// The module's EditSlot export: session, slot name and comment (in and out),
// slot number, slot data (none: the module reads the slot), global flag.
using TEditSlotProc = bool (*)(TFirewallSession* session, std::string* name, std::string* comment, int32_t slot,
    void* data, bool global);

// The module's DeactivationAllowed export: whether the kind may be left
// without an active slot while that slot is active.
using TDeactivationAllowedProc = bool (*)(int32_t activeSlot);
// False, calling nothing, when the handler holds no DeactivationAllowed.
bool DeactivationAllowedOf(const TSlotHandler& handler, int32_t activeSlot);

// Opens the slot editor of the handler's module with the handler's global
// flag; false, calling nothing, when the handler holds no EditSlot.
bool EditSlotOf(const TSlotHandler& handler, TFirewallSession* session, std::string& name, std::string& comment,
    int32_t slot, void* data);
