#pragma once

// The binding of the module library "webupdatemod.so": its loader and the wrappers
// through which the program calls the module's exports.

#include "firewall/modules/src/ZELVersion.h"
#include "firewall/modules/src/bind/ModuleBinding.h"

#include "commonlib/FileSystemName.h"

#include <cstdint>
#include <string>

class QObject;
class TFirewallSession;
class TTranslatorRepository;

namespace IW3Update {

TModuleBinding& Binding();
bool LoadW3UpdateModule(TTranslatorRepository* repository);

// firstText: the update folder.
bool WebUpdateGA(TFirewallSession* session, int32_t number, const TVersion& version, const TPath& firstText,
    bool flag, const std::string& secondText, QObject* control);

} // namespace IW3Update
