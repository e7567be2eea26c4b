#pragma once

// The binding of the module library "antispammod.so": its loader and the wrappers
// through which the program calls the module's exports.

#include "firewall/modules/src/bind/ModuleBinding.h"

#include <cstdint>
#include <string>

class TFirewallSession;
class TTranslatorRepository;

namespace IAntispam {

TModuleBinding& Binding();
bool LoadAntispamModule(TTranslatorRepository* repository);

bool AntiSpamConfiguration(TFirewallSession* session);

} // namespace IAntispam
