// The collector manager and the log grid's WELF import, against the
// collector emulator on loopback.

#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"
#include "logdesk/views/FGridFiles.h"
#include "logdesk/views/FMain.h"
#include "logdesk/views/FManColl.h"
#include "logdesk/views/dmFwTraduction.h"

#include "commonlib/ZelFile.h"
#include "commonlib/ZelVersion.h"
#include "compo/PasswordButton.h"
#include "commonlib/TranslatorRepository.h"
#include "logdesk/data/ConnectionsConf.h"
#include "logdesk/data/LogdeskAddressBook.h"
#include "logdesk/data/LogdeskConfiguration.h"
#include "logdesk/data/LogdeskFolders.h"
#include "logdesk/data/LogdeskTrace.h"
#include "logdesk/data/dmBddFwLogsPgSql.h"
#include "logdesk/data/tests/ModalAnswers.h"
#include "tests/collector/CollectorEmulator.h"
#include "logdesk/views/tests/ViewShots.h"
#include "tests/support/RunUntil.h"

#include <QCheckBox>
#include <QDir>
#include <QTemporaryDir>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QTextEdit>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>

namespace {

using collector::CollectorEmulator;

// The emulator, its address book, the settings and the own book's collector entry share this
// password, so a plain login succeeds. Two tests also expect it spelled out as "MASTERPASSWD
// collpass" and must change along with it.
constexpr const char* kMaster = "collpass";

// The bytes of the file of that name (the suite's 8-bit text).
std::string ReadAll(const TPath& path)
{
    QFile file(PathToQString(path));
    // A file that cannot be opened reads as an empty string, the same as an empty file. A test
    // that checks a word is absent must therefore first find something it knows is there.
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
}

// Read from the running program rather than written as a constant, so the emulator can announce
// exactly the version the dialog compares with, whatever the build.
TVersionInfo OwnVersion()
{
    TVersionInfo own;
    ReadFileVersionInfo(GetProgramFileName(), own);
    return own;
}

// A collector address book as the collector keeps it, under the password.
std::string CollectorBookBytes(const std::string& password, int databases)
{
    // Named as the collector names it: the archive's document is named after the file.
    QDir().mkpath(QDir::tempPath() + "/collector-made");
    const std::string path = QStringToPath(QDir::tempPath()).Bytes() + "/collector-made/AddrScan.ckp";
    // Without this, a failed save would hand back the bytes of an earlier call.
    QFile::remove(PathToQString(TPath(path)));
    TLogdeskAddressBook book(path);
    for (const char* name : {"fw-paris", "fw-lyon"}) {
        TABItem* entry = book.AddItem(acFirewall);
        entry->SetText(abfName, name);
        // The comparison goes through std::string because name is a plain pointer, and == on two
        // pointers would compare addresses instead of letters.
        entry->SetText(abfAddress, name == std::string("fw-paris") ? "10.0.0.1" : "10.0.0.2");
        entry->SetText(abfLogin, "admin");
        entry->SetText(abfPassword, "fwsecret");
    }
    for (int i = 0; i < databases; ++i) {
        TABItem* entry = book.AddItem(acDatabase);
        entry->SetText(abfName, "Database " + std::to_string(i));
        entry->SetText(abfAddress, "10.0.0.9");
        entry->SetText(abfLogin, "other");
    }
    // EXPECT and not ASSERT: the fatal form returns without a value, which does not compile in a
    // function returning a string.
    EXPECT_TRUE(book.SaveWith(password));
    return ReadAll(path);
}

// Tells which password a book is under by writing the bytes to a scratch file and opening it. The
// file keeps the name AddrScan.ckp because the document inside the archive is named after it.
bool BookOpensWith(const std::string& bytes, const std::string& password)
{
    QDir().mkpath(QDir::tempPath() + "/collector-check");
    const std::string path = QStringToPath(QDir::tempPath()).Bytes() + "/collector-check/AddrScan.ckp";
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the book reads the file.
    std::ofstream(path, std::ios::binary) << bytes;
    TLogdeskAddressBook book(path);
    return book.Open(password, false);
}

// Runs the collector dialog against an emulator in the same process. SetUp only prepares config_
// and the files; a test may still alter config_, then calls Start, which brings up the emulator
// and points the settings and the own book at it, and then Open or its own dialog. Once the
// emulator runs, its behaviour is changed through configure() and its state read through
// current().
class CollectorManager : public ::testing::Test {
protected:
    void SetUp() override
    {
        config_.configuration = CollectorEmulator::fixtureConfiguration();
        config_.major = OwnVersion().Major;
        config_.minor = OwnVersion().Minor;
        config_.masterPassword = kMaster;
        config_.files["AddrScan.ckp"] = CollectorBookBytes(kMaster, 1);
        config_.activity = {"fw-paris: 1200 alarm lines", "fw-lyon: 310 connection lines"};
        ownBookPath_ = QStringToPath(QDir::tempPath()).Bytes() + "/own-book.ckp";
        // Start fills this book with default entries, so it must not find the entries or the
        // changed password an earlier test saved.
        QFile::remove(PathToQString(TPath(ownBookPath_)));
        settings_.Write(TLogdeskFlag::TraceActived, true);
        // Several tests search the trace for commands and secrets; lines left by an earlier test
        // would make those searches pass or fail wrongly.
        EmptyTraceFile();
    }

