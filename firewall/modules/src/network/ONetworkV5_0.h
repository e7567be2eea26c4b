#pragma once

// The network configuration of the older firmware family: interfaces, static
// routes and router settings of the network file.

#include "commonlib/ObjectList.h"
#include "commonlib/ZelSection.h"
#include "firewall/modules/src/network/OInterfacesV5_0.h"
#include "firewall/modules/src/network/ORouting.h"

#include <memory>
#include <string>
#include <string_view>

namespace ONetworkV5_0 {

using OInterfacesV5_0::TInterfaceList;

// The MAC address an interface had.
class TMacObject {
public:
    std::string MacAddress;
    std::string InterfaceId;

    void Assign(const TMacObject& other) { *this = other; }
};

class TStaticNetworkObject {
public:
    TObjectList<TMacObject> MacObjects;

    void Clear() { MacObjects.Clear(); }
    void Assign(const TStaticNetworkObject& other) { MacObjects.Assign(other.MacObjects); }
    std::unique_ptr<TStaticNetworkObject> Clone() const;
    // The MAC address of the first entry of that interface (without regard to
    // case); empty when none.
    std::string FindMacAddress(std::string_view interfaceId) const;
};

// The route record is the current family's.
using ::TStaticRoute;

class TStaticRouteList : public TObjectList<TStaticRoute> {
public:
    using TObjectList<TStaticRoute>::Add;
    TStaticRoute* Add(std::string_view remote, std::string_view interfaceId, std::string_view gateway,
                      std::string_view comment, TColor color);
    std::unique_ptr<TStaticRouteList> Clone() const;
};

class TNetworkConfig {
public:
    TNetworkConfig() = default;
    TNetworkConfig(const TNetworkConfig&) = delete;
    TNetworkConfig& operator=(const TNetworkConfig&) = delete;

    TSections Sections;
    int32_t DialupCount = 0;
    int32_t VlanCount = 0;
    int32_t LoopbackCount = 0;
    int32_t RealInterfaceCount = 0;
    int32_t SerialCount = 0;
    std::string RouterGateway;
    std::string RouterComment;

    TInterfaceList& Interfaces() { return *interfaces_; }
    const TInterfaceList& Interfaces() const { return *interfaces_; }
    TStaticRouteList& StaticRoutes() { return *routes_; }
    const TStaticRouteList& StaticRoutes() const { return *routes_; }
    TStaticNetworkObject& StaticNetwork() { return *staticNetwork_; }
    const TStaticNetworkObject& StaticNetwork() const { return *staticNetwork_; }

    // The interfaces and the static routes (the static network entries stay).
    void Clear();
    // Router settings and copies of the routes, the static network entries and
    // the interfaces; the counts stay.
    void Assign(const TNetworkConfig& other);
    std::unique_ptr<TNetworkConfig> Clone() const;
    void SetInterfaceCounts(int32_t dialups, int32_t vlans, int32_t loopbacks, int32_t realInterfaces,
                            int32_t serials);
    // The name of the first physical interface, empty when there is none.
    std::string FirstRealInterfaceName() const;
    // The names of the physical interfaces, each followed by CR LF, trimmed.
    std::string RealInterfaceNames() const;

private:
    std::unique_ptr<TInterfaceList> interfaces_ = std::make_unique<TInterfaceList>();
    std::unique_ptr<TStaticRouteList> routes_ = std::make_unique<TStaticRouteList>();
    std::unique_ptr<TStaticNetworkObject> staticNetwork_ = std::make_unique<TStaticNetworkObject>();
};

} // namespace ONetworkV5_0
