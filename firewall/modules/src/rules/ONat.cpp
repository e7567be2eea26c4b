/*
 * Turns the lines of a NAT slot into rule objects and back, and finds the address objects,
 * services and interfaces those rules refer to. On reading, each proxy line is first collected as
 * a mark, and the next real rule takes the collected marks, so lines must be handled in their
 * written order. On writing, the process is reversed: a map-type rule puts out its proxy lines
 * before its own line, while a redirect or split rule carries a single proxy word in its line. The
 * slot reader keeps lines it cannot read and goes on, whereas the reader for pasted lines stops at
 * the first bad one. Rule fields hold names or plain text, not pointers, so every check or
 * collection looks the objects up again.
 */
#include "firewall/modules/src/rules/ONat.h"

#include "firewall/modules/src/OFirewallSession.h"
#include "firewall/modules/src/model/OFWHostV2.h"
#include "firewall/modules/src/model/OFWNetworkV2.h"
#include "firewall/modules/src/model/OFWObjectV2List.h"
#include "firewall/modules/src/model/OFWServiceV2.h"
#include "firewall/modules/src/network/OAddress.h"
#include "firewall/modules/src/network/OInterface.h"
#include "firewall/modules/src/network/OInterfaces.h"
#include "firewall/modules/src/network/ONetwork.h"
#include "firewall/modules/src/rules/OFilter.h"
#include "firewall/modules/src/rules/OSlotCmd.h"
#include "firewall/modules/src/rules/OVirtualObjects.h"
#include "firewall/modules/src/rules/ZelSimpleParser.h"

#include "commonlib/MessageTable.h"
#include "commonlib/ZelString.h"

#include <QRegularExpression>

#include <algorithm>
#include <QString>

namespace {

[[noreturn]] void Fail(const char* message)
{
    throw ENatDecodeException(message);
}

// This order is used for both reading and writing. It sets the sequence of the proxy lines before
// a map rule and decides which option a redirect or split rule writes when several are set.
const uint8_t kProxyOrder[] = { NatProxy::Ftp, NatProxy::Raudio, NatProxy::Ipsec, NatProxy::H323, NatProxy::Netbios };

// An empty port and "any" both mean no restriction, so the writer leaves out the "port" part for
// either.
bool IsSet(const std::string& port)
{
    return !port.empty() && !SameText(port, "any");
}

bool Contains(const std::string& line, const char* text)
{
    return line.find(text) != std::string::npos;
}

// Lookups are limited to these kinds, so an address field never resolves to a service of the same
// name, nor a port field to an address object.
constexpr TFWObjectTypes kNatAddressKinds = KindSet({ fwoHOST, fwoRANGE, fwoNETWORK, fwoGROUP });
constexpr TFWObjectTypes kNatServiceKinds = KindSet({ fwoSERVICE, fwoSERVICEGROUP });

// The kind of the address object name names; fwoNONE for none.
TFWObjectType AddressKind(TFWObjectV2List& objects, const std::string& name)
{
    if (name.empty() || SameText(name, "any"))
        return fwoNONE;
    TFWObjectV2* object = objects.FindObjectOfKinds(name, kNatAddressKinds);
    return object ? object->Kind : fwoNONE;
}

bool IsSinglePortService(TFWObjectV2List& objects, const std::string& name)
{
    if (name.empty() || SameText(name, "any"))
        return false;
    // Asking for fwoSERVICE alone is what makes the cast below valid; a service group would not be
    // a TFWServiceV2 and so counts as no single port.
    auto* object = objects.FindObjectOfKinds(name, KindSet({ fwoSERVICE }));
    return object && !static_cast<TFWServiceV2*>(object)->IsPortRange();
}

bool PortValid(TFWObjectV2List& objects, const std::string& port)
{
    return !IsSet(port) || objects.FindObjectOfKinds(port, kNatServiceKinds) != nullptr || IsPortOrPortRange(port);
}

// Clears name when it names an address object of a kind outside allowed.
void ClearUnlessKind(TFWObjectV2List& objects, std::string& name, std::initializer_list<TFWObjectType> allowed)
{
    // A name that matches no address object has kind fwoNONE and is kept, so an address typed as
    // text survives. Only a known object of the wrong kind is cleared.
    const TFWObjectType kind = AddressKind(objects, name);
    if (kind != fwoNONE && std::find(allowed.begin(), allowed.end(), kind) == allowed.end())
        name.clear();
}

} // namespace

