#pragma once

// The binding of the module library "ddnsmod.so": its loader and the wrapper
// through which the program opens the dynamic DNS configuration. Its exports
// are looked up plainly: when one is missing the library is not initialised.

#include "firewall/modules/src/bind/ModuleBinding.h"

class TFirewallSession;
class TTranslatorRepository;

namespace IDynaDnS {

TModuleBinding& Binding();
bool LoadDynaDnsModule(TTranslatorRepository* repository);

bool LaunchDynaDNSConfig(TFirewallSession* session);

} // namespace IDynaDnS
