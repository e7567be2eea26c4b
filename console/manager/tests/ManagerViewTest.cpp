/*
 * Drives the manager view, its login and the wait for a restarting appliance against an emulated
 * appliance reached through its port. The ManagerView fixture builds emulator, session pool and
 * main window in Start and takes window and pool down in TearDown; the WaitForAppliance fixture
 * needs just the waiting frame. Questions and messages go to callbacks that record them and answer
 * at once, so the checks can read what the user would have seen. Where a result arrives as a Qt
 * event, the tests hand control back to the event loop, mostly through WaitFor, before they look
 * at it.
 */
#include "console/manager/FManagerView.h"
#include "console/manager/DManagerModules.h"
#include "console/manager/FRW4FW.h"
#include "console/manager/FWait4Reco.h"
#include "console/manager/OManagerStatus.h"
#include "console/manager/frManagerConnected.h"

#include "console/project/OObjects.h"
#include "console/shell/FMain.h"
#include "console/shell/OViewContext.h"
#include "console/shell/tests/ShellTestApp.h"
#include "compo/ZelMessageDlg.h"

#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"
#include "commonlib/TransConsts.h"
#include "firewall/modules/src/OConnectClient.h"
#include "firewall/modules/src/OFirewallSession.h"
#include "firewall/modules/src/OSessionPool.h"
#include "firewall/modules/src/OTrust.h"
#include "firewall/modules/src/SessionUi.h"
#include "tests/appliance/ApplianceEmulator.h"
#include "tests/support/SealibTrust.h"
#include "tests/support/SettingsTrust.h"
#include "tests/support/StandInOpener.h"

#include <QAction>
#include <QElapsedTimer>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QUrl>
#include <QSettings>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <thread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// The session layer's messages and questions, recorded and answered.
class TAnsweringUi : public ISessionUi {
public:
    void ShowMessage(const std::string& text, int, int) override { messages.push_back(text); }
    bool Confirm(const std::string& text, int, int, const std::string&, bool) override
    {
        questions.push_back(text);
        return answer;
    }
    void MessageDlgHtml(const std::string& html, int, int, int, bool) override { messages.push_back(html); }
    // A null form means that the session layer gets no wait window from the tests.
    std::unique_ptr<IWaitForm> CreateWaitForm(bool) override { return nullptr; }

    // Refusal is the default, so a test that wants a question accepted has to set this first. It
    // is read at the moment of the question and can change between two logins.
    bool answer = false;
    std::vector<std::string> messages, questions;
};

// Polls about every 20 ms, and qWait runs the event loop meanwhile, so timers and queued view
// changes go on. The condition is evaluated once more after the loop, even on success, so it must
// bear being called repeatedly. That last call also counts a condition that came true just as the
// time ran out.
bool WaitFor(const std::function<bool()>& done, int ms = 10000)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < ms)
        QTest::qWait(20);
    return done();
}

