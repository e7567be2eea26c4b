// The export of the DNS module library: the configuration window.

#include "firewall/modules/dns/src/fDNSConfiguration.h"

#include "firewall/modules/src/bind/ExportGuard.h"

extern "C" bool LaunchDNSConfiguration(TFirewallSession* session)
{
    return session && GuardedWindow("dnsmod", "LaunchDNSConfiguration", session, [&] {
        return TforDNSConfiguration::Launch(session);
    });
}
