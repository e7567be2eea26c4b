// The exports of the dynamic DNS module library: the client list and its window.

#include "firewall/modules/DynaDNS/src/FDDNSConfig.h"
#include "firewall/modules/DynaDNS/src/ODDNSCmd.h"

#include "firewall/modules/src/bind/ExportGuard.h"

// Fills list (made with its reference list) with every client of the
// appliance and takes that as its reference state.
extern "C" bool LoadConfigList(TFirewallSession* session, TDDNSConfigList* list)
{
    return list && GuardedCommand<TZELDDNSCmd>("ddnsmod", "LoadConfigList", session, [&](TZELDDNSCmd& command) {
        list->Clear();
        const bool loaded = command.LoadConfigList(*list);
        list->SaveState();
        return loaded;
    });
}

// Shows the dynamic DNS configuration window; true when it was closed with
// OK and what changed was sent.
extern "C" bool LaunchDynaDNSConfig(TFirewallSession* session)
{
    return session
        && GuardedWindow("ddnsmod", "LaunchDynaDNSConfig", session, [&] { return TforDDNSConfig::Launch(session); });
}
