#pragma once

// The binding of the module library "firmwaremod.so": its loader and the wrappers
// through which the program calls the module's exports.

#include "firewall/modules/src/bind/ModuleBinding.h"

#include "commonlib/FileSystemName.h"

#include <cstdint>
#include <string>

class TFirewallSession;
class TTranslatorRepository;

namespace IUpdate {

TModuleBinding& Binding();
bool LoadUpdateModule(TTranslatorRepository* repository);

bool LaunchUpdateWiz(TFirewallSession* session, int32_t option);
bool UpdateUploadCallback(TFirewallSession* session, const TPath& fileName, TModuleCallback callback);
bool UpdateActivateCallback(TFirewallSession* session, TModuleCallback callback);

} // namespace IUpdate
