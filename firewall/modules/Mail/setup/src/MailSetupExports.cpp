// The export of the mail setup module library: the mail configuration
// window (the appliance's mail groups, read-only).

#include "firewall/modules/Mail/policy/src/OMailGroupCmd.h"
#include "firewall/modules/frames/src/FAnswerView.h"
#include "firewall/modules/src/OFirewallSession.h"
#include "firewall/modules/src/bind/DEFGlobal.h"
#include "firewall/modules/src/bind/ExportGuard.h"

TAVRIK_MODULE_LIBRARY()

extern "C" bool LaunchMailConfiguration(TFirewallSession* session)
{
    return session && GuardedWindow("mailsetupmod", "LaunchMailConfiguration", session, [&] {
        return TforAnswerView::Launch(session, "Mail configuration",
            "The mail groups of the appliance. The mail servers, groups and templates cannot be changed in this "
            "version.",
            { TMailGroupCmd::kList });
    });
}
