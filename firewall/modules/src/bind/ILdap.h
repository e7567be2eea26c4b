#pragma once

// The binding of the module library "ldapmod.so": its loader and the wrappers
// through which the program calls the module's exports.

#include "firewall/modules/src/bind/ModuleBinding.h"

#include <cstdint>
#include <string>

class TFirewallSession;
class TLdapInfo;
class TTranslatorRepository;

namespace ILdap {

TModuleBinding& Binding();
bool LoadLdapModule(TTranslatorRepository* repository);

// sessionVar is the variable that holds the session; the module may replace it.
bool SetupLDAPConfiguration(TFirewallSession** sessionVar);

bool LDAPDownloadConfig(TFirewallSession* session, TLdapInfo* info, uint8_t showWait);
// The directory's check, an unactivated directory counting as a failure:
// the reason shown as an error (showMessage) or, for CheckEx, given in message.
bool Check(TFirewallSession* session, bool showMessage);
bool CheckEx(TFirewallSession* session, std::string& message, bool showMessage, bool noWaitWindow);
// Whether the appliance has a directory it can show.
bool LDAPInitialized(TFirewallSession* session);
// Whether the directory is switched on.
bool State(TFirewallSession* session, bool& active);

} // namespace ILdap
