#include "console/tasks/OBackupRestoreConfigTask.h"

#include "console/tasks/OHAJobs.h"
#include "console/tasks/OMaintceJobs.h"
#include "console/tasks/OSystemJobs.h"

#include "console/project/OProject.h"

#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"
#include "commonlib/MessageTable.h"
#include "commonlib/TranslationLookup.h"
#include "commonlib/ZelFile.h"

#include <QFileInfo>

namespace {

constexpr TCommandVersion kLastSetFormVersion = 3;

} // namespace

TBackupRestoreConfigTask::TBackupRestoreConfigTask(TBackupManager* manager, TTCPClientList* clientList,
                                                   TClient* client)
    : TTavrikConnectTask(manager, clientList, client, kAllRights)
{
    system_ = AddJobObject<TSystemJobs>(CmdDomain::System);
    maintce_ = AddJobObject<TMaintceJobs>(CmdDomain::Maintenance);
    ha_ = AddJobObject<THAJobs>(CmdDomain::HA);
    for (int32_t job : {RestoreJob::Restore, RestoreJob::SynchronizePeer, RestoreJob::Reboot})
        AddJob(job);
}

TBackupRestoreConfigTask::~TBackupRestoreConfigTask() = default;

void TBackupRestoreConfigTask::SetBackupFile(std::unique_ptr<TBackupFile> file)
{
    backupFile_ = std::move(file);
}

void TBackupRestoreConfigTask::AnswerReceived(TResponseCategory category)
{
    // An earlier answer's need of a reboot stays: the peer's synchronisation does not undo it.
    if (Session().GetCommandVersion() <= kLastSetFormVersion || category == Category::RebootNeeded)
        rebootNeeded_ = true;
}

void TBackupRestoreConfigTask::BeforeJob(int32_t job)
{
    switch (job) {
    case RestoreJob::Restore:
        SetStatusText(TranslateResourceString("Sending Varnguard configurations backup...", "Tasks"));
        break;
    case RestoreJob::Reboot: SetStatusText(TranslateResourceString("Rebooting...", "Tasks")); break;
    case RestoreJob::SynchronizePeer:
        SetStatusText(TranslateResourceString("High availibility peer rebooting for synchronization...", "Tasks"));
        break;
    default: break;
    }
}

std::string TBackupRestoreConfigTask::JobName(int32_t job) const
{
    switch (job) {
    case RestoreJob::Restore: return TranslateResourceString("Restore", "Tasks");
    case RestoreJob::Reboot: return TranslateResourceString("Reboot", "Tasks");
    case RestoreJob::SynchronizePeer: return TranslateResourceString("Peer synchronization", "Tasks");
    default: return {};
    }
}

bool TBackupRestoreConfigTask::StartJob(int32_t job)
{
    switch (job) {
    case RestoreJob::Restore: return RestoreBackup();
    case RestoreJob::SynchronizePeer:
        if (BackupManager().Project() && BackupManager().Project()->RestoreInfo.SynchronizeHAPeer)
            return ha_->SynchronizePeer();
        SetState(TaskState::WaitForJob);
        return true;
    case RestoreJob::Reboot:
        if (rebootNeeded_ && RebootIfNeeded)
            return system_->Reboot();
        SetState(TaskState::WaitForJob);
        return true;
    default: return false;
    }
}

bool TBackupRestoreConfigTask::RestoreBackup()
{
    try {
        const TPath folder = BackupManager().BackupFolder();
        std::string refusal;
        if (folder.empty() || !QFileInfo(PathToQString(folder)).isDir())
            refusal = GlobalTranslationContainer().GetMessage(1545);
        else if (!backupFile_)
            refusal = TranslateResourceString("No backup selected for this client.", "Tasks");
        else if (!SafeFileExists(backupFile_->FileName))
            refusal = TranslateResourceString("No backup founded for this client.", "Tasks");
        if (!refusal.empty()) {
            Abort(refusal);
            return false;
        }
        if (Client()->GetCommandVersion() <= kLastSetFormVersion)
            return maintce_->Restore(StrToBackupCategories(Categories), std::string(), backupFile_->FileName);
        return maintce_->RestoreRaw(Categories, std::string(), backupFile_->FileName);
    } catch (const std::exception&) {
        Abort(GlobalTranslationContainer().GetMessage(1375));
        return false;
    }
}
