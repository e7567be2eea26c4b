#include "firewall/modules/src/rules/ORules.h"

#include "commonlib/IDebug.h"
#include "commonlib/ZelParser.h"
#include "commonlib/ZelString.h"

void TRule::Assign(const TRule& rule)
{
    Enabled = rule.Enabled;
    Comment = rule.Comment;
    Separator = rule.Separator;
    Color = rule.Color;
    Collapsed = rule.Collapsed;
    UnreadLine = rule.UnreadLine;
}

void TRule::Reset()
{
    Enabled = false;
    Comment.clear();
    Separator = false;
    Color = 0xFFFFFF;
    Collapsed = 0;
    UnreadLine.clear();
}

void TRule::ResolveObjects(TFirewallSession*)
{
}

void TRule::WriteTo(TStringList& strings, TCommandVersion) const
{
    strings.Clear();
    if (IsUnread()) {
        strings.Add(UnreadLine);
    } else if (Separator) {
        strings.Add("# Color=" + UpperCaseStr(ColorToHexRGB(Color)) + " Collapse=" + std::to_string(Collapsed ? 1 : 0)
            + " Comment=\"" + Comment + "\"");
    }
}

void TRule::ParseSeparator(const std::string& line)
{
    Separator = true;
    TZelParser parser;
    std::string_view text(line);
    size_t hash = text.find('#');
    parser.SetTextStr(hash == std::string_view::npos ? text : text.substr(hash + 1));
    HexRGBToColor(parser.ReadString("Color", "FFFFFF"), Color);
    Collapsed = parser.ReadBool("Collapse", false) ? 1 : 0;
    Comment = parser.ReadString("Comment", "");
}

bool TRule::ParseIfSeparator(const std::string& line)
{
    const std::string trimmed = Trim(line);
    if (trimmed.empty() || trimmed[0] != '#')
        return false;
    ParseSeparator(trimmed);
    return true;
}

void TRule::SetUnread(const std::string& line)
{
    Reset();
    Enabled = true;
    UnreadLine = line;
}

void TRulesConfig::Clear()
{
    while (!rules_.empty())
        rules_.erase(rules_.begin());
}

void TRulesConfig::Reset()
{
    Clear();
}

TRule* TRulesConfig::Add(std::unique_ptr<TRule> rule)
{
    rules_.push_back(std::move(rule));
    return rules_.back().get();
}

std::unique_ptr<TSections> TRulesConfig::StartDecode(const TStringList& text)
{
    auto sections = std::make_unique<TSections>();
    sections->LoadFromStrings(text);
    Clear();
    unreadLines_.clear();
    return sections;
}

std::string TRulesConfig::RuleTextOf(const TSections& sections, const std::string& line)
{
    return !line.empty() && line[0] == '#' ? line : sections.StripLineComment(line);
}

void TRulesConfig::KeepUnreadLine(std::unique_ptr<TRule> rule, const std::string& line, const char* kind)
{
    rule->SetUnread(line);
    Add(std::move(rule));
    unreadLines_.push_back(line);
    DebugWriteLog(
        "rules", std::string("Warning: ") + kind + " rule line not understood, kept as it stands: " + line, 0);
}

void TRulesConfig::AppendRules(TSections& text, const std::string& section, TCommandVersion commandVersion) const
{
    if (text.Count() > 0 && !text[text.Count() - 1].empty())
        text.Add("");
    text.Add("[" + section + "]");
    TStringList lines;
    for (const auto& rule : rules_) {
        rule->WriteTo(lines, commandVersion);
        for (const std::string& line : lines)
            text.Add(line);
    }
}

namespace {

// Takes out every section of that name with the header rule the readers use
// (ReadSectionRaw): a line such as "[" or "[Ex" that they read as a rule line
// goes with its section, and is written back once with the rules.
void EraseRuleSection(TSections& text, const std::string& section)
{
    TStringList kept;
    bool inside = false;
    std::string name;
    for (int i = 0; i < text.Count(); ++i) {
        if (text.IsSectionHeader(text[i], name))
            inside = SameText(name, section);
        if (!inside)
            kept.Add(text[i]);
    }
    text.LoadFromStrings(kept);
}

} // namespace

void TRulesConfig::StartSave(TSections& text, bool keepOtherSections, const std::string& section) const
{
    text.Clear();
    if (keepOtherSections && slotText_) {
        text.LoadFromStrings(*slotText_);
        EraseRuleSection(text, section);
    }
}
