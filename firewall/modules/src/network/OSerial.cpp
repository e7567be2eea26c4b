#include "firewall/modules/src/network/OSerial.h"

void TSerial::Reset()
{
    TInterface::Reset();
    Kind = ikSerial;
    PeerAddress.clear();
}

void TSerial::Assign(const TSerial& other)
{
    TInterface::Assign(other);
    PeerAddress = other.PeerAddress;
}

void TSerial::LoadFromAnswer(const TStringList& lines, TColor)
{
    TInterfaceAnswer a(lines);
    Name = a.String("Name");
    MTU = a.Integer("MTU", 552);
    SetAddress(a.String("Address"));
    SetMask(a.String("Mask"));
    PeerAddress = a.String("PeerAddress");
    Hidden = a.Bool("Hidden");
    DynamicDNS = a.String("DynamicDNS");
    Comment = a.String("Comment");
}

bool TSerial::Differs(const TInterface& other) const
{
    return TInterface::Differs(other) || PeerAddress != static_cast<const TSerial&>(other).PeerAddress;
}
