#include "firewall/modules/src/network/OLoopback.h"

void TLoopback::Reset()
{
    TInterface::Reset();
    Kind = ikLoopback;
    Protected = false;
}

void TLoopback::Assign(const TLoopback& other)
{
    TInterface::Assign(other);
    Protected = other.Protected;
}

void TLoopback::LoadFromAnswer(const TStringList& lines, TColor)
{
    TInterfaceAnswer a(lines);
    State = a.Bool("State", true);
    Name = a.String("Name");
    SetAddress(a.String("Address"));
    SetMask(a.String("Mask"));
    MTU = a.Integer("MTU", 1500);
    Hidden = a.Bool("Hidden");
    Protected = a.Bool("Protected");
    DynamicDNS = a.String("DynamicDNS");
    Comment = a.String("Comment");
}

bool TLoopback::Differs(const TInterface& other) const
{
    return TInterface::Differs(other) || Protected != static_cast<const TLoopback&>(other).Protected;
}
