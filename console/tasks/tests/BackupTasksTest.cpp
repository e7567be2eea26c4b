// The backup, restore and partition tasks against emulated appliances that
// keep a configuration: the files the backups leave, the commands each
// appliance received, the restore's reboot and peer synchronisation, the
// partition copy, and how many appliances are worked on at once.

#include "console/tasks/OBackupConfigTask.h"
#include "console/tasks/OBackupRestoreConfigTask.h"
#include "console/tasks/OPartitionUpdateTask.h"
#include "console/tasks/OTaskDataSource.h"
#include "console/tasks/tests/TaskRuns.h"

#include "console/project/OBackupFile.h"
#include "console/project/OObjects.h"
#include "console/project/OProject.h"

#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"
#include "commonlib/MessageTable.h"
#include "commonlib/ZelDateTime.h"

#include "tests/appliance/ApplianceFarm.h"

#include <QTemporaryDir>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using ::testing::ElementsAreArray;

// 27 December 2026, 14:05:09.
TDateTime TestMoment()
{
    TDateTime moment = 0;
    TryParseDateTimeFmt("yyyy-mm-dd", "hh:nn:ss", "2026-12-27 14:05:09", moment);
    return moment;
}

class BackupTasks : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder_.isValid());
        list_.OnSerialCheck = [](TTcpClientItem*, void*, const std::string&) { return true; };
        list_.OnAcceptVersion = [](TTcpClientItem*, TCommandVersion, bool& accepted) { accepted = true; };
        // The emulators' configuration store, named in the disk's bytes as they take it.
        state_ = QFile::encodeName(folder_.filePath("state")).toStdString();
        std::filesystem::create_directories(state_);
        std::ofstream(state_ + "/objects.txt") << "[host web]\nip=10.0.0.1\n";
        std::ofstream(state_ + "/ha.txt") << "[ha]\nState=1\n";
        // A folder named with an accented letter.
        backups_ = (QStringToPath(folder_.path()) / "sauvegardes \xc3\xa9t\xc3\xa9/").Bytes();
        backupsOnDisk_ = QFile::encodeName(folder_.path()).toStdString() + "/sauvegardes \xc3\xa9t\xc3\xa9/";
        std::filesystem::create_directories(backupsOnDisk_);
    }
    void TearDown() override { list_.AbortAll(); }
    appliance::ApplianceEmulator* Appliance(int index, const std::function<void(appliance::Config&)>& change = {})
    {
        std::string error;
        appliance::ApplianceEmulator* emulator = farm_.add(
            index,
            [&](appliance::Config& c) {
                c.state = state_;
                c.sharedCount = &count_;
                if (change)
                    change(c);
            },
            &error);
        EXPECT_TRUE(emulator) << error;
        return emulator;
    }
    TClient* Client(int index, int commandVersion)
    {
        auto client = std::make_unique<TClient>("fw" + std::to_string(index));
        client->ID = index;
        client->SetAddress(appliance::ApplianceFarm::address(index));
        client->SetLogin("admin");
        client->SetPassword("admin");
        client->Attributs().SetValue("CommandVersion", std::to_string(commandVersion));
        client->Attributs().SetValue("Serial", appliance::ApplianceFarm::serialOf(index));
        clients_.push_back(std::move(client));
        return clients_.back().get();
    }
    std::unique_ptr<TBackupManager> Manager(int32_t maxRunning = 4)
    {
        auto manager = std::make_unique<TBackupManager>(&list_, maxRunning, &project_, configFolder_);
        manager->TimeoutForConnection = 5;
        manager->TimeoutForRead = 10;
        manager->Clock = TestMoment;
        return manager;
    }
    // The lines the appliance received (as logged, secrets masked) that start with one of the words.
    static std::vector<std::string> Sent(const appliance::ApplianceEmulator& emulator,
                                         std::initializer_list<const char*> words)
    {
        std::vector<std::string> lines;
        for (const auto& command : emulator.commands())
            for (const char* word : words)
                if (command.masked.starts_with(word)) {
                    lines.push_back(command.masked);
                    break;
                }
        return lines;
    }
    // The files under the backup folder, relative to it.
    std::vector<std::string> BackupFiles(const std::string& folder) const
    {
        std::vector<std::string> files;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
            if (entry.is_regular_file())
                files.push_back(std::filesystem::relative(entry.path(), folder).string());
        std::sort(files.begin(), files.end());
        return files;
    }

    QTemporaryDir folder_;
    std::string state_, backups_, backupsOnDisk_;
    std::string configFolder_;   // config.xml's backup folder
    appliance::ConnectionCount count_;
    appliance::ApplianceFarm farm_;
    TTCPClientList list_;
    TProject project_;
    std::vector<std::unique_ptr<TClient>> clients_;
};

