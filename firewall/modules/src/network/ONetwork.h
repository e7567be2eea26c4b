#pragma once

#include "commonlib/ZelSection.h"
#include "firewall/modules/src/network/OInterfaces.h"
#include "firewall/modules/src/network/ORouting.h"

#include <array>
#include <memory>
#include <string_view>

// Display names of the throughput presets of an interface, in order.
extern const std::array<std::string_view, 19> ThroughputPresetNames;

// The network configuration of an appliance: its interfaces, its routing and
// how many interface sections of each kind the appliance model has.
class TNetworkConfig {
public:
    TNetworkConfig() = default;
    TNetworkConfig(const TNetworkConfig&) = delete;
    TNetworkConfig& operator=(const TNetworkConfig&) = delete;

    TSections Sections; // kept for the network module
    int32_t DialupCount = 0;
    int32_t VlanCount = 0;
    int32_t LoopbackCount = 0;
    int32_t EthernetCount = 0;
    int32_t WifiCount = 0;
    int32_t SerialCount = 0;

    TInterfaces& Interfaces() { return *interfaces_; }
    const TInterfaces& Interfaces() const { return *interfaces_; }
    TRouting Routing;

    // The interfaces and the routing.
    void Clear();
    // The routing and the counts copied, the interfaces replaced by a clone.
    void Assign(const TNetworkConfig& other);
    void SetInterfaceCounts(int32_t dialups, int32_t vlans, int32_t loopbacks, int32_t ethernets, int32_t wifis,
                            int32_t serials);
    // A count, the interfaces or the routing differ.
    bool Differs(const TNetworkConfig& other) const;

private:
    std::unique_ptr<TInterfaces> interfaces_ = std::make_unique<TInterfaces>();
};
