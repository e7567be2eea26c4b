#pragma once

// The binding of the module library "proxymod.so": its loader and the wrappers
// through which the program calls the module's exports.

#include "firewall/modules/src/bind/ModuleBinding.h"

#include <cstdint>
#include <string>

class TFirewallSession;
class TProfileList;
class TTranslatorRepository;

namespace IProxy {

TModuleBinding& Binding();
bool LoadProxyModule(TTranslatorRepository* repository);

void ProxyGlobalConfiguration(TFirewallSession* session);
void LaunchProxySmtp(TFirewallSession* session, TProfileList* profiles);
void LaunchProxyPop3(TFirewallSession* session, TProfileList* profiles);
void HttpProxyConfiguration(TFirewallSession* session, TProfileList* profiles);
void FTPProxyConfiguration(TFirewallSession* session, TProfileList* profiles);
// Whether the appliance's SMTP proxy is on (state); false when it cannot say.
bool ProxySMTPState(TFirewallSession* session, bool& state);

} // namespace IProxy