    void Start()
    {
        emulator_ = std::make_unique<CollectorEmulator>(config_);
        std::string error;
        ASSERT_TRUE(emulator_->start(&error)) << error;
        settings_.Write(TLogdeskText::LogCollectorIP, "127.0.0.1");
        // The port is known only once the emulator has started, so the settings and the book entry
        // are filled after start().
        settings_.SetLogCollectorPort(emulator_->port());
        settings_.SetLogCollectorPassword(kMaster);
        ownBook_ = std::make_unique<TLogdeskAddressBook>(ownBookPath_);
        ownBook_->AddDefaultEntries(settings_);
        TABItem* entry = ownBook_->GetItemOfType(acCollector, 0);
        entry->SetInteger(abfPort, emulator_->port());
        entry->SetText(abfPassword, kMaster);
        // The own book is saved under an empty password, which is why the tests reopen it with
        // Open("", false). The collector's password is just a field of one of its entries.
        ASSERT_TRUE(ownBook_->SaveWith(""));
    }

    // The dialog shown until it logged in and has the configuration, or
    // closed itself; the boxes it showed meanwhile.
    QStringList Open()
    {
        dialog_ = std::make_unique<TforCollManage>(settings_, *ownBook_);
        return TextsOfBoxesShownBy([&] {
            dialog_->show();
            // An enabled bbSend marks the end of a good login, a hidden dialog the end of a
            // refused one. A dialog that stays open with bbSend disabled, as after a version
            // difference, would use up the whole limit of 10000.
            RunUntil([&] { return !dialog_->isVisible() || dialog_->bbSend->isEnabled(); }, 10000);
        });
    }

    // Returns whole commands, arguments included, whose beginning is word: "MASTERPASSWD" finds
    // "MASTERPASSWD collpass". It is a prefix test, so "SEND" would also find "SENDFILE".
    std::vector<std::string> Received(const std::string& word) const
    {
        std::vector<std::string> found;
        for (const std::string& command : emulator_->commands())
            if (command.rfind(word, 0) == 0)
                found.push_back(command);
        return found;
    }

