#pragma once

// What the filter, address-translation and URL rules of a slot share: one
// line of a rule section (a rule, a separator line, or a line that no reader
// understood and that is kept as it stands), and the ordered rules of one slot
// with the whole slot text they were read from.

#include "commonlib/StringList.h"
#include "commonlib/ZelString.h"
#include "commonlib/ZelColors.h"
#include "commonlib/ZelSection.h"
#include "commonlib/ZelUtils.h"

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

class TFirewallSession;

// The line a rule writer makes, piece by piece: either built as a text, or
// only compared with a line as read, which builds nothing and stops at the
// first difference. The comparison is that of the built line, blanks at both
// ends left out (TrimmedView), with the expected line; or, exact, that of the
// whole built line with the expected line.
class TRuleLineWriter {
public:
    enum class TComparison {
        Trimmed,
        // Trimmed; from the first difference on, the whole line is built
        // (Text()) as if it had not been compared.
        TrimmedBuildingOnDifference,
        Exact,
    };

    TRuleLineWriter() = default;
    // Compares with expected, which, trimmed, has no blanks at either end.
    explicit TRuleLineWriter(std::string_view expected, TComparison comparison = TComparison::Trimmed)
        : comparing_(true), exact_(comparison == TComparison::Exact),
          building_(comparison == TComparison::TrimmedBuildingOnDifference), expected_(expected)
    {
    }

    TRuleLineWriter& operator+=(std::string_view piece)
    {
        if (!comparing_)
            Append(piece);
        else if (matched_ > 0 && piece.size() <= expected_.size() - matched_ && !differs_)
            CompareWithin(piece);
        else
            Compare(piece);
        return *this;
    }
    TRuleLineWriter& operator+=(char c) { return *this += std::string_view(&c, 1); }
    // A number in decimal.
    TRuleLineWriter& operator+=(int32_t value);

    // The line built.
    std::string& Text()
    {
        if (comparing_ && building_)
            BuildCompared();
        return text_;
    }
    // Compared: the pieces make the expected line.
    bool Matches() const { return !differs_ && matched_ == expected_.size(); }

private:
    // A piece within the expected line, after its first character.
    void CompareWithin(std::string_view piece)
    {
        const char* expected = expected_.data() + matched_;
        bool same = true;
        for (const char c : piece)
            same &= c == *expected++;
        if (same)
            matched_ += piece.size();
        else
            Differ(piece);
    }
    void Compare(std::string_view piece);
    // The piece that differs from the expected line.
    void Differ(std::string_view piece);
    // The line of the pieces compared so far; the next ones are appended.
    void BuildCompared();
    void Append(std::string_view piece);

    bool comparing_ = false;
    bool exact_ = false;
    bool building_ = false;
    std::string text_;
    std::string_view expected_;
    size_t matched_ = 0;
    bool differs_ = false;
    // Compared so far: the blanks before the expected line and after it.
    std::string leading_, trailing_;
};

class TRule {
public:
    TRule() = default;
    virtual ~TRule() = default;
    TRule(const TRule&) = delete;
    TRule& operator=(const TRule&) = delete;

    virtual void Assign(const TRule& rule);
    virtual void Reset();
    // Adjusts the rule after reading with the session's object base.
    virtual void ResolveObjects(TFirewallSession* session);
    // A new rule of the same kind, freshly reset, with the kind's own
    // matching fields copied (the base has none).
    virtual std::unique_ptr<TRule> Duplicate() const;
    // Clears strings, then adds the rule's line (or lines).
    virtual void WriteTo(TStringList& strings, TCommandVersion commandVersion) const;
    // Whether WriteTo writes exactly lines.
    virtual bool WritesAs(const TStringList& lines, TCommandVersion commandVersion) const;

    // Reads a separator line (one that begins with "#").
    void ParseSeparator(const std::string& line);
    // Reads line as a separator when its first non-blank character is "#".
    bool ParseIfSeparator(const std::string& line);
    // Keeps a line that no reader understood; it is written back unchanged.
    void SetUnread(const std::string& line);
    // An empty separator: light red, open, caption "<Empty>".
    void ResetAsSeparator();
    // Same state, comment (case counts), separator kind, colour and kept
    // line; the folding of a separator is not compared.
    virtual bool IsEqual(const TRule& other) const;

    bool Enabled = false;
    bool Separator = false;
    TColor Color = 0xFFFFFF;
    int32_t Collapsed = 0;
    std::string Comment;
    // The line as read when no reader understood it; empty otherwise.
    std::string UnreadLine;

    bool IsUnread() const { return !UnreadLine.empty(); }
    // A separator or a kept line: the rule kinds have nothing to add.
    bool IsPlainLine() const { return Separator || IsUnread(); }
};

// The rules of one slot in slot order, and the slot text they came from.
class TRulesConfig {
public:
    TRulesConfig() = default;
    virtual ~TRulesConfig() = default;
    TRulesConfig(const TRulesConfig&) = delete;
    TRulesConfig& operator=(const TRulesConfig&) = delete;