std::string NatTypeName(TNatRuleType type)
{
    const auto index = static_cast<int>(type);
    // The range test keeps None and values outside the enum from picking an unrelated message.
    if (index < 1 || index > 5)
        return {};
    return GlobalTranslationContainer().GetMessage(117 + index);
}

// Compares with the names the message table gives at the time of the call, so a name resolves only
// while the table holds the same text for it.
TNatRuleType NatTypeFromName(const std::string& name)
{
    for (int index = 1; index <= 5; ++index)
        if (SameText(name, NatTypeName(static_cast<TNatRuleType>(index))))
            return static_cast<TNatRuleType>(index);
    return TNatRuleType::None;
}

std::string NatProxyOptionsText(uint8_t flags, const std::string& separator)
{
    static const std::pair<uint8_t, int> names[] = { { NatProxy::Ftp, 132 }, { NatProxy::Raudio, 133 },
        { NatProxy::Ipsec, 134 }, { NatProxy::H323, 135 }, { NatProxy::Netbios, 1218 } };
    std::string text;
    for (const auto& [flag, message] : names)
        if (flags & flag)
            text += (text.empty() ? "" : separator) + GlobalTranslationContainer().GetMessage(message);
    return text.empty() ? GlobalTranslationContainer().GetMessage(131) : text;
}

std::string InterfaceOfObjectAddress(const TNetworkConfig& network, const std::string& objectName,
    const std::string& objectAddress, const std::string& defaultName)
{
    const TInterfaces& interfaces = network.Interfaces();
    static const std::string prefix = "Firewall_";
    // The strict size test demands at least one character after the prefix. "Firewall_WAN" looks
    // for the interface "WAN"; when there is none, the search goes on by address.
    if (objectName.size() > prefix.size() && SameText(objectName.substr(0, prefix.size()), prefix))
        if (const TInterface* item = interfaces.FindByName(objectName.substr(prefix.size())))
            return item->Name;
    if (IsValidIPAddress(objectAddress)) {
        for (int i = 0; i < interfaces.GetCount(); ++i) {
            const TInterface* item = interfaces.GetInterface(i);
            for (int a = 0; a < item->Addresses.Count(); ++a) {
                const TAddress& address = *item->Addresses.GetItem(a);
                const std::string net = GetNetworkAddress(address.Address, address.Mask);
                // The object's address is masked with the interface's own mask, so both sides are
                // networks of equal size. An empty network never counts as a match. The first hit
                // in list order wins, even if a later interface has a narrower network.
                if (!net.empty() && net == GetNetworkAddress(objectAddress, address.Mask))
                    return item->Name;
            }
        }
    }
    return defaultName;
}

std::string ObjectInterfaceAddress(const TFWObjectV2* object)
{
    if (!object)
        return {};
    // Kind decides the cast, so each class may be accessed only under its own test. Ranges and
    // groups have no single address and give an empty text.
    if (object->Kind == fwoHOST)
        return static_cast<const TFWHostV2*>(object)->GetAddress();
    if (object->Kind == fwoNETWORK)
        return static_cast<const TFWNetworkV2*>(object)->GetAddress();
    return {};
}

std::string NatTypeText(TNatRuleType type)
{
    // The words are indexed by the enum value, so their order must follow TNatRuleType. A value
    // past the end gives an empty text.
    static const char* const words[] = { "none", "nomap", "map", "bimap", "rdr", "split" };
    const auto index = static_cast<size_t>(type);
    return index < std::size(words) ? words[index] : "";
}