    collector::Config config_;
    std::unique_ptr<CollectorEmulator> emulator_;
    TLogdeskConfiguration settings_;
    std::string ownBookPath_;
    std::unique_ptr<TLogdeskAddressBook> ownBook_;
    // Declared last and so destroyed first, while the settings and the book it was built on still
    // exist.
    std::unique_ptr<TforCollManage> dialog_;
};

TEST_F(CollectorManager, LogsInShowsTheActivityAndTheCollectorsConfiguration)
{
    Start();
    EXPECT_TRUE(Open().isEmpty());
    ASSERT_TRUE(dialog_->Authenticated());
    EXPECT_TRUE(dialog_->ManagementEnabled());
    EXPECT_TRUE(dialog_->tvRubrik->isEnabled());
    EXPECT_EQ(Received("MASTERPASSWD"), std::vector<std::string>{"MASTERPASSWD collpass"});
    EXPECT_EQ(dialog_->stIP->text(), "127.0.0.1");
    EXPECT_EQ(dialog_->StatusText(), "Authenticated");
    // The activity may arrive after the configuration that Open waits for, so it is awaited here;
    // "fw-lyon" stands in the second of the two lines given in SetUp.
    ASSERT_TRUE(RunUntil([&] { return dialog_->memoLog->toPlainText().contains("fw-lyon"); }));
    EXPECT_EQ(dialog_->stState->text(), "OK Waiting for the next scan");
    EXPECT_EQ(dialog_->stVersion->text().toStdString(),
              "V " + std::to_string(OwnVersion().Major) + "." + std::to_string(OwnVersion().Minor));
    EXPECT_EQ(dialog_->leDiskFree->text(), "48.3GB");
    EXPECT_EQ(dialog_->leBDDSize->text(), "2.7GB");
    // The collector's book came back into the transfer folder.
    EXPECT_EQ(ReadAll(dialog_->AddressBookPath()), config_.files["AddrScan.ckp"]);

    // The controls carry the collector's "LogCollector.ini".
    EXPECT_TRUE(dialog_->cbTraceFile->isChecked());
    EXPECT_TRUE(dialog_->cbKeepLocalCopy->isChecked());
    // The slider position is the Buffer number of the configuration itself: here 2, labelled as
    // 20000 lines, and the 4 set in the apply test goes out as "Buffer=4".
    EXPECT_EQ(dialog_->tbBuffer->value(), 2);
    EXPECT_EQ(dialog_->labBuffer->text(), "Buffer for readed lines (20000 lines by step average 6 MB)");
    EXPECT_EQ(dialog_->nePort->value(), 1380);
    EXPECT_EQ(dialog_->neBDDNbDay->value(), 365);
    EXPECT_TRUE(dialog_->gbLogPeriod->isChecked());
    EXPECT_EQ(dialog_->eDumpDirectory->text(), "/var/lib/tavrik/LogCollRel/Syslog_Dump");
    for (int i = 0; i < dialog_->clbScannedLogs->count(); ++i) {
        const QListWidgetItem* item = dialog_->clbScannedLogs->item(i);
        // The configuration lists the excluded logs while the boxes show the scanned ones, so the
        // ticks are the inverse of the list. Comparing two booleans checks both directions: pop3
        // and ftp are clear, and the others are ticked.
        EXPECT_EQ(item->checkState() == Qt::Unchecked, item->text() == "pop3" || item->text() == "ftp")
            << item->text().toStdString();
    }
    // Filling the controls from the collector must not count as a change by the user.
    EXPECT_FALSE(dialog_->Modified());

    dialog_->SelectRubric(TforCollManage::pgFirewalls);
    // Waiting for the command makes sure the request has gone out before the trace is read further
    // down.
    ASSERT_TRUE(RunUntil([&] { return !Received("WANTMYSQLPASSWORDS").empty(); }));
    SaveShot(dialog_.get(), "collector-firewalls.png");
    dialog_->SelectRubric(TforCollManage::pgAdvanced);
    SaveShot(dialog_.get(), "collector-advanced.png");
    dialog_->SelectRubric(TforCollManage::pgDatabase);
    SaveShot(dialog_.get(), "collector-database.png");
    dialog_->SelectRubric(TforCollManage::pgConnectionPassword);
    SaveShot(dialog_.get(), "collector-password.png");
    dialog_->SelectRubric(TforCollManage::pgActivity);
    SaveShot(dialog_.get(), "collector-activity.png");

    // Wake up; the database passwords never reach the trace.
    dialog_->bbWakeup->click();
    ASSERT_TRUE(RunUntil([&] { return dialog_->stState->text() == "OK Scan started"; }));
    const std::string trace = ReadAll(TraceFilePath());
    // Proves that the trace was really read, since the searches below would also pass on an empty
    // string. The trace shows the first ten letters of MASTERPASSWD, which leaves no room for the
    // password after it.
    EXPECT_NE(trace.find("- Manage collector - Send(MASTERPASS)"), std::string::npos);
    for (const char* secret : {kMaster, "rootsecret", "tamsquid"})
        EXPECT_EQ(trace.find(secret), std::string::npos) << secret;
    EXPECT_EQ(dialog_->memoLog->toPlainText().indexOf("rootsecret"), -1);
}

TEST_F(CollectorManager, ABadConnectionPasswordClosesTheDialog)
{
    Start();
    // Changed in the settings alone and after Start, so the book entry and the emulator still hold
    // collpass. The refusal shows that the login takes its password from the settings.
    settings_.SetLogCollectorPassword("wrong");
    const QStringList boxes = Open();
    EXPECT_FALSE(dialog_->isVisible());
    EXPECT_EQ(dialog_->result(), QDialog::Rejected);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].toStdString(),
              "Unable to connect Collector\nBad connection password, modify your entry in address book.");
    EXPECT_TRUE(Received("GETCONFCOLL").empty());
}

