#include "crosspgui/tools/AppLauncher.h"
#include "crosspgui/tests/LaunchRecord.h"
#include "crosspgui/tests/ModalHelper.h"
#include "tests/support/StandInOpener.h"

#include <QFile>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// A folder holding the recorder as "logdesk" and "cockpit".
class AppLauncherTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Fatal checks: a failure here makes the test body be skipped, as no launch could work
        // without the links.
        ASSERT_TRUE(folder.isValid());
        for (const char* name : { AppLauncher::LogdeskFile, AppLauncher::ManagerFile })
            ASSERT_TRUE(QFile::link(LAUNCH_RECORDER_PROGRAM, folder.filePath(name)));
        // Names the variables the recorder has to report, so a secret that reaches the wrong
        // program appears as an extra line and breaks the comparison.
        qputenv("LAUNCH_RECORD_VARIABLES",
            "TAVRIK_BOOK_PASSWORD,TAVRIK_PASSWORD,TAVRIK_COCKPIT_PASSWORD,TAVRIK_MONITOR_PASSWORD");
        // A secret of the monitor's own environment is never passed on.
        qputenv("TAVRIK_PASSWORD", "inherited");
        // With both variables preset, the case that launches without any password still expects an
        // empty record, which proves that the launcher removes them.
        qputenv("TAVRIK_COCKPIT_PASSWORD", "inherited");
    }
    // The environment belongs to the whole test process, so whatever the fixture or run() set is
    // cleared for the tests that follow.
    void TearDown() override
    {
        qunsetenv("LAUNCH_RECORD_FILE");
        qunsetenv("LAUNCH_RECORD_VARIABLES");
        qunsetenv("TAVRIK_PASSWORD");
        qunsetenv("TAVRIK_COCKPIT_PASSWORD");
    }

    // What the started program recorded, without the final "end".
    QStringList run(const std::function<bool()>& launch)
    {
        // Counting up first gives record-1, record-2 and so on, so a launch cannot read the lines
        // of the one before it.
        const QString record = folder.filePath(QStringLiteral("record-%1").arg(++runs));
        qputenv("LAUNCH_RECORD_FILE", record.toLocal8Bit());
        // A refused launch returns a line that no expected list holds, so the comparison fails and
        // names the reason.
        if (!launch())
            return { "not started" };
        return launchRecord(record);
    }

    QTemporaryDir folder;
    int runs = 0;
};

} // namespace