TEST_F(BackupTasks, EachApplianceIsBackedUpIntoAFileNamedAfterItsSerialAndTheMoment)
{
    configFolder_ = backups_;
    project_.SuperviceConfigState = true;
    project_.SuperviceConfigPasswordType = 1;
    project_.SuperviceConfigPassword = "Sup3rvise";
    struct Case {
        int commandVersion;
        bool validated;
        std::string comment;
        std::vector<std::string> sent;   // after the login's own commands
    };
    const Case cases[] = {
        {9, true, "before the upgrade",
         {"CONFIG STATUS VALIDATE password=\"<hidden>\"", "CONFIG BACKUP list=all comment=\"before the upgrade\"",
          "CONFIG STATUS CHECK password=\"<hidden>\""}},
        {9, false, "", {"CONFIG BACKUP list=all"}},
        {2, true, "weekly", {"CONFIG BACKUP list=all comment=\"weekly\""}},   // too old to be supervised
    };
    std::vector<appliance::ApplianceEmulator*> emulators;
    std::vector<TBackupConfigTask*> tasks;
    auto manager = Manager();
    for (int i = 0; i < 3; ++i) {
        emulators.push_back(Appliance(i, [&](appliance::Config& c) { c.commandVersion = cases[i].commandVersion; }));
        TClient* client = Client(i, cases[i].commandVersion);
        client->SuperviseFirewallValidBackup = cases[i].validated;
        tasks.push_back(new TBackupConfigTask(manager.get(), &list_, client, cases[i].comment));
        manager->AddTask(tasks.back());
    }
    RunToTheEnd(*manager, list_);
    for (int i = 0; i < 3; ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(i);
        const std::string serial = appliance::ApplianceFarm::serialOf(i);
        EXPECT_EQ(tasks[i]->GetState(), TaskState::Finished) << tasks[i]->StatusText();
        EXPECT_EQ(tasks[i]->BackupFile(), backups_ + serial + "/" + serial + "_2026_12_27_14_05_09.tv");
        EXPECT_THAT(Sent(*emulators[i], {"CONFIG BACKUP", "CONFIG STATUS"}), ElementsAreArray(c.sent));
        TBackupFile file(tasks[i]->BackupFile());
        EXPECT_EQ(file.Serial, serial);
        EXPECT_EQ(file.Description, c.comment);
        EXPECT_TRUE(file.Categories.test(0));   // "all"
    }
    EXPECT_THAT(BackupFiles(backupsOnDisk_),
                ElementsAreArray({"SN100000/SN100000_2026_12_27_14_05_09.tv", "SN100001/SN100001_2026_12_27_14_05_09.tv",
                                  "SN100002/SN100002_2026_12_27_14_05_09.tv"}));
}

