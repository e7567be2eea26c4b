// The analysis window: its trees and pages by source and command version,
// its connection to emulated appliances (faults, serial checks, an
// appliance without logs, the command line), the reload and disconnect
// messages, and the programs it starts for the appliance.

#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"
#include "logdesk/views/FFWLogAn.h"

#include "commonlib/MessageTable.h"
#include "commonlib/ZelConfig.h"
#include "compo/ZELConnectButton.h"
#include "compo/FSerialDialogs.h"
#include "firewall/modules/src/OFirewallSession.h"
#include "firewall/modules/src/OTrust.h"
#include "logdesk/data/ConnectionsConf.h"
#include "logdesk/data/LaunchArguments.h"
#include "logdesk/data/LogLine.h"
#include "logdesk/data/LogdeskAddressBook.h"
#include "logdesk/data/LogdeskConfiguration.h"
#include "logdesk/data/tests/ModalAnswers.h"
#include "logdesk/views/ContnrForm.h"
#include "logdesk/views/FGridFiles.h"
#include "logdesk/views/FMisc.h"
#include "logdesk/views/StatusLabel.h"
#include "logdesk/views/FGridStatSrv.h"
#include "logdesk/views/StatisticsTableModel.h"
#include "logdesk/views/FMain.h"
#include "logdesk/views/tests/PeriodPanelGeometry.h"
#include "tests/support/StandInOpener.h"
#include "logdesk/views/tests/ViewShots.h"
#include "logdesk/views/FSelectTime.h"
#include "logdesk/views/ZelNodeList.h"
#include "logdesk/views/dmFwTraduction.h"
#include "tests/appliance/ApplianceFarm.h"
#include "tests/appliance/ApplianceLogs.h"
#include "tests/support/SealibTrust.h"
#include "tests/support/SettingsTrust.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QStyle>
#include <QTreeWidgetItemIterator>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

// What a modal window showed, and how it was answered.
struct TBoxes {
    // Holds one entry for each modal window Answer recognised, in the order shown, so its size
    // doubles as the number of windows. A window of an unknown kind leaves no entry.
    QStringList texts;
    // Chooses between BitYes and BitNo, and between bOK and bCancel of the unknown-serial
    // question. A box without a visible BitYes is closed and the connection dialog is cancelled,
    // whatever the value.
    bool answer = true;
    const char* firstShot = nullptr;   // the file the first message box is rendered into (SaveShot)
};

// Answers the modal windows the action shows: message boxes and questions
// (Yes or No by answer), the unknown-serial question, the connection dialog
// (cancelled).
void Answer(TBoxes& boxes, const std::function<void()>& action)
{
    // The first callback receives the modal window that is up, the second is the action that
    // brings it up. Message boxes are recognised by their child named LabMessage, the other two
    // kinds by their class.
    Answering(
        [&](QWidget* modal) {
            if (auto* text = modal->findChild<QTextEdit*>("LabMessage")) {
                // The list is still empty only for the first window, so this check has to come
                // before the text is appended; otherwise no picture would be taken.
                if (boxes.firstShot && boxes.texts.isEmpty())
                    SaveShot(modal, boxes.firstShot);
                boxes.texts << text->toPlainText();
                // findChild gives null when there is no such button. A missing or hidden BitYes
                // means a plain message, which is closed instead of answered.
                auto* yes = modal->findChild<QPushButton*>("BitYes");
                if (yes && yes->isVisible())
                    (boxes.answer ? yes : modal->findChild<QPushButton*>("BitNo"))->click();
                else
                    modal->close();
            } else if (auto* serial = qobject_cast<TforSerialUnknown*>(modal)) {
                boxes.texts << serial->memMessage->toPlainText();
                (boxes.answer ? serial->bOK : serial->bCancel)->click();
            } else if (auto* connect = qobject_cast<TforZELConnect*>(modal)) {
                // The dialog has no message text to record, so a fixed marker takes its place and
                // the tests can expect it in the list.
                boxes.texts << "connection dialog";
                connect->bCancel->click();
            }
        },
        action);
}

// Looks an expected text up by its number in the program's own message table, so the tests compare
// against the wording in use there.
std::string Numbered(int number)
{
    return GlobalTranslationContainer().GetMessage(number);
}

