#pragma once

// URL filter rules, their slot, and the URL groups that the rules name.

#include "firewall/modules/src/rules/DefSlots.h"
#include "firewall/modules/src/rules/ORules.h"

#include "commonlib/ZelIPRange.h"

#include <memory>
#include <vector>

class TFWObjectV2;
class TFWObjectV2List;
class TUrlGroup;
class TUrlGroupConfig;
class TVirtualObjectsList;

// 0 "None", 1 "Pass", 2 "BlockQuick", 3 "Block".
using TUrlAction = uint8_t;

// "Pass" 1, "BlockQuick" 2, "Block" 3 (without regard to case); 0 otherwise.
TUrlAction ParseUrlAction(std::string_view text);
std::string UrlActionText(TUrlAction action);
// The text before the first "#"; the whole line when "#" is its first character or absent.
std::string StripLineComment(const std::string& line);
// The URL category database as shown: "TAVRIK" for "Tavrik", "VENDOR" for
// "Vendor" (without regard to case), empty otherwise.
std::string GetUrlDatabaseKeyword(std::string_view database);
// The value sent for a shown database: "TAVRIK" or "VENDOR" (without regard to case), empty otherwise.
std::string GetUrlDatabaseBaseValue(std::string_view shown);

class TUrlRule : public TRule {
public:
    TUrlRule();

    void Reset() override;
    // Every field, the resolved source and its ranges included.
    void AssignRule(const TUrlRule& rule);
    // A copy of the same rule kind.
    virtual std::unique_ptr<TUrlRule> Clone() const;
    // The base equality, then action, source, user, shown source and group; texts compare exactly.
    bool IsEqual(const TRule& other) const override;
    std::string ActionText() const { return UrlActionText(Action); }
    // The user and "@" when there is a user, then the source.
    std::string SourceText() const;
    // SourceText, in double quotes when it holds a blank or a tab.
    std::string QuotedSourceText() const;
    void WriteTo(TStringList& strings, TCommandVersion commandVersion) const override;

    TUrlAction Action = 2;
    std::string User;
    std::string Source;
    std::string Extra;
    std::string UrlGroup;
    // The source's object and its address ranges, filled by TUrlConfig::ResolveObjects.
    TIPRangeList Ranges;
    TFWObjectV2* SourceObject = nullptr;
    int32_t Reserved = 0;
};

class TUrlConfig : public TRulesConfig {
public:
    TUrlRule* GetRule(int index) const { return static_cast<TUrlRule*>(TRulesConfig::GetRule(index)); }

    // Reads a line whose comment is already removed.
    static bool DecodeRule(const std::string& line, TUrlRule& rule);
    bool LoadSlot(TFirewallSession* session, int32_t number, const TStringList* givenText, std::string& comment,
        std::string& name);
    void DecodeSlotText(const TStringList& text);
    void SaveToStrings(TStringList& strings, TCommandVersion commandVersion, bool keepOtherSections) const;
    // Reduces the snapshot to the objects the rules use.
    void CollectObjects(TVirtualObjectsList& snapshot) const;

    // This slot becomes a copy of other, rule by rule, with its "Default" flag.
    void CopyFrom(const TUrlConfig& other);
    // Same flag and equal rules place by place.
    bool SameAs(const TUrlConfig& other) const;
    // Each rule's source looked up among the address objects (host, range,
    // network, host group); a rule found keeps the object and its ranges.
    // EObjectLoadError when the objects cannot be read.
    void ResolveObjects(TFWObjectV2List& objects);
    // The sources found among the address objects (host, range, network,
    // host group) and the groups of the list the rules name (without regard
    // to case), each once, in rule order. EObjectLoadError as above.
    void CollectUsedObjects(TFWObjectV2List& objects, const TUrlGroupConfig& groups, std::vector<TFWObjectV2*>& used,
        std::vector<const TUrlGroup*>& usedGroups) const;
    // The slot text (the other sections of the downloaded slot kept) sent as
    // URL slot number, not activated, the wait window saying message 709
    // meanwhile; false when the upload failed (shown by the command layer).
    bool UploadToSlot(TFirewallSession* session, int32_t number, const std::string& name,
        const std::string& comment) const;
    // The rules of lines as a rule section holds them (each trimmed, empty
    // ones skipped; "#" begins a separator, else a rule and its "#" comment);
    // null when there is none, or when a line is no rule (the line in error).
    static std::unique_ptr<TUrlConfig> RulesFromLines(const TStringList& lines, std::string& error);

    bool Default = false;

protected:
    // A fresh rule of the slot's kind.
    virtual std::unique_ptr<TUrlRule> NewRule() const;
};

// The URL patterns of a group, one per line.
class TUrlGroup : public TStringList {
public:
    explicit TUrlGroup(std::string name)
        : Name(std::move(name))
    {
    }
    void AssignFrom(const TUrlGroup& group);
    // Same patterns (as one text), name, flag and comment; texts compare exactly.
    bool SameAs(const TUrlGroup& other) const;

    std::string Name;
    bool Modifiable = true;
    std::string Comment;
};

class TUrlGroupConfig {
public:
    int Count() const { return static_cast<int>(groups_.size()); }
    TUrlGroup* GetGroup(int index) const { return groups_.at(static_cast<size_t>(index)).get(); }
    TUrlGroup* Add(std::unique_ptr<TUrlGroup> group);
    void Clear() { groups_.clear(); }
    // This list becomes a copy of other, group by group in order.
    void CopyFrom(const TUrlGroupConfig& other);
    // Same count and equal groups at every place.
    bool SameAs(const TUrlGroupConfig& other) const;
    // The first group of that name without regard to case, or null.
    TUrlGroup* FindGroup(std::string_view name) const;
    // Each group of other is found here by name (without regard to case) or
    // appended, then gains the entries of other's group it lacks.
    void Merge(const TUrlGroupConfig& other);

private:
    std::vector<std::unique_ptr<TUrlGroup>> groups_;
};
