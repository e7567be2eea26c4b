// The exports of the automatic-update module library: the state of the
// update modules, the start of an update and the configuration window.

#include "firewall/modules/AutoUpdate/src/FAutoUpdateConfiguration.h"

#include "firewall/modules/src/bind/ExportGuard.h"

extern "C" bool GetAutoUpdateStatus(TFirewallSession* session, TAutoUpdateMonitoring* monitoring)
{
    return monitoring
        && GuardedCommand<TAutoUpdateCmd>("autoupdatemod", "GetAutoUpdateStatus", session,
            [&](TAutoUpdateCmd& command) { return command.ReadMonitoring(*monitoring); });
}

extern "C" bool LaunchAutoUpdate(TFirewallSession* session, const std::string* components)
{
    return GuardedCommand<TAutoUpdateCmd>("autoupdatemod", "LaunchAutoUpdate", session,
        [&](TAutoUpdateCmd& command) { return command.LaunchUpdate(components ? *components : std::string()); });
}

extern "C" bool SetupAutoUpdateConfiguration(TFirewallSession* session)
{
    return session && GuardedWindow("autoupdatemod", "SetupAutoUpdateConfiguration", session, [&] {
        return TForAutoUpdateConfiguration::Launch(session);
    });
}
