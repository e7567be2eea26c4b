// The exports of the firmware module library: the update wizard, and the
// upload and activation of a firmware update file.

#include "firewall/modules/Update/src/FUpdateWizard.h"
#include "firewall/modules/Update/src/OUpdateCmd.h"

#include "firewall/modules/src/OFirewallSession.h"
#include "firewall/modules/src/bind/DEFGlobal.h"
#include "firewall/modules/src/bind/ExportGuard.h"

namespace {

// Binds the module name and the command class, so that an export only supplies its own name and a
// function taking a TUpdateCmd.
template <class Run>
bool Guarded(const char* name, TFirewallSession* session, Run run)
{
    return GuardedCommand<TUpdateCmd>("firmwaremod", name, session, run);
}

} // namespace

TAVRIK_MODULE_LIBRARY()

extern "C" bool LaunchUpdateWiz(TFirewallSession* session, int32_t)
{
    // An empty path makes the wizard open with no file chosen. The unnamed number is ignored.
    return session && GuardedWindow("firmwaremod", "LaunchUpdateWiz", session, [&] {
        return TforUpdateWizard::Launch(session, TPath());
    });
}

extern "C" bool LaunchUpdateWizWithFile(TFirewallSession* session, const std::string* fileName)
{
    // Both pointers are tested first, because the function dereferences fileName.
    return session && fileName && GuardedWindow("firmwaremod", "LaunchUpdateWizWithFile", session, [&] {
        return TforUpdateWizard::Launch(session, *fileName);
    });
}

extern "C" bool UpdateUpload(TFirewallSession* session, const std::string* fileName)
{
    return fileName && Guarded("UpdateUpload", session, [&](TUpdateCmd& c) { return c.Upload(*fileName, nullptr); });
}

// A null callback is refused here: passed on, it would make Upload send and wait instead of
// queuing. The result tells how the queuing went, while the appliance's answer goes to the
// callback.
extern "C" bool UpdateUploadCallback(TFirewallSession* session, const std::string* fileName, TModuleCallback callback)
{
    return fileName && callback
        && Guarded("UpdateUploadCallback", session, [&](TUpdateCmd& c) { return c.Upload(*fileName, callback); });
}

extern "C" bool UpdateActivate(TFirewallSession* session)
{
    return Guarded("UpdateActivate", session, [](TUpdateCmd& c) { return c.Activate(nullptr); });
}

// Refuses a null callback as UpdateUploadCallback does, since Activate would otherwise block until
// the answer.
extern "C" bool UpdateActivateCallback(TFirewallSession* session, TModuleCallback callback)
{
    return callback && Guarded("UpdateActivateCallback", session, [&](TUpdateCmd& c) { return c.Activate(callback); });
}

// The appliance's record of its last update has no command in this version.
TAVRIK_EXPORT_NOT_AVAILABLE(UpdateResult)
TAVRIK_EXPORT_NOT_AVAILABLE(UpdateResultClear)
