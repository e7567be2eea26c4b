#include "firewall/modules/src/network/OInterfacesV5_0.h"

#include "commonlib/ZelString.h"
#include "commonlib/ZelUtils.h"
#include "firewall/modules/src/model/ListCompare.h"
#include "firewall/modules/src/network/OAddress.h"
#include "firewall/modules/src/network/ODialup.h"
#include "firewall/modules/src/network/OInterface.h"
#include "firewall/modules/src/network/OInterfaces.h"
#include "firewall/modules/src/network/WordTable.h"

#include <algorithm>
#include <tuple>

namespace OInterfacesV5_0 {

bool TAddressAlias::IsComplete() const
{
    return IsValidIPAddress(Address) && IsValidIPAddress(Mask);
}

bool TAddressAlias::Differs(const TAddressAlias& o) const
{
    return std::tie(Address, Mask, Comment) != std::tie(o.Address, o.Mask, o.Comment);
}

TAddressAlias* TAddressList::Add(std::string_view address, std::string_view mask, std::string_view comment)
{
    TAddressAlias* alias = Add();
    alias->Address = address;
    alias->Mask = mask;
    alias->Comment = comment;
    return alias;
}

bool TAddressList::Differs(const TAddressList& other) const
{
    return ItemsDiffer(*this, other);
}

void TInterface::Reset()
{
    State = true;
    Addresses.Clear();
    Addresses.Add();
    Identifier.clear();
    Name.clear();
    Gateway.clear();
    DHCPHostName.clear();
    Comment.clear();
    LocalGateway = false;
    DHCP = false;
    DHCPLeaseTime = 3600;
    DHCPRequestGW = false;
    MTU = 1500;
    Type = 0;
    Hidden = false;
    Excluded = false;
    Color = 0;
    ForwardIPX = ForwardNetBios = ForwardAppleTalk = ForwardPPPoE = ForwardIPv6 = false;
    MaxThroughPut = 0;
}

void TInterface::Assign(const TInterface& o)
{
    Identifier = o.Identifier;
    State = o.State;
    Name = o.Name;
    Gateway = o.Gateway;
    LocalGateway = o.LocalGateway;
    Addresses.Assign(o.Addresses);
    DHCP = o.DHCP;
    DHCPHostName = o.DHCPHostName;
    DHCPLeaseTime = o.DHCPLeaseTime;
    DHCPRequestGW = o.DHCPRequestGW;
    MTU = o.MTU;
    Type = o.Type;
    Hidden = o.Hidden;
    Excluded = o.Excluded;
    Color = o.Color;
    ForwardIPX = o.ForwardIPX;
    ForwardNetBios = o.ForwardNetBios;
    ForwardAppleTalk = o.ForwardAppleTalk;
    ForwardPPPoE = o.ForwardPPPoE;
    ForwardIPv6 = o.ForwardIPv6;
    MaxThroughPut = o.MaxThroughPut;
    Comment = o.Comment;
}

bool TInterface::HasUsableStaticAddress() const
{
    return !DHCP && IsValidIPAddress(GetAddress()) && Kind != ikDialup;
}

TSections TInterface::GetNameSections() const
{
    TSections sections;
    sections.WriteString(Identifier, "Name", Name);
    sections.SetSectionComment(Identifier, Comment);
    if (Kind == ikBridge || Kind == ikRealInterface || Kind == ikVLan)
        sections.WriteString(Identifier, "Color", ColorToHexRGB(Color));
    return sections;
}

bool TInterface::Differs(const TInterface& o) const
{
    return std::tie(Kind, Identifier, State, Name, Gateway, LocalGateway, DHCP, DHCPHostName, DHCPLeaseTime,
                    DHCPRequestGW, MTU, Type, Hidden, Color) !=
               std::tie(o.Kind, o.Identifier, o.State, o.Name, o.Gateway, o.LocalGateway, o.DHCP, o.DHCPHostName,
                        o.DHCPLeaseTime, o.DHCPRequestGW, o.MTU, o.Type, o.Hidden, o.Color) ||
           std::tie(ForwardIPX, ForwardNetBios, ForwardAppleTalk, ForwardPPPoE, ForwardIPv6, MaxThroughPut, Comment) !=
               std::tie(o.ForwardIPX, o.ForwardNetBios, o.ForwardAppleTalk, o.ForwardPPPoE, o.ForwardIPv6,
                        o.MaxThroughPut, o.Comment) ||
           Addresses.Differs(o.Addresses);
}

std::string TInterface::GetAddress() const { return Main() ? Main()->Address : std::string(); }
std::string TInterface::GetMask() const { return Main() ? Main()->Mask : std::string(); }
void TInterface::SetAddress(std::string_view value) { if (TAddressAlias* m = Main()) m->Address = value; }
void TInterface::SetMask(std::string_view value) { if (TAddressAlias* m = Main()) m->Mask = value; }
void TInterface::SetAddressComment(std::string_view value) { if (TAddressAlias* m = Main()) m->Comment = value; }
int TInterface::IdentifierNumber() const { return IdentifierNumberOf(Identifier); }

TDialup::TDialup()
{
    TDialup::Reset();
    SetAddress("0.0.0.0");
    SetMask("0.0.0.0");
}

void TDialup::Reset()
{
    TInterface::Reset();
    Kind = ikDialup;
    for (std::string* text : {&AuthName, &AuthKey, &DialType, &Phone, &DialString, &ModemAddress, &PPPoEInterface,
                              &PPPoEService})
        text->clear();
    DialStatus = "off";
    DialDefault = false;
    DialMode = 0;
}

void TDialup::Assign(const TDialup& o)
{
    TInterface::Assign(o);
    std::tie(AuthName, AuthKey, DialType, Phone, DialString, ModemAddress, PPPoEInterface, PPPoEService, DialStatus,
             DialDefault, DialMode) = std::tie(o.AuthName, o.AuthKey, o.DialType, o.Phone, o.DialString,
                                               o.ModemAddress, o.PPPoEInterface, o.PPPoEService, o.DialStatus,
                                               o.DialDefault, o.DialMode);
}

bool TDialup::Differs(const TInterface& other) const
{
    if (TInterface::Differs(other))
        return true;
    const auto& o = static_cast<const TDialup&>(other); // same kind: checked by the base
    return std::tie(AuthName, AuthKey, DialType, Phone, DialString, ModemAddress, PPPoEInterface, PPPoEService,
                    DialStatus, DialDefault, DialMode) != std::tie(o.AuthName, o.AuthKey, o.DialType, o.Phone,
                                                                   o.DialString, o.ModemAddress, o.PPPoEInterface,
                                                                   o.PPPoEService, o.DialStatus, o.DialDefault,
                                                                   o.DialMode);
}

std::string TDialup::GetDialModeWord() const
{
    return std::string(DialModeWords.at(DialMode));
}

void TDialup::SetDialModeWord(std::string_view word)
{
    if (const int mode = WordIndex(DialModeWords, word); mode >= 0)
        DialMode = uint8_t(mode);
}

void TBridge::Reset()
{
    TInterface::Reset();
    Kind = ikBridge;
    MacAddress.clear();
}

void TBridge::Assign(const TBridge& o)
{
    TInterface::Assign(o);
    MacAddress = o.MacAddress;
}

bool TBridge::Differs(const TInterface& other) const
{
    return TInterface::Differs(other) || MacAddress != static_cast<const TBridge&>(other).MacAddress;
}

void TRealInterface::Reset()
{
    TInterface::Reset();
    Kind = ikRealInterface;
    Media = 0;
    Protected = true;
    Private = false;
    MacAddress.clear();
    Bridge = nullptr;
    FastRoute = false;
}

void TRealInterface::Assign(const TRealInterface& o)
{
    TInterface::Assign(o);
    std::tie(Media, Protected, Private, MacAddress, Bridge, FastRoute) =
        std::tie(o.Media, o.Protected, o.Private, o.MacAddress, o.Bridge, o.FastRoute);
}

bool TRealInterface::HasUsableStaticAddress() const
{
    return TInterface::HasUsableStaticAddress() && !Bridge;
}

bool TRealInterface::IsAddressingComplete() const
{
    if (Bridge)
        return true;
    return DHCP ? DHCPLeaseTime >= 60 : IsValidIPAddress(GetAddress()) && IsValidIPAddress(GetMask());
}

bool TRealInterface::Differs(const TInterface& other) const
{
    if (TInterface::Differs(other))
        return true;
    const auto& o = static_cast<const TRealInterface&>(other); // same kind: checked by the base
    return std::tie(Media, Protected, Private, MacAddress, FastRoute) !=
               std::tie(o.Media, o.Protected, o.Private, o.MacAddress, o.FastRoute) ||
           ReferencesDiffer(Bridge, o.Bridge);
}

void TVLan::Reset()
{
    TInterface::Reset();
    Kind = ikVLan;
    MTU = 1496;
    Tag.clear();
    Protected = true;
    Private = false;
    Physical = nullptr;
    Bridge = nullptr;
    FastRoute = false;
}

void TVLan::Assign(const TVLan& o)
{
    TInterface::Assign(o);
    std::tie(Tag, Protected, Private, Physical, Bridge, FastRoute) =
        std::tie(o.Tag, o.Protected, o.Private, o.Physical, o.Bridge, o.FastRoute);
}

bool TVLan::IsAddressingComplete() const
{
    if (!Physical)
        return false;
    if (Bridge)
        return true;
    return DHCP ? DHCPLeaseTime >= 60 : IsValidIPAddress(GetAddress()) && IsValidIPAddress(GetMask());
}

bool TVLan::Differs(const TInterface& other) const
{
    if (TInterface::Differs(other))
        return true;
    const auto& o = static_cast<const TVLan&>(other); // same kind: checked by the base
    return std::tie(Tag, Protected, Private, FastRoute) != std::tie(o.Tag, o.Protected, o.Private, o.FastRoute) ||
           ReferencesDiffer(Physical, o.Physical) || ReferencesDiffer(Bridge, o.Bridge);
}

void TLoopback::Reset()
{
    TInterface::Reset();
    Kind = ikLoopback;
    Protected = false;
}

void TLoopback::Assign(const TLoopback& o)
{
    TInterface::Assign(o);
    Protected = o.Protected;
}

bool TLoopback::Differs(const TInterface& other) const
{
    return TInterface::Differs(other) || Protected != static_cast<const TLoopback&>(other).Protected;
}

void TSerial::Reset()
{
    TInterface::Reset();
    Kind = ikSerial;
    PeerAddress.clear();
}

void TSerial::Assign(const TSerial& o)
{
    TInterface::Assign(o);
    PeerAddress = o.PeerAddress;
}

bool TSerial::Differs(const TInterface& other) const
{
    return TInterface::Differs(other) || PeerAddress != static_cast<const TSerial&>(other).PeerAddress;
}

template <class T>
bool TKindRefs<T>::Differs(const TKindRefs& other) const
{
    return ItemsDiffer(*this, other);
}

template <class T>
int TKindRefs<T>::HighestNumberAfter(std::string_view prefix, int floor) const
{
    int highest = floor;
    for (const T* item : items_)
        highest = std::max(highest, TSections::KeyNumberAfterPrefix(item->Identifier, prefix));
    return highest;
}

template class TKindRefs<TDialup>;
template class TKindRefs<TBridge>;
template class TKindRefs<TRealInterface>;
template class TKindRefs<TVLan>;
template class TKindRefs<TLoopback>;
template class TKindRefs<TSerial>;

int TDialupList::CountDialStatusOn() const
{
    return int(std::count_if(items_.begin(), items_.end(),
                             [](const TDialup* d) { return SameText(d->DialStatus, "on"); }));
}

bool TDialupList::AnyActive() const
{
    return std::any_of(items_.begin(), items_.end(), [](const TDialup* d) { return !SameText(d->DialStatus, "off"); });
}

int TVlanList::CountWithPhysical() const
{
    return int(std::count_if(items_.begin(), items_.end(), [](const TVLan* v) { return v->Physical != nullptr; }));
}

template <class T, class Refs>
T* TInterfaceList::AddTo(Refs& refs)
{
    auto item = std::make_unique<T>();
    T* added = item.get();
    items_.push_back(std::move(item));
    refs.Add(added);
    return added;
}

TDialup* TInterfaceList::AddDialup() { return AddTo<TDialup>(Dialups); }
TBridge* TInterfaceList::AddBridge() { return AddTo<TBridge>(Bridges); }
TRealInterface* TInterfaceList::AddRealInterface() { return AddTo<TRealInterface>(RealInterfaces); }
TVLan* TInterfaceList::AddVLan() { return AddTo<TVLan>(VLans); }
TLoopback* TInterfaceList::AddLoopback() { return AddTo<TLoopback>(Loopbacks); }
TSerial* TInterfaceList::AddSerial() { return AddTo<TSerial>(Serials); }

void TInterfaceList::Clear()
{
    items_.clear();
    Dialups.Clear();
    Bridges.Clear();
    RealInterfaces.Clear();
    VLans.Clear();
    Loopbacks.Clear();
    Serials.Clear();
}

std::unique_ptr<TInterface> TInterfaceList::Remove(const TInterface* item, int* formerIndex)
{
    const auto found = std::find_if(items_.begin(), items_.end(), [&](const auto& p) { return p.get() == item; });
    if (formerIndex)
        *formerIndex = found == items_.end() ? -1 : int(found - items_.begin());
    if (found == items_.end())
        return nullptr;
    std::unique_ptr<TInterface> taken = std::move(*found);
    items_.erase(found);
    Dialups.Remove(item);
    Bridges.Remove(item);
    RealInterfaces.Remove(item);
    VLans.Remove(item);
    Loopbacks.Remove(item);
    Serials.Remove(item);
    return taken;
}

std::unique_ptr<TInterfaceList> TInterfaceList::Clone() const
{
    auto copy = std::make_unique<TInterfaceList>();
    for (const auto& item : items_) {
        switch (item->Kind) {
        case ikDialup: copy->AddDialup()->Assign(static_cast<const TDialup&>(*item)); break;
        case ikBridge: copy->AddBridge()->Assign(static_cast<const TBridge&>(*item)); break;
        case ikRealInterface: copy->AddRealInterface()->Assign(static_cast<const TRealInterface&>(*item)); break;
        case ikVLan: copy->AddVLan()->Assign(static_cast<const TVLan&>(*item)); break;
        case ikLoopback: copy->AddLoopback()->Assign(static_cast<const TLoopback&>(*item)); break;
        default: copy->AddSerial()->Assign(static_cast<const TSerial&>(*item)); break;
        }
    }
    const auto bridgeIn = [&](const TBridge* b) { return b ? copy->FindBridge(b->Identifier) : nullptr; };
    for (int i = 0; i < RealInterfaces.Count(); ++i)
        copy->RealInterfaces.GetItem(i)->Bridge = bridgeIn(RealInterfaces.GetItem(i)->Bridge);
    for (int i = 0; i < VLans.Count(); ++i) {
        const TVLan* source = VLans.GetItem(i);
        TVLan* target = copy->VLans.GetItem(i);
        target->Bridge = bridgeIn(source->Bridge);
        target->Physical = source->Physical ? copy->FindRealInterface(source->Physical->Identifier) : nullptr;
    }
    return copy;
}

TInterface* TInterfaceList::FindByIdentifier(std::string_view identifier) const
{
    return FindByText(items_, &TInterface::Identifier, identifier);
}

TBridge* TInterfaceList::FindBridge(std::string_view identifier) const
{
    return dynamic_cast<TBridge*>(FindByIdentifier(identifier));
}

TRealInterface* TInterfaceList::FindRealInterface(std::string_view identifier) const
{
    return dynamic_cast<TRealInterface*>(FindByIdentifier(identifier));
}

TVLan* TInterfaceList::FindVLan(std::string_view identifier) const
{
    return dynamic_cast<TVLan*>(FindByIdentifier(identifier));
}

TInterface* TInterfaceList::FindByName(std::string_view name) const
{
    return FindByText(items_, &TInterface::Name, name);
}

TRealInterface* TInterfaceList::FindRealInterfaceByName(std::string_view name) const
{
    return dynamic_cast<TRealInterface*>(FindByName(name));
}

std::string TInterfaceList::NewBridgeIdentifier() const
{
    int highest = -1;
    for (int i = 0; i < Bridges.Count(); ++i)
        highest = std::max(highest, TSections::KeyNumberAfterPrefix(Bridges.GetItem(i)->Identifier, "bridge"));
    return "Bridge" + std::to_string(highest + 1);
}

TColor TInterfaceList::FreeColor() const
{
    return FirstFreePaletteColor([this](TColor colour) { return IsColorUsed(colour); });
}

bool TInterfaceList::IsColorUsed(TColor color) const
{
    return std::any_of(items_.begin(), items_.end(), [color](const auto& item) {
        if (item->Kind == ikLoopback || (item->Kind == ikVLan && !static_cast<const TVLan&>(*item).Physical))
            return false;
        return item->Color == color;
    });
}

bool TInterfaceList::GivesImplicitObjects(const TInterface* item)
{
    if (!item || !item->IsAddressingComplete() || item->Hidden)
        return false;
    switch (item->Kind) {
    case ikDialup:
    case ikBridge:
        return true;
    case ikRealInterface:
        return !static_cast<const TRealInterface*>(item)->Bridge;
    case ikVLan:
        return !static_cast<const TVLan*>(item)->Bridge;
    default:
        return false;
    }
}

bool TInterfaceList::Differs(const TInterfaceList& o) const
{
    return RealInterfaces.Differs(o.RealInterfaces) || Bridges.Differs(o.Bridges) || VLans.Differs(o.VLans) ||
           Loopbacks.Differs(o.Loopbacks) || Serials.Differs(o.Serials);
}

namespace {

// DHCP and, without DHCP, the addresses and masks in order.
bool addressingOfDiffers(const TInterface& a, const TInterface& b)
{
    if (a.DHCP != b.DHCP)
        return true;
    if (a.DHCP)
        return false;
    if (a.Addresses.Count() != b.Addresses.Count())
        return true;
    for (int i = 0; i < a.Addresses.Count(); ++i) {
        const TAddressAlias& x = *a.Addresses.GetItem(i);
        const TAddressAlias& y = *b.Addresses.GetItem(i);
        if (x.Address != y.Address || x.Mask != y.Mask)
            return true;
    }
    return false;
}

template <class T, class Find>
bool kindAddressingDiffers(const TKindRefs<T>& mine, const TKindRefs<T>& theirs, Find find)
{
    bool differs = mine.Count() != theirs.Count();
    for (int i = 0; i < mine.Count(); ++i) {
        const T* item = mine.GetItem(i);
        const T* other = find(item->Identifier);
        if (!other) {
            differs = true;
            continue;
        }
        if constexpr (std::is_same_v<T, TRealInterface>) {
            if (ReferencesDiffer(item->Bridge, other->Bridge)) {
                differs = true;
                continue;
            }
            if (item->Bridge)
                continue;
        }
        differs = addressingOfDiffers(*item, *other) || differs;
    }
    return differs;
}

} // namespace

bool TInterfaceList::AddressingDiffers(const TInterfaceList& o) const
{
    const bool real = kindAddressingDiffers(RealInterfaces, o.RealInterfaces,
                                            [&](std::string_view id) { return o.FindRealInterface(id); });
    const bool bridges =
        kindAddressingDiffers(Bridges, o.Bridges, [&](std::string_view id) { return o.FindBridge(id); });
    const bool vlans = kindAddressingDiffers(VLans, o.VLans, [&](std::string_view id) { return o.FindVLan(id); });
    return real || bridges || vlans;
}

} // namespace OInterfacesV5_0
