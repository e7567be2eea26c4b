// Draws the manager view (connected to an emulated appliance and
// disconnected), the reconnection window, the start choice and the about box
// into PNG files for a person to look at: cockpit-manager-shots FOLDER.
#include "console/manager/FManagerView.h"
#include "console/manager/FRW4FW.h"
#include "console/manager/FWait4Reco.h"

#include "console/project/OConfig.h"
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
#include <QTimer>

#include <cstdio>

namespace {

bool Save(QWidget& window, const QString& file)
{
    QApplication::processEvents();
    return SaveShot(window.grab(), file);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QString folder = ShotsFolder(argc, argv);
    bool ok = true;

    appliance::Config config;
    config.fixtures = appliance::ApplianceEmulator::defaultFixtures();
    config.commandVersion = 7;
    config.serial = "V200A1206000117";
    appliance::ApplianceEmulator emulator(config);
    std::string error;
    if (!emulator.start(&error) || !TrustEmulatorInSealib(emulator.ca())) {
        std::fprintf(stderr, "no appliance: %s\n", error.c_str());
        return 2;
    }
    RegisterManagerView();
    TTCPClientList threads;
    TSessionList pool(&threads);
    pool.Port = emulator.port();
    {
        TforMain main(false);
        main.InstallSessionCallbacks(threads, pool);
        main.AskSerial = [](const std::string&, bool) { return true; };
        main.resize(1000, 700);
        main.show();
        main.DisplayView(vtManager, true);
        auto* view = qobject_cast<TforManagerView*>(main.Views().FindViewForm(vtManager));
        view->edAddress->setText(QString::fromStdString(emulator.address()));
        view->edLogin->setText("admin");
        view->edPassword->setText("admin");
        ok &= Save(main, folder + "/manager-disconnected.png");
        view->ConnectWith({emulator.address(), "admin", "admin", false, false});
        ok &= Save(main, folder + "/manager-connected.png");

        TforWaitForReconnexion wait(emulator.address(), rrFirmwareUpdate, &main);
        wait.show();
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
