#include "firewall/modules/Network/src/ONetworkCmd.h"

#include "firewall/modules/Route/src/ORouteCmd.h"
#include "firewall/modules/src/OFirewallSession.h"
#include "firewall/modules/src/network/OBridge.h"
#include "firewall/modules/src/network/OEthernet.h"
#include "firewall/modules/src/network/ONetwork.h"
#include "firewall/modules/src/network/OVLan.h"

#include "commonlib/Format.h"
#include "commonlib/MessageTable.h"
#include "commonlib/ZelSection.h"
#include "commonlib/ZelString.h"

#include <functional>
#include <unordered_map>
#include <vector>

namespace {

void ReadLimits(TSections& answer, const char* section, TInterfaceLimits& limits)
{
    limits.ModelLimit = answer.ReadInteger(section, "ModelLimit", 0);
    limits.CurrentMax = answer.ReadInteger(section, "CurrentMax", 0);
    limits.NextMax = answer.ReadInteger(section, "NextMax", 0);
    limits.Step = answer.ReadInteger(section, "Step", 0);
}

// The raw lines of every section, read in one pass (the first section of a
// name counts), keyed by the name in lower case.
std::unordered_map<std::string, TStringList> SectionLines(const TSections& answer)
{
    std::unordered_map<std::string, TStringList> sections;
    TStringList* current = nullptr;
    std::string name;
    for (int i = 0; i < answer.Count(); ++i) {
        if (answer.IsSectionHeader(answer[i], name)) {
            auto [at, added] = sections.try_emplace(LowerCaseStr(name));
            current = added ? &at->second : nullptr;
        } else if (current) {
            current->Add(answer[i]);
        }
    }
    return sections;
}

TSections SectionsOf(const TStringList& lines)
{
    TSections sections;
    sections.LoadFromStrings(lines);
    return sections;
}

} // namespace

bool TNetworkCmd::Load(TNetworkConfig& config, const TAnswerHandler* onAnswer)
{
    if (onAnswer && *onAnswer)
        return ConfigDownloadAsync("network", GetCmdId(kDownloadIndex), *onAnswer, 1);
    if (!LoadLimits(config) || !LoadInterfaces(config))
        return false;
    TRouteCmd routes(Session());
    if (!routes.RouteShow(config))
        return false;
    return Session()->GetCommandVersion() < 6 || routes.GatewayShow(config.Routing.Gateways);
}

void TNetworkCmd::Decode(TNetworkConfig& config)
{
    config.Interfaces().Clear();
    config.Routing.Clear();
    TStringList lines;
    lines.SetTextStr(Session()->GetLastAnswer());
    DecodeInterfaces(SectionsOf(lines), config.Interfaces());
    TRouteCmd::ParseRoutes(config.Routing.Routes, lines);
}

bool TNetworkCmd::LoadLimits(TNetworkConfig& config)
{
    if (Session()->GetCommandVersion() < 7)
        return true;
    TStringList answer;
    if (!SendCommandToList("CONFIG NETWORK INTERFACE LIMIT SHOW", &answer, 1, 0, 1))
        return false;
    TSections sections = SectionsOf(answer);
    DecodeLimits(sections, config.Interfaces());
    return true;
}

bool TNetworkCmd::LoadInterfaces(TNetworkConfig& config)
{
    TStringList answer;
    if (!SendCommandToList("CONFIG NETWORK INTERFACE SHOW", &answer, 1, 0, 1))
        return false;
    DecodeInterfaces(SectionsOf(answer), config.Interfaces());
    return true;
}

bool TNetworkCmd::SetPptpLimit(int32_t maximum)
{
    return SendCommand("CONFIG NETWORK INTERFACE LIMIT SET type=pptp currentmax=" + std::to_string(maximum));
}

bool TNetworkCmd::SetVlanLimit(int32_t maximum)
{
    return SendCommand("CONFIG NETWORK INTERFACE LIMIT SET type=vlan currentmax=" + std::to_string(maximum));
}

void TNetworkCmd::DecodeLimits(TSections& answer, TInterfaces& interfaces)
{
    ReadLimits(answer, "Vlan", interfaces.VlanLimits);
    ReadLimits(answer, "Pptp", interfaces.PptpLimits);
}

void TNetworkCmd::DecodeInterfaces(const TSections& answer, TInterfaces& interfaces)
{
    interfaces.Clear();
    using TAdd = std::function<TInterface*(const std::string&)>;
    const std::pair<const char*, TAdd> kinds[] = {
        {"Dialup", [&](const std::string& id) -> TInterface* { return interfaces.AddDialup(id); }},
        {"Bridge", [&](const std::string& id) -> TInterface* { return interfaces.AddBridge(id); }},
        {"Ethernet", [&](const std::string& id) -> TInterface* { return interfaces.AddEthernet(id); }},
        {"Wifi", [&](const std::string& id) -> TInterface* { return interfaces.AddWifi(id); }},
        {"Loopback", [&](const std::string& id) -> TInterface* { return interfaces.AddLoopback(id); }},
        {"Serial", [&](const std::string& id) -> TInterface* { return interfaces.AddSerial(id); }},
        {"Vlan", [&](const std::string& id) -> TInterface* { return interfaces.AddVLan(id); }},
    };
    const auto sections = SectionLines(answer);
    std::vector<TInterface*> orphans;
    for (const auto& [prefix, add] : kinds) {
        for (const std::string& section : answer.GetNumberedSections(prefix)) {
            TInterface* item = add(section);
            const TStringList& lines = sections.at(LowerCaseStr(section));
            const bool lanMember = item->Kind == ikEthernet || item->Kind == ikWifi;
            if (lanMember && Trim(lines.Text()).empty())
                item->State = false;
            else
                item->LoadFromAnswer(lines, interfaces.FreeColor());
            if (!TInterfaces::CanBeBridgeMember(item))
                continue;
            TInterfaceAnswer keys(lines);
            TInterfaces::SetBridgeOf(item, interfaces.FindBridge(keys.String("Bridge")));
            if (auto* vlan = dynamic_cast<TVLan*>(item)) {
                vlan->Physical = interfaces.FindEthernet(keys.String("Physical"));
                if (!vlan->Physical)
                    orphans.push_back(item);
            }
        }
    }
    for (TInterface* orphan : orphans)
        interfaces.Remove(orphan);
    KeepSingleDhcpDefaultRoute(interfaces);
}

void TNetworkCmd::KeepSingleDhcpDefaultRoute(TInterfaces& interfaces)
{
    TInterface* kept = nullptr;
    int found = 0;
    for (int i = 0; i < interfaces.GetCount(); ++i) {
        TInterface* item = interfaces.GetInterface(i);
        if (!item->IsLanKind() || !item->State || !item->IsDHCP() || !item->GetDHCPRequestGW())
            continue;
        if (++found == 1)
            kept = item;
        else
            item->SetDHCPRequestGW(false);
    }
    if (found > 1 && !Session()->NoMessages)
        Session()->ShowMessage(Format(GlobalTranslationContainer().GetMessage(113), {kept->Name}), 1, 2);
}
