// The log database as a new user reaches it: the README's command makes the
// private cluster and its address-book entry, and the program opens it from
// the command line; the command line's database paths through the address
// book, and their failures.

#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"
#include "commonlib/TranslatorRepository.h"
#include "commonlib/ZelFile.h"
#include "logdesk/data/ConnectionsConf.h"
#include "compo/FAddressBookV2.h"
#include "logdesk/data/LogDatabaseCluster.h"
#include "logdesk/data/LogDatabaseSeed.h"
#include "logdesk/data/LogdeskAddressBook.h"
#include "logdesk/data/dmBddFwLogsPgSql.h"
#include "logdesk/data/LogdeskConfiguration.h"
#include "logdesk/data/dmCustomBddFwLogs.h"
#include "logdesk/data/tests/ModalAnswers.h"
#include "logdesk/views/ContnrForm.h"
#include "logdesk/views/FBDDFwSelect.h"
#include "logdesk/views/FFWLogAn.h"
#include "logdesk/views/FGridFiles.h"
#include "logdesk/views/FMain.h"
#include "logdesk/views/FSelectTime.h"
#include "logdesk/views/ZelNodeList.h"
#include "logdesk/views/dmFwTraduction.h"
#include "tests/pgserver/TestPgServer.h"
#include "tests/support/RefusedPort.h"
#include "tests/support/ScopedVariable.h"
#include "logdesk/data/LogLine.h"
#include "logdesk/views/LogGridView.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QProcess>
#include <QTableView>
#include <QTextEdit>
#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <functional>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The README's command, run as the user runs it; its exit code and output.
int RunReadmeCommand(QString& output, const QStringList& seed)
{
    QProcess tool;
    tool.start(LOGDESK_DBSEED_PROGRAM, QStringList{"--local"} + seed);
    if (!tool.waitForFinished(120000))
        return -1;
    output = QString::fromLocal8Bit(tool.readAllStandardOutput() + tool.readAllStandardError());
    return tool.exitCode();
}

class LogDatabasePathsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The server runs as an unprivileged user when the tests run as root:
        // it must enter the test's folders on its way to the user's data
        // folder, the home's and those above it that the test made (closed to
        // others), up to the first that others may enter.
        const QString home = qEnvironmentVariable("HOME");
        for (QString folder = PathToQString(GetUserAppDataPath("logdesk")); geteuid() == 0 && folder != "/";
             folder = QFileInfo(folder).path()) {
            const QByteArray name = QFile::encodeName(folder);
            struct stat info {};
            ASSERT_EQ(stat(name.constData(), &info), 0) << folder.toStdString();
            const bool inHome = folder.startsWith(home) && folder.size() >= home.size();
            if (!inHome && (info.st_mode & S_IXOTH))
                break;
            ASSERT_EQ(chmod(name.constData(), (info.st_mode & 07777) | 0011), 0) << folder.toStdString();
        }
        translation_ = std::make_unique<TdmLogdeskTraduction>();
        translation_->TranslatorRepository().SaveIfModified = false;
        TLogdeskConfiguration().Write(TLogdeskFlag::ConnectOnOpen, false);
    }
    void TearDown() override
    {
        window_.reset();
        translation_.reset();
        TLogDatabaseCluster(TLogDatabaseCluster::UserFolder()).Stop();
    }

    // The main window on the command line, its first analysis window opened.
    TforFwLogdesk* OpenOn(const std::vector<std::string>& arguments, QStringList& boxes)
    {
        std::istringstream input;
        window_ = std::make_unique<TforMain>(*translation_, TLogdeskCommandLine::Parse(arguments, input));
        boxes = TextsOfBoxesShownBy([&] { window_->miConnect->trigger(); });
        const QList<QMdiSubWindow*> windows = window_->mdiArea->subWindowList();
        return windows.isEmpty() ? nullptr : qobject_cast<TforFwLogdesk*>(windows.last()->widget());
    }

    std::unique_ptr<TdmLogdeskTraduction> translation_;
    std::unique_ptr<TforMain> window_;
};

} // namespace