// The fixture owns what a window works on: the thread list, the address book, the configuration
// and the emulated appliances. A test starts an appliance with Start, then gets a window from
// Window or OpenOn. The helpers LogTree, Connected and Flags read window_, so they need one of
// these calls first.
class AnalysisWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        threads_ = std::make_unique<TTCPClientList>();
        // A login reports the appliance's command version here, and the main form's static
        // function decides on it through accepted. The "command version 10" case of the connection
        // states runs through this hook.
        threads_->OnAcceptVersion = [](TTcpClientItem*, TCommandVersion version, bool& accepted) {
            TforMain::AcceptCommandVersion(version, accepted);
        };
        // The book lies in the temporary folder, which is removed with the fixture, so the tests
        // leave a user's own address book alone.
        book_ = std::make_unique<TLogdeskAddressBook>(QStringToPath(folder_.filePath("book.ckp")));
        // Short time-outs keep the tests of dead connections quick: the NeverAnswer case has to
        // run into the read time-out. The fixture doesn't hold these values, so TearDown has to
        // set 900 and 180 again for the tests that follow.
        TTavrikConfiguration().SetTimeoutForRead(1);
        TTavrikConfiguration().SetTimeoutForConnection(2);
    }

    void TearDown() override
    {
        // The window was built with a reference to the thread list, so it has to go first.
        window_.reset();
        threads_.reset();
        TTavrikConfiguration().SetTimeoutForRead(900);
        TTavrikConfiguration().SetTimeoutForConnection(180);
        // A test that started the security library as the program does leaves
        // the next ones trusting their emulators in the process again.
        QSettings(QSettings::NativeFormat, QSettings::UserScope, "Tavrik", "Tavrik").remove("Trust");
        // The function returns a reference, so this assignment clears the authority file that a
        // start of the security library may have set.
        ConsoleAuthorityFile() = TPath();
    }

    // An emulated appliance with lines in every log family.
    appliance::ApplianceEmulator* Start(int index, const std::function<void(appliance::Config&)>& change = {})
    {
        std::string error;
        // The defaults are set before change runs, so a test overrides just what it needs.
        // logStart is worked out from the config as it is then; a change of the time zone
        // therefore has to compute logStart anew.
        appliance::ApplianceEmulator* emulator = farm_.add(index, [&](appliance::Config& c) {
            c.logLines = 300;
            c.logStart = appliance::applianceClock(c, QDateTime::currentSecsSinceEpoch() - 3600);
            c.logStepSeconds = 10;
            if (change)
                change(c);
        }, &error);
        // An ASSERT_ macro can't stand in a function that returns a value, so a failed start is
        // reported here and the caller gets null.
        EXPECT_TRUE(emulator) << error;
        if (emulator) {
            // Without this the security library would have no reason to accept the certificate
            // authority of this emulator, and the login would fail.
            EXPECT_TRUE(TrustEmulatorInSealib(emulator->ca()));
        }
        return emulator;
    }

    // An appliance of a root of its own (no fixture trusts it) with the
    // alarms of the last ten minutes, on the administration port of a farm address.
    static appliance::Config OwnRootConfig(int index)
    {
        // The caller builds and owns the emulator, because Start would make the process trust its
        // authority and so hide what the trust settings do.
        appliance::Config config;
        config.address = appliance::ApplianceFarm::address(index);
        config.port = 1300;
        config.fixtures = appliance::ApplianceEmulator::defaultFixtures();
        config.logLines = 100;
        config.logStart = appliance::applianceClock(config, QDateTime::currentSecsSinceEpoch() - 600);
        config.logStepSeconds = 5;
        return config;
    }

    // Replaces the current window and its configuration with new ones. References returned by
    // earlier calls, also through OpenOn, are dangling afterwards.
    TforFwLogdesk& Window(TLogdeskCommandLine line = {})
    {
        // The old window refers to the configuration that the next line replaces, so it is
        // destroyed before that.
        window_.reset();
        configuration_ = std::make_unique<TLogdeskConfiguration>(std::move(line));
        // Keeps OpenWindow from asking with the connection dialog. A test that wants the dialog
        // sets the flag again between this call and OpenWindow; a window given a command line
        // connects all the same.
        configuration_->Write(TLogdeskFlag::ConnectOnOpen, false);
        window_ = std::make_unique<TforFwLogdesk>(nullptr, *book_, *configuration_, *threads_, nullptr);
        return *window_;
    }

    // The window opened with the command line of an appliance.
    TforFwLogdesk& OpenOn(const std::string& address, TBoxes* boxes = nullptr)
    {
        TforFwLogdesk& window = Window(CommandLine(address));
        TBoxes ignored;
        // The login runs inside OpenWindow, so it is wrapped in Answer: a modal window would
        // otherwise wait for a user. Without a list from the caller the texts are dropped.
        Answer(boxes ? *boxes : ignored, [&] { window.OpenWindow(2); });
        return window;
    }

    static TLogdeskCommandLine CommandLine(const std::string& address)
    {
        // The password travels in the environment variable; the arguments parsed below carry just
        // the address and the login. The empty stream gives Parse nothing to read.
        qputenv(TLogdeskCommandLine::PasswordVariable, "admin");
        std::istringstream input;
        TLogdeskCommandLine line = TLogdeskCommandLine::Parse({"-a", address, "-l", "admin"}, input);
        return line;
    }

    // The window shown on the alarm family of the period it opens with
    // ("Today"), as a click shows it; the family's node.
    static TZelNode* ShowAlarmsOfToday(TforFwLogdesk& window)
    {
        window.show();
        // Checks the preset period instead of setting it, so the tests using this helper also
        // notice a changed default.
        EXPECT_EQ(window.Container().SelectTime().cbSelection->currentIndex(), int(TforSelectTime::stToday));
        TZelNode* alarm = window.LogNodes().FindNode("alarm");
        EXPECT_TRUE(alarm);
        if (alarm) {
            // Making an item current doesn't emit itemClicked, so the signal is emitted by hand
            // after it. Both together leave the tree as a real click does.
            window.tvLogs->setCurrentItem(alarm->Node);
            emit window.tvLogs->itemClicked(alarm->Node, 0);
        }
        return alarm;
    }

    // The window shown on the alarm family of the last six hours, as a click shows it.
    static void ShowAlarmsOfTheLastHours(TforFwLogdesk& window)
    {
        window.show();
        // Six hours back from now cover the fixture's lines at any time of day, while "Today"
        // would cut them off shortly after midnight.
        window.Container().SelectTime().SetSelection(TforSelectTime::stLastSixHours);
        TZelNode* alarm = window.LogNodes().FindNode("alarm");
        // A failed ASSERT_ leaves just this helper; the test that called it goes on.
        ASSERT_TRUE(alarm);
        window.tvLogs->setCurrentItem(alarm->Node);
        emit window.tvLogs->itemClicked(alarm->Node, 0);
    }

    // The log-family tree: each node's key, "-" in front of a disabled one.
    std::string LogTree() const
    {
        // The keys are joined by blanks in the order of Nodes(). An enabled Graphics followed by a
        // disabled pvm gives "Graphics -pvm"; a family that has no node doesn't appear at all.
        std::string text;
        for (const auto& node : window_->LogNodes().Nodes())
            text += (text.empty() ? "" : " ") + std::string(node->Enabled ? "" : "-") + node->Key;
        return text;
    }

    // The entry is saved to the file at once, so a second book opened on the same file sees it. An
    // empty serial stands for an appliance never connected to, whose serial is then asked about.
    TABItem* AddBookEntry(const std::string& name, const std::string& address, const std::string& serial)
    {
        TABItem* entry = book_->AddItem(acFirewall);
        entry->SetText(abfName, name);
        entry->SetText(abfAddress, address);
        entry->SetText(abfLogin, "admin");
        entry->SetText(abfPassword, "admin");
        entry->SetText(abfSerial, serial);
        EXPECT_TRUE(book_->SaveWith(""));
        return entry;
    }

    // There is no session before a connection or after FreeSession, so the pointer is tested
    // before it is used.
    bool Connected() const { return window_->Session() && window_->Session()->IsAuthenticated(); }
    uint32_t Flags() const { return window_->Container().Source().Flags; }

    // Members are destroyed in reverse order, so the folder and the farm declared first outlive
    // the book, the configuration and the window that use them.
    QTemporaryDir folder_;
    appliance::ApplianceFarm farm_;
    TdmLogdeskTraduction translation_;
    std::unique_ptr<TTCPClientList> threads_;
    std::unique_ptr<TLogdeskAddressBook> book_;
    std::unique_ptr<TLogdeskConfiguration> configuration_;
    std::unique_ptr<TforFwLogdesk> window_;
};

