/*
 * Reads, writes, compares and uploads URL filter rules, and keeps the URL groups that those rules
 * name. A slot's text is cut into sections, each line under Rules becomes a separator or a rule,
 * and saving writes the same line form back. Rules hold their source and group by name;
 * ResolveObjects later ties the source to an object and its address ranges, so it has to run after
 * decoding and again when the objects change. The group config is separate and is looked up by
 * name without regard to case.
 */
#include "firewall/modules/src/rules/OUrl.h"

#include "firewall/modules/src/OFirewallSession.h"
#include "firewall/modules/src/model/OFWObjectV2List.h"
#include "firewall/modules/src/rules/OFilter.h"
#include "firewall/modules/src/rules/OSlotCmd.h"
#include "firewall/modules/src/rules/OVirtualObjects.h"
#include "firewall/modules/src/rules/ZelSimpleParser.h"

#include "commonlib/MessageTable.h"
#include "commonlib/ZelString.h"

#include <algorithm>
#include <unordered_set>

// The numbers returned are the indexes of the words in UrlActionText, so both must change
// together. An unknown word gives 0.
TUrlAction ParseUrlAction(std::string_view text)
{
    if (SameText(text, "Pass"))
        return 1;
    if (SameText(text, "BlockQuick"))
        return 2;
    if (SameText(text, "Block"))
        return 3;
    return 0;
}

std::string UrlActionText(TUrlAction action)
{
    static const char* const words[] = { "None", "Pass", "BlockQuick", "Block" };
    // An action beyond the table gives an empty string instead of reading past its end.
    return action < std::size(words) ? words[action] : "";
}

std::string StripLineComment(const std::string& line)
{
    // A # in the first column leaves the line whole. Otherwise "any,news=Pass # x" is cut to
    // "any,news=Pass ", with the blank before the # still there.
    const size_t hash = line.find('#');
    if (hash == std::string::npos || hash == 0)
        return line;
    return line.substr(0, hash);
}

std::string GetUrlDatabaseKeyword(std::string_view database)
{
    if (SameText(database, "Tavrik"))
        return "TAVRIK";
    if (SameText(database, "Vendor"))
        return "VENDOR";
    return {};
}

std::string GetUrlDatabaseBaseValue(std::string_view shown)
{
    // Compares without regard to case but returns the table's spelling, so tavrik and Tavrik both
    // give TAVRIK; an unknown name gives an empty string.
    for (const char* value : { "TAVRIK", "VENDOR" })
        if (SameText(shown, value))
            return value;
    return {};
}

TUrlRule::TUrlRule()
{
    // A new rule and a reset one share the same defaults: action 2 (BlockQuick), source and group
    // any.
    TUrlRule::Reset();
}

void TUrlRule::Reset()
{
    TRule::Reset();
    Action = 2;
    User.clear();
    Source = "any";
    Extra.clear();
    UrlGroup = "any";
    Ranges.Clear();
    Reserved = 0;
}

void TUrlRule::AssignRule(const TUrlRule& rule)
{
    TRule::Assign(rule);
    Action = rule.Action;
    User = rule.User;
    Source = rule.Source;
    Extra = rule.Extra;
    UrlGroup = rule.UrlGroup;
    Ranges.Assign(rule.Ranges);
    // The copy refers to the same object as the original; the object itself is not duplicated.
    SourceObject = rule.SourceObject;
    Reserved = rule.Reserved;
}

std::unique_ptr<TUrlRule> TUrlRule::Clone() const
{
    auto copy = std::make_unique<TUrlRule>();
    copy->AssignRule(*this);
    return copy;
}

bool TUrlRule::IsEqual(const TRule& other) const
{
    // A rule of another class is unequal. SourceObject and Ranges are left out because
    // ResolveObjects derives them, so a resolved rule still equals its unresolved copy.
    const auto* rule = dynamic_cast<const TUrlRule*>(&other);
    return rule && TRule::IsEqual(other) && Action == rule->Action && Source == rule->Source && User == rule->User
        && SourceText() == rule->SourceText() && UrlGroup == rule->UrlGroup;
}

