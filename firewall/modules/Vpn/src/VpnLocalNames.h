#pragma once

// The names by which an IPsec tunnel designates the appliance's own end:
// "Firewall_" and an interface name, with "_1", "_2", ... for the
// interface's further addresses.

#include <string>
#include <string_view>
#include <vector>

class TFirewallSession;
class TInterfaces;
namespace OInterfacesV5_0 {
class TInterfaceList;
}

// In order: "Firewall_dialups" (special names only), the bridges (a bridge
// without a name is "Firewall"), the Ethernet interfaces outside bridges,
// the VLANs, the dial-ups, then the name of Any (special names only). Hidden
// interfaces are left out unless withHidden is set.
std::vector<std::string> LocalNames(const TInterfaces& interfaces, bool specialNames, bool withHidden);
// The older model: bridges, physical interfaces outside bridges and dial-ups;
// interfaces excluded by the network module are left out unless withHidden.
std::vector<std::string> LocalNames(const OInterfacesV5_0::TInterfaceList& interfaces, bool specialNames,
                                    bool withHidden);

// The session's model: the older one with command version 1.
std::vector<std::string> ListLocalNames(TFirewallSession& session, bool specialNames);
// A name the listing gives, hidden or excluded interfaces accepted too;
// "Firewall_dialups" and the name of Any only with special names. Letter
// case aside.
bool IsLocalName(std::string_view name, TFirewallSession& session, bool specialNames);
bool IsLocalName(std::string_view name, const std::vector<std::string>& namesWithHidden, bool specialNames);
