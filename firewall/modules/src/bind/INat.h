#pragma once

// The binding of the module library "natmod.so": its loader and the wrappers
// through which the program calls the module's exports.

#include "firewall/modules/src/bind/ModuleBinding.h"
#include "firewall/modules/src/bind/SlotHandler.h"

#include <cstdint>
#include <string>

class TFirewallSession;
class TNatConfig;
class TNatConfigV5;
class TTranslatorRepository;

namespace INat {

TModuleBinding& Binding();
bool LoadNatModule(TTranslatorRepository* repository);

bool GetSlotHandler(TSlotHandler* handler);
// The same with its exports looked up as lookup says.
bool GetSlotHandler(TSlotHandler* handler, TLookup lookup);

bool ManageNatRules(TFirewallSession* session, std::string* slotName, std::string* slotComment, uint8_t option,
    uint8_t flag, TNatConfig* config, int32_t slotNumber);
bool EditNatConfigV5(TFirewallSession* session, TNatConfigV5* config, std::string* slotText);

} // namespace INat
