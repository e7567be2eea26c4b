#pragma once

// The binding of the module library "dnsmod.so": its loader and the wrappers
// through which the program calls the module's exports.

#include "firewall/modules/src/bind/ModuleBinding.h"

#include <cstdint>
#include <string>

class TFirewallSession;
class TTranslatorRepository;

namespace IDNS {

TModuleBinding& Binding();
bool LoadDNSModule(TTranslatorRepository* repository);

bool LaunchDNSConfiguration(TFirewallSession* session);

} // namespace IDNS
