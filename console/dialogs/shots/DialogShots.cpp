// Draws the console's dialogs, filled with realistic data, into PNG files for
// a person to look at: cockpit-dialog-shots FOLDER.
#include "compo/FAddressBookV2.h"
#include "console/dialogs/FBasicWait.h"
#include "console/dialogs/FFirewallFileExport.h"
#include "console/dialogs/FFirewallFileImport.h"
#include "console/dialogs/FLoadPassword.h"
#include "console/dialogs/FMultiParameters.h"
#include "console/dialogs/FProjectOptions.h"
#include "console/dialogs/FProjectPassword.h"
#include "console/dialogs/UfrmConfSupervise.h"
#include "compo/FSerialDialogs.h"
#include "console/dialogs/FTopoName.h"

#include "console/project/OProject.h"

#include "compo/TavrikEdit.h"
#include "tests/support/WindowShots.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTimer>

#include <cstdio>
#include <fstream>
#include <functional>

// Fills each dialog with sample data and saves a picture of it into the output folder, one dialog
// after another. A single project, loaded from the site table, feeds the options pages, the export
// dialog and the parameters editor. The address book and the client CSV are written to the output
// folder before the dialogs that work on them are built. The order matters near the end, because
// the last block changes a client that the earlier pictures show intact. Results are gathered in
// one flag, which becomes the exit code.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QString folder = ShotsFolder(argc, argv);
    // The &= on a bool does not short-circuit, so one failed picture leaves the others to be drawn
    // and still makes the program return 1.
    bool ok = true;

    TforTopoName topology;
    topology.edMain->setText("Paris - data centre");
    ok &= ShowAndShoot(topology, folder + "/topology-name.png");

    TforBasicWait wait;
    wait.labMsg->setText("Reading the backups of 12 appliances...");
    ok &= ShowAndShoot(wait, folder + "/basic-wait.png");

    TforLoadPassword load;
    load.ProjectFileName = "Branch offices.ckp";
    ok &= ShowAndShoot(load, folder + "/load-password.png");
    TforProjectPassword change;
    change.ProjectFileName = "/home/admin/projects/Branch offices.ckp";
    change.Password = "current";
    ok &= ShowAndShoot(change, folder + "/project-password.png");
    TforSerialUnknown serial;
    // The address is Lyon's in the site table below, and the serial matches no row there, so the
    // message fits the sample data.
    serial.memMessage->setPlainText("The appliance at 192.0.2.17 (Lyon) reports the serial V50XXA0000219, which no "
                                    "client of the project has.\n\nDo you want to record it for this client?");
    ok &= ShowAndShoot(serial, folder + "/serial-unknown.png");

    TProject project;
    // Columns are name, address, serial and description. The rows also feed the CSV further down,
    // and the row at index 3, Lille, is fetched again by its position in the last block.
    const char* sites[][4] = {{"Paris HQ", "192.0.2.1", "V50XXA0000001", "Main site, rack 4"},
                              {"Lyon", "192.0.2.17", "V50XXA0000002", "Branch office"},
                              {"Marseille port", "198.51.100.3", "V50XXA0000107", "Warehouse"},
                              {"Lille", "203.0.113.40", "V50XXA0000213", ""}};
    for (const auto& site : sites) {
        // The project takes ownership of the client, and the raw pointer it returns is used to
        // fill in the rest.
        TClient* client = project.AddClient(std::make_unique<TClient>(site[0]));
        client->SetAddress(site[1]);
        client->SetLogin("admin");
        client->SetPassword("s3cret!");
        client->SetSerial(site[2]);
        client->Description = site[3];
        client->Email = "noc@example.net";
    }
    project.AutomaticGetInfos = true;
    project.SuperviceConfigState = true;
    project.SuperviceConfigPasswordType = 1;
    project.SuperviceConfigPassword = "validate";
    project.SuperviceConfigComparisonExe = "/usr/bin/meld";
    // The rubric number goes into the file name, giving project-options-0.png and
    // project-options-2.png.
    for (int page : {0, 2}) {
        TforProjectOptions options(project);
        options.show();
        options.SelectRubric(page);
        ok &= ShowAndShoot(options, folder + QString("/project-options-%1.png").arg(page));
    }

    TAddressBookV2 book(false);
    struct Entry {
        TABItemCategory category;
        const char *name, *address, *login, *serial, *comment;
    };
    const Entry entries[] = {
        {acFirewall, "Paris HQ", "192.0.2.1", "admin", "V50XXA0000001", "Main site, rack 4"},
        {acFirewall, "Lyon", "192.0.2.17", "admin", "V50XXA0000002", "Branch office"},
        {acFirewall, "Marseille port", "198.51.100.3", "supervisor", "V50XXA0000107", "Warehouse"},
        {acCollector, "Log collector", "logs.example.net", "", "", "Syslog of every site"},
        {acDatabase, "Reports DB", "db.example.net", "report", "", ""},
    };
    // Each item gets the same password, even the collector, whose login is empty.
    for (const Entry& e : entries) {
        TABItem* item = book.AddItem(e.category);
        item->SetText(abfName, e.name);
        item->SetText(abfAddress, e.address);
        item->SetText(abfLogin, e.login);
        item->SetText(abfPassword, "s3cret!");
        item->SetText(abfSerial, e.serial);
        item->SetText(abfComment, e.comment);
    }
    // The book stays in the output folder beside the pictures. It is saved before the editor is
    // built, as the editor receives this path.
    const std::string bookFile = QDir(folder).filePath("book.dat").toStdString();
    book.Save(bookFile, false, "");
    TforAddressBookV2 editor(book, 0x0F, bookFile, true, true, -1);
    editor.LoadBook();
    ok &= ShowAndShoot(editor, folder + "/address-book.png");

    TforFirewallFileExport exporter(project.Clients());
    ok &= ShowAndShoot(exporter, folder + "/client-file-export.png");

    const std::string csv = QDir(folder).filePath("clients.csv").toStdString();
    {
        std::ofstream out(csv, std::ios::binary);
        for (const auto& site : sites)
            out << site[0] << ";" << site[1] << ";admin;s3cret!;" << site[2] << ";noc@example.net\r\n";
    }
    // The import gets an empty project of its own, since the first one already holds these four
    // clients.
    TProject target;
    TforFirewallFileImport importer(csv, target);
    // The separator must match the semicolons written above and is chosen before the preview is
    // loaded.
    importer.rbSemicolon->setChecked(true);
    importer.LoadPreview();
    ok &= ShowAndShoot(importer, folder + "/client-file-import.png");

    // The parameters editor of an appliance whose address is none, and the
    // refusal that OK shows over it.
    {
        TClient* lille = project.Clients().GetClient(3);
        lille->SetObjectType(11);
        // An IPv4 number ends at 255, so 300 makes this address invalid and gives OK something to
        // refuse.
        lille->SetAddress("300.1.1.1");
        TforMultiParameters parameters(project, false);
        parameters.Prepare(lille, kKindNone, ManagedApplianceKinds, false, nullptr);
        parameters.show();
        // A few rounds of event handling let pending layout and paint work finish before the grab.
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
        ok &= parameters.grab().save(folder + "/parameters.png");
        // The timer has to be set before the click on OK, because the click does not return while
        // the refusal box is open. The callback then runs inside the box's own event loop.
        QTimer::singleShot(300, [&] {
            QWidget* box = QApplication::activeModalWidget();
            // No modal widget, or only the editor itself, means that no refusal box came up, so
            // the run counts as failed.
            if (box == nullptr || box == &parameters) {
                ok = false;
                return;
            }
            ok &= box->grab().save(folder + "/parameters-refused-address-box.png");
            // Window 0 stands for the whole screen, so this picture shows the box over the editor,
            // while the grab before it holds the box alone.
            ok &= box->screen()->grabWindow(0).save(folder + "/parameters-refused-address.png");
            // Accepting the box ends its modal loop and lets the click on OK return. The cast is
            // unchecked, so the box has to be a QDialog.
            static_cast<QDialog*>(box)->accept();
        });
        parameters.bOK->click();
        std::printf("%s\n", qPrintable(folder + "/parameters-refused-address.png"));
    }

    return ok ? 0 : 1;
}
