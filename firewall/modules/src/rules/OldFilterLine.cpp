/*
 * Splits the line at blanks and tabs and walks the tokens with one index from left to right,
 * filling the rule on the way. The order of the words is fixed: switch, action, direction,
 * logging, quick, interface, protocol, source side, destination side. An absent optional word is
 * passed over, while a missing required one refuses the line. The rule may be partly filled by
 * then, so its content counts only when Decode returns true.
 */
#include "firewall/modules/src/rules/OldFilterLine.h"

#include "commonlib/ZelString.h"

namespace oldfilterline {

namespace {

    std::vector<std::string> Tokens(const std::string& text)
    {
        std::vector<std::string> tokens;
        for (const std::string& token : SplitString(" \t", text, false))
            tokens.push_back(token);
        return tokens;
    }

    // "<srv>" gives "srv" and "<>" gives an empty text. The size is tested first because front and
    // back need a non-empty token.
    std::string Unbracket(const std::string& token)
    {
        if (token.size() >= 2 && token.front() == '<' && token.back() == '>')
            return token.substr(1, token.size() - 2);
        return token;
    }

    // op becomes the position in words, so "!=" gives 1 and ">" gives 3; it stays untouched when
    // nothing matches.
    bool IsOperator(const std::string& token, uint8_t& op)
    {
        static const char* const words[] = { "=", "!=", "<", ">" };
        for (uint8_t i = 0; i < 4; ++i) {
            if (token == words[i]) {
                op = i;
                return true;
            }
        }
        return false;
    }

} // namespace

bool Decode(TFilterRule& rule, const std::string& line, bool& keep)
{
    keep = true;
    std::string body = line;
    // The comment is cut off before the split, so its words cannot be taken for rule words. It is
    // stored even if the line is refused afterwards, as with a line that holds nothing else.
    const size_t hash = line.find('#');
    if (hash != std::string::npos) {
        rule.Comment = Trim(line.substr(hash + 1));
        body = line.substr(0, hash);
    }
    const std::vector<std::string> tokens = Tokens(body);
    size_t at = 0;
    auto more = [&] { return at < tokens.size(); };
    auto is = [&](const char* word) { return more() && SameText(tokens[at], word); };
    if (!more())
        return false;
    rule.Enabled = true;
    // Here "on" switches the rule, while after "in" the same word introduces an interface: the
    // position decides.
    if (is("on") || is("off")) {
        rule.Enabled = is("on");
        if (++at >= tokens.size())
            return false;
    }
    using Action = TFilterAction;
    if (is("none"))
        return false;
    if (is("pass"))
        rule.Action = Action::Pass;
    else if (is("block"))
        rule.Action = Action::Block;
    else if (is("reset"))
        rule.Action = Action::Reset;
    else if (is("count"))
        rule.Count = true;
    else if (is("log"))
        rule.Log = true;
    else if (is("minor")) {
        rule.Log = true;
        rule.LogLevel = 1;
    }
    if (++at >= tokens.size())
        return false;
    // Moves past both words on success. info leaves LogLevel alone, so "minor or-block level info"
    // keeps the 1 that minor set.
    auto readLevel = [&] {
        if (!is("level"))
            return false;
        ++at;
        if (is("info"))
            rule.Log = true;
        else if (is("warn")) {
            rule.Log = true;
            rule.LogLevel = 1;
        } else
            return false;
        ++at;
        return true;
    };
    // Lines with the action log or minor are read to the end but not kept: keep turns false
    // although Decode can still return true.
    if (rule.Log) {
        keep = false;
        if (!is("in")) {
            if (!is("or-block"))
                return false;
            ++at;
            if (!readLevel() || !more())
                return false;
        }
    }
    if (!is("in"))
        return false;
    ++at;
    if (is("log")) {
        if (rule.Action != Action::Pass && rule.Action != Action::Block)
            return false;
        ++at;
        if (is("or-block")) {
            if (rule.Action == Action::Block)
                return false;
            ++at;
        }
        if (!readLevel())
            return false;
    }
    if (is("quick"))
        ++at;
    if (is("on")) {
        if (++at >= tokens.size())
            return false;
        rule.Interface = tokens[at++];
    }
    if (is("proto")) {
        if (++at >= tokens.size())
            return false;
        rule.Protocol = tokens[at++];
    }
    // One side: the token, then optionally "mask" and a skipped value, then
    // optionally "port", an operator and a port.
    auto readSide = [&](std::string& object, bool& negated, std::string& port, uint8_t& op, bool last) {
        if (!more())
            return false;
        std::string token = tokens[at++];
        // The mark goes before the brackets do, so "!<srv>" sets negated and leaves "srv".
        if (!token.empty() && token[0] == '!') {
            negated = true;
            token.erase(0, 1);
        }
        object = Unbracket(token);
        if (last && !more())
            return true;
        // The mask value is stepped over, not stored. With mask as the last token, at passes the
        // size and the line is refused.
        if (is("mask")) {
            at += 2;
            if (at > tokens.size() || (last && !more()))
                return false;
        }
        // Takes three tokens: "port != 80" sets op to 1 and port to "80".
        if (is("port")) {
            if (at + 2 >= tokens.size() || !IsOperator(tokens[at + 1], op))
                return false;
            port = Unbracket(tokens[at + 2]);
            at += 3;
        }
        return true;
    };
    if (!is("from"))
        return false;
    ++at;
    if (!readSide(rule.SourceObject, rule.SourceNegated, rule.SourcePort, rule.SourcePortOperator, false) || !more())
        return false;
    if (!is("to"))
        return false;
    ++at;
    return readSide(
        rule.DestinationObject, rule.DestinationNegated, rule.DestinationPort, rule.DestinationPortOperator, true);
}

} // namespace oldfilterline