// On a fresh home the command makes the cluster (its role's password readable
// by the user alone, never printed), the tables, lines of today and the entry
// "Local Database"; "-F" then opens that appliance's lines. Run again, it
// finds the server up and keeps its port.
TEST_F(LogDatabasePathsTest, TheReadmeCommandGivesANewUserALogDatabaseTheProgramOpens)
{
    QString output;
    // As in the README, and one more named with an accented letter.
    const QString appliances = QStringLiteral(u"Paris-gw,Lyon-gw,Z\u00FCrich-gw");
    ASSERT_EQ(RunReadmeCommand(output, {"--rows", "30", "--appliances", appliances}), 0) << output.toStdString();
    const TPath folder = TLogDatabaseCluster::UserFolder();
    // Made in the home (its name holds letters Windows-1252 lacks), and named
    // so on the terminal in the user's encoding.
    EXPECT_TRUE(PathToQString(folder).startsWith(qEnvironmentVariable("HOME") + "/")) << folder.Bytes();
    EXPECT_TRUE(QFileInfo(PathToQString(folder) + "/data/PG_VERSION").isFile()) << folder.Bytes();
    EXPECT_TRUE(output.contains(PathToQString(folder))) << output.toStdString();
    struct stat password {};
    ASSERT_EQ(stat((folder / "password").c_str(), &password), 0);
    EXPECT_EQ(password.st_mode & 0777, 0600u);
    QFile secret(PathToQString(folder / "password"));
    ASSERT_TRUE(secret.open(QIODevice::ReadOnly));
    EXPECT_FALSE(output.contains(QString::fromLatin1(secret.readAll()))) << "the password is never printed";
    const QString first = output;
    ASSERT_EQ(RunReadmeCommand(output, {}), 0) << output.toStdString();
    EXPECT_EQ(output, first) << "the same server, on the same port";

    // Down (after a restart of the computer), the entry starts it again.
    TLogDatabaseCluster(TLogDatabaseCluster::UserFolder()).Stop();
    QStringList boxes;
    const std::string zurich = "Z\xfc" "rich-gw";   // the program's 8-bit text
    // The command line is the system's text.
    TforFwLogdesk* analysis = OpenOn({"-F", "Paris-gw", "-F", "Z\xc3\xbc" "rich-gw"}, boxes);
    ASSERT_NE(analysis, nullptr);
    EXPECT_EQ(boxes, QStringList{});
    TContnrForm& container = analysis->Container();
    ASSERT_TRUE(container.Source().IsDatabaseOpen()) << boxes.join("|").toStdString();
    const std::vector<std::string> chosen{"Paris-gw", zurich};
    EXPECT_EQ(container.Source().Database().SelectedAppliances(), chosen);
    EXPECT_EQ(window_->Configuration().GetLastBDDFirewallSelection(), chosen);
    EXPECT_GT(container.Source().Database().RequestNbLines(tlAlarm, QDateTime(QDate::currentDate(), QTime(0, 0)),
                                                           QDateTime::currentDateTime().addSecs(60)),
              0)
        << "lines of today";
}

// A data folder the command cannot make is named whole on the terminal, in
// the user's encoding, letters Windows-1252 lacks included.
TEST(LogDatabaseSeed, AFolderThatCannotBeMadeIsNamedWhole)
{
    const QString blocker = qEnvironmentVariable("HOME") + QString::fromUtf8("/Łódź Дмитрий 王, a file");
    QFile file(blocker);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    QProcess tool;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("XDG_DATA_HOME", blocker);   // no folder can be made in a file
    tool.setProcessEnvironment(environment);
    tool.start(LOGDESK_DBSEED_PROGRAM, {"--local"});
    ASSERT_TRUE(tool.waitForFinished(120000));
    const QString said = QString::fromLocal8Bit(tool.readAllStandardError());
    EXPECT_EQ(tool.exitCode(), 1) << said.toStdString();
    // The reason after it is the system's, in the tool's locale.
    EXPECT_TRUE(said.contains("The folder " + blocker + " cannot be created: ")) << said.toStdString();
    QFile::remove(blocker);
}

