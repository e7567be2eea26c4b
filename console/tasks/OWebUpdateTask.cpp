/*
 * Runs a firmware update as a queue of four steps: passive peer first, upload, activation, token
 * back. StartJob turns a step into a call on one of two TUpdateJobs objects, or into Skip when the
 * step does not apply. Whether the passive peer goes first is decided in the first step and kept
 * in passivePeer_ for the last one. The upload step takes its path from FirmwareFile, which looks
 * up the project's item for the client.
 */
#include "console/tasks/OWebUpdateTask.h"

#include "console/project/OObjects.h"

#include "firewall/modules/src/DefFirewall.h"

#include "commonlib/Format.h"
#include "commonlib/TranslationLookup.h"

namespace {

// Storage of a firmware item: a file of the update folder, or the administrator's own.
constexpr int32_t kLocalStorage = 2, kCustomStorage = 3;

} // namespace

TWebUpdateTask::TWebUpdateTask(TTavrikConnectManager* manager, TTCPClientList* clientList, TClient* client,
                               const TProject& project)
    : TTavrikConnectTask(manager, clientList, client, kAllRights)
    , project_(project)
{
    update_ = AddJobObject<TUpdateJobs>(kUpdateCmdDomain);
    ha_ = AddJobObject<TUpdateJobs>(CmdDomain::HA);
    // The steps run in the order of this list, not of their numbers: 3, 1, 2, 4.
    for (int32_t job : {WebUpdateJob::PassiveFirst, WebUpdateJob::Upload, WebUpdateJob::Activate,
                        WebUpdateJob::TokenBack})
        AddJob(job);
}

TFirmwareTarget FirmwareTargetOf(const TClient& client)
{
    TFirmwareTarget target;
    target.Firmware = client.GetFirmwareVersion();
    target.Branch = client.GetBranch();
    // A branding that cannot be read does not stop the target from being built; the fields below
    // are still filled.
    try {
        target.Branding = client.GetBranding();
    } catch (const std::exception&) {
        target.Branding = -1;   // no resource is of an unknown branding
    }
    target.Model = client.GetModel();
    target.ProductModel = StrToFirewallModel(client.GetProductModel());
    return target;
}

const TResourceItem* FindClientResource(const TResourceList& list, const TClient& client, const TVersion& version)
{
    return FindTargetResource(list, FirmwareTargetOf(client), version);
}

std::string TWebUpdateTask::JobName(int32_t job) const
{
    return StepName(job);
}

std::string TWebUpdateTask::StepName(int32_t job)
{
    switch (job) {
    case WebUpdateJob::PassiveFirst: return TranslateResourceString("Set HA update to passive...");
    case WebUpdateJob::Upload: return TranslateResourceString("Updating...");
    case WebUpdateJob::Activate: return TranslateResourceString("Activating update...");
    case WebUpdateJob::TokenBack: return TranslateResourceString("Reset HA update token to active");
    default: return {};
    }
}

void TWebUpdateTask::BeforeJob(int32_t job)
{
    if (std::string name = StepName(job); !name.empty())
        SetStatusText(name);
}

bool TWebUpdateTask::UsesPassivePeer() const
{
    // Both conditions must hold: with hsOn set, command version 7 gives true and version 8 gives
    // false.
    return (Client()->GetHAState() & hsOn) && Client()->GetCommandVersion() < 8;
}

bool TWebUpdateTask::Skip()
{
    // This state together with the true result lets the task go on, so an appliance outside such a
    // pair passes PassiveFirst and TokenBack without a command.
    SetState(TaskState::WaitForJob);
    return true;
}

TPath TWebUpdateTask::FirmwareFile()
{
    const TUpdateItem* found = FindUpdateItem(project_.UpdateLists.GetList(ukFirmware), Client()->ID);
    // The cast gives null both for a client without an item and for an item of another type, so
    // one test covers the two cases.
    const auto* item = dynamic_cast<const TVersionUpdateItem*>(found);
    if (!item) {
        Abort(TranslateResourceString("No firmware update chosen for this firewall."));
        return {};
    }
    // The path is returned as stored; TUpdateJobs::Upload tests later whether the file exists.
    if (item->Storage == kCustomStorage)
        return item->FileName;
    if (item->Storage != kLocalStorage) {
        Abort(TranslateResourceString("No firmware update chosen for this firewall."));
        return {};
    }
    const TResourceItem* resource = FindClientResource(project_.ResourceLists.Downloaded(), *Client(), item->Version);
    if (!resource) {
        Abort(Format(TranslateResourceString("No update file of version %s for this firewall in the update folder."),
                     {item->Version.GetAsString()}));
        return {};
    }
    return resource->LocalPath(project_.UpdateFolder);
}

bool TWebUpdateTask::StartJob(int32_t job)
{
    switch (job) {
    case WebUpdateJob::PassiveFirst:
        // Stored rather than asked again, so that TokenBack gives back the token exactly when this
        // step took it.
        passivePeer_ = UsesPassivePeer();
        return passivePeer_ ? ha_->PassiveUpdate(1) : Skip();
    case WebUpdateJob::Upload: {
        const TPath file = FirmwareFile();
        return !file.empty() && update_->Upload(file);
    }
    case WebUpdateJob::Activate:
        return update_->Activate();
    case WebUpdateJob::TokenBack:
        return passivePeer_ ? ha_->PassiveUpdate(0) : Skip();
    default:
        return Skip();
    }
}
