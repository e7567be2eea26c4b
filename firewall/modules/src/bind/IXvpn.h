#pragma once

// The binding of the module library "sslvpnmod.so": its loader and the wrappers
// through which the program calls the module's exports.

#include "firewall/modules/src/bind/ModuleBinding.h"

#include <cstdint>
#include <string>

class TFirewallSession;
class TTranslatorRepository;
class TXVpnConfig;

namespace IXvpn {

TModuleBinding& Binding();
bool LoadXvpnModule(TTranslatorRepository* repository);

bool XvpnConfiguration(TFirewallSession* session);
bool GetXvpConfig(TFirewallSession* session, TXVpnConfig* config);

} // namespace IXvpn
