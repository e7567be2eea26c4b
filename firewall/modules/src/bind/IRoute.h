#pragma once

// The binding of the module library "routemod.so": its loader and the wrappers
// through which the program calls the module's exports.

#include "firewall/modules/src/bind/ModuleBinding.h"

#include <cstdint>
#include <string>

class TFirewallSession;
class TTranslatorRepository;

namespace IRoute {

TModuleBinding& Binding();
bool LoadRouteModule(TTranslatorRepository* repository);

bool RouteConfiguration(TFirewallSession* session);

} // namespace IRoute
