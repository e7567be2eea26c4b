#pragma once

// Directory user groups: named by their DN, holding user DNs.

#include "firewall/modules/src/model/OFWObjectKind.h"
#include "firewall/modules/src/model/OFWUserV2.h"

class TFWUserGroupsV2;

class TFWUserGroupV2 : public TFWObjectV2 {
public:
    TFWUserGroupV2(TFirewallSession* session, std::string_view name, bool global = false);

    TFWUserGroupsV2* Container = nullptr;
    TStringList Members;
    TStringList PendingAdditions;
    TStringList PendingRemovals;
    std::string CN;
    bool MembersLoaded = false;

    const std::string& GetDescription() const { return description_; }
    void SetDescription(std::string_view value);
    // Reads the members first ("USER GROUP SHOW") unless loaded or new.
    const TStringList& GetMembers();
    // The member lines of a "USER GROUP SHOW" answer.
    void ReadMembersAnswer(const TStringList& answer);
    void ClearPending();

    bool AddMember(TFWUserV2& user);
    bool RemoveMember(const std::string& name);
    bool HasMember(std::string_view name);
    bool MemberMatches(const TObjectPattern& pattern);
    bool MemberMatchesAny(const TObjectPatterns& patterns);
    std::unique_ptr<TFWUserV2> MemberUser(const std::string& name);
    bool Delete();

    TColor GetInterfaceColor() override { return 0; }
    // New: "USER GROUP CREATE" with the first pending member, then the rest;
    // modified: one "ADDUSER" per pending addition, one "DELUSER" per pending
    // removal. A command that fails stops: what the appliance applied leaves
    // the pending lists, the rest stays pending.
    bool Commit() override;
    TFWObjectUsage CheckUsage() override;
    std::unique_ptr<TZelCSVItem> ToCSVItem() override;

private:
    std::string description_;
};

struct TUserGroupFilter {
    std::string Name = "*";
    TStringList Required;
    TStringList Excluded;
};

class TFWUserGroupsContainer : public TFWKindContainer<TFWUserGroupV2> {
public:
    using TFWKindContainer::TFWKindContainer;
    TUserGroupFilter Filter;
    void ResetFilter() { Filter = TUserGroupFilter(); }
    void ApplyFilter();
    bool AnyGroupHasMember(std::string_view name);
    void GroupsWithMember(std::string_view name, std::vector<TFWUserGroupV2*>& groups);
    // A group whose only member it is is deleted, the others lose the member; true.
    bool RemoveMemberEverywhere(const std::string& name, bool commit);
};

class TFWUserGroupsV2 : public TFWUserGroupsContainer {
public:
    explicit TFWUserGroupsV2(TFirewallSession* session, TFWObjectStorePtr store = nullptr)
        : TFWUserGroupsContainer(std::move(store)), Session(session)
    {
    }
    TFirewallSession* Session;

    TFWUserGroupV2* AddUserGroup(std::string_view name);
    // The group of that common name or name (without regard to case); none.
    TFWUserGroupV2* FindNamed(std::string_view name);
    // Files a group that is not held yet.
    void File(TFWUserGroupV2& group);
    bool Load(bool waitShown);
    // Empties the container and reads the list again.
    bool Reload(bool waitShown);
    bool RemoveObject(TFWUserGroupV2& group) { return RemoveByDisplayName(group.GetDisplayName()); }
    void DecodeList(const TStringList& answer);
};