TEST(ManagerRoutines, VersionsGhostsAndCaptions)
{
    App();
    struct VersionCase {
        int version, kind;
    };
    // The cases sit on both sides of each change of kind: 1 to 5 give 0, 6 and 7 give 1, 8 and 9
    // give 2, while 0 and 10 fall outside and give 3.
    for (const VersionCase& c : std::initializer_list<VersionCase>{
             {0, 3}, {1, 0}, {5, 0}, {6, 1}, {7, 1}, {8, 2}, {9, 2}, {10, 3}}) {
        SCOPED_TRACE(c.version);
        EXPECT_EQ(ClassifyApplianceVersion(static_cast<uint8_t>(c.version)), c.kind);
    }
    struct GhostCase {
        TLoginData login;
        const char* name;
    };
    // A login that lacks its host or its user gets the bare name. The complete one is named after
    // user and host, and its password "pw" does not show up in the name.
    for (const GhostCase& c : std::initializer_list<GhostCase>{{{"10.0.0.254", "", "", false, false}, "Ghost"},
                                                                {{"", "admin", "", false, false}, "Ghost"},
                                                                {{"10.0.0.254", "admin", "pw", false, false},
                                                                 "Ghost_admin@10.0.0.254"}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(GhostClientName(c.login), c.name);
    }
    const TLoginData login{"10.0.0.254", "admin", "Secret", false, false};
    std::unique_ptr<TClient> ghost = NewGhostClient(login);
    EXPECT_TRUE(ghost->Ghosted);
    // The user name is compared without regard to case, the password with it: "ADMIN" still
    // matches "admin", but "secret" does not match "Secret".
    EXPECT_TRUE(ClientMatchesLogin(ghost.get(), {"10.0.0.254", "ADMIN", "Secret", false, false}));
    EXPECT_FALSE(ClientMatchesLogin(ghost.get(), {"10.0.0.254", "admin", "secret", false, false}));   // exact
    EXPECT_FALSE(ClientMatchesLogin(nullptr, login));
    // A default version is filled in only where the attribute is missing. The second call, after
    // 9.1.0 was set, must leave that value alone.
    EnsureClientFirmware(*ghost);
    EXPECT_EQ(ghost->Attributs().GetValue("Firmware", ""), "7.0.0");
    ghost->Attributs().SetValue("Firmware", "9.1.0");
    EnsureClientFirmware(*ghost);
    EXPECT_EQ(ghost->Attributs().GetValue("Firmware", ""), "9.1.0");

    TClient named("paris-edge-01");
    EXPECT_EQ(ManagerViewCaption(false, nullptr), "Firewall view - Not connected");
    EXPECT_EQ(ManagerViewCaption(true, ghost.get()), "Firewall view - Connected to : admin@10.0.0.254");
    EXPECT_EQ(ManagerViewCaption(true, &named), "Firewall view - Connected to : paris-edge-01");

    const std::string update = VersionCompatibilityMessage(2, "1.0.0", "5.2.0", true);
    // rfind with position 0 can match only at the start, so this is a prefix test. The same idiom
    // serves further down for commands and links.
    EXPECT_EQ(update.rfind("The firewall version 5.2.0 is too old", 0), 0u);
    EXPECT_EQ(update.find("Update remote firewall ?"), std::string::npos);   // the question gives way
    EXPECT_NE(update.find("\r\n\r\nDo you want to continue?"), std::string::npos);
    EXPECT_EQ(VersionCompatibilityMessage(0, "1.0.0", "5.2.0", false),
              "The Manager version 1.0.0 can't manage remote firewall. Please use a Manager compatible with version "
              "5.2.0.");
    EXPECT_EQ(VersionCompatibilityMessage(1, "1.0.0", "5.2.0", false), "");
    // The two levels differ in bit 0 alone, the one that read-only gives up: 0x1FF7FFF becomes
    // 0x1FF7FFE. The session test further down checks that same bit on a live session.
    EXPECT_EQ(TManagerLogin::ConnectLevel(false), 0x1FF7FFFu);
    EXPECT_EQ(TManagerLogin::ConnectLevel(true), 0x1FF7FFEu);
}

// A manager-mode main window, its session pool and an emulated appliance.
class ManagerView : public ::testing::Test {
protected:
    void SetUp() override
    {
        App();
        SetSessionUi(&ui);
        RegisterManagerView();
    }
    // The window was given the pool by reference, so it goes before the pool. The session layer
    // still points at the ui member, which dies with the fixture, so that pointer is cleared as
    // well.
    void TearDown() override
    {
        main.reset();
        pool.reset();
        SetSessionUi(nullptr);
        // A test that started the security library as the program does leaves
        // the next ones trusting their emulators in the process again.
        QSettings(QSettings::NativeFormat, QSettings::UserScope, "Tavrik", "Tavrik").remove("Trust");
        ConsoleAuthorityFile() = TPath();
    }
    // Must return void, because the ASSERT macros leave a function by a plain return. A test may
    // call it again once window and pool have been reset; it then replaces the emulator and the
    // view pointer too.
    void Start(int commandVersion, bool global = false)
    {
        appliance::Config config;
        config.fixtures = appliance::ApplianceEmulator::defaultFixtures();
        config.commandVersion = commandVersion;
        config.rebootMs = 1500;
        emulator = std::make_unique<appliance::ApplianceEmulator>(config);
        std::string error;
        ASSERT_TRUE(emulator->start(&error)) << error;
        // The emulator has a certificate authority of its own, which the security library must
        // know before the first login, or the appliance's signature would not be accepted.
        ASSERT_TRUE(TrustEmulatorInSealib(emulator->ca()));
        pool = std::make_unique<TSessionList>(&threads);
        // Sessions go to the port kept here, not to one from the login data. An emulator that
        // replaces this one must therefore listen on the same port.
        pool->Port = emulator->port();
        main = std::make_unique<TforMain>(global);
        main->InstallSessionCallbacks(threads, *pool);
        main->AskSerial = [this](const std::string& message, bool) {
            serialQuestions.push_back(message);
            return true;
        };
        main->show();
        // The view is looked up by its kind just below, so it has to be displayed first.
        main->DisplayView(vtManager, true);
        view = qobject_cast<TforManagerView*>(main->Views().FindViewForm(vtManager));
        ASSERT_NE(view, nullptr);
        view->AskYesNo = [this](const std::string& question) {
            questions.push_back(question);
            return true;
        };
    }
    // Takes the address from the emulator, so it can be called only after Start.
    TLoginData Login(bool readOnly = false, bool force = false) const
    {
        return {emulator->address(), "admin", "admin", readOnly, force};
    }
    // Counts the authentication lines that carry a requested level, as the current emulator
    // received them. Replacing the emulator starts the count again from zero.
    int Logins() const
    {
        const auto commands = emulator->commands();
        return static_cast<int>(std::count_if(commands.begin(), commands.end(), [](const appliance::ReceivedCommand& c) {
            return c.line.rfind("AUTH", 0) == 0 && c.line.find("ReqLevel") != std::string::npos;
        }));
    }

    TAnsweringUi ui;
    TTCPClientList threads;
    std::unique_ptr<TSessionList> pool;
    std::unique_ptr<appliance::ApplianceEmulator> emulator;
    std::unique_ptr<TforMain> main;
    // Not owned by the fixture. It dangles once the view has closed or the main window is reset,
    // so the closing test watches the view through a QPointer.
    TforManagerView* view = nullptr;
    // These come from the view and the main window. Questions of the session layer land in
    // ui.questions instead, so a check has to look in the right list.
    std::vector<std::string> questions, serialQuestions;
};

TEST_F(ManagerView, ConnectsAtVersion7AndTheStatusFollowsTheSession)
{
    Start(7);
    EXPECT_EQ(view->Page, mpDisconnected);
    // A login without a user is refused and leaves the view on the disconnected page, which is why
    // the next attempt can succeed.
    EXPECT_FALSE(view->ConnectWith({emulator->address(), "", "admin", false, false}));
    ASSERT_TRUE(view->ConnectWith(Login()));
    EXPECT_EQ(view->Page, mpConnected);
    EXPECT_EQ(view->pcCenter->currentWidget(), view->tbConnected);
    EXPECT_EQ(view->Status->Icon(), TManagerStatus::siConnected);
    EXPECT_EQ(view->Status->PanelText(0), "admin@" + emulator->address());
    EXPECT_EQ(view->Status->PanelText(1), "Authenticated");
    EXPECT_EQ(view->GetCaption(), "Firewall view - Connected to : admin@" + emulator->address());
    EXPECT_TRUE(main->acDisconnect->isEnabled());
    EXPECT_EQ(main->Views().GetManagerClient(), view->Client());
    EXPECT_TRUE(main->Views().IsClientInManagerView(view->Client()));
    EXPECT_FALSE(view->ConnectWith(Login()));   // only from the disconnected page
    EXPECT_EQ(view->Login.Last.Host, emulator->address());

    // The appliance goes away unasked: "Not connected", and the view disconnects by itself.
    emulator->stop();
    TStringList answer;   // the session notices at its next exchange
    view->Login.Item()->GetSession()->SendCommand("SYSTEM PROPERTY", &answer, 0, 0, 0);
    ASSERT_TRUE(WaitFor([this] { return view->Page == mpDisconnected; }));
    EXPECT_EQ(view->Status->Icon(), TManagerStatus::siNotConnected);
    EXPECT_EQ(view->Status->PanelText(1), "Not connected");
    EXPECT_FALSE(main->acDisconnect->isEnabled());
}

// The program's own security start (the authority beside the program, the
// trust values of the user's settings) meets an appliance restarted with a
// new certificate authority: the login with the right password says that the
// signature was refused and what to do, never "wrong user or password"; with
// the new tavrik.ca and its values in place the next login of the same
// running console succeeds.
TEST_F(ManagerView, ARefusedSignatureIsSaidAsSuchAndANewAuthorityNeedsNoRestart)
{
    Start(7);
    QTemporaryDir program;
    const QString authority = program.filePath("tavrik.ca");
    // The authority file and the settings must be in place before the library starts, since the
    // start reads its trust from them.
    ASSERT_TRUE(InstallTrustInSettings(emulator->ca(), authority));
    ASSERT_EQ(StartSecurityLibrary(QStringToPath(program.filePath("cockpit"))), "");
    ASSERT_TRUE(view->ConnectWith(Login()));

    // Restarted with a certificate authority of its own, on the same port.
    appliance::Config config = emulator->config();
    // Copied before the emulator is destroyed, so that the pool's port stays valid for the
    // replacement.
    config.port = emulator->port();
    emulator->stop();
    TStringList answer;   // the session notices at its next exchange
    view->Login.Item()->GetSession()->SendCommand("SYSTEM PROPERTY", &answer, 0, 0, 0);
    ASSERT_TRUE(WaitFor([this] { return view->Page == mpDisconnected; }));
    // make_unique would build the new emulator before the assignment destroyed the old one. The
    // explicit reset ends the old one first.
    emulator.reset();
    QTemporaryDir folder;
    config.workFolder = folder.path().toStdString();   // the emulator takes the disk's names
    emulator = std::make_unique<appliance::ApplianceEmulator>(config);
    std::string error;
    ASSERT_TRUE(emulator->start(&error)) << error;
    // Drops what the lost connection may have reported, so that the count of one below belongs to
    // the refused login alone.
    ui.messages.clear();
    EXPECT_FALSE(view->ConnectWith(Login()));
    ASSERT_EQ(ui.messages.size(), 1u) << "the disconnection that ends the login says nothing more";
    EXPECT_NE(ui.messages[0].find(LoginSignatureRefusedText()), std::string::npos) << ui.messages[0];
    EXPECT_EQ(ui.messages[0].find("wrong user or password"), std::string::npos);
    EXPECT_TRUE(AnsiToQString(ui.messages[0]).contains(authority)) << ui.messages[0];
    EXPECT_EQ(Logins(), 0) << "no password was tried";

    // Overwrites the same authority file and settings. The security library is not started a
    // second time here, which is the point of the test: the next login has to pick up the new
    // values by itself.
    ASSERT_TRUE(InstallTrustInSettings(emulator->ca(), authority));
    ui.messages.clear();
    EXPECT_TRUE(view->ConnectWith(Login()));
    for (const std::string& message : ui.messages)
        EXPECT_EQ(message.find("signature"), std::string::npos) << message;
    EXPECT_EQ(view->Page, mpConnected);
}

TEST_F(ManagerView, TheSameLoginReusesTheOpenSessionAndReadOnlyLogsInAgain)
{
    Start(7);
    ASSERT_TRUE(view->ConnectWith(Login()));
    // A baseline, since the first connection may take more than one authentication. From here
    // reuse must add nothing and the read-only login exactly one.
    const int logins = Logins();
    ASSERT_GE(logins, 1);
    EXPECT_TRUE(view->Connect(false, false));   // same rights: the open session serves
    EXPECT_EQ(Logins(), logins);
    // Still one accepted connection: the second Connect worked over the open socket, not over a
    // new one that happened to skip authentication.
    EXPECT_EQ(emulator->connectionsAccepted(), 1);
    EXPECT_TRUE(view->Connect(true, false));    // read-only on a session that holds modify
    EXPECT_EQ(Logins(), logins + 1);
    EXPECT_EQ(view->Login.Item()->GetSession()->GetSessionLevel() & 1u, 0u);
}

// An appliance of command version 8 or 9 opens in the web browser through the
// desktop's opener of links; when there is none, or it ends with an error (as
// it does when no browser window came up), the user is told so, with the
// address to open. The only opener on the path is the test's own.
TEST_F(ManagerView, Version9HandsTheWebAdministrationToTheOpenerAndSaysWhenItFails)
{
    Start(9);
    struct Case {
        const char* what;
        std::optional<int> status;   // how the opener ends, none: no opener
        bool told;
    };
    const Case cases[] = {
        {"not started", std::nullopt, true},
        {"started then failed", 3, true},
        {"started", 0, false},
    };
    const std::string link = "https://" + emulator->address() + "/admin/admin.html?login=";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const TStandInOpener opener(c.status);
        std::vector<std::string> told;
        view->ShowMessage = [&told](const std::string& text, uint8_t) { told.push_back(text); };
        // False in the successful case as well: handing over to the browser opens no session in
        // the view. The page stays disconnected, and so the three cases can share one Start.
        EXPECT_FALSE(view->ConnectWith(Login()));
        EXPECT_EQ(view->Page, mpDisconnected);
        EXPECT_FALSE(view->IsConnected());
        if (c.status) {
            const std::vector<std::string> opened = opener.Opened(1);
            ASSERT_EQ(opened.size(), 1u);
            EXPECT_EQ(opened[0].rfind(link, 0), 0u) << opened[0];
            EXPECT_EQ(opened[0].find("admin&"), std::string::npos);   // no password in the link
            // With an opener that fails, the text must contain the very link that was handed over,
            // so that the user can open it by hand.
            if (!told.empty()) {
                EXPECT_NE(told[0].find(opened[0]), std::string::npos) << told[0];
            }
        }
        if (c.told) {
            ASSERT_EQ(told.size(), 1u);
            EXPECT_NE(told[0].find("no web browser could be started"), std::string::npos) << told[0];
            EXPECT_NE(told[0].find(link), std::string::npos) << told[0];
        } else {
            EXPECT_TRUE(told.empty()) << told[0];
        }
    }
}

