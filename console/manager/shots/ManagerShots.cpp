// Draws the manager view (disconnected with each state of the address book,
// connected to an emulated appliance), the reconnection window, the start choice and the about box
// into PNG files for a person to look at: cockpit-manager-shots FOLDER.
#include "console/manager/DManagerModules.h"
#include "console/manager/FManagerView.h"
#include "console/manager/frManagerConnected.h"
#include "console/manager/FRW4FW.h"
#include "console/manager/FWait4Reco.h"
#include "console/manager/frManagerDisconnect.h"

#include "console/project/OConfig.h"
#include "console/project/OObjects.h"
#include "console/project/OProject.h"
#include "console/shell/FAbout.h"
#include "console/shell/FBeginChoice.h"
#include "console/shell/FMain.h"
#include "console/shell/OViewContext.h"

#include "firewall/modules/src/OConnectClient.h"
#include "firewall/modules/src/OSessionPool.h"
#include "tests/appliance/ApplianceEmulator.h"
#include "tests/support/SealibTrust.h"
#include "tests/support/WindowShots.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace {

// Binary mode hands back the bytes of the file unchanged. A file that cannot be opened gives an
// empty string, because the stream iterators then start at their end.
std::string ReadText(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Replaces what the file held. The temporary stream is closed at the end of the statement, so the
// emulator finds the whole text when it starts.
void WriteText(const std::filesystem::path& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

// A book of a region's appliances; the first is the emulated one.
std::string SaveBook(const std::string& path, const std::string& password, const std::string& address)
{
    TProject book;
    const struct {
        const char *name, *address, *serial;
    } entries[] = {
        {"paris-edge-01", address.c_str(), "V200A1206000117"}, {"paris-edge-02", "192.168.10.253", "V200A1206000118"},
        {"lyon-core", "10.20.0.1", "V500XA1309000042"},         {"branch-9", "172.16.9.1", "V50A0911000731"},
        {"branch-12", "172.16.12.1", "V50A0911000805"},          {"nantes-dmz", "10.44.0.1", "V100A1104000233"},
    };
    for (const auto& entry : entries) {
        auto client = std::make_unique<TClient>(entry.name);
        client->SetAddress(entry.address);
        client->SetLogin("admin");
        client->SetPassword("admin");
        client->SetSerial(entry.serial);
        book.AddClient(std::move(client));
    }
    // The password alone decides how the page shows the book later: with "Sesame-2026" it comes up
    // locked, with an empty one it opens at once.
    book.Save(path, password);
    return path;
}

bool Save(QWidget& window, const QString& file)
{
    // Pending layout and paint events are delivered first, so that the grab shows the window as it
    // stands after the last change and not halfway through it.
    QApplication::processEvents();
    return SaveShot(window.grab(), file);
}

} // namespace

// Returns 2 when the emulator does not start or its authority is not accepted, 1 when at least one
// picture could not be saved, and 0 otherwise.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QString folder = ShotsFolder(argc, argv);
    bool ok = true;

    // The master appliance of a high-availability pair with its slave peer, with
    // automatic updates on and no DNS server, and an address book of a region.
    QTemporaryDir work;
    namespace fs = std::filesystem;
    // The fixtures are edited below, so a copy in the temporary folder is used and the defaults
    // shared with the tests stay as they are.
    const fs::path fixtures = work.filePath("fixtures").toStdString();
    fs::copy(appliance::ApplianceEmulator::defaultFixtures(), fixtures, fs::copy_options::recursive);
    std::string property = ReadText(fixtures / "system-property.txt");
    // The lengths count the text replaced: 4 for HA=0, and 15 for Name="emulated" with its two
    // quotes. Both texts must be in the fixture, as replace throws std::out_of_range when find has
    // returned npos.
    property.replace(property.find("HA=0"), 4, "HA=1");
    property.replace(property.find("Name=\"emulated\""), 15, "Name=\"paris-edge-01\"");
    WriteText(fixtures / "system-property.txt", property);
    const fs::path state = work.filePath("state").toStdString();
    fs::copy(appliance::ApplianceEmulator::defaultState(), state, fs::copy_options::recursive);
    WriteText(state / "dns.txt", "[dns]\nstate=on\nredirect=off\nrandomserverorder=off\ncacheSize=1048576\n"
                                 "cacheMaxSize=10485760\n");
    WriteText(state / "ha.txt", "[ha]\nState=1\nRole=1\n");
    WriteText(state / "autoupdate.txt", "[autoupdate]\nversion=1.0\n[component Antispam]\nstate=1\nperiod=60\n"
                                        "retries=3\nurl=https://update.example.net/\n");
    appliance::Config config;
    config.fixtures = fixtures.string();
    config.state = state.string();
    config.commandVersion = 7;
    config.serial = "V200A1206000117";
    config.haPeer = appliance::Config::HaPeer{"V200A1206000118", "7.4.2.0", "7.3.9.0"};
    appliance::ApplianceEmulator emulator(config);
    std::string error;
    // The authority is handed over only after a successful start, by the order of the two
    // conditions. When that second step fails, the error text printed is still empty.
    if (!emulator.start(&error) || !TrustEmulatorInSealib(emulator.ca())) {
        std::fprintf(stderr, "no appliance: %s\n", error.c_str());
        return 2;
    }
    RegisterManagerView();
    // Both are declared outside the block of the main window, so they are destroyed after it. The
    // window's session callbacks refer to them.
    TTCPClientList threads;
    TSessionList pool(&threads);
    pool.Port = emulator.port();
    {
        TforMain main(false);
        main.InstallSessionCallbacks(threads, pool);
        // Answers the serial number question with yes; a modal question would stop this unattended
        // run.
        main.AskSerial = [](const std::string&, bool) { return true; };
        main.resize(1000, 700);
        main.show();
        main.DisplayView(vtManager, true);
        auto* view = qobject_cast<TforManagerView*>(main.Views().FindViewForm(vtManager));
        const std::string locked = SaveBook(work.filePath("west.ckp").toStdString(), "Sesame-2026", emulator.address());
        const std::string opened = SaveBook(work.filePath("region.ckp").toStdString(), std::string(), emulator.address());
        // Nothing writes none.ckp, so loading it leads to the page without a book.
        main.Project().KeepFile(work.filePath("none.ckp").toStdString(), std::string());
        LoadManagerProject(main.Project(), true);
        view->ShowPage();
        TfrmManagerDirect& direct = *view->frmDisconnect->frmMngDirect;
        direct.edConnectHost->setText(QString::fromStdString(emulator.address()));
        direct.edConnectUser->setText("admin");
        direct.edConnectPass->setText("admin");
        // The hint is normally changed by the focus. Calling the handler directly picks the user
        // name's hint whatever field has the focus.
        view->frmDisconnect->GenericControlEnter(direct.edConnectUser);
        // The operator &= still runs the call on its right, so one failed picture is remembered
        // and the later ones are drawn all the same.
        ok &= Save(main, folder + "/manager-disconnected.png");
        main.Project().KeepFile(locked, std::string());
        LoadManagerProject(main.Project(), true);
        view->ShowPage();
        view->frmDisconnect->GenericControlEnter(direct.edConnectHost);
        ok &= Save(main, folder + "/manager-book-locked.png");
        main.Project().KeepFile(opened, std::string());
        LoadManagerProject(main.Project(), true);
        view->ShowPage();
        auto* grid = view->frmDisconnect->frmMngAddrBook->frmMngAddrBookGrid->vtAddrBook;
        // The grid is sorted by name: the two branch appliances take rows 0 and 1, so row 2 is
        // lyon-core.
        grid->setCurrentIndex(grid->model()->index(2, 0));
        ok &= Save(main, folder + "/manager-book-opened.png");
        // The client is looked up in the loaded project. The objects made in SaveBook were gone
        // when that function returned.
        view->ConnectClient(main.Project().Clients().FindByName("paris-edge-01", false));
        view->frmConnected->RefreshBoxes(rfPeer);   // as the peer watch does
        TfrmManagerModules& tree = *view->frmConnected->frmMngModules;
        for (int group : {1, 3})
            tree.vtModules->expand(tree.FindNode(group)->index());
        tree.vtModules->setCurrentIndex(tree.FindNode(23)->index());
        ok &= Save(main, folder + "/manager-connected.png");
        for (QMenu* menu : {main.miFirewall, main.miMaintenance, main.miApplications}) {
            // popup returns at once, where exec would wait for a choice, so the open menu can be
            // grabbed. It also emits aboutToShow, on which the entries are brought up to date.
            menu->popup(main.mapToGlobal(QPoint(60, 24)));
            // The mnemonic mark is dropped and the title put in lower case for the file name:
            // "&Tools" would give manager-menu-tools.png.
            ok &= Save(*menu, folder + "/manager-menu-" + menu->title().remove('&').toLower() + ".png");
            menu->hide();
        }

        TforWaitForReconnexion wait(emulator.address(), rrFirmwareUpdate, &main);
        wait.show();
        // With the timer stopped, nothing overwrites the fixed elapsed time of 95 seconds, and the
        // picture is the same at each run.
        wait.frWaitForFirewall1->timWaitForFirewall->stop();
        wait.frWaitForFirewall1->labElapsedTime->setText(
            QString::fromStdString(TfrWaitForFirewall::ElapsedText(95)));
        ok &= Save(wait, folder + "/reconnection-update.png");
        wait.hide();
        TforWaitForReconnexion reboot(emulator.address(), rrReboot, &main);
        reboot.show();
        reboot.frWaitForFirewall1->timWaitForFirewall->stop();
        reboot.frWaitForFirewall1->labElapsedTime->setText(QString::fromStdString(TfrWaitForFirewall::ElapsedText(12)));
        ok &= Save(reboot, folder + "/reconnection-reboot.png");
        reboot.hide();
        // The sessions are closed while the main window and its project still exist. At the end of
        // the block both go, and with them the clients the sessions belong to.
        pool.Clear();
    }
    {
        TGlobalConfig settings;
        TforBeginChoice choice("/home/admin/Projects/Western region sites.ckp", settings, nullptr);
        choice.show();
        ok &= Save(choice, folder + "/start-choice.png");
        TforAbout about;
        PrepareAboutBox(about);
        about.show();
        ok &= Save(about, folder + "/about.png");
    }
    return ok ? 0 : 1;
}
