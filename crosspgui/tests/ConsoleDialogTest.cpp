/*
 * Drives the console window against an emulated appliance and checks what the user sees, what the
 * appliance received and what the settings keep. The base fixture logs in, registers the
 * connection and opens a window; enter() then types a command and runs the event loop until its
 * answer is shown. Derived fixtures add faults, files or shorter timers. File dialogs are modal,
 * so a WhenModalShown handler is set up before the command is entered and acts while enter() is
 * still waiting. History and save folder live in the MonitorConfig singleton, whose file is
 * removed before and after each test.
 */
#include "crosspgui/tools/ConsoleDialog.h"
#include "crosspgui/common/Formatters.h"
#include "crosspgui/common/Paths.h"
#include "crosspgui/connection/FwConns.h"
#include "crosspgui/data/ClientDataManager.h"
#include "crosspgui/common/GeneralSettings.h"
#include "crosspgui/data/MonitorConfig.h"
#include "crosspgui/tests/ApplianceRegistry.h"
#include "crosspgui/tests/ConnectedAppliance.h"
#include "crosspgui/tests/ModalHelper.h"
#include "crosspgui/tests/TestFiles.h"
#include "crosspgui/tools/ConsoleWidget.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTimer>

#include <gtest/gtest.h>

using appliance::Fault;
using appliance::FaultKind;

namespace {

// The console of one emulated appliance, registered as a logged-in data
// source "fw1" of login admin.
class ConsoleDialogTest : public ::testing::Test {
protected:
    explicit ConsoleDialogTest(const std::vector<Fault>& faults = {})
        : appliance([faults](appliance::Config& config) { config.faults = faults; })
    {
        Paths::createDirectories(1, "9.1");
        // Settings left by an earlier run would bring their own history and save folder, so the
        // file goes before the first window is opened.
        QFile::remove(MonitorConfig::fileName());
        connId = appliance.connect();
        // The fatal ASSERT macros return from the function and cannot be used in a constructor, so
        // a failed login is recorded here and the set-up goes on.
        EXPECT_GE(connId, 0);
        client = registry.add(ConnectedAppliance::address(), "fw1", connId);
        openConsole();
    }
    ~ConsoleDialogTest() override
    {
        // Members are destroyed after this body, so the window goes while the registry and the
        // connection it works on still exist.
        delete dialog.data();
        MonitorConfig::destroyInstance();
        // Removed after the instance is gone, so that anything written to the file up to then
        // disappears with it.
        QFile::remove(MonitorConfig::fileName());
    }

    // Also stands in for a restart of the window within a test. The delete does nothing if the
    // earlier window is already gone, because the QPointer then reads null.
    void openConsole()
    {
        delete dialog.data();
        dialog = new ConsoleDialog;
        dialog->setClientId(ClientSelection(client));
        dialog->show();
    }
    // Looked up by object name on each call, as openConsole() replaces the window with all its
    // children and a stored pointer would dangle. There must be a window when this or browser() is
    // called.
    QLineEdit* line() const { return dialog->findChild<QLineEdit*>("leCmd"); }
    QTextBrowser* browser() const { return dialog->findChild<QTextBrowser*>("textBrowser"); }
    QString shown() const { return browser()->toPlainText(); }

    // Types the line and waits until the console takes input again.
    void enter(const QString& text)
    {
        // Both halves of the condition below are needed: the line is still enabled before the
        // command starts, and changed text alone may be no more than the echo of the command. A
        // command that leaves the text as it was would run into the time-out, so such cases cannot
        // use enter().
        const QString before = shown();
        line()->setText(text);
        QTest::keyClick(line(), Qt::Key_Return);
        // A failure here returns from enter() only; the calling test carries on with its own
        // checks.
        ASSERT_TRUE(QTest::qWaitFor([&] { return line()->isEnabled() && shown() != before; }, 20000));
    }
    // The colour of the first text run that contains text.
    QColor colourOf(const QString& text) const
    {
        for (QTextBlock block = browser()->document()->begin(); block.isValid(); block = block.next()) {
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                // A fragment is a run of one character format within one block, so a text that
                // spans two formats or two lines is not found. A run without a colour of its own
                // reads as black, the colour of a default brush.
                if (it.fragment().text().contains(text))
                    return it.fragment().charFormat().foreground().color();
            }
        }
        // The invalid colour equals none of the colours the tests name, so a text that is missing
        // fails the comparison.
        return QColor();
    }
    // Once destroyInstance() has been called, instance() builds the settings anew, so this then
    // returns what was saved and not what was in memory.
    static QStringList storedHistory() { return MonitorConfig::instance()->generalSettings()->cmdHistory(); }

