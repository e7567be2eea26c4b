// The export of the DNS module library: the configuration window.

#include "firewall/modules/dns/src/fDNSConfiguration.h"

extern "C" bool LaunchDNSConfiguration(TFirewallSession* session)
{
    return session && TforDNSConfiguration::Launch(session);
}
