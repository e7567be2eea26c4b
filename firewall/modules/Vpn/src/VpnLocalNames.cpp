/*
 * Builds the list of names for the appliance's own end of a tunnel from the session's network
 * model, and tests whether a given name is one of them. Two overloads of LocalNames walk the newer
 * and the older interface model and yield names of the same form; SessionNames picks between them
 * by command version. Listing leaves hidden interfaces out, while checking counts them in.
 */
#include "firewall/modules/Vpn/src/VpnLocalNames.h"

#include "commonlib/ZelString.h"
#include "firewall/modules/src/OFirewallSession.h"
#include "firewall/modules/src/model/OFWObjectV2.h"
#include "firewall/modules/src/network/ONetwork.h"
#include "firewall/modules/src/network/ONetworkV5_0.h"

#include <algorithm>

namespace {

constexpr std::string_view kDialups = "Firewall_dialups";

// "Firewall_<name>" and one alias per further address.
template <class Interface> void AddWithAliases(std::vector<std::string>& names, const Interface& item)
{
    const std::string base = "Firewall_" + item.Name;
    names.push_back(base);
    for (int k = 1; k < item.Addresses.Count(); ++k)
        names.push_back(base + "_" + std::to_string(k));
}

// A bridge without a name gives the single entry "Firewall", with no aliases however many
// addresses it has.
template <class Interface> void AddBridge(std::vector<std::string>& names, const Interface& bridge)
{
    if (bridge.Name.empty())
        names.emplace_back("Firewall");
    else
        AddWithAliases(names, bridge);
}

std::string AnyName()
{
    return ObjectAny().GetName();
}

} // namespace

std::vector<std::string> LocalNames(const TInterfaces& interfaces, bool specialNames, bool withHidden)
{
    std::vector<std::string> names;
    if (specialNames)
        names.emplace_back(kDialups);
    for (int i = 0; i < interfaces.Bridges.Count(); ++i)
        if (const TBridge* b = interfaces.Bridges.GetItem(i); withHidden || !b->Hidden)
            AddBridge(names, *b);
    // Members of a bridge stay out even with withHidden set; that flag only brings back hidden
    // interfaces.
    for (int i = 0; i < interfaces.Ethernets.Count(); ++i)
        if (const TEthernet* e = interfaces.Ethernets.GetItem(i); (withHidden || !e->Hidden) && !e->IsBridgeMember())
            AddWithAliases(names, *e);
    // VLANs and dial-ups give one name apiece: no aliases, and no test for hidden ones.
    for (int i = 0; i < interfaces.VLans.Count(); ++i)
        names.push_back("Firewall_" + interfaces.VLans.GetItem(i)->Name);
    for (int i = 0; i < interfaces.Dialups.Count(); ++i)
        names.push_back("Firewall_" + interfaces.Dialups.GetItem(i)->Name);
    if (specialNames)
        names.push_back(AnyName());
    return names;
}

std::vector<std::string> LocalNames(const OInterfacesV5_0::TInterfaceList& interfaces, bool specialNames,
                                    bool withHidden)
{
    std::vector<std::string> names;
    if (specialNames)
        names.emplace_back(kDialups);
    for (int i = 0; i < interfaces.Bridges.Count(); ++i)
        if (const auto* b = interfaces.Bridges.GetItem(i); withHidden || !b->Excluded)
            AddBridge(names, *b);
    for (int i = 0; i < interfaces.RealInterfaces.Count(); ++i)
        if (const auto* r = interfaces.RealInterfaces.GetItem(i); (withHidden || !r->Excluded) && !r->Bridge)
            AddWithAliases(names, *r);
    for (int i = 0; i < interfaces.Dialups.Count(); ++i)
        names.push_back("Firewall_" + interfaces.Dialups.GetItem(i)->Name);
    if (specialNames)
        names.push_back(AnyName());
    return names;
}

namespace {

std::vector<std::string> SessionNames(TFirewallSession& session, bool specialNames, bool withHidden)
{
    if (session.GetCommandVersion() == 1)
        return LocalNames(session.GetNetworkConfigV5().Interfaces(), specialNames, withHidden);
    return LocalNames(session.GetNetworkConfig().Interfaces(), specialNames, withHidden);
}

} // namespace

std::vector<std::string> ListLocalNames(TFirewallSession& session, bool specialNames)
{
    return SessionNames(session, specialNames, false);
}

bool IsLocalName(std::string_view name, const std::vector<std::string>& namesWithHidden, bool specialNames)
{
    // The special names are settled by the flag before the list is searched, so it does not matter
    // whether namesWithHidden contains them. An interface whose name produces "Firewall_dialups"
    // is judged by the flag as well.
    if (SameText(name, kDialups) || SameText(name, AnyName()))
        return specialNames;
    return std::any_of(namesWithHidden.begin(), namesWithHidden.end(),
                       [&](const std::string& known) { return SameText(known, name); });
}

bool IsLocalName(std::string_view name, TFirewallSession& session, bool specialNames)
{
    // Asks for the names with hidden interfaces, so a name stays valid after its interface has
    // been hidden. The list is rebuilt on each call; to check many names, build it once and use
    // the other overload.
    return IsLocalName(name, SessionNames(session, false, true), specialNames);
}