// A family can be missing or merely disabled. With version 2 pvm has no node although the option
// is on; with version 6 the node exists and is disabled because the option is off. ftp comes with
// version 7 and ssl with version 8, while Graphics is disabled with version 2.
TEST_F(AnalysisWindowTest, TheFamilyNodesFollowTheCommandVersionAndTheSource)
{
    // The parts common to the cases are named once, so the table shows just what differs between
    // the versions.
    const std::string base = "Network filter alarm connection web smtp pop3 plugin";
    const std::string services = "Services server auth system vpn xvpn";
    const std::string tail = services + " Statistics Count FilterStat Miscellaneous";
    struct Case {
        int commandVersion;
        bool pvm, ftpProxy;
        std::string tree;
    };
    const Case cases[] = {
        {2, true, true, "-Graphics " + base + " " + tail},
        {6, false, true, "Graphics " + base + " -pvm " + tail},
        {7, true, false, "Graphics " + base + " pvm -ftp " + tail},
        {8, true, true, "Graphics " + base + " ssl pvm ftp " + tail},
    };
    // The emulators keep running until the fixture ends, so each case needs a farm address of its
    // own.
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.commandVersion);
        appliance::ApplianceEmulator* emulator = Start(index++, [&](appliance::Config& config) {
            config.commandVersion = c.commandVersion;
            config.options.pvm = c.pvm;
            config.options.ftpProxy = c.ftpProxy;
        });
        TBoxes boxes;
        OpenOn(emulator->address(), &boxes);
        // The texts of the boxes and the status are printed on failure, because they tell why a
        // login did not come about.
        ASSERT_TRUE(Connected()) << boxes.texts.join(" | ").toStdString() << window_->StatusText();
        EXPECT_EQ(LogTree(), c.tree);
        EXPECT_EQ(window_->pcNavigation->currentIndex(), 1) << "the Logs tab";
        EXPECT_EQ(window_->Container().Source().Kind, skAppliance);
        EXPECT_EQ(window_->StatusText(), "Directly connected to firewall " + emulator->config().serial);
    }
    // This replaces the window connected to the last appliance, so nothing of that appliance's
    // options can reach the tree of the syslog files.
    TforFwLogdesk& window = Window();
    window.OpenSyslogSource();
    // The shared tail can't be used here because it contains the statistics nodes, which this
    // source lacks.
    EXPECT_EQ(LogTree(), "Graphics " + base + " ssl pvm ftp " + services + " Miscellaneous")
        << "the syslog files: every family, no statistics";
}

// Each case breaks the connection at another point: during the login, at the version check, or at
// a command sent after the login. The first three end as disconnected, the last two as lost, and
// the status text has to tell these apart.
TEST_F(AnalysisWindowTest, TheConnectionStatesEndInTheirTextsAndFlags)
{
    struct Case {
        const char* name;
        std::function<void(appliance::Config&)> change;
        std::string password;
        std::vector<std::string> boxes; // the beginnings of the texts shown, in order
        bool lost = false;              // the status tells the connection was lost, else disconnected
    };
    const std::string couldNot = "Could not connect to server ";
    const Case cases[] = {
        {"refused login", [](appliance::Config& c) {
             // The login itself is answered with a failure at its Proof step, so the right
             // password leads to the same two boxes as the wrong one in the next case.
             c.loginFault = appliance::LoginFault{appliance::LoginStep::Proof, 204, "01000000"};
         }, "admin", {Numbered(1409), couldNot}},
        {"wrong password", {}, "wrong", {Numbered(1409), couldNot}},
        {"command version 10", [](appliance::Config& c) { c.commandVersion = 10; }, "admin",
         {Numbered(1640), couldNot}},
        {"dropped connection", [](appliance::Config& c) {
             // The emulator drops the connection when this command arrives. The login has
             // succeeded by then, so one box reports the loss and the "could not connect" text
             // doesn't follow.
             c.faults = {{"log property", appliance::FaultKind::Drop, 0}};
         }, "admin", {"We have been disconnected from "}, true},
        {"delay past the time-out", [](appliance::Config& c) {
             // This command stays unanswered, so the read time-out of SetUp ends the wait.
             c.faults = {{"SYSTEM OPTION", appliance::FaultKind::NeverAnswer, 0}};
         }, "admin", {Numbered(1527)}, true},
    };
    int index = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        appliance::ApplianceEmulator* emulator = Start(index++, c.change);
        TforFwLogdesk& window = Window();
        // Opened without a command line and with ConnectOnOpen off, the window makes no attempt of
        // its own; the one below is the first.
        window.OpenWindow(2);
        TBoxes boxes;
        Answer(boxes, [&] { window.ConnectAndReadAppliance(true, emulator->address(), c.password, "admin"); });
        // Also guards the loop below, which uses the index of an expected text on the texts shown.
        ASSERT_EQ(boxes.texts.size(), c.boxes.size()) << boxes.texts.join(" | ").toStdString();
        EXPECT_TRUE(Flags() & cfApplianceFailure) << boxes.texts.join(" | ").toStdString();
        // The beginnings are compared because the texts may go on with details of the attempt.
        for (size_t i = 0; i < c.boxes.size(); ++i)
            EXPECT_TRUE(boxes.texts[int(i)].startsWith(QString::fromStdString(c.boxes[i])))
                << boxes.texts[int(i)].toStdString();
        // Every attempt ends disconnected.
        EXPECT_EQ(window.StatusText(), c.lost ? "connection lost on the firewall."
                                              : GlobalTranslationContainer().GetMessageFmt(1045, {emulator->config().serial}));
        EXPECT_FALSE(Connected());
        // A failed attempt has to leave the failure flag alone set: no connected flag, no
        // authenticated session and no busy state that would block the next attempt.
        EXPECT_FALSE(Flags() & cfApplianceConnected);
        EXPECT_FALSE(window.Busy());
    }
}

TEST_F(AnalysisWindowTest, AnotherSerialInTheAddressBookIsAskedAboutWithBothSerials)
{
    appliance::ApplianceEmulator* emulator = Start(20);
    const std::string serial = emulator->config().serial;
    AddBookEntry("branch", emulator->address(), "V50XXA0000009");
    // The refusal has to come first: it leaves the old serial in the book, so the second round is
    // asked again. After a Yes the new serial is stored and there would be no mismatch left.
    for (bool answer : {false, true}) {
        SCOPED_TRACE(answer);
        TforFwLogdesk& window = Window();
        window.OpenWindow(2);
        TBoxes boxes;
        boxes.answer = answer;
        Answer(boxes, [&] { window.ConnectToNamedAppliance(true, emulator->address(), "admin", "admin"); });
        ASSERT_GE(boxes.texts.size(), 1);
        // The book's serial stands in front of the one the appliance reported.
        EXPECT_EQ(boxes.texts[0].toStdString(), Numbered(1461) + " [V50XXA0000009 / " + serial + "]");
        EXPECT_EQ(Connected(), answer);
        EXPECT_EQ(bool(Flags() & cfApplianceConnected), answer);
    }
    // A second book object reads the file again, which shows that the serial was saved and not
    // merely changed in memory.
    TLogdeskAddressBook stored(book_->FileName());
    ASSERT_TRUE(stored.Open("", false));
    EXPECT_EQ(stored.FindByName("branch")->GetText(abfSerial), serial) << "Yes keeps the new serial";
}

