#pragma once

// The binding of the module library "slotsmod.so": its loader and the wrappers
// through which the program calls the module's exports.

#include "firewall/modules/src/bind/ModuleBinding.h"
#include "firewall/modules/src/bind/SlotHandler.h"

#include <cstdint>
#include <string>

class TFirewallSession;
class TSlotConfig;
class TStringList;
class TTranslatorRepository;

namespace ISlots {

TModuleBinding& Binding();
bool LoadSlotsModule(TTranslatorRepository* repository);

bool SlotManager(TFirewallSession* session, TSlotHandler* handler, int32_t* result);
int32_t SlotSelector(TSlotConfig* slotConfig, const std::string& text, int32_t option);
bool SlotScheduler(TFirewallSession* session, uint8_t slotKind);
bool SlotUpload(TFirewallSession* session, uint8_t slotKind, int32_t slotNumber, const std::string& slotName,
    const std::string& slotComment, TStringList* lines, TModuleCallback callback, uint8_t option1, uint8_t option2);
bool SlotList(TFirewallSession* session, TSlotConfig* slotConfig, uint8_t slotKind, uint8_t flag);
// The active slot of the kind activated again; false when there is none.
bool SlotReactivate(TFirewallSession* session, uint8_t slotKind, uint8_t flag);
bool SlotActivate(
    TFirewallSession* session, uint8_t slotKind, int32_t slotNumber, TModuleCallback callback, uint8_t option);

} // namespace ISlots
