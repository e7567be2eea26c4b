#pragma once

// The object base of the configuration model: the objects the appliance keeps
// by name (hosts, networks, ranges, services, protocols, groups, directory
// users and user groups), their synchronisation state, the pseudo-objects
// "none" and "any", and the sorted container every kind derives from.

#include "commonlib/StringList.h"
#include "commonlib/ZelCSV.h"
#include "commonlib/ZelColors.h"
#include "commonlib/ZelList.h"

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

class QRegularExpression;
class TFirewallSession;

enum TFWObjectType : uint8_t {
    fwoNONE = 0,
    fwoUSER = 1,
    fwoHOST = 2,
    fwoRANGE = 3,
    fwoNETWORK = 4,
    fwoPROTOCOL = 5,
    fwoSERVICE = 6,
    fwoSERVICEGROUP = 7,
    fwoUSERGROUP = 8,
    fwoGROUP = 9,
    fwoANY = 10,
};

// Host groups, service groups and user groups.
constexpr bool IsGroupKind(TFWObjectType kind)
{
    return kind == fwoGROUP || kind == fwoSERVICEGROUP || kind == fwoUSERGROUP;
}

// A set of kinds: bit n stands for kind n.
using TFWObjectTypes = uint16_t;
constexpr TFWObjectTypes KindSet(std::initializer_list<TFWObjectType> kinds)
{
    TFWObjectTypes set = 0;
    for (TFWObjectType kind : kinds)
        set = TFWObjectTypes(set | (1u << kind));
    return set;
}

using TFWObjectState = int32_t;
constexpr TFWObjectState fwsNONE = 1;
constexpr TFWObjectState fwsUNCHANGED = 2;
constexpr TFWObjectState fwsNEW = 3;
constexpr TFWObjectState fwsMODIFIED = 4;
constexpr TFWObjectState fwsDELETED = 5;

// Where an object is used: Status 0 used, 1 not used, 2 unknown.
struct TFWObjectUsage {
    uint8_t Status = 2;
    TStringList Configuration; // the configuration lines that use the object
    TStringList Groups;        // the groups that hold it
};

// Raised by a container's lazy getter when its load failed.
class EObjectLoadError : public std::runtime_error {
public:
    EObjectLoadError() : std::runtime_error("Couldn't load the object base.") {}
};

// Raised by a filter application whose pattern cannot be evaluated.
class EObjectSearchError : public std::runtime_error {
public:
    EObjectSearchError() : std::runtime_error("The search criteria is invalid.") {}
};

inline constexpr std::string_view GlobalObjectPrefix = "Global_";
// The text begins with "Global_" (case-sensitive).
bool IsGlobalObjectName(std::string_view name);

class TFWObjectV2 {
public:
    explicit TFWObjectV2(TFirewallSession* session);
    virtual ~TFWObjectV2() = default;
    TFWObjectV2(const TFWObjectV2&) = delete;
    TFWObjectV2& operator=(const TFWObjectV2&) = delete;

    bool ReadOnly = false;
    bool IsAny = false;
    bool IsNone = false;
    TFWObjectState State = fwsNONE;
    TFWObjectType Kind = fwoNONE;
    TColor InterfaceColor = clNone;
    TFirewallSession* Session = nullptr;
    int32_t ImageIndex = -1;
    bool Virtual = false;

    const std::string& GetName() const { return name_; }
    void SetName(std::string_view name);
    const std::string& GetComment() const { return comment_; }
    void SetComment(std::string_view comment);
    bool GetGlobal() const { return global_; }
    void SetGlobal(bool global);
    bool GetLocalFirst() const { return localFirst_; }
    void SetLocalFirst(bool localFirst);
    // Only an unchanged object takes the modified mark; any other state is taken as given.
    void SetState(TFWObjectState state);

