// The exports of the dynamic DNS module library.

#include "firewall/modules/DynaDNS/src/ODDNSCmd.h"

// Fills list (made with its reference list) with every client of the
// appliance and takes that as its reference state.
extern "C" bool LoadConfigList(TFirewallSession* session, TDDNSConfigList* list)
{
    if (!session || !list)
        return false;
    TZELDDNSCmd command(session);
    list->Clear();
    const bool loaded = command.LoadConfigList(*list);
    list->SaveState();
    return loaded;
}