TEST_F(BackupTasks, ABackupGoesIntoTheFolderActuallyUsedOrNowhere)
{
    const std::string missing = QStringToPath(folder_.filePath("gone")).Bytes();
    const std::string message = GlobalTranslationContainer().GetMessage(1545);
    struct Case {
        const char* name;
        std::string configFolder, projectFolder;
        std::optional<appliance::FaultKind> transferFault;   // how the transfer fails
        TTaskState state;
        std::string status;
        std::string folder;   // on the disk, where the file is; empty: no file anywhere
    };
    const Case cases[] = {
        {"the configured folder", backups_, "", std::nullopt, TaskState::Finished, "", backupsOnDisk_},
        {"the project's folder, the configured one missing", missing, backups_, std::nullopt, TaskState::Finished, "",
         backupsOnDisk_},
        {"the project's folder missing", backups_, missing, std::nullopt, TaskState::Aborted, message, ""},
        {"no folder at all", "", "", std::nullopt, TaskState::Aborted, message, ""},
        {"a transfer that drops", backups_, "", appliance::FaultKind::Drop, TaskState::Aborted, "", ""},
        {"a file whose CRC is wrong", backups_, "", appliance::FaultKind::BadCrc, TaskState::Aborted, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(backupsOnDisk_);
        std::filesystem::create_directories(backupsOnDisk_);
        configFolder_ = c.configFolder;
        project_.BackupInfo.Folder = c.projectFolder;
        appliance::ApplianceEmulator* emulator = Appliance(static_cast<int>(&c - cases), [&](appliance::Config& config) {
            if (c.transferFault)
                config.faults.push_back({"CONFIG BACKUP*", *c.transferFault});
        });
        auto manager = Manager();
        auto* task = new TBackupConfigTask(manager.get(), &list_, Client(static_cast<int>(&c - cases), 9), "");
        manager->AddTask(task);
        RunToTheEnd(*manager, list_);
        EXPECT_EQ(task->GetState(), c.state);
        if (!c.status.empty()) {
            EXPECT_EQ(task->StatusText(), c.status);
        }
        if (c.folder.empty()) {
            EXPECT_EQ(BackupFiles(backupsOnDisk_), std::vector<std::string>{}) << "no file, not even a partial one";
            if (!c.transferFault) {
                EXPECT_THAT(Sent(*emulator, {"CONFIG BACKUP"}), ::testing::IsEmpty());
            }
        } else {
            EXPECT_EQ(BackupFiles(c.folder).size(), 1u);
        }
    }
}

TEST_F(BackupTasks, ARestoreSendsTheFileThenSynchronisesAndRebootsAsNeeded)
{
    configFolder_ = backups_;
    // The backup every restore sends, made by a backup task.
    Appliance(0);
    std::string backup;
    {
        auto manager = Manager();
        auto* task = new TBackupConfigTask(manager.get(), &list_, Client(0, 9), "to restore");
        manager->AddTask(task);
        RunToTheEnd(*manager, list_);
        ASSERT_EQ(task->GetState(), TaskState::Finished) << task->StatusText();
        backup = task->BackupFile().Bytes();
    }
    const std::string messages[] = {"No backup selected for this client.", "No backup founded for this client."};
    struct Case {
        const char* name;
        int commandVersion;
        bool rebootAnswer;   // the restore is answered "104"
        bool rebootIfNeeded, synchronize, pair;
        std::string categories;
        int file;            // 0 the backup, 1 none chosen, 2 a file that is gone
        std::vector<std::string> sent;
        TTaskState state = TaskState::Finished;
        std::string status = {};
    };
    const Case cases[] = {
        {"a reboot asked and allowed", 9, true, true, false, false, "all", 0,
         {"CONFIG RESTORE list=all Refresh=1", "SYSTEM REBOOT"}},
        {"a reboot asked, not allowed", 9, true, false, false, false, "all", 0, {"CONFIG RESTORE list=all Refresh=1"},
         TaskState::Finished, "Need reboot"},
        {"no reboot asked", 9, false, true, false, false, "network,object", 0,
         {"CONFIG RESTORE list=network,object Refresh=1"}},
        {"the peer synchronised, the restore's reboot kept", 9, true, true, true, true, "all", 0,
         {"CONFIG RESTORE list=all Refresh=1", "HA SYNC", "SYSTEM REBOOT"}},
        {"synchronisation asked without a pair", 9, false, true, true, false, "all", 0,
         {"CONFIG RESTORE list=all Refresh=1"}},
        {"an older appliance always reboots", 2, false, true, false, false, "all", 0,
         {"CONFIG RESTORE list=all", "SYSTEM REBOOT"}},
        {"no backup chosen", 9, false, true, false, false, "all", 1, {}, TaskState::Aborted, messages[0]},
        {"the backup is gone", 9, false, true, false, false, "all", 2, {}, TaskState::Aborted, messages[1]},
    };
    int index = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        appliance::ApplianceEmulator* emulator = Appliance(index, [&](appliance::Config& config) {
            config.commandVersion = c.commandVersion;
            config.restoreNeedsReboot = c.rebootAnswer;
            config.rebootMs = 200;
            if (c.pair)
                config.haPeer = appliance::Config::HaPeer{"PEER" + std::to_string(index), config.firmware, ""};
        });
        TClient* client = Client(index, c.commandVersion);
        if (c.pair) {
            client->Attributs().SetValue("HA Status", GlobalTranslationContainer().GetMessage(1483));
            client->Attributs().SetValue("Firmware", "9.1.0.0");
            client->Attributs().SetValue("PeerFirmware", "9.1.0.0");
        }
        project_.RestoreInfo.SynchronizeHAPeer = c.synchronize;
        auto manager = Manager();
        auto* task = new TBackupRestoreConfigTask(manager.get(), &list_, client);
        task->Categories = c.categories;
        task->RebootIfNeeded = c.rebootIfNeeded;
        if (c.file != 1)
            task->SetBackupFile(std::make_unique<TBackupFile>(c.file == 0 ? backup : backups_ + "gone.tv"));
        manager->AddTask(task);
        RunToTheEnd(*manager, list_);
        EXPECT_EQ(task->GetState(), c.state) << task->StatusText();
        TTaskDataSource grid(manager.get(), &project_);   // its result column tells of a reboot still needed
        grid.GetValue(task, TaskColumn::Result);
        if (!c.status.empty()) {
            EXPECT_EQ(task->StatusText(), c.status);
        }
        EXPECT_THAT(Sent(*emulator, {"CONFIG RESTORE", "HA SYNC", "SYSTEM REBOOT"}), ElementsAreArray(c.sent));
        if (c.file == 0) {
            EXPECT_EQ(emulator->uploads().size(), 1u);
        }
        ++index;
    }
}

