/*
 * Reads, keeps and writes the lines of one rule section of a slot: rules, separators and lines
 * that were not understood. A load starts by splitting the text into sections and emptying the
 * rule list, optionally handing the old rules over for reuse; readers then add one rule per line.
 * A save starts from a copy of the slot text without the section, then appends the section anew
 * from the rules in list order. The line writer lets a rule be checked against a line without
 * building text until a difference calls for it.
 */
#include "firewall/modules/src/rules/ORules.h"

#include "commonlib/IDebug.h"
#include "commonlib/ZelParser.h"
#include "commonlib/ZelString.h"

#include <algorithm>
#include <charconv>
#include <iterator>

TRuleLineWriter& TRuleLineWriter::operator+=(int32_t value)
{
    // The longest value, "-2147483648", takes 11 characters and to_chars adds no terminator, so
    // the conversion cannot run out of room and error needs no test.
    char digits[12];
    const auto [end, error] = std::to_chars(std::begin(digits), std::end(digits), value);
    return *this += std::string_view(digits, static_cast<size_t>(end - digits));
}

void TRuleLineWriter::Compare(std::string_view piece)
{
    // A writer that only compares stays in comparing mode after a difference, so later pieces
    // still arrive here and are dropped.
    if (differs_)
        return;
    if (exact_) {
        // The size test comes first: a piece longer than what is left of the expected line can
        // never match.
        if (piece.size() > expected_.size() - matched_ || piece.compare(expected_.substr(matched_, piece.size())) != 0)
            Differ(piece);
        else
            matched_ += piece.size();
        return;
    }
    // Blanks before the first character that is not one are left out.
    std::string_view rest = piece;
    if (matched_ == 0) {
        while (!rest.empty() && static_cast<unsigned char>(rest.front()) <= ' ')
            rest.remove_prefix(1);
    }
    // The part of the piece that the expected line still covers. With "pass" expected and 2
    // characters matched, the piece "ss  " gives 2; the two blanks left over are checked below.
    const size_t common = std::min(rest.size(), expected_.size() - matched_);
    if (rest.compare(0, common, expected_.substr(matched_, common)) != 0) {
        Differ(piece);
        return;
    }
    // After the whole expected line only blanks may follow.
    for (const char c : rest.substr(common))
        if (static_cast<unsigned char>(c) > ' ') {
            Differ(piece);
            return;
        }
    // The expected line holds no outer blanks, so they are stored apart. If "x" follows "pass  ",
    // the line can still be rebuilt as "pass  x".
    if (building_) {
        leading_.append(piece.substr(0, piece.size() - rest.size()));
        trailing_.append(rest.substr(common));
    }
    matched_ += common;
}

void TRuleLineWriter::Differ(std::string_view piece)
{
    differs_ = true;
    if (!building_)
        return;
    // matched_ does not yet count the differing piece, so the rebuilt text ends just before it and
    // the piece is appended whole.
    BuildCompared();
    text_ += piece;
}

void TRuleLineWriter::BuildCompared()
{
    // Room for the rest too, which seldom adds more than a few words.
    text_.reserve(leading_.size() + expected_.size() + trailing_.size() + 32);
    text_ = leading_;
    text_ += expected_.substr(0, matched_);
    text_ += trailing_;
    // From here on operator+= sends each piece to Append.
    comparing_ = false;
}

void TRuleLineWriter::Append(std::string_view piece)
{
    text_ += piece;
}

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

std::unique_ptr<TRule> TRule::Duplicate() const
{
    return std::make_unique<TRule>();
}

// Enabled and UnreadLine keep their values. The rule should hold no kept line, because WriteTo
// would write that line instead of the separator.
void TRule::ResetAsSeparator()
{
    Separator = true;
    Color = kNewSeparatorColor;
    Collapsed = 0;
    Comment = "<Empty>";
}

bool TRule::IsEqual(const TRule& other) const
{
    return Enabled == other.Enabled && Comment == other.Comment && Separator == other.Separator
        && Color == other.Color && UnreadLine == other.UnreadLine;
}

void TRule::ResolveObjects(TFirewallSession*)
{
}

// A kept line takes precedence over the separator form. A plain rule leaves strings empty here; a
// rule kind supplies its own line by overriding this.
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

bool TRule::WritesAs(const TStringList& lines, TCommandVersion commandVersion) const
{
    TStringList written;
    WriteTo(written, commandVersion);
    return written == lines;
}

void TRule::ParseSeparator(const std::string& line)
{
    Separator = true;
    TZelParser parser;
    std::string_view text(line);
    size_t hash = text.find('#');
    // The parser gets only what follows the first "#". Fields that are absent fall back to
    // "FFFFFF", unfolded and an empty comment.
    parser.SetTextStr(hash == std::string_view::npos ? text : text.substr(hash + 1));
    HexRGBToColor(parser.ReadString("Color", "FFFFFF"), Color);
    Collapsed = parser.ReadBool("Collapse", false) ? 1 : 0;
    Comment = parser.ReadString("Comment", "");
}

bool TRule::ParseIfSeparator(const std::string& line)
{
    const std::string_view trimmed = TrimmedView(line);
    if (trimmed.empty() || trimmed[0] != '#')
        return false;
    ParseSeparator(std::string(trimmed));
    return true;
}

void TRule::SetUnread(const std::string& line)
{
    // Reset has to come first, as it clears both fields set below. An empty line would leave the
    // rule an ordinary one, since IsUnread goes by the text alone.
    Reset();
    Enabled = true;
    UnreadLine = line;
}