// At UTC+14 the station's day begins ten hours before GMT's: the command's
// lines, stamped in GMT, are dated in the station's offset with that offset
// as their time zone, and the default period "Today" shows them.
TEST_F(LogDatabasePathsTest, TheCommandsLinesAreThoseOfTodayFarFromGmt)
{
    struct TZone {
        TScopedVariable variable{"TZ", "Pacific/Kiritimati"};
        TZone() { tzset(); }
        ~TZone() { tzset(); }
    } zone;
    ASSERT_EQ(QDateTime::currentDateTime().offsetFromUtc(), 14 * 3600);
    // Lines one a minute up to now: those since the station's midnight are of today.
    const QTime now = QTime::currentTime();
    const int today = std::min(50, now.hour() * 60 + now.minute() + 1);
    QString output;
    ASSERT_EQ(RunReadmeCommand(output, {"--rows", "50", "--appliances", "Kiritimati-gw"}), 0) << output.toStdString();
    QStringList boxes;
    TforFwLogdesk* analysis = OpenOn({"-F", "Kiritimati-gw"}, boxes);
    ASSERT_NE(analysis, nullptr);
    EXPECT_EQ(boxes, QStringList{});
    TContnrForm& container = analysis->Container();
    ASSERT_TRUE(container.Source().IsDatabaseOpen());
    EXPECT_EQ(container.SelectTime().cbSelection->currentIndex(), int(TforSelectTime::stToday));
    TZelNode* alarm = analysis->LogNodes().FindNode("alarm");
    ASSERT_TRUE(alarm);
    analysis->tvLogs->setCurrentItem(alarm->Node);
    emit analysis->tvLogs->itemClicked(alarm->Node, 0);
    const TSimpleDataSet* rows = container.Source().Database().DataSource();
    ASSERT_NE(rows, nullptr);
    EXPECT_EQ(rows->RowCount(), today);
    EXPECT_EQ(container.Grid().dbgAnalyse->model()->rowCount(), today);
    const std::string date = QDate::currentDate().toString("yyyy-MM-dd").toStdString();
    for (int row = 0; row < rows->RowCount(); ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(rows->ValueText(row, LogFieldIndex("date")), date);
        EXPECT_EQ(rows->ValueText(row, LogFieldIndex("timezone")), "1400");
        EXPECT_EQ(ParseLogTime(rows->ValueText(row, LogFieldIndex("date")) + " "
                               + rows->ValueText(row, LogFieldIndex("time"))),
                  ParseLogTime(rows->ValueText(row, LogFieldIndex("Log_Time"))).addSecs(14 * 3600))
            << "stamped in GMT";
    }
}

namespace {

// The database entries of a book enciphered under "phrase", on the test
// server; "Paris-gw" and "Lyon-gw" have lines in its database.
class CommandLineDatabaseTest : public LogDatabasePathsTest {
protected:
    void SetUp() override
    {
        LogDatabasePathsTest::SetUp();
        auto& server = pgserver::TestPgServer::Shared();
        TdmBddFwLogsPgSql seeding;
        seeding.SetPort(server.Port());
        ASSERT_EQ(seeding.Connect(pgserver::TestPgServer::Host, server.Password()), dcrOk) << seeding.LastError();
        ASSERT_TRUE(SeedLogDatabase(seeding, 20, {"Paris-gw", "Lyon-gw"}, TSeedEnd::Now)) << seeding.LastError();
    }

    static void WriteBook(const std::vector<std::pair<std::string, std::pair<int, std::string>>>& entries,
                          const std::string& login = "logdesk")
    {
        TLogdeskAddressBook book(TLogdeskConfiguration().ReadPath(TLogdeskText::AddressBookFilePath));
        for (const auto& [name, server] : entries) {
            TABItem* entry = book.AddItem(acDatabase);
            entry->SetText(abfName, name);
            entry->SetText(abfAddress, pgserver::TestPgServer::Host);
            entry->SetInteger(abfPort, server.first);
            entry->SetText(abfLogin, login);
            entry->SetText(abfPassword, server.second);
        }
        ASSERT_TRUE(book.SaveWith("phrase"));
    }

    // What an opening of the database showed: whether the address book was
    // shown (its entry "chosen" then chosen), the titles of the appliance
    // choices (the appliance "picked" ticked alone) and the texts of the other
    // boxes, in order.
    struct TShown {
        bool book = false;
        QStringList boxes;
    };
    static TShown AnswerOpening(const QString& chosen, const std::string& picked, const std::function<void()>& open)
    {
        TShown shown;
        Answering(
            [&](QWidget* modal) {
                if (auto* editor = dynamic_cast<TforAddressBookV2*>(modal)) {
                    shown.book = true;
                    QTableView* grid = editor->grids[acDatabase];
                    for (int row = 0; row < grid->model()->rowCount(); ++row)
                        if (grid->model()->index(row, 0).data().toString() == chosen)
                            grid->setCurrentIndex(grid->model()->index(row, 0));
                    editor->Select();
                } else if (auto* choice = dynamic_cast<TforBDDFwSelect*>(modal)) {
                    shown.boxes << choice->windowTitle();
                    for (int row = 0; row < choice->clbFw->count(); ++row)
                        choice->clbFw->item(row)->setCheckState(
                            choice->clbFw->item(row)->text().toStdString() == picked ? Qt::Checked : Qt::Unchecked);
                    choice->bOK->click();
                } else if (auto* text = modal->findChild<QTextEdit*>("LabMessage")) {
                    shown.boxes << text->toPlainText();
                    modal->close();
                } else {
                    shown.boxes << modal->metaObject()->className();
                    modal->close();
                }
            },
            open);
        return shown;
    }
};

} // namespace

