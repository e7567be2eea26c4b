#include "firewall/modules/src/network/OEthernet.h"

#include "commonlib/ZelString.h"

void TEthernet::Reset()
{
    TInterface::Reset();
    ResetMember();
    Kind = ikEthernet;
    Media = 0;
    MacAddress.clear();
    KeepVLan = false;
}

void TEthernet::Assign(const TEthernet& other)
{
    TInterface::Assign(other);
    AssignMember(other);
    Media = other.Media;
    MacAddress = other.MacAddress;
    KeepVLan = other.KeepVLan;
}

void TEthernet::LoadFromAnswer(const TStringList& lines, TColor defaultColor)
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
    Media = a.Integer("Media");
    Type = uint8_t(a.Integer("Type"));
    Hidden = a.Bool("Hidden");
    Color = a.Colour(defaultColor);
    ReadForwarding(a);
    DynamicDNS = a.String("DynamicDNS");
    Comment = a.String("Comment");
}

std::string TEthernet::GetChanges(TCommandVersion version, const TInterface& reference) const
{
    const auto& r = SameKindAs<TEthernet>(*this, reference);
    TInterfaceArgs args;
    if (Media != r.Media)
        args.Number("Media", Media);
    if (Protected != r.Protected)
        args.Flag("Protected", Protected);
    if (Private != r.Private)
        args.Flag("Private", Private);
    AddBridgeChange(args, r);
    if (FastRoute != r.FastRoute)
        args.Flag("FastRoute", FastRoute);
    if (KeepVLan != r.KeepVLan)
        args.Flag("KeepVLan", KeepVLan);
    if (MacAddress != r.MacAddress)
        args.Quoted("MacAddress", MacAddress);
    return Trim(TInterface::GetChanges(version, reference) + " " + args.Text());
}

bool TEthernet::Differs(const TInterface& other) const
{
    if (TBridgeMember::Differs(other))
        return true;
    const auto& o = static_cast<const TEthernet&>(other); // same kind: checked by the base
    return Media != o.Media || MacAddress != o.MacAddress || KeepVLan != o.KeepVLan;
}
