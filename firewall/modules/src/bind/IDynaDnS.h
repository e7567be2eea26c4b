#pragma once

// The binding of the module library "ddnsmod.so": its loader and the wrapper
// through which the program opens the dynamic DNS configuration. Its exports
// are looked up plainly: when one is missing the library is not initialised.

#include "firewall/modules/src/bind/ModuleBinding.h"

class QObject;
class TDDNSConfigList;
class TFirewallSession;
class TTranslatorRepository;

namespace IDynaDnS {

TModuleBinding& Binding();
bool LoadDynaDnsModule(TTranslatorRepository* repository);

// The window, with the hour-glass and the session's wait window, control (if
// any) disabled while it is open; false when the export is not bound.
bool LaunchDynaDNSConfig(TFirewallSession* session, QObject* control = nullptr);
// Reads the appliance's clients into list (made with its reference list).
bool LoadConfigList(TFirewallSession* session, TDDNSConfigList* list);

} // namespace IDynaDnS