// These texts and the proxy line tests below form a pair: a text changed here without its test
// would no longer be recognized when the slot is read again. Only FTP has a variable port. An
// unknown flag, or several flags combined, gives an empty text.
std::string NatProxyPortText(uint8_t flag, int32_t ftpPort)
{
    switch (flag) {
    case NatProxy::Ftp:
        return std::to_string(ftpPort) + " ftp/tcp";
    case NatProxy::Raudio:
        return "6970 raudio/tcp";
    case NatProxy::Ipsec:
        return "500 ipsec/udp";
    case NatProxy::H323:
        return "1720 h323/tcp";
    case NatProxy::Netbios:
        return "138 netbios/udp";
    }
    return {};
}

std::string NatProxyWord(uint8_t flag)
{
    switch (flag) {
    case NatProxy::Ftp:
        return "ftp";
    case NatProxy::Raudio:
        return "raudio";
    case NatProxy::Ipsec:
        return "ipsec";
    case NatProxy::H323:
        return "h323";
    case NatProxy::Netbios:
        return "netbios";
    }
    return {};
}

// Finds the pattern anywhere in the line and accepts any run of blanks between the words. "map wan
// lan -> pub proxy port 2121 ftp/tcp" gives port 2121. Without a match, port is left untouched.
bool ParseFtpProxyLine(const std::string& line, int32_t& port)
{
    static const QRegularExpression pattern(QStringLiteral("proxy\\s+port\\s+(\\d+)\\s+ftp/tcp"));
    const QRegularExpressionMatch match = pattern.match(QString::fromLatin1(line.data(), qsizetype(line.size())));
    if (!match.hasMatch())
        return false;
    // The pattern admits digits only, so the conversion fails just for a number too large for the
    // type. The line still counts as an FTP proxy line, with the usual port 21.
    if (!TryStrToInt(match.captured(1).toStdString(), port))
        port = 21;
    return true;
}

// Unlike the FTP test, this one and the three after it compare exact text, with single blanks and
// in lower case, as NatProxyPortText writes it.
bool IsRaudioProxyLine(const std::string& line)
{
    return Contains(line, "proxy port 6970 raudio/tcp");
}

bool IsIpsecProxyLine(const std::string& line)
{
    return Contains(line, "proxy port 500 ipsec/udp");
}

bool IsH323ProxyLine(const std::string& line)
{
    return Contains(line, "proxy port 1720 h323/tcp");
}

bool IsNetbiosProxyLine(const std::string& line)
{
    return Contains(line, "proxy port 138 netbios/udp");
}

TNatRule::TNatRule()
{
    TNatRule::Reset();
}

// Sets the state the reader starts from. Parse does not touch every field, so a rule object that
// is used again must be reset first, or values of the previous line remain. A field added to the
// class belongs here, in AssignRule and in IsEqual.
void TNatRule::Reset()
{
    TRule::Reset();
    SourceNegated = false;
    Source.clear();
    Extra1.clear();
    Extra2.clear();
    SourcePort = "any";
    Destination = "any";
    DestinationPort = "any";
    DestinationNegated = false;
    MappedNegated = false;
    MappedAddress.clear();
    Extra3.clear();
    Extra4.clear();
    MappedPort = "ephemeral_fw";
    Interface.clear();
    Type = TNatRuleType::Map;
    ProxyFlags = 0;
    FtpProxyPort = 21;
}

// A null rule leaves this one wholly unchanged, base part included.
void TNatRule::AssignRule(const TNatRule* rule)
{
    if (!rule)
        return;
    TRule::Assign(*rule);
    SourceNegated = rule->SourceNegated;
    Source = rule->Source;
    Extra1 = rule->Extra1;
    Extra2 = rule->Extra2;
    SourcePort = rule->SourcePort;
    Destination = rule->Destination;
    DestinationPort = rule->DestinationPort;
    DestinationNegated = rule->DestinationNegated;
    MappedNegated = rule->MappedNegated;
    MappedAddress = rule->MappedAddress;
    Extra3 = rule->Extra3;
    Extra4 = rule->Extra4;
    MappedPort = rule->MappedPort;
    Interface = rule->Interface;
    Type = rule->Type;
    ProxyFlags = rule->ProxyFlags;
    FtpProxyPort = rule->FtpProxyPort;
}