// Through the address-book entry, never the layer's own port: a named entry of
// a book not yet open, the choice between two entries, and each failure ends
// on a box that names it.
TEST_F(CommandLineDatabaseTest, TheCommandLineOpensTheDatabaseOfTheEntryOrSaysWhatFailed)
{
    auto& server = pgserver::TestPgServer::Shared();
    const int port = server.Port();
    const std::string password = server.Password();
    const testsupport::RefusedPort refused;
    const int stopped = refused.Port();
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::pair<int, std::string>>> entries;
        std::vector<std::string> arguments;
        QString chosen;  // the entry chosen in the address book, when it is shown
        QStringList boxes;
        bool opened;
        std::vector<std::string> remembered = {}; // the appliances chosen at an earlier start
        std::string picked = {};                  // checked in the appliance choice, when it is shown
        std::vector<std::string> selected = {};   // the appliances then shown (the last argument's when none)
    };
    const Case cases[] = {
        {"named entry of a closed book", {{"Archive", {port, password}}, {"Other", {stopped, password}}},
         {"-d", "Archive", "-F", "Lyon-gw"}, "", {}, true},
        {"two entries, none named", {{"Other", {stopped, password}}, {"Archive", {port, password}}},
         {"-F", "Paris-gw"}, "Archive", {}, true},
        {"wrong password", {{"Archive", {port, password + "x"}}}, {"-F", "Paris-gw"}, "",
         {"Invalid user or password."}, false},
        {"stopped server", {{"Archive", {stopped, password}}}, {"-F", "Paris-gw"}, "", {"Database unreachable."},
         false},
        {"unknown appliance", {{"Archive", {port, password}}}, {"-F", "Nice-gw"}, "",
         {"None of the appliances Nice-gw has logs in this database."}, false, {"Lyon-gw"}},
        {"one appliance the database has, one it has not", {{"Archive", {port, password}}},
         {"-F", "Paris-gw", "-F", "Nice-gw"}, "", {"No logs in this database for Nice-gw: left out."}, true,
         {"Lyon-gw"}, "", {"Paris-gw"}},
        {"entry named alone, its appliances remembered", {{"Archive", {port, password}}}, {"-d", "Archive"}, "", {},
         true, {"Lyon-gw"}, "", {"Lyon-gw"}},
        {"entry named alone, nothing remembered", {{"Other", {stopped, password}}, {"Archive", {port, password}}},
         {"-d", "Archive"}, "", {"DB firewall selection"}, true, {}, "Paris-gw", {"Paris-gw"}},
        {"entry named alone, none of the remembered appliances there", {{"Archive", {port, password}}},
         {"-d", "Archive"}, "", {"DB firewall selection"}, true, {"Nice-gw"}, "Lyon-gw", {"Lyon-gw"}},
        {"unknown entry", {{"Archive", {port, password}}}, {"-d", "Nope", "-F", "Paris-gw"}, "",
         {"The address book " + PathToQString(TLogdeskAddressBook("").FileName())
          + " has no database entry \"Nope\"."},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        window_.reset();
        QFile::remove(PathToQString(TLogdeskAddressBook("").FileName()));
        WriteBook(c.entries);
        TLogdeskConfiguration().SetLastBDDFirewallSelection(c.remembered);
        qputenv(TLogdeskCommandLine::BookPasswordVariable, "phrase"); // taken out of the environment when read
        std::istringstream input;
        window_ = std::make_unique<TforMain>(*translation_, TLogdeskCommandLine::Parse(c.arguments, input));
        const TShown opening = AnswerOpening(c.chosen, c.picked, [&] { window_->miConnect->trigger(); });
        const QStringList& boxes = opening.boxes;
        const QString chosen = opening.book ? c.chosen : QString();
        EXPECT_EQ(boxes, c.boxes);
        EXPECT_EQ(chosen, c.chosen);
        const QList<QMdiSubWindow*> windows = window_->mdiArea->subWindowList();
        ASSERT_FALSE(windows.isEmpty());
        auto* analysis = qobject_cast<TforFwLogdesk*>(windows.last()->widget());
        ASSERT_NE(analysis, nullptr);
        EXPECT_EQ(analysis->Container().Source().IsDatabaseOpen(), c.opened);
        const std::vector<std::string> selected = c.selected.empty() ? std::vector<std::string>{c.arguments.back()}
                                                                     : c.selected;
        // Only appliances the database has are remembered.
        EXPECT_EQ(window_->Configuration().GetLastBDDFirewallSelection(), c.opened ? selected : c.remembered);
        if (!c.opened)
            continue;
        EXPECT_EQ(analysis->Container().Source().Database().SelectedAppliances(), selected);
        // The database node's menu chooses the appliances again in the appliance choice.
        QMenu* menu = analysis->SourceMenuOf(analysis->SourceNodes().FindNode("Database")->Node);
        ASSERT_EQ(menu, analysis->pmDatabase);
        QStringList captions;
        for (QAction* action : menu->actions())
            captions << action->text();
        ASSERT_EQ(captions, (QStringList{"&Disconnect", "Choose firewalls"}));
        QStringList shown;
        Answering(
            [&](QWidget* modal) {
                shown << modal->windowTitle();
                modal->close();
            },
            [&] { menu->actions()[1]->trigger(); });
        EXPECT_EQ(shown, QStringList{"DB firewall selection"});
    }
}

