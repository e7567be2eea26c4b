/*
 * Turns the key=value answer of an appliance into interface fields and turns edited fields back
 * into command arguments. TInterfaceAnswer puts the lines into one section and gives typed reads,
 * from which the protected Read methods fill the addresses and the forwarding fields. In the other
 * direction GetChanges compares an interface with a reference copy and collects the differing keys
 * in TInterfaceArgs. The address accessors work on the first address record, so the order of the
 * address list matters. TInterfacesList owns its interfaces and hands out plain pointers to them.
 */
#include "firewall/modules/src/network/OInterface.h"

#include "commonlib/ZelString.h"
#include "firewall/modules/src/model/ListCompare.h"
#include "firewall/modules/src/CommandValue.h"
#include "firewall/modules/src/model/OFWObjectCmd.h"
#include "firewall/modules/src/network/ODialup.h"

#include <algorithm>
#include <map>

namespace {

// Must match the header line that the TInterfaceAnswer constructor adds, since the reads below
// look in this section.
constexpr std::string_view kGlobal = "Global";

} // namespace

// The blank goes in front of every pair but the first, so the text has none at either end: State
// and then MTU give "State=1 MTU=1500".
void TInterfaceArgs::Pair(std::string_view key, std::string_view value)
{
    if (!text_.empty())
        text_ += ' ';
    text_.append(key).append("=").append(value);
}

void TInterfaceArgs::Quoted(std::string_view key, std::string_view value)
{
    Pair(key, QuoteCommandField(key, value));
}

void TInterfaceArgs::Word(std::string_view key, std::string_view value)
{
    Pair(key, ListItemCommandField(key, value, TEmptyItem::Allowed));
}

TInterfaceAnswer::TInterfaceAnswer(const TStringList& lines)
{
    // The header has to precede the answer's lines, which start without one; otherwise their keys
    // would belong to no section that the reads ask for.
    sections_.Add("[Global]");
    sections_.AddStrings(lines);
}

std::string TInterfaceAnswer::String(std::string_view key, std::string_view defaultValue)
{
    return sections_.ReadString(kGlobal, key, defaultValue);
}

bool TInterfaceAnswer::Bool(std::string_view key, bool defaultValue)
{
    return sections_.ReadBool(kGlobal, key, defaultValue);
}

int32_t TInterfaceAnswer::Integer(std::string_view key, int32_t defaultValue)
{
    return sections_.ReadInteger(kGlobal, key, defaultValue);
}

int64_t TInterfaceAnswer::Int64(std::string_view key, int64_t defaultValue)
{
    return sections_.ReadInt64(kGlobal, key, defaultValue);
}

std::string TInterfaceAnswer::Comment(std::string_view key) const
{
    return sections_.ReadComment(kGlobal, key);
}

TStringList TInterfaceAnswer::Keys() const
{
    return sections_.ReadSectionKeys(kGlobal);
}

TColor TInterfaceAnswer::Colour(TColor defaultColor)
{
    TColor colour = defaultColor;
    // A missing key reads as "NOCOLOR" and so takes the same path as an explicit one.
    const std::string text = String("Color", "NOCOLOR");
    // On failure defaultColor is returned rather than colour, so the result does not depend on
    // what a failed conversion leaves in that variable.
    if (SameText(text, "NOCOLOR") || !HexRGBToColor(text, colour))
        return defaultColor;
    return colour;
}

void TInterface::Reset()
{
    Identifier.clear();
    State = true;
    Name.clear();
    Gateway.clear();
    Addresses.Clear();
    // The empty record gives Main() something to return; without it SetAddress, SetDHCP and the
    // other writers would do nothing after a reset.
    Addresses.Add();
    MTU = 1500;
    Type = 0;
    Hidden = false;
    Color = 0;
    ForwardIPX = ForwardNetBios = ForwardAppleTalk = ForwardPPPoE = ForwardIPv6 = false;
    MaxThroughPut = 0;
    DynamicDNS.clear();
    Comment.clear();
}

// Kind is not copied, so the target must already be of the right kind;
// TInterfaces::AssignInterface checks this before it assigns.
void TInterface::Assign(const TInterface& other)
{
    Identifier = other.Identifier;
    State = other.State;
    Name = other.Name;
    Gateway = other.Gateway;
    Addresses.Assign(other.Addresses);
    MTU = other.MTU;
    Type = other.Type;
    Hidden = other.Hidden;
    Color = other.Color;
    ForwardIPX = other.ForwardIPX;
    ForwardNetBios = other.ForwardNetBios;
    ForwardAppleTalk = other.ForwardAppleTalk;
    ForwardPPPoE = other.ForwardPPPoE;
    ForwardIPv6 = other.ForwardIPv6;
    MaxThroughPut = other.MaxThroughPut;
    DynamicDNS = other.DynamicDNS;
    Comment = other.Comment;
}

