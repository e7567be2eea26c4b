// The web update module library through its binding, against the
// update-server emulator (and the appliance emulator for a firmware check):
// the update window lists the product's newer versions, and the chosen file
// is downloaded, proved and only shown in its folder, never started.

#include "firewall/modules/src/bind/IW3Update.h"
#include "firewall/modules/src/tests/SessionHarness.h"
#include "tests/support/UrlCatcher.h"
#include "tests/updateserver/WebUpdateFixture.h"

#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"
#include "commonlib/MessageTable.h"
#include "commonlib/SHA1.h"
#include "commonlib/ZelConfig.h"
#include "compo/FInternetUpdate.h"
#include "compo/tests/TestApp.h"
#include "firewall/modules/src/webupdate/OHTTPConnect.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QUrl>

#include <gmock/gmock.h>

#include <algorithm>

namespace {

using ::testing::ElementsAre;
using updateserver::UpdateServerEmulator;

class WebUpdateModuleTest : public sessiontest::ApplianceSessionTest {
protected:
    void SetUp() override
    {
        TestApp();
        std::string error;
        ASSERT_TRUE(server.start(&error)) << error;
        updateserver::PointSettingsAt(server);
        IW3Update::LoadW3UpdateModule(nullptr);
        for (const TModuleExport& entry : IW3Update::Binding().Description().Exports)
            ASSERT_NE(IW3Update::Binding().Proc(entry.Name), nullptr) << entry.Name;
    }
    // A published file: its resource line's fields and its content.
    struct Resource {
        std::string product, version;
        int branding = 1, model = 0, branch = 0;
    };
    // Publishes one file per resource.
    void Serve(const std::vector<Resource>& resources)
    {
        std::string answer;
        for (const Resource& r : resources) {
            const std::string name = r.product + "_" + r.version + "_" + std::to_string(r.model) + "_"
                                     + std::to_string(r.branch) + ".bin",
                              content = r.product + " " + r.version;
            answer += updateserver::ResourceLine(r.product, r.version, r.branding, r.model, r.branch, content,
                                                 "https://" + server.serverAddress() + "bin/" + name)
                      + "\n";
            server.configure([&](updateserver::Config& c) { c.files["/bin/" + name] = content; });
        }
        server.configure([&](updateserver::Config& c) { c.resourceAnswer = answer; });
    }

    // An appliance of product model TVM200 (model size 9) with a serial of
    // the maker's brand, connected; the module reads its properties.
    void StartBrandedAppliance()
    {
        StartAppliance([](appliance::Config& c) {
            c.serial = kSerial;
            c.model = "TVM200";
        });
        ASSERT_TRUE(session->Connect()) << Trace();
    }
    static constexpr const char* kSerial = "V50XXA0F0000031";

