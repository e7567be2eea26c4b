#pragma once

// The QoS jobs, sent through the QoS module's exports: the list of the
// destination's queues (decoded into the jobs' configuration), the global
// settings, a queue's removal, addition and update, and the activation.

#include "console/tasks/OCmdJobs.h"

#include "firewall/modules/src/rules/OQos.h"

class TQosDifference;

class TQOSJobs : public TCmdJobs {
public:
    // listJob: the task's job whose answer is the destination's queue list.
    TQOSJobs(TTavrikConnectTask* task, TAnswerHandler callback, TQosConfig& config, TJobDoneEvent onJobDone,
             int32_t listJob);

    bool Activate();
    bool ListItems();
    bool SetSettings(TQosConfig& settings);
    // A queue whose name or comment cannot go into a command line aborts the
    // task before anything is sent.
    bool RemoveItem(TQosId& item);
    bool AddItem(TQosId& item);
    bool UpdateItem(TQosId& item);
    // The next queue of the difference's list removed, added or updated; an
    // empty list sends nothing and lets the next job come.
    bool SendNext(TQosDifference& difference, TQosListKind kind);

    void CommandCallback(TTcpClientItem* sender, void* session, int32_t id, const std::string& command,
                         const std::string& answer, TResponseCategory category) override;

private:
    bool NameFits(const TQosId& item);

    TQosConfig& config_;
    int32_t listJob_;
};

// The destination's queues against the source's: the difference, walked one
// queue per job of each list (the index advances, back to 0 after the last).
class TQosDifference {
public:
    TQosConfig Target;   // filled by the list answer

    void Compute(const TQosConfig& source);
    size_t Count(TQosListKind kind) const { return diff_.GetList(kind).size(); }
    // Null when the list is empty.
    TQosId* Next(TQosListKind kind);

private:
    TQosConfigDiff diff_;
    size_t index_ = 0;
};