// A mistyped appliance of the command line is not remembered: the "Database"
// node then offers the appliance choice as on a first opening, and so it does
// for a remembered choice the database no longer has.
TEST_F(CommandLineDatabaseTest, TheDatabaseNodeOffersTheChoiceAfterAnApplianceItDoesNotHave)
{
    auto& server = pgserver::TestPgServer::Shared();
    for (const std::vector<std::string>& remembered : {std::vector<std::string>{}, {"Nice-gw"}}) {
        SCOPED_TRACE(remembered.empty() ? "nothing remembered" : "an appliance remembered that is not there");
        window_.reset();
        QFile::remove(PathToQString(TLogdeskAddressBook("").FileName()));
        WriteBook({{"Archive", {server.Port(), server.Password()}}});
        TLogdeskConfiguration().SetLastBDDFirewallSelection(remembered);
        qputenv(TLogdeskCommandLine::BookPasswordVariable, "phrase");
        QStringList boxes;
        TforFwLogdesk* analysis = OpenOn({"-F", "Nice-gw"}, boxes);
        ASSERT_NE(analysis, nullptr);
        EXPECT_EQ(boxes, QStringList{"None of the appliances Nice-gw has logs in this database."});
        EXPECT_EQ(window_->Configuration().GetLastBDDFirewallSelection(), remembered);
        ASSERT_FALSE(analysis->Container().Source().IsDatabaseOpen());

        QStringList shown;
        Answering(
            [&](QWidget* modal) {
                shown << modal->windowTitle();
                auto* choice = dynamic_cast<TforBDDFwSelect*>(modal);
                if (!choice) {
                    modal->close();
                    return;
                }
                for (int row = 0; row < choice->clbFw->count(); ++row)
                    if (choice->clbFw->item(row)->text() == "Paris-gw")
                        choice->clbFw->item(row)->setCheckState(Qt::Checked);
                choice->bOK->click();
            },
            [&] { emit analysis->tvSources->itemClicked(analysis->SourceNodes().FindNode("Database")->Node, 0); });
        EXPECT_EQ(shown, QStringList{"DB firewall selection"});
        ASSERT_TRUE(analysis->Container().Source().IsDatabaseOpen());
        EXPECT_EQ(analysis->Container().Source().Database().SelectedAppliances(), std::vector<std::string>{"Paris-gw"});
        EXPECT_EQ(window_->Configuration().GetLastBDDFirewallSelection(), std::vector<std::string>{"Paris-gw"});
    }
}