// Judges the main address record; aliases do not count. With no record the address is empty, and a
// dialup interface never qualifies here.
bool TInterface::HasUsableStaticAddress() const
{
    return !IsDHCP() && IsValidIPAddress(GetAddress()) && Kind != ikDialup;
}

// Each key is written only when its field differs from the reference: an MTU changed from 1500 to
// 1400 and nothing else gives "MTU=1400". Identifier, Hidden and the addresses yield no argument,
// so a change to those alone returns an empty text.
std::string TInterface::GetChanges(TCommandVersion, const TInterface& reference) const
{
    TInterfaceArgs args;
    const TInterface& r = reference;
    if (State != r.State)
        args.Flag("State", State);
    if (Name != r.Name)
        args.Quoted("Name", Name);
    if (Gateway != r.Gateway)
        args.Quoted("Gateway", Gateway);
    if (MTU != r.MTU)
        args.Number("MTU", MTU);
    if (Type != r.Type)
        args.Number("Type", Type);
    if (Color != r.Color)
        args.Colour("Color", Color);
    if (ForwardIPX != r.ForwardIPX)
        args.Flag("ForwardIPX", ForwardIPX);
    if (ForwardNetBios != r.ForwardNetBios)
        args.Flag("ForwardNetBios", ForwardNetBios);
    if (ForwardAppleTalk != r.ForwardAppleTalk)
        args.Flag("ForwardAppleTalk", ForwardAppleTalk);
    if (ForwardPPPoE != r.ForwardPPPoE)
        args.Flag("ForwardPPPoE", ForwardPPPoE);
    if (ForwardIPv6 != r.ForwardIPv6)
        args.Flag("ForwardIPv6", ForwardIPv6);
    if (DynamicDNS != r.DynamicDNS)
        args.Word("DynamicDNS", DynamicDNS);
    if (MaxThroughPut != r.MaxThroughPut)
        args.Number("MaxThroughPut", MaxThroughPut);
    if (Comment != r.Comment)
        args.Quoted("Comment", Comment);
    return args.Text();
}

// Covers more than GetChanges, namely Kind, Identifier, Hidden and the addresses as well, so it
// can be true while GetChanges returns nothing. The texts are compared with regard to case, unlike
// in the Find methods.
bool TInterface::Differs(const TInterface& o) const
{
    return Kind != o.Kind || Identifier != o.Identifier || State != o.State || Name != o.Name ||
           Gateway != o.Gateway || MTU != o.MTU || Type != o.Type || Hidden != o.Hidden || Color != o.Color ||
           ForwardIPX != o.ForwardIPX || ForwardNetBios != o.ForwardNetBios ||
           ForwardAppleTalk != o.ForwardAppleTalk || ForwardPPPoE != o.ForwardPPPoE ||
           ForwardIPv6 != o.ForwardIPv6 || MaxThroughPut != o.MaxThroughPut || Addresses.Differs(o.Addresses) ||
           DynamicDNS != o.DynamicDNS || Comment != o.Comment;
}

std::string TInterface::GetAddress() const { return Main() ? Main()->Address : std::string(); }
std::string TInterface::GetMask() const { return Main() ? Main()->Mask : std::string(); }
bool TInterface::IsDHCP() const { return Main() && Main()->DHCP; }
std::string TInterface::GetDHCPHostName() const { return Main() ? Main()->DHCPHostName : std::string(); }
int32_t TInterface::GetDHCPLeaseTime() const { return Main() ? Main()->DHCPLeaseTime : 0; }
bool TInterface::GetDHCPRequestGW() const { return Main() && Main()->DHCPRequestGW; }

void TInterface::SetAddress(std::string_view value) { if (TAddress* m = Main()) m->Address = value; }
void TInterface::SetMask(std::string_view value) { if (TAddress* m = Main()) m->Mask = value; }
void TInterface::SetAddressComment(std::string_view value) { if (TAddress* m = Main()) m->Comment = value; }
void TInterface::SetDHCP(bool value) { if (TAddress* m = Main()) m->DHCP = value; }
void TInterface::SetDHCPHostName(std::string_view value) { if (TAddress* m = Main()) m->DHCPHostName = value; }
void TInterface::SetDHCPLeaseTime(int32_t value) { if (TAddress* m = Main()) m->DHCPLeaseTime = value; }
void TInterface::SetDHCPRequestGW(bool value) { if (TAddress* m = Main()) m->DHCPRequestGW = value; }
void TInterface::SetRequestDNS(bool value) { if (TAddress* m = Main()) m->RequestDNS = value; }

int TInterface::IdentifierNumber() const
{
    return IdentifierNumberOf(Identifier);
}

int IdentifierNumberOf(std::string_view identifier)
{
    // For "Ethernet2" the first digit is at position 8 and the rest is "2", which gives 2. The
    // check for npos must stand before substr, which would throw for that position. A rest that
    // TryStrToInt refuses also gives -1.
    const size_t digit = identifier.find_first_of("0123456789");
    int32_t number;
    if (digit == std::string_view::npos || !TryStrToInt(identifier.substr(digit), number))
        return -1;
    return number;
}

