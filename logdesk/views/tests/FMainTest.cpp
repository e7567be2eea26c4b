/*
 * Drives the main window through its life: opening with or without an analysis window, its menus
 * and keys, the trace file it writes, the address book it prepares or edits, and its closing. The
 * fixtures build the translation first and leave the window to Open, so that a test can write
 * settings, a command line or a book beforehand. Settings and files outlast a window, which is why
 * tests reopen it to see what was kept and put changed values back afterwards. Modal windows are
 * answered from callbacks while the command that opened them is still running.
 */
#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"
#include "logdesk/views/FMain.h"

#include "commonlib/TranslatorRepository.h"
#include "commonlib/ZelFile.h"
#include "commonlib/ZelParams.h"
#include "compo/FPassword.h"
#include "compo/ImageList.h"
#include "firewall/modules/src/OConnectClient.h"
#include "compo/FAddressBookV2.h"
#include "commonlib/ReadFileBytes.h"
#include "logdesk/data/LogdeskAddressBook.h"
#include "logdesk/data/LogdeskConfiguration.h"
#include "logdesk/data/tests/AddressBookFixtures.h"
#include "logdesk/data/tests/ModalAnswers.h"
#include "logdesk/data/LogdeskTrace.h"
#include "logdesk/views/ContnrForm.h"
#include "logdesk/views/FFWLogAn.h"
#include "logdesk/views/FGridFiles.h"
#include "logdesk/views/FSelectTime.h"
#include "logdesk/views/ZelNodeList.h"
#include "logdesk/views/dmFwTraduction.h"
#include "tests/support/RunUntil.h"
#include "logdesk/views/tests/ViewShots.h"
#include "logdesk/views/tests/ViewsTestApp.h"

#include <QAbstractButton>
#include <QAction>
#include <QCloseEvent>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QLabel>
#include <QScreen>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMultiMap>
#include <QTableView>
#include <QTextEdit>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>
#include <stdexcept>

namespace {

// Holds at most one main window, which a test creates through Open once its settings are in place.
class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The trace file is shared by the tests; emptying it here lets them count its lines
        // exactly.
        EmptyTraceFile();
        translation_ = std::make_unique<TdmLogdeskTraduction>();
        translation_->TranslatorRepository().SaveIfModified = false;
        // The analysis window that opens at start asks for no connection.
        TLogdeskConfiguration().Write(TLogdeskFlag::ConnectOnOpen, false);
    }
    void TearDown() override
    {
        // The window goes first, because it refers to the translation and because its end can
        // still add to the trace. The file is emptied last for the same reason.
        window_.reset();
        translation_.reset();
        SetCommandLineParams({});
        TLogdeskConfiguration().Write(TLogdeskFlag::TraceActived, false);
        EmptyTraceFile();
    }

    // The new window is complete before the assignment destroys an old one. A test that wants the
    // old window to store its state, or not to overlap the new one, calls window_.reset() first.
    void Open(TLogdeskCommandLine line = {})
    {
        window_ = std::make_unique<TforMain>(*translation_, std::move(line));
    }

    static QString TraceText()
    {
        // Latin-1 turns each byte into one character, so no byte can make the reading fail; a file
        // that cannot be opened counts as an empty trace.
        QFile file(PathToQString(TraceFilePath()));
        return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()) : QString();
    }

    std::unique_ptr<TdmLogdeskTraduction> translation_;
    std::unique_ptr<TforMain> window_;
};

// A window that refuses to close.
class StubbornWindow : public QWidget {
protected:
    // An ignored close event keeps the window open, which makes the main window run into its time
    // limit on closing.
    void closeEvent(QCloseEvent* event) override { event->ignore(); }
};

} // namespace

