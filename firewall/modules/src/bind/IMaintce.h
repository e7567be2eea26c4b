#pragma once

// The binding of the module library "maintmod.so": its loader and the wrappers
// through which the program calls the module's exports.

#include "firewall/modules/src/bind/ModuleBinding.h"

#include "commonlib/FileSystemName.h"
#include <array>

#include <cstdint>
#include <string>

class TFirewallSession;
class TTranslatorRepository;

namespace IMaintce {

TModuleBinding& Binding();
bool LoadMaintceModule(TTranslatorRepository* repository);

// The set of the appliance's 45 backup categories, bit n for category n.
struct TBackupCategories {
    std::array<uint8_t, 6> Bits {};
};
static_assert(sizeof(TBackupCategories) == 6);

bool LaunchBackupWizard(TFirewallSession* session);
bool LaunchFwSetupConfiguration(TFirewallSession* session);
bool TechnicalSupport(TFirewallSession* session);
bool LaunchSecurityForm(TFirewallSession* session);
bool LaunchRestoreWizard(TFirewallSession* session, int32_t option, std::string* fileName);
bool ShowModuleList();
bool LaunchLastUpdateCheck(TFirewallSession* session);
bool FirewallBackup(TFirewallSession* session, TBackupCategories categories, const std::string& comment,
    const std::string& password, const TPath& fileName, TModuleCallback callback);
bool FirewallBackupRaw(TFirewallSession* session, const std::string& categories, const std::string& comment,
    const std::string& password, const TPath& fileName, TModuleCallback callback);
bool FirewallRestore(TFirewallSession* session, TBackupCategories categories, const std::string& password,
    const TPath& fileName, TModuleCallback callback);
bool FirewallRestoreRaw(TFirewallSession* session, const std::string& categories, const std::string& password,
    const TPath& fileName, TModuleCallback callback);

} // namespace IMaintce