// Three attempts on one appliance of version 4: unforced is refused with a message, forced asks
// and is refused by the answer, forced and accepted connects. The refusals must leave the
// disconnected page, or the following attempt could not begin.
TEST_F(ManagerView, OlderVersionsAreRefusedUnlessForcedAndAccepted)
{
    Start(4);
    EXPECT_FALSE(view->ConnectWith(Login()));
    ASSERT_FALSE(ui.messages.empty());
    EXPECT_NE(ui.messages.back().find("can't manage remote firewall"), std::string::npos);
    EXPECT_EQ(view->Page, mpDisconnected);

    ui.answer = false;
    EXPECT_FALSE(view->ConnectWith(Login(false, true)));
    ASSERT_FALSE(ui.questions.empty());
    EXPECT_NE(ui.questions.back().find("Do you want to continue?"), std::string::npos);
    ui.answer = true;
    EXPECT_TRUE(view->ConnectWith(Login(false, true)));
    EXPECT_EQ(view->Page, mpConnected);
}

TEST_F(ManagerView, AnAcceptedRebootWaitsForTheApplianceAndConnectsAgain)
{
    Start(7);
    ASSERT_TRUE(view->ConnectWith(Login()));
    std::vector<uint8_t> waited;
    // Stands in for the waiting window. It has the emulator restart and returns true once it
    // serves again, which lets Disconnect go on to the new login.
    view->WaitForAppliance = [&](const std::string& host, uint8_t reason) {
        waited.push_back(reason);
        EXPECT_EQ(host, emulator->address());
        emulator->restartAfter(300);
        return WaitFor([this] { return emulator->serving(); });
    };
    questions.clear();
    EXPECT_TRUE(view->Disconnect(true, rrReboot, kAnyReconnectReason));
    ASSERT_EQ(waited.size(), 1u);
    EXPECT_EQ(waited[0], rrReboot);
    EXPECT_EQ(view->Page, mpConnected);   // connected again once the appliance answered
    EXPECT_TRUE(questions.empty());       // silent: no confirmation asked

    EXPECT_TRUE(view->Disconnect(false, rrNone, kAnyReconnectReason));
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_NE(questions[0].find("Do you want to disconnect from " + emulator->address()), std::string::npos);
    EXPECT_EQ(view->Page, mpDisconnected);
    EXPECT_EQ(waited.size(), 1u);   // no reason: no wait
}

