/*
 * Reads the whole network configuration file of an appliance into the V5 model and writes the
 * model back into a freshly downloaded copy. TSectionBlocks cuts the file into sections, so that
 * the decode and write functions each work on one small section. Decoding runs in a fixed order,
 * since bridge members and VLANs are linked to interfaces that are already in the list. Writing
 * goes through TSectionWriter, which replaces the known keys and leaves unknown lines in place;
 * PruneAndWrite first erases the sections that no valid interface holds. SaveNetworkFile ties this
 * together as download, merge and upload.
 */
#include "firewall/modules/Network/src/ONetworkCmdV5.h"

#include "firewall/modules/src/SessionScopes.h"
#include "firewall/modules/src/model/OFWObjectCmd.h"
#include "firewall/modules/src/network/OAddress.h"
#include "firewall/modules/src/network/ONetworkV5_0.h"

#include "commonlib/Format.h"
#include "commonlib/ZelSection.h"
#include "commonlib/ZelString.h"
#include "commonlib/ZelUtils.h"

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace ONetworkCmdV5 {

using namespace OInterfacesV5_0;

namespace {

// Plain digits only: an empty text, a sign or a space makes it no number.
bool IsNumber(std::string_view text)
{
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// The number after prefix when the rest of key is a plain decimal number; -1 otherwise.
int NumberAfter(std::string_view key, std::string_view prefix)
{
    // At most nine digits are taken, so the largest value is 999999999 and stoi cannot overflow an
    // int. "address2" after "Address" gives 2, while "Address" alone and "AddressComment" give -1.
    // Leading zeros are accepted, so "Address02" gives 2 as well.
    if (key.size() <= prefix.size() || !SameText(key.substr(0, prefix.size()), prefix) ||
        !IsNumber(key.substr(prefix.size())) || key.size() - prefix.size() > 9)
        return -1;
    return std::stoi(std::string(key.substr(prefix.size())));
}

// A file cut into its sections, each a small section list of its own (its
// header and its lines), so that reading or writing one section never walks
// the whole file. The lines before the first header stay in front.
class TSectionBlocks {
public:
    explicit TSectionBlocks(const TStringList& lines)
    {
        // Used just for its header test; it holds no lines itself.
        const TSections parser;
        for (const std::string& line : lines) {
            std::string name;
            // The block is opened before the line is added, so a header becomes the first line of
            // its own block. Lines seen while there is no block yet go to the preamble.
            if (parser.IsSectionHeader(line, name))
                blocks_.push_back({Trim(name), std::make_unique<TSections>(), false});
            (blocks_.empty() ? preamble_ : *blocks_.back().lines).Add(line);
        }
    }

    // The first section of that name (without regard to case), or null.
    TSections* Find(std::string_view name) const
    {
        // The returned pointer stays valid when blocks are added later, because each section list
        // lives behind its own unique_ptr and the vector moves only the owners. Erasing the
        // section ends it.
        for (const TBlock& block : blocks_)
            if (SameText(block.name, name))
                return block.lines.get();
        return nullptr;
    }
    // The section, a new one at the end when the file has none.
    TSections& Get(std::string_view name)
    {
        if (TSections* found = Find(name))
            return *found;
        // The new block is empty and has no header line yet; the caller's first write has to
        // supply it. If nothing is written, Join leaves the block out.
        blocks_.push_back({std::string(name), std::make_unique<TSections>(), true});
        return *blocks_.back().lines;
    }
    // Every section of that name.
    void Erase(std::string_view name)
    {
        std::erase_if(blocks_, [&](const TBlock& block) { return SameText(block.name, name); });
    }
    // The names of the sections called prefix and a number, in file order
    // and once each: from 0 to limit - 1, or every number when the limit is
    // below 1.
    std::vector<std::string> Numbered(std::string_view prefix, int limit) const
    {
        std::vector<std::string> names;
        for (const TBlock& block : blocks_) {
            const int number = NumberAfter(block.name, prefix);
            // The comparison with Find keeps the first block of a repeated name and skips the
            // later ones. A limit of 4 lets the numbers 0 to 3 through.
            if (number >= 0 && (limit < 1 || number < limit) && Find(block.name) == block.lines.get())
                names.push_back(block.name);
        }
        return names;
    }
    // The file again; a new section follows a blank line.
    TStringList Join() const
    {
        TStringList lines = preamble_;
        for (const TBlock& block : blocks_) {
            if (block.lines->Empty())
                continue;
            // The blank line is added for new sections alone, and not when the text so far is
            // empty or already ends in a blank line, so repeated saves do not pile up empty lines.
            if (block.added && !lines.Empty() && !Trim(lines[lines.Count() - 1]).empty())
                lines.Add("");
            lines.AddStrings(*block.lines);
        }
        return lines;
    }

private:
    struct TBlock {
        std::string name;
        std::unique_ptr<TSections> lines;
        bool added = false;
    };
    TStringList preamble_;
    std::vector<TBlock> blocks_;
};

std::string SectionComment(const TSections& file, std::string_view section)
{
    std::string name, comment;
    // The comment stands on the header line itself, behind the section name, and not on a line of
    // its own.
    file.IsSectionLine(file.GetSectionHeaderLine(section), name, comment);
    return Trim(comment);
}

// "Color" unless it is "NOCOLOR" or no colour text: then the list's first free colour.
TColor ReadColour(TSections& file, const std::string& section, const TInterfaceList& list)
{
    TColor colour = 0;
    // A missing key reads as "NOCOLOR" and so ends at the free colour as well. The word is
    // compared with regard to case.
    const std::string text = file.ReadString(section, "Color", "NOCOLOR");
    if (text != "NOCOLOR" && HexRGBToColor(text, colour))
        return colour;
    return list.FreeColor();
}

// "Address" and "Mask" with the comment of "Address", then the aliases
// "Address<k>" in ascending k with their "Mask<k>".
void ReadAddresses(TSections& file, const std::string& section, TInterface& item)
{
    item.SetAddress(file.ReadString(section, "Address", ""));
    item.SetMask(file.ReadString(section, "Mask", ""));
    item.SetAddressComment(file.ReadComment(section, "Address"));
    // The maps sort by number whatever the order in the file, so Address10 placed before Address2
    // is still read after it. When two keys carry the same number, emplace keeps the first. The
    // numbers themselves are not stored: Addresses in TSectionWriter numbers the aliases from 1
    // again.
    std::map<int, std::string> addressKeys, maskKeys;
    for (const std::string& key : file.ReadSectionKeys(section)) {
        if (const int k = NumberAfter(key, "Address"); k >= 0)
            addressKeys.emplace(k, key);
        else if (const int m = NumberAfter(key, "Mask"); m >= 0)
            maskKeys.emplace(m, key);
    }
    std::map<int, TAddressAlias*> aliases;
    for (const auto& [k, key] : addressKeys)
        aliases[k] = item.Addresses.Add(file.ReadString(section, key, ""), "", file.ReadComment(section, key));
    // Masks are matched in a second pass because a mask may stand before its address in the file.
    // A mask without an address of the same number is ignored, and an address without a mask keeps
    // an empty one.
    for (const auto& [k, key] : maskKeys)
        if (auto alias = aliases.find(k); alias != aliases.end())
            alias->second->Mask = file.ReadString(section, key, "");
}

// The DHCP keys when the main address is "DHCP".
void ReadDhcp(TSections& file, const std::string& section, TInterface& item)
{
    if (!SameText(item.GetAddress(), "DHCP"))
        return;
    item.DHCP = true;
    item.DHCPHostName = file.ReadString(section, "DHCPHostName", "");
    item.DHCPLeaseTime = file.ReadInteger(section, "DHCPLeaseTime", 3600);
    item.DHCPRequestGW = file.ReadBool(section, "DHCPRequestGW", false);
    item.SetAddress("0.0.0.0");
    item.SetMask("0.0.0.0");
}

void ReadForwarding(TSections& file, const std::string& section, TInterface& item)
{
    item.ForwardIPX = file.ReadBool(section, "ForwardIPX", false);
    item.ForwardNetBios = file.ReadBool(section, "ForwardNetBios", false);
    item.ForwardAppleTalk = file.ReadBool(section, "ForwardAppleTalk", false);
    item.ForwardPPPoE = file.ReadBool(section, "ForwardPPPoE", false);
    item.ForwardIPv6 = file.ReadBool(section, "ForwardIPv6", false);
    item.MaxThroughPut = file.ReadInt64(section, "MaxThroughPut", 0);
}

// The last interface of refs whose identifier is id (without regard to case).
template <class Refs>
auto LastByIdentifier(const Refs& refs, std::string_view id) -> decltype(refs.GetItem(0))
{
    // Null when nothing matches, which leaves a bridge or physical link unset. The scan runs to
    // the end on purpose of its result: among equal identifiers the later one wins.
    decltype(refs.GetItem(0)) found = nullptr;
    for (int i = 0; i < refs.Count(); ++i)
        if (SameText(refs.GetItem(i)->Identifier, id))
            found = refs.GetItem(i);
    return found;
}

void DecodeDialup(TSections& file, const std::string& section, TDialup& d, bool severalUp, bool& oneUp)
{
    d.State = file.ReadBool(section, "State", true);
    d.Name = file.ReadString(section, "Name", "");
    d.SetDialModeWord(file.ReadString(section, "dialmode", "auto"));
    d.AuthName = file.ReadString(section, "dialauthname", "");
    d.AuthKey = file.ReadString(section, "dialauthkey", "");
    d.DialType = file.ReadString(section, "dialtype", "PPPoE");
    if (SameText(d.DialType, "PPPoE")) {
        d.PPPoEInterface = file.ReadString(section, "dialinterface", "");
        d.PPPoEService = file.ReadString(section, "dialservice", "");
    }
    d.Phone = file.ReadString(section, "dialphone", "");
    d.DialString = file.ReadString(section, "dialstring", "");
    d.ModemAddress = file.ReadString(section, "dialmodemip", "");
    d.DialStatus = file.ReadString(section, "dialstatus", "off");
    // oneUp is shared by all the calls of one decode. Unless several may be up, the first dial-up
    // that is "on" keeps it: with Dialup0 and Dialup1 both "on", Dialup1 is read as "off".
    if (SameText(d.DialStatus, "on")) {
        if (oneUp && !severalUp)
            d.DialStatus = "off";
        oneUp = true;
    }
    d.DialDefault = file.ReadBool(section, "dialdefault", false);
    d.MaxThroughPut = file.ReadInt64(section, "MaxThroughPut", 0);
    d.Comment = file.ReadString(section, "dialcomment", "");
}

void DecodeBridge(TSections& file, const std::string& section, TBridge& b)
{
    b.State = file.ReadBool(section, "State", true);
    b.Name = file.ReadString(section, "Name", "");
    ReadAddresses(file, section, b);
    ReadDhcp(file, section, b);
    b.MacAddress = file.ReadString(section, "MacAddress", "");
    b.MTU = file.ReadInteger(section, "MTU", 1500);
    b.Hidden = file.ReadBool(section, "Hidden", false);
    b.Comment = SectionComment(file, section);
}

void DecodeRealInterface(TSections& file, const std::string& section, TRealInterface& e, const TBridgeList& bridges)
{
    e.State = file.ReadBool(section, "State", true);
    e.Name = file.ReadString(section, "Name", "");
    e.MacAddress = file.ReadString(section, "MacAddress", "");
    e.Protected = file.ReadBool(section, "Protected", false);
    // Private counts only together with Protected; on an interface that is not protected the key
    // is not even read.
    e.Private = e.Protected && file.ReadBool(section, "Private", false);
    ReadAddresses(file, section, e);
    e.FastRoute = file.ReadBool(section, "FastRoute", false);
    e.Gateway = file.ReadString(section, "Gateway", "");
    e.LocalGateway = file.ReadBool(section, "LocalGateway", false);
    e.MTU = file.ReadInteger(section, "MTU", 1500);
    e.Media = file.ReadInteger(section, "Media", 0);
    e.Type = static_cast<uint8_t>(file.ReadInteger(section, "Type", 0));
    e.Hidden = file.ReadBool(section, "Hidden", false);
    ReadForwarding(file, section, e);
    e.Comment = SectionComment(file, section);
    ReadDhcp(file, section, e);
    // Finds a bridge only if the bridges are already decoded.
    e.Bridge = LastByIdentifier(bridges, file.ReadString(section, "Bridge", ""));
}

void DecodeLoopback(TSections& file, const std::string& section, TLoopback& l)
{
    l.State = file.ReadBool(section, "State", true);
    l.Name = file.ReadString(section, "Name", "");
    l.SetAddress(file.ReadString(section, "Address", ""));
    l.SetMask(file.ReadString(section, "Mask", ""));
    l.MTU = file.ReadInteger(section, "MTU", 1500);
    l.Hidden = file.ReadBool(section, "Hidden", false);
    l.Protected = file.ReadBool(section, "Protected", false);
    l.Comment = SectionComment(file, section);
}

void DecodeSerial(TSections& file, const std::string& section, TSerial& s)
{
    s.Name = file.ReadString(section, "Name", "");
    // Serial interfaces have their own default MTU, 552 instead of the 1500 of the other kinds,
    // and no State key is read for them.
    s.MTU = file.ReadInteger(section, "MTU", 552);
    s.SetAddress(file.ReadString(section, "Address", ""));
    s.SetMask(file.ReadString(section, "Mask", ""));
    s.PeerAddress = file.ReadString(section, "PeerAddress", "");
    s.Hidden = file.ReadBool(section, "Hidden", false);
}

// Needs the bridges and the Ethernet interfaces in the list already, as both links are looked up
// by identifier. A link that is not found does not drop the VLAN.
void DecodeVLan(TSections& file, const std::string& section, TVLan& v, const TInterfaceList& list)
{
    v.State = file.ReadBool(section, "State", true);
    v.Name = file.ReadString(section, "Name", "");
    v.Protected = file.ReadBool(section, "Protected", false);
    v.Private = v.Protected && file.ReadBool(section, "Private", false);
    ReadAddresses(file, section, v);
    v.Gateway = file.ReadString(section, "Gateway", "");
    v.FastRoute = file.ReadBool(section, "FastRoute", false);
    v.LocalGateway = file.ReadBool(section, "LocalGateway", false);
    v.MTU = file.ReadInteger(section, "MTU", 1500);
    v.Type = static_cast<uint8_t>(file.ReadInteger(section, "Type", 0));
    v.Hidden = file.ReadBool(section, "Hidden", false);
    v.Comment = SectionComment(file, section);
    v.Tag = file.ReadString(section, "Tag", "");
    v.Bridge = LastByIdentifier(list.Bridges, file.ReadString(section, "Bridge", ""));
    ReadForwarding(file, section, v);
    ReadDhcp(file, section, v);
    v.Physical = LastByIdentifier(list.RealInterfaces, file.ReadString(section, "Physical", ""));
}

// Among the valid DHCP bridges, Ethernet interfaces and VLANs asking for the
// default route the first keeps it; the kept one, when others lost it.
TInterface* KeepOneDhcpDefaultRoute(TInterfaceList& list)
{
    TInterface* kept = nullptr;
    bool dropped = false;
    for (int i = 0; i < list.Count(); ++i) {
        TInterface* item = list.GetItem(i);
        const bool lan = item->Kind == ikBridge || item->Kind == ikRealInterface || item->Kind == ikVLan;
        if (!lan || !item->IsAddressingComplete() || !item->DHCP || !item->DHCPRequestGW)
            continue;
        if (!kept) {
            kept = item;
        } else {
            item->DHCPRequestGW = false;
            dropped = true;
        }
    }
    return dropped ? kept : nullptr;
}

// Writes the keys of one section: a written key replaces its line where it
// stands or comes after the section's last line; Finish removes the lines of
// the section's own keys that were not written this time. Every other line
// of the section stays as it was.
class TSectionWriter {
public:
    TSectionWriter(TSections& file, std::string section) : file_(file), section_(std::move(section)) {}

    void Str(std::string_view key, std::string_view value, std::string_view comment = {},
             bool removeWhenEmpty = false)
    {
        // Recorded in upper case, since key names are compared without regard to case. The key
        // counts as written even when an empty value removes its line, so Finish has nothing more
        // to do for it.
        written_.insert(UpperCaseStr(key));
        file_.WriteString(section_, key, value, comment, removeWhenEmpty);
    }
    void Int(std::string_view key, int64_t value) { Str(key, std::to_string(value)); }
    void Bool(std::string_view key, bool value) { Str(key, value ? "1" : "0"); }
    void Colour(TColor value) { Str("Color", ColorToHexRGB(value)); }
    void Comment(std::string_view comment) { file_.SetSectionComment(section_, comment); }

    void Addresses(const TInterface& item)
    {
        // Entry 0 of the list is the main address and must exist; its comment goes on the
        // "Address" line.
        Str("Address", item.GetAddress(), item.Addresses.GetItem(0)->Comment, true);
        Str("Mask", item.GetMask(), {}, true);
        // Aliases are numbered by their place in the list. If Address2 and Address10 were read,
        // they come back as Address1 and Address2, and Finish deletes the old Address10 line.
        for (int k = 1; k < item.Addresses.Count(); ++k) {
            const TAddressAlias* alias = item.Addresses.GetItem(k);
            Str("Address" + std::to_string(k), alias->Address, alias->Comment);
            Str("Mask" + std::to_string(k), alias->Mask);
        }
    }
    void Dhcp(const TInterface& item, bool hostNameWhenEmpty)
    {
        // "Mask" and the alias keys are not written here, so Finish takes out those left from a
        // static setup.
        Str("Address", "DHCP");
        Str("DHCPHostName", item.DHCPHostName, {}, !hostNameWhenEmpty);
        // A lease time from 0 to 59 is raised to 60; 3600 stays, and a negative value such as -1
        // passes unchanged.
        Int("DHCPLeaseTime", item.DHCPLeaseTime >= 0 && item.DHCPLeaseTime < 60 ? 60 : item.DHCPLeaseTime);
        Bool("DHCPRequestGW", item.DHCPRequestGW);
    }
    // "Bridge" for a member of a bridge; otherwise the MTU and the addressing.
    void BridgeOrAddressing(const TBridge* bridge, const TInterface& item)
    {
        // For a member, the MTU and the address keys are left unwritten, and Finish then deletes
        // their old lines. The other way round, an interface that has left its bridge does not
        // write "Bridge", and that line goes the same way.
        if (bridge) {
            Str("Bridge", bridge->Identifier);
            return;
        }
        Int("MTU", item.MTU);
        if (item.DHCP)
            Dhcp(item, true);
        else
            Addresses(item);
    }
    void Forwarding(const TInterface& item)
    {
        Bool("ForwardIPX", item.ForwardIPX);
        Bool("ForwardNetBios", item.ForwardNetBios);
        Bool("ForwardAppleTalk", item.ForwardAppleTalk);
        Bool("ForwardPPPoE", item.ForwardPPPoE);
        Bool("ForwardIPv6", item.ForwardIPv6);
        Int("MaxThroughPut", item.MaxThroughPut);
    }

    // owned: the keys of the section's kind; aliases: its "Address<k>" and
    // "Mask<k>" keys are owned as well.
    void Finish(std::initializer_list<const char*> owned, bool aliases)
    {
        for (const std::string& key : file_.ReadSectionKeys(section_)) {
            const bool own = std::any_of(owned.begin(), owned.end(), [&](const char* o) { return SameText(o, key); }) ||
                             (aliases && (NumberAfter(key, "Address") >= 0 || NumberAfter(key, "Mask") >= 0));
            if (own && !written_.count(UpperCaseStr(key)))
                file_.DeleteKey(section_, key);
        }
    }

private:
    TSections& file_;
    std::string section_;
    std::set<std::string> written_;
};

// MTU is missing here because a bridge writes it in either mode, so there is never an old line to
// remove.
constexpr std::initializer_list<const char*> kAddressKeys = {"Address", "Mask", "DHCPHostName", "DHCPLeaseTime",
                                                             "DHCPRequestGW"};
// The keys that a member of a bridge leaves out, and "Bridge".
constexpr std::initializer_list<const char*> kBridgedKeys = {"Bridge", "MTU", "Address", "Mask", "DHCPHostName",
                                                             "DHCPLeaseTime", "DHCPRequestGW"};

std::string GatewayText(const std::string& gateway, bool keep)
{
    // A gateway that is no IP address, such as a host name, is written as an empty value.
    return keep && IsValidIPAddress(gateway) ? gateway : std::string();
}

void WriteDialup(TSections& file, const TDialup& d)
{
    TSectionWriter w(file, d.Identifier);
    w.Str("Name", d.Name);
    w.Str("dialmode", d.GetDialModeWord());
    w.Str("dialauthname", d.AuthName, {}, true);
    w.Str("dialauthkey", d.AuthKey, {}, true);
    w.Str("dialtype", d.DialType);
    // Only the keys of the chosen type are written. When a dial-up changes from PPP to PPTP,
    // dialphone and dialstring stay unwritten and Finish removes them below.
    if (SameText(d.DialType, "PPPoE")) {
        w.Str("dialinterface", d.PPPoEInterface, {}, true);
        w.Str("dialservice", d.PPPoEService, {}, true);
    } else if (SameText(d.DialType, "PPP")) {
        w.Str("dialphone", d.Phone, {}, true);
        w.Str("dialstring", d.DialString, {}, true);
    } else if (SameText(d.DialType, "PPTP")) {
        w.Str("dialmodemip", d.ModemAddress, {}, true);
    }
    w.Str("dialstatus", d.DialStatus);
    w.Bool("dialdefault", d.DialDefault);
    w.Int("MaxThroughPut", d.MaxThroughPut);
    w.Str("dialcomment", d.Comment, {}, true);
    w.Colour(d.Color);
    w.Finish({"dialinterface", "dialservice", "dialphone", "dialstring", "dialmodemip"}, false);
}

void WriteBridge(TSections& file, const TBridge& b)
{
    TSectionWriter w(file, b.Identifier);
    w.Str("Name", b.Name, {}, true);
    if (b.DHCP)
        w.Dhcp(b, false);
    else
        w.Addresses(b);
    w.Str("MacAddress", b.MacAddress, {}, true);
    w.Int("MTU", b.MTU);
    w.Colour(b.Color);
    w.Comment(b.Comment);
    w.Finish(kAddressKeys, true);
}

// No key is left out by mode here, so there is no Finish; lines this function does not write stay
// as downloaded.
void WriteLoopback(TSections& file, const TLoopback& l)
{
    TSectionWriter w(file, l.Identifier);
    w.Str("Name", l.Name, {}, true);
    w.Str("Address", l.GetAddress());
    w.Str("Mask", l.GetMask());
    w.Int("MTU", l.MTU);
    w.Bool("Hidden", l.Hidden);
    w.Bool("Protected", l.Protected);
    w.Comment(l.Comment);
}

void WriteVLan(TSections& file, const TVLan& v)
{
    TSectionWriter w(file, v.Identifier);
    w.Str("Name", v.Name);
    w.Bool("State", v.State);
    w.Bool("Protected", v.Protected);
    w.Bool("Private", v.Private);
    // A VLAN keeps its gateway whatever FastRoute says, unlike an Ethernet interface.
    w.Str("Gateway", GatewayText(v.Gateway, true));
    w.Bool("LocalGateway", v.LocalGateway);
    w.Bool("FastRoute", v.FastRoute);
    w.Str("Tag", v.Tag);
    w.BridgeOrAddressing(v.Bridge, v);
    // Written for a bridged VLAN too; without a physical interface the value is empty.
    w.Str("Physical", v.Physical ? v.Physical->Identifier : std::string());
    w.Colour(v.Color);
    w.Int("Type", v.Type);
    w.Forwarding(v);
    w.Comment(v.Comment);
    w.Finish(kBridgedKeys, true);
}

void WriteRealInterface(TSections& file, const TRealInterface& e)
{
    TSectionWriter w(file, e.Identifier);
    w.Str("Name", e.Name);
    w.Bool("State", e.State);
    w.Bool("Protected", e.Protected);
    w.Bool("Private", e.Private);
    w.Bool("FastRoute", e.FastRoute);
    // With FastRoute set the gateway is written as empty, even if the model still holds a valid
    // one.
    w.Str("Gateway", GatewayText(e.Gateway, !e.FastRoute));
    w.Bool("LocalGateway", e.LocalGateway);
    w.Str("MacAddress", e.MacAddress, {}, true);
    w.BridgeOrAddressing(e.Bridge, e);
    w.Int("Media", e.Media);
    w.Bool("Hidden", e.Hidden);
    w.Int("Type", e.Type);
    w.Colour(e.Color);
    w.Forwarding(e);
    w.Comment(e.Comment);
    w.Finish(kBridgedKeys, true);
}

void WriteSerial(TSections& file, const TSerial& s)
{
    TSectionWriter w(file, s.Identifier);
    w.Str("Name", s.Name);
    w.Bool("Hidden", s.Hidden);
    w.Int("MTU", s.MTU);
    w.Str("Address", s.GetAddress());
    w.Str("Mask", s.GetMask());
    w.Str("PeerAddress", s.PeerAddress);
}

// Erases the numbered sections of prefix that no valid interface of refs
// holds, then writes every interface into its section.
template <class Refs, class Write>
void PruneAndWrite(TSectionBlocks& file, const Refs& refs, std::string_view prefix, Write write)
{
    // A limit of 0 asks for every number, so sections beyond the appliance's counts are pruned
    // too. Numbered returns copies of the names, which makes it possible to erase while going
    // through them.
    for (const std::string& name : file.Numbered(prefix, 0)) {
        const auto* item = LastByIdentifier(refs, name);
        if (!item || !item->IsAddressingComplete())
            file.Erase(name);
    }
    // An invalid interface has just lost its section, so Get opens a new one at the end and the
    // unknown lines of the old one are gone. For an invalid VLAN the callback writes nothing, the
    // block stays empty and Join skips it.
    for (int i = 0; i < refs.Count(); ++i)
        write(file.Get(refs.GetItem(i)->Identifier), *refs.GetItem(i));
}

std::string RouteLine(const ONetworkV5_0::TStaticRoute& route)
{
    std::string line = route.Remote + "," + route.Interface;
    if (!route.Gateway.empty())
        line += "->" + route.Gateway;
    line += "," + ColorToHexRGB(route.Color);
    if (!Trim(route.Comment).empty())
        line += "\t# " + route.Comment;
    return line;
}

} // namespace

// With a handler config stays untouched and the result tells about the request alone; the caller
// fills config with DecodeNetworkFile once the answer has come.
bool TNetworkCmd::LoadNetworkFile(TNetworkConfig& config, TModuleCallback onAnswer)
{
    if (onAnswer && *onAnswer)
        return ConfigDownloadAsync("network", GetNetworkCmdId(kDownloadNumber), *onAnswer, 1);
    if (IWaitForm* wait = GetWaitForm())
        wait->SetText(Message(93));
    if (!ConfigDownloadAnswer("network"))
        return false;
    DecodeNetworkSections(config, GetSections());
    return true;
}

void TNetworkCmd::DecodeNetworkFile(TNetworkConfig& config)
{
    TSections answer = Session()->LastAnswerSections();
    DecodeNetworkSections(config, answer);
}

void TNetworkCmd::DecodeNetworkSections(TNetworkConfig& config, TSections& file)
{
    // The interface counts below are read after this call, so Clear must leave them in place.
    config.Clear();
    const TSectionBlocks blocks(file);
    TInterfaceList& list = config.Interfaces();
    const int ethernets = config.RealInterfaceCount;
    const int dialupLimit = config.DialupCount > 0 ? Session()->Properties.Dialup : 0;
    // Four Ethernet interfaces and 16 VLANs give 4 / 2 + 16 = 18, so Bridge0 to Bridge17 are read.
    // A limit of 0 does not mean none: Numbered then returns every number.
    const int bridgeLimit = ethernets < 1 ? 0 : ethernets / 2 + config.VlanCount;

    bool oneUp = false;
    for (const std::string& section : blocks.Numbered("Dialup", dialupLimit)) {
        TDialup* d = list.AddDialup();
        d->Identifier = section;
        DecodeDialup(*blocks.Find(section), section, *d, Session()->Properties.HADialup, oneUp);
        d->Color = ReadColour(*blocks.Find(section), section, list);
    }
    // Bridges come before the Ethernet interfaces and VLANs, and VLANs after the Ethernet
    // interfaces, because the links are resolved while each section is decoded.
    for (const std::string& section : blocks.Numbered("Bridge", bridgeLimit)) {
        TBridge* b = list.AddBridge();
        b->Identifier = section;
        DecodeBridge(*blocks.Find(section), section, *b);
        b->Color = ReadColour(*blocks.Find(section), section, list);
    }
    for (const std::string& section : blocks.Numbered("Ethernet", ethernets)) {
        TRealInterface* e = list.AddRealInterface();
        e->Identifier = section;
        DecodeRealInterface(*blocks.Find(section), section, *e, list.Bridges);
        e->Color = ReadColour(*blocks.Find(section), section, list);
    }
    for (const std::string& section : blocks.Numbered("Loopback", config.LoopbackCount)) {
        TLoopback* l = list.AddLoopback();
        l->Identifier = section;
        DecodeLoopback(*blocks.Find(section), section, *l);
    }
    for (const std::string& section : blocks.Numbered("Serial", config.SerialCount)) {
        TSerial* s = list.AddSerial();
        s->Identifier = section;
        DecodeSerial(*blocks.Find(section), section, *s);
    }
    for (const std::string& section : blocks.Numbered("Vlan", config.VlanCount)) {
        TVLan* v = list.AddVLan();
        v->Identifier = section;
        DecodeVLan(*blocks.Find(section), section, *v, list);
        v->Color = ReadColour(*blocks.Find(section), section, list);
    }

    // Numbers without a section get an entry that holds just its identifier. With four Ethernet
    // interfaces and sections for 0 and 2, Ethernet1 and Ethernet3 are added after those that were
    // read.
    for (int n = 0; n < ethernets; ++n)
        if (!LastByIdentifier(list.RealInterfaces, "Ethernet" + std::to_string(n)))
            list.AddRealInterface()->Identifier = "Ethernet" + std::to_string(n);
    // The entries made here are spelled "vlan" in lower case, while the file's sections are
    // searched as "Vlan"; this works because identifiers are compared without regard to case.
    for (int n = 0; n < config.VlanCount; ++n)
        if (!LastByIdentifier(list.VLans, "Vlan" + std::to_string(n)))
            list.AddVLan()->Identifier = "vlan" + std::to_string(n);

    if (const TInterface* kept = KeepOneDhcpDefaultRoute(list); kept && !Session()->NoMessages)
        Session()->ShowMessage(Format(Message(113), {kept->Name}), 0, 2);

    // Without a Router section the router fields stay as Clear left them.
    if (TSections* router = blocks.Find("Router")) {
        config.RouterGateway = router->ReadString("Router", "Gateway", "");
        config.RouterComment = SectionComment(*router, "Router");
    }
    if (const TSections* routes = blocks.Find("StaticRoutes"))
        DecodeStaticRoutes(config, *routes);
}

void TNetworkCmd::WriteNetworkSections(const TNetworkConfig& config, TSections& downloaded)
{
    // Works on a copy cut into blocks; downloaded itself is replaced in the last step. Sections
    // that are not touched here keep their lines and their place.
    TSectionBlocks file(downloaded);
    const TInterfaceList& list = config.Interfaces();
    PruneAndWrite(file, list.Dialups, "Dialup", WriteDialup);
    PruneAndWrite(file, list.Bridges, "Bridge", WriteBridge);
    PruneAndWrite(file, list.Loopbacks, "Loopback", WriteLoopback);
    PruneAndWrite(file, list.VLans, "Vlan", [](TSections& f, const TVLan& v) {
        if (v.IsAddressingComplete())
            WriteVLan(f, v);
    });
    PruneAndWrite(file, list.RealInterfaces, "Ethernet", WriteRealInterface);
    PruneAndWrite(file, list.Serials, "Serial", WriteSerial);

    TSections& router = file.Get("Router");
    // An empty gateway removes the key instead of leaving an empty value.
    router.WriteString("Router", "Gateway", config.RouterGateway, {}, true);
    router.SetSectionComment("Router", config.RouterComment);

    // The section is rebuilt from the model, not merged, so lines that hold no route are lost. It
    // is erased first because AddStrings would otherwise append to the old routes.
    file.Erase("StaticRoutes");
    TStringList lines;
    StaticRoutesToLines(config, lines);
    // The first line is the header, so more than one line means at least one route; without routes
    // the section is left out of the file.
    if (lines.Count() > 1)
        file.Get("StaticRoutes").AddStrings(lines);
    // Join returns a plain string list, so the cast assigns just that part of the section object.
    static_cast<TStringList&>(downloaded) = file.Join();
}

bool TNetworkCmd::SaveNetworkFile(const TNetworkConfig& config)
{
    TWaitShown wait(GetWaitForm(), true, Message(709));
    // The file is fetched again for each save, so settings this code does not know are taken from
    // the appliance's present state. If the download fails, nothing is uploaded.
    TStringList downloaded;
    if (!ConfigDownload("network", &downloaded))
        return false;
    TSections file;
    file.LoadFromStrings(downloaded);
    WriteNetworkSections(config, file);
    return ConfigUpload("network", file, false);
}

bool TNetworkCmd::ActivateStaticRoutes()
{
    if (IWaitForm* wait = GetWaitForm())
        wait->SetText(Message(112));
    return SendCommand("CONFIG NETWORK ROUTE ACTIVATE");
}

void TNetworkCmd::StaticRoutesToLines(const TNetworkConfig& config, TStringList& lines)
{
    lines.Clear();
    // The header is there even without routes; WriteNetworkSections relies on that when it counts
    // the lines.
    lines.Add("[StaticRoutes]");
    const ONetworkV5_0::TStaticRouteList& routes = config.StaticRoutes();
    for (int i = 0; i < routes.Count(); ++i)
        lines.Add(RouteLine(*routes.GetItem(i)));
}

void TNetworkCmd::DecodeStaticRoutes(TNetworkConfig& config, const TSections& file)
{
    ONetworkV5_0::TStaticRouteList& routes = config.StaticRoutes();
    routes.Clear();
    for (const std::string& raw : file.ReadSectionRaw("StaticRoutes")) {
        std::string comment, content;
        // The comment is split off first, so a "," or "->" inside it cannot disturb the parsing. A
        // line that holds just a comment is skipped.
        SplitLineComment(raw, comment, content);
        if (Trim(content).empty())
            continue;
        const TStringList parts = SplitText("->", content, false);
        std::string line = parts[0], gateway;
        if (parts.Count() == 2) {
            const size_t comma = parts[1].find(',');
            gateway = Trim(parts[1].substr(0, comma));
            if (comma != std::string::npos)
                line += parts[1].substr(comma);
        } else if (parts.Count() != 1) {
            continue;
        }
        const TStringList fields = SplitText(",", line, false);
        // A destination and an interface are required and the colour is optional; a line with
        // fewer or more fields is skipped without a message.
        if (fields.Count() < 2 || fields.Count() > 3)
            continue;
        TColor colour = 0;
        // A colour that cannot be read does not cost the route; it is set back to 0, whatever the
        // failed conversion left in it.
        if (fields.Count() == 3 && !HexRGBToColor(fields[2], colour))
            colour = 0;
        routes.Add(fields[0], fields[1], gateway, Trim(comment), colour);
    }
}

} // namespace ONetworkCmdV5
