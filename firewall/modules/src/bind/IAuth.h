#pragma once

// The binding of the module library "authmod.so": its loader and the wrappers
// through which the program calls the module's exports.

#include "firewall/modules/src/bind/ModuleBinding.h"

#include <cstdint>
#include <string>

class TFirewallSession;
class TTranslatorRepository;

namespace IAuth {

TModuleBinding& Binding();
bool LoadAuthModule(TTranslatorRepository* repository);

void LaunchAuthConfig(TFirewallSession* session);

} // namespace IAuth