    virtual void Clear();
    virtual void Reset();
    TRule* GetRule(int index) const { return rules_.at(static_cast<size_t>(index)).get(); }
    int Count() const { return static_cast<int>(rules_.size()); }
    TRule* Add(std::unique_ptr<TRule> rule);
    // index may be Count() (appends).
    TRule* Insert(int index, std::unique_ptr<TRule> rule);
    // Takes the rule at index out of the list.
    std::unique_ptr<TRule> Extract(int index);
    // -1 when the rule is not in the list.
    int IndexOf(const TRule* rule) const;
    // The slot text as last downloaded or given; null before the first load.
    TSections* SlotText() const { return slotText_.get(); }
    void SetSlotText(std::unique_ptr<TSections> text) { slotText_ = std::move(text); }

    // The lines of the last load that no reader understood; each is kept as a
    // rule and written back unchanged.
    const std::vector<std::string>& UnreadLines() const { return unreadLines_; }

protected:
    // The text a rule is read from: the line before its comment, since the
    // comment is all that follows the first "#" (a "#" inside a word would
    // otherwise be part of both, and each save would write that part once
    // more); a separator line, which begins with "#", whole.
    static std::string RuleTextOf(const TSections& sections, const std::string& line);
    // The text RuleTextOf gives and the line's comment (TSections::GetLineComment), in one pass.
    static void SplitRuleLine(std::string_view line, std::string& text, std::string& comment);
    // Whether the line written for rule reads back as itself: it stays a line
    // of its section (a line "[...]" would begin a section of its own), and
    // read (the written line, a fresh rule to fill; false when it takes no
    // rule) gives a rule written as the same lines. A reader takes a line as
    // a rule only then, so a save never changes a line it understood otherwise.
    // readFrom is the trimmed line of its section that read turned into rule
    // (empty when rule came from elsewhere): a rule written as that very line
    // reads back as itself without reading it again.
    template <class Rule, class Read>
    static bool WritesBack(const Rule& rule, TCommandVersion commandVersion, Read read, std::string_view readFrom = {})
    {
        TStringList written;
        rule.WriteTo(written, commandVersion);
        return WrittenReadsBack<Rule>(written, commandVersion, read, readFrom);
    }
    // The same for the lines a rule was written as.
    template <class Rule, class Read>
    static bool WrittenReadsBack(
        const TStringList& written, TCommandVersion commandVersion, Read read, std::string_view readFrom = {})
    {
        if (written.Empty())
            return false;
        const std::string& whole = written[written.Count() - 1];
        const std::string_view last = TrimmedView(whole);
        if (!readFrom.empty() && written.Count() == 1 && last == readFrom)
            return true;
        // A line written without blanks at either end is read as it is.
        const bool trimmed = last.size() != whole.size();
        const std::string trimmedCopy = trimmed ? std::string(last) : std::string();
        const std::string& line = trimmed ? trimmedCopy : whole;
        if (!StaysInItsSection(line))
            return false;
        Rule again;
        if (!read(line, again))
            return false;
        return again.WritesAs(written, commandVersion);
    }
    // Whether line, put in a section, is read back as that section's line.
    static bool StaysInItsSection(const std::string& line);
    // Keeps line as an unread rule made by the rule kind and logs a warning.
    void KeepUnreadLine(std::unique_ptr<TRule> rule, const std::string& line, const char* kind);
    // The slot text to read rules from; the rules and the unread lines cleared.
    // With previous, the rules are not freed but handed over, for a reader
    // that reads the text again to fill them anew (NextRule).
    std::unique_ptr<TSections> StartDecode(
        TStringList text, std::vector<std::unique_ptr<TRule>>* previous = nullptr);
    // A fresh rule of the kind for the next line read: while previous holds
    // one of exactly that kind, that one, reset (no storage is freed and
    // allocated again when a slot is read over the rules read from it before).
    template <class Rule>
    static std::unique_ptr<Rule> NextRule(std::vector<std::unique_ptr<TRule>>& previous)
    {
        while (!previous.empty()) {
            std::unique_ptr<TRule> rule = std::move(previous.back());
            previous.pop_back();
            if (rule && typeid(*rule) == typeid(Rule)) {
                std::unique_ptr<Rule> reused(static_cast<Rule*>(rule.release()));
                reused->Reset();
                return reused;
            }
        }
        return std::make_unique<Rule>();
    }
    // Room for count rules.
    void Reserve(int count) { rules_.reserve(static_cast<size_t>(std::max(count, 0))); }
    // Appends section (which text must not hold) with every rule's lines.
    void AppendRules(TSections& text, const std::string& section, TCommandVersion commandVersion) const;
    // text becomes a copy of the slot text without section (when keep is set
    // and there is a slot text), else empty.
    void StartSave(TSections& text, bool keepOtherSections, const std::string& section) const;

private:
    std::vector<std::unique_ptr<TRule>> rules_;
    std::unique_ptr<TSections> slotText_;
    std::vector<std::string> unreadLines_;
};

// The colour of a new separator.
inline constexpr TColor kNewSeparatorColor = 0xFFE8E8;

// The number shown for a rule: its place among the lines that are not
// separators, from 1; 0 when the rule is not in the list.
int GetRuleNumber(const TRulesConfig& rules, const TRule* rule);
// The rule (not a separator) of that number, or null.
TRule* FindRuleByNumber(const TRulesConfig& rules, int number);
// The separator whose section holds the line at index: the line itself when
// it is a separator, else the nearest separator above it; null when none.
TRule* FindGroupSeparator(const TRulesConfig& rules, int index);
// Same count and equal rules pair by pair, in order.
bool RulesEqual(const TRulesConfig& a, const TRulesConfig& b);
