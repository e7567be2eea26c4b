#pragma once

// The binding of the module library "ntpmod.so": its loader and the wrappers
// through which the program calls the module's exports.

#include "firewall/modules/src/bind/ModuleBinding.h"

#include <cstdint>
#include <string>

class TFirewallSession;
class TTranslatorRepository;

namespace INTP {

TModuleBinding& Binding();
bool LoadNTPModule(TTranslatorRepository* repository);

bool LaunchNTPConfiguration(TFirewallSession* session);

} // namespace INTP