std::unique_ptr<TNatRule> TNatRule::Clone() const
{
    auto copy = std::make_unique<TNatRule>();
    copy->AssignRule(this);
    return copy;
}

// Marks add up over successive lines until ApplyTo takes them. A second FTP line replaces the port
// of the first.
bool TNatProxyMarks::Read(const std::string& line)
{
    int32_t port = 21;
    if (IsRaudioProxyLine(line))
        flags_ |= NatProxy::Raudio;
    else if (ParseFtpProxyLine(line, port)) {
        flags_ |= NatProxy::Ftp;
        ftpPort_ = port;
    } else if (IsIpsecProxyLine(line))
        flags_ |= NatProxy::Ipsec;
    else if (IsH323ProxyLine(line))
        flags_ |= NatProxy::H323;
    else if (IsNetbiosProxyLine(line))
        flags_ |= NatProxy::Netbios;
    else
        return false;
    return true;
}

// The flags are added to those the rule already has, and the rule's FTP port changes only if an
// FTP line was seen. Clearing the marks afterwards keeps them from reaching a second rule.
void TNatProxyMarks::ApplyTo(TNatRule& rule)
{
    rule.ProxyFlags |= flags_;
    if (flags_ & NatProxy::Ftp)
        rule.FtpProxyPort = ftpPort_;
    flags_ = 0;
    ftpPort_ = 21;
}

bool TNatRule::IsEqual(const TRule& other) const
{
    // A rule of another class gives a null pointer here and so compares unequal.
    const auto* rule = dynamic_cast<const TNatRule*>(&other);
    return rule && TRule::IsEqual(other) && SourceNegated == rule->SourceNegated && Source == rule->Source
        && Extra1 == rule->Extra1 && Extra2 == rule->Extra2 && SourcePort == rule->SourcePort
        && Destination == rule->Destination && DestinationPort == rule->DestinationPort
        && DestinationNegated == rule->DestinationNegated && MappedNegated == rule->MappedNegated
        && MappedAddress == rule->MappedAddress && Extra3 == rule->Extra3 && Extra4 == rule->Extra4
        && MappedPort == rule->MappedPort && Interface == rule->Interface && Type == rule->Type
        && ProxyFlags == rule->ProxyFlags && FtpProxyPort == rule->FtpProxyPort;
}

void TNatRule::NormalizeForType(TFWObjectV2List& objects)
{
    // Keeps the translated port only if it names a service with a single port. Anything else, a
    // plain number included, is replaced by the destination port.
    const auto keepTranslatedPort = [&] {
        if (!IsSinglePortService(objects, MappedPort))
            MappedPort = DestinationPort;
    };
    switch (Type) {
    case TNatRuleType::Nomap: {
        const TFWObjectType kind = AddressKind(objects, Source);
        // Stricter than ClearUnlessKind: a source that names no object has kind fwoNONE and is
        // cleared too.
        if (kind != fwoHOST && kind != fwoRANGE)
            Source.clear();
        SourceNegated = false;
        Destination = "any";
        DestinationPort = "any";
        MappedAddress.clear();
        MappedPort.clear();
        ProxyFlags = 0;
        break;
    }
    case TNatRuleType::Map:
        if (SameText(Source, "any"))
            Source.clear();
        SourceNegated = false;
        MappedNegated = false;
        // DestinationPort stays as it is, since a map rule may limit it and WriteTo writes it for
        // this type. Nomap and bimap set it to "any" because their lines have no place for it.
        Destination = "any";
        ClearUnlessKind(objects, MappedAddress, { fwoHOST, fwoRANGE, fwoNETWORK });
        MappedPort = "ephemeral_fw";
        break;
    case TNatRuleType::Bimap:
        if (SameText(Source, "any"))
            Source.clear();
        SourceNegated = DestinationNegated = MappedNegated = false;
        Destination = "any";
        DestinationPort = "any";
        MappedAddress.clear();
        MappedPort = "any";
        ProxyFlags = 0;
        break;
    case TNatRuleType::Rdr:
    case TNatRuleType::Split:
        Source = "any";
        DestinationNegated = false;
        // This must come before keepTranslatedPort, which may copy the destination port. With
        // "any" here and no single-port service as translated port, both ports end up empty; in
        // the other order the translated port would become "any".
        if (SameText(DestinationPort, "any"))
            DestinationPort.clear();
        if (Type == TNatRuleType::Rdr)
            ClearUnlessKind(objects, MappedAddress, { fwoHOST });
        else
            ClearUnlessKind(objects, MappedAddress, { fwoHOST, fwoRANGE, fwoGROUP });
        keepTranslatedPort();
        break;
    case TNatRuleType::None:
        break;
    }
}