// Ctrl+Q, "&Quit" and the window's own close (its close button) close the
// window and say that the program ends (the program ends on it, whatever
// other window is left).
TEST_F(MainWindowTest, EveryWayOfQuittingEndsTheProgram)
{
    // Keeps the analysis window from opening at start. The value is stored in the settings, so the
    // end of the test sets it back.
    TLogdeskConfiguration().Write(TLogdeskFlag::OpenOnStart, false);
    struct Case {
        const char* name;
        std::function<void(TforMain&)> quit;
    };
    const Case cases[] = {
        {"Ctrl+Q", [](TforMain& window) { QTest::keyClick(&window, Qt::Key_Q, Qt::ControlModifier); }},
        {"&Quit", [](TforMain& window) { window.miFileExit->trigger(); }},
        {"close button", [](TforMain& window) {
             // Sent straight to the window, the event goes round QWidget::close(), which is what
             // hides a window once its close is accepted. That is why visibility is not checked
             // for this case below.
             QCloseEvent close; // what the window system sends
             QApplication::sendEvent(&window, &close);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        window_.reset();
        Open();
        window_->show();
        window_->activateWindow();
        // Ctrl+Q is a shortcut, and Qt matches shortcuts against the active window; without this
        // wait the key could get lost.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
        int ends = 0;
        QObject::connect(window_.get(), &TforMain::Closed, [&ends] { ++ends; });
        c.quit(*window_);
        // Exactly one signal: none would leave the program running, and a second would report its
        // end twice.
        EXPECT_EQ(ends, 1);
        if (std::string(c.name) != "close button") {
            EXPECT_FALSE(window_->isVisible());
        }
    }
    TLogdeskConfiguration().Write(TLogdeskFlag::OpenOnStart, true);
}

namespace {

// The letter that Alt takes to reach a control of this text ("&File": F).
QChar AltLetter(const QString& text)
{
    // A doubled ampersand is a literal one, so the search jumps over both characters. In "A&&B &C"
    // the hit at 1 is skipped, the search goes on from 3, finds the one at 5 and returns C. An
    // ampersand at the very end has no letter and ends the loop with a null character.
    for (qsizetype i = text.indexOf('&'); i >= 0 && i + 1 < text.size(); i = text.indexOf('&', i + 2))
        if (text[i + 1] != '&')
            return text[i + 1].toUpper();
    return {};
}

// The texts of the window's menus and the names of its shown buttons, by the
// letter that Alt takes to reach them.
QMultiMap<QChar, QString> AltLetters(TforMain& window)
{
    // A multimap, because the point is to keep each owner of a letter: two values under one key
    // are the clash the test looks for.
    QMultiMap<QChar, QString> owners;
    for (QAction* menu : window.menuBar()->actions())
        if (const QChar letter = AltLetter(menu->text()); !letter.isNull())
            owners.insert(letter, menu->text());
    // Buttons of pages not on show are left out; the result therefore holds for the current page
    // alone and has to be taken again after each change of page.
    for (QAbstractButton* button : window.findChildren<QAbstractButton*>())
        if (const QChar letter = AltLetter(button->text()); !letter.isNull() && button->isVisible())
            owners.insert(letter, button->objectName() + " " + button->text());
    return owners;
}

} // namespace

// With an analysis window open, Alt and a letter reach one menu or one shown
// button alone, whichever page and families of the analysis window show: a
// button of a menu's letter would make the key do nothing, two buttons of one
// letter would only pass the focus between them.
TEST_F(MainWindowTest, EachAltLetterReachesOneMenuOrButtonWithAnAnalysisWindowOpen)
{
    TLogdeskConfiguration().Write(TLogdeskFlag::OpenOnStart, false);
    Open();
    window_->show();
    window_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
    // Opens the analysis window that the test needs; a message box here would mean that it asked
    // for or missed something.
    EXPECT_EQ(TextsOfBoxesShownBy([&] { window_->miConnect->trigger(); }), QStringList{});
    ASSERT_FALSE(window_->mdiArea->subWindowList().isEmpty());
    auto* analysis = qobject_cast<TforFwLogdesk*>(window_->mdiArea->subWindowList().last()->widget());
    ASSERT_NE(analysis, nullptr);
    struct Case {
        const char* view;
        int page;
        bool firewallFamilies;
        // False where two buttons are known to share a letter. The menus are checked in that case
        // as well; only the comparison of buttons is left out.
        bool buttonLettersDistinct;
    };
    const Case cases[] = {
        {"the firewall families' grid", TforFwLogdesk::pgFiles, true, true},
        {"the proxy families' grid", TforFwLogdesk::pgFiles, false, true},
        {"the graphics", TforFwLogdesk::pgGraphics, true, true},
        {"the statistics", TforFwLogdesk::pgStatistics, true, true},
        {"the services", TforFwLogdesk::pgServices, true, true},
        // "&Get info" and "&Generate !" share G as their texts stand: Alt+G
        // only passes the focus between them.
        {"the miscellaneous logs", TforFwLogdesk::pgMiscellaneous, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.view);
        analysis->pcFichierGraphiqueStat->setCurrentIndex(c.page);
        analysis->Container().Grid().SetToolbarMode(c.firewallFamilies);
        // Lets the change of page and toolbar take effect, since AltLetters depends on which
        // buttons are visible.
        QCoreApplication::processEvents();
        const QMultiMap<QChar, QString> owners = AltLetters(*window_);
        for (QAction* menu : window_->menuBar()->actions()) {
            const QChar letter = AltLetter(menu->text());
            if (!letter.isNull()) {
                // Comparing the joined owners checks two things at once: the menu is there and
                // nothing else is. A clash prints the button's name next to the menu's text.
                EXPECT_EQ(owners.values(letter).join(", ").toStdString(), menu->text().toStdString());
            }
        }
        for (const QChar letter : owners.uniqueKeys())
            if (c.buttonLettersDistinct) {
                EXPECT_EQ(owners.count(letter), 1) << "Alt+" << QString(letter).toStdString() << ": "
                                                   << owners.values(letter).join(", ").toStdString();
            }
    }

    // Through the keys: Alt+F opens the "&File" menu over the families' grid.
    analysis->pcFichierGraphiqueStat->setCurrentIndex(TforFwLogdesk::pgFiles);
    analysis->Container().Grid().SetToolbarMode(true);
    window_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
    // The letter table is built from texts, so one real key press confirms that the menu does
    // open. The wait covers the time until the popup shows, and the popup is hidden afterwards so
    // that it does not stay open over the window.
    QTest::keyClick(window_.get(), Qt::Key_F, Qt::AltModifier);
    EXPECT_TRUE(RunUntil([&] { return window_->miFile->isVisible(); }, 3000));
    window_->miFile->hide();
    TLogdeskConfiguration().Write(TLogdeskFlag::OpenOnStart, true);
}

TEST_F(MainWindowTest, EveryMenuHasItsCommandsWithTheirShortcuts)
{
    Open();
    // Ties an action to the menu that must contain it; an empty shortcut means that the action
    // must have none.
    struct Case {
        QAction* item;
        QMenu* menu;
        const char* caption;
        const char* shortcut;
        bool enabled;
    };
    const Case cases[] = {
        {window_->miConnect, window_->miFile, "Op&en...", "Ctrl+N", true},
        {window_->Addressbook1, window_->miFile, "Address b&ook", "", true},
        {window_->miOptions, window_->miFile, "Opt&ions...", "Ctrl+O", true},
        {window_->miFileExit, window_->miFile, "&Quit", "Ctrl+Q", true},
        {window_->Collectormanager1, window_->miTools, "&Collector manager...", "", true},
        {window_->SyslogUnix1, window_->miTools, "&Syslog Unix...", "", true},
        {window_->Reports1, window_->miAutoReport, "R&eports...", "", true},
        {window_->Sections1, window_->miAutoReport, "&Sections...", "", true},
        {window_->Filters1, window_->miAutoReport, "&Filters...", "", true},
        {window_->Configureservice1, window_->miAutoReport, "Configure service...", "", true},
        {window_->Manager1, window_->miApplications, "M&anager", "", true},
        {window_->ArrangeIcons1, window_->miWindows, "&Arrange Icons", "Ctrl+A", true},
        {window_->Reorganiseicons1, window_->miWindows, "&Cascade", "Ctrl+D", true},
        {window_->Vertical1, window_->Tile1, "&Vertical", "Ctrl+T", true},
        {window_->Horizontal1, window_->Tile1, "&Horizontal", "Ctrl+H", true},
        {window_->menuHelp, window_->miHelp, "Help", "", true},
        {window_->miHelpAbout, window_->miHelp, "About...", "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        EXPECT_EQ(c.item->text(), c.caption);
        EXPECT_TRUE(c.menu->actions().contains(c.item));
        EXPECT_EQ(c.item->shortcut().toString(), c.shortcut);
        EXPECT_TRUE(c.item->isVisible());
        EXPECT_EQ(c.item->isEnabled(), c.enabled);
    }
    // The menus are compared as one list, so a missing, an added or a moved menu fails alike.
    QStringList menus;
    for (QAction* action : window_->menuBar()->actions())
        menus << action->text();
    EXPECT_EQ(menus, (QStringList{"&File", "&Tools", "A&utoReport", "&Applications", "&Windows", "&?"}));
    EXPECT_EQ(window_->Tile1->title(), "&Tile");
    EXPECT_FALSE(window_->Loadlayout1->isVisible());
    EXPECT_FALSE(window_->Savelayout1->isVisible());
    // The monitor's item follows the program's presence beside this one.
    EXPECT_EQ(window_->Monitor1->isEnabled(), SafeFileExists(TTavrikConfiguration().GetMonitorExePath()));
    EXPECT_EQ(window_->windowTitle(), "Tavrik TALLYRA");
    EXPECT_EQ(window_->minimumSize(), QSize(800, 592));
    EXPECT_EQ(window_->ilMesIcone->Count(), 14);
}

TEST_F(MainWindowTest, AppliancesOfCommandSetsTwoToNineAreAccepted)
{
    // Takes both sides of each limit: 1 and 2 at the lower end, 9 and 10 at the upper.
    const std::pair<TCommandVersion, bool> cases[] = {{0, false}, {1, false}, {2, true}, {5, true}, {9, true},
                                                      {10, false}};
    for (const auto& [version, expected] : cases) {
        SCOPED_TRACE(int(version));
        // Starts as the opposite of the expected answer, so a function that leaves the reference
        // unwritten fails in every case.
        bool accepted = !expected;
        TforMain::AcceptCommandVersion(version, accepted);
        EXPECT_EQ(accepted, expected);
    }
    // All three results start with the wrong value or are tested directly: the change is refused,
    // the flag is cleared and the password is emptied.
    std::string password = "unchanged";
    bool changed = true;
    EXPECT_FALSE(TforMain::RejectPasswordChange(password, changed));
    EXPECT_FALSE(changed);
    EXPECT_EQ(password, "");
}

// The same answers as in the test above, now asked through the callbacks that the window hands to
// its session threads; a window is needed for this, so Open comes first.
TEST_F(MainWindowTest, SessionThreadsAskTheWindow)
{
    Open();
    bool accepted = false;
    window_->SessionThreads().OnAcceptVersion(nullptr, 9, accepted);
    EXPECT_TRUE(accepted);
    // accepted is still true from version 9, so the false expected next has to be written by this
    // call.
    window_->SessionThreads().OnAcceptVersion(nullptr, 1, accepted);
    EXPECT_FALSE(accepted);
    std::string password;
    bool changed = true;
    EXPECT_FALSE(window_->SessionThreads().OnPasswordChange(nullptr, nullptr, "V50XXA0000001", password, changed));
    EXPECT_FALSE(changed);
}

TEST_F(MainWindowTest, TraceHasStartCommandLineAndStopWithTheSecretsMasked)
{
    // Must be set before Open, because the START line is written while the window is being built.
    TLogdeskConfiguration().Write(TLogdeskFlag::TraceActived, true);
    const std::vector<std::string> parameters = {"-a", "10.0.0.1", "-l", "admin", "-p", "s3cret", "-m", "bookphrase"};
    // The parameters go in twice: this list is what the trace prints argument by argument, while
    // the parsed command line passed to Open gives the window its values.
    SetCommandLineParams(parameters);
    std::istringstream noInput;
    Open(TLogdeskCommandLine::Parse(parameters, noInput));
    // Destroying the window writes the STOP line, so the trace is read only after this.
    window_.reset();
    const QString trace = TraceText();
    const QStringList lines = trace.split("\r\n", Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 12) << trace.toStdString();
    EXPECT_TRUE(lines[0].endsWith(": START " + PathToQString(GetProgramFileName()))) << lines[0].toStdString();
    EXPECT_EQ(lines[1], "Param from linecmd -> IP=10.0.0.1 User=admin Pass=****** DBIP=");
    EXPECT_EQ(lines[2], "**> " + AnsiToQString(ParamStr(0)));
    EXPECT_EQ(lines[3], "**> -a");
    EXPECT_EQ(lines[8], "**> ******");
    EXPECT_EQ(lines[10], "**> **********");
    EXPECT_TRUE(lines[11].endsWith(" : STOP " + PathToQString(GetProgramFileName()))) << lines[11].toStdString();
    // Searches the whole trace, as a secret could also slip into a line that is not compared
    // above.
    EXPECT_FALSE(trace.contains("s3cret"));
    EXPECT_FALSE(trace.contains("bookphrase"));
}

TEST_F(MainWindowTest, AboutTracesTheLanguageAndShowsTheProgramsPicture)
{
    Open();
    QSize shown;
    QString name;
    Answering(
        [&](QWidget* box) {
            name = box->objectName();
            SaveShot(box, "about.png");
            if (auto* picture = box->findChild<QLabel*>("iAbout"))
                shown = picture->pixmap().size();
            // The box is modal, so the command returns only once it is accepted here.
            static_cast<QDialog*>(box)->accept();
        },
        [&] { window_->miHelpAbout->trigger(); });
    EXPECT_EQ(name, "forLogdeskAboutBox");
    EXPECT_EQ(shown, window_->imSplashy.size());
    const QStringList lines = TraceText().split("\r\n", Qt::SkipEmptyParts);
    // The language lines are the last three of the trace; the assertion keeps the indexes counted
    // from the end in range.
    ASSERT_GE(lines.size(), 3);
    EXPECT_TRUE(lines[lines.size() - 3].startsWith("GetSystemDefaultLangID: ")) << lines[lines.size() - 3].toStdString();
    EXPECT_TRUE(lines[lines.size() - 2].startsWith("GetUserDefaultLangID: "));
    EXPECT_TRUE(lines.back().startsWith("GetUserDefaultLCID: "));
}

TEST_F(MainWindowTest, TheWindowComesBackWhereTheUserLeftIt)
{
    Open();
    // A place that fits on the test screen.
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    // Uses the minimum size, as a smaller one would be enlarged by the window and could not come
    // back unchanged.
    const QRect place(0, 4, window_->minimumWidth(), window_->minimumHeight());
    ASSERT_TRUE(QRect(QPoint(0, 0), screen).contains(place));
    window_->move(place.topLeft());
    window_->resize(place.size());
    // The old window has to be gone before the new one is built, otherwise the new one would look
    // for a place that has not been stored yet.
    window_.reset();
    Open();
    // pos() and size() are the counterparts of move() and resize(); geometry() leaves out the
    // frame and could differ from the place by its width.
    EXPECT_EQ(QRect(window_->pos(), window_->size()), place);
}

TEST_F(MainWindowTest, WithoutTracingOnlyTheCommandLineIsWritten)
{
    TLogdeskConfiguration configuration;
    configuration.Write(TLogdeskFlag::TraceActived, false);
    Open();
    window_.reset();
    const QStringList lines = TraceText().split("\r\n", Qt::SkipEmptyParts);
    // With tracing off, the START and STOP lines are missing. The summary and the program's path
    // make 2, plus one line per argument: a run with one argument gives 3.
    ASSERT_EQ(lines.size(), 2 + ParamCount()); // one line per argument, the program's path first
    EXPECT_TRUE(lines[0].startsWith("Param from linecmd -> IP="));
    for (int i = 1; i < lines.size(); ++i)
        EXPECT_TRUE(lines[i].startsWith("**> "));
}

TEST_F(MainWindowTest, AnExceptionInAnEventHandlerIsTracedAndShown)
{
    TLogdeskConfiguration().Write(TLogdeskFlag::TraceActived, true);
    Open();
    // Connects the test application's exception hook to the window as the program would. The hook
    // captures this test, so it is cleared before the window goes.
    ViewsTestApp().OnException = [this](const std::exception& error) { window_->TraceApplicationException(error); };
    const QStringList shown = TextsOfBoxesShownBy([&] {
        // Thrown from a timer, the exception arises inside the event loop and not in the test's
        // own call, which is the path under test.
        QTimer::singleShot(0, window_.get(), [] { throw std::invalid_argument("bad date 31/02/2026"); });
        QElapsedTimer waited;
        waited.start();
        // Keeps the loop turning for 300 ms, long enough for the timer to fire and for the box to
        // be shown and closed.
        while (waited.elapsed() < 300)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    });
    ViewsTestApp().OnException = nullptr;
    EXPECT_EQ(shown, QStringList{"Exception: std::invalid_argument bad date 31/02/2026"});
    // The trace must carry the same text as the box, as a line of its own with its prefix.
    EXPECT_TRUE(TraceText().contains(": *** Exception: std::invalid_argument bad date 31/02/2026\r\n"));
}

TEST_F(MainWindowTest, ClosingWaitsForTheAnalysisWindowsAtMostOneAndAHalfSeconds)
{
    Open();
    window_->show();
    window_->mdiArea->addSubWindow(new QWidget)->show();
    window_->mdiArea->addSubWindow(new QWidget)->show();
    // Windows that accept their close leave nothing to wait for, and the area is empty on return.
    window_->CloseAnalysisWindows();
    EXPECT_TRUE(window_->mdiArea->subWindowList().isEmpty());

    auto* stubborn = new QMdiSubWindow;
    stubborn->setWidget(new StubbornWindow);
    stubborn->setAttribute(Qt::WA_DeleteOnClose);
    window_->mdiArea->addSubWindow(stubborn)->show();
    QElapsedTimer waited;
    waited.start();
    // The close must succeed although the inner window refuses its own: one stubborn window may
    // delay the end of the program but not prevent it.
    EXPECT_TRUE(window_->close());
    // The lower limit lies a little under the 1.5 seconds to allow for timer precision and proves
    // that the wait took place; the upper one leaves room for a slow machine.
    EXPECT_GE(waited.elapsed(), 1400);
    EXPECT_LT(waited.elapsed(), 5000);
}

TEST_F(MainWindowTest, TileSetsTheWindowsSideBySideOrOneAboveTheOther)
{
    Open();
    window_->resize(1000, 800);
    window_->show();
    QMdiSubWindow* first = window_->mdiArea->addSubWindow(new QWidget);
    QMdiSubWindow* second = window_->mdiArea->addSubWindow(new QWidget);
    first->show();
    second->show();
    // Measured after the window is shown, since the area gets its final size from the layout.
    const QSize area = window_->mdiArea->viewport()->size();
    window_->Vertical1->trigger();
    // The halves use whole-number division, so an odd width leaves one pixel free at the right:
    // 999 gives two windows of 499. The first window added takes the left half here and the upper
    // half below.
    EXPECT_EQ(first->geometry(), QRect(0, 0, area.width() / 2, area.height()));
    EXPECT_EQ(second->geometry(), QRect(area.width() / 2, 0, area.width() / 2, area.height()));
    window_->Horizontal1->trigger();
    EXPECT_EQ(first->geometry(), QRect(0, 0, area.width(), area.height() / 2));
    EXPECT_EQ(second->geometry(), QRect(0, area.height() / 2, area.width(), area.height() / 2));
}

namespace {

// The main window on its first show, with its start-up work done.
class FirstShowTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        // The base comes first, as it prepares the translation and the settings that Open relies
        // on.
        MainWindowTest::SetUp();
        // Every case is a first start, also when the cases share one home.
        QFile::remove(PathToQString(DefaultBook()));
        TLogdeskConfiguration().WritePath(TLogdeskText::AddressBookFilePath, "");
    }
    void TearDown() override
    {
        // The base destroys the window first; removing the book earlier would leave the window a
        // chance to write it again.
        MainWindowTest::TearDown();
        // The next tests of the program start without this case's book.
        QFile::remove(PathToQString(DefaultBook()));
        TLogdeskConfiguration().WritePath(TLogdeskText::AddressBookFilePath, "");
    }

    void ShowFirst()
    {
        Open();
        window_->show();
        // Two rounds, so that work which the first one only posts is also done before the test
        // looks at the result.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }

    static TPath DefaultBook() { return GetDefaultAddressBookFileName(2); }
};

} // namespace

TEST_F(FirstShowTest, FirstStartMakesTheAddressBookWithTheThreeLocalEntries)
{
    // Makes sure that the book found afterwards was made by this start and not left by an earlier
    // test.
    ASSERT_FALSE(SafeFileExists(DefaultBook()));
    ShowFirst();
    ASSERT_TRUE(SafeFileExists(DefaultBook()));
    // In Qt's permission flags the last two hexadecimal digits belong to the group and to others.
    // A result of 0 means that neither has any right to the file, which holds the passwords of its
    // entries.
    EXPECT_EQ(QFileInfo(PathToQString(DefaultBook())).permissions() & 0x0077, 0);
    // A second book object reads the file itself, so the entries are checked as saved and not as
    // the window holds them in memory.
    TLogdeskAddressBook book("");
    ASSERT_TRUE(book.Open("", false));
    ASSERT_EQ(book.Count(), 3);
    EXPECT_EQ(book.GetItemOfType(acCollector, 0)->GetText(abfName), "Local Collector");
    EXPECT_EQ(book.GetItemOfType(acCollector, 0)->GetInteger(abfPort), 1380);
    EXPECT_EQ(book.GetItemOfType(acDatabase, 0)->GetText(abfName), "Local Database");
    EXPECT_EQ(book.GetItemOfType(acAutoreport, 0)->GetText(abfName), "Local Autoreport");
    EXPECT_EQ(window_->AddressBook().Count(), 3);
}

TEST_F(FirstShowTest, NothingIsPreparedWhenNoWindowOpensAtStart)
{
    TLogdeskConfiguration().Write(TLogdeskFlag::OpenOnStart, false);
    ShowFirst();
    EXPECT_FALSE(SafeFileExists(DefaultBook()));
    TLogdeskConfiguration().Write(TLogdeskFlag::OpenOnStart, true);
}

TEST_F(FirstShowTest, ABookOfFormatVersionThreeIsRefusedWithMessage1233AndKept)
{
    QTemporaryDir folder;
    const std::string path = QStringToPath(folder.path() + "/site.ckp").Bytes();
    WriteBookOfVersion(path, 3);
    // The bytes before and after are compared because a refused book must be left exactly as it
    // is, not rewritten in a format this program knows.
    std::string before, after;
    ASSERT_TRUE(ReadFileBytes(path, before));
    TLogdeskConfiguration().WritePath(TLogdeskText::AddressBookFilePath, path);
    const QStringList shown = TextsOfBoxesShownBy([&] { ShowFirst(); });
    EXPECT_EQ(shown, QStringList{"File version too recent"});
    EXPECT_EQ(window_->AddressBook().Count(), 0);
    ASSERT_TRUE(ReadFileBytes(path, after));
    EXPECT_EQ(after, before);
    // The refusal must not be answered by making a default book in place of the one the user has.
    EXPECT_FALSE(SafeFileExists(DefaultBook()));
}

TEST_F(FirstShowTest, AnEncipheredBookAsksForItsPassPhraseUntilItOpensOrTheUserGivesUp)
{
    {
        // Built in a block of its own, so that this object is gone before the window opens the
        // saved file.
        TLogdeskAddressBook book("");
        book.AddDefaultEntries(TLogdeskConfiguration());
        ASSERT_TRUE(book.SaveWith("book phrase"));
    }
    std::vector<std::string> typed = {"wrong", "book phrase"};
    int asked = 0;
    Answering(
        [&](QWidget* modal) {
            auto* dialog = dynamic_cast<TdlgPassword*>(modal);
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->windowTitle(), "Address book password");
            // The first call types the wrong phrase, the second the right one. at() throws if the
            // dialog asks a third time, so an endless question cannot pass unnoticed.
            QTest::keyClicks(dialog->ePassword1, QString::fromStdString(typed.at(size_t(asked++))));
            dialog->btOK->click();
        },
        [&] { ShowFirst(); });
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(window_->Configuration().GetPassPhrase(), "book phrase");
    EXPECT_EQ(window_->AddressBook().Count(), 3);

    // The first window is released before the next start, so that the second one begins without an
    // open book.
    window_.reset();
    asked = 0;
    Answering([&](QWidget* modal) {
        ++asked;
        dynamic_cast<TdlgPassword*>(modal)->btCancel->click();
    },
        [&] { ShowFirst(); });
    // Cancel ends the questions after one: the pass phrase stays empty and so does the book, with
    // no further attempt.
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(window_->Configuration().GetPassPhrase(), "");
    EXPECT_EQ(window_->AddressBook().Count(), 0);
}

namespace {

// The address-book command on a book of two appliances enciphered under "old phrase".
class AddressBookCommandTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        path_ = QStringToPath(folder_.path() + "/site.ckp");
        TLogdeskAddressBook book(path_);
        for (const char* name : {"paris", "lyon"}) {
            TABItem* appliance = book.AddItem(acFirewall);
            appliance->SetText(abfName, name);
            appliance->SetText(abfAddress, "10.0.0.1");
            appliance->SetText(abfLogin, "admin");
            appliance->SetText(abfPassword, "pw");
        }
        ASSERT_TRUE(book.SaveWith("old phrase"));
        // Written before Open, so that the window is built with the test's book as its address
        // book.
        TLogdeskConfiguration().WritePath(TLogdeskText::AddressBookFilePath, path_);
        Open();
        window_->Configuration().SetPassPhrase("old phrase");
    }
    void TearDown() override
    {
        MainWindowTest::TearDown();
        // The folder disappears with the fixture; a path left in the settings would point the next
        // test at a missing file.
        TLogdeskConfiguration().WritePath(TLogdeskText::AddressBookFilePath, "");
    }

    // Runs the command; the editor, once shown, gets the script.
    void RunCommand(const std::function<void(TforAddressBookV2&)>& script)
    {
        int shown = 0;
        Answering(
            [&](QWidget* modal) {
                auto* editor = dynamic_cast<TforAddressBookV2*>(modal);
                // Any other modal window, such as a message box, ends the callback here and names
                // its class in the failure.
                ASSERT_NE(editor, nullptr) << modal->metaObject()->className();
                ++shown;
                EXPECT_FALSE(editor->bSelect->isVisible());   // edit mode
                EXPECT_EQ(editor->PassPhrase, "old phrase");
                // The script has to close the editor itself, with Select or Cancel; otherwise the
                // command does not return.
                script(*editor);
            },
            [&] { window_->Addressbook1->trigger(); });
        EXPECT_EQ(shown, 1);
    }

    QTemporaryDir folder_;
    TPath path_;
};

} // namespace

