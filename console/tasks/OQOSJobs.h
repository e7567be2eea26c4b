#pragma once

// The QoS jobs, sent through the QoS module's exports: the list of the
// destination's queues (decoded into the jobs' configuration), the global
// settings, a queue's removal, addition and update, and the activation.

#include "console/tasks/OCmdJobs.h"

class TQosConfig;
class TQosId;

class TQOSJobs : public TCmdJobs {
public:
    TQOSJobs(TTavrikConnectTask* task, TAnswerHandler callback, TQosConfig& config, TJobDoneEvent onJobDone);

    bool Activate();
    bool ListItems();
    bool SetSettings(TQosConfig& settings);
    // A queue whose name or comment cannot go into a command line aborts the
    // task before anything is sent.
    bool RemoveItem(TQosId& item);
    bool AddItem(TQosId& item);
    bool UpdateItem(TQosId& item);

    void CommandCallback(TTcpClientItem* sender, void* session, int32_t id, const std::string& command,
                         const std::string& answer, TResponseCategory category) override;

    // The job whose answer is the list of queues.
    static constexpr int32_t kListJob = 3;

private:
    bool NameFits(const TQosId& item);

    TQosConfig& config_;
};
