/*
 * Copies a filter, address-translation or URL filter slot to one appliance as a queue of small
 * jobs. The constructors of the three kinds queue their own preparation first, then the common
 * object, encoding, upload and activation jobs. StartJob maps a job number to a call on one of the
 * job objects, giving the kind's StartKindJob the first chance to take it. Some jobs pass data on
 * through members: encoding fills slotText_ for the upload, and the completion callbacks work on
 * the downloaded QoS items and URL groups before the jobs that send them.
 */
#include "console/tasks/OSlotDispatchingTask.h"

#include "console/project/ODispatching.h"

#include "commonlib/TranslationLookup.h"

#include <array>

namespace {

// The position in this table is the job number, since JobCaption indexes it directly. A new job
// needs its caption at the matching place, or the status text and job name of others shift.
constexpr std::array<const char*, 26> kCaptions = {
    "Downloading object file...",
    "Downloading hostgroup file...",
    "Downloading networkgroup file...",
    "Downloading servicegroup file...",
    "Copying objects...",
    "Uploading object file...",
    "Activating objects...",
    "Uploading hostgroup file...",
    "Activating host groups...",
    "Uploading networkgroup file...",
    "Activating network groups...",
    "Uploading servicegroup file...",
    "Activating service groups...",
    "Downloading slot...",
    "Encoding slot...",
    "Uploading slot...",
    "Activating slot...",
    "Downloading url groups config...",
    "Uploading url groups config...",
    "Getting QoS items list...",
    "Updating QoS settings...",
    "Removing QoS item...",
    "Adding QoS item...",
    "Updating QoS item...",
    "Activating QoS configuration...",
    "Activating URL group configuration...",
};

// Domain ordinals of the slot and URL group commands.
constexpr int32_t kSlotDomain = 6, kUrlDomain = 1;

} // namespace

TSlotDispatchingTask::TSlotDispatchingTask(TTavrikConnectManager* manager, TTCPClientList* clientList,
                                           TClient* client, uint8_t kind, bool global, TDispatching& job)
    : TTavrikConnectTask(manager, clientList, client, kAllRights), job_(job)
{
    slotJobs_ = AddJobObject<TSlotJobs>(kSlotDomain, kind, global);
    objectJobs_ = AddJobObject<TObjectJobs>(CmdDomain::Objects, job);
    // The list job is named here together with the callback, and QosJobDone reacts to that job
    // alone. It compares against qos_, whose Target is handed to the job object.
    qosJobs_ = AddJobObject<TQOSJobs>(CmdDomain::Qos, qos_.Target,
                                      [this](TCmdJobs*, int32_t done) { QosJobDone(done); }, jListQos);
}

std::string TSlotDispatchingTask::JobCaption(int32_t job)
{
    // Numbers outside 0 to 25 give an empty caption; the sign is tested before the cast, which
    // would turn a negative number into a huge index.
    return job >= 0 && static_cast<size_t>(job) < kCaptions.size()
               ? TranslateResourceString(kCaptions[static_cast<size_t>(job)], "Tasks")
               : std::string();
}

std::string TSlotDispatchingTask::JobName(int32_t job) const
{
    return JobCaption(job);
}

void TSlotDispatchingTask::BeforeJob(int32_t job)
{
    SetStatusText(JobCaption(job));
}