TEST_F(AnalysisWindowTest, AFirstConnectionAsksOnceAndStoresTheSerial)
{
    appliance::ApplianceEmulator* emulator = Start(21);
    const std::string serial = emulator->config().serial;
    AddBookEntry("head office", emulator->address(), "");
    TforFwLogdesk& window = Window();
    window.OpenWindow(2);
    TBoxes boxes;
    Answer(boxes, [&] { window.ConnectToNamedAppliance(true, emulator->address(), "admin", "admin"); });
    const QString question =
        QString::fromStdString(GlobalTranslationContainer().GetMessageFmt(873, {emulator->address(), serial}));
    // Comparing the whole list also proves that there was exactly one question. The text edit
    // returns line ends as "\n" where the message has "\r\n", hence the replacement.
    EXPECT_EQ(boxes.texts, QStringList{QString(question).replace("\r\n", "\n")});
    EXPECT_TRUE(Connected());
    EXPECT_EQ(book_->FindByName("head office")->GetText(abfSerial), serial);

    // The entry's node connects again without a question.
    window.FreeSession();
    window.RefreshApplianceNodes("");
    // The key of a book entry's node is "@BOOK_" followed by the entry's name.
    TZelNode* node = window.SourceNodes().FindNode("@BOOK_head office");
    ASSERT_TRUE(node);
    window.tvSources->setCurrentItem(node->Node);
    // The question of the first connection is still in the list and would make the check for
    // silence fail.
    boxes.texts.clear();
    Answer(boxes, [&] { node->Action(); });
    EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join(" | ").toStdString();
    EXPECT_TRUE(Connected());
    EXPECT_EQ(window.LogNodes().Nodes().empty(), false);
}

TEST_F(AnalysisWindowTest, AnApplianceWithoutLogsFallsBackToTheSyslogFiles)
{
    // The appliance reports neither logs nor log disks. The login itself works, and the window
    // then gives the connection up by itself.
    appliance::ApplianceEmulator* emulator = Start(30, [](appliance::Config& c) {
        c.options.logs = false;
        c.options.logDisks = 0;
    });
    TBoxes boxes;
    OpenOn(emulator->address(), &boxes);
    ASSERT_EQ(boxes.texts.size(), 1);
    EXPECT_TRUE(boxes.texts[0].startsWith("This firewall does not contain logs.")) << boxes.texts[0].toStdString();
    EXPECT_FALSE(Connected());
    EXPECT_EQ(window_->Container().Source().Kind, skSyslog);
    EXPECT_TRUE(window_->pcNavigation->isTabVisible(1));
    // rfind with position 0 is a test for the beginning of the string; what follows the bracket is
    // left open.
    EXPECT_EQ(window_->WatchTitle().rfind("<b>Syslog</b> (", 0), 0u) << window_->WatchTitle();
}

// The program's own start of the security library (the authority beside the
// program, the trust values of the user's settings) on an appliance of a
// root no fixture trusts: without the values the box says what to set once
// the connection dialog was confirmed (the start itself shows none), and no
// login is tried; with them the dialog logs in and a page of the alarm log is
// downloaded.
TEST_F(AnalysisWindowTest, TheConnectionDialogLogsInOnTheProgramsOwnSecurityStart)
{
    // The emulator is started without the fixture's Start, which would trust its authority in the
    // process. Whether the login succeeds then depends on the values in the settings.
    appliance::ApplianceEmulator emulator(OwnRootConfig(70));
    std::string error;
    ASSERT_TRUE(emulator.start(&error)) << error;
    QTemporaryDir program;
    // The authority file is put into the folder of the program path passed to the start below.
    // That path names a program file which need not exist; its folder is what counts.
    ASSERT_TRUE(QFile::copy(QString::fromStdString(emulator.ca().caPath()), program.filePath("tavrik.ca")));
    ASSERT_EQ(StartSecurityLibrary(QStringToPath(program.filePath("logdesk"))), "");

    // The pass without trust comes first, because it expects that the emulator has accepted no
    // connection yet.
    for (const bool trusted : {false, true}) {
        SCOPED_TRACE(trusted);
        QSettings settings(QSettings::NativeFormat, QSettings::UserScope, "Tavrik", "Tavrik");
        // Values left by an earlier run would make the first pass succeed, so the group is emptied
        // before each pass.
        settings.remove("Trust");
        if (trusted) {
            settings.setValue("Trust/CaSha1", QString::fromStdString(emulator.ca().caSha1()));
            // The hash is written as hexadecimal padded with zeros to eight digits: 0x1a2b becomes
            // "00001a2b".
            settings.setValue("Trust/RootNameHash", QString("%1").arg(emulator.ca().rootNameHash(), 8, 16, QChar('0')));
            settings.setValue("Trust/SignerCn", appliance::TestCa::signerCn());
            settings.setValue("Trust/SignerOu", appliance::TestCa::signerOu());
        }
        // Writes the values out before the start of the library reads them.
        settings.sync();
        // An empty result is expected in both passes: missing trust values are no error of the
        // start and show up at the first login.
        ASSERT_EQ(StartSecurityLibrary(QStringToPath(program.filePath("logdesk"))), "");
        TforFwLogdesk& window = Window();
        // Window has just created this configuration with the flag off, so it can be turned on
        // here and no earlier. OpenWindow then brings up the connection dialog.
        configuration_->Write(TLogdeskFlag::ConnectOnOpen, true);
        QStringList shown;
        // Answer would cancel the connection dialog, so this test brings its own handler, which
        // fills the dialog in and confirms it.
        Answering(
            [&](QWidget* modal) {
                if (auto* connect = qobject_cast<TforZELConnect*>(modal)) {
                    shown << "connection dialog";
                    connect->edAddress->setText(QString::fromStdString(emulator.address()));
                    connect->edUser->setText("admin");
                    connect->edPassword->setText("admin");
                    connect->bOK->click();
                } else if (auto* text = modal->findChild<QTextEdit*>("LabMessage")) {
                    shown << text->toPlainText();
                    modal->close();
                }
            },
            [&] { window.OpenWindow(2); });
        if (!trusted) {
            // Guards the two accesses by index below.
            ASSERT_EQ(shown.size(), 2);
            EXPECT_EQ(shown[0], "connection dialog");
            EXPECT_TRUE(shown[1].startsWith("The appliances' login signatures cannot be checked: set CaSha1, "
                                            "RootNameHash, SignerCn, SignerOu")) << shown[1].toStdString();
            EXPECT_FALSE(Connected());
            EXPECT_EQ(emulator.connectionsAccepted(), 0) << "no login is tried";
            continue;
        }
        EXPECT_EQ(shown, QStringList{"connection dialog"});
        ASSERT_TRUE(Connected()) << window.StatusText();
        ShowAlarmsOfTheLastHours(window);
        // Rows in the grid show that the session carries commands and downloads too, not just the
        // login.
        EXPECT_GT(window.Container().Grid().dbgAnalyse->model()->rowCount(), 0);
    }
}

