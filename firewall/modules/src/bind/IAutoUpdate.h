#pragma once

// The binding of the module library "autoupdatemod.so": its loader and the wrappers
// through which the program calls the module's exports.

#include "firewall/modules/src/bind/ModuleBinding.h"

#include <cstdint>
#include <string>

class TFirewallSession;
class TTranslatorRepository;

namespace IAutoUpdate {

TModuleBinding& Binding();
bool LoadAutoUpdateModule(TTranslatorRepository* repository);

bool SetupAutoUpdateConfiguration(TFirewallSession* session);

} // namespace IAutoUpdate