    // Slot 0: "Global_" + name for a global object, the name for a local one; cached.
    virtual std::string GetDisplayName();
    // Slot 1: the colour of the network interface that serves the object.
    virtual TColor GetInterfaceColor() = 0;
    // Slot 2: sends the pending state to the appliance.
    virtual bool Commit() = 0;
    // Slot 3: asks the appliance where the object is used.
    virtual TFWObjectUsage CheckUsage() = 0;
    // Slot 4: one export row (null for the pseudo-objects).
    virtual std::unique_ptr<TZelCSVItem> ToCSVItem() = 0;
    // Slot 5: "Name: " + name, then CR, "Comment: " and the comment when there is one.
    virtual std::string GetHint();

protected:
    // Stores a value that differs and marks an unchanged object modified.
    template <class T, class V>
    void SetMarked(T& field, const V& value)
    {
        if (field == value)
            return;
        field = T(value);
        SetState(fwsMODIFIED);
    }
    // The qualified name (display-name cache aside).
    std::string QualifiedName() const;
    void DropDisplayName() { displayNameValid_ = false; }

private:
    std::string comment_;
    bool displayNameValid_ = false;
    std::string displayName_;
    bool global_ = false;
    bool localFirst_ = false;
    std::string name_;
};

// The two pseudo-objects "none" and "any", shared by all sessions.
class TDummyObjectV2 : public TFWObjectV2 {
public:
    TDummyObjectV2(std::string_view name, std::string_view word, TFWObjectType kind, int32_t imageIndex);

    std::string Value;
    std::string DisplayWord;

    std::string GetDisplayName() override { return DisplayWord; }
    TColor GetInterfaceColor() override { return 0; }
    bool Commit() override { return true; }
    TFWObjectUsage CheckUsage() override;
    std::unique_ptr<TZelCSVItem> ToCSVItem() override { return nullptr; }
};
TDummyObjectV2& ObjectNone();
TDummyObjectV2& ObjectAny();

// Keeps every object a session's containers created alive for the life of the
// session's object list: reloads and resets drop references only, so objects
// that rules and forms still hold stay valid.
class TFWObjectStore {
public:
    template <class T>
    T* Keep(std::unique_ptr<T> object)
    {
        T* kept = object.get();
        objects_.push_back(std::move(object));
        return kept;
    }

private:
    std::vector<std::unique_ptr<TFWObjectV2>> objects_;
};
using TFWObjectStorePtr = std::shared_ptr<TFWObjectStore>;

using TFWObjectSortedList = TZELList<TFWObjectV2, std::string>;
// The comparators of the containers: upper-cased display names.
void SetObjectComparators(TFWObjectSortedList& list);

// A filter pattern, compiled once: "*" matches every text; otherwise "*" any
// run, "?" one character, the rest as it stands, anchored at both ends. The
// constructor raises EObjectSearchError when the pattern cannot be evaluated.
class TObjectPattern {
public:
    explicit TObjectPattern(std::string_view pattern);
    bool Matches(std::string_view text) const;
    // The pattern is "*".
    bool MatchesAll() const { return !expression_; }

private:
    std::shared_ptr<const QRegularExpression> expression_; // null for "*"
};
using TObjectPatterns = std::vector<TObjectPattern>;
TObjectPatterns CompilePatterns(const TStringList& patterns);
// One text against one pattern, compiled for this call.
bool MatchesPattern(std::string_view text, std::string_view pattern);

// The scope set of the filters.
struct TScopeSet {
    bool Local = false;
    bool Global = false;
    bool Holds(const TFWObjectV2& object) const { return object.GetGlobal() ? Global : Local; }
};

class TFWObjectsContainer {
public:
    // store: where the objects this container creates live; a new one when null.
    explicit TFWObjectsContainer(TFWObjectStorePtr store = nullptr);
    virtual ~TFWObjectsContainer() = default;
    TFWObjectsContainer(const TFWObjectsContainer&) = delete;
    TFWObjectsContainer& operator=(const TFWObjectsContainer&) = delete;

    TFWObjectSortedList Items;
    TFWObjectSortedList Filtered;
    // No list of the kind could be read at the last load (the refusal was shown).
    bool Unread = false;
    const TFWObjectStorePtr& Store() const { return store_; }

    // The object of that display name (case-insensitive) in Items, or null.
    TFWObjectV2* FindItem(std::string_view displayName) const;
    int Count() const { return Items.GetCount(); }
    TFWObjectV2* Item(int index) const { return Items.GetItem(index); }
    // Takes out of Items and Filtered every entry of that display name (exact);
    // true when something left Items.
    bool RemoveByDisplayName(const std::string& displayName);

private:
    TFWObjectStorePtr store_;
};
