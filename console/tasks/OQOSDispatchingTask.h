#pragma once

// The task that makes one destination's QoS queues and global QoS settings
// equal to the deployment job's: it lists the destination's queues, sets the
// settings, then removes, updates and adds queues by the difference, and
// activates.

#include "console/tasks/OQOSJobs.h"
#include "console/tasks/OTavrikConnectTask.h"

#include "firewall/modules/src/rules/OQos.h"

class TDispatching;

class TQOSDispatchingTask : public TTavrikConnectTask {
public:
    TQOSDispatchingTask(TTavrikConnectManager* manager, TTCPClientList* clientList, TClient* client,
                        TDispatching& job);

    void BeforeJob(int32_t job) override;
    static std::string JobCaption(int32_t job);

    enum TJob : int32_t { jActivate = 1, jList = 3, jSettings = 4, jRemove = 5, jAdd = 6, jUpdate = 7 };

protected:
    bool StartJob(int32_t job) override;
    std::string ClassName() const override { return "TQOSDispatchingTask"; }
    const char* Caption() const override { return "QoS dispatching"; }
    std::string JobName(int32_t job) const override;

private:
    // After the list: the difference; after the settings: one job per queue to
    // remove, update and add, then the activation.
    void JobDone(int32_t job);

    TDispatching& job_;
    TQosDifference qos_;
    TQOSJobs* qosJobs_;
};
