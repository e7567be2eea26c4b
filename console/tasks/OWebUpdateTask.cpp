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
    for (int32_t job : {WebUpdateJob::PassiveFirst, WebUpdateJob::Upload, WebUpdateJob::Activate,
                        WebUpdateJob::TokenBack})
        AddJob(job);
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
    return (Client()->GetHAState() & hsOn) && Client()->GetCommandVersion() < 8;
}

bool TWebUpdateTask::Skip()
{
    SetState(TaskState::WaitForJob);
    return true;
}

std::string TWebUpdateTask::FirmwareFile()
{
    const TUpdateItem* found = FindUpdateItem(project_.UpdateLists.GetList(ukFirmware), Client()->ID);
    const auto* item = dynamic_cast<const TVersionUpdateItem*>(found);
    if (!item) {
        Abort(TranslateResourceString("No firmware update chosen for this firewall."));
        return {};
    }
    if (item->Storage == kCustomStorage)
        return item->FileName;
    if (item->Storage != kLocalStorage) {
        Abort(TranslateResourceString("No firmware update chosen for this firewall."));
        return {};
    }
    int model = Client()->GetModel();
    const int productModel = StrToFirewallModel(Client()->GetProductModel());
    const bool recent = item->Version.CompareToStr("9.1.0") >= 0;
    if (recent && (productModel == 57 || productModel == 58))
        model = 10;
    else if (recent && productModel == 52)
        model = 11;
    const TResourceList& downloaded = project_.ResourceLists.Downloaded();
    const int index = downloaded.FindResource(static_cast<uint8_t>(Client()->GetBranch()),
                                              static_cast<uint8_t>(Client()->GetBranding()),
                                              static_cast<uint8_t>(model), item->Version);
    if (index < 0) {
        Abort(Format(TranslateResourceString("No update file of version %s for this firewall in the update folder."),
                     {item->Version.GetAsString()}));
        return {};
    }
    return downloaded[index].LocalPath(project_.UpdateFolder);
}

bool TWebUpdateTask::StartJob(int32_t job)
{
    switch (job) {
    case WebUpdateJob::PassiveFirst:
        passivePeer_ = UsesPassivePeer();
        return passivePeer_ ? ha_->PassiveUpdate(1) : Skip();
    case WebUpdateJob::Upload: {
        const std::string file = FirmwareFile();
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
