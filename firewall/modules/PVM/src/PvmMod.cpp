// The entry of the vulnerability-management module library and its export:
// the settings window on an open appliance session.

#include "firewall/modules/PVM/src/FRvaConfiguration.h"

#include "firewall/modules/src/bind/DEFGlobal.h"

#include "commonlib/IDebug.h"

TAVRIK_MODULE_LIBRARY()

extern "C" {

bool PVMConfiguration(TFirewallSession* session)
{
    if (!session)
        return false;
    try {
        return TforRvaConfiguration::PVMConfiguration(session);
    } catch (const std::exception& e) {
        DebugWriteLog("pvm", std::string("PVMConfiguration: ") + e.what(), 0);
    } catch (...) {
        DebugWriteLog("pvm", "PVMConfiguration: unknown exception", 0);
    }
    return false;
}

} // extern "C"
