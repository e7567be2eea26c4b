/*
 * Turns changes to network interfaces, addresses, limits and L2TP routes into command lines for
 * the appliance, and turns its answers back into the model. Reading goes from a fresh answer, or
 * from the last downloaded one, through SectionsOf to DecodeInterfaces, which links bridge members
 * and VLANs to interfaces decoded earlier in the same pass. Writing goes through InterfaceLine,
 * which puts the interface name in front of arguments built by a callback; a value that cannot
 * travel raises ECommandValueError while the line is still being built. CommitInterface and the
 * LNS route methods also keep the caller's copy in step, changing it after the appliance has
 * accepted a line. Activation is a separate step that the other methods do not call.
 */
#include "firewall/modules/Network/src/ONetworkCmd.h"

#include "firewall/modules/src/network/ORouteCmd.h"
#include "firewall/modules/src/OFirewallSession.h"
#include "firewall/modules/src/model/OFWObjectCmd.h"
#include "firewall/modules/src/CommandValue.h"
#include "firewall/modules/src/network/OBridge.h"
#include "firewall/modules/src/network/ODialup.h"
#include "firewall/modules/src/network/OEthernet.h"
#include "firewall/modules/src/network/ONetwork.h"
#include "firewall/modules/src/network/OVLan.h"

#include "commonlib/Format.h"
#include "commonlib/MessageTable.h"
#include "commonlib/ZelSection.h"
#include "commonlib/ZelString.h"

#include <algorithm>
#include <functional>
#include <unordered_map>
#include <vector>