    // Members are destroyed in reverse order, so the appliance goes before the registry.
    ApplianceRegistry registry;
    ConnectedAppliance appliance;
    int connId = -1;
    ClientId client;
    // The window may delete itself, as it does on close(), or be deleted by a test. The guarded
    // pointer then turns null, which tests wait for and which keeps a later delete harmless.
    QPointer<ConsoleDialog> dialog;
};

} // namespace

TEST_F(ConsoleDialogTest, ShowsAnswersInTheirColours)
{
    EXPECT_EQ(dialog->windowTitle(), "Console (fw1)");
    EXPECT_EQ(dialog->consoleWidget()->client().name(), ConnectedAppliance::address());

    // The answer has the multi-line form: an opening 101, the body, a lone "." and a closing 100.
    // It is matched below as one string, so a missing or misplaced line fails the test.
    enter("monitor stat");
    // A command that was sent leaves the input line empty; one that could not be sent stays there,
    // as NothingIsSentWithoutAConnection checks.
    EXPECT_TRUE(line()->text().isEmpty());
    const QString text = shown();
    EXPECT_TRUE(text.contains("[admin@fw1] >> monitor stat\n")) << text.toStdString();
    EXPECT_TRUE(text.contains("[admin@fw1] << 101 code=00000000 msg=\"Begin\"\n[Result]\nuptime=3:04:05:06\n.\n"
                              "100 code=00000000 msg=\"Ok\"\n"))
        << text.toStdString();
    EXPECT_EQ(colourOf(">> "), QColor(Qt::black));
    EXPECT_EQ(colourOf("monitor stat"), QColor(Qt::black));
    EXPECT_EQ(colourOf("uptime"), QColor(Qt::darkBlue));

    enter("bogus command");
    EXPECT_TRUE(shown().contains("<< 200 code=01000000 msg=\"Unknown command\""));
    EXPECT_EQ(colourOf("Unknown command"), QColor(Qt::red));

    // A failed multi-line answer: its body and every status line in red.
    enter("TEST ERROR BODY");
    EXPECT_TRUE(shown().contains("<< 201 code=00100200 msg=\"Refused\"\nfirst reason\nsecond reason\n.\n"
                                 "200 code=00100200 msg=\"Not allowed\"\n"))
        << shown().toStdString();
    EXPECT_EQ(colourOf("second reason"), QColor(Qt::red));
    EXPECT_EQ(colourOf("Not allowed"), QColor(Qt::red));

    // Commands refused with a code starting "001002" are recalled but not stored.
    EXPECT_EQ(storedHistory(), (QStringList { "monitor stat", "bogus command" }));
    // The code's prefix decides: "bogus command" came back with 01000000 and was stored, "TEST
    // ERROR BODY" with 00100200 and was not, yet a single Up finds it.
    QTest::keyClick(line(), Qt::Key_Up);
    EXPECT_EQ(line()->text(), "TEST ERROR BODY");

    // Checked on the receiving side too: each typed command arrived exactly once, in order and
    // with its capitals unchanged.
    std::vector<std::string> typed;
    for (const std::string& command : appliance.commandsAfterLogin()) {
        if (command != "list") // the data framework's own
            typed.push_back(command);
    }
    EXPECT_EQ(typed, (std::vector<std::string> { "monitor stat", "bogus command", "TEST ERROR BODY" }));
}

