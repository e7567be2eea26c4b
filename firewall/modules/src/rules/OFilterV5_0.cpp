/*
 * Turns the lines of a filter slot into rules and back, in the line form of this namespace.
 * DecodeSlotText drives the reading: a line goes through DecodeRule, its rule is added once
 * WritesBack confirms the written form, and a line that fails is tried in the older form or else
 * kept as text. WriteTo is the counterpart and puts the clauses in the order DecodeRule looks for
 * them. The reading helpers share one lexer by reference, so where each leaves its position
 * decides what the next clause sees. Validity checks and CollectObjects look names up in an object
 * configuration handed in by the caller.
 */
#include "firewall/modules/src/rules/OFilterV5_0.h"

#include "firewall/modules/src/OFirewallSession.h"
#include "firewall/modules/src/network/OAddress.h"
#include "firewall/modules/src/rules/OSlotCmd.h"

#include "commonlib/ZelString.h"

namespace OFilterV5_0 {

namespace {

    using Kind = TZelTokenKind;

    // Looks at the current token without consuming it, so a caller can still copy the lexer before
    // stepping past the keyword.
    bool IsWord(const TZelGenericParser& lexer, const char* word)
    {
        return lexer.TokenKind() == Kind::Word && SameText(lexer.Word(), word);
    }

    // On failure neither value nor the lexer position changes.
    bool ReadNumberToken(TZelGenericParser& lexer, int32_t& value)
    {
        if (lexer.TokenKind() != Kind::Number)
            return false;
        value = lexer.Number();
        lexer.NextToken();
        return true;
    }

    // A prefix length 0..32 at the lexer's number as a dotted mask, or an IPv4 address; empty when neither.
    std::string ReadAddressOrPrefix(TZelGenericParser& lexer)
    {
        if (lexer.TokenKind() != Kind::Number)
            return {};
        // The token holds only the first number, so the character after it decides: "10" followed
        // by a dot is the start of an address, while "24" with no dot is a prefix length and
        // becomes 255.255.255.0.
        if (lexer.CurrentChar() == '.')
            return lexer.ReadIPAddress();
        const int32_t value = lexer.Number();
        if (value > 32)
            return {};
        lexer.NextToken();
        return MaskFromPrefixLength(value);
    }

    // A source or destination text taken apart: an address with an optional mask, or an object name.
    void SplitAddress(const std::string& text, bool source, std::string& user, bool& negated, std::string& object,
        std::string& address, std::string& mask)
    {
        std::string rest = Trim(text);
        if (source) {
            // The user comes before the negation mark: "joe@!lan" gives user "joe", then the "!"
            // sets negated, and "lan" is left as the object.
            TStringList pieces = SplitString("@", text, false);
            if (pieces.Count() == 2) {
                user = Trim(pieces[0]);
                rest = Trim(pieces[1]);
            } else if (pieces.Count() > 0) {
                rest = Trim(pieces[0]);
            }
        }
        if (!rest.empty() && rest[0] == '!') {
            negated = true;
            rest.erase(0, 1);
        }
        TZelGenericParser lexer;
        lexer.Add(rest);
        lexer.Reset();
        try {
            std::string first = ReadAddressOrPrefix(lexer);
            if (!first.empty()) {
                std::string second;
                if (lexer.Accept(Kind::Slash))
                    second = ReadAddressOrPrefix(lexer);
                // An address is the whole text: with more after it ("2Con"),
                // the text is an object's name, kept as written.
                if (lexer.TokenKind() == Kind::EndOfLine) {
                    // A rule starts out with the object "any", and IsEndpointValid looks at the
                    // address only when the object is empty. Without this the address just read
                    // would be ignored.
                    object.clear();
                    address = first;
                    mask = second;
                    return;
                }
            }
        } catch (const EZelLexError&) {
        }
        // Reached by plain names, by text with something left over after an address, and by text
        // the lexer refuses. The address and mask are not touched on this path.
        object = rest;
    }

