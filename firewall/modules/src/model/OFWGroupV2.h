#pragma once

// Host groups: hosts, ranges, networks and other host groups under one name.

#include "firewall/modules/src/model/OFWMemberGroup.h"

class TFWObjectV2List;

class TFWGroupV2 : public TFWMemberGroup {
public:
    TFWGroupV2(TFirewallSession* session, std::string_view name, bool global);

    // The object list that resolves members read on demand; none for placeholders.
    TFWObjectV2List* ObjectList = nullptr;

    const std::string& GetColor() const { return color_; }
    void SetColor(std::string_view value);

    TFWObjectSortedList& MemberItems() override { return members_; }
    TFWObjectSortedList& PendingItems() override { return pending_; }
    // Prefix " SHOW name=<name>": every answer line after the first is a member name.
    void EnsureMembersLoaded() override;

    // Hosts, ranges, networks and groups are taken; any other kind refused.
    bool AddMember(TFWObjectV2& object);
    bool RemoveMember(const std::string& name);
    // A list holding only "*" matches at once, even an empty group.
    bool MemberMatchesAny(const TObjectPatterns& patterns);
    // This group or, recursively, one of its member groups holds the name.
    bool HasMemberDeep(std::string_view name);

    TColor GetInterfaceColor() override { return CachedInterfaceColor(*this); }
    std::unique_ptr<TZelCSVItem> ToCSVItem() override;
    std::string GetHint() override;

protected:
    std::string NewTail() const override;

private:
    bool HasMemberDeep(std::string_view name, std::vector<TFWGroupV2*>& visited);

    std::string color_;
    TFWObjectSortedList members_;
    TFWObjectSortedList pending_;
};

struct TGroupFilter {
    std::string Name = "*";
    TStringList Required;
    TStringList Excluded;
    std::string Comment = "*";
    TScopeSet Scope;
};

class TFWGroupsContainer : public TFWKindContainer<TFWGroupV2> {
public:
    using TFWKindContainer::TFWKindContainer;
    TGroupFilter Filter;
    void ResetFilter() { Filter = TGroupFilter(); }
    void ApplyFilter();
    bool AnyGroupHasMember(std::string_view name);
    void GroupsWithMember(std::string_view name, std::vector<TFWGroupV2*>& groups);
    // Removes the name from every group that holds it, committing each when asked; true.
    bool RemoveMemberEverywhere(const std::string& name, bool commit);
};

class TFWGroupsV2 : public TFWScopedContainer<TFWGroupsContainer, TFWGroupV2> {
public:
    TFWGroupsV2(TFirewallSession* session, TFWObjectV2List* objects, TFWObjectStorePtr store = nullptr)
        : TFWScopedContainer(session, std::move(store)), Objects(objects)
    {
    }
    TFWObjectV2List* Objects;

    TFWGroupV2* AddGroup(std::string_view name, bool global);
    bool Load(bool waitShown);

private:
    struct TDeferred {
        std::vector<std::string> names;
        std::vector<TFWGroupV2*> groups;
    };
    void DecodeList(const TStringList& answer, bool global, bool membersLoaded);
    void LoadMembers(bool global, uint8_t version, TDeferred& deferred);
    void AddMemberByName(TFWGroupV2& group, const std::string& name, TDeferred& deferred);
};
