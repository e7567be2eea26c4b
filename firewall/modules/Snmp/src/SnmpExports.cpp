// The export of the SNMP agent module library: the configuration window.

#include "firewall/modules/Snmp/src/fSNMPConfiguration.h"

extern "C" bool LaunchSnmpConfiguration(TFirewallSession* session)
{
    return session && TforSNMPConfiguration::Launch(session);
}
