// The entry of the vulnerability-management module library and its export:
// the settings window on an open appliance session.

#include "firewall/modules/PVM/src/FRvaConfiguration.h"

#include "firewall/modules/src/bind/DEFGlobal.h"
#include "firewall/modules/src/bind/ExportGuard.h"

TAVRIK_MODULE_LIBRARY()

extern "C" {

bool PVMConfiguration(TFirewallSession* session)
{
    return session && GuardedWindow("vulnmod", "PVMConfiguration", session, [&] {
        return TforRvaConfiguration::PVMConfiguration(session);
    });
}

} // extern "C"
