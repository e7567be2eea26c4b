#pragma once

// The binding of the module library "usbkeymod.so": its loader and the wrappers
// through which the program calls the module's exports.

#include "firewall/modules/src/bind/ModuleBinding.h"

#include <cstdint>
#include <string>

class TFirewallSession;
class TTranslatorRepository;

namespace IDongle {

TModuleBinding& Binding();
bool LoadDongleModule(TTranslatorRepository* repository);

bool DongleConf(TFirewallSession* session);

} // namespace IDongle