std::string TUrlRule::SourceText() const
{
    // User u1 with source lan gives "u1@lan"; without a user it is just "lan". DecodeRule splits
    // it again at the @.
    return User.empty() ? Source : User + "@" + Source;
}

std::string TUrlRule::QuotedSourceText() const
{
    return QuoteIfBlank(SourceText());
}

void TUrlRule::WriteTo(TStringList& strings, TCommandVersion commandVersion) const
{
    TRule::WriteTo(strings, commandVersion);
    if (IsPlainLine())
        return;
    std::string line = Enabled ? "" : "off ";
    // A disabled rule reads "off u1@lan,news=Pass # text". DecodeRule depends on this order of
    // off, source, comma, group, equal sign and action.
    line += QuotedSourceText() + "," + UrlGroup + "=" + ActionText();
    if (!Comment.empty())
        line += " # " + Comment;
    strings.Add(line);
}

bool TUrlConfig::DecodeRule(const std::string& line, TUrlRule& rule)
{
    TZelSimpleParser p(line);
    // "on " is tried first and "off " only if that fails; a line with neither is enabled, which is
    // how WriteTo marks enabled rules.
    rule.Enabled = p.AcceptKeyword("on ") || !p.AcceptKeyword("off ");
    std::string source;
    TZelSimpleParser::TCharSet comma, equal;
    comma.set(static_cast<unsigned char>(','));
    equal.set(static_cast<unsigned char>('='));
    // The quoted form comes first because WriteTo may quote the source; an unquoted source runs up
    // to the comma.
    if (!p.ReadQuotedString(source) && !p.ReadWord(source, comma))
        return false;
    TStringList pieces = SplitString("@", source, false);
    // Only a split into exactly two parts gives a user; "a@b@c" has three and stays whole in
    // Source.
    if (pieces.Count() == 2) {
        rule.User = Trim(pieces[0]);
        rule.Source = Trim(pieces[1]);
    } else {
        rule.Source = Trim(source);
    }
    if (!p.AcceptChar(',') || !p.ReadWord(rule.UrlGroup, equal))
        return false;
    std::string action;
    if (!p.AcceptChar('=') || !p.ReadWord(action))
        return false;
    // An unknown action word does not fail the line here; it is stored as 0.
    rule.Action = ParseUrlAction(action);
    return true;
}

bool TUrlConfig::LoadSlot(
    TFirewallSession* session, int32_t number, const TStringList* givenText, std::string& comment, std::string& name)
{
    return LoadSlotText(session, TSlotKind::Url, number, kScopeDefault, givenText, comment, name,
        [this](const TStringList& text) { DecodeSlotText(text); });
}

void TUrlConfig::DecodeSlotText(const TStringList& text)
{
    std::unique_ptr<TSections> sections = StartDecode(text);
    Default = sections->ReadBool("Filter", "Default", false);
    for (const std::string& raw : sections->ReadSectionRaw("Rules")) {
        const std::string line = Trim(raw);
        if (line.empty())
            continue;
        auto rule = std::make_unique<TUrlRule>();
        if (!rule->ParseIfSeparator(line)) {
            // Shared with WritesBack, so the line and its rewritten form are read by the same
            // steps. The comment is taken from the full text, since DecodeRule gets it with the
            // comment cut off.
            auto read = [&](const std::string& text, TUrlRule& into) {
                if (!DecodeRule(StripLineComment(text), into))
                    return false;
                into.Comment = sections->GetLineComment(text);
                return true;
            };
            // Only a rule whose written line reads back as itself.
            if (!read(line, *rule) || !WritesBack(*rule, 0, read, line)) {
                // Passes a fresh rule, because the failed read may have left the first one half
                // filled.
                KeepUnreadLine(std::make_unique<TUrlRule>(), line, "URL");
                continue;
            }
        }
        Add(std::move(rule));
    }
    // Moves the sections away, so it must follow the loop, which still reads comments from them.
    SetSlotText(std::move(sections));
}

