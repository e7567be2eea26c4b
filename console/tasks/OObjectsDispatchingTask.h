#pragma once

// The tasks that copy the deployment job's object base to one destination:
// by files on older firmware (command version 1), object by object on the
// current one. Both ask for every right.

#include "console/tasks/OObjectJobs.h"
#include "console/tasks/OTavrikConnectTask.h"

class TDispatching;

class TObjectsDispatchingTask : public TTavrikConnectTask {
public:
    TObjectsDispatchingTask(TTavrikConnectManager* manager, TTCPClientList* clientList, TClient* client,
                            const TDispatching& job);

    // Its caption as the status text.
    void BeforeJob(int32_t job) override;
    // The caption of a job, translated; "None..." for 0 and unknown numbers.
    static std::string JobCaption(int32_t job);

protected:
    bool StartJob(int32_t job) override;
    std::string ClassName() const override { return "TObjectsDispatchingTask"; }
    const char* Caption() const override { return "Objects dispatching"; }
    std::string JobName(int32_t job) const override;

private:
    const TDispatching& job_;
    TObjectJobs* jobs_;
};

class TObjectsDispatchingTaskV6 : public TTavrikConnectTask {
public:
    TObjectsDispatchingTaskV6(TTavrikConnectManager* manager, TTCPClientList* clientList, TClient* client,
                              TDispatching& job);

    void BeforeJob(int32_t job) override;
    static std::string JobCaption(int32_t job);
    TObjectJobsV6& Jobs() { return *jobs_; }

    static constexpr int32_t kActivate = 36;

protected:
    bool StartJob(int32_t job) override;
    bool JobsWaitForAnswers() const override { return true; }
    std::string ClassName() const override { return "TObjectsDispatchingTaskV6"; }
    const char* Caption() const override { return "Objects dispatching"; }
    std::string JobName(int32_t job) const override;

private:
    TDispatching& job_;
    TObjectJobsV6* jobs_;
};
