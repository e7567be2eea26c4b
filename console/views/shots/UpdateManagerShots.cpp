// Draws the update manager's firmware, backup, restore and script windows over
// a project of a dozen appliances, their rows in the states of a run, into
// PNG files for a person to look at:
// cockpit-update-manager-shots FOLDER.
#include "console/views/FUpdateManager.h"

#include "console/tasks/OBackupRestoreConfigTask.h"
#include "console/tasks/OScriptTask.h"

#include "console/project/OConfig.h"
#include "console/project/OObjects.h"
#include "console/project/OProject.h"
#include "console/shell/OViewContext.h"

#include "tests/support/WindowShots.h"

#include "commonlib/MessageTable.h"
#include "compo/ZelMessageDlg.h"

#include <QApplication>
#include <QTableView>
#include <QTemporaryDir>

#include <filesystem>
#include <fstream>

namespace {

struct TSite {
    const char* name;
    const char* address;
    const char* firmware;
    const char* productModel;
    const char* serial;
};
const TSite kSites[] = {
    {"paris-core", "10.1.0.1", "9.1.0.0", "TVL500", "TV5A0917C0100001"},
    {"paris-dmz", "10.1.0.2", "9.1.0.0", "TVL500", "TV5A0917C0100002"},
    {"lyon-gw", "10.2.0.1", "9.0.2.0", "TVM200", "TVM20917C0200011"},
    {"marseille-gw", "10.3.0.1", "9.1.0.0", "TVM200", "TVM20917C0300021"},
    {"lille-branch", "10.4.0.1", "8.0.1.0", "TVS20", "TVS20917C0400031"},
    {"nantes-branch", "10.5.0.1", "9.1.0.0", "TVS20", "TVS20917C0500041"},
    {"bordeaux-gw", "10.6.0.1", "9.0.2.0", "TVM200", "TVM20917C0600051"},
    {"toulouse-dc", "10.7.0.1", "9.1.0.0", "TVX5000", "TVX50917C0700061"},
    {"nice-shop", "10.8.0.1", "9.1.0.0", "TVS10", "TVS10917C0800071"},
    {"rennes-lab", "10.9.0.1", "9.1.0.0", "TVVX1", "TVVX10917C090081"},
};

void WriteBackup(const std::string& path, const std::string& serial, const std::string& version,
                 const std::string& date, const std::string& content)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::string bytes = "[BACKUP]\nalgo=1\ndate=" + date + "\nmodel=TVL500\nversion=" + version + "\nserial=" +
                        serial + "\ncontent=" + content + "\ntype=GENERIC\n";
    bytes.resize(1024, '\0');
    bytes += std::string(4096, 'x');
    std::ofstream(path, std::ios::binary) << bytes;
}

std::unique_ptr<TResourceItem> Resource(const std::string& version, int model)
{
    auto item = std::make_unique<TResourceItem>();
    item->Product = prFirmware;
    item->Version.SetAsString(version);
    item->Model = static_cast<uint8_t>(model);
    item->Branch = 6;
    item->Branding = 1;
    item->FileBroken = false;
    item->Extension = "maj";
    return item;
}

