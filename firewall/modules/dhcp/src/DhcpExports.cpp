// The export of the DHCP server module library: the configuration window.

#include "firewall/modules/dhcp/src/FDHCPConfiguration.h"

extern "C" void LaunchDHCPConfiguration(TFirewallSession* session)
{
    if (session)
        TforDHCPConfiguration::Launch(session);
}