TEST_F(ManagerView, InManagerModeTheViewHasNoSystemMenuAndFillsTheWindow)
{
    Start(7);
    auto* window = qobject_cast<QMdiSubWindow*>(view->parentWidget());
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(window->isMaximized());
    QApplication::processEvents();
    // A subwindow's geometry is relative to the viewport of its MDI area, so equality with the
    // viewport's rect means that it fills the area from corner to corner.
    EXPECT_EQ(window->geometry(), window->mdiArea()->viewport()->rect());
    main->resize(main->width() + 200, main->height() + 100);
    QApplication::processEvents();
    EXPECT_EQ(window->geometry(), window->mdiArea()->viewport()->rect());
}

// The connected page needs more room than the view's default bounds give: a
// view in a window of its own grows to it, so that neither the module tree's
// captions nor the boxes' values are cut.
TEST_F(ManagerView, AViewGrowsToTheConnectedPageAndTheTreeShowsItsCaptions)
{
    Start(7, true);
    // Gives the MDI area ample room, so that the main window does not limit the growth being
    // tested.
    main->resize(1400, 1000);
    ASSERT_TRUE(view->ConnectWith(Login()));
    QApplication::processEvents();
    ASSERT_EQ(view->Page, mpConnected);
    EXPECT_GE(view->width(), view->minimumSizeHint().width());
    EXPECT_GE(view->height(), view->minimumSizeHint().height());
    const TfrmManagerModules& tree = *view->frmConnected->frmMngModules;
    EXPECT_GE(tree.width(), tree.CaptionsWidth(*view->frmConnected->Modules->ppmModules));
    for (const QLabel* label : view->frmConnected->findChildren<QLabel*>()) {
        // Hidden labels are skipped, because a layout gives them no size and their width would say
        // nothing.
        if (label->isVisible()) {
            EXPECT_GE(label->width(), label->minimumWidth()) << label->objectName().toStdString();
        }
    }
}