bool TNatRule::DestinationPortValid(TFWObjectV2List& objects) const
{
    return PortValid(objects, DestinationPort);
}

bool TNatRule::TranslatedPortValid(TFWObjectV2List& objects) const
{
    return PortValid(objects, MappedPort);
}

bool TNatRule::IsInterfaceValid(const TInterfaces& interfaces) const
{
    return Interface.empty() || SameText(Interface, "IPSec") || interfaces.FindByName(Interface) != nullptr;
}

// Turns any exception of the reader into false. The fields read before the failure keep their new
// values, so the rule must not be used after false without a reset.
bool TNatRule::Decode(const std::string& line)
{
    try {
        Parse(line);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

void TNatRule::ReadType(TZelSimpleParser& parser)
{
    static const std::pair<const char*, TNatRuleType> types[]
        = { { "nomap", TNatRuleType::Nomap }, { "map", TNatRuleType::Map }, { "bimap", TNatRuleType::Bimap },
              { "rdr", TNatRuleType::Rdr }, { "split", TNatRuleType::Split } };
    for (const auto& [word, type] : types) {
        if (parser.AcceptKeyword(word)) {
            Type = type;
            return;
        }
    }
    Fail("No operation specified in the rule");
}

void TNatRule::ReadInterface(TZelSimpleParser& parser)
{
    if (!parser.ReadWord(Interface))
        Fail("No interface specified in the rule");
}

// Without a word it returns false and leaves the three results untouched, so each caller can raise
// its own message. With one, a missing "port" part sets port to "any", which replaces even the
// "ephemeral_fw" that Reset gave MappedPort. The word "port" with nothing after it is an error.
bool TNatRule::ReadAddress(TZelSimpleParser& parser, bool& negated, std::string& address, std::string& port)
{
    const bool bang = parser.AcceptChar('!');
    std::string word;
    if (!parser.ReadWord(word))
        return false;
    negated = bang;
    address = word;
    port = "any";
    if (parser.AcceptKeyword("port") && !parser.ReadWord(port))
        Fail("No port specified after <port> keyword");
    return true;
}

// Takes at most one option, and assigns it instead of adding it. Without "proxy", or with an
// unknown word after it, the flags stay as they were.
void TNatRule::ReadProxy(TZelSimpleParser& parser)
{
    if (!parser.AcceptKeyword("proxy"))
        return;
    for (uint8_t flag : kProxyOrder) {
        if (parser.AcceptKeyword(NatProxyWord(flag))) {
            ProxyFlags = flag;
            return;
        }
    }
}

void TNatRule::Parse(const std::string& line)
{
    // A separator is complete after the base class has read it; the translation fields keep their
    // earlier values.
    if (ParseIfSeparator(line))
        return;
    TZelSimpleParser p(line);
    Enabled = !p.AcceptKeyword("off ");
    ReadType(p);
    ReadInterface(p);
    // The first address of a redirect or split is the destination unless "to" follows, which makes
    // it the source. "rdr wan pub port http -> web port 8080" gives Source "any", Destination
    // "pub", DestinationPort "http", MappedAddress "web" and MappedPort "8080". SourcePort is not
    // set in this short form and keeps its value from Reset.
    if (Type == TNatRuleType::Rdr || Type == TNatRuleType::Split) {
        bool negated = false;
        std::string address, port;
        if (!ReadAddress(p, negated, address, port))
            Fail("No local or destination source specified in the rule");
        if (p.AcceptKeyword("to")) {
            SourceNegated = negated;
            Source = address;
            SourcePort = port;
            if (!ReadAddress(p, DestinationNegated, Destination, DestinationPort))
                Fail("No destination source specified in the rule");
        } else {
            Source = "any";
            DestinationNegated = negated;
            Destination = address;
            DestinationPort = port;
        }
    } else {
        if (!ReadAddress(p, SourceNegated, Source, SourcePort))
            Fail("No local source specified in the rule");
        if (p.AcceptKeyword("to")) {
            if (!ReadAddress(p, DestinationNegated, Destination, DestinationPort))
                Fail("No destination source specified in the rule");
        } else {
            Destination = "any";
        }
    }
    if (!p.AcceptKeyword("->"))
        Fail("No \"->\" specified in the rule");
    if (!ReadAddress(p, MappedNegated, MappedAddress, MappedPort))
        Fail("No global source specified in the rule");
    // The word after the arrow must be there but carries no address for this type; WriteTo puts
    // "none" in its place.
    if (Type == TNatRuleType::Nomap)
        MappedAddress.clear();
    ReadProxy(p);
}

void TNatRule::WriteTo(TStringList& strings, TCommandVersion commandVersion) const
{
    // The base class goes first. For a plain line nothing is added after it, since such a line has
    // no translation fields to write.
    TRule::WriteTo(strings, commandVersion);
    if (IsPlainLine())
        return;
    const std::string off = Enabled ? "" : "off ";
    std::string destination;
    // "any" is written out as "to any"; only an empty destination drops the part. The blank at the
    // end lets the next piece be joined directly.
    if (!Destination.empty()) {
        destination = "to " + std::string(DestinationNegated ? "!" : "") + Destination + " ";
        if ((Type == TNatRuleType::Map || Type == TNatRuleType::Rdr || Type == TNatRuleType::Split)
            && IsSet(DestinationPort))
            destination += "port " + DestinationPort + " ";
    }
    const bool mapKind = Type == TNatRuleType::Nomap || Type == TNatRuleType::Map || Type == TNatRuleType::Bimap;
    if (mapKind) {
        // Each option becomes a line of its own before the rule, where TNatProxyMarks picks it up
        // again. Flags 5 (FTP and IPsec) with FTP port 21 give one line ending in "proxy port 21
        // ftp/tcp", one ending in "proxy port 500 ipsec/udp", then the rule line. A disabled rule
        // has "off " on these lines too.
        for (uint8_t flag : kProxyOrder)
            if (ProxyFlags & flag)
                strings.Add(off + "map " + Interface + " " + Source + " " + destination + "-> " + MappedAddress
                    + " proxy port " + NatProxyPortText(flag, FtpProxyPort));
    }
    // A map rule from "lan" on "wan" to "any", translated to "pub" with port "ephemeral_fw",
    // becomes "map wan lan to any -> pub port ephemeral_fw " with a blank at the end.
    std::string line = off + TypeText() + " " + Interface + " ";
    if (SourceNegated)
        line += "!";
    line += Source + " ";
    // The source port stands wherever it is set, so that the line reads back
    // into the same rule.
    if (IsSet(SourcePort))
        line += "port " + SourcePort + " ";
    line += destination + "-> ";
    if (Type == TNatRuleType::Nomap) {
        line += "none ";
    } else {
        line += MappedAddress + " ";
        if (IsSet(MappedPort))
            line += "port " + MappedPort + " ";
    }
    if (Type == TNatRuleType::Rdr || Type == TNatRuleType::Split) {
        for (uint8_t flag : kProxyOrder) {
            if (ProxyFlags & flag) {
                line += "proxy " + NatProxyWord(flag) + " ";
                // ReadProxy takes a single word, so only the first set option in kProxyOrder is
                // written. Flags 9 (FTP and H323) give "proxy ftp".
                break;
            }
        }
    }
    if (!Comment.empty())
        line += " # " + Comment;
    strings.Add(line);
}

bool TNatConfig::LoadSlot(
    TFirewallSession* session, int32_t number, const TStringList* givenText, std::string& comment, std::string& name)
{
    return LoadSlotText(session, TSlotKind::Nat, number, kScopeDefault, givenText, comment, name,
        [this](const TStringList& text) { DecodeSlotText(text); });
}

void TNatConfig::DecodeSlotText(const TStringList& text)
{
    std::unique_ptr<TSections> sections = StartDecode(text);
    KeepNAT = sections->ReadBool("Config", "KeepNAT", false);
    // The marks live outside the loop because a proxy line and its rule are separate lines; blank
    // lines and separators between them do not clear the marks.
    TNatProxyMarks marks;
    TNatRule rule;
    for (const std::string& raw : sections->ReadSectionRaw("NAT")) {
        const std::string line = Trim(raw);
        if (line.empty())
            continue;
        if (!marks.Read(line)) {
            // Also handed to WritesBack, so that the written line is read in the same way as the
            // original. The comment is taken from the full text, since Decode gets only what
            // RuleTextOf returns.
            auto read = [&](const std::string& text, TNatRule& into) {
                if (!into.Decode(RuleTextOf(*sections, text)))
                    return false;
                if (!into.Separator)
                    into.Comment = sections->GetLineComment(text);
                return true;
            };
            // The same rule object serves all lines, and Parse relies on the defaults set here.
            rule.Reset();
            // Only a rule whose written line reads back as itself.
            if (!read(line, rule) || (!rule.Separator && !WritesBack(rule, 0, read, line))) {
                // A line that cannot be read, or would be written differently, is handed on as
                // text instead of being dropped, and decoding goes on with the next line.
                KeepUnreadLine(std::make_unique<TNatRule>(), line, "NAT");
                continue;
            }
            // Applied only after the check above, so the check sees the rule without the options
            // from its proxy lines, which are not part of the line being compared. A separator
            // leaves the marks for the next rule.
            if (!rule.Separator)
                marks.ApplyTo(rule);
            Add(rule.Clone());
        }
    }
    // This gives the sections away, so it must stay after the last read from them, including those
    // made through the lambda.
    SetSlotText(std::move(sections));
}

void TNatConfig::SaveToStrings(TStringList& strings, bool keepOtherSections, TCommandVersion commandVersion) const
{
    TSections text;
    StartSave(text, keepOtherSections, "NAT");
    // For command versions 1 and 2 the flag is not written here, so its value does not reach the
    // text through this call.
    if (commandVersion != 1 && commandVersion != 2)
        text.WriteBool("Config", "KeepNAT", KeepNAT);
    AppendRules(text, "NAT", commandVersion);
    strings = text;
}

void TNatConfig::CollectObjects(TVirtualObjectsList& snapshot) const
{
    TVirtualObjectList used;
    for (int i = 0; i < Count(); ++i) {
        const TNatRule& rule = *GetRule(i);
        if (rule.IsPlainLine())
            continue;
        AddUsedObject(used, snapshot.FindAddressObject(rule.Source));
        AddUsedObject(used, snapshot.FindAddressObject(rule.Destination));
        AddUsedObject(used, snapshot.FindAddressObject(rule.MappedAddress));
        AddUsedObject(used, snapshot.FindServiceObject(rule.SourcePort));
        AddUsedObject(used, snapshot.FindServiceObject(rule.DestinationPort));
        AddUsedObject(used, snapshot.FindServiceObject(rule.MappedPort));
    }
    // The snapshot is reduced only once all rules are done, because the lookups above need it
    // complete.
    snapshot.KeepUsed(used);
}

void TNatConfig::CopyFrom(const TNatConfig& source)
{
    // The list is emptied before source is read, so source must be a different configuration;
    // copying one onto itself would lose its rules.
    Clear();
    KeepNAT = source.KeepNAT;
    for (int i = 0; i < source.Count(); ++i)
        Add(source.GetRule(i)->Clone());
}

bool TNatConfig::SameAs(const TNatConfig& a, const TNatConfig& b)
{
    return a.KeepNAT == b.KeepNAT && RulesEqual(a, b);
}

// Unlike CollectObjects, this leaves the object list as it is and returns pointers to the objects
// found, not copies. Names that are empty, "any" or match no object, such as a plain address or
// port number, are skipped.
void TNatConfig::CollectUsedObjects(TFWObjectV2List& objects, std::vector<TFWObjectV2*>& used) const
{
    used.clear();
    const auto add = [&](const std::string& name, TFWObjectTypes kinds) {
        if (!IsSet(name))
            return;
        TFWObjectV2* object = objects.FindObjectOfKinds(name, kinds);
        if (object && std::find(used.begin(), used.end(), object) == used.end())
            used.push_back(object);
    };
    for (int i = 0; i < Count(); ++i) {
        const TNatRule& rule = *GetRule(i);
        if (rule.IsPlainLine())
            continue;
        add(rule.Source, kNatAddressKinds);
        add(rule.Destination, kNatAddressKinds);
        add(rule.MappedAddress, kNatAddressKinds);
        add(rule.DestinationPort, kNatServiceKinds);
        add(rule.MappedPort, kNatServiceKinds);
    }
}

bool TNatConfig::UploadToSlot(TFirewallSession* session, int32_t number, const std::string& name,
    const std::string& comment, bool showWait) const
{
    TStringList lines;
    // The session's command version decides the form of the text, so session must not be null.
    // Passing true asks for the other sections as well, so the upload is not limited to the rules.
    SaveToStrings(lines, true, session->GetCommandVersion());
    return UploadSlotText(session, TSlotKind::Nat, number, kScopeDefault, name, comment, lines,
        showWait ? GlobalTranslationContainer().GetMessage(709) : std::string());
}

std::unique_ptr<TNatConfig> TNatConfig::RulesFromLines(const TStringList& lines, std::string& error)
{
    error.clear();
    auto rules = std::make_unique<TNatConfig>();
    // Pasted lines have no slot around them; this empty object only serves the two helpers that
    // split a line into rule text and comment.
    const TSections reader;
    TNatProxyMarks marks;
    for (const std::string& raw : lines) {
        const std::string line = Trim(raw);
        if (line.empty())
            continue;
        if (!marks.Read(line)) {
            // A new rule for each line starts from the defaults, so no reset is needed, and its
            // ownership passes to the list. Parse is called directly because Decode would swallow
            // the reason shown in error.
            auto rule = std::make_unique<TNatRule>();
            try {
                rule->Parse(RuleTextOf(reader, line));
            } catch (const std::exception& e) {
                error = "\"" + line + "\": " + e.what();
                return nullptr;
            }
            if (!rule->Separator) {
                rule->Comment = reader.GetLineComment(line);
                marks.ApplyTo(*rule);
            }
            rules->Add(std::move(rule));
        }
    }
    // Null with an empty error means the text held no rule, for example only blank or proxy lines.
    // Null with a filled error means a line was refused. Marks left after the last rule are
    // dropped.
    if (rules->Count() == 0)
        return nullptr;
    return rules;
}
