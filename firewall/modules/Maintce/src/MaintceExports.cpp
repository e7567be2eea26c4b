// The exports of the maintenance module library: backups and restores with
// their wizards, the module list, and the windows of the areas this version
// does not configure.

#include "firewall/modules/Maintce/src/FBackupWizard.h"
#include "firewall/modules/Maintce/src/FModuleList.h"
#include "firewall/modules/Maintce/src/FRestoreWizard.h"
#include "firewall/modules/Maintce/src/OMaintceCmd.h"

#include "firewall/modules/frames/src/FAnswerView.h"
#include "firewall/modules/src/OFirewallSession.h"
#include "firewall/modules/src/bind/DEFGlobal.h"
#include "firewall/modules/src/bind/ExportGuard.h"

namespace {

template <class Run>
bool Guarded(const char* name, TFirewallSession* session, Run run)
{
    return GuardedCommand<TMaintceCmd>("maintmod", name, session, run);
}

// The window of an area this version does not configure: its caption and one line saying so.
bool NotAvailable(const char* name, TFirewallSession* session, const char* caption)
{
    return session && GuardedWindow("maintmod", name, session, [&] {
        return TforAnswerView::Launch(session, caption, "This configuration is not available in this version.", {});
    });
}

} // namespace

TAVRIK_MODULE_LIBRARY()

extern "C" bool FirewallBackup(TFirewallSession* session, IMaintce::TBackupCategories categories,
    const std::string* comment, const std::string* password, const std::string* fileName, TModuleCallback callback)
{
    return comment && password && fileName && Guarded("FirewallBackup", session, [&](TMaintceCmd& c) {
        return c.Backup(TMaintceCmd::CategoryList(categories, session->GetCommandVersion()), *comment, *password,
            *fileName, callback);
    });
}

extern "C" bool FirewallBackupRaw(TFirewallSession* session, const std::string* categories,
    const std::string* comment, const std::string* password, const std::string* fileName, TModuleCallback callback)
{
    return categories && comment && password && fileName && Guarded("FirewallBackupRaw", session, [&](TMaintceCmd& c) {
        return c.Backup(*categories, *comment, *password, *fileName, callback);
    });
}

extern "C" bool FirewallRestore(TFirewallSession* session, IMaintce::TBackupCategories categories,
    const std::string* password, const std::string* fileName, TModuleCallback callback)
{
    return password && fileName && Guarded("FirewallRestore", session, [&](TMaintceCmd& c) {
        const bool all = (categories.Bits[0] & 1) != 0;
        return c.Restore(all ? "all" : TMaintceCmd::CategoryList(categories, 0), *password, false, *fileName,
            callback);
    });
}

extern "C" bool FirewallRestoreRaw(TFirewallSession* session, const std::string* categories,
    const std::string* password, const std::string* fileName, TModuleCallback callback)
{
    return categories && password && fileName && Guarded("FirewallRestoreRaw", session, [&](TMaintceCmd& c) {
        return c.Restore(*categories, *password, true, *fileName, callback);
    });
}

extern "C" bool LaunchBackupWizard(TFirewallSession* session)
{
    return session
        && GuardedWindow("maintmod", "LaunchBackupWizard", session, [&] { return TforBackupWizard::Launch(session); });
}

extern "C" bool LaunchRestoreWizard(TFirewallSession* session, int32_t, std::string* fileName)
{
    return session && fileName && GuardedWindow("maintmod", "LaunchRestoreWizard", session, [&] {
        TPath file = *fileName;
        const bool restored = TforRestoreWizard::Launch(session, file);
        *fileName = file.Bytes();   // the caller's name of the file restored, as the disk holds it
        return restored;
    });
}

extern "C" bool ShowModuleList()
{
    return GuardedWindow("maintmod", "ShowModuleList", nullptr, [] {
        TforModuleList::Launch();
        return true;
    });
}

// This version keeps no record of the appliance's last update: nothing to
// tell after a connection, so no window and no backup proposed.
extern "C" bool LaunchLastUpdateCheck(TFirewallSession*)
{
    return false;
}

extern "C" bool LaunchFwSetupConfiguration(TFirewallSession* session)
{
    return NotAvailable("LaunchFwSetupConfiguration", session, "System setup");
}

extern "C" bool LaunchSecurityForm(TFirewallSession* session)
{
    return NotAvailable("LaunchSecurityForm", session, "Security");
}

extern "C" bool TechnicalSupport(TFirewallSession* session)
{
    return NotAvailable("TechnicalSupport", session, "Technical support");
}

extern "C" bool FileSharingConfiguration(TFirewallSession* session)
{
    return NotAvailable("FileSharingConfiguration", session, "File sharing");
}

// The web administration switches have no command in this version.
TAVRIK_EXPORT_NOT_AVAILABLE(WebdeckAvailable)
TAVRIK_EXPORT_NOT_AVAILABLE(WebServerDisable)