// A "-d" name that matches no database entry is said once: the "Database"
// node then offers the book's entries, the only one at once, or the choice
// among them in the address book.
TEST_F(CommandLineDatabaseTest, AfterAnUnknownEntryTheDatabaseNodeOffersTheBooksEntries)
{
    auto& server = pgserver::TestPgServer::Shared();
    const testsupport::RefusedPort refused;
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::pair<int, std::string>>> entries;
        bool book; // the click on the node shows the address book to choose the entry
    };
    const Case cases[] = {
        {"the only entry", {{"Archive", {server.Port(), server.Password()}}}, false},
        {"two entries",
         {{"Other", {refused.Port(), server.Password()}}, {"Archive", {server.Port(), server.Password()}}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        window_.reset();
        QFile::remove(PathToQString(TLogdeskAddressBook("").FileName()));
        WriteBook(c.entries);
        TLogdeskConfiguration().SetLastBDDFirewallSelection({});
        qputenv(TLogdeskCommandLine::BookPasswordVariable, "phrase");
        QStringList boxes;
        TforFwLogdesk* analysis = OpenOn({"-d", "Nope", "-F", "Paris-gw"}, boxes);
        ASSERT_NE(analysis, nullptr);
        EXPECT_EQ(boxes, QStringList{"The address book " + PathToQString(TLogdeskAddressBook("").FileName())
                                     + " has no database entry \"Nope\"."});
        ASSERT_FALSE(analysis->Container().Source().IsDatabaseOpen());

        const TShown shown = AnswerOpening("Archive", "Paris-gw", [&] {
            emit analysis->tvSources->itemClicked(analysis->SourceNodes().FindNode("Database")->Node, 0);
        });
        EXPECT_EQ(shown.book, c.book);
        EXPECT_EQ(shown.boxes, QStringList{"DB firewall selection"});
        ASSERT_TRUE(analysis->Container().Source().IsDatabaseOpen());
        EXPECT_EQ(analysis->Container().Source().Database().SelectedAppliances(), std::vector<std::string>{"Paris-gw"});
    }
}

// The entry's login is the connection's: the log analyser's own connects,
// another one is refused with that password.
TEST_F(CommandLineDatabaseTest, TheEntrysLoginConnects)
{
    auto& server = pgserver::TestPgServer::Shared();
    for (const char* login : {"logdesk", "reader"}) {
        SCOPED_TRACE(login);
        window_.reset();
        QFile::remove(PathToQString(TLogdeskAddressBook("").FileName()));
        WriteBook({{"Archive", {server.Port(), server.Password()}}}, login);
        TLogdeskConfiguration().SetLastBDDFirewallSelection({});
        qputenv(TLogdeskCommandLine::BookPasswordVariable, "phrase");
        QStringList boxes;
        TforFwLogdesk* analysis = OpenOn({"-d", "Archive", "-F", "Paris-gw"}, boxes);
        ASSERT_NE(analysis, nullptr);
        const bool own = std::string(login) == "logdesk";
        EXPECT_EQ(boxes, own ? QStringList{} : QStringList{"Invalid user or password."});
        EXPECT_EQ(analysis->Container().Source().IsDatabaseOpen(), own);
    }
}

// The entry "Local Database" of a user whose own cluster is gone: the box
// names the command that makes it again.
TEST_F(CommandLineDatabaseTest, TheLocalEntryWithoutItsClusterSaysHowToMakeIt)
{
    TLogDatabaseCluster(TLogDatabaseCluster::UserFolder()).Stop();
    std::filesystem::remove_all(TLogDatabaseCluster::UserFolder().Bytes());   // the suite's name, on the disk
    const testsupport::RefusedPort refused;
    QFile::remove(PathToQString(TLogdeskAddressBook("").FileName()));
    WriteBook({{"Local Database", {refused.Port(), "secret"}}});
    TLogdeskConfiguration().SetLastBDDFirewallSelection({});
    qputenv(TLogdeskCommandLine::BookPasswordVariable, "phrase");
    QStringList boxes;
    TforFwLogdesk* analysis = OpenOn({"-F", "Paris-gw"}, boxes);
    ASSERT_NE(analysis, nullptr);
    EXPECT_EQ(boxes, QStringList{"Database unreachable.\nStart it with: " + QFileInfo("/proc/self/exe").canonicalPath()
                                 + "/logdesk-dbseed --local"});
    EXPECT_FALSE(analysis->Container().Source().IsDatabaseOpen());
}
