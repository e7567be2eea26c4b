#pragma once

// Service groups: services under one name.

#include "firewall/modules/src/model/OFWMemberGroup.h"
#include "firewall/modules/src/model/OFWServiceV2.h"

class TFWObjectV2List;

class TFWServiceGroupV2 : public TFWMemberGroup {
public:
    TFWServiceGroupV2(TFirewallSession* session, std::string_view name, bool global);

    TFWObjectV2List* ObjectList = nullptr;
    TFWServicesContainer Members;
    TFWServicesContainer PendingAdditions;

    TFWObjectSortedList& MemberItems() override { return Members.Items; }
    TFWObjectSortedList& PendingItems() override { return PendingAdditions.Items; }
    // Prefix " SHOW name=<name>", read as ReadMembersAnswer does.
    void EnsureMembersLoaded() override;
    // The member lines of a " SHOW name=" answer (every line after the first).
    void ReadMembersAnswer(const TStringList& answer, uint8_t commandVersion);

    bool AddMember(TFWServiceV2& service);
    bool RemoveMember(const std::string& name);

    TColor GetInterfaceColor() override { return 0; }
    std::unique_ptr<TZelCSVItem> ToCSVItem() override;
    std::string GetHint() override;

protected:
    std::string NewTail() const override;
};

struct TServiceGroupFilter {
    std::string Name = "*";
    TStringList Required;
    TStringList Excluded;
    TScopeSet Scope;
};

class TFWServiceGroupsContainer : public TFWKindContainer<TFWServiceGroupV2> {
public:
    using TFWKindContainer::TFWKindContainer;
    TServiceGroupFilter Filter;
    void ResetFilter() { Filter = TServiceGroupFilter(); }
    void ApplyFilter();
    bool AnyGroupHasMember(std::string_view name);
    void GroupsWithMember(std::string_view name, std::vector<TFWServiceGroupV2*>& groups);
    bool RemoveMemberEverywhere(const std::string& name, bool commit);
};

class TFWServiceGroupsV2 : public TFWScopedContainer<TFWServiceGroupsContainer, TFWServiceGroupV2> {
public:
    TFWServiceGroupsV2(TFirewallSession* session, TFWObjectV2List* objects, TFWObjectStorePtr store = nullptr)
        : TFWScopedContainer(session, std::move(store)), Objects(objects)
    {
    }
    TFWObjectV2List* Objects;

    TFWServiceGroupV2* AddGroup(std::string_view name, bool global);
    bool Load(bool waitShown);

private:
    TFWServiceGroupV2* MakeGroup(std::string_view name, bool global);
    void DecodeList(const TStringList& answer, bool global);
    void DecodeShowAll(const TStringList& answer, bool global);
};