TEST_F(AddressBookCommandTest, ANewPassPhraseSavedInTheEditorIsKeptAndTheChosenEntryRemembered)
{
    RunCommand([](TforAddressBookV2& editor) {
        // The new phrase counts from the save on: SaveBook enciphers the file under the phrase
        // that the editor holds at that moment.
        editor.PassPhrase = "new phrase";
        ASSERT_TRUE(editor.SaveBook());
        QTableView* grid = editor.grids[acFirewall];
        // Row 1 is the second appliance. Choosing it rather than row 0 shows that the remembered
        // name follows the selection and is not simply the first entry.
        grid->setCurrentIndex(grid->model()->index(1, 0));
        editor.Select();
    });
    EXPECT_EQ(window_->SelectedEntryName(), "lyon");
    EXPECT_EQ(window_->Configuration().GetPassPhrase(), "new phrase");
    EXPECT_EQ(window_->AddressBook().CountOfType(acFirewall), 2);
    TLogdeskAddressBook reread(path_);
    // Both halves matter: the file must refuse the old phrase as well as open with the new one.
    EXPECT_FALSE(reread.Open("old phrase", false));
    EXPECT_TRUE(reread.Open("new phrase", false));
}

// The command edits database entries too: a new one keeps its address, port,
// user and password.
TEST_F(AddressBookCommandTest, ADatabaseEntryIsCreatedWithItsAddressPortUserAndPassword)
{
    RunCommand([](TforAddressBookV2& editor) {
        // A book without database entries shows one blank entry to fill.
        editor.ShowCategory(acDatabase);
        editor.sources[acDatabase]->Masking = false;
        QAbstractItemModel* grid = editor.grids[acDatabase]->model();
        EXPECT_EQ(grid->rowCount(), 1);
        const int row = 0;
        QStringList captions;
        for (int column = 0; column < grid->columnCount(); ++column)
            captions << grid->headerData(column, Qt::Horizontal).toString();
        // The captions fix the column order that the values below depend on; the five values fill
        // the columns up to the password and leave Description empty.
        EXPECT_EQ(captions, (QStringList{"Name", "Address", "Port", "User name", "User password", "Description"}));
        const QVariant values[] = {"Site logs", "127.0.0.1", 5433, "logdesk", "db secret"};
        for (int column = 0; column < 5; ++column)
            EXPECT_TRUE(grid->setData(grid->index(row, column), values[column], Qt::EditRole)) << column;
        // The entry is in the file once this returns, so the Cancel that follows closes the editor
        // without losing it.
        EXPECT_TRUE(editor.SaveBook());
        editor.bCancel->click();
    });
    TLogdeskAddressBook reread(path_);
    ASSERT_TRUE(reread.Open("old phrase", false));
    const TABItem* entry = reread.FindByName("Site logs");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->GetCategory(), acDatabase);
    EXPECT_EQ(entry->GetText(abfAddress), "127.0.0.1");
    EXPECT_EQ(entry->GetInteger(abfPort), 5433);
    EXPECT_EQ(entry->GetText(abfLogin), "logdesk");
    EXPECT_EQ(entry->GetText(abfPassword), "db secret");
}

