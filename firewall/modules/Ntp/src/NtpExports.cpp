// The export of the NTP module library: the configuration window.

#include "firewall/modules/Ntp/src/fNTPConfiguration.h"

#include "firewall/modules/src/bind/ExportGuard.h"

extern "C" bool LaunchNTPConfiguration(TFirewallSession* session)
{
    return session
        && GuardedWindow("ntpmod", "LaunchNTPConfiguration", session, [&] { return TforNTPConfig::Launch(session); });
}
