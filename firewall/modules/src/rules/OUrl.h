#pragma once

// URL filter rules, their slot, and the URL groups that the rules name.

#include "firewall/modules/src/rules/DefSlots.h"
#include "firewall/modules/src/rules/ORules.h"

#include "commonlib/ZelIPRange.h"

#include <memory>
#include <vector>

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
    void AssignRule(const TUrlRule& rule);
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
    TIPRangeList Ranges;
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

    bool Default = false;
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
