/*
 * Brings the QoS configuration of one destination in line with that of a deployment job. The
 * constructor queues only the list and the settings, because the number of further jobs depends on
 * the answer. JobDone computes the difference after the list, then queues one job per differing
 * queue after the settings, and SendNext takes one item from the difference for each.
 */
#include "console/tasks/OQOSDispatchingTask.h"

#include "console/project/ODispatching.h"

#include "commonlib/TranslationLookup.h"

#include <array>

namespace {

// Indexed by the TJob value; index 2 has a text but no job.
constexpr std::array<const char*, 8> kCaptions = {
    "None...",
    "Activating QoS settings",
    "Getting QoS settings...",
    "Getting QoS items list...",
    "Updating QoS settings...",
    "Removing QoS item...",
    "Adding QoS item...",
    "Updating QoS item...",
};

} // namespace

TQOSDispatchingTask::TQOSDispatchingTask(TTavrikConnectManager* manager, TTCPClientList* clientList, TClient* client,
                                         TDispatching& job)
    : TTavrikConnectTask(manager, clientList, client, kAllRights), job_(job)
{
    // The list answer is decoded straight into qos_.Target, the side that Compute compares with
    // the source.
    qosJobs_ = AddJobObject<TQOSJobs>(CmdDomain::Qos, qos_.Target,
                                      [this](TCmdJobs*, int32_t done) { JobDone(done); }, jList);
    AddJob(jList);
    AddJob(jSettings);
}

std::string TQOSDispatchingTask::JobName(int32_t job) const
{
    return JobCaption(job);
}

std::string TQOSDispatchingTask::JobCaption(int32_t job)
{
    // The test for job > 0 comes before the cast, so -1 cannot turn into a large index; it gives
    // the first text, as 8 does.
    return TranslateResourceString(job > 0 && static_cast<size_t>(job) < kCaptions.size() ? kCaptions[job] : kCaptions[0],
                                   "Tasks");
}

void TQOSDispatchingTask::BeforeJob(int32_t job)
{
    SetStatusText(JobCaption(job));
}

bool TQOSDispatchingTask::StartJob(int32_t job)
{
    if (!VersionsMatch(job_.SourceCommandVersion))
        return false;
    switch (job) {
    case jActivate: return qosJobs_->Activate();
    case jList: return qosJobs_->ListItems();
    case jSettings: return qosJobs_->SetSettings(job_.QosConfig);
    case jRemove: return qosJobs_->SendNext(qos_, TQosListKind::qlDelete);
    case jAdd: return qosJobs_->SendNext(qos_, TQosListKind::qlAppend);
    default: return qosJobs_->SendNext(qos_, TQosListKind::qlUpdate);
    }
}

void TQOSDispatchingTask::JobDone(int32_t job)
{
    if (job == jList) {
        qos_.Compute(job_.QosConfig);
    } else if (job == jSettings) {
        // Two removals, no update and one addition at source version 4 queue jRemove, jRemove,
        // jAdd, jActivate; at version 3 the activation is left out.
        for (size_t i = 0; i < qos_.Count(TQosListKind::qlDelete); ++i)
            AddJob(jRemove);
        for (size_t i = 0; i < qos_.Count(TQosListKind::qlUpdate); ++i)
            AddJob(jUpdate);
        for (size_t i = 0; i < qos_.Count(TQosListKind::qlAppend); ++i)
            AddJob(jAdd);
        if (job_.SourceCommandVersion > 3)
            AddJob(jActivate);
    }
}
