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
    Bridge = other.Bridge;
    FastRoute = other.FastRoute;
}

void TBridgeMember::ReadProtection(TInterfaceAnswer& answer)
{
    Protected = answer.Bool("Protected");
    Private = Protected && answer.Bool("Private");
}

void TBridgeMember::AddBridgeChange(TInterfaceArgs& args, const TBridgeMember& reference) const
{
    // Leaving a bridge is told with an empty value, as the answers give it.
    if (ReferencesDiffer(Bridge, reference.Bridge))
        args.Word("Bridge", Bridge ? Bridge->Identifier : std::string());
}
