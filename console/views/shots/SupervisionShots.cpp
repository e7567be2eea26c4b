// Draws the supervision comparison window for a person to look at: an
// emulated appliance whose configuration changed since two validated backups
// on disk, its modified, added and deleted files listed:
// cockpit-supervision-shots FOLDER (test build only).
#include "console/views/FSuperviseModifiedFiles.h"

#include "console/project/OConfig.h"
#include "console/project/OObjects.h"
#include "console/project/OProject.h"
#include "console/shell/OViewContext.h"

#include "commonlib/ZelDateTime.h"
#include "securechannel/backupfile.h"
#include "tests/appliance/ApplianceFarm.h"
#include "tests/appliance/Archive.h"
#include "tests/support/WindowShots.h"

#include <QApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace {

void WriteValidatedBackup(const std::string& folder, const std::string& serial, const std::string& date,
                          const appliance::ArchiveFiles& files)
{
    const std::string header = "[BACKUP]\nalgo=1\ndate=" + date + "\nmodel=TVL500\nversion=9.1.0.0\nserial=" + serial +
                               "\ncontent=all\nadvanced=0\ntype=GENERIC\nvalidated=1\n";
    std::string sealed;
    securechannel::backup::seal(header, appliance::packTarGz(files), appliance::Config().genericBackupKey, sealed,
                                1000);
    std::string name = date.substr(0, 10);
    std::filesystem::create_directories(folder + serial);
    std::ofstream(folder + serial + "/" + serial + "_" + name + ".tv", std::ios::binary) << sealed;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QString out = ShotsFolder(argc, argv);
    QTemporaryDir work;
    const std::string root = work.path().toStdString() + "/";
    std::filesystem::create_directories(root + "state");
    std::ofstream(root + "state/network.txt") << "[interface lan]\nip=10.1.0.254\nmask=255.255.255.0\n";
    std::ofstream(root + "state/filter.txt") << "[rule 1]\naction=pass\nfrom=lan\nto=dmz\n";
    std::ofstream(root + "state/vpn-partners.txt") << "[peer lyon]\naddress=198.51.100.7\n";

    appliance::ApplianceFarm farm;
    std::string error;
    if (!farm.add(0, [&](appliance::Config& c) { c.state = root + "state"; }, &error)) {
        std::fprintf(stderr, "no appliance: %s\n", error.c_str());
        return 1;
    }
    TGlobalConfig config;
    config.BackupFolder = root + "backups/";
    const std::string serial = appliance::ApplianceFarm::serialOf(0);
    WriteValidatedBackup(config.BackupFolder.Bytes(), serial, "2026-11-02 22:10:00",
                         {{"network.txt", "[interface lan]\nip=10.1.0.1\n"}, {"filter.txt", "[rule 1]\n"}});
    WriteValidatedBackup(config.BackupFolder.Bytes(), serial, "2026-12-14 21:45:00",
                         {{"network.txt", "[interface lan]\nip=10.1.0.1\nmask=255.255.255.0\n"},
                          {"filter.txt", "[rule 1]\naction=pass\n"},
                          {"usr/Firewall/ConfigFiles/Global/alarm", "level=minor\n"}});

    TProject project;
    TViewContext views;
    QWidget main;
    views.MainForm = &main;
    views.Project = &project;
    TTCPClientList threads;
    threads.OnSerialCheck = [](TTcpClientItem*, void*, const std::string&) { return true; };
    threads.OnAcceptVersion = [](TTcpClientItem*, TCommandVersion, bool& accepted) { accepted = true; };
    auto owned = std::make_unique<TClient>("paris-core");
    owned->SetAddress(appliance::ApplianceFarm::address(0));
    owned->SetLogin("admin");
    owned->SetPassword("admin");
    owned->Attributs().SetValue("CommandVersion", "9");
    owned->Attributs().SetValue("Serial", serial);
    TClient* client = project.AddClient(std::move(owned));
    client->SuperviseFirewallCheckDate = NowGMT() - 3.25;
    for (const char* file : {"network.txt", "filter.txt", "vpn-partners.txt", "usr/Firewall/ConfigFiles/Global/alarm"})
        client->ModifiedFiles.Add(file);

    TUpdateManagerEnvironment environment;
    environment.Project = &project;
    environment.Config = &config;
    environment.Views = &views;
    environment.Threads = &threads;
    TforSuperviseModifiedFiles form(environment);
    form.Setup(*client);
    const bool saved = ShowAndShoot(form, out + "/supervision.png");
    threads.AbortAll();
    return saved ? 0 : 1;
}
