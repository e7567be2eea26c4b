// The exports of the routes module library: the routes window, and the
// cancel of the route changes left pending on the appliance.

#include "firewall/modules/Route/src/routemod/FRoutesConfiguration.h"

#include "firewall/modules/src/bind/ExportGuard.h"

extern "C" bool RouteConfiguration(TFirewallSession* session)
{
    return session && GuardedWindow("routemod", "RouteConfiguration", session,
                                    [&] { return TforRoutesConfiguration::Launch(session); });
}

extern "C" bool RouteActivateCancel(TFirewallSession* session)
{
    return session && GuardedExport("routemod", "RouteActivateCancel", [&] {
        TRouteCmd command(session);
        return command.RouteActivateCancel();
    });
}
