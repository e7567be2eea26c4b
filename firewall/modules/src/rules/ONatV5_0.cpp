#include "firewall/modules/src/rules/ONatV5_0.h"

#include "firewall/modules/src/OFirewallSession.h"
#include "firewall/modules/src/rules/OSlotCmd.h"

#include "commonlib/MessageTable.h"
#include "commonlib/ZelString.h"

namespace ONatV5_0 {

namespace {

    using Kind = TZelTokenKind;

    const uint8_t kProxyOrder[]
        = { NatProxy::Ftp, NatProxy::Raudio, NatProxy::Ipsec, NatProxy::H323, NatProxy::Netbios };

    bool IsSet(const std::string& port)
    {
        return !port.empty() && !SameText(port, "any");
    }

    std::string RequireWord(TZelGenericParser& lexer)
    {
        lexer.Require(Kind::Word);
        std::string word = lexer.Word();
        lexer.NextToken();
        return word;
    }

} // namespace

TNatRuleType ParseNatType(std::string_view word)
{
    for (uint8_t type = 0; type <= static_cast<uint8_t>(TNatRuleType::Split); ++type)
        if (SameText(word, NatTypeText(static_cast<TNatRuleType>(type))))
            return static_cast<TNatRuleType>(type);
    return TNatRuleType::None;
}

TNatRule::TNatRule()
{
    TNatRule::Reset();
}

void TNatRule::Reset()
{
    ORulesV5_0::TRule::Reset();
    SourceNegated = false;
    Source.clear();
    Extra1.clear();
    Extra2.clear();
    Port = "any";
    Destination.clear();
    DestinationNegated = false;
    MappedAddress.clear();
    Extra3.clear();
    Extra4.clear();
    MappedPort = "any";
    Interface.clear();
    Type = TNatRuleType::Map;
    ProxyFlags = 0;
}

void TNatRule::AssignRule(const TNatRule& rule)
{
    ::TRule::Assign(rule);
    SourceNegated = rule.SourceNegated;
    Source = rule.Source;
    Extra1 = rule.Extra1;
    Extra2 = rule.Extra2;
    Port = rule.Port;
    Destination = rule.Destination;
    DestinationNegated = rule.DestinationNegated;
    MappedAddress = rule.MappedAddress;
    Extra3 = rule.Extra3;
    Extra4 = rule.Extra4;
    MappedPort = rule.MappedPort;
    Interface = rule.Interface;
    Type = rule.Type;
    ProxyFlags = rule.ProxyFlags;
}

std::unique_ptr<TNatRule> TNatRule::Clone() const
{
    auto copy = std::make_unique<TNatRule>();
    copy->AssignRule(*this);
    return copy;
}

bool TNatRule::IsEqual(const ::TRule& other) const
{
    const auto* rule = dynamic_cast<const TNatRule*>(&other);
    return rule && ::TRule::IsEqual(other) && SourceNegated == rule->SourceNegated && Source == rule->Source
        && Extra1 == rule->Extra1 && Extra2 == rule->Extra2 && Port == rule->Port && Destination == rule->Destination
        && DestinationNegated == rule->DestinationNegated && MappedAddress == rule->MappedAddress
        && Extra3 == rule->Extra3 && Extra4 == rule->Extra4 && MappedPort == rule->MappedPort
        && Interface == rule->Interface && Type == rule->Type && ProxyFlags == rule->ProxyFlags;
}

void TNatRule::WriteTo(TStringList& strings, TCommandVersion commandVersion) const
{
    ::TRule::WriteTo(strings, commandVersion);
    if (IsPlainLine())
        return;
    const std::string off = Enabled ? "" : "off ";
    for (uint8_t flag : kProxyOrder)
        if (ProxyFlags & flag)
            strings.Add(off + "map " + Interface + " " + Source + " -> " + MappedAddress + " proxy port "
                + NatProxyPortText(flag, 21));
    std::string line = off + TypeText() + " " + Interface + " ";
    if (SourceNegated)
        line += "!";
    line += Source + " ";
    // The port stands where the reader takes it back from: after the
    // destination of an rdr rule, after the source otherwise.
    const bool portAfterDestination = !Destination.empty() && Type == TNatRuleType::Rdr;
    if (IsSet(Port) && !portAfterDestination)
        line += "port " + Port + " ";
    if (!Destination.empty()) {
        line += "to " + Destination + " ";
        if (IsSet(Port) && portAfterDestination)
            line += "port " + Port + " ";
    }
    line += "-> " + MappedAddress + " ";
    if (IsSet(MappedPort))
        line += "port " + MappedPort + " ";
    if (!Comment.empty())
        line += " # " + Comment;
    strings.Add(line);
}

void TNatConfig::DecodeRule(TZelGenericParser& lexer, TNatRule& rule)
{
    rule.Enabled = !lexer.AcceptWord("off");
    if (rule.Enabled)
        lexer.AcceptWord("on");
    lexer.Require(Kind::Word);
    rule.Type = ParseNatType(lexer.Word());
    if (rule.Type == TNatRuleType::None)
        throw EZelLexError(lexer.LineIndex());
    lexer.NextToken();
    rule.Interface = RequireWord(lexer);
    rule.SourceNegated = lexer.Accept(Kind::Not);
    rule.Source = RequireWord(lexer);
    lexer.ReadNamedWord("port", rule.Port);
    if (lexer.ReadNamedWord("to", rule.Destination))
        lexer.ReadNamedWord("port", rule.Port);
    lexer.Expect(Kind::Minus);
    lexer.Expect(Kind::Greater);
    rule.MappedAddress = RequireWord(lexer);
    lexer.ReadNamedWord("port", rule.MappedPort);
}

bool TNatConfig::LoadSlot(int32_t number, const TStringList* givenText, std::string& name)
{
    std::string comment;
    return LoadSlotText(Session(), TSlotKind::Nat, number, kScopeDefault, givenText, comment, name,
        [this](const TStringList& text) { DecodeSlotText(text); });
}

void TNatConfig::DecodeSlotText(const TStringList& text)
{
    std::unique_ptr<TSections> sections = StartDecode(text);
    TZelGenericParser lexer;
    TNatRule rule;
    uint8_t pending = 0;
    auto has = [](const std::string& line, const char* text) { return line.find(text) != std::string::npos; };
    for (const std::string& line : ORulesV5_0::RuleLines(*sections, "NAT")) {
        if (has(line, "proxy port 6970 raudio/tcp")) {
            pending |= NatProxy::Raudio;
        } else if (has(line, "proxy port ftp ftp/tcp") || has(line, "proxy port 21 ftp/tcp")) {
            pending |= NatProxy::Ftp;
        } else if (has(line, "proxy port 500 ipsec/udp")) {
            pending |= NatProxy::Ipsec;
        } else if (has(line, "proxy port 1720 h323/tcp")) {
            pending |= NatProxy::H323;
        } else if (has(line, "proxy port 138 netbios/udp")) {
            pending |= NatProxy::Netbios;
        } else {
            auto read = [&](const std::string& text, TNatRule& into) {
                try {
                    // Setting the line reads its first token, which may already be refused.
                    ORulesV5_0::SetLexerLine(lexer, RuleTextOf(*sections, text));
                    DecodeRule(lexer, into);
                } catch (const EZelLexError&) {
                    return false;
                }
                into.Comment = sections->GetLineComment(text);
                return true;
            };
            rule.Reset();
            // Only a rule whose written line reads back as itself.
            if (!read(line, rule) || !::TRulesConfig::WritesBack(rule, 1, read, line)) {
                KeepUnreadLine(std::make_unique<TNatRule>(), line, "NAT");
                continue;
            }
            rule.ProxyFlags |= pending;
            pending = 0;
            Add(rule.Clone());
        }
    }
    SetSlotText(std::move(sections));
}

void TNatConfig::SaveToStrings(TStringList& strings, bool keepOtherSections) const
{
    TSections text;
    StartSave(text, keepOtherSections, "NAT");
    AppendRules(text, "NAT", 1);
    strings = text;
}

bool TNatConfig::UploadToSlot(int32_t number, const std::string& name, bool showWait) const
{
    TStringList lines;
    SaveToStrings(lines, true);
    return UploadSlotText(Session(), TSlotKind::Nat, number, kScopeDefault, name, "", lines,
        showWait ? GlobalTranslationContainer().GetMessage(709) : std::string());
}

void TNatConfig::CollectObjects(
    const OFWObjectsV5_0::TFWObjectConfig& source, OFWObjectsV5_0::TFWObjectConfig& result) const
{
    for (int i = 0; i < Count(); ++i) {
        const TNatRule& rule = *GetRule(i);
        if (rule.IsPlainLine())
            continue;
        for (const std::string* name : { &rule.Source, &rule.Destination, &rule.MappedAddress })
            ORulesV5_0::CopyUsedObject(source, result, source.FindAddressObject(*name));
        ORulesV5_0::CopyUsedObject(source, result, source.FindServiceObject(rule.Port));
        ORulesV5_0::CopyUsedObject(source, result, source.FindServiceObject(rule.MappedPort));
    }
}

} // namespace ONatV5_0