// The program's own security start meets an appliance restarted with a new
// certificate authority: the login with the right password says that the
// signature was refused and what to do, never "wrong user or password"; with
// the new tavrik.ca and its values in place the next login of the running
// program succeeds.
TEST_F(AnalysisWindowTest, ARefusedSignatureIsSaidAsSuchAndANewAuthorityNeedsNoRestart)
{
    // Both emulators are built from this one config, so they share address and port and differ
    // just in the work folder.
    appliance::Config config = OwnRootConfig(71);
    QTemporaryDir program, before, after;
    config.workFolder = before.path().toStdString();
    auto emulator = std::make_unique<appliance::ApplianceEmulator>(config);
    std::string error;
    ASSERT_TRUE(emulator->start(&error)) << error;
    const QString authority = program.filePath("tavrik.ca");
    // Puts the authority file in place and writes the matching trust values to the settings, as
    // the start of the library expects them.
    ASSERT_TRUE(InstallTrustInSettings(emulator->ca(), authority));
    ASSERT_EQ(StartSecurityLibrary(QStringToPath(program.filePath("logdesk"))), "");
    TforFwLogdesk& window = Window();
    window.OpenWindow(2);
    TBoxes boxes;
    // The lambda refers to the pointer and not to the emulator, so after the replacement below it
    // logs in to the new one. The texts are cleared so that each login is judged by its own boxes.
    const auto login = [&] {
        boxes.texts.clear();
        Answer(boxes, [&] { window.ConnectToNamedAppliance(true, emulator->address(), "admin", "admin"); });
    };
    login();
    ASSERT_TRUE(Connected()) << boxes.texts.join(" | ").toStdString();
    // Ended here, the session isn't lost when the emulator goes away, and the next login starts
    // from a disconnected window.
    window.FreeSession();

    // The first emulator has to release the address and port before the second can listen there.
    emulator.reset();
    config.workFolder = after.path().toStdString();   // a certificate authority of its own
    emulator = std::make_unique<appliance::ApplianceEmulator>(config);
    ASSERT_TRUE(emulator->start(&error)) << error;
    // Just the refused login is to be pictured, so the name is taken back after it.
    boxes.firstShot = "signature-refused.png";
    login();
    boxes.firstShot = nullptr;
    EXPECT_FALSE(Connected());
    ASSERT_FALSE(boxes.texts.isEmpty());
    EXPECT_EQ(boxes.texts[0], AnsiToQString(LoginSignatureRefusedText()).replace("\r\n", "\n"));
    // The box names it whole, as the disk does.
    EXPECT_TRUE(boxes.texts[0].contains(authority))
        << boxes.texts[0].toStdString();
    // The later boxes count as well: a general failure message after the first one mustn't blame
    // the password.
    for (const QString& text : boxes.texts)
        EXPECT_FALSE(text.contains("wrong user or password")) << text.toStdString();

    // The library is not started again between this and the login, so a success shows that the
    // running program picks up the new file and values.
    ASSERT_TRUE(InstallTrustInSettings(emulator->ca(), authority));
    login();
    EXPECT_TRUE(Connected()) << boxes.texts.join(" | ").toStdString();
}

// A button click only posts a message to the window, and the work is done when the event loop
// delivers it. The test looks at the grid on both sides of processEvents to tell the two moments
// apart.
TEST_F(AnalysisWindowTest, ReloadAndDisconnectArriveAsQueuedMessages)
{
    appliance::ApplianceEmulator* emulator = Start(40);
    TforFwLogdesk& window = OpenOn(emulator->address());
    ASSERT_TRUE(Connected());
    ShowAlarmsOfTheLastHours(window);
    // Counts the count commands for the alarm family that the emulator has received so far; one
    // click on the family is to cause one.
    auto downloads = [&] {
        int n = 0;
        for (const auto& command : emulator->commands())
            n += command.line.rfind("log count name=alarm", 0) == 0;
        return n;
    };
    ASSERT_EQ(downloads(), 1);
    EXPECT_EQ(window.WatchTitle(), "<b>admin@" + emulator->address() + "</b> > Network > Alarm");

    QAbstractItemModel* rows = window.Container().Grid().dbgAnalyse->model();
    // The number is kept to be compared with the grid after the reload. The lines lie in the past,
    // so both downloads find the same ones.
    const int shown = rows->rowCount();
    EXPECT_GT(shown, 0);
    EXPECT_TRUE(window.Container().Grid().butExport->isEnabled());
    EXPECT_TRUE(window.Container().Grid().butPrint->isEnabled());
    EXPECT_EQ(window.labMessage->Whole().toStdString(), window.StatusText());
    // Without emptying the grid first, the old rows would still be there and the reload couldn't
    // be told from doing nothing.
    window.Container().Grid().ClearGrid();
    window.Container().SelectTime().butRefresh->click();
    EXPECT_EQ(rows->rowCount(), 0) << "message 1224 is posted";
    QCoreApplication::processEvents();
    EXPECT_EQ(rows->rowCount(), shown) << "the family is shown again";

    TBoxes boxes;
    // The answer is Yes by default, so the confirmation is accepted. The session ends within the
    // click, but the grid keeps its rows until the posted message is handled.
    Answer(boxes, [&] { window.Container().SelectTime().butDisconnect->click(); });
    EXPECT_EQ(boxes.texts, QStringList{"Please, confirm disconnection"});
    EXPECT_FALSE(Connected());
    EXPECT_GT(window.Container().Grid().dbgAnalyse->model()->rowCount(), 0) << "message 1225 is posted";
    QCoreApplication::processEvents();
    EXPECT_EQ(window.Container().Grid().dbgAnalyse->model()->rowCount(), 0);
    EXPECT_EQ(window.Container().Grid().dbgAnalyse->EmptyText(), "Not connected");
    EXPECT_FALSE(window.Container().Grid().butExport->isEnabled()) << "nothing to export";
    EXPECT_FALSE(window.Container().Grid().butPrint->isEnabled());
    // With the source gone the log tab is hidden and the window falls back to the first tab.
    EXPECT_FALSE(window.pcNavigation->isTabVisible(1));
    EXPECT_EQ(window.pcNavigation->currentIndex(), 0);
    // Asked for, it is no lost connection.
    EXPECT_EQ(window.StatusText(), "Disconnected from the firewall at your request.");
}

