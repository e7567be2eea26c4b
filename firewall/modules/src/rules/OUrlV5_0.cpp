/*
 * Converts the text of a URL slot into rules and back for the V5_0 rule types, and moves that text
 * to and from the session. LoadSlot hands the slot's text to DecodeSlotText, which passes each
 * rule line without its comment to DecodeRule and keeps a line as raw text when it cannot be
 * reproduced. SaveToStrings and UploadToSlot go the other way through the writer of the base
 * class.
 */
#include "firewall/modules/src/rules/OUrlV5_0.h"

#include "firewall/modules/src/OFirewallSession.h"
#include "firewall/modules/src/rules/OSlotCmd.h"

#include "commonlib/MessageTable.h"
#include "commonlib/TranslationLookup.h"
#include "commonlib/ZelString.h"

namespace OUrlV5_0 {

TUrlRule::TUrlRule()
{
    // While the base constructor runs, a virtual call cannot reach this override, so the older
    // reset values must be applied here.
    TUrlRule::Reset();
}

void TUrlRule::Reset()
{
    ::TUrlRule::Reset();
    Action = 0;
    Source.clear();
    UrlGroup.clear();
}

std::unique_ptr<::TUrlRule> TUrlRule::Clone() const
{
    auto copy = std::make_unique<TUrlRule>();
    copy->AssignRule(*this);
    return copy;
}

std::unique_ptr<::TUrlRule> TUrlConfig::NewRule() const
{
    // GetRule casts statically to this namespace's TUrlRule, so rules created through the base
    // class must be of this type.
    return std::make_unique<TUrlRule>();
}

bool TUrlConfig::UploadToSlot(int32_t number, const std::string& name) const
{
    TStringList lines;
    SaveToStrings(lines, true);
    return UploadSlotText(Session(), TSlotKind::Url, number, kScopeDefault, name, "", lines,
        GlobalTranslationContainer().GetMessage(709));
}

bool TUrlConfig::DecodeRule(const std::string& line, TUrlRule& rule)
{
    // Example: 'off bob@pc1, Games = Block' gives action 3, group "Games", user "bob", source
    // "pc1" and a disabled rule. A false return can leave action and group already set in rule.
    const std::string text = Trim(line);
    const size_t equal = text.rfind('=');
    if (equal == std::string::npos)
        return false;
    rule.Action = ParseUrlAction(Trim(text.substr(equal + 1)));
    const size_t comma = text.rfind(',', equal);
    if (comma == std::string::npos || comma == 0)
        return false;
    rule.UrlGroup = Trim(text.substr(comma + 1, equal - comma - 1));
    const std::string before = Trim(text.substr(0, comma));
    if (before.empty())
        return false;
    size_t start;
    std::string source;
    if (before.back() == '"') {
        // The search starts left of the closing quote to find its partner; a lone quote has none
        // and fails.
        const size_t open = before.size() >= 2 ? before.rfind('"', before.size() - 2) : std::string::npos;
        if (open == std::string::npos)
            return false;
        start = open;
        source = before.substr(open + 1, before.size() - open - 2);
    } else {
        const size_t blank = before.find_last_of(" \t");
        start = blank == std::string::npos ? 0 : blank + 1;
        source = before.substr(start);
    }
    TStringList pieces = SplitString("@", source, false);
    // Just one "@" separates user from source; 'a@b@c' gives three pieces and stays whole as the
    // source.
    if (pieces.Count() == 2) {
        rule.User = Trim(pieces[0]);
        rule.Source = Trim(pieces[1]);
    } else if (!Trim(source).empty()) {
        rule.Source = Trim(source);
    }
    const std::string head = Trim(before.substr(0, start));
    rule.Enabled = !SameText(head, "off");
    return true;
}

bool TUrlConfig::LoadSlot(int32_t number, const TStringList* givenText, std::string& name)
{
    // The wait text is needed only when no text was given and the slot must be fetched.
    if (!givenText)
        if (IWaitForm* form = Session()->WaitForm())
            form->SetText(TranslateResourceString("Getting file..."));
    std::string comment;
    return LoadSlotText(Session(), TSlotKind::Url, number, kScopeDefault, givenText, comment, name,
        [this](const TStringList& text) { DecodeSlotText(text); });
}

void TUrlConfig::DecodeSlotText(const TStringList& text)
{
    std::unique_ptr<TSections> sections = StartDecode(text);
    Default = sections->ReadBool("Filter", "Default", false);
    for (const std::string& line : ORulesV5_0::RuleLines(*sections, "Rules")) {
        auto read = [](const std::string& text, TUrlRule& into) {
            std::string comment, content;
            SplitLineComment(text, comment, content);
            if (!DecodeRule(content, into))
                return false;
            into.Comment = comment;
            return true;
        };
        auto rule = std::make_unique<TUrlRule>();
        // Only a rule whose written line reads back as itself.
        if (!read(line, *rule) || !::TRulesConfig::WritesBack(*rule, 1, read, line)) {
            // A fresh rule takes the raw line, since the failed one may hold half-read fields.
            KeepUnreadLine(std::make_unique<TUrlRule>(), line, "URL");
            continue;
        }
        Add(std::move(rule));
    }
    // Must come last: the sections are moved away here and the steps above read them.
    SetSlotText(std::move(sections));
}

// Uses command version 1, the same one DecodeSlotText tests its rules against.
void TUrlConfig::SaveToStrings(TStringList& strings, bool keepOtherSections) const
{
    ::TUrlConfig::SaveToStrings(strings, 1, keepOtherSections);
}

void TUrlConfig::CollectObjects(
    const OFWObjectsV5_0::TFWObjectConfig& source, OFWObjectsV5_0::TFWObjectConfig& result) const
{
    for (int i = 0; i < Count(); ++i)
        if (!GetRule(i)->IsPlainLine())
            ORulesV5_0::CopyUsedObject(source, result, source.FindAddressObject(GetRule(i)->Source));
}

} // namespace OUrlV5_0