TEST_F(ConsoleDialogTest, LocalCommandsAndTheHistory)
{
    struct Case {
        const char* typed;
        const char* shownText;
    };
    // Three commands leave two entries: the repeated "nop" is stored once, and "  monitor stat "
    // loses its outer spaces.
    enter("nop");
    enter("nop");
    enter("  monitor stat ");
    EXPECT_EQ(storedHistory(), (QStringList { "nop", "monitor stat" }));
    // The second case shows that spaces and capitals do not matter for a local command, and that
    // the list counts from 0. Of these three inputs only "/history now" enters the history: the
    // walk further down goes from it straight to "monitor stat".
    const Case cases[] = {
        { "/", "/history: Command list\n/history clear: Clear command list and command list backup\n" },
        { "  /HISTORY  ", "<< 0 nop\n1 monitor stat\n" },
        { "/history now", "<< 200 code=01000000 msg=\"Unknown command\"" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Without this, text left by an earlier case could satisfy the check.
        browser()->clear();
        enter(c.typed);
        EXPECT_TRUE(shown().contains(c.shownText)) << shown().toStdString();
        // The QString makes this a comparison of contents; two plain char pointers would be
        // compared by address.
        if (QString(c.typed) == "/") {
            EXPECT_EQ(colourOf("Command list"), QColor(Qt::darkGray));
        }
    }

    // Up and Down walk the history and bring back what was typed by hand.
    line()->clear();
    QTest::keyClicks(line(), "half typed");
    // From the draft, two Ups pass "/history now" and reach "monitor stat", and two Downs return
    // to the draft. The fifth key shows that Down stops there instead of wrapping round or
    // emptying the line.
    const char* walk[][2] = { { "Up", "/history now" }, { "Up", "monitor stat" }, { "Down", "/history now" },
        { "Down", "half typed" }, { "Down", "half typed" } };
    for (const auto& step : walk) {
        SCOPED_TRACE(step[0]);
        QTest::keyClick(line(), QString(step[0]) == "Up" ? Qt::Key_Up : Qt::Key_Down);
        EXPECT_EQ(line()->text(), step[1]);
    }

    enter("/history clear");
    EXPECT_TRUE(shown().contains("History cleared"));
    EXPECT_TRUE(storedHistory().isEmpty());
    // With the singleton dropped, the next check reads the saved settings, which proves that the
    // clearing reached them and not just the list in memory.
    MonitorConfig::destroyInstance();
    EXPECT_TRUE(storedHistory().isEmpty());
    openConsole();
    // With an empty history there is nothing to walk through, and the keys must leave the text
    // alone.
    line()->setText("kept");
    QTest::keyClick(line(), Qt::Key_Up);
    QTest::keyClick(line(), Qt::Key_Down);
    EXPECT_EQ(line()->text(), "kept");
}

TEST_F(ConsoleDialogTest, TheHistorySurvivesARestart)
{
    enter("monitor stat");
    // Settings object and window are both replaced, so the saved settings are the one place the
    // recalled command can come from.
    MonitorConfig::destroyInstance();
    openConsole();
    QTest::keyClick(line(), Qt::Key_Up);
    EXPECT_EQ(line()->text(), "monitor stat");
}

namespace {

class DownloadConsoleTest : public ConsoleDialogTest {
protected:
    // The fault is tied to one command line, so the download of global.ini stays intact. The file
    // itself is put on the emulator below, which leaves the checksum as the reason for the
    // failure.
    DownloadConsoleTest()
        : ConsoleDialogTest({ { "CONFIG FILE DOWNLOAD broken.ini", FaultKind::BadCrc, 0 } })
    {
        appliance.emulator->setFile("broken.ini", "[Global]\nState=0\n");
    }
};

} // namespace

TEST_F(DownloadConsoleTest, DownloadsAreSavedWithTheirChecksumChecked)
{
    QTemporaryDir folder;

    struct Case {
        const char* command;
        const char* fileName; // null: the dialog is cancelled
        // Null where the outcome is told by a message box and not by a text in the console.
        const char* message;
        bool saved;
    };
    const Case cases[] = {
        { "CONFIG FILE DOWNLOAD global.ini", "good.ini", "File saved as good.ini\nClick here to open file directory",
            true },
        { "CONFIG FILE DOWNLOAD broken.ini", "bad.ini", nullptr, false },
        { "CONFIG FILE DOWNLOAD global.ini", nullptr, "Save canceled", false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        browser()->clear();
        QStringList boxes;
        // Filled in by the save handler for a second modal, the error box, which opens after the
        // file dialog has been accepted. It is declared out here because it has to outlive that
        // handler.
        std::optional<WhenModalShown> warning;
        WhenModalShown save([&](QWidget* modal) {
            auto* files = qobject_cast<QFileDialog*>(modal);
            ASSERT_TRUE(files);
            EXPECT_EQ(files->objectName(), "saveFileDialog");
            EXPECT_EQ(files->windowTitle(), "Save file");
            if (!c.fileName) {
                files->reject();
                return;
            }
            warning.emplace([&](QWidget* box) {
                boxes << box->windowTitle() + ": " + qobject_cast<QMessageBox*>(box)->text();
                box->close();
            });
            files->selectFile(folder.filePath(c.fileName));
            // accept() is protected in QFileDialog but public in QDialog. The call through the
            // base class is virtual and still runs the file dialog's own version.
            static_cast<QDialog*>(files)->accept();
        });
        // Both handlers run inside this call, which keeps the event loop going until the console
        // takes input again.
        enter(c.command);
        if (c.message) {
            EXPECT_TRUE(shown().contains(c.message)) << shown().toStdString();
            // The content of a download belongs in the file and must not be printed as an answer.
            EXPECT_FALSE(shown().contains("[Global]"));
        }
        if (c.fileName) {
            // A download with a bad checksum must leave no file under the chosen name. The chosen
            // folder is remembered all the same, as the next check shows.
            EXPECT_EQ(QFile::exists(folder.filePath(c.fileName)), c.saved);
            EXPECT_EQ(MonitorConfig::instance()->generalSettings()->savePath(), folder.path());
        }
        if (c.saved) {
            EXPECT_EQ(readFile(folder.filePath(c.fileName)),
                readFile(
                    QString::fromStdString(appliance::ApplianceEmulator::defaultFixtures()) + "/files/global.ini"));
        } else if (c.fileName) {
            EXPECT_EQ(boxes, QStringList { "An error occured: An error occured when saving downloaded file." });
        }
    }
    // The browser now holds the cancelled case alone, so the appliance's opening status line is
    // shown even when nothing is saved.
    EXPECT_TRUE(shown().contains("<< 101 code=00000000"));
}

// A save folder that no longer exists must not reach the dialog, which would
// offer its last part ("Documents") as the name of the file to write. The
// desktop's documents folder is set through its user-dirs file.
TEST_F(DownloadConsoleTest, TheSaveDialogStartsInAnExistingFolderWithoutAName)
{
    QTemporaryDir desktop;
    // The environment belongs to the whole process, so the value is kept here and put back after
    // the cases.
    const QByteArray configHome = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", desktop.path().toLocal8Bit());
    struct Case {
        const char* name;
        QString documents;
        QString expected;
    };
    // The remembered folder is missing in both cases. In the first the documents folder exists and
    // is used; in the second that is missing as well, and the home folder comes next.
    const Case cases[] = {
        { "documents", desktop.path(), desktop.path() },
        { "home", desktop.filePath("Documents"), QDir::homePath() },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(desktop.filePath("user-dirs.dirs"), "XDG_DOCUMENTS_DIR=\"" + c.documents.toLocal8Bit() + "\"\n");
        // Makes sure that the user-dirs file just written is in effect; otherwise the case would
        // be about the desktop's real folder.
        ASSERT_EQ(documentsFolder(), c.documents);
        // The last part is "Documents" on purpose: a path handed on unchecked would show up as
        // that file name.
        MonitorConfig::instance()->generalSettings()->setSavePath(desktop.filePath("gone/Documents"));
        QString startedIn;
        // Not a name the dialog would give, so a handler that never ran cannot pass for an empty
        // name.
        QString offeredName = "unset";
        WhenModalShown save([&](QWidget* modal) {
            auto* files = qobject_cast<QFileDialog*>(modal);
            ASSERT_TRUE(files);
            startedIn = files->directory().path();
            offeredName = files->findChild<QLineEdit*>("fileNameEdit")->text();
            files->reject();
        });
        enter("CONFIG FILE DOWNLOAD global.ini");
        EXPECT_EQ(startedIn, c.expected);
        EXPECT_EQ(offeredName, "");
        EXPECT_TRUE(shown().contains("Save canceled"));
    }
    qputenv("XDG_CONFIG_HOME", configHome);
}

namespace {

// Restorations: the appliance answers "102" and waits for a file. The
// keep-alive is made short: one sent while the appliance waits would reach
// it in place of the file, and spoil the upload or the answer to "." (then
// the short order time-out ends the wait for an answer that never comes).
class RestorationConsoleTest : public ConsoleDialogTest {
protected:
    RestorationConsoleTest()
    {
        FwConns::setKeepAliveIdle(300);
        ConnDispatcher::instance()->setOrderTimeout(5000);
    }
    // The idle time is static and outlasts the fixture, so the tests that follow must get a long
    // one.
    ~RestorationConsoleTest() override { FwConns::setKeepAliveIdle(30000); }

    // Looks only at commands from index on. Callers note the size of the list before they act, so
    // an equal line from an earlier case does not count.
    bool receivedSince(size_t index, const std::string& line) const
    {
        // Held as a copy, so commands that arrive meanwhile do not change the list under the loop.
        const std::vector<appliance::ReceivedCommand> commands = appliance.emulator->commands();
        for (size_t i = index; i < commands.size(); ++i) {
            if (commands[i].line == line)
                return true;
        }
        return false;
    }
    // The lines the console shows after the appliance's "102".
    QStringList shownAfterRequest() const
    {
        const QStringList lines = shown().split('\n', Qt::SkipEmptyParts);
        for (int i = 0; i < lines.size(); ++i) {
            // Comparing the end of the line leaves the prompt before "<<" out of the match.
            if (lines.at(i).endsWith("<< 102 code=00000000 msg=\"Ready for upload\""))
                return lines.mid(i + 1);
        }
        // A request with nothing after it gives an empty list too, so callers check the size
        // before they look at single lines.
        return {};
    }
};

} // namespace

TEST_F(RestorationConsoleTest, TheChosenFileIsUploadedAndTheRefreshComesBackHoweverItEnds)
{
    QTemporaryDir folder;
    QByteArray content;
    // A cycle of 53 characters, 'A' to 'u', up to 30000 bytes. A lost or doubled piece shifts
    // everything after it, unless its length is a multiple of 53, so the comparison at the end
    // notices it.
    for (int i = 0; content.size() < 30000; ++i)
        content += char('A' + i % 53);
    writeFile(folder.filePath("restore.tv"), content);
    // The open dialog starts in the remembered save folder, which the handler checks.
    MonitorConfig::instance()->generalSettings()->setSavePath(folder.path());
    const QString size = formatBits(quint64(content.size()));

    enum Choice { Chosen, Cancelled, ConsoleDeleted };
    struct Case {
        const char* name;
        Choice choice;
        QStringList endings; // of the lines shown after the "102", in order
    };
    const Case cases[] = {
        // A single progress line, in place of the earlier ones.
        { "chosen", Chosen,
            { QString(">> %1 / %1 (100%)").arg(size), "<< 100 code=00000000 msg=\"Ok\"" } },
        { "cancelled", Cancelled, { "Restoration canceled", "<< 200 code=01000000 msg=\"No file received\"" } },
        { "console deleted", ConsoleDeleted, {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The last case deletes its window, and a new window holds no "102" of an earlier case
        // that shownAfterRequest() would find first.
        openConsole();
        // The emulator's lists grow over all cases, so each case compares with the sizes it
        // started from.
        const size_t uploadsBefore = appliance.emulator->uploads().size();
        const size_t commandsBefore = appliance.emulator->commands().size();
        bool pausedWhileAsked = false;
        WhenModalShown choose([&](QWidget* modal) {
            auto* files = qobject_cast<QFileDialog*>(modal);
            ASSERT_TRUE(files);
            EXPECT_EQ(files->objectName(), "openFileDialog");
            EXPECT_EQ(files->windowTitle(), "Select a file");
            EXPECT_EQ(files->directory().path(), folder.path());
            // Chosen at once: once the name field has the focus, it takes no
            // selection any more.
            if (c.choice == Chosen)
                files->selectFile(folder.filePath("restore.tv"));
            QTest::qWait(800); // well beyond the keep-alive's idle time
            // Read while the dialog is still open and checked after the command has ended. It
            // starts out false, so a handler that never got here fails the case as well.
            pausedWhileAsked = !ClientDataManager::instance()->isActive();
            // Deleting the console may take the file dialog with it, so the pointer has to be
            // checked again before reject().
            const QPointer<QFileDialog> guard(files);
            if (c.choice == Chosen) {
                static_cast<QDialog*>(files)->accept();
                return;
            }
            if (c.choice == ConsoleDeleted)
                delete dialog.data(); // gone before the choice is made
            if (guard)
                guard->reject();
        });
        // enter() will not do here: it goes on asking for the line and the text of a window that
        // is deleted while it waits.
        if (c.choice == ConsoleDeleted) {
            line()->setText("CONFIG FILE UPLOAD restore.tv");
            QTest::keyClick(line(), Qt::Key_Return);
            // Even with its window gone, the pending restoration has to send "." so that the
            // appliance stops waiting for the file.
            ASSERT_TRUE(QTest::qWaitFor([&] { return dialog.isNull() && receivedSince(commandsBefore, "."); }, 20000));
        } else {
            enter("CONFIG FILE UPLOAD restore.tv");
            const QStringList after = shownAfterRequest();
            ASSERT_EQ(after.size(), c.endings.size()) << shown().toStdString();
            for (int i = 0; i < after.size(); ++i)
                EXPECT_TRUE(after.at(i).endsWith(c.endings.at(i))) << after.at(i).toStdString();
        }
        EXPECT_TRUE(pausedWhileAsked);

        if (c.choice == Chosen) {
            ASSERT_EQ(appliance.emulator->uploads().size(), uploadsBefore + 1);
            const appliance::UploadedFile uploaded = appliance.emulator->uploads().back();
            EXPECT_EQ(uploaded.name, "restore.tv");
            EXPECT_TRUE(uploaded.crcOk);
            EXPECT_EQ(QByteArray::fromStdString(uploaded.content), content);
        } else {
            EXPECT_EQ(appliance.emulator->uploads().size(), uploadsBefore);
            EXPECT_TRUE(receivedSince(commandsBefore, "."));
        }
        if (c.choice == Cancelled) {
            EXPECT_EQ(colourOf("Restoration canceled"), QColor(Qt::red));
        }

        // The refresh and the keep-alive are back.
        EXPECT_TRUE(ClientDataManager::instance()->isActive());
        // Counted from here, so a NOP sent before the restoration does not pass for one after it.
        const size_t done = appliance.emulator->commands().size();
        EXPECT_TRUE(QTest::qWaitFor([&] { return receivedSince(done, "NOP"); }, 5000));
    }
}

// The file chosen after the "102" is empty, or is gone by the time it is
// sent: the upload still ends, the appliance answers it, and the console
// takes the next command.
TEST_F(RestorationConsoleTest, AnEmptyOrVanishedFileEndsTheUploadAndTheNextCommandIsAnswered)
{
    QTemporaryDir folder;
    MonitorConfig::instance()->generalSettings()->setSavePath(folder.path());
    struct Case {
        const char* name;
        bool vanishes;
        const char* answer; // the end of the appliance's answer to the upload
        size_t uploads; // uploads the appliance received
    };
    const Case cases[] = {
        // The empty file with its all-ones checksum.
        { "empty", false, "msg=\"Ok\"", 1 },
        { "vanished", true, "msg=\"No file received\"", 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        openConsole();
        const QString path = folder.filePath(QString::fromLatin1(c.name) + ".tv");
        // The file that vanishes has to exist at first as well, so that it can be selected in the
        // dialog.
        writeFile(path, "");
        const size_t uploadsBefore = appliance.emulator->uploads().size();
        const size_t commandsBefore = appliance.emulator->commands().size();
        WhenModalShown choose([&](QWidget* modal) {
            auto* files = qobject_cast<QFileDialog*>(modal);
            ASSERT_TRUE(files);
            files->selectFile(path);
            QTest::qWait(300); // the dialog takes the selection once it has read the folder
            // Gone once chosen, before the console sends it.
            if (c.vanishes)
                QObject::connect(files, &QDialog::finished, [path] { QFile::remove(path); });
            static_cast<QDialog*>(files)->accept();
        });
        enter("CONFIG FILE UPLOAD restore.tv");
        const QStringList after = shownAfterRequest();
        // Calling last() on an empty list is undefined, so the test stops here if the request
        // never appeared.
        ASSERT_FALSE(after.isEmpty()) << shown().toStdString();
        EXPECT_TRUE(after.last().endsWith(c.answer)) << shown().toStdString();
        EXPECT_EQ(appliance.emulator->uploads().size(), uploadsBefore + c.uploads);
        // Without a new upload, back() would be the entry of the case before.
        if (c.uploads) {
            EXPECT_EQ(appliance.emulator->uploads().back().content, "");
            EXPECT_TRUE(appliance.emulator->uploads().back().crcOk);
        }
        // An empty file is a real upload and needs no "."; a file that cannot be read is replaced
        // by it, and the console names the path.
        EXPECT_EQ(receivedSince(commandsBefore, "."), c.vanishes);
        EXPECT_EQ(shown().contains(path + " cannot be read: nothing of it was sent."), c.vanishes);

        // If either side were still busy with the upload, this command would not get its own 101.
        enter("MONITOR STAT");
        EXPECT_TRUE(shown().contains("<< 101")) << shown().toStdString();
    }
}

namespace {

class SlowConsoleTest : public ConsoleDialogTest {
protected:
    // Holds back the answer to a single command, which leaves time to close the window in between.
    SlowConsoleTest()
        : ConsoleDialogTest({ { "MONITOR STAT", FaultKind::Delay, 800 } })
    {
    }
};

} // namespace

TEST_F(SlowConsoleTest, ClosingTheWindowWhileACommandIsPendingIsSafe)
{
    bool closedWhilePending = false;
    // Started before the command is entered, the timer fires from the wait below.
    QTimer::singleShot(200, [&] {
        closedWhilePending = !line()->isEnabled();
        dialog->close(); // deletes the window while the command waits
    });
    line()->setText("monitor stat");
    QTest::keyClick(line(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog.isNull(); }, 5000));
    // Proves the order of events: had the answer come first, the line would have been enabled
    // again and the test would show nothing.
    EXPECT_TRUE(closedWhilePending);
    // The answer arrives for a console that is gone.
    QTest::qWait(1200);
    // A new window on the same connection must get the answer to its own command, whatever became
    // of the late one.
    openConsole();
    enter("nop");
    EXPECT_TRUE(shown().contains("<< 100 code=00000000 msg=\"Ok\""));
}

TEST_F(ConsoleDialogTest, NothingIsSentWithoutAConnection)
{
    ConnDispatcher::instance()->closeConnection(connId);
    // The connection does not close at once, and going on earlier could still find it usable.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !ConnDispatcher::instance()->isConnected(connId); }, 5000));
    ClientIdManager::instance()->connectionLost(connId);
    const size_t before = appliance.emulator->commands().size();
    line()->setText("monitor stat");
    QTest::keyClick(line(), Qt::Key_Return);
    // enter() also waits for new text in the browser, which this test does not count on.
    ASSERT_TRUE(QTest::qWaitFor([&] { return line()->isEnabled(); }, 5000));
    // Gives a command sent by mistake time to arrive before the counts are compared.
    QTest::qWait(50);
    EXPECT_EQ(line()->text(), "monitor stat");
    EXPECT_EQ(appliance.emulator->commands().size(), before);
}

TEST_F(ConsoleDialogTest, ProgressLinesReplaceOneAnother)
{
    // The signals are emitted by the test itself, so the figures are exact and no file has to be
    // transferred.
    ConnDispatcher* dispatcher = ConnDispatcher::instance();
    enter("nop");
    // A total of 0 must give 0% and not a division by zero.
    emit dispatcher->socketFileWritten(connId, 0, 0);
    EXPECT_TRUE(shown().trimmed().endsWith(">> 0 bytes / 0 (0%)")) << shown().toStdString();
    emit dispatcher->socketFileWritten(connId, 0, 4000);
    emit dispatcher->socketFileWritten(connId, 1000, 4000);
    emit dispatcher->socketFileWritten(connId, 4000, 4000);
    // Taken for this connection's, it would turn the last line into 50%.
    emit dispatcher->socketFileWritten(connId + 1000, 2000, 4000); // another connection's
    QStringList lines = shown().split('\n', Qt::SkipEmptyParts);
    EXPECT_TRUE(lines.last().endsWith(">> 4 Kb / 4 Kb (100%)")) << shown().toStdString();
    EXPECT_EQ(lines.filter("(").size(), 2); // the first "0 bytes" line and the last progress line

    // These figures are added up, whereas the written ones above are totals: 0 + 1500 + 2500 gives
    // the 4000 shown as "4 Kb". The 1500 without a file must not count, or the sum would be 5500.
    emit dispatcher->socketBytesRead(connId, 0, true);
    emit dispatcher->socketBytesRead(connId, 1500, true);
    emit dispatcher->socketBytesRead(connId, 1500, false); // no file: nothing
    emit dispatcher->socketBytesRead(connId, 2500, true);
    lines = shown().split('\n', Qt::SkipEmptyParts);
    EXPECT_EQ(lines.last(), "4 Kb read");
    EXPECT_EQ(lines.filter(" read").size(), 1);
}
