#include "console/tasks/OQOSDispatchingTask.h"

#include "console/project/ODispatching.h"

#include "commonlib/TranslationLookup.h"

#include <array>

namespace {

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
    qosJobs_ = AddJobObject<TQOSJobs>(CmdDomain::Qos, targetQosItems_,
                                      [this](TCmdJobs*, int32_t done) { JobDone(done); });
    AddJob(jList);
    AddJob(jSettings);
}

std::string TQOSDispatchingTask::JobCaption(int32_t job)
{
    return TranslateResourceString(job > 0 && static_cast<size_t>(job) < kCaptions.size() ? kCaptions[job] : kCaptions[0],
                                   "Tasks");
}

void TQOSDispatchingTask::BeforeJob(int32_t job)
{
    SetStatusText(JobCaption(job));
}

TQosId* TQOSDispatchingTask::NextItem(TQosListKind kind)
{
    const std::vector<TQosId*>& items = qosDiff_.GetList(kind);
    if (items.empty())
        return nullptr;
    TQosId* item = items[qosItemIndex_ % items.size()];
    qosItemIndex_ = qosItemIndex_ + 1 >= items.size() ? 0 : qosItemIndex_ + 1;
    return item;
}

bool TQOSDispatchingTask::StartJob(int32_t job)
{
    if (!VersionsMatch(job_.SourceCommandVersion))
        return false;
    switch (job) {
    case jActivate: return qosJobs_->Activate();
    case jList: return qosJobs_->ListItems();
    case jSettings: return qosJobs_->SetSettings(job_.QosConfig);
    default: {
        const TQosListKind kind = job == jRemove ? TQosListKind::qlDelete
                                  : job == jAdd  ? TQosListKind::qlAppend
                                                 : TQosListKind::qlUpdate;
        TQosId* item = NextItem(kind);
        if (!item) {
            SetState(TaskState::WaitForJob);
            return true;
        }
        return job == jRemove ? qosJobs_->RemoveItem(*item)
               : job == jAdd  ? qosJobs_->AddItem(*item)
                              : qosJobs_->UpdateItem(*item);
    }
    }
}

void TQOSDispatchingTask::JobDone(int32_t job)
{
    if (job == jList) {
        qosDiff_.Compute(job_.QosConfig, targetQosItems_);
    } else if (job == jSettings) {
        qosItemIndex_ = 0;
        for (size_t i = 0; i < qosDiff_.GetList(TQosListKind::qlDelete).size(); ++i)
            AddJob(jRemove);
        for (size_t i = 0; i < qosDiff_.GetList(TQosListKind::qlUpdate).size(); ++i)
            AddJob(jUpdate);
        for (size_t i = 0; i < qosDiff_.GetList(TQosListKind::qlAppend).size(); ++i)
            AddJob(jAdd);
        if (job_.SourceCommandVersion > 3)
            AddJob(jActivate);
    }
}