void TUrlConfig::SaveToStrings(TStringList& strings, TCommandVersion commandVersion, bool keepOtherSections) const
{
    TSections text;
    StartSave(text, keepOtherSections, "Rules");
    text.WriteBool("Filter", "Default", Default);
    AppendRules(text, "Rules", commandVersion);
    // Replaces whatever strings held; nothing is appended to earlier content.
    strings = text;
}

void TUrlConfig::CollectObjects(TVirtualObjectsList& snapshot) const
{
    TVirtualObjectList used;
    // Gathers the address objects that rules name as their source; the snapshot is cut down to
    // them only after the loop, as each lookup needs it complete.
    for (int i = 0; i < Count(); ++i)
        if (!GetRule(i)->IsPlainLine())
            AddUsedObject(used, snapshot.FindAddressObject(GetRule(i)->Source));
    snapshot.KeepUsed(used);
}

void TUrlConfig::CopyFrom(const TUrlConfig& other)
{
    Clear();
    for (int i = 0; i < other.Count(); ++i) {
        std::unique_ptr<TUrlRule> copy = NewRule();
        copy->AssignRule(*other.GetRule(i));
        Add(std::move(copy));
    }
    Default = other.Default;
}

bool TUrlConfig::SameAs(const TUrlConfig& other) const
{
    return Default == other.Default && RulesEqual(*this, other);
}

std::unique_ptr<TUrlRule> TUrlConfig::NewRule() const
{
    return std::make_unique<TUrlRule>();
}

namespace {

const TFWObjectTypes kSourceKinds = KindSet({ fwoHOST, fwoRANGE, fwoNETWORK, fwoGROUP });

template <class T>
void AddOnce(std::vector<T*>& list, T* item)
{
    // Skips null, so callers can pass a lookup result directly, and keeps the order of first use.
    if (item && std::find(list.begin(), list.end(), item) == list.end())
        list.push_back(item);
}

} // namespace

void TUrlConfig::ResolveObjects(TFWObjectV2List& objects)
{
    for (int i = 0; i < Count(); ++i) {
        TUrlRule& rule = *GetRule(i);
        // Cleared before the checks below, so that a rule whose source is no longer found keeps no
        // old ranges and no pointer to an earlier object.
        rule.Ranges.Clear();
        rule.SourceObject = nullptr;
        if (rule.IsPlainLine() || rule.Source.empty())
            continue;
        if (TFWObjectV2* object = objects.FindObjectOfKinds(rule.Source, kSourceKinds)) {
            rule.SourceObject = object;
            GetObjectRanges(*object, rule.Ranges);
        }
    }
}

void TUrlConfig::CollectUsedObjects(TFWObjectV2List& objects, const TUrlGroupConfig& groups,
    std::vector<TFWObjectV2*>& used, std::vector<const TUrlGroup*>& usedGroups) const
{
    used.clear();
    usedGroups.clear();
    for (int i = 0; i < Count(); ++i) {
        const TUrlRule& rule = *GetRule(i);
        if (rule.IsPlainLine())
            continue;
        if (!rule.Source.empty())
            AddOnce(used, objects.FindObjectOfKinds(rule.Source, kSourceKinds));
        // The cast makes the pointer const, without which the two arguments would give AddOnce
        // different types for T. A group name that is not found adds nothing.
        AddOnce(usedGroups, static_cast<const TUrlGroup*>(groups.FindGroup(rule.UrlGroup)));
    }
}

