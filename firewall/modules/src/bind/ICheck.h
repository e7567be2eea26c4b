#pragma once

// The binding of the configuration check library "checkmod.so" for the
// modules that ask where an object is used before they delete it. The
// caller goes on without it: a library or export that is missing shows its
// error once, and the wrappers answer false from then on.

#include "firewall/modules/src/bind/ModuleBinding.h"

#include <cstdint>
#include <string>

class TFirewallSession;

namespace ICheck {

TModuleBinding& Binding();

bool CheckConfiguration(TFirewallSession* session, uint8_t objectKind, const std::string& objectName,
    const std::string& checkCommand, bool allowEdit);
bool CheckConfigurationAndDelete(TFirewallSession* session, uint8_t objectKind, const std::string& objectName,
    const std::string& checkCommand, const std::string& deleteCommand, bool allowForce, bool allowEdit);

} // namespace ICheck
