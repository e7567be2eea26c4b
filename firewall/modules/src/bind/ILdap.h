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

bool LDAPDownloadConfig(TFirewallSession* session, TLdapInfo* info, uint8_t option1, uint8_t option2);

} // namespace ILdap
