#include "console/tasks/OBackupConfigTask.h"

#include "console/tasks/OGetInfosTask.h"
#include "console/tasks/OMaintceJobs.h"
#include "console/tasks/OSuperviseConfigurationJobs.h"

#include "console/project/OConfig.h"
#include "console/project/OProject.h"

#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"
#include "commonlib/Format.h"
#include "commonlib/IDebug.h"
#include "commonlib/MessageTable.h"
#include "commonlib/TranslationLookup.h"
#include "commonlib/ZelFile.h"
#include "commonlib/ZelUtils.h"

#include <QFileInfo>

namespace {

constexpr TCommandVersion kLastSetFormVersion = 3;
constexpr TCommandVersion kFirstSupervisedVersion = 5;

bool RequestsAllRights(const TProject* project, const TClient& client)
{
    return project && project->SuperviceConfigState && client.GetCommandVersion() >= kFirstSupervisedVersion
           && client.SuperviseFirewallValidBackup;
}

} // namespace

// ---- TBackupManager

TBackupManager::TBackupManager(TTCPClientList* clientList, int32_t maxRunning, TProject* project,
                               TPath backupFolder)
    : TTavrikConnectManager(clientList, maxRunning), project_(project), backupFolder_(std::move(backupFolder))
{
}

TPath TBackupManager::BackupFolder() const
{
    if (project_ && !project_->BackupInfo.Folder.empty())
        return project_->BackupInfo.Folder / "";
    return backupFolder_ / "";
}

// ---- TBackupConfigTask

TBackupConfigTask::TBackupConfigTask(TBackupManager* manager, TTCPClientList* clientList, TClient* client,
                                     std::string comment)
    : TTavrikConnectTask(manager, clientList, client,
                         RequestsAllRights(manager->Project(), *client) ? kAllRights : kReadOnlyRights)
    , comment_(std::move(comment))
{
    maintce_ = AddJobObject<TMaintceJobs>(CmdDomain::Maintenance);
    supervision_ = AddJobObject<TSuperviseConfigurationJobs>(CmdDomain::SuperviseConfiguration);
    for (int32_t job : {BackupJob::Validate, BackupJob::Backup, BackupJob::CheckState})
        AddJob(job);
}

TBackupConfigTask::~TBackupConfigTask() = default;

TPath TBackupConfigTask::BackupFileName(const TPath& folder, const std::string& serial, TDateTime moment)
{
    const TPath name = AnsiToPath(CleanPathComponent(serial));
    return folder / name / name.WithSuffix("_" + FormatDateTime("yyyy_mm_dd_hh_nn_ss", moment) + ".tv");
}

bool TBackupConfigTask::Supervised() const
{
    return RequestsAllRights(BackupManager().Project(), *Client());
}

std::string TBackupConfigTask::SupervisionPassword() const
{
    return SupervisionPasswordOf(*BackupManager().Project(), *Client());
}

void TBackupConfigTask::BeforeJob(int32_t job)
{
    const TGlobalTranslationContainer& messages = GlobalTranslationContainer();
    switch (job) {
    case BackupJob::Validate:
        // Only a validation that will run needs the appliance's own password.
        if (Supervised() && BackupManager().Project()->SuperviceConfigPasswordType == 2
            && Client()->SuperviseGenerationPassword.empty())
            Abort(messages.GetMessage(2260));
        else
            SetStatusText(messages.GetMessage(2221));
        break;
    case BackupJob::Backup: SetStatusText(messages.GetMessage(1568)); break;
    case BackupJob::CheckState: SetStatusText(messages.GetMessage(2220)); break;
    default: break;
    }
}

std::string TBackupConfigTask::JobName(int32_t job) const
{
    switch (job) {
    case BackupJob::Backup: return TranslateResourceString("Backup", "Tasks");
    case BackupJob::Validate: return TranslateResourceString("Configuration validation", "Tasks");
    case BackupJob::CheckState: return TranslateResourceString("Configuration state check", "Tasks");
    default: return {};
    }
}

bool TBackupConfigTask::StartJob(int32_t job)
{
    switch (job) {
    case BackupJob::Validate:
        if (Supervised())
            return supervision_->Validate(SupervisionPassword());
        SetState(TaskState::WaitForJob);
        return true;
    case BackupJob::Backup: return MakeBackup();
    case BackupJob::CheckState:
        if (Supervised())
            return supervision_->Check(SupervisionPassword());
        SetState(TaskState::WaitForJob);
        return true;
    default: return false;
    }
}

bool TBackupConfigTask::MakeBackup()
{
    try {
        const TPath folder = BackupManager().BackupFolder();
        if (folder.empty() || !QFileInfo(PathToQString(folder)).isDir()) {
            Abort(GlobalTranslationContainer().GetMessage(1545));
            return false;
        }
        backupFile_ = BackupFileName(folder, Client()->Attributs().GetValue("Serial", ""), BackupManager().Clock());
        if (!EnsureDirectory(backupFile_.Folder())) {
            DebugTraceFmt("TBackupConfigTask.BackupConfig: %s cannot be created", {PathToAnsi(backupFile_)}, 2, false);
            Abort(GlobalTranslationContainer().GetMessage(1375));
            return false;
        }
        if (Client()->GetCommandVersion() <= kLastSetFormVersion)
            return maintce_->Backup(0, comment_, std::string(), backupFile_);
        return maintce_->BackupRaw("all", comment_, std::string(), backupFile_);
    } catch (const std::exception& e) {
        DebugTraceFmt("TBackupConfigTask.BackupConfig: %s, %s", {ClassNameOf(e), e.what()}, 2, false);
        Abort(GlobalTranslationContainer().GetMessage(1375));
        return false;
    }
}
