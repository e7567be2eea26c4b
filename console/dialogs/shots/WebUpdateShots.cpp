// Draws the web update box and the program update check window, running
// against an emulated update server on loopback, into PNG files for a person
// to look at: cockpit-webupdate-shots FOLDER.
#include "compo/FInternetUpdate.h"
#include "console/dialogs/FWaitingWebUpdate.h"

#include "tests/support/WindowShots.h"
#include "tests/updateserver/UpdateServerEmulator.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>

#include <functional>

namespace {

using updateserver::UpdateServerEmulator;

bool WaitUntil(const std::function<bool()>& done, int ms = 30000)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < ms)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

std::string Line(const std::string& product, const std::string& version, int model, int branch,
                 const std::string& content, const std::string& url)
{
    return product + "," + version + ",1," + std::to_string(model) + "," + std::to_string(branch) + ",0," +
           UpdateServerEmulator::sha1(content) + "," + url;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QString folder = ShotsFolder(argc, argv);
    UpdateServerEmulator server;
    std::string error;
    if (!server.start(&error)) {
        std::printf("update server: %s\n", error.c_str());
        return 1;
    }
    THTTPConnectThread::TrustAuthorities(server.caPem());
    const std::string base = "https://" + server.serverAddress() + "bin/";
    const std::string installer(12 * 1024 * 1024, 'i'), firmware(6 * 1024 * 1024, 'f');
    server.configure([&](updateserver::Config& c) {
        c.files["/bin/Console_3.6.1.0_Tavrik__.exe"] = installer;
        c.files["/bin/Firmware_9.1.2.0_Tavrik_M_Europe.maj"] = firmware;
        c.chunkDelayMs = 4;
        c.resourceAnswer = Line("admin_console", "3.6.1.0", 0, 0, installer, base + "Console_3.6.1.0_Tavrik__.exe") +
                           "\n" + Line("admin_console", "3.5.2.0", 0, 0, "old", base + "Console_3.5.2.0_Tavrik__.exe") +
                           "\n" + Line("admin_console", "3.3.0.0", 0, 0, "older", base + "c.exe") + "\n" +
                           Line("firmware_update", "9.1.2.0", 2, 1, firmware,
                                base + "Firmware_9.1.2.0_Tavrik_M_Europe.maj") + "\n" +
                           Line("firmware_update", "8.3.1.0", 2, 1, "fw 8.3", base + "f83.maj") + "\n" +
                           Line("firmware_update", "9.2.0.0", 4, 1, "another model's", base + "f92.maj") + "\n";
        c.branches = {{"V50XXA0F0000031", 1}};
    });
    QTemporaryDir updates;
    TResourceLists lists;
    TWebUpdateContext context;
    context.Settings.ServerProtoPrefix = "https://";
    context.Settings.ServerAddress = server.serverAddress();
    context.Settings.ServerAccount = "netadmin";
    context.Settings.ServerPassword = "secret";
    context.UpdateFolder = updates.path().toStdString() + "/";
    context.Lists = &lists;
    bool ok = true;

    {
        TforInternetUpdate window(context);
        window.Version.SetAsString("3.4.0.812");
        window.show();
        ok &= WaitUntil([&] { return window.cbInternetVersions->isVisible(); });
        ok &= SaveShot(window.grab(), folder + "/internet-update-versions.png");
        window.bOK->click();
        ok &= WaitUntil([&] {
            return window.pbProgress->maximum() > 1000000 && window.pbProgress->value() > window.pbProgress->maximum() / 3;
        });
        ok &= SaveShot(window.grab(), folder + "/internet-update-downloading.png");
        window.pcWebUpdate->setCurrentWidget(window.tsConnectionTracking);
        ok &= SaveShot(window.grab(), folder + "/internet-update-tracking.png");
        window.Ask = [](const std::string&) { return true; };
        window.ShowFolder = [](const TPath&) {};
        window.bCancel->click();
    }
    {
        // The firmware check of an appliance, as the web update module shows it.
        TforInternetUpdate window(context);
        window.Product = prFirmware;
        window.Serial = "V50XXA0F0000031";
        window.Appliance.Firmware.SetAsString("8.0.1.0");   // its branch comes from the server
        window.Appliance.Branding = BrandingFromSerial(window.Serial);
        window.Appliance.ProductModel = StrToFirewallModel("TV200");
        window.Appliance.Model = FirewallModelFamily(window.Appliance.ProductModel);
        window.Version = window.Appliance.Firmware;
        window.show();
        ok &= WaitUntil([&] { return window.cbInternetVersions->isVisible(); });
        ok &= SaveShot(window.grab(), folder + "/internet-update-firmware.png");
        window.bCancel->click();
    }
    {
        lists.Web().Clear();
        lists.Web().AddFromLine(
            Line("firmware_update", "9.1.2.0", 2, 1, firmware, base + "Firmware_9.1.2.0_Tavrik_M_Europe.maj"));
        TforWaitingWebUpdate box(context);
        box.Manager().AddTask(new TBinariesDownloadUpdateTask(&box.Manager(), &lists.Web()[0]));
        box.Ask = [](const std::string&) { return true; };
        box.open();
        ok &= WaitUntil([&] {
            return box.pbProgress->maximum() > 1000000 && box.pbProgress->value() > box.pbProgress->maximum() / 2;
        });
        ok &= SaveShot(box.grab(), folder + "/web-update-box-downloading.png");
        box.butCancel->click();
    }
    {
        server.configure([](updateserver::Config& c) { c.resourceAnswer = "ERROR:401"; });
        TforWaitingWebUpdate box(context);
        box.Manager().AddTask(new TGetInformationUpdateTask(&box.Manager()));
        box.Manager().AddTask(new TScanLocalFilesUpdateTask(&box.Manager()));
        box.open();
        ok &= WaitUntil([&] { return box.IsLog(); });
        box.resize(520, 300);
        ok &= SaveShot(box.grab(), folder + "/web-update-box-failed.png");
    }
    return ok ? 0 : 1;
}
