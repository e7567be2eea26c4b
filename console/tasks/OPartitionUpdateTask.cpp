/*
 * Runs three jobs on one appliance: the partition dump through the system jobs, then the general
 * information through the cockpit jobs and the clone information through the system jobs. The
 * constructor queues them, and StartJob maps each job number to the call that sends it. BeforeJob
 * shows a progress text, while JobName gives the job's title.
 */
#include "console/tasks/OPartitionUpdateTask.h"

#include "console/tasks/OCockpitJobs.h"
#include "console/tasks/OSystemJobs.h"

#include "commonlib/TranslationLookup.h"

#include <array>

namespace {

// Indexed by the PartitionJob value, so the order must follow those constants: CloneInfos is 2 and
// Infos is 3.
const std::array<const char*, 4> kJobTexts = {"None...", "Dump partition...", "Get system clone infos...",
                                              "Get infos..."};

} // namespace

TPartitionUpdateTask::TPartitionUpdateTask(TTavrikConnectManager* manager, TTCPClientList* clientList,
                                           TClient* client)
    : TTavrikConnectTask(manager, clientList, client, kAllRights)
{
    system_ = AddJobObject<TSystemJobs>(CmdDomain::System);
    cockpit_ = AddJobObject<TCockpitJobs>(CmdDomain::Cockpit);
    // Both queries come after the dump so that they read the state it left; the order is 1, 3, 2,
    // not numeric.
    for (int32_t job : {PartitionJob::DumpPartition, PartitionJob::Infos, PartitionJob::CloneInfos})
        AddJob(job);
}

TPartitionUpdateTask::~TPartitionUpdateTask() = default;

std::string TPartitionUpdateTask::JobText(int32_t job)
{
    if (job < 0 || job >= static_cast<int32_t>(kJobTexts.size()))
        return {};
    return TranslateResourceString(kJobTexts[static_cast<size_t>(job)], "Tasks");
}

void TPartitionUpdateTask::BeforeJob(int32_t job)
{
    SetStatusText(JobText(job));
}

std::string TPartitionUpdateTask::JobName(int32_t job) const
{
    switch (job) {
    case PartitionJob::DumpPartition: return TranslateResourceString("Partition backup", "Tasks");
    case PartitionJob::CloneInfos: return TranslateResourceString("Partition information", "Tasks");
    case PartitionJob::Infos: return TranslateResourceString("Information", "Tasks");
    default: return {};
    }
}

bool TPartitionUpdateTask::StartJob(int32_t job)
{
    switch (job) {
    case PartitionJob::DumpPartition: return system_->DumpPartition();
    case PartitionJob::Infos: return cockpit_->GetInfos();
    case PartitionJob::CloneInfos: return system_->GetCloneInfos();
    default: return false;
    }
}
