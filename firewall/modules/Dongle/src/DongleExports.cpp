// The export of the USB-token module library: the secure configuration
// window, which this version does not offer beyond saying so.

#include "firewall/modules/frames/src/FAnswerView.h"
#include "firewall/modules/src/OFirewallSession.h"
#include "firewall/modules/src/bind/DEFGlobal.h"
#include "firewall/modules/src/bind/ExportGuard.h"

TAVRIK_MODULE_LIBRARY()

extern "C" bool DongleConf(TFirewallSession* session)
{
    return session && GuardedWindow("usbkeymod", "DongleConf", session, [&] {
        return TforAnswerView::Launch(session, "Secure configuration",
            "This configuration is not available in this version.", {});
    });
}
