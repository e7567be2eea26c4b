// Draws the backup selection and the backup category selection, filled with
// realistic data, into PNG files for a person to look at:
// cockpit-backup-shots FOLDER.
#include "console/dialogs/FBackupCategorySelection.h"
#include "console/dialogs/FBackupSelection.h"

#include "console/tasks/OBackupRestoreConfigTask.h"

#include "console/project/OObjects.h"
#include "console/project/OProject.h"

#include "tests/support/WindowShots.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <filesystem>
#include <fstream>

namespace {

// The categories an appliance of the current firmware offers for a restore.
const char* const kDescription =
    "[Config]\n"
    "list=network,object,filter,vpn,ldap,global,urlfiltering,sslfiltering,secure,autoupdate,services,pvm\n"
    "list_adv=network,object,filter,vpn,ldap,global,urlfiltering,sslfiltering,mailfiltering,secure,autoupdate,"
    "services,dhcp,ntp,dns,snmp,cert,qos,auth,webadmin,log,route,antispam,communication,system,pvm\n"
    "vpn=vpn-ipsec,vpn-ssl,vpn-pptp\n"
    "[Data]\n"
    "list_adv=urlgroup,pattern\n";

void WriteBackup(const std::string& path, const std::string& serial, const std::string& model,
                 const std::string& version, const std::string& date, bool validated)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::string bytes = "[BACKUP]\nalgo=1\ndate=" + date + "\nmodel=" + model + "\nversion=" + version +
                        "\nserial=" + serial + "\ncontent=all\ntype=GENERIC\n" + (validated ? "validated=1\n" : "");
    // resize would also cut a longer header, so the header text must stay below 1024 bytes; the
    // ones built here are far shorter.
    bytes.resize(1024, '\0');
    bytes += std::string(4096, 'x');
    // Binary mode keeps line ends as written, so the body starts at byte 1024 on every platform.
    std::ofstream(path, std::ios::binary) << bytes;
}

} // namespace

// Everything shown is built in memory or in a temporary folder, so a run needs no appliance and no
// stored project.
int main(int argc, char** argv)
{
    // Qt requires the application object before any widget is created.
    QApplication app(argc, argv);
    const QString folder = ShotsFolder(argc, argv);
    bool ok = true;

    TProject project;
    const char* sites[][3] = {{"paris-core", "V50XXA0000001", "9.1.0.0"},
                              {"lyon-branch", "V50XXA0000002", "9.0.2.0"},
                              {"lille-dmz", "V50XXA0000107", "8.0.1.0"}};
    for (const auto& site : sites) {
        auto client = std::make_unique<TClient>(site[0]);
        client->Attributs().SetValue("Serial", site[1]);
        client->Attributs().SetValue("Firmware", site[2]);
        client->Attributs().SetValue("CommandVersion", "9");
        project.AddClient(std::move(client));
    }
    // The folder is deleted with this object, which is declared before both windows and so
    // outlives them.
    QTemporaryDir backups;
    const std::string root = backups.path().toStdString() + "/";
    WriteBackup(root + "V50XXA0000001/V50XXA0000001_2026_12_20_22_00_00.tv", "V50XXA0000001", "TVL1000", "9.1.0.0",
                "2026-12-20 22:00:00", true);
    WriteBackup(root + "V50XXA0000001/V50XXA0000001_2026_12_27_14_05_09.tv", "V50XXA0000001", "TVL1000", "9.1.0.0",
                "2026-12-27 14:05:09", false);
    WriteBackup(root + "V50XXA0000002/V50XXA0000002_2026_11_02_08_30_00.tv", "V50XXA0000002", "TVM220", "9.0.2.0",
                "2026-11-02 08:30:00", true);
    WriteBackup(root + "V50XXA0000107/V50XXA0000107_2026_10_15_19_45_12.tv", "V50XXA0000107", "TVS25", "8.0.1.0",
                "2026-10-15 19:45:12", false);
    // This serial belongs to none of the three clients above, so the scan also meets a backup
    // without a matching client.
    WriteBackup(root + "V50XXA0000219/V50XXA0000219_2026_12_24_07_15_00.tv", "V50XXA0000219", "TVL520", "9.1.0.0",
                "2026-12-24 07:15:00", true);
    // Scanning has to follow the writing, as files added later would not be found by this call.
    project.BackupFiles.ScanFolder(root);

    TforBackupSelection selection(project);
    selection.Setup(nullptr, project.Clients().GetClient(0));
    // Index 1 is the second top-level row, counted from 0.
    selection.tvMain->setCurrentItem(selection.tvMain->topLevelItem(1));
    // The &= operator does not short-circuit, so a failed first picture still lets the second one
    // be drawn, and the exit code reports either failure.
    ok &= ShowAndShoot(selection, folder + "/backup-selection.png");

    TTCPClientList list;
    TBackupManager manager(&list, 1, &project, root);
    auto* task = new TBackupRestoreConfigTask(&manager, &list, project.Clients().GetClient(0));
    manager.AddTask(task);
    // Two of the three vpn entries are named and vpn-pptp is left out, so the group is only partly
    // chosen; urlgroup comes from the Data section.
    task->Categories = "network,object,vpn-ipsec,vpn-ssl,urlgroup";
    task->RebootIfNeeded = true;
    TSections description;
    description.SetTextStr(kDescription);
    TforBackupCategorySelection categories;
    categories.Setup(description, true, false, 9, task);
    ok &= ShowAndShoot(categories, folder + "/backup-categories.png");
    return ok ? 0 : 1;
}