// Rows in the states a run leaves them in: done, working at a part, waiting, stopped.
void ShowRunStates(TforUpdateManager& form, const char* failure)
{
    TTaskDataSource& rows = form.DataSource();
    for (int row = 0; row < rows.rowCount(); ++row) {
        TCustomTask* task = rows.GetTask(row);
        switch (row % 5) {
        case 0: task->SetState(TaskState::Finished); break;
        case 1:
            task->SetState(TaskState::Working);
            task->SetProgress(45 + row, 100);
            task->SetStatusText("Transfer in progress...");
            break;
        case 2: task->SetState(TaskState::Queued); break;
        case 3:
            task->SetState(TaskState::Aborted);
            task->SetStatusText(failure);
            break;
        default: break;
        }
    }
    rows.Refresh();
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QString folder = ShotsFolder(argc, argv);
    QTemporaryDir work;
    const std::string root = work.path().toStdString() + "/";

    TProject project;
    project.WebSettings.SiteOfflineMode = true;
    project.SuperviceConfigState = true;
    project.UpdateFolder = root + "updates/";
    project.ScriptFileName = root + "scripts/housekeeping.tsc";
    project.BackupInfo.Comment = "Before the January policy change";
    project.RestoreInfo.Categories = "network,object,filter";
    TGlobalConfig config;
    config.BackupFolder = root + "backups/";
    config.ScriptFolder = root + "scripts/";
    std::filesystem::create_directories(config.ScriptFolder.Bytes());
    std::ofstream(project.ScriptFileName.Bytes()) << "SYSTEM IDENT\n";
    int index = 0;
    for (const TSite& site : kSites) {
        auto client = std::make_unique<TClient>(site.name);
        client->SetAddress(site.address);
        client->SetLogin("admin");
        client->SetPassword("secret");
        client->Attributs().SetValue("Firmware", site.firmware);
        client->Attributs().SetValue("CommandVersion", std::to_string(TVersion(site.firmware).GetCommandVersion()));
        client->Attributs().SetValue("ProductModel", site.productModel);
        client->Attributs().SetValue("Model", "M");
        client->Attributs().SetValue("OEM", "Tavrik");
        client->Attributs().SetValue("Serial", site.serial);
        client->Attributs().SetValue("OtherPartitionVersion", "9.0.2.0");
        client->SuperviseFirewallCheckDate = index % 3 == 1 ? -1 : 46000;
        if (index % 3 == 2)
            client->ModifiedFiles.Add("Filter/slot3");
        if (index % 4 != 3)
            WriteBackup(config.BackupFolder.Bytes() + site.serial + "/" + site.serial + "_2026_12_20_22_00_00.tv", site.serial,
                        site.firmware, "2026-12-20 22:00:00", index % 2 ? "all" : "network,object,filter,pattern");
        TClient* added = project.AddClient(std::move(client));
        for (TUpdateKind kind : {ukFirmware, ukBackup, ukRestore, ukScript})
            AddUpdateItem(project.UpdateLists.GetList(kind))->ClientId = added->ID;
        ++index;
    }
    project.UpdateLists.GetList(ukBackup).GetItem(2)->BreakPoint = true;
    for (const char* version : {"9.1.2.0", "9.1.4.0", "9.0.5.0"})
        project.ResourceLists.Downloaded().Add(Resource(version, 2));
    project.ResourceLists.Downloaded().Add(Resource("9.1.4.0", 10));
    auto* custom = static_cast<TVersionUpdateItem*>(project.UpdateLists.GetList(ukFirmware).GetItem(5));
    custom->Storage = UpdateStorage::Custom;
    custom->FileName = root + "updates/custom/Firmware_9.1.5.0_Tavrik_M_Generic.maj";

    QWidget frame;
    TViewContext views;
    views.MainForm = &frame;
    views.Project = &project;
    TTCPClientList threads;
    const TUpdateManagerEnvironment environment{&project, &config, &views, &threads, {}, {}, {}};
    bool ok = true;
    struct TShot {
        TUpdateKind kind;
        const char* file;
        const char* failure;
    };
    for (const TShot& shot : {TShot{ukFirmware, "/update-firmware.png", nullptr},
                              TShot{ukBackup, "/update-backup-run.png", "Connection refused by the firewall"},
                              TShot{ukRestore, "/update-restore.png", nullptr},
                              TShot{ukScript, "/update-script-run.png", "Script file missing"}}) {
        TforUpdateManager* form = ShowUpdateManager(environment, shot.kind, {});
        if (!form)
            return 2;
        form->resize(1180, 560);
        if (shot.failure)
            ShowRunStates(*form, shot.failure);
        form->Grid->selectRow(1);
        ok &= ShowAndShoot(*form, folder + shot.file);
        delete form;
    }

    // The question before the views' selection joins a list that holds appliances already.
    TStringList captions;
    for (const char* caption : {"&Enqueue", "&Overwrite", "&Cancel"})
        captions.Add(caption);
    TForZelMessageDlg question(&captions);
    const TGlobalTranslationContainer& messages = GlobalTranslationContainer();
    question.Fill(messages.GetMessage(1614) + "\r\n" + messages.GetMessageFmt(1283, {3}), mtConfirmation,
                  mbYesNoCancel, false, taCenter, true);
    ok &= ShowAndShoot(question, folder + "/queue-question.png");
    return ok ? 0 : 1;
}
