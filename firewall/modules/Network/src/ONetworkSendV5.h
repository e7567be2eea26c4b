#pragma once

// Sending the network configuration of an appliance of command version 1
// once it passed its checks: what changed against the configuration as it
// was read (the snapshot), the upload of the network file, then either the
// restart that important changes call for or the activation of exactly the
// parts that changed.

#include "commonlib/FileSystemName.h"
#include "firewall/modules/Network/src/ONetworkCheckV5.h"
#include "firewall/modules/src/network/ONetworkV5_0.h"

#include <cstdint>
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
TPath StaticRoutesFileName(const TFirewallSession& session);

enum class TSendResult {
    Declined, // the administrator did not confirm: nothing sent
    Ok,
    Abort,    // the upload, the restart or the network activation failed
    Refused,  // another step was refused (shown): the window stays open
};

// The steps after the upload, as bits of a set.
enum TSendStep : uint16_t {
    ssProxy = 0x1,          // "CONFIG ACTIVATE proxy"
    ssNetwork = 0x2,
    ssFilterSlot = 0x4,     // the active slot of a kind reactivated
    ssNatSlot = 0x8,
    ssUrlSlot = 0x10,
    ssVpnSlot = 0x20,
    ssDns = 0x40,
    ssLoadBalancing = 0x80, // the intrusion-prevention settings of the dial-ups
    ssDialup = 0x100,
    ssRoutes = 0x200,
};

// What a sending leaves for the next one of the same window.
struct TSendProgress {
    bool Uploaded = false; // the appliance accepted a network file of this window
    uint16_t Pending = 0;  // the steps it refused since (TSendStep bits)
};

// The sequence after the checks, on the session's configuration: confirm,
// renumber, propose the MSS limit the dial-ups need, upload; once the
// network file is accepted, carry renamed interfaces into the rules and the
// automatic interface objects, then restart or activate what changed, the
// dial-ups' load balancing and the reactivation of the slots chosen
// included. The snapshot then becomes the configuration sent; the steps
// refused stay pending in progress, and a sending with nothing changed since
// only tries those again. bridges: the bridges in tree order; zel: the
// intrusion-prevention settings as the window read them.
TSendResult SendConfiguration(TFirewallSession& session, TNetworkConfig& config, TNetworkConfig& snapshot,
                              const std::vector<OInterfacesV5_0::TBridge*>& bridges, OZEL::TZELConfig& zel,
                              TSendProgress& progress);

} // namespace ONetworkSendV5
