/*
 * Keeps the interfaces of an appliance in two views: one list per kind, which owns the objects,
 * and all_, which holds plain pointers to them in the order they were added. Adding, removing and
 * clearing go through both views and must keep them in step. Switches on Kind lead from a general
 * interface to its list or class, so the casts depend on Kind being right. Clone builds a separate
 * set and points its bridge and physical references at its own members. The rest searches for
 * interfaces, free device names and unused colours, and handles bridge membership.
 */
#include "firewall/modules/src/network/OInterfaces.h"

#include "commonlib/ZelString.h"
#include "firewall/modules/src/model/ListCompare.h"

#include <algorithm>
#include <stdexcept>

namespace {

// Red goes into the lowest byte: rgb(0x40, 0x00, 0x80) gives 0x800040.
constexpr TColor rgb(int red, int green, int blue)
{
    return TColor(red | (green << 8) | (blue << 16));
}

// The cast does not check anything itself, so the kind test must come first; it relies on the
// kinds that CanBeBridgeMember accepts being derived from TBridgeMember. The constness is removed
// so that SetBridgeOf can use the same helper as the readers.
TBridgeMember* asMember(const TInterface* item)
{
    if (!item || !TInterfaces::CanBeBridgeMember(item))
        return nullptr;
    return const_cast<TBridgeMember*>(static_cast<const TBridgeMember*>(item));
}

} // namespace

// The order is the order of preference, as the search below returns the first unused entry.
const std::array<TColor, 18> InterfaceColorPalette{
    rgb(0x80, 0x80, 0x40), rgb(0xC0, 0xC0, 0xC0), rgb(0x40, 0xA0, 0xFF), rgb(0xFF, 0xA0, 0x40),
    rgb(0x4F, 0xA8, 0xAA), rgb(0xFF, 0x40, 0xA0), rgb(0xA0, 0xFF, 0x40), rgb(0xA0, 0x40, 0xFF),
    rgb(0xAA, 0xA8, 0x4F), rgb(0xAA, 0x4F, 0xA8), rgb(0x01, 0xFF, 0x0A), rgb(0x80, 0xFF, 0x80),
    rgb(0x80, 0x80, 0xFF), rgb(0xFF, 0x80, 0x80), rgb(0x80, 0xFF, 0xFF), rgb(0xFF, 0x80, 0xFF),
    rgb(0xFF, 0xFF, 0x80), rgb(0x40, 0xFF, 0xA0),
};

TColor FirstFreePaletteColor(const std::function<bool(TColor)>& isUsed)
{
    for (TColor colour : InterfaceColorPalette)
        if (!isUsed(colour))
            return colour;
    // Black is not in the palette, so 0 tells that all 18 colours are taken.
    return 0;
}

// Prefers one fixed colour outside the palette and turns to the palette when that one is in use.
TColor FirstFreeWindowColor(const std::function<bool(TColor)>& isUsed)
{
    constexpr TColor first = rgb(0x40, 0x00, 0x80);
    return isUsed(first) ? FirstFreePaletteColor(isUsed) : first;
}

template <class T, class List>
T* TInterfaces::AddTo(List& list, std::string_view identifier)
{
    auto item = std::make_unique<T>();
    item->Identifier = identifier;
    // The plain pointer is taken before the move, which leaves item empty. The kind's list becomes
    // the owner and all_ merely refers to the object.
    T* added = item.get();
    list.Add(std::move(item));
    all_.push_back(added);
    return added;
}

TDialup* TInterfaces::AddDialup(std::string_view id) { return AddTo<TDialup>(Dialups, id); }
TBridge* TInterfaces::AddBridge(std::string_view id) { return AddTo<TBridge>(Bridges, id); }
TEthernet* TInterfaces::AddEthernet(std::string_view id) { return AddTo<TEthernet>(Ethernets, id); }
TVLan* TInterfaces::AddVLan(std::string_view id) { return AddTo<TVLan>(VLans, id); }
TLoopback* TInterfaces::AddLoopback(std::string_view id) { return AddTo<TLoopback>(Loopbacks, id); }
TSerial* TInterfaces::AddSerial(std::string_view id) { return AddTo<TSerial>(Serials, id); }
TWifi* TInterfaces::AddWifi(std::string_view id) { return AddTo<TWifi>(Wifis, id); }