// The default period "Today" on an appliance whose lines are all older: the
// grid says that the period has no line, and says nothing once lines come.
TEST_F(AnalysisWindowTest, APeriodWithoutALineSaysSoInTheGrid)
{
    // The start is moved three days back and the other defaults stay. The 300 lines span about 50
    // minutes, so the last one is still well over two days old at any time of day.
    appliance::ApplianceEmulator* emulator = Start(42, [](appliance::Config& c) {
        c.logStart = appliance::applianceClock(c, QDateTime::currentSecsSinceEpoch() - 3 * 86400);
    });
    TforFwLogdesk& window = OpenOn(emulator->address());
    ASSERT_TRUE(Connected());
    window.resize(1000, 700);
    TZelNode* alarm = ShowAlarmsOfToday(window);
    ASSERT_TRUE(alarm);
    TLogGridView* grid = window.Container().Grid().dbgAnalyse;
    EXPECT_EQ(grid->model()->rowCount(), 0);
    EXPECT_EQ(grid->EmptyText(), "No line in this period");
    SaveShot(&window, "analysis-window-empty-period.png");

    // The whole log is asked for now; the click that follows shows the family again for the new
    // period.
    window.Container().SelectTime().SetSelection(TforSelectTime::stAll);
    emit window.tvLogs->itemClicked(alarm->Node, 0);
    EXPECT_GT(grid->model()->rowCount(), 0);
    // The hint must go as soon as there are rows, or it would contradict them.
    EXPECT_EQ(grid->EmptyText(), "");
}

// "Today" asked of appliances whose clocks are far from the station's and
// from each other: the period is asked on the appliance's clock, and the grid
// holds the lines of the station's day.
TEST_F(AnalysisWindowTest, TodayOfAnApplianceInAnotherZoneHoldsTheLinesOfTheStationsDay)
{
    struct Case {
        const char* zone;
        int offsetMinutes;
    };
    // The offsets are minutes from UTC. Honolulu and Kiritimati are 600 + 840 = 1440 minutes
    // apart, so their clocks show the same time with dates one day apart, whatever the station's
    // zone is.
    const Case cases[] = {{"Pacific/Honolulu", -600}, {"Asia/Kolkata", 330}, {"Pacific/Kiritimati", 840}};
    // The time is taken once, so the log lines and the expected number rest on the same moment.
    const long long now = QDateTime::currentSecsSinceEpoch();
    const long long midnight = QDateTime(QDate::currentDate(), QTime(0, 0)).toSecsSinceEpoch();
    // 50 lines, one a minute, the last one now: those from the station's midnight on are today's.
    const long long first = now - 49 * 60;
    int today = 0;
    for (int line = 0; line < 50; ++line)
        today += first + 60 * line >= midnight;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zone);
        // The position of the case in the array, taken from its address, gives the farm indexes
        // 70, 71 and 72.
        const int index = 70 + int(&c - cases);
        appliance::ApplianceEmulator* emulator = Start(index, [&](appliance::Config& config) {
            // The zone is set before logStart, because applianceClock computes with the config
            // passed to it. The start set by the fixture was made for the default zone and is
            // replaced here.
            config.timeZone = c.zone;
            config.utcOffsetMinutes = c.offsetMinutes;
            config.logLines = 50;
            config.logStepSeconds = 60;
            config.logStart = appliance::applianceClock(config, first);
        });
        ASSERT_TRUE(emulator);
        TforFwLogdesk& window = OpenOn(emulator->address());
        ASSERT_TRUE(Connected());
        ASSERT_TRUE(ShowAlarmsOfToday(window));
        EXPECT_EQ(window.Container().Grid().dbgAnalyse->model()->rowCount(), today);
        // With a station on UTC the period would begin at 05:30 of the same day for the appliance
        // in Kolkata. The command has to carry that time, not the station's 00:00.
        const std::string asked = "log count name=alarm first=\"" + appliance::applianceClock(emulator->config(), midnight) + "\"";
        bool found = false;
        // Only the beginning of the command is compared; the end of the period follows it.
        for (const auto& command : emulator->commands())
            found = found || command.line.rfind(asked, 0) == 0;
        EXPECT_TRUE(found) << "the station's midnight on the appliance's clock: " << asked;
    }
}

TEST_F(AnalysisWindowTest, TheFirstWindowOpensMaximisedAndF9HidesTheNavigation)
{
    TforFwLogdesk& window = Window();
    // The number tells the first window from later ones: 1 opens maximised, while 2 at the end of
    // this test does not.
    window.OpenWindow(1);
    EXPECT_TRUE(window.isMaximized());
    EXPECT_TRUE(window.Opened());
    // Key events are sent once the window is really on the screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QTest::keyClick(window.tvSources, Qt::Key_F9);
    // A tolerance of one pixel is left for the hidden side of the splitter.
    EXPECT_LT(window.splitter->sizes()[0], 2);
    QTest::keyClick(window.tvSources, Qt::Key_F9);
    EXPECT_EQ(window.splitter->sizes()[0], 128);
    // This destroys the first window, so the reference above must no longer be used; window_ names
    // the new one.
    Window().OpenWindow(2);
    EXPECT_FALSE(window_->isMaximized());
}

TEST_F(AnalysisWindowTest, TheSourceTreeListsTheBooksAppliancesBetweenNewAndConnectTo)
{
    // The entries are made before the window, whose source tree is compared below without a
    // refresh.
    AddBookEntry("branch", "10.0.0.1", "");
    AddBookEntry("head office", "10.0.0.2", "");
    TforFwLogdesk& window = Window();
    std::string keys;
    for (const auto& node : window.SourceNodes().Nodes())
        keys += (keys.empty() ? "" : "|") + node->Key;
    EXPECT_EQ(keys, "Firewall|@BOOK_New...|@BOOK_branch|@BOOK_head office|@BOOK_Connect to...|Syslog|Database");
    window.RefreshApplianceNodes("head office");
    // The argument of the refresh names the entry to make current. The item shows the plain name,
    // while its key has the "@BOOK_" prefix.
    EXPECT_EQ(window.tvSources->currentItem()->text(0), "head office");
    EXPECT_EQ(window.SourceNodes().FindNode("@BOOK_branch")->Node->parent(),
              window.SourceNodes().FindNode("Firewall")->Node);
    EXPECT_EQ(window.SourceNodes().FindNode(""), nullptr);
    EXPECT_EQ(window.SourceMenuOf(window.SourceNodes().FindNode("Database")->Node), nullptr) << "no database open";
    EXPECT_EQ(window.SourceMenuOf(window.SourceNodes().FindNode("@BOOK_branch")->Node), nullptr) << "not connected";

    // "Connect to..." without a command line asks with the dialog; cancelled, nothing connects.
    TZelNode* connectTo = window.SourceNodes().FindNode("@BOOK_Connect to...");
    window.tvSources->setCurrentItem(connectTo->Node);
    TBoxes boxes;
    Answer(boxes, [&] { connectTo->Action(); });
    EXPECT_EQ(boxes.texts, QStringList{"connection dialog"});
    EXPECT_FALSE(Connected());
}