void TSlotDispatchingTask::AddCommonJobs()
{
    // The source's command version decides how much is queued. From version 8 on, this method adds
    // at most the activation; below 8 the slot is encoded and uploaded, and version 1 can also
    // bring its object files along. Version 1 with CopyObjects, host groups only and ActivateSlot
    // gives ten jobs: load objects, load host groups, copy, save objects, activate objects, save
    // host groups, activate host groups, encode, upload, activate slot.
    if (job_.SourceCommandVersion < 8) {
        if (job_.CopyObjects && job_.SourceCommandVersion == 1) {
            const auto& kinds = job_.OldObjectKinds;
            const bool hostGroups = kinds[okoHostGroups], networkGroups = kinds[okoNetworkGroups],
                       serviceGroups = kinds[okoServiceGroups];
            AddJob(jLoadObjects);
            if (hostGroups)
                AddJob(jLoadHostGroups);
            if (networkGroups)
                AddJob(jLoadNetworkGroups);
            if (serviceGroups)
                AddJob(jLoadServiceGroups);
            // The copy comes after all the downloads and before the first save, because it needs
            // the loaded files and the saves send its outcome.
            AddJob(jCopyObjects);
            AddJob(jSaveObjects);
            if (job_.ActivateSlot)
                AddJob(jActivateObjects);
            // Each copied group file is saved and, if wanted, activated before the next one is
            // touched.
            for (auto [copied, save, activate] : {std::tuple{hostGroups, jSaveHostGroups, jActivateHostGroups},
                                                  std::tuple{networkGroups, jSaveNetworkGroups, jActivateNetworkGroups},
                                                  std::tuple{serviceGroups, jSaveServiceGroups, jActivateServiceGroups}})
                if (copied) {
                    AddJob(save);
                    if (job_.ActivateSlot)
                        AddJob(activate);
                }
        }
        AddJob(jEncodeSlot);
        AddJob(jUploadSlot);
    }
    if (job_.ActivateSlot)
        AddJob(jActivateSlot);
}

// The return value tells whether the job was taken, and the second parameter whether it was sent.
// A kind without jobs of its own keeps this version, so StartJob goes on to its switch.
bool TSlotDispatchingTask::StartKindJob(int32_t, bool&)
{
    return false;
}

bool TSlotDispatchingTask::StartJob(int32_t job)
{
    // The versions are compared again at the start of each job, before any command goes out, so a
    // mismatch also stops a queue that is already running.
    if (!VersionsMatch(job_.SourceCommandVersion))
        return false;
    bool sent = false;
    // A job taken by the kind returns here even when sending failed; otherwise it would fall
    // through to the switch and end as not implemented.
    if (StartKindJob(job, sent))
        return sent;
    switch (job) {
    case jLoadObjects: return objectJobs_->LoadObjects();
    case jLoadHostGroups: return objectJobs_->LoadHostGroups();
    case jLoadNetworkGroups: return objectJobs_->LoadNetworkGroups();
    case jLoadServiceGroups: return objectJobs_->LoadServiceGroups();
    case jCopyObjects: objectJobs_->CopyObjects(); return true;
    case jSaveObjects: return objectJobs_->SaveObjects();
    case jActivateObjects: return objectJobs_->ActivateObjects();
    case jSaveHostGroups: return objectJobs_->SaveHostGroups();
    case jActivateHostGroups: return objectJobs_->ActivateHostGroups();
    case jSaveNetworkGroups: return objectJobs_->SaveNetworkGroups();
    case jActivateNetworkGroups: return objectJobs_->ActivateNetworkGroups();
    case jSaveServiceGroups: return objectJobs_->SaveServiceGroups();
    case jActivateServiceGroups: return objectJobs_->ActivateServiceGroups();
    case jEncodeSlot:
        // The list is emptied first because the upload sends whatever it holds, and text from an
        // earlier encoding must not be mixed in.
        slotText_.Clear();
        EncodeSlot(slotText_, Session().GetCommandVersion());
        // Encoding is local work and no answer will arrive to move the queue on, so the state is
        // set here.
        SetState(TaskState::WaitForJob);
        return true;
    case jUploadSlot:
        return slotJobs_->Upload(job_.DestinationSlotNumber, job_.SlotName, job_.SlotComment, slotText_);
    case jActivateSlot: return slotJobs_->Activate(job_.DestinationSlotNumber);
    case jListQos: return qosJobs_->ListItems();
    case jQosSettings: return qosJobs_->SetSettings(job_.QosConfig);
    case jActivateQos: return qosJobs_->Activate();
    // One call handles one entry of the given list, which is why QosJobDone queues as many of
    // these jobs as the list has entries.
    case jRemoveQos: return qosJobs_->SendNext(qos_, TQosListKind::qlDelete);
    case jAddQos: return qosJobs_->SendNext(qos_, TQosListKind::qlAppend);
    case jUpdateQos: return qosJobs_->SendNext(qos_, TQosListKind::qlUpdate);
    default:
        Abort(TranslateResourceString("Not implemented job", "Tasks"));
        return false;
    }
}

