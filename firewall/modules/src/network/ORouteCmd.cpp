#include "firewall/modules/src/network/ORouteCmd.h"

#include "firewall/modules/src/OFirewallSession.h"
#include "firewall/modules/src/network/OInterface.h"
#include "firewall/modules/src/network/ONetwork.h"

#include "commonlib/TranslationLookup.h"
#include "commonlib/ZelSection.h"
#include "commonlib/ZelString.h"
#include "commonlib/ZelUtils.h"

#include <stdexcept>

TColor RouteColorFromText(std::string_view text)
{
    TColor color = 0;
    return HexRGBToColor(text, color) ? color : 0;
}

// ---- Static routes

bool TRouteCmd::RouteShow(TNetworkConfig& config)
{
    TStringList answer;
    if (!SendCommandToList("CONFIG NETWORK ROUTE SHOW", &answer, 1, 0, 1))
        return false;
    ParseRoutes(config.Routing.Routes, answer);
    return true;
}

bool TRouteCmd::RouteAdd(const TStaticRoute& route)
{
    return SendBuiltCommand([&] {
        TInterfaceArgs args;
        args.Word("Remote", route.Remote);
        args.Word("Interface", route.Interface);
        args.Colour("Color", route.Color);
        if (!route.Gateway.empty())
            args.Word("Gateway", route.Gateway);
        if (!route.Comment.empty())
            args.Quoted("Comment", route.Comment);
        return "CONFIG NETWORK ROUTE ADD " + args.Text();
    });
}

bool TRouteCmd::RemoveStaticRoute(const TStaticRoute& route)
{
    return RemoveStaticRoute(route.Remote);
}

bool TRouteCmd::RemoveStaticRoute(const std::string& remote)
{
    return SendBuiltCommand([&] {
        TInterfaceArgs args;
        args.Word("Remote", remote);
        return "CONFIG NETWORK ROUTE REMOVE " + args.Text();
    });
}

bool TRouteCmd::RouteSetDefault(const std::string& router, const std::string& comment)
{
    if (router.empty())
        return RemoveStaticRoute(std::string("default"));
    return SendBuiltCommand([&] {
        TInterfaceArgs args;
        args.Word("Remote", "default");
        args.Word("Gateway", router);
        if (!comment.empty())
            args.Quoted("Comment", comment);
        return "CONFIG NETWORK ROUTE ADD " + args.Text();
    });
}

bool TRouteCmd::RouteActivate()
{
    if (IWaitForm* form = GetWaitForm())
        form->SetText(TranslateResourceString("Activate network static routes..."));
    return SendCommand("CONFIG NETWORK ROUTE ACTIVATE");
}

bool TRouteCmd::RouteActivateCancel()
{
    return SendCommand("CONFIG NETWORK ROUTE ACTIVATE CANCEL");
}

// ---- Gateways

bool TRouteCmd::GatewayShow(TGatewayConfig& gateways)
{
    TStringList answer;
    if (!SendCommandToList("CONFIG NETWORK GATEWAY SHOW", &answer, 1, 0, 1))
        return false;
    gateways.LoadFromAnswer(answer);
    return true;
}

bool TRouteCmd::GatewayAdd(const TGateway& gateway, bool principal, int position)
{
    if (position == 0)
        throw std::invalid_argument("A gateway position starts at 1 (-1 appends).");
    return SendBuiltCommand([&] { return "CONFIG NETWORK GATEWAY ADD " + gateway.GetAddArguments(principal, position); });
}

bool TRouteCmd::GatewayRemove(const TGateway& gateway, bool principal)
{
    return SendBuiltCommand([&] { return "CONFIG NETWORK GATEWAY REMOVE " + gateway.GetRemoveArguments(principal); });
}

bool TRouteCmd::GatewaySetState(bool on)
{
    return SendCommand(std::string("CONFIG NETWORK GATEWAY SET state=") + (on ? "on" : "off"));
}

bool TRouteCmd::GatewaySetThreshold(int threshold)
{
    return SendCommand("CONFIG NETWORK GATEWAY SET GatewayThreshold=" + std::to_string(threshold));
}

bool TRouteCmd::GatewayActivate()
{
    return SendCommand("CONFIG NETWORK GATEWAY ACTIVATE");
}

bool TRouteCmd::GatewayActivateCancel()
{
    return SendCommand("CONFIG NETWORK GATEWAY ACTIVATE CANCEL");
}

// ---- The static-route text

void TRouteCmd::RouteExport(const TStaticRouteList& routes, TStringList& lines)
{
    lines.Clear();
    lines.Add("[StaticRoutes]");
    for (int i = 0; i < routes.Count(); ++i) {
        const TStaticRoute& route = *routes.GetItem(i);
        std::string line = route.Remote + "," + route.Interface;
        if (!route.Gateway.empty())
            line += "->" + route.Gateway;
        lines.Add(line + "," + ColorToHexRGB(route.Color) + "\t# " + route.Comment);
    }
}

void TRouteCmd::ParseRoutes(TStaticRouteList& routes, const TStringList& text)
{
    TSections sections;
    sections.LoadFromStrings(text);
    routes.Clear();
    routes.DefaultGateway = sections.ReadString("Router", "Gateway", "");
    routes.DefaultGatewayComment = sections.ReadComment("Router", "Gateway");
    for (const std::string& raw : sections.ReadSectionRaw("StaticRoutes")) {
        std::string comment, line;
        SplitLineComment(raw, comment, line);
        if (Trim(line).empty())
            continue;
        const size_t arrow = line.find("->");
        if (arrow != std::string::npos && line.find("->", arrow + 2) != std::string::npos)
            continue;
        std::string first = line.substr(0, arrow), gateway;
        if (arrow != std::string::npos) {
            const std::string second = line.substr(arrow + 2);
            const size_t comma = second.find(',');
            gateway = second.substr(0, comma);
            if (comma != std::string::npos)
                first += second.substr(comma);
        }
        const TStringList fields = SplitString(",", first, true);
        if (fields.Count() != 2 && fields.Count() != 3)
            continue;
        const TColor color = fields.Count() == 3 ? RouteColorFromText(Trim(fields[2])) : 0;
        routes.AddRoute(fields[0], fields[1], gateway, comment, color);
    }
}
