#include "firewall/modules/src/network/OWifi.h"

#include "commonlib/ZelString.h"

void TWifi::Reset()
{
    TInterface::Reset();
    ResetMember();
    Kind = ikWifi;
    KeepVLan = false;
    MacAddress.clear();
    SSID.clear();
    HostAP = false;
    Channel = 0;
    StationName.clear();
}

void TWifi::Assign(const TWifi& other)
{
    TInterface::Assign(other);
    AssignMember(other);
    KeepVLan = other.KeepVLan;
    MacAddress = other.MacAddress;
    SSID = other.SSID;
    HostAP = other.HostAP;
    Channel = other.Channel;
    StationName = other.StationName;
}

void TWifi::LoadFromAnswer(const TStringList& lines, TColor defaultColor)
{
    TInterfaceAnswer a(lines);
    State = a.Bool("State", true);
    Name = a.String("Name");
    MacAddress = a.String("MacAddress");
    ReadProtection(a);
    ReadAddressBlock(a);
    FastRoute = a.Bool("FastRoute");
    KeepVLan = a.Bool("KeepVLan");
    Gateway = a.String("Gateway");
    MTU = a.Integer("MTU", 1500);
    Type = uint8_t(a.Integer("Type"));
    Hidden = a.Bool("Hidden");
    Color = a.Colour(defaultColor);
    ReadForwarding(a);
    DynamicDNS = a.String("DynamicDNS");
    SSID = a.String("WifiSSID");
    HostAP = a.Bool("WifiHostAP");
    Channel = a.Integer("WifiChannel");
    StationName = a.String("WifiStationName");
    Comment = a.String("Comment");
}

std::string TWifi::GetChanges(TCommandVersion version, const TInterface& reference) const
{
    const auto& r = SameKindAs<TWifi>(*this, reference);
    TInterfaceArgs args;
    if (Protected != r.Protected)
        args.Flag("Protected", Protected);
    if (Private != r.Private)
        args.Flag("Private", Private);
    AddBridgeChange(args, r);
    if (MacAddress != r.MacAddress)
        args.Quoted("MacAddress", MacAddress);
    if (FastRoute != r.FastRoute)
        args.Flag("FastRoute", FastRoute);
    if (KeepVLan != r.KeepVLan)
        args.Flag("KeepVLan", KeepVLan);
    if (SSID != r.SSID)
        args.Quoted("WifiSSID", SSID);
    if (HostAP != r.HostAP)
        args.Flag("WifiHostAP", HostAP);
    if (Channel != r.Channel)
        args.Number("WifiChannel", Channel);
    if (StationName != r.StationName)
        args.Quoted("WifiStationName", StationName);
    return Trim(TInterface::GetChanges(version, reference) + " " + args.Text());
}

bool TWifi::Differs(const TInterface& other) const
{
    if (TBridgeMember::Differs(other))
        return true;
    const auto& o = static_cast<const TWifi&>(other); // same kind: checked by the base
    return KeepVLan != o.KeepVLan || MacAddress != o.MacAddress || SSID != o.SSID || HostAP != o.HostAP ||
           Channel != o.Channel || StationName != o.StationName;
}
