#pragma once

// The jobs that copy a source's object base to a destination. Older firmware
// (command version 1) keeps the base in files: TObjectJobs downloads them
// through the objects module, merges the source's copy in and uploads and
// activates them. Current firmware keeps objects with their own commands:
// TObjectJobsV6 compares the source's snapshot with the destination's objects
// kind by kind and sends the deletions, updates and creations through the
// object model.

#include "console/tasks/OCmdJobs.h"

#include <array>
#include <string>
#include <vector>

class TDispatching;
class TFWObjectV2;
class TFWObjectsContainer;
class TVirtualObject;

class TObjectJobs : public TCmdJobs {
public:
    TObjectJobs(TTavrikConnectTask* task, TAnswerHandler callback, const TDispatching& job);

    bool LoadObjects();
    bool LoadHostGroups();
    bool LoadNetworkGroups();
    bool LoadServiceGroups();
    // Merges the job's object base into the session's (in memory) and sets the task ready.
    void CopyObjects();
    bool SaveObjects();
    bool SaveHostGroups();
    bool SaveNetworkGroups();
    bool SaveServiceGroups();
    bool ActivateObjects();
    bool ActivateHostGroups();
    bool ActivateNetworkGroups();
    bool ActivateServiceGroups();

    void CommandCallback(TTcpClientItem* sender, void* session, int32_t id, const std::string& command,
                         const std::string& answer, TResponseCategory category) override;

private:
    void Decoded(uint16_t number, const std::string& command, const std::string& answer);

    const TDispatching& job_;
};

// The kinds in the order of the jobs.
enum TObjectKindV6 : uint8_t { kvHosts, kvRanges, kvServices, kvProtocols, kvNetworks, kvHostGroups, kvServiceGroups };
constexpr int kObjectKindsV6 = 7;

class TObjectJobsV6 : public TCmdJobs {
public:
    TObjectJobsV6(TTavrikConnectTask* task, TAnswerHandler callback, TDispatching& job);

    // Each returns false after it aborted the task with the reason.
    // The destination's objects of the kind, loaded on first use.
    bool Load(TObjectKindV6 kind);
    // Fills the add, update and delete lists of the kind.
    bool Compare(TObjectKindV6 kind);
    bool Delete(TObjectKindV6 kind);
    bool Update(TObjectKindV6 kind);
    bool Add(TObjectKindV6 kind);
    bool Activate();

    // Groups after the groups they hold, each once; other items as they come.
    static void SortGroupsByNesting(std::vector<TVirtualObject*>& list);

    // Nothing is sent asynchronously: any answer is an error.
    void CommandCallback(TTcpClientItem* sender, void* session, int32_t id, const std::string& command,
                         const std::string& answer, TResponseCategory category) override;

    const std::vector<TVirtualObject*>& AddList(TObjectKindV6 kind) const { return add_[kind]; }
    const std::vector<TVirtualObject*>& UpdateList(TObjectKindV6 kind) const { return update_[kind]; }
    const std::vector<TFWObjectV2*>& DeleteList(TObjectKindV6 kind) const { return delete_[kind]; }

private:
    TFWObjectsContainer& Container(TObjectKindV6 kind);
    std::vector<TVirtualObject*> Sources(TObjectKindV6 kind) const;
    // The send succeeded and the appliance took the command.
    bool Accepted(bool sent);
    // The object's commit was needed and accepted, or it had nothing to send:
    // an unchanged object's commit sends nothing, and what the session last
    // answered on this thread is no answer of its own.
    bool Committed(TFWObjectV2& object);
    // Aborts the task naming the object and giving the appliance's text; false.
    bool Failed(const std::string& name);
    // Sends every object of the kind's container in order; stops at the first failure.
    bool CommitAll(TObjectKindV6 kind);
    // The destination object of a source member, by the member's kind and qualified name.
    TFWObjectV2* FindDestination(const TVirtualObject& member);

    TDispatching& job_;
    std::array<std::vector<TVirtualObject*>, kObjectKindsV6> add_, update_;
    std::array<std::vector<TFWObjectV2*>, kObjectKindsV6> delete_;
};
