#pragma once

// The configuration backup of many appliances: one task per appliance saves
// its configuration into a backup file under the backup folder, in a
// sub-folder named after its serial number, optionally validating the
// configuration for supervision first and reading its state afterwards.

#include "console/tasks/OTavrikConnectTask.h"

#include "commonlib/FileSystemName.h"

#include "commonlib/ZelDateTime.h"

#include <functional>
#include <string>

class TMaintceJobs;
class TProject;
class TSuperviseConfigurationJobs;

namespace BackupJob {
constexpr int32_t Backup = 0, Validate = 1, CheckState = 2;
}

// The manager of backup and restore tasks: the project gives the backup,
// restore and supervision settings; backupFolder is the configured backup
// folder (config.xml), used when the project names none.
class TBackupManager : public TTavrikConnectManager {
public:
    TBackupManager(TTCPClientList* clientList, int32_t maxRunning, TProject* project, TPath backupFolder);
    TProject* Project() const { return project_; }
    // The folder backups go under: the project's when it names one, else the configured one.
    TPath BackupFolder() const;

    // The moment a backup file is named after; the clock unless a test sets it.
    std::function<TDateTime()> Clock = [] { return Now(); };

private:
    TProject* project_;
    TPath backupFolder_;
};

class TBackupConfigTask : public TTavrikConnectTask {
public:
    TBackupConfigTask(TBackupManager* manager, TTCPClientList* clientList, TClient* client, std::string comment);
    ~TBackupConfigTask() override;

    void BeforeJob(int32_t job) override;

    // "<folder><serial>/<serial>_yyyy_mm_dd_hh_nn_ss.tv" (folder ends with "/");
    // the serial as one clean path component.
    static TPath BackupFileName(const TPath& folder, const std::string& serial, TDateTime moment);

    const std::string& Comment() const { return comment_; }
    void SetComment(std::string comment) { comment_ = std::move(comment); }
    // The file of the last backup started.
    const TPath& BackupFile() const { return backupFile_; }

protected:
    bool StartJob(int32_t job) override;
    std::string ClassName() const override { return "TBackupConfigTask"; }
    const char* Caption() const override { return "Configuration backup"; }
    std::string JobName(int32_t job) const override;

private:
    TBackupManager& BackupManager() const { return *static_cast<TBackupManager*>(Manager()); }
    // Supervision on in the project, command version above 4 and the appliance's valid-backup flag.
    bool Supervised() const;
    std::string SupervisionPassword() const;
    bool MakeBackup();

    TMaintceJobs* maintce_ = nullptr;
    TSuperviseConfigurationJobs* supervision_ = nullptr;
    std::string comment_;
    TPath backupFile_;
};