bool TUrlConfig::UploadToSlot(
    TFirewallSession* session, int32_t number, const std::string& name, const std::string& comment) const
{
    TStringList lines;
    // Keeps the other sections of the slot text, so that the upload does not drop them.
    SaveToStrings(lines, session->GetCommandVersion(), true);
    return UploadSlotText(session, TSlotKind::Url, number, kScopeDefault, name, comment, lines,
        GlobalTranslationContainer().GetMessage(709));
}

std::unique_ptr<TUrlConfig> TUrlConfig::RulesFromLines(const TStringList& lines, std::string& error)
{
    // Null with an empty error means that there were no rule lines at all; null with a text means
    // that a line could not be read. One bad line rejects the whole input.
    error.clear();
    auto rules = std::make_unique<TUrlConfig>();
    // Stays empty; it serves only to call GetLineComment.
    const TSections reader;
    for (const std::string& raw : lines) {
        const std::string line = Trim(raw);
        if (line.empty())
            continue;
        auto rule = std::make_unique<TUrlRule>();
        if (!rule->ParseIfSeparator(line)) {
            if (!DecodeRule(StripLineComment(line), *rule)) {
                error = "\"" + line + "\" is no URL rule.";
                return nullptr;
            }
            rule->Comment = reader.GetLineComment(line);
        }
        rules->Add(std::move(rule));
    }
    if (rules->Count() == 0)
        return nullptr;
    return rules;
}

void TUrlGroup::AssignFrom(const TUrlGroup& group)
{
    TStringList::operator=(group);
    Name = group.Name;
    Modifiable = group.Modifiable;
    Comment = group.Comment;
}

bool TUrlGroup::SameAs(const TUrlGroup& other) const
{
    // Compares the entries as one text, so their order and case count, unlike in Merge.
    return Text() == other.Text() && Name == other.Name && Modifiable == other.Modifiable && Comment == other.Comment;
}

void TUrlGroupConfig::CopyFrom(const TUrlGroupConfig& other)
{
    // other must be a different config, since its groups would be gone before the copy began.
    groups_.clear();
    for (const auto& group : other.groups_) {
        auto copy = std::make_unique<TUrlGroup>(group->Name);
        copy->AssignFrom(*group);
        groups_.push_back(std::move(copy));
    }
}

bool TUrlGroupConfig::SameAs(const TUrlGroupConfig& other) const
{
    if (groups_.size() != other.groups_.size())
        return false;
    // Groups are compared by position: the same groups in another order are not the same config.
    for (size_t i = 0; i < groups_.size(); ++i)
        if (!groups_[i]->SameAs(*other.groups_[i]))
            return false;
    return true;
}

TUrlGroup* TUrlGroupConfig::Add(std::unique_ptr<TUrlGroup> group)
{
    groups_.push_back(std::move(group));
    return groups_.back().get();
}

TUrlGroup* TUrlGroupConfig::FindGroup(std::string_view name) const
{
    for (const auto& group : groups_)
        if (SameText(group->Name, name))
            return group.get();
    return nullptr;
}

void TUrlGroupConfig::Merge(const TUrlGroupConfig& other)
{
    for (const auto& group : other.groups_) {
        TUrlGroup* here = FindGroup(group->Name);
        // Only a group that is new here takes over the flag and comment; an existing one keeps its
        // own and gains entries.
        if (!here) {
            here = Add(std::make_unique<TUrlGroup>(group->Name));
            here->Modifiable = group->Modifiable;
            here->Comment = group->Comment;
        }
        // The entries held, without regard to case, in a set: groups hold many thousands.
        std::unordered_set<std::string> held;
        for (const std::string& entry : here->Lines())
            held.insert(UpperCaseStr(entry));
        // insert reports true only for a key not yet held. With News here, and news, Mail and MAIL
        // in the other group, only Mail is added, and News keeps its spelling.
        for (const std::string& entry : group->Lines())
            if (held.insert(UpperCaseStr(entry)).second)
                here->Add(entry);
    }
}
