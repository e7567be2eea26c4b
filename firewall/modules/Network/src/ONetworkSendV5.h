#pragma once

// Sending the network configuration of an appliance of command version 1
// once it passed its checks: what changed against the configuration as it
// was read (the snapshot), the upload of the network file, then either the
// restart that important changes call for or the activation of exactly the
// parts that changed.

#include "firewall/modules/Network/src/ONetworkCheckV5.h"
#include "firewall/modules/src/network/ONetworkV5_0.h"

#include <optional>
#include <string>

#include <vector>

class TFirewallSession;
namespace OFWObjectsV5_0 {
class TDoubleNameList;
}
namespace OZEL {
class TZELConfig;
}

namespace ONetworkSendV5 {

using ONetworkV5_0::TNetworkConfig;

// Some valid interface of the snapshot still exists under its system name
// with another name, and no interface carries its old name any more.
bool NamesChanged(const TNetworkConfig& edited, const TNetworkConfig& snapshot);
// (old name, new name, kind: 0 Ethernet, 1 VLAN, 2 bridge) of the renamed
// bridges, Ethernet interfaces and VLANs.
void CollectRenames(const TNetworkConfig& edited, const TNetworkConfig& snapshot,
                    OFWObjectsV5_0::TDoubleNameList& renames);
// Static routes leaving by a renamed Ethernet interface or VLAN take its new name.
void RenameRouteInterfaces(TNetworkConfig& config, const OFWObjectsV5_0::TDoubleNameList& renames);
// A bridge or a VLAN of the snapshot is gone under both its name and its system name.
bool ObjectsRemoved(const TNetworkConfig& edited, const TNetworkConfig& snapshot);
// Changes that may need the appliance to restart: Ethernet interfaces,
// kinds, protection, media, bridge membership, static addresses.
bool RebootProposed(const TNetworkConfig& edited, const TNetworkConfig& snapshot);
bool DialupsDiffer(const TNetworkConfig& edited, const TNetworkConfig& snapshot);
// The router gateway or the static routes.
bool RoutingDiffers(const TNetworkConfig& edited, const TNetworkConfig& snapshot);
// The bridges get "Bridge0", "Bridge1"... in the order given (the tree's);
// the dial-ups "Dialup0"... in the order of their numbers.
void Renumber(TNetworkConfig& config, const std::vector<OInterfacesV5_0::TBridge*>& bridges);

// The first HA link of the appliance when it is a member of an active pair
// (empty otherwise); false, the error shown, when its HA settings cannot be read.
bool ReadHALink(TFirewallSession& session, std::optional<ONetworkCheckV5::THALink>& link);
// The name proposed for the export of the static routes: the appliance's
// name, or its serial number when it has none, and "-StaticRoutes"; a "/",
// a "\\" or a control character becomes "_".
std::string StaticRoutesFileName(const TFirewallSession& session);

enum class TSendResult {
    Declined, // the administrator did not confirm: nothing sent
    Ok,
    Abort,    // the upload, the restart or the network activation failed
    Refused,  // another activation was refused (shown): the window stays open
};

// The sequence after the checks, on the session's configuration: confirm,
// carry renamed interfaces into the rules (and offer their reactivation),
// regenerate the automatic interface objects, renumber, propose the MSS
// limit the dial-ups need, upload, then restart or activate, the dial-ups'
// load balancing included. bridges: the bridges in tree order; zel: the
// intrusion-prevention settings as the window read them.
TSendResult SendConfiguration(TFirewallSession& session, TNetworkConfig& config, const TNetworkConfig& snapshot,
                              const std::vector<OInterfacesV5_0::TBridge*>& bridges, OZEL::TZELConfig& zel);

} // namespace ONetworkSendV5
