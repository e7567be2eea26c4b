#include "firewall/modules/src/network/ONetwork.h"

#include <tuple>

const std::array<std::string_view, 19> ThroughputPresetNames{
    "<Customize>", "<Auto>", "56Kb/s modem", "ISDN 1B", "ISDN 2B", "10Mb/s",   "100Mb/s",
    "1Gb/s",       "T1",     "T2",           "T3",      "E1",      "E2",       "E3",
    "E4",          "ATM 155", "ATM 622",     "xDSL 512", "xDSL 1024",
};

void TNetworkConfig::Clear()
{
    interfaces_->Clear();
    Routing.Clear();
}

void TNetworkConfig::Assign(const TNetworkConfig& other)
{
    if (&other == this)
        return;
    Routing.Assign(other.Routing);
    SetInterfaceCounts(other.DialupCount, other.VlanCount, other.LoopbackCount, other.EthernetCount,
                       other.WifiCount, other.SerialCount);
    interfaces_ = other.interfaces_->Clone();
}

void TNetworkConfig::SetInterfaceCounts(int32_t dialups, int32_t vlans, int32_t loopbacks, int32_t ethernets,
                                        int32_t wifis, int32_t serials)
{
    DialupCount = dialups;
    VlanCount = vlans;
    LoopbackCount = loopbacks;
    EthernetCount = ethernets;
    WifiCount = wifis;
    SerialCount = serials;
}

bool TNetworkConfig::Differs(const TNetworkConfig& o) const
{
    return std::tie(DialupCount, VlanCount, LoopbackCount, EthernetCount, WifiCount, SerialCount) !=
               std::tie(o.DialupCount, o.VlanCount, o.LoopbackCount, o.EthernetCount, o.WifiCount,
                        o.SerialCount) ||
           interfaces_->Differs(*o.interfaces_) || Routing.Differs(o.Routing);
}