TEST_F(CollectorManager, AMinorVersionDifferenceWarnsAndKeepsTheManagementDisabled)
{
    // Set before Start, because the emulator is built from config_ there.
    config_.minor = OwnVersion().Minor + 1;
    Start();
    // Open is not used: bbSend stays disabled here, so its wait would run to the limit. The test
    // waits for the warning label and the configuration request instead.
    dialog_ = std::make_unique<TforCollManage>(settings_, *ownBook_);
    const QStringList boxes = TextsOfBoxesShownBy([&] {
        dialog_->show();
        RunUntil([&] { return dialog_->labWarnVersion->isVisible() && !Received("GETCONFCOLL").empty(); });
        // The condition is never true, so this just keeps events running for a fixed time. A
        // second box, or controls enabled late, would then show up in the checks below.
        RunUntil([] { return false; }, 300);
    });
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].toStdString(), "Collector version Minor differs from Logdesk version\nManagement not allowed");
    // Being logged in and being allowed to manage are separate states: the password was accepted,
    // yet the pages and bbSend stay disabled.
    EXPECT_TRUE(dialog_->Authenticated());
    EXPECT_FALSE(dialog_->ManagementEnabled());
    EXPECT_FALSE(dialog_->tvRubrik->isEnabled());
    EXPECT_FALSE(dialog_->pcDetails->widget(TforCollManage::pgActivity)->isEnabled());
    EXPECT_FALSE(dialog_->bbSend->isEnabled());
    SaveShot(dialog_.get(), "collector-version-warning.png");
}

