// The web update module library through its binding, against the
// update-server emulator (and the appliance emulator for a firmware check):
// the update window lists the product's newer versions, and the chosen file
// is downloaded, proved and only shown in its folder, never started.

#include "firewall/modules/src/bind/IW3Update.h"
#include "firewall/modules/src/tests/SessionHarness.h"
#include "tests/updateserver/UpdateServerEmulator.h"

#include "commonlib/SHA1.h"
#include "commonlib/ZelConfig.h"
#include "compo/FInternetUpdate.h"
#include "compo/tests/TestApp.h"
#include "firewall/modules/src/webupdate/OHTTPConnect.h"

#include <QComboBox>
#include <QDesktopServices>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QUrl>

#include <gmock/gmock.h>

namespace {

using ::testing::ElementsAre;
using updateserver::UpdateServerEmulator;

// Stands for the desktop's file manager: records the folders it is asked to show.
class FolderRecorder : public QObject {
    Q_OBJECT
public:
    std::vector<std::string> Shown;
public slots:
    void show(const QUrl& url) { Shown.push_back(url.toLocalFile().toStdString()); }
};

class WebUpdateModuleTest : public sessiontest::ApplianceSessionTest {
protected:
    void SetUp() override
    {
        TestApp();
        std::string error;
        ASSERT_TRUE(server.start(&error)) << error;
        THTTPConnectThread::TrustAuthorities(server.caPem());
        TTavrikConfiguration settings;
        settings.SetWebServerProto(1);
        settings.SetWebServerAddress(server.serverAddress());
        settings.SetWebServerAccount("adm");
        settings.SetWebServerPassword("pw");
        settings.SetWebServerTimeOut(10);
        QDesktopServices::setUrlHandler("file", &folders, "show");
        IW3Update::LoadW3UpdateModule(nullptr);
        for (const TModuleExport& entry : IW3Update::Binding().Description().Exports)
            ASSERT_NE(IW3Update::Binding().Proc(entry.Name), nullptr) << entry.Name;
    }
    void TearDown() override { QDesktopServices::unsetUrlHandler("file"); }

    // Publishes one file per (resource product, version).
    void Serve(const std::vector<std::pair<std::string, std::string>>& resources)
    {
        std::string answer;
        for (const auto& [product, version] : resources) {
            const std::string name = product + "_" + version + ".bin", content = product + " " + version;
            answer += product + "," + version + ",1,0,0,0," + UpdateServerEmulator::sha1(content) + ",https://"
                      + server.serverAddress() + "bin/" + name + "\n";
            server.configure([&](updateserver::Config& c) { c.files["/bin/" + name] = content; });
        }
        server.configure([&](updateserver::Config& c) { c.resourceAnswer = answer; });
    }

    // Runs the export; answer gets the update window once its versions are filled in.
    bool Check(TFirewallSession* s, int32_t kind, const std::string& version, const std::string& identity,
               const std::function<void(TforInternetUpdate&)>& answer)
    {
        AnswerModalNamed("forInternetUpdate", [&](QWidget* widget) {
            auto& window = static_cast<TforInternetUpdate&>(*widget);
            sessiontest::RunEventsUntil([&] {
                return window.cbInternetVersions->isVisibleTo(&window) || window.labInternetVersion->text() != "unknown";
            });
            answer(window);
        });
        return IW3Update::WebUpdateGA(s, kind, TVersion(version), updateFolder, false, identity, nullptr);
    }

    static std::vector<std::string> Offered(const TforInternetUpdate& window)
    {
        std::vector<std::string> items;
        for (int i = 0; i < window.cbInternetVersions->count(); ++i)
            items.push_back(window.cbInternetVersions->itemText(i).toStdString());
        return items;
    }

    UpdateServerEmulator server;
    QTemporaryDir folder;
    std::string updateFolder = folder.path().toStdString();   // without the final "/"
    FolderRecorder folders;
};

TEST_F(WebUpdateModuleTest, AFirmwareCheckOffersTheNewerFirmwareAndShowsTheProvedFile)
{
    StartAppliance();   // the window needs only the session of the appliance
    Serve({{"firmware_update", "9.1.0.0"}, {"firmware_update", "9.3.0.0"}, {"admin_console", "9.5.0.0"}});
    std::vector<std::string> offered;
    std::string installer, row;
    const bool ok = Check(session.get(), prFirmware, "9.2.0.0", "TEST0000000001", [&](TforInternetUpdate& window) {
        offered = Offered(window);
        row = window.findChild<QLabel*>("labPCVersion")->text().toStdString();
        AnswerModalNamed("ForZelMessageDlg", [](QWidget* box) { box->findChild<QPushButton*>("BitYes")->click(); });
        window.bOK->click();
        sessiontest::RunEventsUntil([&] { return !window.isVisible(); });
        installer = window.InstallerPath;
    });
    EXPECT_TRUE(ok);
    EXPECT_THAT(offered, ElementsAre("9.3.0 (Tavrik)"));
    EXPECT_EQ(row, "9.2.0");
    EXPECT_EQ(SHA1FileHex(installer), UpdateServerEmulator::sha1("firmware_update 9.3.0.0"));
    EXPECT_THAT(folders.Shown, ElementsAre(QFileInfo(QString::fromStdString(installer)).path().toStdString()));
    const std::string query = server.requests().front().query;
    EXPECT_NE(query.find("serial=TEST0000000001"), std::string::npos) << query;
}

TEST_F(WebUpdateModuleTest, AConsoleCheckOffersConsolesOnlyAndCancelAnswersFalse)
{
    Serve({{"admin_console", "3.3.0.0"}, {"admin_console", "3.6.0.0"}, {"firmware_update", "9.9.0.0"}});
    std::vector<std::string> offered;
    const bool ok = Check(nullptr, prConsole, "3.4.0.0", "", [&](TforInternetUpdate& window) {
        offered = Offered(window);
        window.bCancel->click();
    });
    EXPECT_FALSE(ok);
    EXPECT_THAT(offered, ElementsAre("3.6.0 (Tavrik)"));
    EXPECT_TRUE(folders.Shown.empty());
}

TEST_F(WebUpdateModuleTest, WhatTheWindowCannotServeOpensNothing)
{
    struct Case {
        const char* what;
        int32_t kind;
        std::string folder;
    };
    const Case cases[] = {
        {"a firmware check without a session", prFirmware, updateFolder},
        {"an unknown kind", 3, updateFolder},
        {"no update folder", prConsole, ""},
    };
    bool opened = false;
    QPointer<QTimer> watch = AnswerModalNamed("forInternetUpdate", [&](QWidget* window) {
        opened = true;
        window->close();
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(IW3Update::WebUpdateGA(nullptr, c.kind, TVersion("1.0.0.0"), c.folder, false, "", nullptr));
    }
    delete watch;
    EXPECT_FALSE(opened);
    EXPECT_TRUE(server.requests().empty());
}

} // namespace

#include "WebUpdateModuleTest.moc"
