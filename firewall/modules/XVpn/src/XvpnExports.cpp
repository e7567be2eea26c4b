// The exports of the SSL VPN module library: the configuration window, and
// the reload of a session's SSL VPN configuration for the console and the
// other modules. Nothing raised inside crosses the library boundary.

#include "firewall/modules/XVpn/src/FXvpnConfiguration.h"
#include "firewall/modules/XVpn/src/OXVpnCmd.h"
#include "firewall/modules/src/bind/ExportGuard.h"

extern "C" bool XvpnConfiguration(TFirewallSession* session)
{
    return session && GuardedWindow("sslvpnmod", "XvpnConfiguration", session, [&] {
        return TforXvpnConfiguration::XvpnConfiguration(session);
    });
}

extern "C" bool GetXvpConfig(TFirewallSession* session, TXVpnConfig* config)
{
    return config && GuardedCommand<TXVpnCmd>("sslvpnmod", "GetXvpConfig", session,
        [&](TXVpnCmd& command) { return command.LoadConfig(*config); });
}
