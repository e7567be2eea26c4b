/*
 * Adds the media setting, MAC address and VLAN flag of an Ethernet interface to what the interface
 * and bridge member bases handle. Reset and Assign run the interface part, then the member part,
 * then the own fields; LoadFromAnswer and GetChanges go through the member helpers in the same
 * way.
 */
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
    ReadMemberAnswer(a, defaultColor);
    MacAddress = a.String("MacAddress");
    KeepVLan = a.Bool("KeepVLan");
    Media = a.Integer("Media");
}

std::string TEthernet::GetChanges(TCommandVersion version, const TInterface& reference) const
{
    const auto& r = SameKindAs<TEthernet>(*this, reference);
    TInterfaceArgs args;
    if (Media != r.Media)
        args.Number("Media", Media);
    AddMemberChanges(args, r);
    AddFastRouteChange(args, r);
    if (KeepVLan != r.KeepVLan)
        args.Flag("KeepVLan", KeepVLan);
    if (MacAddress != r.MacAddress)
        args.Quoted("MacAddress", MacAddress);
    // The base arguments come first; Trim removes the joining blank if either part is empty.
    return Trim(TInterface::GetChanges(version, reference) + " " + args.Text());
}

bool TEthernet::Differs(const TInterface& other) const
{
    // The base call has to stay first, since its kind check makes the cast below valid.
    if (TBridgeMember::Differs(other))
        return true;
    const auto& o = static_cast<const TEthernet&>(other); // same kind: checked by the base
    return Media != o.Media || MacAddress != o.MacAddress || KeepVLan != o.KeepVLan;
}
