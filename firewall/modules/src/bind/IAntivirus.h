#pragma once

// The binding of the module library "antivirusmod.so": its loader and the wrappers
// through which the program calls the module's exports.

#include "firewall/modules/src/bind/ModuleBinding.h"

#include <cstdint>
#include <string>

class TFirewallSession;
class TTranslatorRepository;

namespace IAntivirus {

TModuleBinding& Binding();
bool LoadAntivirusModule(TTranslatorRepository* repository);

void AVConfig(TFirewallSession* session);
// Whether the appliance's current engine is on; false when it cannot say,
// also without the library or its export (the program goes on).
bool AVGetCurrentAvState(TFirewallSession* session);
// The current engine's code (0: none or unknown).
uint8_t AVGetCurrentAvSolution(TFirewallSession* session);

} // namespace IAntivirus