namespace {

// A key or section that is missing reads as 0, so an old value in limits does not survive a new
// answer.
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
    // Null means that lines are being skipped: before the first header, and inside a section whose
    // name was already seen. The pointer may be kept across insertions because unordered_map does
    // not move its elements when it grows.
    TStringList* current = nullptr;
    std::string name;
    for (int i = 0; i < answer.Count(); ++i) {
        if (answer.IsSectionHeader(answer[i], name)) {
            auto [at, added] = sections.try_emplace(LowerCaseStr(name));
            // A repeated header does not extend the first section; its lines are dropped until the
            // next new name. With [Vlan1], [Bridge0], [vlan1], the third section is ignored
            // because both spellings share the key "vlan1".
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

// Without a handler the model is filled step by step, so a failure at the routes leaves the new
// interfaces already in config. With a handler config is not touched here; the caller decodes
// later with Decode.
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

// Reads the session's last answer, so it has to run before another command replaces that answer.
// The interface limits and the gateways are not filled on this path, unlike in the direct Load.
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
    // Older versions are not asked: nothing is sent, the limits keep their values and the result
    // is still true, so that Load goes on to the interfaces.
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

bool TNetworkCmd::Activate()
{
    return SendCommand("CONFIG NETWORK ACTIVATE");
}

bool TNetworkCmd::ActivateCancel()
{
    return SendCommand("CONFIG NETWORK ACTIVATE CANCEL");
}

// With an empty name and the device "Ethernet0", the command "CONFIG NETWORK INTERFACE REMOVE"
// becomes "CONFIG NETWORK INTERFACE REMOVE ifname=Ethernet0". The callback may be empty, as
// RemoveInterface passes it, and an empty argument text adds no trailing space.
std::string TNetworkCmd::InterfaceLine(const std::string& command, const std::string& name, const std::string& device,
                                       const std::function<std::string()>& arguments)
{
    TInterfaceArgs args;
    args.Word("ifname", name.empty() ? device : name);
    std::string line = command + " " + args.Text();
    if (const std::string rest = arguments ? arguments() : std::string(); !rest.empty())
        line += " " + rest;
    return line;
}

bool TNetworkCmd::SendInterfaceCommand(const std::string& command, const std::string& name, const std::string& device,
                                       const std::function<std::string()>& arguments)
{
    // The line is built inside the callback, so a value that cannot travel is raised within
    // SendBuiltCommand and not in the code that called this method.
    return SendBuiltCommand([&] { return InterfaceLine(command, name, device, arguments); });
}

bool TNetworkCmd::CreateInterface(const TInterface& item, const std::vector<const TInterface*>* members)
{
    if (item.Kind != ikDialup && item.Kind != ikBridge && item.Kind != ikVLan && item.Kind != ikWifi)
        return false;
    const TCommandVersion version = Session()->GetCommandVersion();
    // A new interface is addressed by its identifier, not by its Name, and no fallback device is
    // given.
    return SendInterfaceCommand("CONFIG NETWORK INTERFACE CREATE", item.Identifier, {}, [&] {
        std::string arguments = item.GetCreateArguments(version);
        // A null members pointer leaves the key out, while a list that is given but empty still
        // adds "Interfaces=". A member with an empty identifier is refused instead of leaving a
        // gap between two commas.
        if (item.Kind == ikBridge && members) {
            // Each member one plain word, joined by commas.
            TStringList devices;
            for (const TInterface* member : *members)
                devices.Add(ListItemCommandField("Interfaces", member->Identifier, TEmptyItem::Refused));
            arguments += " Interfaces=" + JoinStrings(",", devices, true);
        }
        return arguments;
    });
}

std::string TNetworkCmd::UpdateLine(const TInterface& item, const TInterface& reference) const
{
    // The differences are worked out first because they decide whether there is a line at all. An
    // empty result is the sign for nothing to send, and both UpdateInterface and CommitInterface
    // test for it.
    const std::string changes = item.GetChanges(Session()->GetCommandVersion(), reference);
    if (changes.empty())
        return {};
    return InterfaceLine("CONFIG NETWORK INTERFACE UPDATE", reference.Name, reference.Identifier,
                         [&] { return changes; });
}

bool TNetworkCmd::UpdateInterface(const TInterface& item, const TInterface& reference)
{
    // Built here and not through SendBuiltCommand, because an empty line has to be told apart from
    // a refused one: empty counts as success without sending, refused returns through
    // RefuseCommand.
    std::string line;
    try {
        line = UpdateLine(item, reference);
    } catch (const ECommandValueError& e) {
        return RefuseCommand(e);
    }
    return line.empty() || SendCommand(line);
}

bool TNetworkCmd::RemoveInterface(const TInterface& item)
{
    return SendInterfaceCommand("CONFIG NETWORK INTERFACE REMOVE", item.Name, item.Identifier, {});
}

bool TNetworkCmd::CheckInterface(const std::string& name, std::string& text)
{
    TInterfaceArgs args;
    try {
        args.Word("ifname", name);
    } catch (const ECommandValueError& e) {
        return RefuseCommand(e);
    }
    return SendCommandToText("CONFIG NETWORK INTERFACE CHECK " + args.Text(), text, 1);
}

// The keys of a DHCP address depend on the command version: version 2 gets dhcprequestGW, versions
// 3 to 5 get both dhcprequestGW and RequestDNS, and from version 6 RequestDNS alone remains. A
// static address sends its address and mask instead; the comment goes with either form.
std::string TNetworkCmd::AddAddressLine(const std::string& name, const TAddress& address) const
{
    const TCommandVersion version = Session()->GetCommandVersion();
    return InterfaceLine("CONFIG NETWORK INTERFACE ADDRESS ADD", name, {}, [&] {
        TInterfaceArgs args;
        if (address.DHCP) {
            args.Word("address", "DHCP");
            args.Number("dhcpleasetime", address.DHCPLeaseTime);
            args.Quoted("dhcphostname", address.DHCPHostName);
            if (version < 6)
                args.Flag("dhcprequestGW", address.DHCPRequestGW);
            if (version > 2)
                args.Flag("RequestDNS", address.RequestDNS);
        } else {
            args.Quoted("address", address.Address);
            args.Quoted("mask", address.Mask);
        }
        args.Quoted("AddressComment", address.Comment);
        return args.Text();
    });
}

bool TNetworkCmd::AddAddress(const std::string& name, const TAddress& address)
{
    return SendBuiltCommand([&] { return AddAddressLine(name, address); });
}

// The entry is chosen by its position, which goes out as given, so the caller must use the
// appliance's numbering. The DHCP flag is not looked at: this form carries an address and a mask.
bool TNetworkCmd::UpdateAddress(const std::string& name, int position, const TAddress& address)
{
    return SendInterfaceCommand("CONFIG NETWORK INTERFACE ADDRESS UPDATE", name, {}, [&] {
        TInterfaceArgs args;
        args.Number("addrnb", position);
        args.Quoted("address", address.Address);
        args.Quoted("mask", address.Mask);
        args.Quoted("AddressComment", address.Comment);
        return args.Text();
    });
}

bool TNetworkCmd::RemoveAddress(const std::string& name, const TAddress& address)
{
    return SendInterfaceCommand("CONFIG NETWORK INTERFACE ADDRESS REMOVE", name, {}, [&] {
        TInterfaceArgs args;
        // An address is removed by its value, not by its position; a DHCP entry has no address of
        // its own to name and is removed by the word DHCP.
        args.Word("address", address.DHCP ? std::string("DHCP") : address.Address);
        return args.Text();
    });
}

// A DHCP entry is added when the appliance has none or has a different one. Static addresses go as
// a whole list or not at all: when the reference was on DHCP, or when it was a bridge member with
// fewer addresses. An interface taken out of a bridge with two addresses, against a reference
// holding none, gives two additions. The returned pointers lead into edited.Addresses and are
// valid as long as that list is unchanged.
std::vector<const TAddress*> TNetworkCmd::AddressAdditions(const TInterface& edited, const TInterface& reference)
{
    if (TInterfaces::GetBridgeOf(&edited))
        return {};
    if (!edited.IsLanKind() && edited.Kind != ikWifi)
        return {};
    const TAddressList& wanted = edited.Addresses;
    const TAddress* first = wanted.Count() > 0 ? wanted.GetItem(0) : nullptr;
    const TAddress* known = reference.Addresses.Count() > 0 ? reference.Addresses.GetItem(0) : nullptr;
    if (!first)
        return {};
    std::vector<const TAddress*> additions;
    const bool knownDhcp = known && known->DHCP;
    if (first->DHCP) {
        // When knownDhcp is true, known is not null, so the order of the two tests protects the
        // dereference.
        if (!knownDhcp || first->Differs(*known))
            additions.push_back(first);
    } else if (knownDhcp ||
               (TInterfaces::GetBridgeOf(&reference) && reference.Addresses.Count() < wanted.Count())) {
        for (int i = 0; i < wanted.Count(); ++i)
            additions.push_back(wanted.GetItem(i));
    }
    return additions;
}

// Neither sent nor addressError is set to false here, so the caller must initialise both. A failed
// address still returns true and shows in addressError alone. The reference gains the accepted
// addresses, but its name and other keys are not brought up to date here, even after an accepted
// update.
bool TNetworkCmd::CommitInterface(const TInterface& edited, TInterface& reference, bool addresses, bool& sent,
                                  bool& addressError)
{
    std::string update;
    std::vector<const TAddress*> additions;
    std::vector<std::string> additionLines;
    try {
        update = UpdateLine(edited, reference);
        if (addresses)
            additions = AddressAdditions(edited, reference);
        // After the update the appliance knows the interface by its edited name.
        for (const TAddress* address : additions)
            additionLines.push_back(AddAddressLine(edited.Name, *address));
    } catch (const ECommandValueError& e) {
        return RefuseCommand(e);
    }
    if (!update.empty()) {
        if (!SendCommand(update))
            return false;
        sent = true;
    }
    // additionLines and additions run in parallel: line i was built from address i, so the
    // accepted line tells which address to copy into the reference.
    for (size_t i = 0; i < additionLines.size(); ++i) {
        if (SendCommand(additionLines[i])) {
            reference.Addresses.Add()->Assign(*additions[i]);
            sent = true;
        } else {
            addressError = true;
        }
    }
    return true;
}

bool TNetworkCmd::EnsureLnsRoute(TStaticRouteList& routes, const std::string& lns, const std::string& gateway,
                                 const std::string& interfaceName, bool& changed)
{
    TRouteCmd command(Session());
    if (TStaticRoute* route = routes.FindByRemote(lns)) {
        // A route that already leads through the wanted interface and gateway is left alone,
        // without a command and without touching changed.
        if (SameText(route->Interface, interfaceName) && SameText(route->Gateway, gateway))
            return true;
        if (!command.RemoveStaticRoute(*route))
            return false;
        // Set before the new route is sent: if RouteAdd then fails, the old route is already gone
        // and the caller must still learn that something changed.
        changed = true;
        routes.Extract(route);
    }
    TStaticRoute wanted;
    wanted.Remote = lns;
    wanted.Interface = interfaceName;
    wanted.Gateway = gateway;
    if (!command.RouteAdd(wanted))
        return false;
    // The list takes the route after the appliance has accepted it. The text "L2TP" is given to
    // the list entry here and is not set on the route that is sent.
    routes.AddRoute(lns, interfaceName, gateway, "L2TP", 0);
    changed = true;
    return true;
}

bool TNetworkCmd::UpdateL2TPRoutes(TNetworkConfig& config, const TDialup& dialup, bool& changed)
{
    // EnsureLnsRoute only ever raises the flag, so it is cleared once here and then collects the
    // result of the main and the backup route. It may be true even when this method returns false.
    changed = false;
    if (dialup.DialType != dtL2TP)
        return true;
    TStaticRouteList& routes = config.Routing.Routes;
    if (!EnsureLnsRoute(routes, dialup.L2TPServer, dialup.L2TPRouter, dialup.L2TPInterface, changed))
        return false;
    return dialup.L2TPBackupServer.empty() ||
           EnsureLnsRoute(routes, dialup.L2TPBackupServer, dialup.L2TPBackupRouter, dialup.L2TPBackupInterface, changed);
}

namespace {

// The LNS names of the valid L2TP dial-ups, main then backup, in list order.
std::vector<std::string> LnsNames(const TNetworkConfig& config)
{
    std::vector<std::string> names;
    const TDialupList& dialups = config.Interfaces().Dialups;
    for (int i = 0; i < dialups.Count(); ++i) {
        const TDialup* dialup = dialups.GetItem(i);
        // Invalid dial-ups are left out, so when the current configuration merely invalidates a
        // dial-up, its servers count as no longer used.
        if (!dialup->State || dialup->DialType != dtL2TP)
            continue;
        names.push_back(dialup->L2TPServer);
        if (!dialup->L2TPBackupServer.empty())
            names.push_back(dialup->L2TPBackupServer);
    }
    return names;
}

} // namespace

bool TNetworkCmd::RemoveUnusedLnsRoutes(const TNetworkConfig& saved, TNetworkConfig& current)
{
    // Starts from the saved names and strikes out those still in use, ignoring case. With saved
    // servers A and B and a current dial-up that uses B, the route to A alone is removed, even if
    // B has moved to another dial-up.
    std::vector<std::string> unused = LnsNames(saved);
    for (const std::string& used : LnsNames(current))
        std::erase_if(unused, [&](const std::string& name) { return SameText(name, used); });
    bool ok = true;
    TRouteCmd command(Session());
    TStaticRouteList& routes = current.Routing.Routes;
    for (const std::string& name : unused) {
        // No route is not a failure. It can happen when the same server was listed by two dial-ups
        // and its route went with the first.
        TStaticRoute* route = routes.FindByRemote(name);
        if (!route)
            continue;
        // A route whose removal is refused stays in the list, so the list keeps matching the
        // appliance.
        if (command.RemoveStaticRoute(*route))
            routes.Extract(route);
        else
            ok = false;
    }
    return ok;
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
    // The order of this table matters: bridges are decoded before the interfaces that name them in
    // "Bridge", and Ethernet interfaces before the VLANs that name them in "Physical". With VLANs
    // first, their physical interface would not be found and they would be dropped.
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
            // at() throws for an unknown name, so this lookup must use the same lower-case key
            // that SectionLines stores.
            const TStringList& lines = sections.at(LowerCaseStr(section));
            const bool lanMember = item->Kind == ikEthernet || item->Kind == ikWifi;
            // A blank Ethernet or Wi-Fi section still yields an entry, marked as not valid; its
            // keys are not loaded.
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
    // Removed after the loops, so that item stays valid while its section is read, but before the
    // default routes are compared; otherwise a dropped VLAN could be the one that keeps the
    // request.
    for (TInterface* orphan : orphans)
        interfaces.Remove(orphan);
    KeepSingleDhcpDefaultRoute(interfaces);
}

// First means first in the order of GetInterface. If three interfaces ask, the first stays, the
// other two lose the flag in the model and one message is shown; with a single one nothing
// changes. No command is sent to the appliance.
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