TInterfacesList& TInterfaces::ListOf(const TInterface& item)
{
    switch (item.Kind) {
    case ikDialup: return Dialups;
    case ikBridge: return Bridges;
    case ikEthernet: return Ethernets;
    case ikVLan: return VLans;
    case ikLoopback: return Loopbacks;
    case ikSerial: return Serials;
    // Besides ikWifi this takes any value without a case of its own.
    default: return Wifis;
    }
}

void TInterfaces::Clear()
{
    // The plain pointers go first, so that all_ does not refer to destroyed interfaces. The VLAN
    // and PPTP limits are kept.
    all_.clear();
    for (TInterfacesList* list : std::initializer_list<TInterfacesList*>{&Dialups, &Bridges, &Ethernets, &VLans,
                                                                       &Loopbacks, &Serials, &Wifis})
        list->Clear();
}

// Hands ownership to the caller; dropping the result destroys the interface. The index is its
// place in all_ before removal: the second of three gives 1, an unknown item -1. References that
// other interfaces hold to the item are not changed here.
std::unique_ptr<TInterface> TInterfaces::Remove(TInterface* item, int* formerIndex)
{
    const auto found = std::find(all_.begin(), all_.end(), item);
    if (formerIndex)
        *formerIndex = found == all_.end() ? -1 : int(found - all_.begin());
    // The item is dereferenced only after it was found in all_, so a null or unknown pointer ends
    // here.
    if (found == all_.end())
        return nullptr;
    all_.erase(found);
    return ListOf(*item).Extract(item);
}

void TInterfaces::AssignInterface(TInterface& target, const TInterface& source)
{
    // Equal kinds are what makes the casts below valid, and the check runs before the target is
    // touched.
    if (target.Kind != source.Kind)
        throw std::invalid_argument("Interfaces of different kinds cannot be assigned.");
    switch (source.Kind) {
    case ikDialup: static_cast<TDialup&>(target).Assign(static_cast<const TDialup&>(source)); break;
    case ikBridge: static_cast<TBridge&>(target).Assign(static_cast<const TBridge&>(source)); break;
    case ikEthernet: static_cast<TEthernet&>(target).Assign(static_cast<const TEthernet&>(source)); break;
    case ikVLan: static_cast<TVLan&>(target).Assign(static_cast<const TVLan&>(source)); break;
    case ikLoopback: static_cast<TLoopback&>(target).Assign(static_cast<const TLoopback&>(source)); break;
    case ikSerial: static_cast<TSerial&>(target).Assign(static_cast<const TSerial&>(source)); break;
    default: static_cast<TWifi&>(target).Assign(static_cast<const TWifi&>(source)); break;
    }
}

// The new interface starts with an empty identifier, which the assignment then fills from the
// source.
TInterface* TInterfaces::AddCopy(const TInterface& item)
{
    TInterface* copy = nullptr;
    switch (item.Kind) {
    case ikDialup: copy = AddDialup({}); break;
    case ikBridge: copy = AddBridge({}); break;
    case ikEthernet: copy = AddEthernet({}); break;
    case ikVLan: copy = AddVLan({}); break;
    case ikLoopback: copy = AddLoopback({}); break;
    case ikSerial: copy = AddSerial({}); break;
    default: copy = AddWifi({}); break;
    }
    AssignInterface(*copy, item);
    return copy;
}

// Works in two passes: first all interfaces are copied, then the references are set, because a
// member may stand in all_ before its bridge.
std::unique_ptr<TInterfaces> TInterfaces::Clone() const
{
    auto copy = std::make_unique<TInterfaces>();
    for (const TInterface* item : all_)
        copy->AddCopy(*item);
    // Finds the bridge of the same identifier within the copy, so that the clone does not point
    // into the original. Null stays null, and so does a bridge that is not found.
    const auto bridgeIn = [&](const TBridge* b) { return b ? copy->FindBridge(b->Identifier) : nullptr; };
    // Pairing by index needs the kind lists and all_ to agree on relative order, which AddTo keeps
    // by appending to both and Remove by erasing in place.
    for (int i = 0; i < Ethernets.Count(); ++i)
        copy->Ethernets.GetItem(i)->Bridge = bridgeIn(Ethernets.GetItem(i)->Bridge);
    for (int i = 0; i < Wifis.Count(); ++i)
        copy->Wifis.GetItem(i)->Bridge = bridgeIn(Wifis.GetItem(i)->Bridge);
    for (int i = 0; i < VLans.Count(); ++i) {
        const TVLan* source = VLans.GetItem(i);
        TVLan* target = copy->VLans.GetItem(i);
        target->Bridge = bridgeIn(source->Bridge);
        target->Physical = source->Physical ? copy->FindEthernet(source->Physical->Identifier) : nullptr;
    }
    copy->VlanLimits = VlanLimits;
    copy->PptpLimits = PptpLimits;
    return copy;
}