    // "port", an optional operator, then a word, a number pair or a number; a
    // failed clause leaves the port "any".
    void ReadPort(TZelGenericParser& lexer, std::string& port, uint8_t& op)
    {
        port = "any";
        op = 0;
        if (!IsWord(lexer, "port"))
            return;
        // The copy keeps the position at "port", so a clause that fails halfway can be undone as a
        // whole.
        const TZelGenericParser before = lexer;
        try {
            lexer.NextToken();
            if (lexer.Accept(Kind::Equal))
                op = 0;
            else if (lexer.Accept(Kind::Less))
                op = 2;
            else if (lexer.Accept(Kind::Greater))
                op = 3;
            else if (lexer.Accept(Kind::NotEqual))
                op = 1;
            if (lexer.TokenKind() == Kind::Word) {
                port = lexer.Word();
            } else if (lexer.TokenKind() == Kind::Number) {
                // "1024:2048" shows a colon after its first number and is read as one pair; a lone
                // "80" is stored as its decimal text.
                port = lexer.CurrentChar() == ':' ? lexer.ReadNumberPair() : std::to_string(lexer.Number());
            } else {
                // The token is known not to be a word here, so the requirement cannot be met and
                // the clause is undone in the catch below.
                lexer.Require(Kind::Word);
            }
            lexer.NextToken();
        } catch (const EZelLexError&) {
            // The operator may already be set when the port itself fails, so position, port and
            // operator go back together.
            lexer = before;
            port = "any";
            op = 0;
        }
    }

} // namespace

TFilterRule::TFilterRule()
{
    // The member default of Action is Block, and a virtual call made while the base is being
    // constructed would not reach this class's Reset. Hence the explicit call.
    TFilterRule::Reset();
}

void TFilterRule::Reset()
{
    ::TFilterRule::Reset();
    // None stands for a line without an action word, which DecodeRule accepts when it has a log
    // clause. With any other value WriteTo would add an action word that the line did not have.
    Action = TFilterAction::None;
}

// Creates the rule type of this namespace, so the copy keeps the overrides of this class when it
// is stored in a list.
std::unique_ptr<TFilterRule> TFilterRule::Clone() const
{
    auto copy = std::make_unique<TFilterRule>();
    copy->AssignRule(*this);
    return copy;
}

std::string TFilterRule::SourcePortText() const
{
    // Without an operator the text begins with a blank: port 80 gives " 80", while operator 3 with
    // port 1024 gives "> 1024". AppendAddressClauses writes the source port as given, so the blank
    // goes into the line.
    return SourcePortOperator == 0 ? " " + SourcePort : PortText(SourcePortOperator, SourcePort);
}

namespace {

    bool IsEndpointValid(const OFWObjectsV5_0::TFWObjectConfig& objects, const std::string& object,
        const std::string& address)
    {
        // A named object takes precedence and the address is then not looked at. The mask takes no
        // part in the check.
        if (!object.empty())
            return SameText(object, "any") || objects.FindAddressObject(object) != nullptr;
        return IsValidIPAddress(address);
    }

