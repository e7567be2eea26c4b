#include "firewall/modules/src/network/ORouting.h"

#include "commonlib/ZelParser.h"
#include "commonlib/ZelSection.h"
#include "commonlib/ZelString.h"
#include "firewall/modules/src/CommandValue.h"
#include "firewall/modules/src/model/ListCompare.h"

#include <tuple>

namespace {

std::string typeArgument(bool principal)
{
    return principal ? " Type=PrincipalGateway" : " Type=BackupGateway";
}

} // namespace

bool TStaticRoute::Differs(const TStaticRoute& o) const
{
    return std::tie(Remote, Interface, Gateway, Comment, Color) !=
           std::tie(o.Remote, o.Interface, o.Gateway, o.Comment, o.Color);
}

void TStaticRouteList::Assign(const TStaticRouteList& other)
{
    DefaultGateway = other.DefaultGateway;
    DefaultGatewayComment = other.DefaultGatewayComment;
    TObjectList<TStaticRoute>::Assign(other);
}

TStaticRoute* TStaticRouteList::FindByRemote(std::string_view remote) const
{
    for (int i = 0; i < Count(); ++i)
        if (SameText(GetItem(i)->Remote, remote))
            return GetItem(i);
    return nullptr;
}

TStaticRoute* TStaticRouteList::AddRoute(std::string_view remote, std::string_view interfaceId,
                                         std::string_view gateway, std::string_view comment, TColor color)
{
    return Add(std::make_unique<TStaticRoute>(TStaticRoute{
        std::string(remote), std::string(interfaceId), std::string(gateway), std::string(comment), color}));
}

bool TStaticRouteList::Differs(const TStaticRouteList& other) const
{
    return DefaultGateway != other.DefaultGateway || DefaultGatewayComment != other.DefaultGatewayComment ||
           ItemsDiffer(*this, other);
}

std::string TGateway::GetAddArguments(bool principal, int position) const
{
    std::string text = "Host=" + QuoteCommandValue(Host) + typeArgument(principal);
    if (position >= 0)
        text += " Pos=" + std::to_string(position);
    if (!Check.empty())
        text += " Check=" + QuoteCommandValue(Check);
    return text + " Comment=" + QuoteCommandValue(Comment);
}

std::string TGateway::GetRemoveArguments(bool principal) const
{
    return "Host=" + QuoteCommandValue(Host) + typeArgument(principal);
}

TGateway* TGatewayList::FindByHost(std::string_view host) const
{
    for (int i = 0; i < Count(); ++i)
        if (SameText(GetItem(i)->Host, host))
            return GetItem(i);
    return nullptr;
}

bool TGateway::Differs(const TGateway& o) const
{
    return std::tie(Host, Check, Comment) != std::tie(o.Host, o.Check, o.Comment);
}

bool TGatewayList::Differs(const TGatewayList& other) const
{
    return ItemsDiffer(*this, other);
}

void TGatewayConfig::Clear()
{
    State = false;
    Principal.Clear();
    Backup.Clear();
    GatewayThreshold = 0;
}

void TGatewayConfig::Assign(const TGatewayConfig& other)
{
    State = other.State;
    Principal.Assign(other.Principal);
    Backup.Assign(other.Backup);
    GatewayThreshold = other.GatewayThreshold;
}

void TGatewayConfig::LoadFromAnswer(const TStringList& lines)
{
    Clear();
    TSections answer;
    answer.LoadFromStrings(lines);
    State = answer.ReadBool("Config", "State", false);
    GatewayThreshold = answer.ReadInteger("Config", "GatewayThreshold", 1);
    for (const bool principal : {true, false}) {
        for (const std::string& line : answer.ReadSectionLines(principal ? "PrincipalGateway" : "BackupGateway")) {
            const size_t equals = line.find('=');
            if (equals == std::string::npos)
                continue;
            TZelParser parser = TZelParser::CreateDefault();
            parser.SetTextStr(line);
            TGateway* gateway = AddGateway(parser.ReadString(Trim(line.substr(0, equals)), ""), principal);
            gateway->Check = parser.ReadString("Check", "");
            gateway->Comment = parser.ReadString("Comment", "");
        }
    }
}

TGateway* TGatewayConfig::AddGateway(std::string_view host, bool principal)
{
    TGateway* gateway = (principal ? Principal : Backup).Add();
    gateway->Host = host;
    return gateway;
}

std::unique_ptr<TGateway> TGatewayConfig::Extract(const TGateway* gateway)
{
    if (auto taken = Principal.Extract(gateway))
        return taken;
    return Backup.Extract(gateway);
}

bool TGatewayConfig::Differs(const TGatewayConfig& o) const
{
    return State != o.State || Principal.Differs(o.Principal) || Backup.Differs(o.Backup) ||
           GatewayThreshold != o.GatewayThreshold;
}

void TRouting::Clear()
{
    Routes.Clear();
    Routes.DefaultGateway.clear();
    Routes.DefaultGatewayComment.clear();
    Gateways.Clear();
}

void TRouting::Assign(const TRouting& other)
{
    Routes.Assign(other.Routes);
    Gateways.Assign(other.Gateways);
}

bool TRouting::Differs(const TRouting& other) const
{
    return Routes.Differs(other.Routes) || Gateways.Differs(other.Gateways);
}