// Only the rules go; the slot text and the list of unread lines stay.
void TRulesConfig::Clear()
{
    // One at a time from the front, the list emptied once at the end: taking
    // each out of the list would move all the others every time.
    for (auto& rule : rules_)
        rule.reset();
    rules_.clear();
}

void TRulesConfig::Reset()
{
    Clear();
}

TRule* TRulesConfig::Add(std::unique_ptr<TRule> rule)
{
    // Each rule has its own allocation, so the returned pointer survives growth of the list and
    // holds until the rule is removed or extracted.
    rules_.push_back(std::move(rule));
    return rules_.back().get();
}

std::unique_ptr<TSections> TRulesConfig::StartDecode(TStringList text, std::vector<std::unique_ptr<TRule>>* previous)
{
    auto sections = std::make_unique<TSections>();
    sections->LoadFromStrings(std::move(text));
    if (previous) {
        // Taken from the back: the first line gets the first rule.
        previous->clear();
        previous->swap(rules_);
        // NextRule takes from the back, so rules A, B, C are stored as C, B, A and A is handed out
        // first. The slot text member is not set here; the caller receives the sections.
        std::reverse(previous->begin(), previous->end());
    } else {
        Clear();
    }
    unreadLines_.clear();
    return sections;
}

std::string TRulesConfig::RuleTextOf(const TSections&, const std::string& line)
{
    std::string text, comment;
    SplitRuleLine(line, text, comment);
    return text;
}

void TRulesConfig::SplitRuleLine(std::string_view line, std::string& text, std::string& comment)
{
    SplitLineComment(line, comment, text);
    // Overrides the split for a separator, whose "#" would otherwise count as the start of a
    // comment. Only the very first character is tested, so a line with leading blanks is not taken
    // whole.
    if (!line.empty() && line[0] == '#')
        text = line;
}

void TRulesConfig::KeepUnreadLine(std::unique_ptr<TRule> rule, const std::string& line, const char* kind)
{
    rule->SetUnread(line);
    // Added at the current end of the list, the line keeps its place among the rules when the
    // section is written back.
    Add(std::move(rule));
    unreadLines_.push_back(line);
    DebugWriteLog(
        "rules", std::string("Warning: ") + kind + " rule line not understood, kept as it stands: " + line, 0);
}

bool TRulesConfig::StaysInItsSection(const std::string& line)
{
    // What ReadSectionRaw keeps of a section: its lines up to the next header
    // that are not blank.
    std::string name;
    return !line.empty() && TrimmedView(line) == line && !TSections().IsSectionHeader(line, name);
}

void TRulesConfig::AppendRules(TSections& text, const std::string& section, TCommandVersion commandVersion) const
{
    // An empty line sets the section off from the text before it, unless the text is empty or
    // already ends with one.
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
        // Each header decides anew, and the matching header itself is dropped too. Erasing A from
        // "[A]", "x", "[B]", "y" leaves "[B]", "y"; lines before the first header are kept.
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
        // AppendRules adds the section without looking for an existing one, so the old one must go
        // or it would appear twice.
        EraseRuleSection(text, section);
    }
}

TRule* TRulesConfig::Insert(int index, std::unique_ptr<TRule> rule)
{
    TRule* added = rule.get();
    // An index out of range is clamped: with 3 rules, -1 inserts at the front and 99 appends.
    rules_.insert(rules_.begin() + std::clamp(index, 0, Count()), std::move(rule));
    return added;
}

std::unique_ptr<TRule> TRulesConfig::Extract(int index)
{
    // at() throws for a bad index, negative ones included, before the list is changed. The erase
    // then removes the emptied slot.
    std::unique_ptr<TRule> rule = std::move(rules_.at(static_cast<size_t>(index)));
    rules_.erase(rules_.begin() + index);
    return rule;
}

int TRulesConfig::IndexOf(const TRule* rule) const
{
    for (int i = 0; i < Count(); ++i)
        if (rules_[static_cast<size_t>(i)].get() == rule)
            return i;
    return -1;
}

int GetRuleNumber(const TRulesConfig& rules, const TRule* rule)
{
    int number = 0;
    for (int i = 0; i < rules.Count(); ++i) {
        // Counting before the comparison makes a rule count itself: in separator, A, separator, B
        // the rule B gets 2. Kept lines count as well, while a separator gets 0.
        if (!rules.GetRule(i)->Separator)
            ++number;
        if (rules.GetRule(i) == rule)
            return rule->Separator ? 0 : number;
    }
    return 0;
}

TRule* FindRuleByNumber(const TRulesConfig& rules, int number)
{
    int current = 0;
    // current rises only for lines that are not separators and is at least 1 when compared, so a
    // number of 0 or less finds nothing.
    for (int i = 0; i < rules.Count(); ++i)
        if (!rules.GetRule(i)->Separator && ++current == number)
            return rules.GetRule(i);
    return nullptr;
}

TRule* FindGroupSeparator(const TRulesConfig& rules, int index)
{
    // An index past the end starts at the last line; a negative index or an empty list skips the
    // loop and gives null.
    for (int i = std::min(index, rules.Count() - 1); i >= 0; --i)
        if (rules.GetRule(i)->Separator)
            return rules.GetRule(i);
    return nullptr;
}

bool RulesEqual(const TRulesConfig& a, const TRulesConfig& b)
{
    // Equal counts also keep the index valid for b in the loop below.
    if (a.Count() != b.Count())
        return false;
    for (int i = 0; i < a.Count(); ++i)
        if (!a.GetRule(i)->IsEqual(*b.GetRule(i)))
            return false;
    return true;
}
