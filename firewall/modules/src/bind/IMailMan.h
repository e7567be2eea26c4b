#pragma once

// The binding of the module library "mailpolicymod.so": its loader and the
// wrappers through which the program calls the module's exports.

#include "firewall/modules/src/bind/ModuleBinding.h"

#include <string>

class TFirewallSession;
class TTranslatorRepository;

namespace IMailMan {

TModuleBinding& Binding();
bool LoadMailManModule(TTranslatorRepository* repository);

// The names of the appliance's mail groups, one per line. The program runs
// without the library: when it or the export is missing the result is false.
bool LoadMailGroupsAsString(TFirewallSession* session, std::string& text);

} // namespace IMailMan