TEST_F(ManagerView, ClosingAConnectedGlobalModeViewAsksWhatToDoWithItsSession)
{
    struct Case {
        const char* what;
        int answer;
        bool closed, sessionOpen;
    };
    const Case cases[] = {{"cancel", mrCancel, false, true}, {"no", mrNo, true, true}, {"yes", mrYes, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each answer needs a fresh window, pool and emulator, because the previous pass may have
        // destroyed the view or ended its session.
        Start(7, true);
        ASSERT_TRUE(view->ConnectWith(Login()));
        const TClient* client = view->Client();   // ghost clients last as long as the program
        QPointer<TforManagerView> watched(view);
        int asked = 0;
        view->AskYesNoCancel = [&asked, &c](const std::string& question) {
            ++asked;
            EXPECT_NE(question.find("Do you want to disconnect from"), std::string::npos);
            return c.answer;
        };
        view->close();
        // Closing may delete the view only once control is back in the event loop. The QPointer
        // turns null at that moment.
        QTest::qWait(50);
        EXPECT_EQ(asked, 1);
        EXPECT_EQ(watched.isNull(), c.closed);
        EXPECT_EQ(pool->IsConnected(client), c.sessionOpen);
        // Reached after "cancel", where the view survived. It is closed again with "yes" so that
        // its session ends before the window goes.
        if (!watched.isNull()) {
            watched->AskYesNoCancel = [](const std::string&) { return int(mrYes); };
            watched->close();
            QTest::qWait(50);
        }
        // Start assigns a new pool before a new window, so an old window left standing would
        // outlive its pool.
        main.reset();
        pool.reset();
    }
}

// ---- The wait for a restarting appliance

class WaitForAppliance : public ::testing::Test {
protected:
    void SetUp() override
    {
        App();
        // Shortens the tick: the 31 ticks before the first probe take about 0.6 s.
        frame.IntervalMs = 20;
    }
    bool Finished() const { return result.has_value(); }
    void StartOn(const std::string& host, uint16_t port, uint8_t reason)
    {
        frame.Port = port;
        // The callback hands over whether the wait was cancelled, so false means that the
        // appliance answered. Until it runs, result stays empty, and that is what Finished looks
        // at.
        frame.Start(host, reason, [this](TfrWaitForFirewall&, bool cancelled) { result = cancelled; });
    }
    // Members are built in the order of declaration and before SetUp runs. The call in SetUp would
    // come too late for the frame, a widget that needs the application object.
    const bool application_ = (App(), true);   // before the frame
    TfrWaitForFirewall frame;
    std::optional<bool> result;
};

TEST_F(WaitForAppliance, ProbesAfterThirtyTicksThenEverySixteenUntilTheApplianceIsBack)
{
    appliance::Config config;
    config.fixtures = appliance::ApplianceEmulator::defaultFixtures();
    appliance::ApplianceEmulator emulator(config);
    ASSERT_TRUE(emulator.start());
    // Longer than the two waits that follow, 10 s and 20 s, so the appliance cannot come back by
    // itself in between.
    ASSERT_TRUE(emulator.restartAfter(60000));   // away until told otherwise
    ASSERT_TRUE(WaitFor([&] { return !emulator.serving(); }));
    StartOn(emulator.address(), emulator.port(), rrReboot);
    EXPECT_EQ(frame.panWaitForFirewallTitle->text(), "Your firewall is rebooting...");
    ASSERT_TRUE(WaitFor([this] { return frame.Probes >= 2; }, 20000));
    EXPECT_FALSE(Finished());
    // The first probe falls on tick 31 and the second on tick 47. More ticks may pass before
    // WaitFor looks, hence "at least".
    EXPECT_GE(frame.Ticks, 31 + 16);
    EXPECT_TRUE(frame.labElapsedTime->text().endsWith("elapsed"));
    emulator.stop();   // and back on the same port
    appliance::Config again = config;
    again.port = emulator.port();
    appliance::ApplianceEmulator back(again);
    ASSERT_TRUE(back.start());
    ASSERT_TRUE(WaitFor([this] { return Finished(); }, 20000));
    EXPECT_FALSE(*result);   // answered
    // The wait ends on the tick of the probe that got an answer, so the count is exact: three
    // probes, for example, make 31 + 2 * 16 = 63 ticks.
    EXPECT_EQ(frame.Ticks, 31 + 16 * (frame.Probes - 1));
    EXPECT_FALSE(frame.timWaitForFirewall->isActive());
}

TEST_F(WaitForAppliance, ManualConnectionAndAnEmptyHostEndItAsCancelled)
{
    StartOn("127.0.0.1", 1, rrFirmwareUpdate);
    EXPECT_EQ(frame.panWaitForFirewallTitle->text(), "Your firewall is being updated...");
    // The frame itself was not shown, so isVisible would be false for its children. isVisibleTo
    // asks whether the buttons would appear along with the frame.
    EXPECT_TRUE(frame.panWaitForFirewallButtons->isVisibleTo(&frame));
    QTest::qWait(100);
    frame.bStopWait->click();
    ASSERT_TRUE(Finished());
    EXPECT_TRUE(*result);
    // 100 ms at 20 ms per tick is about 5 ticks, far short of the 31 before the first probe.
    EXPECT_EQ(frame.Probes, 0);
    const int ticks = frame.Ticks;
    QTest::qWait(100);
    EXPECT_EQ(frame.Ticks, ticks);   // no tick after the end

    // The first wait left its result here, and without the reset Finished would be true at once.
    result.reset();
    StartOn("", 1300, rrReboot);
    ASSERT_TRUE(WaitFor([this] { return Finished(); }));
    EXPECT_TRUE(*result);
}

TEST_F(WaitForAppliance, APeerThatDoesNotAnnounceItsProtocolIsNoAnswer)
{
    // A peer that accepts and hangs up at once.
    const int listener = socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(listener, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // The port was left at zero, so the system picks a free one; getsockname reads it back for the
    // frame.
    ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), length), 0);
    ASSERT_EQ(listen(listener, 1), 0);
    ASSERT_EQ(getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length), 0);
    // The probe blocks this thread until it has its outcome, so the accepting side needs a thread
    // of its own.
    std::thread hangUp([listener] {
        const int peer = accept(listener, nullptr, nullptr);
        if (peer >= 0)
            close(peer);
    });
    frame.Host = "127.0.0.1";
    frame.Port = ntohs(address.sin_port);
    // An EXPECT, not an ASSERT: returning here would destroy a thread not yet joined, which ends
    // the whole program.
    EXPECT_FALSE(frame.ProbeAppliance());
    hangUp.join();
    close(listener);

    appliance::Config config;
    config.fixtures = appliance::ApplianceEmulator::defaultFixtures();
    appliance::ApplianceEmulator emulator(config);
    ASSERT_TRUE(emulator.start());
    frame.Host = emulator.address();
    frame.Port = emulator.port();
    EXPECT_TRUE(frame.ProbeAppliance());
    // A successful probe takes its leave with QUIT. The emulator may record that line only after
    // ProbeAppliance has returned, so the check waits for it.
    EXPECT_TRUE(WaitFor([&] {
        const auto commands = emulator.commands();
        return std::any_of(commands.begin(), commands.end(), [](const auto& c) { return c.line == "QUIT"; });
    }));
}

TEST(WaitForApplianceText, ElapsedTimeInWholeUnits)
{
    App();
    TranslateCommonConsts();
    struct Case {
        int64_t seconds;
        const char* text;
    };
    // Units that are zero are left out: 90 is 1 * 60 + 30 and shows minutes and seconds, while
    // 3600 is a full hour and shows neither.
    for (const Case& c : std::initializer_list<Case>{{5, "5 s elapsed"}, {90, "1 m 30 s elapsed"}, {3600, "1 h elapsed"}}) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(TfrWaitForFirewall::ElapsedText(c.seconds), c.text);
    }
}

} // namespace

