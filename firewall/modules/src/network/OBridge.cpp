/*
 * Reads a bridge from the lines of an answer and writes it out again as arguments for creating or
 * changing it. The fields common to interfaces are left to TInterface where it handles them, and
 * the MAC address is added on top.
 */
#include "firewall/modules/src/network/OBridge.h"

#include "commonlib/ZelString.h"

void TBridge::Reset()
{
    TInterface::Reset();
    Kind = ikBridge;
    MacAddress.clear();
}

void TBridge::Assign(const TBridge& other)
{
    TInterface::Assign(other);
    MacAddress = other.MacAddress;
}

void TBridge::LoadFromAnswer(const TStringList& lines, TColor defaultColor)
{
    TInterfaceAnswer a(lines);
    State = a.Bool("State", true);
    Name = a.String("Name");
    ReadAddressBlock(a);
    MacAddress = a.String("MacAddress");
    MTU = a.Integer("MTU", 1500);
    Hidden = a.Bool("Hidden");
    Comment = a.String("Comment");
    Color = a.Colour(defaultColor);
    DynamicDNS = a.String("DynamicDNS");
}

std::string TBridge::GetChanges(TCommandVersion version, const TInterface& reference) const
{
    const auto& r = SameKindAs<TBridge>(*this, reference);
    TInterfaceArgs args;
    if (MacAddress != r.MacAddress)
        args.Quoted("MacAddress", MacAddress);
    // Either half may be empty when nothing in it changed; Trim then removes the joining space.
    return Trim(TInterface::GetChanges(version, reference) + " " + args.Text());
}

std::string TBridge::GetCreateArguments(TCommandVersion version) const
{
    TInterfaceArgs args;
    args.Quoted("Name", Name);
    args.Quoted("Address", IsDHCP() ? "dhcp" : GetAddress());
    args.Quoted("Mask", GetMask());
    args.Number("MTU", MTU);
    args.Colour("Color", Color);
    args.Quoted("Comment", Comment);
    if (IsDHCP())
        AddDHCPCreateArguments(args, version);
    return args.Text();
}

bool TBridge::Differs(const TInterface& other) const
{
    // The base comparison must come first: it reports another kind as different, so the cast is
    // reached only for a bridge.
    return TInterface::Differs(other) || MacAddress != static_cast<const TBridge&>(other).MacAddress;
}