TEST_F(AnalysisWindowTest, TheProgramsStartedGetAddressAndLoginAndThePasswordOnlyInTheirEnvironment)
{
    appliance::ApplianceEmulator* older = Start(50, [](appliance::Config& c) { c.commandVersion = 7; });
    const QString recorder = folder_.filePath("monitor");
    // The link gives the recording program the name under which it is launched.
    ASSERT_TRUE(QFile::link(LAUNCH_RECORDER_PROGRAM, recorder));
    const QString record = folder_.filePath("launch.txt");
    // Tells the recorder where to write and which variables of its environment to note down. Both
    // settings reach it because a started program inherits the environment.
    qputenv("LAUNCH_RECORD_FILE", record.toLocal8Bit());
    qputenv("LAUNCH_RECORD_VARIABLES", "TAVRIK_PASSWORD,TAVRIK_BOOK_PASSWORD");
    TforFwLogdesk& window = OpenOn(older->address());
    ASSERT_TRUE(Connected());
    configuration_->SetPassPhrase("book secret");
    window.LaunchProgramForAppliance(QStringToPath(recorder));
    QStringList lines;
    (void)QTest::qWaitFor([&] {
        // The file is read anew on each try until its last line is "end", so a half-written record
        // isn't compared. The result of the wait is dropped because the comparison below fails
        // with the lines that were found.
        QFile file(record);
        lines = file.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(file.readAll()).split('\n', Qt::SkipEmptyParts)
                                               : QStringList();
        return !lines.isEmpty() && lines.last() == "end";
    }, 10000);
    // Neither password appears among the arguments; both are found in the environment alone.
    EXPECT_EQ(lines, (QStringList{"arg:-a", "arg:" + QString::fromStdString(older->address()), "arg:-l", "arg:admin",
                                  "env:TAVRIK_PASSWORD=admin", "env:TAVRIK_BOOK_PASSWORD=book secret", "end"}));
    qunsetenv("LAUNCH_RECORD_FILE");
    qunsetenv("LAUNCH_RECORD_VARIABLES");

    // A missing program is an error box.
    TBoxes boxes;
    Answer(boxes, [&] { window.LaunchProgramForAppliance(QStringToPath(folder_.filePath("none"))); });
    ASSERT_EQ(boxes.texts.size(), 1);
    EXPECT_TRUE(boxes.texts[0].startsWith("Program not found: ")) << boxes.texts[0].toStdString();

    // From command version 8 the configuration program is the web administration.
    appliance::ApplianceEmulator* newer = Start(51, [](appliance::Config& c) { c.commandVersion = 8; });
    // A new window replaces the one connected to the older appliance, which is why window_ is used
    // from here on.
    OpenOn(newer->address());
    ASSERT_TRUE(Connected());
    // Handed to the browser; when none comes up, that is said with the address.
    const std::string page = "https://" + newer->address() + "/admin/admin.html?login=admin";
    for (const int status : {0, 3}) {
        SCOPED_TRACE(status);
        const TStandInOpener browser(status);
        TBoxes told;
        Answer(told, [&] {
            window_->LaunchProgramForAppliance(TTavrikConfiguration().GetManagerExePath());
            // Checked within the action, so a box that comes up in the meantime is still answered.
            EXPECT_EQ(browser.Opened(1), std::vector<std::string>{page});
        });
        if (status == 0) {
            EXPECT_TRUE(told.texts.empty());
            continue;
        }
        ASSERT_EQ(told.texts.size(), 1);
        EXPECT_TRUE(told.texts[0].startsWith("No web browser could be started")) << told.texts[0].toStdString();
        EXPECT_TRUE(told.texts[0].endsWith(QString::fromStdString(page))) << told.texts[0].toStdString();
    }
}

