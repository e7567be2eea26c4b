#pragma once

// The copy of an appliance's running system partition onto its other
// partition, for many appliances: one task per appliance copies it, then
// reads the appliance's information and partitions again.

#include "console/tasks/OTavrikConnectTask.h"

#include <string>

class TCockpitJobs;
class TSystemJobs;

namespace PartitionJob {
constexpr int32_t None = 0, DumpPartition = 1, CloneInfos = 2, Infos = 3;
}

class TPartitionUpdateTask : public TTavrikConnectTask {
public:
    TPartitionUpdateTask(TTavrikConnectManager* manager, TTCPClientList* clientList, TClient* client);
    ~TPartitionUpdateTask() override;

    void BeforeJob(int32_t job) override;
    // The status text shown while a job runs.
    static std::string JobText(int32_t job);

protected:
    bool StartJob(int32_t job) override;
    std::string ClassName() const override { return "TPartitionUpdateTask"; }
    const char* Caption() const override { return "Partition backup"; }
    std::string JobName(int32_t job) const override;

private:
    TSystemJobs* system_ = nullptr;
    TCockpitJobs* cockpit_ = nullptr;
};
