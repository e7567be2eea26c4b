#pragma once

// The binding of the module library "filtermod.so": its loader and the wrappers
// through which the program calls the module's exports.

#include "firewall/modules/src/bind/ModuleBinding.h"
#include "firewall/modules/src/bind/SlotHandler.h"

#include <cstdint>
#include <string>

class TFilterConfig;
class TFirewallSession;
class TTranslatorRepository;
namespace OFilterV5_0 {
class TFilterConfig;
}

namespace IFilter {

TModuleBinding& Binding();
bool LoadFilterModule(TTranslatorRepository* repository);

bool GetSlotHandler(TSlotHandler* handler);
// The same with its exports looked up as lookup says.
bool GetSlotHandler(TSlotHandler* handler, TLookup lookup);

bool EditImplicitRules(TFirewallSession* session);
bool ManageFilterRules(TFirewallSession* session, std::string* slotName, std::string* slotComment, uint8_t option,
    uint8_t flag, TFilterConfig* config, int32_t slotNumber, uint8_t flag2);
// The firmware-5 filter editor on rules, without upload: true after OK,
// slotName then the name typed.
bool EditFilterConfigV5(
    TFirewallSession* session, OFilterV5_0::TFilterConfig* rules, std::string* slotName, bool showImplicit);

} // namespace IFilter