TEST_F(BackupTasks, ThePartitionCopyWaitsLongerThenReadsThePartitionsAgain)
{
    struct Case {
        const char* name;
        int commandVersion;
        std::string partition;   // the client's running partition as last collected
        std::vector<std::string> sent;
        TTaskState state = TaskState::Finished;
        std::string status = {};
    };
    const Case cases[] = {
        {"current firmware", 9, "Main",
         {"SYSTEM CLONE type=DUMP fwserial=local", "COCKPIT GETINFOS", "SYSTEM CLONE"}},
        {"older firmware", 7, "Backup", {"SYSTEM CLONE DUMP", "COCKPIT GETINFOS", "SYSTEM CLONE"}},
        {"a single partition", 9, "None", {}, TaskState::Aborted, GlobalTranslationContainer().GetMessage(1456)},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The copy takes longer than the project's read time-out: it is raised for the copy alone.
        appliance::ApplianceEmulator* emulator = Appliance(index, [&](appliance::Config& config) {
            config.commandVersion = c.commandVersion;
            config.faults.push_back({"SYSTEM CLONE *DUMP*", appliance::FaultKind::Delay, 3000});
        });
        TClient* client = Client(index, c.commandVersion);
        client->Attributs().SetValue("CurrentPartition", c.partition);
        auto manager = Manager();
        manager->TimeoutForRead = 2;
        auto* task = new TPartitionUpdateTask(manager.get(), &list_, client);
        manager->AddTask(task);
        RunToTheEnd(*manager, list_);
        EXPECT_EQ(task->GetState(), c.state) << task->StatusText();
        if (!c.status.empty()) {
            EXPECT_EQ(task->StatusText(), c.status);
        }
        EXPECT_THAT(Sent(*emulator, {"SYSTEM CLONE", "COCKPIT GETINFOS"}), ElementsAreArray(c.sent));
        if (c.state == TaskState::Finished) {
            EXPECT_EQ(task->Session().GetTimeOut(TTimeOutKind::Read), 2);   // put back after the copy
        }
        ++index;
    }
}

TEST_F(BackupTasks, ThirtyAppliancesAreBackedUpEightAtATime)
{
    configFolder_ = backups_;
    auto manager = Manager(8);
    for (int i = 0; i < 30; ++i) {
        Appliance(i);
        manager->AddTask(new TBackupConfigTask(manager.get(), &list_, Client(i, 9), ""));
    }
    RunToTheEnd(*manager, list_);
    EXPECT_TRUE(manager->AllSucceeded());
    EXPECT_LE(count_.peak(), 8);
    std::vector<std::string> expected;
    for (int i = 0; i < 30; ++i) {
        const std::string serial = appliance::ApplianceFarm::serialOf(i);
        expected.push_back(serial + "/" + serial + "_2026_12_27_14_05_09.tv");
    }
    EXPECT_THAT(BackupFiles(backupsOnDisk_), ElementsAreArray(expected));
}

} // namespace