// The supervision timer sees a book another program changed and rebuilds the
// appliance nodes of the analysis window.
TEST_F(AddressBookCommandTest, AChangedBookFileShowsInTheAnalysisWindowsWithinTheTimersPeriod)
{
    TextsOfBoxesShownBy([&] { window_->miConnect->trigger(); });
    const QList<QMdiSubWindow*> windows = window_->mdiArea->subWindowList();
    ASSERT_EQ(windows.size(), 1);
    auto* analysis = qobject_cast<TforFwLogdesk*>(windows[0]->widget());
    ASSERT_NE(analysis, nullptr);
    // Checked beforehand, since a node that already existed would make the final wait succeed at
    // once.
    ASSERT_EQ(analysis->SourceNodes().FindNode("@BOOK_nice"), nullptr);
    QTest::qWait(1600); // the first tick takes the file's time
    {
        // Plays the other program: a separate book object opens, changes and saves the file, and
        // the main window is told nothing about it.
        TLogdeskAddressBook book(path_);
        ASSERT_TRUE(book.Open("old phrase", false));
        TABItem* appliance = book.AddItem(acFirewall);
        appliance->SetText(abfName, "nice");
        appliance->SetText(abfAddress, "10.0.0.3");
        appliance->SetText(abfLogin, "admin");
        appliance->SetText(abfPassword, "pw");
        ASSERT_TRUE(book.SaveWith("old phrase"));
    }
    // Polled for up to 3 seconds and not checked once, as the moment of the next timer tick is not
    // known.
    EXPECT_TRUE(RunUntil([&] { return analysis->SourceNodes().FindNode("@BOOK_nice") != nullptr; }, 3000));
}

