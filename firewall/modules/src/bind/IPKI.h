#pragma once

// The binding of the module library "pkimod.so": its loader and the wrappers
// through which the program calls the module's exports.

#include "firewall/modules/src/bind/ModuleBinding.h"

#include <cstdint>
#include <string>

class TFirewallSession;
class TPKIProperties;
class TTranslatorRepository;

namespace IPKI {

TModuleBinding& Binding();
bool LoadPKIModule(TTranslatorRepository* repository);

bool LaunchPKIConfiguration(TFirewallSession* session);
void LaunchRequestList(TFirewallSession* session, int32_t option);
bool PKIProperties(TFirewallSession* session, TPKIProperties* properties);
// Whether the appliance's certificate authority exists.
bool PKIInitialized(TFirewallSession* session);
// Removes the certificate requests whose line holds the text. The program
// runs without the library: when it is missing, or the export is not bound,
// that is traced and the result is false.
bool PKIRequestRemoveIfExists(TFirewallSession* session, const std::string& text);

} // namespace IPKI
