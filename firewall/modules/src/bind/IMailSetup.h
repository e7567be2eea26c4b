#pragma once

// The binding of the module library "mailsetupmod.so": its loader and the wrappers
// through which the program calls the module's exports.

#include "firewall/modules/src/bind/ModuleBinding.h"

#include <cstdint>
#include <string>

class TFirewallSession;
class TTranslatorRepository;

namespace IMailSetup {

TModuleBinding& Binding();
bool LoadMailSetupModule(TTranslatorRepository* repository);

bool LaunchMailConfiguration(TFirewallSession* session);

} // namespace IMailSetup
