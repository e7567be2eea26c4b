#pragma once

// The command builder of an appliance's routing: static routes, the default
// router, the principal and backup gateways and their failover settings,
// sent one line at a time; the two show answers read back into the model,
// and the static-route text file written and read.

#include "firewall/modules/src/OCmdDomain.h"
#include "firewall/modules/src/network/ORouting.h"

#include <string>
#include <string_view>

class TNetworkConfig;

class TRouteCmd : public TCommandDomain {
public:
    using TCommandDomain::TCommandDomain;

    // Reads the routes into the configuration's routing; unchanged on failure.
    bool RouteShow(TNetworkConfig& config);
    bool RouteAdd(const TStaticRoute& route);
    bool RemoveStaticRoute(const TStaticRoute& route);
    bool RemoveStaticRoute(const std::string& remote);
    // An empty router removes the default route (the comment is not sent then).
    bool RouteSetDefault(const std::string& router, const std::string& comment);
    bool RouteActivate();
    bool RouteActivateCancel();

    // Reads the gateways into the configuration; unchanged on failure.
    bool GatewayShow(TGatewayConfig& gateways);
    // position: the 1-based place in its list, or -1 to append; 0 is refused.
    bool GatewayAdd(const TGateway& gateway, bool principal, int position);
    bool GatewayRemove(const TGateway& gateway, bool principal);
    bool GatewaySetState(bool on);
    bool GatewaySetThreshold(int threshold);
    bool GatewayActivate();
    bool GatewayActivateCancel();

    // The export text: "[StaticRoutes]" and one line per route.
    static void RouteExport(const TStaticRouteList& routes, TStringList& lines);
    // Replaces the list's routes (and default router) with those of a text in
    // the answer and file form; malformed lines are skipped.
    static void ParseRoutes(TStaticRouteList& routes, const TStringList& text);
};

// Six hexadecimal digits, red first; anything else reads as colour 0.
TColor RouteColorFromText(std::string_view text);
