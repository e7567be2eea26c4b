#pragma once

// The binding of the module library "snmpmod.so": its loader and the wrappers
// through which the program calls the module's exports.

#include "firewall/modules/src/bind/ModuleBinding.h"

#include <cstdint>
#include <string>

class TFirewallSession;
class TTranslatorRepository;

namespace Isnmp {

TModuleBinding& Binding();
bool LoadSnmpModule(TTranslatorRepository* repository);

void LaunchSnmpConfiguration(TFirewallSession* session);

} // namespace Isnmp
