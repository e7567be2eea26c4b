// The export of the SNMP agent module library: the configuration window.

#include "firewall/modules/Snmp/src/fSNMPConfiguration.h"

#include "firewall/modules/src/bind/ExportGuard.h"

extern "C" bool LaunchSnmpConfiguration(TFirewallSession* session)
{
    return session && GuardedWindow("snmpmod", "LaunchSnmpConfiguration", session, [&] {
        return TforSNMPConfiguration::Launch(session);
    });
}