    // Runs the export; answer gets the update window once its check has ended
    // with its versions filled in, or with its message failure.
    bool Check(TFirewallSession* s, int32_t kind, const std::string& version, const std::string& identity,
               const std::function<void(TforInternetUpdate&)>& answer, const std::string& failure = {})
    {
        QPointer<QTimer> watch = AnswerModalNamed("forInternetUpdate", [&](QWidget* widget) {
            auto& window = static_cast<TforInternetUpdate&>(*widget);
            const auto ready = [&] {
                const bool shown = window.cbInternetVersions->isVisibleTo(&window)
                                   || window.labInternetVersion->text() != "unknown"
                                   || (!failure.empty() && window.labMessage->text().toStdString() == failure);
                return shown && !window.IsWorking();
            };
            // A loaded machine can take a while; a window still checking would ask
            // whether to stop at Cancel, so that question gets its answer too.
            for (int i = 0; i < 6 && !sessiontest::RunEventsUntil(ready); ++i) {
            }
            if (!ready()) {
                ADD_FAILURE() << "the update window's check never ended with what it found";
                AnswerModalNamed("ForZelMessageDlg", [](QWidget* box) { box->findChild<QPushButton*>("BitYes")->click(); });
            }
            answer(window);
        });
        const bool ok = IW3Update::WebUpdateGA(s, kind, TVersion(version), updateFolder, false, identity, nullptr);
        delete watch;   // not left for a later window when this one never opened
        return ok;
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
    TPath updateFolder = QStringToPath(folder.path());   // without the final "/"
    const UrlCatcher folders{{"file"}};   // the folders shown by the desktop's file manager
};

TEST_F(WebUpdateModuleTest, AFirmwareCheckOffersTheNewerFirmwareOfTheAppliancesKindAndShowsTheProvedFile)
{
    StartBrandedAppliance();
    Serve({
        {"firmware_update", "9.1.0.0", 1, 9, 6},   // older
        {"firmware_update", "9.3.0.0", 1, 9, 6},   // the one
        {"firmware_update", "9.4.0.0", 1, 3, 6},   // another model's
        {"firmware_update", "9.5.0.0", 3, 9, 6},   // the partner brand's
        {"firmware_update", "9.6.0.0", 1, 9, 1},   // another branch's
        {"admin_console", "9.7.0.0", 1, 9, 6},
    });
    std::vector<std::string> offered;
    TPath installer;
    std::string row;
    const bool ok = Check(session.get(), prFirmware, "9.2.0.0", kSerial, [&](TforInternetUpdate& window) {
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
    EXPECT_THAT(folders.urls(), ElementsAre(QUrl::fromLocalFile(QFileInfo(PathToQString(installer)).path())));
    const std::string query = server.requests().front().query;
    EXPECT_NE(query.find(std::string("serial=") + kSerial), std::string::npos) << query;
    for (const updateserver::Request& request : server.requests())
        EXPECT_NE(request.path, "/branche.php");   // a current firmware is of the generic branch
}

TEST_F(WebUpdateModuleTest, AnOlderFirmwareIsOfferedTheFilesOfTheBranchTheServerKnowsForItsSerial)
{
    StartBrandedAppliance();
    server.configure([](updateserver::Config& c) { c.branches = {{kSerial, 3}}; });
    Serve({
        {"firmware_update", "8.1.0.0", 1, 9, 3},
        {"firmware_update", "8.2.0.0", 1, 9, 1},
        {"firmware_update", "8.3.0.0", 1, 9, 6},
    });
    std::vector<std::string> offered;
    EXPECT_FALSE(Check(session.get(), prFirmware, "8.0.2.0", kSerial, [&](TforInternetUpdate& window) {
        offered = Offered(window);
        window.bCancel->click();
    }));
    EXPECT_THAT(offered, ElementsAre("8.1.0 (Tavrik)"));
    const std::vector<updateserver::Request> requests = server.requests();
    const auto branch = std::find_if(requests.begin(), requests.end(),
                                     [](const updateserver::Request& r) { return r.path == "/branche.php"; });
    ASSERT_NE(branch, requests.end());
    EXPECT_EQ(branch->fields.at("branche_ry"), std::string(kSerial) + "\r\n");

    // The server refuses the account: the check says so and offers nothing.
    server.configure([](updateserver::Config& c) { c.branchAnswer = "ERROR:401"; });
    const std::string refused = GlobalTranslationContainer().GetMessage(1426);
    std::string message;
    bool shown = true;
    EXPECT_FALSE(Check(
        session.get(), prFirmware, "8.0.2.0", kSerial,
        [&](TforInternetUpdate& window) {
            message = window.labMessage->text().toStdString();
            shown = window.cbInternetVersions->isVisibleTo(&window);
            window.bCancel->click();
        },
        refused));
    EXPECT_EQ(message, refused);
    EXPECT_FALSE(shown);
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
    EXPECT_TRUE(folders.urls().isEmpty());
}

TEST_F(WebUpdateModuleTest, WhatTheWindowCannotServeOpensNothing)
{
    struct Case {
        const char* what;
        int32_t kind;
        TPath folder;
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

