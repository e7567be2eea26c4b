// The export of the DHCP server module library: the configuration window.

#include "firewall/modules/dhcp/src/FDHCPConfiguration.h"

#include "firewall/modules/src/bind/ExportGuard.h"

extern "C" void LaunchDHCPConfiguration(TFirewallSession* session)
{
    if (session)
        GuardedWindow("dhcpmod", "LaunchDHCPConfiguration", session, [&] { TforDHCPConfiguration::Launch(session); });
}