void TInterface::ReadAddressBlock(TInterfaceAnswer& answer)
{
    // The main address must be added first, because Main() takes record 0. The pointers kept in
    // main and aliases are used after further Add calls, so the list must not move its records.
    Addresses.Clear();
    TAddress* main = Addresses.Add(answer.String("Address"), answer.String("Mask"), answer.Comment("Address"));
    // The map sorts the aliases by number and drops repeated ones: keys that arrive as Address10,
    // Address2 are added as 2, then 10. Their records are created in a second step, once all the
    // numbers are known.
    std::map<int, TAddress*> aliases;
    for (const std::string& key : answer.Keys()) {
        const int number = TSections::KeyNumberAfterPrefix(key, "Address");
        if (number >= 1)
            aliases.emplace(number, nullptr);
    }
    for (auto& [number, alias] : aliases) {
        const std::string key = "Address" + std::to_string(number);
        alias = Addresses.Add(answer.String(key), {}, answer.Comment(key));
    }
    // Masks are matched by number, not by position, so they may stand anywhere in the answer. A
    // mask whose number has no alias is ignored, and an alias without a mask keeps an empty one.
    for (const std::string& key : answer.Keys()) {
        const auto alias = aliases.find(TSections::KeyNumberAfterPrefix(key, "Mask"));
        if (alias != aliases.end())
            alias->second->Mask = answer.String(key);
    }
    // The word "DHCP" in place of an address switches the record over; Address itself keeps that
    // word. A missing lease time counts as 3600.
    if (SameText(main->Address, "DHCP")) {
        main->DHCP = true;
        main->DHCPHostName = answer.String("DHCPHostName");
        main->DHCPLeaseTime = answer.Integer("DHCPLeaseTime", 3600);
        main->DHCPRequestGW = answer.Bool("DHCPRequestGW");
        main->RequestDNS = answer.Bool("RequestDNS");
    }
}

void TInterface::ReadForwarding(TInterfaceAnswer& answer)
{
    ForwardIPX = answer.Bool("ForwardIPX");
    ForwardNetBios = answer.Bool("ForwardNetBios");
    ForwardAppleTalk = answer.Bool("ForwardAppleTalk");
    ForwardPPPoE = answer.Bool("ForwardPPPoE");
    ForwardIPv6 = answer.Bool("ForwardIPv6");
    MaxThroughPut = answer.Int64("MaxThroughPut");
}

void TInterface::AddDHCPCreateArguments(TInterfaceArgs& args, TCommandVersion version) const
{
    args.Quoted("DHCPHostName", GetDHCPHostName());
    args.Number("DHCPLeaseTime", GetDHCPLeaseTime());
    // The gateway request is an argument of creation up to command version 5; from version 6 on it
    // is left out.
    if (version < 6)
        args.Flag("DHCPRequestGW", GetDHCPRequestGW());
}

// The returned pointer stays valid when the vector grows, since growth moves the owning pointers
// and not the interfaces. It ends with Clear or with the destruction of the list.
TInterface* TInterfacesList::Add(std::unique_ptr<TInterface> item)
{
    items_.push_back(std::move(item));
    return items_.back().get();
}

std::unique_ptr<TInterface> TInterfacesList::Extract(const TInterface* item)
{
    const auto found = std::find_if(items_.begin(), items_.end(), [&](const auto& p) { return p.get() == item; });
    if (found == items_.end())
        return nullptr;
    // Ownership has to be moved out before the erase, which would otherwise destroy the interface.
    std::unique_ptr<TInterface> taken = std::move(*found);
    items_.erase(found);
    return taken;
}

TInterface* TInterfacesList::FindByIdentifier(std::string_view identifier) const
{
    return FindByText(items_, &TInterface::Identifier, identifier);
}

TInterface* TInterfacesList::FindByName(std::string_view name) const
{
    return FindByText(items_, &TInterface::Name, name);
}

// Interfaces other than dialups fail the cast and are not counted.
int TInterfacesList::CountDialStatusOn() const
{
    return int(std::count_if(items_.begin(), items_.end(), [](const auto& item) {
        const auto* dialup = dynamic_cast<const TDialup*>(item.get());
        return dialup && SameText(dialup->DialStatus, "on");
    }));
}

// The argument picks the question and is not compared with the items' own Kind. Below 6 only
// dialups can match, and an empty dial status counts as active because it is not "off". An empty
// list gives false.
bool TInterfacesList::AnyActive(uint8_t kind) const
{
    return std::any_of(items_.begin(), items_.end(), [kind](const auto& item) {
        if (kind >= 6)
            return item->State;
        const auto* dialup = dynamic_cast<const TDialup*>(item.get());
        return dialup && !SameText(dialup->DialStatus, "off");
    });
}

bool TInterfacesList::Differs(const TInterfacesList& other) const
{
    return ItemsDiffer(*this, other);
}
