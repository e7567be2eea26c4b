#pragma once

// The binding of the module library "vulnmod.so": its loader and the wrappers
// through which the program calls the module's exports.

#include "firewall/modules/src/bind/ModuleBinding.h"

#include <cstdint>
#include <string>

class TFirewallSession;
class TTranslatorRepository;

namespace IPVM {

TModuleBinding& Binding();
bool LoadPVMModule(TTranslatorRepository* repository);

bool PVMConfiguration(TFirewallSession* session);

} // namespace IPVM
