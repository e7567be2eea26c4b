#include "console/tasks/OObjectsDispatchingTask.h"

#include "console/project/ODispatching.h"

#include "commonlib/MessageTable.h"
#include "commonlib/TranslationLookup.h"

#include <array>

namespace {

constexpr uint32_t kObjectRight = 0x100, kGlobalObjectRight = 0x10000;

std::string Caption(const char* text)
{
    return TranslateResourceString(text, "Tasks");
}

// The jobs of the older task: downloads 1 to 4, copy 5, uploads 6 to 9, activations 10 to 13.
constexpr std::array<const char*, 14> kFileCaptions = {
    "None...",
    "Downloading objects file...",
    "Downloading host groups file...",
    "Downloading network groups file...",
    "Downloading service groups file...",
    "Copy objects...",
    "Upload object file...",
    "Upload host groups file...",
    "Upload network groups file...",
    "Upload service groups file...",
    "Activating objects file...",
    "Activating host groups file...",
    "Activating network groups file...",
    "Activating service groups file",
};

// The jobs of the current task: 1 + kind load, 8 + kind compare, 15 + kind
// delete, 22 + kind update, 29 + kind add, 36 activate.
constexpr std::array<const char*, 37> kObjectCaptions = {
    "None...",
    "Downloading Hosts...", "Downloading Ranges...", "Downloading Services...", "Downloading Protocols...",
    "Downloading Networks...", "Downloading Groups...", "Downloading Services Groups...",
    "Computing Hosts...", "Computing Ranges...", "Computing Services...", "Computing Protocols...",
    "Computing Networks...", "Computing Groups...", "Computing Services Groups...",
    "Deleting Hosts...", "Deleting Ranges...", "Deleting Services...", "Deleting Protocols...",
    "Deleting Networks...", "Deleting Groups...", "Deleting Services Groups...",
    "Updating Hosts...", "Updating Ranges...", "Updating Services...", "Updating Protocols...",
    "Updating Networks...", "Updating Groups...", "Updating ServiceGroups...",
    "Adding Hosts...", "Adding Ranges...", "Adding Services...", "Adding Protocols...",
    "Adding Networks...", "Adding Groups...", "Adding Services Groups...",
    "Activating objects...",
};

template <size_t N>
std::string CaptionOf(const std::array<const char*, N>& captions, int32_t job)
{
    return Caption(job > 0 && static_cast<size_t>(job) < N ? captions[static_cast<size_t>(job)] : captions[0]);
}

enum TStep : int32_t { sLoad = 1, sCompare = 8, sDelete = 15, sUpdate = 22, sAdd = 29 };

} // namespace

// ---- TObjectsDispatchingTask

TObjectsDispatchingTask::TObjectsDispatchingTask(TTavrikConnectManager* manager, TTCPClientList* clientList,
                                                 TClient* client, const TDispatching& job)
    : TTavrikConnectTask(manager, clientList, client, kAllRights), job_(job)
{
    jobs_ = AddJobObject<TObjectJobs>(CmdDomain::Objects, job);
    const auto& kinds = job.OldObjectKinds;
    AddJob(1);
    for (auto [kind, number] : {std::pair{okoHostGroups, 2}, {okoNetworkGroups, 3}, {okoServiceGroups, 4}})
        if (kinds[kind])
            AddJob(number);
    AddJob(5);
    AddJob(6);
    AddJob(10);
    for (auto [kind, number] : {std::pair{okoHostGroups, 7}, {okoNetworkGroups, 8}, {okoServiceGroups, 9}})
        if (kinds[kind]) {
            AddJob(number);
            AddJob(number + 4);
        }
}

std::string TObjectsDispatchingTask::JobCaption(int32_t job)
{
    return CaptionOf(kFileCaptions, job);
}

std::string TObjectsDispatchingTask::JobName(int32_t job) const
{
    return JobCaption(job);
}

void TObjectsDispatchingTask::BeforeJob(int32_t job)
{
    SetStatusText(JobCaption(job));
}

bool TObjectsDispatchingTask::StartJob(int32_t job)
{
    if (!VersionsMatch(job_.SourceCommandVersion))
        return false;
    switch (job) {
    case 1: return jobs_->LoadObjects();
    case 2: return jobs_->LoadHostGroups();
    case 3: return jobs_->LoadNetworkGroups();
    case 4: return jobs_->LoadServiceGroups();
    case 5: jobs_->CopyObjects(); return true;
    case 6: return jobs_->SaveObjects();
    case 7: return jobs_->SaveHostGroups();
    case 8: return jobs_->SaveNetworkGroups();
    case 9: return jobs_->SaveServiceGroups();
    case 10: return jobs_->ActivateObjects();
    case 11: return jobs_->ActivateHostGroups();
    case 12: return jobs_->ActivateNetworkGroups();
    default: return jobs_->ActivateServiceGroups();
    }
}

// ---- TObjectsDispatchingTaskV6

TObjectsDispatchingTaskV6::TObjectsDispatchingTaskV6(TTavrikConnectManager* manager, TTCPClientList* clientList,
                                                     TClient* client, TDispatching& job)
    : TTavrikConnectTask(manager, clientList, client, kAllRights), job_(job)
{
    jobs_ = AddJobObject<TObjectJobsV6>(CmdDomain::Objects, job);
    const std::pair<TObjectKindV6, TObjectKind> kinds[] = {
        {kvHosts, okHosts},       {kvRanges, okRanges},         {kvServices, okServices},
        {kvProtocols, okProtocols}, {kvNetworks, okNetworks}, {kvHostGroups, okGroups},
        {kvServiceGroups, okServiceGroups},
    };
    for (auto [kind, flag] : kinds) {
        if (!job.ObjectKinds[flag])
            continue;
        const std::array<TStep, 5> steps = kind == kvHostGroups
                                               ? std::array<TStep, 5>{sLoad, sCompare, sAdd, sDelete, sUpdate}
                                               : std::array<TStep, 5>{sLoad, sCompare, sDelete, sUpdate, sAdd};
        for (TStep step : steps)
            AddJob(int(step) + int(kind));
    }
    AddJob(kActivate);
}

std::string TObjectsDispatchingTaskV6::JobCaption(int32_t job)
{
    return CaptionOf(kObjectCaptions, job);
}

std::string TObjectsDispatchingTaskV6::JobName(int32_t job) const
{
    return JobCaption(job);
}

void TObjectsDispatchingTaskV6::BeforeJob(int32_t job)
{
    SetStatusText(JobCaption(job));
}

bool TObjectsDispatchingTaskV6::StartJob(int32_t job)
{
    if (!VersionsMatch(job_.SourceCommandVersion))
        return false;
    const uint32_t level = Session().GetSessionLevel();
    if (!(level & kObjectRight) || !(level & kGlobalObjectRight)) {
        Abort(GlobalTranslationContainer().GetMessage(1285));
        return false;
    }
    bool done = false;
    if (job == kActivate) {
        done = jobs_->Activate();
    } else {
        const auto kind = static_cast<TObjectKindV6>((job - 1) % kObjectKindsV6);
        switch ((job - 1) / kObjectKindsV6 * kObjectKindsV6 + 1) {
        case sLoad: done = jobs_->Load(kind); break;
        case sCompare: done = jobs_->Compare(kind); break;
        case sDelete: done = jobs_->Delete(kind); break;
        case sUpdate: done = jobs_->Update(kind); break;
        default: done = jobs_->Add(kind); break;
        }
    }
    if (done)
        SetState(TaskState::WaitForJob);
    return done;
}
