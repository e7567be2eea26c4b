/*
 * Implements the state that interfaces able to join a bridge have in common: reading it from an
 * answer, copying, comparing and writing the changed arguments. Bridge decides how addressing is
 * judged, because a member counts as completely addressed without any address of its own. The
 * protected helpers cover only this shared part.
 */
#include "firewall/modules/src/network/OBridgeMember.h"

void TBridgeMember::SetBridge(TBridge* bridge)
{
    Bridge = bridge;
    if (bridge)
        Addresses.Clear();
    else if (Addresses.Count() == 0)
        Addresses.Add();
}

bool TBridgeMember::HasUsableStaticAddress() const
{
    return TInterface::HasUsableStaticAddress() && !IsBridgeMember();
}

bool TBridgeMember::IsAddressingComplete() const
{
    if (IsBridgeMember())
        return true;
    // A lease of 60 is the shortest accepted; 59 leaves the addressing incomplete.
    if (IsDHCP())
        return GetDHCPLeaseTime() >= 60;
    return IsValidIPAddress(GetAddress()) && IsValidIPAddress(GetMask());
}

bool TBridgeMember::Differs(const TInterface& other) const
{
    if (TInterface::Differs(other))
        return true;
    const auto& o = static_cast<const TBridgeMember&>(other); // same kind: checked by the base
    return Protected != o.Protected || Private != o.Private || FastRoute != o.FastRoute ||
           ReferencesDiffer(Bridge, o.Bridge);
}

void TBridgeMember::ResetMember()
{
    Protected = true;
    Private = false;
    Bridge = nullptr;
    FastRoute = false;
}

void TBridgeMember::AssignMember(const TBridgeMember& other)
{
    Protected = other.Protected;
    Private = other.Private;
    // Only the pointer is copied, so both interfaces then refer to the same bridge object, which
    // must outlive them.
    Bridge = other.Bridge;
    FastRoute = other.FastRoute;
}

// Bridge is not set here, so a caller that needs the membership has to set it itself.
void TBridgeMember::ReadMemberAnswer(TInterfaceAnswer& answer, TColor defaultColor)
{
    State = answer.Bool("State", true);
    Name = answer.String("Name");
    Protected = answer.Bool("Protected");
    // Protected must already be read: an unprotected interface never becomes private here,
    // whatever the answer says.
    Private = Protected && answer.Bool("Private");
    ReadAddressBlock(answer);
    FastRoute = answer.Bool("FastRoute");
    Gateway = answer.String("Gateway");
    MTU = answer.Integer("MTU", 1500);
    Type = uint8_t(answer.Integer("Type"));
    Hidden = answer.Bool("Hidden");
    Color = answer.Colour(defaultColor);
    ReadForwarding(answer);
    DynamicDNS = answer.String("DynamicDNS");
    Comment = answer.String("Comment");
}

void TBridgeMember::AddMemberChanges(TInterfaceArgs& args, const TBridgeMember& reference) const
{
    if (Protected != reference.Protected)
        args.Flag("Protected", Protected);
    if (Private != reference.Private)
        args.Flag("Private", Private);
    // Leaving a bridge is told with an empty value, as the answers give it.
    if (ReferencesDiffer(Bridge, reference.Bridge))
        args.Word("Bridge", Bridge ? Bridge->Identifier : std::string());
}

void TBridgeMember::AddFastRouteChange(TInterfaceArgs& args, const TBridgeMember& reference) const
{
    if (FastRoute != reference.FastRoute)
        args.Flag("FastRoute", FastRoute);
}
