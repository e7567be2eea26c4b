#include "firewall/modules/src/network/ONetworkV5_0.h"

#include "commonlib/ZelString.h"


namespace ONetworkV5_0 {

std::unique_ptr<TStaticNetworkObject> TStaticNetworkObject::Clone() const
{
    auto copy = std::make_unique<TStaticNetworkObject>();
    copy->Assign(*this);
    return copy;
}

std::string TStaticNetworkObject::FindMacAddress(std::string_view interfaceId) const
{
    for (int i = 0; i < MacObjects.Count(); ++i)
        if (SameText(MacObjects.GetItem(i)->InterfaceId, interfaceId))
            return MacObjects.GetItem(i)->MacAddress;
    return {};
}

TStaticRoute* TStaticRouteList::Add(std::string_view remote, std::string_view interfaceId, std::string_view gateway,
                                    std::string_view comment, TColor color)
{
    return TObjectList<TStaticRoute>::Add(std::make_unique<TStaticRoute>(TStaticRoute{
        std::string(remote), std::string(interfaceId), std::string(gateway), std::string(comment), color}));
}

std::unique_ptr<TStaticRouteList> TStaticRouteList::Clone() const
{
    auto copy = std::make_unique<TStaticRouteList>();
    copy->Assign(*this);
    return copy;
}

void TNetworkConfig::Clear()
{
    interfaces_->Clear();
    routes_->Clear();
}

void TNetworkConfig::Assign(const TNetworkConfig& other)
{
    if (&other == this)
        return;
    RouterGateway = other.RouterGateway;
    RouterComment = other.RouterComment;
    routes_ = other.routes_->Clone();
    staticNetwork_ = other.staticNetwork_->Clone();
    interfaces_ = other.interfaces_->Clone();
}

std::unique_ptr<TNetworkConfig> TNetworkConfig::Clone() const
{
    auto copy = std::make_unique<TNetworkConfig>();
    copy->Assign(*this);
    return copy;
}

void TNetworkConfig::SetInterfaceCounts(int32_t dialups, int32_t vlans, int32_t loopbacks, int32_t realInterfaces,
                                        int32_t serials)
{
    DialupCount = dialups;
    VlanCount = vlans;
    LoopbackCount = loopbacks;
    RealInterfaceCount = realInterfaces;
    SerialCount = serials;
}

std::string TNetworkConfig::FirstRealInterfaceName() const
{
    const auto& real = interfaces_->RealInterfaces;
    return real.Count() > 0 ? real.GetItem(0)->Name : std::string();
}

std::string TNetworkConfig::RealInterfaceNames() const
{
    std::string names;
    for (int i = 0; i < interfaces_->RealInterfaces.Count(); ++i)
        names += interfaces_->RealInterfaces.GetItem(i)->Name + "\r\n";
    return Trim(names);
}

} // namespace ONetworkV5_0