TEST_F(CollectorManager, ApplySendsTheAddressBookThenTheConfiguration)
{
    Start();
    ASSERT_TRUE(Open().isEmpty());
    // Below the accepted range. Sending reports it, puts back 1380 and goes on with the rest, so
    // the port does not appear among the changed lines expected below.
    dialog_->nePort->setValue(1000);
    dialog_->cbEraseFirewallLogs->setChecked(true);
    dialog_->tbBuffer->setValue(4);
    dialog_->clbScannedLogs->item(0)->setCheckState(Qt::Unchecked);   // "alarm"
    EXPECT_TRUE(dialog_->Modified());
    // Read before sending, as the reference for the bytes the emulator should receive.
    const std::string book = ReadAll(dialog_->AddressBookPath());
    const QStringList boxes = TextsOfBoxesShownBy([&] {
        dialog_->bbSendClick();
        // Both ends are awaited: the emulator may hold the new configuration before the dialog has
        // handled the answer and cleared its modified state.
        RunUntil([&] {
            return !dialog_->Modified() &&
                   emulator_->current().configuration != CollectorEmulator::fixtureConfiguration();
        });
        RunUntil([] { return false; }, 200);
    });
    EXPECT_EQ(boxes, QStringList({"Port must be superior to 1024", "Collector's configuration loaded"}));
    EXPECT_FALSE(dialog_->cbEraseFirewallLogs->isChecked());
    EXPECT_EQ(dialog_->nePort->value(), 1380);

    // Starts from the fixture and alters two lines, so the comparison also proves that the other
    // lines come back unchanged and in the same order.
    std::vector<std::string> expected = CollectorEmulator::fixtureConfiguration();
    for (std::string& line : expected) {
        if (line.rfind("Buffer=", 0) == 0)
            line = "Buffer=4";
        // Unticking item 0 puts "alarm" ahead of the two logs already excluded. Each name is
        // quoted and followed by a comma and a space, the last one included.
        if (line.rfind("EXCLUDEDLOGS=", 0) == 0)
            line = "EXCLUDEDLOGS=\"alarm\", \"pop3\", \"ftp\", ";
    }
    EXPECT_EQ(emulator_->current().configuration, expected);
    EXPECT_EQ(emulator_->current().files["AddrScan.ckp"], book);
    // The book went first.
    const std::vector<std::string> commands = emulator_->commands();
    // Gives the index of the first command starting with word, or the number of commands when
    // there is none. A missing SETCONFCOLL would thus pass the order check, but the configuration
    // compared above already shows it arrived.
    const auto at = [&](const std::string& word) {
        return std::find_if(commands.begin(), commands.end(),
                            [&](const std::string& c) { return c.rfind(word, 0) == 0; }) - commands.begin();
    };
    EXPECT_LT(at("SENDFILE"), at("SETCONFCOLL"));
    EXPECT_EQ(settings_.GetLogCollectorPort(), 1380);
}

// The collector takes its dump folder in an 8-bit field: a folder with "é"
// goes as 8-bit text; one with letters the page lacks is refused, named,
// before the book or the configuration is sent.
TEST_F(CollectorManager, TheDumpFolderGoesAs8BitTextOrIsRefusedBeforeAnythingIsSent)
{
    Start();
    ASSERT_TRUE(Open().isEmpty());
    const std::string foreign = "/var/lib/tavrik/\xd0\x94\xd0\xb0\xd0\xbc\xd0\xbf";   // Cyrillic
    dialog_->eDumpDirectory->setText(PathToQString(TPath(foreign)));
    const size_t sent = emulator_->commands().size();
    // No waiting is needed: the refusal comes within the click itself, before anything goes to the
    // collector.
    QStringList boxes = TextsOfBoxesShownBy([&] { dialog_->bbSendClick(); });
    EXPECT_EQ(boxes, QStringList({"The name " + PathToQString(TPath(foreign)) + " holds letters that the log collector "
                                                "cannot take (Windows-1252 only)."}));
    EXPECT_EQ(emulator_->commands().size(), sent);
    // The change stays pending after a refusal, so a corrected folder can be sent with the same
    // button, as the next step does.
    EXPECT_TRUE(dialog_->Modified());

    dialog_->eDumpDirectory->setText(QString::fromUtf8("/var/lib/tavrik/D\xc3\xa9p\xc3\xb4t"));
    boxes = TextsOfBoxesShownBy([&] {
        dialog_->bbSendClick();
        RunUntil([&] { return !dialog_->Modified(); });
        RunUntil([] { return false; }, 200);
    });
    EXPECT_EQ(boxes, QStringList({"Collector's configuration loaded"}));
    const std::vector<std::string> configuration = emulator_->current().configuration;
    // The name is typed as UTF-8 and stored as one byte a letter: é goes from C3 A9 to E9, and ô
    // from C3 B4 to F4.
    EXPECT_NE(std::find(configuration.begin(), configuration.end(), "SyslogDumpDir=/var/lib/tavrik/D\xe9p\xf4t"),
              configuration.end());
}

