#pragma once

// What host groups and service groups share: members, pending additions and
// removals, and the membership commands that send them.

#include "firewall/modules/src/model/OFWObjectKind.h"

class TFWMemberGroup;

// The lines of the group command family of one area ("GROUP" or "SERVICEGROUP").
class TFWGroupCmdLines {
public:
    explicit TFWGroupCmdLines(std::string_view area) : area_(area) {}

    std::string Prefix(bool global) const { return ObjectCommandHead(area_, global); }
    // The list of one scope: current form from command version 8.
    std::string ListLine(bool global, uint8_t commandVersion) const;
    // The creation line without its kind's tail.
    std::string NewHead(const TFWMemberGroup& group) const;
    // " new name=<name> comment="<comment>" update=1" (command version 8 and later).
    std::string UpdateLine(const TFWMemberGroup& group) const;
    std::string RemoveFromLine(const TFWMemberGroup& group, const std::string& node) const;
    std::string AddToLine(const TFWMemberGroup& group, const std::string& member) const;
    std::string DeleteLine(const TFWMemberGroup& group, bool force) const;
    std::string CheckLine(const TFWMemberGroup& group) const;
    // The members of one group, read on demand: prefix " SHOW name=<name>".
    std::string ShowLine(const TFWMemberGroup& group) const;
    // Every membership of a scope at once (command versions 3 to 7).
    std::string ShowAllLine(bool global) const { return Prefix(global) + " SHOW all"; }

private:
    std::string area_;
};

class TFWMemberGroup : public TFWObjectV2 {
public:
    bool MembersLoaded = false;
    TStringList PendingRemovals;

    // The members as they are (not read from the appliance).
    virtual TFWObjectSortedList& MemberItems() = 0;
    virtual TFWObjectSortedList& PendingItems() = 0;
    // Reads the members from the appliance when they are not loaded yet.
    virtual void EnsureMembersLoaded() = 0;

    TFWObjectSortedList& GetMembers();
    // A member of that display name (the members read first when needed).
    bool HasMember(std::string_view name);
    void ClearPending();
    // New: true without a command; unchanged or modified: the delete line;
    // deleted in every case.
    bool Delete(bool force);
    TFWObjectUsage CheckUsage() override;
    // Unchanged true; new: the creation line, then the members as an update;
    // modified: the update line (command version 8 and later), the pending
    // removals, then the pending additions. A command that fails stops the
    // update: what the appliance applied leaves the pending lists, the rest
    // stays pending and the group stays modified.
    bool Commit() override;
    // A member's display name or plain name matches the pattern.
    bool MemberMatches(const TObjectPattern& pattern);
    bool MemberMatchesAny(const TObjectPatterns& patterns);
    // The plain names of the first members joined by ", ", at most five; "..." after a fifth.
    std::string MemberSummary();

protected:
    TFWMemberGroup(TFirewallSession* session, std::string_view name, bool global, TFWObjectType kind,
                   int32_t imageIndex, std::string_view area);
    // Marks the members loaded and tells whether they are to be read now: not
    // for a group that was loaded before, nor for a new one (the appliance has
    // none of its members yet).
    bool NeedsMemberRead();
    // What the creation line carries after the name.
    virtual std::string NewTail() const = 0;
    // Sends a membership line and tells whether it succeeded.
    bool Send(const std::function<std::string()>& build);
    // Files a found member and traces one that was not found.
    void AddLoadedMember(TFWObjectV2* member, const std::string& name, std::string_view groupWord);

    TFWGroupCmdLines lines_;
};

// The members of a list of names resolved through find, for loaders.
void TraceMissingMember(const std::string& member, std::string_view groupWord, TFWMemberGroup& group);