TEST_F(AppLauncherTest, ProgramsGetTheApplianceAsArgumentsAndTheSecretsInTheirEnvironment)
{
    const AppLauncher launcher(folder.path());
    // The spaces, quotes and "-x" show that values arrive unsplit: the login comes back as the
    // single line "arg:adm in".
    const LaunchTarget target { "10.0.0.1", "adm in", "p \"w\" -x" };
    const LaunchTarget noAddress { "", "admin", "secret" };
    const QStringList appliance = { "arg:-a", "arg:10.0.0.1", "arg:-l", "arg:adm in" };
    struct Case {
        const char* name;
        std::function<bool()> launch;
        QStringList recorded;
    };
    // Each list is the complete record. The password variable depends on the program: the log
    // analyser reads TAVRIK_PASSWORD, the manager TAVRIK_COCKPIT_PASSWORD. Without an address, the
    // login and password are dropped too and only the book password remains. launchAdminApp takes
    // the manager for versions 7 and -1, and also for 9 when there is no appliance to open.
    const Case cases[] = {
        { "log analyser alone", [&] { return launcher.launchLogdesk(nullptr, QString(), nullptr); }, {} },
        { "log analyser with the book password", [&] { return launcher.launchLogdesk(nullptr, "book pw", nullptr); },
            { "env:TAVRIK_BOOK_PASSWORD=book pw" } },
        { "log analyser with an appliance", [&] { return launcher.launchLogdesk(nullptr, "book pw", &target); },
            appliance + QStringList { "env:TAVRIK_BOOK_PASSWORD=book pw", "env:TAVRIK_PASSWORD=p \"w\" -x" } },
        { "manager with an appliance", [&] { return launcher.launchManager(nullptr, QString(), &target); },
            QStringList { "arg:-manager" } + appliance + QStringList { "env:TAVRIK_COCKPIT_PASSWORD=p \"w\" -x" } },
        { "manager for an appliance without address", [&] { return launcher.launchManager(nullptr, "bk", &noAddress); },
            { "env:TAVRIK_BOOK_PASSWORD=bk" } },
        { "configuration of command version 7", [&] { return launcher.launchAdminApp(nullptr, QString(), &target, 7); },
            QStringList { "arg:-manager" } + appliance + QStringList { "env:TAVRIK_COCKPIT_PASSWORD=p \"w\" -x" } },
        { "configuration of an unknown command version",
            [&] { return launcher.launchAdminApp(nullptr, QString(), &target, -1); },
            QStringList { "arg:-manager" } + appliance + QStringList { "env:TAVRIK_COCKPIT_PASSWORD=p \"w\" -x" } },
        { "configuration without appliance", [&] { return launcher.launchAdminApp(nullptr, "bk", nullptr, 9); },
            { "env:TAVRIK_BOOK_PASSWORD=bk" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(run(c.launch), c.recorded);
    }
}

TEST_F(AppLauncherTest, RecentAppliancesOpenTheirWebAdministrationWithoutCredentials)
{
    const AppLauncher launcher(folder.path());
    const LaunchTarget target { "192.0.2.7", "admin", "secret" };
    for (const int status : { 0, 3 }) {
        SCOPED_TRACE(status);
        const TStandInOpener browser(status);
        QString told;
        const auto answer = answering(QMessageBox::Ok, &told);
        // True in both passes: a browser that fails is reported through the message box, not
        // through the return value.
        EXPECT_TRUE(launcher.launchAdminApp(nullptr, "bk", &target, 8));
        // The address alone, without the login or its password.
        EXPECT_EQ(browser.Opened(1), std::vector<std::string> { "https://192.0.2.7/admin/admin.html" });
        if (status == 0) {
            EXPECT_TRUE(told.isEmpty());
            continue;
        }
        // No browser came up: said, with the address to open.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !told.isEmpty(); }, 10000));
        EXPECT_TRUE(told.startsWith("No web browser could be started")) << told.toStdString();
        EXPECT_TRUE(told.endsWith("https://192.0.2.7/admin/admin.html")) << told.toStdString();
    }
    const TStandInOpener browser(0);
    // An empty address is refused before anything is opened.
    EXPECT_FALSE(AppLauncher::openWebAdministration(QString(), nullptr));
    EXPECT_TRUE(browser.Opened(0, 200).empty());
    EXPECT_EQ(runs, 0);
}

TEST_F(AppLauncherTest, AMissingProgramIsReportedAndNothingStarts)
{
    const AppLauncher launcher(folder.filePath("nowhere"));
    // The path is only joined from folder and name; it is returned although the folder does not
    // exist.
    EXPECT_EQ(launcher.programPath("logdesk"), folder.filePath("nowhere/logdesk"));
    struct Case {
        std::function<bool()> launch;
        const char* text;
    };
    const Case cases[] = {
        { [&] { return launcher.launchLogdesk(nullptr, "bk", nullptr); }, "Could not find Tavrik TALLYRA" },
        { [&] { return launcher.launchAdminApp(nullptr, "bk", nullptr, 9); }, "Could not find Tavrik QUILLON" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        QString title;
        QString text;
        // Must be in place before the launch, which shows the box and returns only once it has
        // been closed.
        WhenModalShown box([&](QWidget* modal) {
            title = modal->windowTitle();
            // Another kind of window leaves text empty, so the comparison below fails.
            if (auto* message = qobject_cast<QMessageBox*>(modal))
                text = message->text();
            modal->close();
        });
        EXPECT_FALSE(c.launch());
        EXPECT_EQ(title, "Could not launch an Tavrik Helm application");
        EXPECT_EQ(text, c.text);
    }
}