TEST(LaunchArgumentsTest, SecretsGoToTheEnvironmentAndTheLoginIsEncodedInTheAddress)
{
    // A password already in the process's environment must give way to the one passed to the
    // function.
    qputenv("TAVRIK_PASSWORD", "inherited");
    // The login contains something that looks like an option, and the password has quotes. The
    // login must stay one argument, and the password must reach the environment unchanged.
    const TCompanionLaunch launch = BuildLaunchArguments("10.0.0.1", "admin -p x", "p \"w\" -x", "");
    qunsetenv("TAVRIK_PASSWORD");
    EXPECT_EQ(launch.Arguments, (QStringList{"-a", "10.0.0.1", "-l", "admin -p x"}));
    EXPECT_EQ(launch.Environment.value("TAVRIK_PASSWORD"), "p \"w\" -x");
    EXPECT_FALSE(launch.Environment.contains("TAVRIK_BOOK_PASSWORD"));
    EXPECT_FALSE(BuildLaunchArguments("", "", "", "").Environment.contains("TAVRIK_PASSWORD"))
        << "an inherited password is not passed on";

    struct Case {
        const char* address;
        const char* login;
        const char* url; // empty: none
    };
    // Blank, "&", "=" and "#" in the login become %20, %26, %3D and %23; a plain "&" or "#" would
    // end the value. An address that brings a path, a query or a user of its own gives no address
    // at all, as does an empty one.
    const Case cases[] = {
        {"10.0.0.1", "admin", "https://10.0.0.1/admin/admin.html?login=admin"},
        {"fw.example.org", "a b&c=d#e", "https://fw.example.org/admin/admin.html?login=a%20b%26c%3Dd%23e"},
        {"10.0.0.1/evil?x=", "admin", ""},
        {"user:pw@10.0.0.1", "admin", ""},
        {"", "admin", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        EXPECT_EQ(WebAdministrationUrl(c.address, c.login).toString(QUrl::FullyEncoded).toStdString(), c.url);
    }
}

// Also renders the window connected to an emulated appliance, its alarms
// shown, into the folder LOGDESK_SCREENSHOT_DIR (scripts/render.sh logdesk-analysis).
TEST_F(AnalysisWindowTest, TheServiceAndStatisticsNodesComputeThemInTheStatisticsWindow)
{
    appliance::ApplianceEmulator* emulator = Start(61);
    TforFwLogdesk& window = OpenOn(emulator->address());
    ASSERT_TRUE(Connected());
    window.resize(1180, 720);
    window.show();
    // The period covers all 300 lines of the fixture, which the expected row numbers are built on.
    window.Container().SelectTime().SetSelection(TforSelectTime::stLastSixHours);
    struct Case {
        const char* node;
        TLog kind;
        int page;
        size_t rows;
    };
    // Count expects 300 * 3 + 3 = 903 rows, the other two one row per line. The order goes from
    // services to statistics and back, so the shared statistics form has to change its page twice.
    const Case cases[] = {
        {"server", tlServer, TforFwLogdesk::pgServices, 300},
        {"Count", tlCount, TforFwLogdesk::pgStatistics, 300 * 3 + 3},
        {"xvpn", tlX_Vpn, TforFwLogdesk::pgServices, 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.node);
        TZelNode* node = window.LogNodes().FindNode(c.node);
        ASSERT_TRUE(node);
        emit window.tvLogs->itemClicked(node->Node, 0);
        TforStatSrvFiles& statistics = window.Container().Statistics();
        EXPECT_EQ(window.pcFichierGraphiqueStat->currentIndex(), c.page);
        // There is one statistics form for both pages; it has to be moved into the page that is
        // shown.
        EXPECT_EQ(statistics.parentWidget(), window.pcFichierGraphiqueStat->widget(c.page));
        EXPECT_EQ(statistics.CurrentKind(), c.kind);
        EXPECT_EQ(statistics.Model().Table().Rows.size(), c.rows);
    }
    // For the eye (scripts/render.sh logdesk-statistics): the SSL VPN page.
    QCoreApplication::processEvents();
    SaveShot(&window, "analysis-window-services.png");
}

TEST_F(AnalysisWindowTest, TheConnectedWindowIsReadable)
{
    appliance::ApplianceEmulator* emulator = Start(60);
    TforFwLogdesk& window = OpenOn(emulator->address());
    ASSERT_TRUE(Connected());
    window.resize(737, 500);
    window.show();
    window.Container().SelectTime().SetSelection(TforSelectTime::stLastSixHours);
    TZelNode* alarm = window.LogNodes().FindNode("alarm");
    window.tvLogs->setCurrentItem(alarm->Node);
    emit window.tvLogs->itemClicked(alarm->Node, 0);
    // Lets the window lay itself out and handle what was posted before the checks look at it.
    QCoreApplication::processEvents();
    EXPECT_GT(window.Container().Grid().dbgAnalyse->model()->rowCount(), 100);
    EXPECT_EQ(window.labState->text(), "<b>Ready !</b>");
    struct Case {
        QSize size;
        const char* shot;
    };
    // The small size the main window often gives it first, then a large one.
    const Case cases[] = {{{737, 500}, "analysis-window-737x500.png"}, {{1180, 720}, "analysis-window.png"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shot);
        window.resize(c.size);
        QCoreApplication::processEvents();
        // Every node's caption fits its cell, with the margins the tree draws around a text.
        const int margin = window.tvLogs->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, window.tvLogs) + 1;
        // The iterator walks through the whole tree, children included, and gives null at its end.
        for (QTreeWidgetItemIterator it(window.tvLogs); *it; ++it) {
            const QRect cell = window.tvLogs->visualItemRect(*it);
            // The text needs its own width plus the margin on both sides: with a margin of 3, a
            // caption of 60 pixels needs a cell of at least 66.
            EXPECT_LE(window.tvLogs->fontMetrics().horizontalAdvance((*it)->text(0)) + 2 * margin, cell.width())
                << (*it)->text(0).toStdString();
        }
        // The top left corner is the period selector's: no view stands outside its page.
        QWidget* corner = window.childAt(5, 5);
        // childAt gives the innermost child at the point, or null, so a control inside panTop is
        // accepted as well as the panel itself.
        EXPECT_TRUE(corner && (corner == window.panTop || window.panTop->isAncestorOf(corner)))
            << (corner ? corner->metaObject()->className() : "nothing");
        SaveShot(&window, c.shot);
    }
    // The "Miscellaneous" page at the window's first size: every row of the
    // appliance's information, its time zone the last, is in sight.
    window.resize(737, 500);
    TZelNode* misc = window.LogNodes().FindNode("Miscellaneous");
    ASSERT_TRUE(misc);
    window.tvLogs->setCurrentItem(misc->Node);
    emit window.tvLogs->itemClicked(misc->Node, 0);
    QCoreApplication::processEvents();
    QTreeWidget* information = window.Container().Misc().tlInfo;
    ASSERT_TRUE(information->isVisible());
    ASSERT_GT(information->topLevelItemCount(), 0);
    QTreeWidgetItem* zone = information->topLevelItem(information->topLevelItemCount() - 1);
    // Makes sure that the last row is the time zone before its position is judged.
    EXPECT_EQ(zone->text(0).toStdString(), GlobalTranslationContainer().GetMessage(2334));
    const QRect row = information->visualItemRect(zone);
    // The rectangle is relative to the viewport. bottom() is the last pixel inside, so a row of
    // height 20 at 180 ends at 199 and just fits a viewport of height 200.
    EXPECT_TRUE(row.top() >= 0 && row.bottom() <= information->viewport()->rect().bottom())
        << "the time zone row is cut: " << row.y() << "+"
                                                               << row.height() << " in "
                                                               << information->viewport()->height();
    SaveShot(&window, "analysis-misc-737x500.png");
}

// The period selector of the connected window, with its longest caption and
// a source's explanation under the watch title, at the window's first size and
// at a small one.
TEST_F(AnalysisWindowTest, EveryLabelAndControlOfThePeriodIsReadable)
{
    appliance::ApplianceEmulator* emulator = Start(61);
    TforFwLogdesk& window = OpenOn(emulator->address());
    ASSERT_TRUE(Connected());
    ShowAlarmsOfTheLastHours(window);
    TforSelectTime& period = window.Container().SelectTime();
    // Brings up the longest caption the panel has to find room for.
    period.SetCached(true);
    QTreeWidgetItem* syslog = nullptr;
    for (QTreeWidgetItemIterator it(window.tvSources); *it && !syslog; ++it)
        if ((*it)->text(0) == "Syslog")
            syslog = *it;
    ASSERT_TRUE(syslog);
    // Emitted by hand in place of the mouse moving over the item; this shows the explanation of
    // the source.
    emit window.tvSources->itemEntered(syslog, 0);
    // A hidden label would escape the check of the layout, so both must be visible before it
    // starts.
    ASSERT_TRUE(period.labExplanation->isVisible());
    ASSERT_TRUE(period.labTitle->isVisible());

    struct Case {
        const char* name;
        QSize size; // empty: as the window opens
    };
    // A default QSize counts as empty, so the first case leaves the window as it opened. It has to
    // stay first, because the second one resizes the same window.
    const Case cases[] = {{"first size", {}}, {"800x600", {800, 600}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.size.isEmpty())
            window.resize(c.size);
        // The new size reaches the labels once the pending layout events are handled.
        QCoreApplication::processEvents();
        ExpectPeriodPanelReadable(window, period);
        SaveShot(&window, c.size.isEmpty() ? "analysis-window-first-size.png" : "analysis-window-800x600.png");
    }
}

} // namespace