void TSlotDispatchingTask::QosJobDone(int32_t job)
{
    if (job != jListQos)
        return;
    qos_.Compute(job_.QosConfig);
    // Right after the list: removals, then updates, then additions.
    int at = CurrentJobIndex() + 1;
    for (auto [kind, each] : {std::pair{TQosListKind::qlDelete, jRemoveQos}, std::pair{TQosListKind::qlUpdate, jUpdateQos},
                              std::pair{TQosListKind::qlAppend, jAddQos}})
        for (size_t i = 0; i < qos_.Count(kind); ++i)
            InsertJob(each, at++);
}

// ---- Filter slots

TFilteringDispatchingTask::TFilteringDispatchingTask(TTavrikConnectManager* manager, TTCPClientList* clientList,
                                                     TClient* client, bool global, TDispatching& job)
    : TSlotDispatchingTask(manager, clientList, client, 1, global, job)
    , global_(global)
{
    // The QoS jobs are queued ahead of the slot jobs, so the items and settings are handled before
    // the slot is uploaded and activated. The separate QoS activation is added for source versions
    // above 3.
    if (job.DispatchQos) {
        AddJob(jListQos);
        AddJob(jQosSettings);
        if (job.SourceCommandVersion > 3)
            AddJob(jActivateQos);
    }
    AddCommonJobs();
}

void TFilteringDispatchingTask::EncodeSlot(TStringList& text, TCommandVersion version) const
{
    // Version 1 has its own configuration object, and later versions share one that is told which
    // version to write. The version is that of the connected session, as StartJob passes it.
    if (version == 1)
        job_.FilterConfigV5.SaveToStrings(text, false);
    else
        job_.FilterConfig.SaveToStrings(text, version, false);
}

// ---- Address-translation slots

TTranslationDispatchingTask::TTranslationDispatchingTask(TTavrikConnectManager* manager, TTCPClientList* clientList,
                                                         TClient* client, TDispatching& job)
    : TSlotDispatchingTask(manager, clientList, client, 0, false, job)
{
    AddCommonJobs();
}

void TTranslationDispatchingTask::EncodeSlot(TStringList& text, TCommandVersion version) const
{
    // Here the version only selects the object; it is not passed on to the writer.
    if (version == 1)
        job_.NatConfigV5.SaveToStrings(text, false);
    else
        job_.NatConfig.SaveToStrings(text, false, 0);
}

// ---- URL filter slots

TUrlDispatchingTask::TUrlDispatchingTask(TTavrikConnectManager* manager, TTCPClientList* clientList, TClient* client,
                                         TDispatching& job)
    : TSlotDispatchingTask(manager, clientList, client, 3, false, job)
{
    urlJobs_ = AddJobObject<TUrlJobs>(kUrlDomain, targetUrlGroups_, targetUrlGroupsV5_,
                                      [this](TCmdJobs*, int32_t done) { UrlJobDone(done); });
    // Merging needs the target's own groups first: download, merge in UrlJobDone, then upload and
    // activation, all before the slot jobs.
    if (job.MergeUrlGroups) {
        AddJob(jDownloadUrlGroups);
        AddJob(jUploadUrlGroups);
        AddJob(jActivateUrlGroups);
    }
    AddCommonJobs();
}

void TUrlDispatchingTask::EncodeSlot(TStringList& text, TCommandVersion version) const
{
    if (version == 1)
        job_.UrlConfigV5.SaveToStrings(text, false);
    else
        job_.UrlConfig.SaveToStrings(text, version, false);
}

bool TUrlDispatchingTask::StartKindJob(int32_t job, bool& sent)
{
    // The result of each call goes into sent, while true only says that the job belongs to this
    // kind.
    switch (job) {
    case jDownloadUrlGroups: sent = urlJobs_->Download(); return true;
    case jUploadUrlGroups: sent = urlJobs_->Upload(); return true;
    case jActivateUrlGroups: sent = urlJobs_->Activate(); return true;
    default: return false;
    }
}

void TUrlDispatchingTask::UrlJobDone(int32_t job)
{
    // The merge must run once, between download and upload, so the completion of the other URL
    // jobs is ignored.
    if (job != jDownloadUrlGroups)
        return;
    // The session's version picks the pair to merge, and the source's groups go into the set
    // downloaded from the target.
    if (Session().GetCommandVersion() == 1)
        targetUrlGroupsV5_.Merge(job_.UrlGroupConfigV5);
    else
        targetUrlGroups_.Merge(job_.UrlGroupConfig);
}
