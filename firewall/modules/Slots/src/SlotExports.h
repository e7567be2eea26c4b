#pragma once

// The slot exports of the slot module library: thin calls of the slot
// command builder, made on the session with the local default scope, each
// through the export guard (false when it raised).

#include "firewall/modules/src/bind/ModuleBinding.h"

#include <cstdint>
#include <string>

class TFirewallSession;
class TSlotConfig;
class TStringList;

// Fills the list with the slots of the kind; the list is left as it was when
// the command fails.
extern "C" bool SlotList(TFirewallSession* session, TSlotConfig* slotConfig, uint8_t kind, uint8_t scope);
// Queues the upload of the slot text (identifier 28672); unused: no effect.
extern "C" bool SlotUpload(TFirewallSession* session, uint8_t kind, int32_t number, const std::string* name,
    const std::string* comment, const TStringList* lines, TModuleCallback callback, uint8_t unused, uint8_t scope);
// Queues the activation of the slot (identifier 28673).
extern "C" bool SlotActivate(
    TFirewallSession* session, uint8_t kind, int32_t number, TModuleCallback callback, uint8_t scope);
// Activates the active slot of the kind again; false when none is active.
extern "C" bool SlotReactivate(TFirewallSession* session, uint8_t kind, uint8_t scope);
