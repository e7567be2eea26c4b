#pragma once

// The binding of the module library "dhcpmod.so": its loader and the wrappers
// through which the program calls the module's exports.

#include "firewall/modules/src/bind/ModuleBinding.h"

#include <cstdint>
#include <string>

class TFirewallSession;
class TTranslatorRepository;

namespace IDHCP {

TModuleBinding& Binding();
bool LoadDHCPModule(TTranslatorRepository* repository);

void LaunchDHCPConfiguration(TFirewallSession* session);

} // namespace IDHCP
