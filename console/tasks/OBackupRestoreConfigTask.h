#pragma once

// The restore of a configuration backup on many appliances: one task per
// appliance sends its backup file back, then synchronises the
// high-availability peer and reboots the appliance when the restore needs it.

#include "console/tasks/OBackupConfigTask.h"

#include "console/project/OBackupFile.h"

#include <memory>
#include <string>

class THAJobs;
class TMaintceJobs;
class TSystemJobs;

namespace RestoreJob {
constexpr int32_t Restore = 0, Reboot = 3, SynchronizePeer = 4;
}

class TBackupRestoreConfigTask : public TTavrikConnectTask {
public:
    TBackupRestoreConfigTask(TBackupManager* manager, TTCPClientList* clientList, TClient* client);
    ~TBackupRestoreConfigTask() override;

    void BeforeJob(int32_t job) override;

    // The task takes the file (none: no backup chosen).
    void SetBackupFile(std::unique_ptr<TBackupFile> file);
    const TBackupFile* BackupFile() const { return backupFile_.get(); }

    std::string Categories = "all";   // the comma list of categories to restore
    bool RebootIfNeeded = false;
    // Set once an answer asks for a reboot (always for command versions 1 to 3).
    bool RebootNeeded() const { return rebootNeeded_; }

protected:
    bool StartJob(int32_t job) override;
    std::string ClassName() const override { return "TBackupRestoreConfigTask"; }
    const char* Caption() const override { return "Configuration restore"; }
    std::string JobName(int32_t job) const override;
    void AnswerReceived(TResponseCategory category) override;

private:
    TBackupManager& BackupManager() const { return *static_cast<TBackupManager*>(Manager()); }
    bool RestoreBackup();

    TMaintceJobs* maintce_ = nullptr;
    TSystemJobs* system_ = nullptr;
    THAJobs* ha_ = nullptr;
    std::unique_ptr<TBackupFile> backupFile_;
    bool rebootNeeded_ = false;
};