TEST_F(CollectorManager, SetConnectionPasswordChangesItOnBothSides)
{
    Start();
    // These two checks show that BookOpensWith tells a right password from a wrong one; the later
    // checks rest on that.
    ASSERT_TRUE(BookOpensWith(config_.files["AddrScan.ckp"], kMaster));
    ASSERT_FALSE(BookOpensWith(config_.files["AddrScan.ckp"], "other"));
    ASSERT_TRUE(Open().isEmpty());
    dialog_->butNewConnPasswd->Password = "newpass";
    const QStringList boxes = TextsOfBoxesShownBy([&] {
        dialog_->butChangeConnPasswd->click();
        RunUntil([&] { return settings_.GetLogCollectorPassword() == "newpass"; });
        RunUntil([] { return false; }, 200);
    });
    EXPECT_EQ(boxes, QStringList({"Password changed"}));
    EXPECT_EQ(emulator_->current().masterPassword, "newpass");
    // The collector's book has to move to the new password along with the login, or the next login
    // could not open it.
    EXPECT_TRUE(BookOpensWith(emulator_->current().files["AddrScan.ckp"], "newpass"));
    // A second object reads the book from disk, which proves the change was saved and not just
    // made in ownBook_. The book itself still opens with the empty password.
    TLogdeskAddressBook own(ownBookPath_);
    ASSERT_TRUE(own.Open("", false));
    EXPECT_EQ(own.GetItemOfType(acCollector, 0)->GetText(abfPassword), "newpass");
    const std::string trace = ReadAll(TraceFilePath());
    EXPECT_NE(trace.find("Send(CHNGMASTPA)"), std::string::npos);
    EXPECT_EQ(trace.find("newpass"), std::string::npos);

    // A refused change keeps the password everywhere.
    emulator_->configure([](collector::Config& c) { c.refusePasswordChange = true; });
    dialog_->butNewConnPasswd->Password = "third";
    const QStringList refused = TextsOfBoxesShownBy([&] {
        dialog_->butChangeConnPasswd->click();
        RunUntil([&] { return dialog_->StatusText() == "Authenticated"; });
        RunUntil([] { return false; }, 300);
    });
    EXPECT_EQ(refused, QStringList({"Update failed."}));
    EXPECT_EQ(settings_.GetLogCollectorPassword(), "newpass");
    // After a refusal the collector must not be left with a book under "third", which its
    // unchanged password would not open.
    EXPECT_TRUE(BookOpensWith(emulator_->current().files["AddrScan.ckp"], "newpass"));
    TLogdeskAddressBook after(ownBookPath_);
    ASSERT_TRUE(after.Open("", false));
    EXPECT_EQ(after.GetItemOfType(acCollector, 0)->GetText(abfPassword), "newpass");
}

