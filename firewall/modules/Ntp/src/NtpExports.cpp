// The export of the NTP module library: the configuration window.

#include "firewall/modules/Ntp/src/fNTPConfiguration.h"

extern "C" bool LaunchNTPConfiguration(TFirewallSession* session)
{
    return session && TforNTPConfig::Launch(session);
}