    bool IsPortValid(const OFWObjectsV5_0::TFWObjectConfig& objects, const std::string& port,
        const std::string& protocol, bool groups)
    {
        if (SameText(port, "any") || IsPortOrPortRange(port) || objects.FindService(port))
            return true;
        // An empty port is fine for a protocol such as icmp, but tcp and udp need one.
        if (port.empty())
            return !SameText(protocol, "tcp") && !SameText(protocol, "udp");
        return groups && objects.FindServiceGroup(port);
    }

} // namespace

bool TFilterRule::IsSourceValid(const OFWObjectsV5_0::TFWObjectConfig& objects) const
{
    return IsEndpointValid(objects, SourceObject, SourceAddress);
}

bool TFilterRule::IsSourcePortValid(const OFWObjectsV5_0::TFWObjectConfig& objects) const
{
    // Service groups are refused for a source port and accepted for a destination port, in step
    // with ResolveServiceGroups, which looks at the destination only.
    return IsPortValid(objects, SourcePort, Protocol, false);
}

bool TFilterRule::IsDestinationValid(const OFWObjectsV5_0::TFWObjectConfig& objects) const
{
    return IsEndpointValid(objects, DestinationObject, DestinationAddress);
}

bool TFilterRule::IsDestinationPortValid(const OFWObjectsV5_0::TFWObjectConfig& objects) const
{
    return IsPortValid(objects, DestinationPort, Protocol, true);
}

bool TFilterRule::IsValid(const OFWObjectsV5_0::TFWObjectConfig& objects) const
{
    // Separators and kept lines have no endpoints to check, so they pass. Interface and router are
    // not part of this check.
    return IsPlainLine()
        || (IsSourceValid(objects) && IsSourcePortValid(objects) && IsDestinationValid(objects)
            && IsDestinationPortValid(objects));
}

bool TFilterRule::WritesAs(const TStringList& lines, TCommandVersion commandVersion) const
{
    // Names ::TRule to go past the override in ::TFilterRule, since this class has a WriteTo of
    // its own.
    return ::TRule::WritesAs(lines, commandVersion);
}

// DecodeRule tries the clauses once each in a fixed order. A clause moved here without moving it
// there would no longer be read back, and WritesBack would then turn the rule down.
void TFilterRule::WriteTo(TStringList& strings, TCommandVersion commandVersion) const
{
    ::TRule::WriteTo(strings, commandVersion);
    if (IsPlainLine())
        return;
    TRuleLineWriter line;
    if (!Enabled)
        line += "off ";
    // Count, rate and bandwidth belong to "pass" alone, as in DecodeRule; on another action their
    // flags are not written. Rates 10, 20 and 30 come out as "rate 10,20,30 ".
    if (Action == TFilterAction::Pass) {
        line += "pass ";
        if (Count)
            line += "count ";
        if (RateSet)
            line += "rate " + std::to_string(Rate[0]) + "," + std::to_string(Rate[1]) + "," + std::to_string(Rate[2])
                + " ";
        if (BandwidthSet)
            line += "bandwidth " + std::to_string(Bandwidth) + " ";
    } else if (Action != TFilterAction::None) {
        line += ActionText() + " ";
    }
    AppendLogClause(line);
    AppendInterfaceClause(line);
    AppendProtocolClause(line);
    AppendAddressClauses(line, SourcePortText());
    if (!Comment.empty())
        line += " # " + Comment;
    strings.Add(std::move(line.Text()));
}

// Expects a freshly reset rule, because clauses missing from the line leave their fields as they
// are, and a lexer set to the line without its comment. Raises EZelLexError on refusal, with the
// rule possibly half filled. Text after the last clause is not examined, so a normal return does
// not prove the whole line was understood; DecodeSlotText therefore asks WritesBack before adding
// the rule.
void TFilterConfig::DecodeRule(TZelGenericParser& lexer, TFilterRule& rule)
{
    rule.Enabled = !lexer.AcceptWord("off");
    bool action = true;
    if (lexer.AcceptWord("pass")) {
        rule.Action = TFilterAction::Pass;
        rule.Count = lexer.AcceptWord("count");
        if (IsWord(lexer, "rate")) {
            const TZelGenericParser before = lexer;
            lexer.NextToken();
            // The numbers go into locals first, so "rate 10,20" leaves the rule's Rate untouched.
            // The lexer then returns to "rate", which no later clause takes, and the check for
            // "from" refuses the line.
            int32_t a = 0, b = 0, c = 0;
            if (ReadNumberToken(lexer, a) && lexer.Accept(Kind::Comma) && ReadNumberToken(lexer, b)
                && lexer.Accept(Kind::Comma) && ReadNumberToken(lexer, c)) {
                rule.RateSet = true;
                rule.Rate[0] = a;
                rule.Rate[1] = b;
                rule.Rate[2] = c;
            } else {
                lexer = before;
            }
        }
        rule.BandwidthSet = lexer.ReadNamedNumber("bandwidth", rule.Bandwidth);
    } else if (lexer.AcceptWord("block")) {
        rule.Action = TFilterAction::Block;
    } else if (lexer.AcceptWord("reset")) {
        rule.Action = TFilterAction::Reset;
    } else {
        action = false;
    }
    if (lexer.AcceptWord("log")) {
        rule.Log = true;
        if (IsWord(lexer, "level")) {
            // An unknown level puts the lexer back at "level", while the log flag already set
            // stays.
            const TZelGenericParser before = lexer;
            lexer.NextToken();
            if (lexer.AcceptWord("minor"))
                rule.LogLevel = 1;
            else if (lexer.AcceptWord("major"))
                rule.LogLevel = 2;
            else
                lexer = before;
        }
    }
    // A line needs an action or a log clause; "log" alone is enough and leaves Action at None.
    if (!action && !rule.Log)
        throw EZelLexError(lexer.LineIndex());
    lexer.ReadNamedWord("on", rule.Interface);
    if (IsWord(lexer, "proto")) {
        const TZelGenericParser before = lexer;
        lexer.NextToken();
        if (lexer.TokenKind() == Kind::Word) {
            rule.Protocol = lexer.Word();
            lexer.NextToken();
        } else if (lexer.TokenKind() == Kind::Number) {
            rule.Protocol = std::to_string(lexer.Number());
            lexer.NextToken();
        } else {
            lexer = before;
        }
        // A type is looked for only after "proto", and a code only after a type: "proto icmp type
        // 8 code 0" gives 8 and 0. The protocol itself is not compared with icmp.
        if (lexer.ReadNamedNumber("type", rule.IcmpType))
            lexer.ReadNamedNumber("code", rule.IcmpCode);
    }
    // "from" and "to": the raw text after the keyword, then the optional port.
    auto side = [&lexer](const char* keyword, bool source, std::string& user, bool& negated, std::string& object,
                    std::string& address, std::string& mask, std::string& port, uint8_t& op) {
        if (!IsWord(lexer, keyword))
            throw EZelLexError(lexer.LineIndex());
        // Has to run while the keyword is still the current token. The raw text is taken because
        // ordinary tokens would break up a name such as "2Con"; the NextToken below then moves on
        // to a possible "port".
        const std::string text = lexer.ReadString();
        // A side without an address or object would be written as nothing,
        // and what follows it read in its place.
        if (Trim(text).empty())
            throw EZelLexError(lexer.LineIndex());
        lexer.NextToken();
        SplitAddress(text, source, user, negated, object, address, mask);
        ReadPort(lexer, port, op);
    };
    side("from", true, rule.SourceUser, rule.SourceNegated, rule.SourceObject, rule.SourceAddress, rule.SourceMask,
        rule.SourcePort, rule.SourcePortOperator);
    // Only a source can carry a user. With source false SplitAddress does not split at "@", so
    // this stays empty and serves just to fill the parameter.
    std::string noUser;
    side("to", false, noUser, rule.DestinationNegated, rule.DestinationObject, rule.DestinationAddress,
        rule.DestinationMask, rule.DestinationPort, rule.DestinationPortOperator);
}

bool TFilterConfig::WritesBack(const TFilterRule& rule, std::string_view readFrom)
{
    return ::TRulesConfig::WritesBack(
        rule, 0,
        [&](const std::string& line, TFilterRule& again) {
            // A lexer of its own keeps the check from disturbing the one DecodeSlotText is using.
            TZelGenericParser lexer;
            std::string ruleText, comment;
            SplitRuleLine(line, ruleText, comment);
            try {
                ORulesV5_0::SetLexerLine(lexer, ruleText);
                DecodeRule(lexer, again);
            } catch (const EZelLexError&) {
                // A written line that cannot be read counts as not writing back; the error must
                // not escape to the caller.
                return false;
            }
            // DecodeRule sees only the part before the comment, so the comment has to be put in
            // separately for the two rules to match.
            again.Comment = std::move(comment);
            return true;
        },
        readFrom);
}

std::unique_ptr<TFilterConfig> TFilterConfig::Clone() const
{
    auto copy = std::make_unique<TFilterConfig>(Session());
    copy->AssignRules(*this);
    return copy;
}

void TFilterConfig::AssignRules(const TFilterConfig& rules)
{
    // The list is emptied before copying, so rules must be a different list from this one.
    Clear();
    for (int i = 0; i < rules.Count(); ++i)
        Add(rules.GetRule(i)->Clone());
}

// Changes the protocol in the rules themselves, replacing what the line said. DecodeSlotText does
// not call this, so freshly read rules keep their written protocol until a caller supplies the
// objects.
void TFilterConfig::ResolveServiceGroups(const OFWObjectsV5_0::TFWObjectConfig& objects)
{
    for (int i = 0; i < Count(); ++i) {
        TFilterRule& rule = *GetRule(i);
        if (!rule.IsPlainLine() && objects.FindServiceGroup(rule.DestinationPort))
            rule.Protocol = "group";
    }
}

bool TFilterConfig::LoadSlot(int32_t number, const TStringList* givenText, std::string& name)
{
    std::string comment;
    // The slot's comment ends in a local and is dropped; the caller receives only the name.
    return LoadSlotText(Session(), TSlotKind::Filter, number, kScopeDefault, givenText, comment, name,
        [this](const TStringList& text) { DecodeSlotText(text); });
}

void TFilterConfig::DecodeSlotText(const TStringList& text)
{
    std::unique_ptr<TSections> sections = StartDecode(text);
    TZelGenericParser lexer;
    // One rule is reused for all lines and the list gets clones, which is why it must be reset
    // before each attempt.
    TFilterRule rule;
    std::string ruleText, comment;
    for (const std::string& line : ORulesV5_0::RuleLines(*sections, "Filter")) {
        rule.Reset();
        try {
            // Setting the line reads its first token, which may already be refused.
            SplitRuleLine(line, ruleText, comment);
            ORulesV5_0::SetLexerLine(lexer, ruleText);
            DecodeRule(lexer, rule);
            rule.Comment = comment;
            // Only a rule whose written line reads back as itself: a save
            // must not change a line it did not understand.
            if (WritesBack(rule, line)) {
                Add(rule.Clone());
                continue;
            }
        } catch (const EZelLexError&) {
        }
        // The failed attempt may have left some fields filled in.
        rule.Reset();
        // DecodeOldRuleLine clears this for a line it recognizes but that is not to be added; such
        // a line is dropped, neither becoming a rule nor being kept as text. A kept one is checked
        // without the original line, since its written form is expected to differ.
        bool keep = true;
        // A line of the older form is taken only as a rule this form writes
        // back (one without an action or a log has no line here, nor has a
        // name this form reads otherwise); other lines are kept as they stand.
        if (::TFilterConfig::DecodeOldRuleLine(rule, line, keep) && (!keep || WritesBack(rule))) {
            if (keep)
                Add(rule.Clone());
            continue;
        }
        // Added in the same pass as the rules, so the line keeps its place among them.
        KeepUnreadLine(std::make_unique<TFilterRule>(), line, "Filter");
    }
    // Must come after the loop, as it gives away the sections the lines are read from.
    SetSlotText(std::move(sections));
}

// The base version wants a command version, but WriteTo in this class selects no clause by it, so
// a fixed value will do.
void TFilterConfig::SaveToStrings(TStringList& strings, bool keepOtherSections) const
{
    ::TFilterConfig::SaveToStrings(strings, 1, keepOtherSections);
}

void TFilterConfig::CollectObjects(
    const OFWObjectsV5_0::TFWObjectConfig& source, OFWObjectsV5_0::TFWObjectConfig& result) const
{
    for (int i = 0; i < Count(); ++i) {
        const TFilterRule& rule = *GetRule(i);
        if (rule.IsPlainLine())
            continue;
        // The lookup result is passed on unchecked, so CopyUsedObject has to cope with null, as
        // for a literal address whose object name is empty. It also gets the same object again
        // when several rules name it.
        ORulesV5_0::CopyUsedObject(source, result, source.FindAddressObject(rule.SourceObject));
        ORulesV5_0::CopyUsedObject(source, result, source.FindAddressObject(rule.DestinationObject));
        ORulesV5_0::CopyUsedObject(source, result, source.FindServiceObject(rule.SourcePort));
        ORulesV5_0::CopyUsedObject(source, result, source.FindServiceObject(rule.DestinationPort));
    }
}

} // namespace OFilterV5_0