TEST(CollectorBook, TheDatabaseEntryIsLocalWithTheLoginLogdesk)
{
    // databases is the number of entries before the call, confirm the answer given to the deletion
    // question, and left the number of entries afterwards.
    struct Case {
        const char* name;
        int databases;
        bool confirm;
        int left;
    };
    const Case cases[] = {
        {"none", 0, true, 1},
        {"one", 1, true, 1},
        {"two, deletion confirmed", 2, true, 1},
        {"two, deletion refused", 2, false, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TAddressBookV2 book(false);
        for (int i = 0; i < c.databases; ++i) {
            TABItem* entry = book.AddItem(acDatabase);
            entry->SetText(abfName, "db" + std::to_string(i));
            entry->SetText(abfAddress, "10.0.0.9");
            entry->SetText(abfLogin, "LOGDESK");
        }
        int asked = 0;
        // The callback receives the number of surplus entries. Refusing the deletion is not a
        // failure: the call still returns true, keeps both entries and makes the first one local.
        EXPECT_TRUE(TforCollManage::NormaliseDatabaseEntries(book, "tamsquid", [&](int surplus) {
            asked = surplus;
            return c.confirm;
        }));
        // Two entries give a surplus of 1. With none or one the expected value is 0, which is also
        // what asked holds if the question is never put.
        EXPECT_EQ(asked, c.databases - 1 > 0 ? c.databases - 1 : 0);
        ASSERT_EQ(book.CountOfType(acDatabase), c.left);
        const TABItem* first = book.GetItemOfType(acDatabase, 0);
        EXPECT_EQ(first->GetText(abfAddress), "127.0.0.1");
        EXPECT_EQ(first->GetText(abfName), c.databases == 0 ? "Local Database" : "db0");
        EXPECT_EQ(first->GetText(abfLogin), c.databases == 0 ? "logdesk" : "LOGDESK");   // without regard to case
        // The password passed in goes to a newly created entry. An existing entry whose login
        // already matches keeps its own, here empty.
        EXPECT_EQ(first->GetText(abfPassword), c.databases == 0 ? "tamsquid" : "");
    }
}

// Drives the grid's load button with a connected database source that is faked through Kind and
// Flags. Answering plays the user for the file dialog and the message boxes that follow.
class GridWelfImport : public ::testing::Test {
protected:
    void SetUp() override
    {
        emulator_ = std::make_unique<CollectorEmulator>();
        std::string error;
        ASSERT_TRUE(emulator_->start(&error)) << error;
        configuration_.Write(TLogdeskText::LogCollectorIP, "127.0.0.1");
        configuration_.SetLogCollectorPort(emulator_->port());
        source_ = std::make_unique<TConnectionsConf>(configuration_, std::make_unique<TdmBddFwLogsPgSql>());
        source_->Kind = skDatabase;
        // Set by hand in place of a real connection, and before the grid is built and its buttons
        // are updated, so that butLoad can be enabled.
        source_->Flags |= cfDatabaseConnected;
        grid_ = std::make_unique<TforSimpleFiles>(nullptr, *source_);
        grid_->SetOnStatus([this](const std::string& text) { status_.push_back(text); });
        grid_->UpdateCommandButtons();
    }

    // Chooses path in the file dialog; the boxes shown until the collector answered.
    QStringList Import(const std::string& path, int boxes = 3)
    {
        QStringList shown;
        Answering(
            [&](QWidget* modal) {
                if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
                    dialog->selectFile(PathToQString(TPath(path)));
                    // accept() is protected in QFileDialog but public in QDialog, hence the cast.
                    // The call is virtual, so the file dialog's own version still runs.
                    return static_cast<QDialog*>(dialog)->accept();
                }
                if (auto* text = modal->findChild<QTextEdit*>("LabMessage"))
                    shown << text->toPlainText();
                // Any other modal window is closed once its text is noted, otherwise the click
                // that opened it would not return.
                modal->close();
            },
            [&] {
                grid_->butLoad->click();
                // The collector's answer can come after the click has returned. boxes must match
                // the number expected: one too many makes the wait run to its limit, one too few
                // may miss the answer.
                RunUntil([&] { return shown.size() >= boxes; });
            });
        return shown;
    }

    TdmLogdeskTraduction translation_;
    TLogdeskConfiguration configuration_;
    std::unique_ptr<CollectorEmulator> emulator_;
    std::unique_ptr<TConnectionsConf> source_;
    // Built on *source_, so it is declared after it and destroyed before it.
    std::unique_ptr<TforSimpleFiles> grid_;
    std::vector<std::string> status_;
};