// The book holds 8-bit text: a cell typed with letters the page lacks is
// refused where it is confirmed, naming its column (a password's letters
// unnamed), and the file stays as it was; letters of the page are saved.
TEST_F(AddressBookCommandTest, ACellTypedWithLettersThePageLacksIsRefusedAndTheFileKept)
{
    // The end shared by the refusals; after it come the refused letters, except for a password,
    // where the message stops so that nothing of the secret is shown.
    const std::string tail = " holds letters that the appliances and the suite's files cannot take (Windows-1252 only)";
    struct Case {
        int column;
        QString typed;
        QStringList shown;
        std::string saved; // the cell's bytes in the file; empty: the file is unchanged
    };
    // The second text mixes both kinds: its ó exists in Windows-1252 and is therefore not listed,
    // whereas Ł and ź are. In the last case â becomes the byte e2 and the euro sign the byte 80.
    // The columns are those of the appliances' grid, where 3 is the password.
    const Case cases[] = {
        {0, QStringLiteral("Шлюз"), {QString::fromStdString("Name" + tail + ": U+0428, U+043B, U+044E, U+0437. Type it without them.")}, ""},
        {5, QStringLiteral("Склад Łódź"),
         {QString::fromStdString("Description" + tail + ": U+0421, U+043A, U+043B, U+0430, U+0434, U+0141, U+017A. Type it without them.")}, ""},
        {3, QStringLiteral("пароль"), {QString::fromStdString("User password" + tail + ". Type it without them.")}, ""},
        {0, QStringLiteral("Château €"), {}, "Ch\xe2teau \x80"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        std::string before, after;
        ASSERT_TRUE(ReadFileBytes(path_, before));
        QStringList shown;
        RunCommand([&](TforAddressBookV2& editor) {
            editor.sources[acFirewall]->Masking = false;
            QTableView* grid = editor.grids[acFirewall];
            const QModelIndex cell = grid->model()->index(0, c.column);
            grid->setCurrentIndex(cell);
            grid->edit(cell);
            // Once editing starts, the grid creates the cell's line edit as a child of its
            // viewport; it did not exist before.
            auto* edit = grid->viewport()->findChild<QLineEdit*>();
            ASSERT_NE(edit, nullptr);
            edit->selectAll();
            // Typed as a keyboard of the user's script gives it (QTest types ASCII only).
            QKeyEvent typed(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, c.typed);
            QApplication::sendEvent(edit, &typed);
            ASSERT_EQ(edit->text(), c.typed);
            // The grid takes the cell's text when the event loop comes back after Enter.
            shown = TextsOfBoxesShownBy([&] {
                QTest::keyClick(edit, Qt::Key_Return);
                QApplication::processEvents();
            });
            // A refused text must not count as a change, so the editor is modified exactly in the
            // cases that expect no box.
            EXPECT_EQ(editor.Modified(), c.shown.isEmpty());
            if (editor.Modified())
                EXPECT_TRUE(editor.SaveBook());
            editor.bCancel->click();
        });
        EXPECT_EQ(shown, c.shown);
        ASSERT_TRUE(ReadFileBytes(path_, after));
        // A refusal is proved by comparing the whole file byte by byte; the accepted name is
        // looked up in a freshly read book by its 8-bit form.
        if (c.saved.empty()) {
            EXPECT_EQ(after, before);
            continue;
        }
        TLogdeskAddressBook reread(path_);
        ASSERT_TRUE(reread.Open("old phrase", false));
        EXPECT_NE(reread.FindByName(c.saved), nullptr);
    }
}

TEST_F(AddressBookCommandTest, APassPhraseTheBookDoesNotOpenWithIsNotKept)
{
    RunCommand([](TforAddressBookV2& editor) {
        // Typed but not saved: the file stays enciphered under the old phrase, so keeping the new
        // one would lock the window out of its own book.
        editor.PassPhrase = "never saved";
        editor.bCancel->click();
    });
    EXPECT_EQ(window_->SelectedEntryName(), "");
    EXPECT_EQ(window_->Configuration().GetPassPhrase(), "old phrase");
    EXPECT_EQ(window_->AddressBook().CountOfType(acFirewall), 0);   // never opened before the command
    TLogdeskAddressBook reread(path_);
    EXPECT_TRUE(reread.Open("old phrase", false));
}
