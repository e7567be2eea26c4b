#include "firewall/modules/src/rules/ONat.h"

#include "firewall/modules/src/OFirewallSession.h"
#include "firewall/modules/src/rules/OSlotCmd.h"
#include "firewall/modules/src/rules/OVirtualObjects.h"
#include "firewall/modules/src/rules/ZelSimpleParser.h"

#include "commonlib/ZelString.h"

#include <QRegularExpression>
#include <QString>

namespace {

[[noreturn]] void Fail(const char* message)
{
    throw ENatDecodeException(message);
}

const uint8_t kProxyOrder[] = { NatProxy::Ftp, NatProxy::Raudio, NatProxy::Ipsec, NatProxy::H323, NatProxy::Netbios };

bool IsSet(const std::string& port)
{
    return !port.empty() && !SameText(port, "any");
}

bool Contains(const std::string& line, const char* text)
{
    return line.find(text) != std::string::npos;
}

} // namespace

std::string NatTypeText(TNatRuleType type)
{
    static const char* const words[] = { "none", "nomap", "map", "bimap", "rdr", "split" };
    const auto index = static_cast<size_t>(type);
    return index < std::size(words) ? words[index] : "";
}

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

bool ParseFtpProxyLine(const std::string& line, int32_t& port)
{
    static const QRegularExpression pattern(QStringLiteral("proxy\\s+port\\s+(\\d+)\\s+ftp/tcp"));
    const QRegularExpressionMatch match = pattern.match(QString::fromLatin1(line.data(), qsizetype(line.size())));
    if (!match.hasMatch())
        return false;
    if (!TryStrToInt(match.captured(1).toStdString(), port))
        port = 21;
    return true;
}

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
    if (ParseIfSeparator(line))
        return;
    TZelSimpleParser p(line);
    Enabled = !p.AcceptKeyword("off ");
    ReadType(p);
    ReadInterface(p);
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
    if (Type == TNatRuleType::Nomap)
        MappedAddress.clear();
    ReadProxy(p);
}

void TNatRule::WriteTo(TStringList& strings, TCommandVersion commandVersion) const
{
    TRule::WriteTo(strings, commandVersion);
    if (IsPlainLine())
        return;
    const std::string off = Enabled ? "" : "off ";
    std::string destination;
    if (!Destination.empty()) {
        destination = "to " + std::string(DestinationNegated ? "!" : "") + Destination + " ";
        if ((Type == TNatRuleType::Map || Type == TNatRuleType::Rdr || Type == TNatRuleType::Split)
            && IsSet(DestinationPort))
            destination += "port " + DestinationPort + " ";
    }
    const bool mapKind = Type == TNatRuleType::Nomap || Type == TNatRuleType::Map || Type == TNatRuleType::Bimap;
    if (mapKind) {
        for (uint8_t flag : kProxyOrder)
            if (ProxyFlags & flag)
                strings.Add(off + "map " + Interface + " " + Source + " " + destination + "-> " + MappedAddress
                    + " proxy port " + NatProxyPortText(flag, FtpProxyPort));
    }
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
    uint8_t pending = 0;
    int32_t pendingFtpPort = 21;
    TNatRule rule;
    for (const std::string& raw : sections->ReadSectionRaw("NAT")) {
        const std::string line = Trim(raw);
        if (line.empty())
            continue;
        int32_t ftpPort = 21;
        if (IsRaudioProxyLine(line)) {
            pending |= NatProxy::Raudio;
        } else if (ParseFtpProxyLine(line, ftpPort)) {
            pending |= NatProxy::Ftp;
            pendingFtpPort = ftpPort;
        } else if (IsIpsecProxyLine(line)) {
            pending |= NatProxy::Ipsec;
        } else if (IsH323ProxyLine(line)) {
            pending |= NatProxy::H323;
        } else if (IsNetbiosProxyLine(line)) {
            pending |= NatProxy::Netbios;
        } else {
            auto read = [&](const std::string& text, TNatRule& into) {
                if (!into.Decode(RuleTextOf(*sections, text)))
                    return false;
                if (!into.Separator)
                    into.Comment = sections->GetLineComment(text);
                return true;
            };
            rule.Reset();
            // Only a rule whose written line reads back as itself.
            if (!read(line, rule) || (!rule.Separator && !WritesBack(rule, 0, read))) {
                KeepUnreadLine(std::make_unique<TNatRule>(), line, "NAT");
                continue;
            }
            if (!rule.Separator) {
                rule.ProxyFlags |= pending;
                if (pending & NatProxy::Ftp)
                    rule.FtpProxyPort = pendingFtpPort;
                pending = 0;
                pendingFtpPort = 21;
            }
            Add(rule.Clone());
        }
    }
    SetSlotText(std::move(sections));
}

void TNatConfig::SaveToStrings(TStringList& strings, bool keepOtherSections, TCommandVersion commandVersion) const
{
    TSections text;
    StartSave(text, keepOtherSections, "NAT");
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
    snapshot.KeepUsed(used);
}