TEST_F(GridWelfImport, TheCollectorLoadsTheFileOrSaysItCannot)
{
    ASSERT_TRUE(grid_->butLoad->isEnabled());
    // The collector is sent the names in its 8-bit field: a folder whose name
    // Windows-1252 holds (the test's home holds letters it lacks).
    const QTemporaryDir folder(QStringLiteral("/tmp/tavrik-welf-XXXXXX"));
    // The space checks that the path travels as one argument, and the à that it is converted: C3
    // A0 here becomes the single byte E0 in the command.
    const std::string file = QStringToPath(folder.path()).Bytes() + "/welf \xc3\xa0 charger.log";
    std::ofstream(file) << "id=firewall time=\"2026-12-01 10:00:00\" logtype=\"alarm\"\n";
    // The collector's answer may come before the box that says it will.
    QStringList boxes = Import(file);
    boxes.sort();
    EXPECT_EQ(boxes, QStringList({"File has been loaded", "The given repertory name is local to collector",
                                  "You will be advise when file fully loaded by Collector ..."}));
    EXPECT_EQ(emulator_->loadedLogFiles(), std::vector<std::string>{PathToAnsi(TPath(file))});
    EXPECT_NE(std::find(status_.begin(), status_.end(), "Send Collector this cde: LOADLOGFILE " + PathToAnsi(TPath(file))),
              status_.end());
    // The button must be usable again after an import, and the next step clicks it.
    EXPECT_TRUE(grid_->butLoad->isEnabled());

    // A path the collector cannot read.
    const std::string missing = QStringToPath(folder.path()).Bytes() + "/not-on-the-collector.log";
    boxes = Import(missing);
    boxes.sort();
    EXPECT_EQ(boxes, QStringList({"The Collector is unable to load file",
                                  "The given repertory name is local to collector",
                                  "You will be advise when file fully loaded by Collector ..."}));
    // The command is still sent for a file that does not exist; finding that out is left to the
    // collector. This path is plain ASCII, so it needs no conversion for the comparison.
    EXPECT_EQ(emulator_->commands().back(), "LOADLOGFILE " + missing);

    // A name with letters the collector's field cannot carry is refused here, named.
    const size_t sent = emulator_->commands().size();
    const std::string foreign = QStringToPath(QDir::tempPath()).Bytes() + "/welf.log";
    // Two boxes, since the notice about the local folder still comes first and the refusal then
    // replaces both the announcement and the answer.
    boxes = Import(foreign, 2);
    boxes.sort();
    // The expected name makes the same trip through 8-bit text as the message, unlike the dump
    // folder's refusal, which shows the name in full.
    EXPECT_EQ(boxes, QStringList({"The given repertory name is local to collector",
                                  AnsiToQString("The name " + PathToAnsi(TPath(foreign))
                                                + " holds letters that the log collector cannot take "
                                                  "(Windows-1252 only).")}));
    EXPECT_EQ(emulator_->commands().size(), sent);
}

} // namespace

namespace {

TEST(MainWindowCollector, TheMenuCommandOpensTheManagerOnTheBooksCollector)
{
    // masterPassword is left at the default of Config, so this test relies on that default
    // accepting collpass.
    collector::Config config;
    config.configuration = CollectorEmulator::fixtureConfiguration();
    config.major = OwnVersion().Major;
    config.minor = OwnVersion().Minor;
    CollectorEmulator emulator(config);
    std::string error;
    ASSERT_TRUE(emulator.start(&error)) << error;
    TdmLogdeskTraduction translation;
    translation.TranslatorRepository().SaveIfModified = false;
    TforMain window(translation, TLogdeskCommandLine{});
    ASSERT_TRUE(window.PrepareAddressBook());   // one collector entry: it is taken without a question
    TABItem* entry = window.AddressBook().GetItemOfType(acCollector, 0);
    ASSERT_TRUE(entry);
    // Only the book entry is given the port, not the window's configuration. The port check at the
    // end thus shows that the menu command copies it from the entry.
    entry->SetInteger(abfPort, emulator.port());
    entry->SetText(abfPassword, kMaster);
    ASSERT_TRUE(window.AddressBook().SaveWith(""));
    ASSERT_TRUE(window.Collectormanager1->isEnabled());

    bool managerSeen = false;
    Answering(
        [&](QWidget* modal) {
            auto* manager = qobject_cast<TforCollManage*>(modal);
            // Until the login is through, the handler leaves the manager open and looks again on a
            // later call. Cancelling is what lets trigger() return.
            if (manager && manager->Authenticated()) {
                managerSeen = true;
                manager->bCancel->click();
            }
        },
        [&] { window.Collectormanager1->trigger(); });
    // Without this flag, a manager that never opened or never logged in could go unnoticed.
    EXPECT_TRUE(managerSeen);
    EXPECT_EQ(window.Configuration().GetLogCollectorPort(), emulator.port());
    EXPECT_EQ(emulator.commands().front(), "MASTERPASSWD collpass");
    // The other tests of the program start without a book.
    const QString book = PathToQString(window.AddressBook().FileName());
    QFile::remove(book);
    QFile::remove(book + ".bak");
}

} // namespace
