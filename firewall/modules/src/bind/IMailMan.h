#pragma once

// The binding of the module library "mailpolicymod.so": its loader and the
// wrappers through which a module calls the library's exports. A module that
// uses it goes on without the library: a missing library or export makes the
// wrapper return false.

#include "firewall/modules/src/bind/ModuleBinding.h"

#include <string>

class TFirewallSession;

namespace IMailMan {

TModuleBinding& Binding();

// The names of the appliance's mail groups, each followed by CR LF; false,
// text unchanged, when the command fails or the library is missing.
bool LoadMailGroupsAsString(TFirewallSession* session, std::string& text);

} // namespace IMailMan
