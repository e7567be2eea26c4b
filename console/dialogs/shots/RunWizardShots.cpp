// Draws the restore wizard's pages (date, categories of a backup to restore)
// and the backup and script wizards with a dozen appliances, into PNG files
// for a person to look at: cockpit-wizard-shots FOLDER.
#include "console/dialogs/FConfBackupWizard.h"
#include "console/dialogs/FConfRestoreWizard.h"
#include "console/dialogs/FScriptWizard.h"

#include "console/project/OConfig.h"
#include "console/project/OObjects.h"
#include "console/project/OProject.h"

#include "commonlib/AnsiText.h"
#include "tests/support/WindowShots.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

#include <filesystem>
#include <fstream>

// Builds a project of twelve appliances and a made-up backup file in a temporary folder, then
// walks the backup, restore and script wizards through some of their pages. All three wizards get
// the same project, settings and client list. Pages are reached by clicking the wizard's own Next
// button, so each wizard has to be given what a page needs before the click.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QString folder = ShotsFolder(argc, argv);
    // The folder and its contents are deleted when this object goes out of scope. It is declared
    // before the wizards, so they are gone by then.
    QTemporaryDir work;
    const std::string root = work.path().toStdString() + "/";
    TProject project;
    project.SuperviceConfigState = true;
    TGlobalConfig config;
    config.BackupFolder = root + "backups/";
    config.ScriptFolder = root + "scripts/";
    std::filesystem::create_directories(config.BackupFolder.Bytes());
    TClientList clients;
    const char* const names[] = {"paris-core", "paris-dmz", "lyon-gw", "marseille-gw", "lille-branch", "nantes-branch",
                                 "bordeaux-gw", "toulouse-dc", "nice-shop", "rennes-lab", "grenoble-lab", "brest-port"};
    int index = 0;
    for (const char* name : names) {
        auto client = std::make_unique<TClient>(name);
        client->SetAddress("10.20." + std::to_string(index / 4) + "." + std::to_string(index + 1));
        client->Enabled = index != 4;   // drawn red
        clients.Add(project.AddClient(std::move(client)));
        ++index;
    }
    // The serial names both the folder and the file, and the date in the file name is the one in
    // the header below. The three must be changed together.
    const std::string backup = root + "backups/TV5A0917C0100001/TV5A0917C0100001_2026_12_20_22_00_00.tv";
    std::filesystem::create_directories(std::filesystem::path(backup).parent_path());
    std::string bytes = "[BACKUP]\nalgo=1\ndate=2026-12-20 22:00:00\nmodel=TVL500\nversion=9.1.0.0\n"
                        "serial=TV5A0917C0100001\ncontent=network,object,filter,vpn,global,pattern,urlgroup\n"
                        "advanced=2\n";
    // Zero bytes pad the text header to exactly 1024 bytes, and 2048 filler bytes follow, 3072 in
    // all. A header longer than 1024 would be cut here.
    bytes.resize(1024, '\0');
    bytes += std::string(2048, 'x');
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // restore wizard reads it.
    std::ofstream(backup, std::ios::binary) << bytes;

    bool ok = true;
    {
        TforConfBackupWizard wizard(project, &config, &clients);
        ok &= ShowAndShoot(wizard, folder + "/backup-wizard-firewalls.png");
        wizard.memComment->setPlainText("Before the January policy change");
        wizard.bNext->click();
        ok &= ShowAndShoot(wizard, folder + "/backup-wizard-folder.png");
    }
    {
        TforConfRestoreWizard wizard(project, &config, &clients);
        wizard.rgFromSpecifiedFile->setChecked(true);
        // Returns the prepared path in place of a file chosen by the user. It must be set before
        // the click on the next line, which asks for the file.
        wizard.ChooseBackupFile = [&] { return backup; };
        wizard.BeSelectFile->click();
        ok &= ShowAndShoot(wizard, folder + "/restore-wizard-date.png");
        // Two clicks lead from the date page to the categories, with no picture in between.
        wizard.bNext->click();
        wizard.bNext->click();
        ok &= ShowAndShoot(wizard, folder + "/restore-wizard-categories.png");
    }
    {
        const std::string script = config.ScriptFolder.Bytes() + "housekeeping.tsc";
        // Only the backup folder was created above, and a stream does not create missing folders.
        std::filesystem::create_directories(config.ScriptFolder.Bytes());
        std::ofstream(script) << "SYSTEM IDENT\n";
        TforScriptWizard wizard(project, &config, &clients);
        wizard.ediScript->setText(AnsiToQString(script));
        ok &= ShowAndShoot(wizard, folder + "/script-wizard.png");
    }
    return ok ? 0 : 1;
}