// Compares kind by kind, so neither the limits nor the mixed order in all_ counts as a difference.
bool TInterfaces::Differs(const TInterfaces& o) const
{
    return Ethernets.Differs(o.Ethernets) || Wifis.Differs(o.Wifis) || Bridges.Differs(o.Bridges) ||
           VLans.Differs(o.VLans) || Loopbacks.Differs(o.Loopbacks) || Dialups.Differs(o.Dialups) ||
           Serials.Differs(o.Serials);
}

TBridge* TInterfaces::FindBridge(std::string_view id) const
{
    return static_cast<TBridge*>(Bridges.FindByIdentifier(id));
}

TEthernet* TInterfaces::FindEthernet(std::string_view id) const
{
    return static_cast<TEthernet*>(Ethernets.FindByIdentifier(id));
}

TInterface* TInterfaces::FindByIdentifier(std::string_view id) const
{
    return FindByText(all_, &TInterface::Identifier, id);
}

TInterface* TInterfaces::FindByName(std::string_view name) const
{
    return FindByText(all_, &TInterface::Name, name);
}

TEthernet* TInterfaces::FindEthernetByName(std::string_view name) const
{
    return static_cast<TEthernet*>(Ethernets.FindByName(name));
}

// An interface without a usable static address is passed over before its address list is searched.
// The earliest added match wins.
TInterface* TInterfaces::FindByAddress(std::string_view address) const
{
    for (TInterface* item : all_)
        if (item->HasUsableStaticAddress() && item->Addresses.FindByAddress(address))
            return item;
    return nullptr;
}

template <class List>
static std::string NextDevice(const List& list, const std::string& prefix)
{
    // Tries the numbers from 0 up and so fills gaps: with Vlan0 and Vlan2 present the result is
    // Vlan1. The loop ends because a list of n items can block at most n names.
    for (int n = 0;; ++n) {
        const std::string device = prefix + std::to_string(n);
        bool taken = false;
        for (int i = 0; i < list.Count() && !taken; ++i)
            taken = SameText(list.GetItem(i)->Identifier, device);
        if (!taken)
            return device;
    }
}

std::string TInterfaces::NextDialupDevice() const
{
    return NextDevice(Dialups, "Dialup");
}

std::string TInterfaces::NextBridgeDevice() const
{
    return NextDevice(Bridges, "Bridge");
}

std::string TInterfaces::NextVlanDevice() const
{
    return NextDevice(VLans, "Vlan");
}

TColor TInterfaces::FreeColor() const
{
    return FirstFreePaletteColor([this](TColor colour) { return IsColorUsed(colour); });
}

bool TInterfaces::IsColorUsed(TColor color) const
{
    return std::any_of(all_.begin(), all_.end(), [color](const TInterface* item) {
        // Loopbacks and VLANs without a physical interface do not reserve their colour. The kind
        // test guards the cast to TVLan.
        if (item->Kind == ikLoopback || (item->Kind == ikVLan && !static_cast<const TVLan*>(item)->Physical))
            return false;
        return item->Color == color;
    });
}

// Null means either no bridge or an interface that cannot belong to one.
TBridge* TInterfaces::GetBridgeOf(const TInterface* item)
{
    const TBridgeMember* member = asMember(item);
    return member ? member->Bridge : nullptr;
}

// Does nothing for null or for a kind that cannot join a bridge.
void TInterfaces::SetBridgeOf(TInterface* item, TBridge* bridge)
{
    if (TBridgeMember* member = asMember(item))
        member->SetBridge(bridge);
}

// The item must not be null; asMember tests that before calling. A kind added here must derive
// from TBridgeMember, because asMember casts on the strength of this answer.
bool TInterfaces::CanBeBridgeMember(const TInterface* item)
{
    return item->Kind == ikEthernet || item->Kind == ikVLan || item->Kind == ikWifi;
}

// Gives false for null and for kinds that cannot be bridge members.
bool TInterfaces::IsProtected(const TInterface* item)
{
    const TBridgeMember* member = asMember(item);
    return member && member->Protected;
}
