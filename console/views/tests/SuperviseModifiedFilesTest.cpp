// The supervision comparison window against an emulated appliance: a
// validated backup on disk and a fresh backup of the appliance unpacked in a
// private folder, the modified files listed by state, the comparison program
// started with an argument list, the restore handed to the restore window,
// the refusals that close the window; and the update manager's entry to it.

#include "console/views/FSuperviseModifiedFiles.h"

#include "console/tasks/OBackupRestoreConfigTask.h"

#include "console/project/OConfig.h"
#include "console/project/OObjects.h"
#include "console/project/OProject.h"
#include "console/shell/OViewContext.h"
#include "console/shell/tests/ShellTestApp.h"

#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"
#include "commonlib/MessageTable.h"
#include "commonlib/ZelDateTime.h"
#include "compo/ZelInfoZone.h"
#include "compo/ZelMessageDlg.h"

#include "securechannel/backupfile.h"
#include "tests/appliance/ApplianceFarm.h"
#include "tests/appliance/Archive.h"
#include "tests/support/ScopedVariable.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>

namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// A file that is missing gives an empty string and no error, so a comparison with expected content
// fails by itself. Binary mode keeps the line ends as they are on disk.
std::string Read(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs the comparison window against one emulated appliance, with its files below a single
// temporary folder. The environment and the view context hold pointers to the other members, so
// windows built on them must be gone before the fixture is. An assertion that fails in SetUp skips
// the test body but not TearDown, which therefore has to cope with a half-built fixture.
class Supervision : public ::testing::Test {
protected:
    void SetUp() override
    {
        App();
        ASSERT_TRUE(folder_.isValid());
        // The suite holds file names as 8-bit text; the disk and the emulator have them in UTF-8.
        root_ = (QStringToPath(folder_.path()) / "").Bytes();
        // The space and the accented letters are there on purpose, so paths that are split at
        // blanks or converted twice do not match. root_ ends with a separator, and the
        // concatenations here rely on it.
        config_.BackupFolder = root_ + "sauvegardes \xc3\xa9t\xc3\xa9/";
        fs::create_directories(config_.BackupFolder.Bytes());
        // The window's private folder goes into the temporary folder.
        const std::string temp = root_ + "temp \xc3\xa9t\xc3\xa9";
        fs::create_directories(temp);
        // Set after the folder exists and before a window is built, and kept until TearDown resets
        // it, so that the tests can tell where the private folder must appear.
        temp_.emplace("TMPDIR", temp);
        const std::string state = root_ + "state/";
        fs::create_directories(state);
        std::ofstream(state + "network.txt") << "[interface lan]\nip=10.0.0.2\n";
        std::ofstream(state + "added.txt") << "[host web]\nip=10.0.0.9\n";
        std::string error;
        emulator_ = farm_.add(0, [&](appliance::Config& c) { c.state = state; }, &error);
        ASSERT_NE(emulator_, nullptr) << error;
        project_.WebSettings.TimeoutForConnection = 30;
        project_.WebSettings.TimeoutForRead = 60;
        main_ = std::make_unique<QWidget>();
        views_.MainForm = main_.get();
        views_.Project = &project_;
        // These answers replace the user's: the serial check passes and the command version is
        // accepted through the reference parameter.
        threads_.OnSerialCheck = [](TTcpClientItem*, void*, const std::string&) { return true; };
        threads_.OnAcceptVersion = [](TTcpClientItem*, TCommandVersion, bool& accepted) { accepted = true; };
        environment_.Project = &project_;
        environment_.Config = &config_;
        environment_.Views = &views_;
        environment_.Threads = &threads_;
        environment_.Transfer = [](TUpdateKind) { return true; };
        client_ = AddClient("fw0", 0);
        // This moment comes back in the window's information text as 10-01-2026 08:30:00 GMT.
        ASSERT_TRUE(TryEncodeDateTime({2026, 1, 10, 8, 30, 0, 0}, client_->SuperviseFirewallCheckDate));
        for (const char* file : {"network.txt", "added.txt", "etc/old.conf"})
            client_->ModifiedFiles.Add(file);
    }
    void TearDown() override
    {
        // Deletes the update windows that tests have opened while the project, environment and
        // view context they work with still exist. Deleting a null pointer does nothing, so kinds
        // without a window need no check.
        for (int kind = 0; kind < kUpdateKindCount; ++kind)
            delete views_.UpdateManagers.Form(kind);
        // Connections are aborted before the members are destroyed, because farm_, declared last
        // but two, goes before threads_ and the emulator would vanish under them.
        threads_.AbortAll();
        temp_.reset();
    }
    // The index selects the address and serial of the farm's appliance. SetUp starts an emulator
    // only for index 0, so an appliance added with another index can be listed but not reached.
    TClient* AddClient(const std::string& name, int index)
    {
        auto client = std::make_unique<TClient>(name);
        client->SetAddress(appliance::ApplianceFarm::address(index));
        client->SetLogin("admin");
        client->SetPassword("admin");
        client->Attributs().SetValue("CommandVersion", "9");
        client->Attributs().SetValue("Firmware", "9.1.0.0");
        client->Attributs().SetValue("Serial", appliance::ApplianceFarm::serialOf(index));
        return project_.AddClient(std::move(client));
    }
    // A backup of the first appliance in the backup folder.
    std::string AddBackup(const std::string& date, bool validated, const appliance::ArchiveFiles& files,
                          const std::string& key = appliance::Config().genericBackupKey)
    {
        // Writes a sealed archive under a name made from the serial and date: 2026-01-05 10:00:00
        // becomes serial_2026-01-05_10-00-00.tv, in a folder named after the serial. The default
        // key is the one an emulator is configured with, so passing another gives a backup that
        // cannot be opened with it.
        const std::string serial = appliance::ApplianceFarm::serialOf(0);
        std::string header = "[BACKUP]\nalgo=1\ndate=" + date + "\nmodel=Emulated appliance\nversion=9.1.0.0\n"
                             "serial=" + serial + "\ncontent=all\nadvanced=0\ntype=GENERIC\n";
        // A backup that is not validated has no such line at all, rather than one with another
        // value.
        if (validated)
            header += "validated=1\n";
        std::string sealed;
        // EXPECT and not ASSERT, because a fatal assertion needs a function that returns void and
        // this one returns the path.
        EXPECT_TRUE(securechannel::backup::seal(header, appliance::packTarGz(files), key, sealed, 1000));
        std::string name = date;
        std::replace(name.begin(), name.end(), ':', '-');
        std::replace(name.begin(), name.end(), ' ', '_');
        const std::string path = config_.BackupFolder.Bytes() + serial + "/" + serial + "_" + name + ".tv";
        fs::create_directories(fs::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << sealed;
        return path;
    }
    // Two validated backups and a later one that is not. The last is the most recent by date, so
    // choosing by date alone would pick it; the window has to settle on the one of 5 January.
    void AddValidatedBackups()
    {
        older_ = AddBackup("2025-12-01 09:00:00", true, {{"network.txt", "[interface lan]\nip=10.0.0.0\n"}});
        newest_ = AddBackup("2026-01-05 10:00:00", true,
                            {{"network.txt", "[interface lan]\nip=10.0.0.1\n"}, {"etc/old.conf", "old=1\n"}});
        AddBackup("2026-01-07 10:00:00", false, {{"network.txt", "not validated\n"}});
    }
    // Dereferences each cell's item, so it works only for a column that is filled in every row.
    std::vector<std::string> Column(const TforSuperviseModifiedFiles& form, int column) const
    {
        std::vector<std::string> texts;
        for (int row = 0; row < form.Grid->rowCount(); ++row)
            texts.push_back(QStringToAnsi(form.Grid->item(row, column)->text()));
        return texts;
    }
    // Runs the window modally until it closes by itself (a stuck one ends with kStuck).
    static constexpr int kStuck = 99;
    // The timer ends a window that has not closed within 20 seconds, so a hang becomes a failed
    // comparison with 99 instead of a blocked test run. The form is the timer's context, so the
    // callback is dropped if the form is destroyed first.
    int RunToItsEnd(TforSuperviseModifiedFiles& form)
    {
        QTimer::singleShot(20000, &form, [&form] { static_cast<QDialog&>(form).done(kStuck); });
        return form.exec();
    }

    QTemporaryDir folder_;
    std::optional<TScopedVariable> temp_;
    std::string root_, older_, newest_;
    TGlobalConfig config_;
    TProject project_;
    std::unique_ptr<QWidget> main_;
    TViewContext views_;
    TTCPClientList threads_;
    TUpdateManagerEnvironment environment_;
    appliance::ApplianceFarm farm_;
    appliance::ApplianceEmulator* emulator_ = nullptr;
    TClient* client_ = nullptr;
};

TEST_F(Supervision, TheModifiedFilesAreComparedWithTheNewestValidatedBackupInAPrivateFolder)
{
    AddValidatedBackups();
    // Declared outside the block because the folder must be checked once more after the window is
    // destroyed.
    std::string work;
    {
        TforSuperviseModifiedFiles form(environment_);
        std::vector<std::string> errors;
        // Set before Setup, which does the unpacking and may already report an error.
        form.ShowError = [&](const std::string& text) { errors.push_back(text); };
        form.Setup(*client_);
        ASSERT_THAT(errors, ElementsAre());
        EXPECT_EQ(form.windowTitle().toStdString(), "Comparison for fw0 (" + client_->Address() + ")");

        work = form.WorkFolder().Bytes();
        // Searching backwards from position 0 can match only at the start, so this tests that the
        // path begins with the temporary folder.
        EXPECT_EQ(work.rfind(root_ + "temp \xc3\xa9t\xc3\xa9/", 0), 0u);
        EXPECT_THAT(work, ::testing::Not(HasSubstr(client_->Address())));
        EXPECT_EQ(Read(form.ValidatedFolder().Bytes() + "/network.txt"), "[interface lan]\nip=10.0.0.1\n");
        EXPECT_THAT(Read(form.OtherFolder().Bytes() + "/network.txt"), HasSubstr("ip=10.0.0.2"));
        // The archives are intermediate files: once unpacked, none may remain in the private
        // folder.
        for (const auto& entry : fs::directory_iterator(work))
            EXPECT_THAT(entry.path().filename().string(), ::testing::Not(HasSubstr(".tar")));
        std::vector<std::string> backups;
        // The emulator logs every command it received. A single backup command shows that one
        // fetch serves all three files.
        for (const auto& command : emulator_->commands())
            if (command.line.starts_with("CONFIG BACKUP"))
                backups.push_back(command.line);
        EXPECT_THAT(backups, ElementsAre("CONFIG BACKUP list=all"));

        const TGlobalTranslationContainer& messages = GlobalTranslationContainer();
        EXPECT_THAT(Column(form, 0), ElementsAre("Modified", "added", "deleted"));
        EXPECT_THAT(Column(form, 1), ElementsAre("network.txt", "added.txt", "etc\\old.conf"));
        EXPECT_THAT(Column(form, 2),
                    ElementsAre(messages.GetMessage(2222), messages.GetMessage(2223), messages.GetMessage(2224)));
        // Only the modified file exists on both sides, so only its row has a comparison button; an
        // added or deleted file has nothing to be compared with.
        EXPECT_NE(form.Grid->cellWidget(0, 2), nullptr);
        EXPECT_EQ(form.Grid->cellWidget(1, 2), nullptr);
        EXPECT_EQ(form.Grid->cellWidget(2, 2), nullptr);
        EXPECT_THAT(form.aizInfo->Caption(), HasSubstr("10-01-2026 08:30:00 GMT"));
        EXPECT_THAT(form.aizInfo->Caption(), HasSubstr("05-01-2026 10:00:00  GMT"));

        // Newest first, validated backups only; another choice is unpacked in place of the first.
        ASSERT_EQ(form.cbSelectedBackup->count(), 2);
        EXPECT_EQ(form.cbSelectedBackup->itemText(0).toStdString(), "05-01-2026 10:00:00 GMT");
        // Index 1 is the backup of 1 December. It holds no etc/old.conf, so the copy left from the
        // first choice must be gone; the rows stay three, as the appliance's list of modified
        // files has not changed.
        form.cbSelectedBackup->setCurrentIndex(1);
        EXPECT_EQ(Read(form.ValidatedFolder().Bytes() + "/network.txt"), "[interface lan]\nip=10.0.0.0\n");
        EXPECT_FALSE(fs::exists(form.ValidatedFolder().Bytes() + "/etc/old.conf"));
        EXPECT_EQ(form.Grid->rowCount(), 3);
    }
    EXPECT_FALSE(fs::exists(work));
}

TEST_F(Supervision, AFileNamedWithAnAccentedLetterIsFoundAndShownWhole)
{
    // The appliance reports and archives its file names as 8-bit text.
    AddBackup("2026-01-05 10:00:00", true, {{"network.txt", "[interface lan]\nip=10.0.0.1\n"},
                                            {"r\xe9seau/h\xf4te.conf", "host=1\n"}});
    // Replaces the three names from SetUp. In these literals a hexadecimal escape takes in every
    // hexadecimal digit that follows, so it works only because s and t come next; a letter from a
    // to f would need the literal split.
    client_->ModifiedFiles.Clear();
    client_->ModifiedFiles.Add("r\xe9seau/h\xf4te.conf");
    TforSuperviseModifiedFiles form(environment_);
    std::vector<std::string> errors;
    form.ShowError = [&](const std::string& text) { errors.push_back(text); };
    form.Setup(*client_);
    ASSERT_THAT(errors, ElementsAre());
    // Unpacked under the name the disk gives it; the validated backup holds it, the appliance no more.
    EXPECT_EQ(Read(form.ValidatedFolder().Bytes() + "/r\xc3\xa9seau/h\xc3\xb4te.conf"), "host=1\n");
    ASSERT_EQ(form.Grid->rowCount(), 1);
    EXPECT_THAT(Column(form, 0), ElementsAre("deleted"));
    EXPECT_EQ(form.Grid->item(0, 1)->text(), QString::fromUtf8("r\xc3\xa9seau\\h\xc3\xb4te.conf"));
}

TEST_F(Supervision, TheComparisonProgramGetsBothPathsAsArgumentsOfTheirOwn)
{
    AddValidatedBackups();
    project_.SuperviceConfigComparisonExe = LAUNCH_RECORDER_PROGRAM;
    const QString record = folder_.path() + "/record.txt";
    // The program started by the window inherits this variable and learns from it where to write,
    // so it has to be set before the click.
    qputenv("LAUNCH_RECORD_FILE", record.toLocal8Bit());
    TforSuperviseModifiedFiles form(environment_);
    form.Setup(*client_);
    ASSERT_EQ(form.Grid->rowCount(), 3);
    qobject_cast<QToolButton*>(form.Grid->cellWidget(0, 2))->click();
    QByteArray recorded;
    // The program runs on its own and may be caught halfway through writing, so the file is read
    // again until its closing line is there: up to 500 times 20 ms, about 10 seconds.
    for (int i = 0; i < 500 && !recorded.endsWith("end\n"); ++i) {
        QTest::qWait(20);
        QFile file(record);
        if (file.open(QIODevice::ReadOnly))
            recorded = file.readAll();
    }
    qunsetenv("LAUNCH_RECORD_FILE");
    // The temporary folder's name contains a space, and still each path arrives on one arg line,
    // so nothing was split on the way.
    EXPECT_EQ(recorded.toStdString(), "arg:" + form.ValidatedFolder().Bytes() + "/network.txt\narg:" +
                                          form.OtherFolder().Bytes() + "/network.txt\nend\n");
}

TEST(ComparisonArguments, PathsNeverAddOrChangeArguments)
{
    struct Case {
        const char* parameters;
        const char* validated;
        const char* current;
        std::vector<std::string> expected;
    };
    // The results hold only if the parameters are divided into arguments before the paths are put
    // in. In the third row the path contains quotes, blanks and something like an option, and
    // still yields one argument; in the last row the path joins the text around its placeholder.
    const Case cases[] = {
        {"\"%F1\" \"%F2\"", "/tmp/a b/x.conf", "/tmp/c/x.conf", {"/tmp/a b/x.conf", "/tmp/c/x.conf"}},
        {"--diff %F1 %F2 --wait", "/v/x", "/o/x", {"--diff", "/v/x", "/o/x", "--wait"}},
        {"\"%F1\" \"%F2\"", "/v/x\" --evil \"y", "/o/$(rm -rf x)", {"/v/x\" --evil \"y", "/o/$(rm -rf x)"}},
        {"-left=%F1 -right=%F2", "/v/x", "/o/x", {"-left=/v/x", "-right=/o/x"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ComparisonArguments(c.parameters, c.validated, c.current), c.expected) << c.parameters;
}

TEST_F(Supervision, TheWindowClosesWithItsReasonWhenNothingCanBeCompared)
{
    struct Case {
        const char* what;
        std::function<void()> prepare;
        std::string error;
    };
    const TGlobalTranslationContainer& messages = GlobalTranslationContainer();
    // Each prepare step builds the one condition that makes comparing impossible. For the absent
    // appliance the backups are good, but no emulator was started for index 7, so it is the fresh
    // backup that fails.
    const Case cases[] = {
        {"no validated backup", [&] { AddBackup("2026-01-07 10:00:00", false, {{"network.txt", "x\n"}}); },
         messages.GetMessage(2225)},
        {"absent appliance",
         [&] {
             AddValidatedBackups();
             client_->SetAddress(appliance::ApplianceFarm::address(7));
         },
         messages.GetMessage(2226)},
        {"sealed under another key",
         [&] { AddBackup("2026-01-05 10:00:00", true, {{"network.txt", "x\n"}}, "another key"); },
         messages.GetMessageFmt(2228, {"4"})},
        {"a path out of the folder",
         [&] { AddBackup("2026-01-05 10:00:00", true, {{"network.txt", "x\n"}, {"../evil.txt", "x\n"}}); },
         "The backup cannot be unpacked: The archive holds a path outside its folder: ../evil.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Backups of the case before would otherwise satisfy or confuse the next one, and the
        // address has to be put back because the absent appliance case changes it.
        fs::remove_all(config_.BackupFolder.Bytes());
        fs::create_directories(config_.BackupFolder.Bytes());
        client_->SetAddress(appliance::ApplianceFarm::address(0));
        c.prepare();
        TforSuperviseModifiedFiles form(environment_);
        std::vector<std::string> errors;
        form.ShowError = [&](const std::string& text) { errors.push_back(text); };
        form.Setup(*client_);
        EXPECT_THAT(errors, ElementsAre(c.error));
        // The spot where ../evil.txt would land if it were unpacked from a folder directly inside
        // the work folder.
        EXPECT_FALSE(fs::exists(form.WorkFolder().Bytes() + "/evil.txt"));
        // Setup has already reported the error; the window must then end by itself with mrCancel,
        // not through the timer.
        EXPECT_EQ(RunToItsEnd(form), mrCancel);
    }
}

TEST_F(Supervision, RestoreHandsTheChosenBackupToTheRestoreWindow)
{
    AddValidatedBackups();
    // Queued first, so that the restore window has a task for this appliance to take the backup.
    AddUpdateItem(project_.UpdateLists.GetList(ukRestore))->ClientId = client_->ID;
    TforSuperviseModifiedFiles form(environment_);
    form.Setup(*client_);
    form.cbSelectedBackup->setCurrentIndex(1);
    // Running the window blocks, so the click is posted beforehand and is carried out once its
    // event loop turns.
    QTimer::singleShot(0, form.btnRestore, &QPushButton::click);
    EXPECT_EQ(RunToItsEnd(form), QDialog::Accepted);
    auto* restore = static_cast<TforUpdateManager*>(views_.UpdateManagers.Form(ukRestore));
    ASSERT_NE(restore, nullptr);
    auto* task = dynamic_cast<TBackupRestoreConfigTask*>(restore->TaskOfClient(client_->ID));
    ASSERT_NE(task, nullptr);
    ASSERT_NE(task->BackupFile(), nullptr);
    // The older backup was chosen in the list, so finding it here shows that the choice is passed
    // on, not the default newest one.
    EXPECT_EQ(task->BackupFile()->FileName, older_);
}

TEST_F(Supervision, TheRestoreWindowOffersTheModificationsOfOneSelectedAppliance)
{
    AddValidatedBackups();
    TClient* unchanged = AddClient("fw1", 1);
    project_.SuperviceConfigState = true;
    // The queue order gives the rows used below: fw0, with three modified files, is row 0 and fw1,
    // with none, is row 1.
    for (const TClient* client : {client_, unchanged})
        AddUpdateItem(project_.UpdateLists.GetList(ukRestore))->ClientId = client->ID;
    TforUpdateManager* restore = ShowUpdateManager(environment_, ukRestore, {});
    ASSERT_NE(restore, nullptr);
    EXPECT_FALSE(restore->btnViewModifications->isHidden());
    // Needs at least one row, since it takes the first as the current one. That index is set with
    // NoUpdate, as setting it otherwise could alter the selection just made.
    auto select = [&](std::vector<int> rows) {
        restore->Grid->clearSelection();
        for (int row : rows)
            restore->Grid->selectionModel()->select(restore->Grid->model()->index(row, 0),
                                                    QItemSelectionModel::Select | QItemSelectionModel::Rows);
        restore->Grid->selectionModel()->setCurrentIndex(restore->Grid->model()->index(rows.front(), 0),
                                                         QItemSelectionModel::NoUpdate);
    };
    // The entry needs exactly one selected appliance that has modifications: row 1 alone has none,
    // both rows are one too many, and row 0 alone fits.
    select({1});
    EXPECT_FALSE(restore->btnViewModifications->isEnabled());
    select({0, 1});
    EXPECT_FALSE(restore->btnViewModifications->isEnabled());
    select({0});
    ASSERT_TRUE(restore->btnViewModifications->isEnabled());

    std::string shown;
    QTimer watch;
    // The click below does not return while the modal window is open, so this timer looks for it
    // every 20 ms, notes what it shows and rejects it. Before the window appears the cast gives
    // null and nothing happens; if it never appears, shown stays empty.
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (auto* window = qobject_cast<TforSuperviseModifiedFiles*>(QApplication::activeModalWidget())) {
            shown = window->windowTitle().toStdString() + " rows=" + std::to_string(window->Grid->rowCount());
            static_cast<QDialog*>(window)->reject();
        }
    });
    watch.start(20);
    restore->btnViewModifications->click();
    watch.stop();
    EXPECT_EQ(shown, "Comparison for fw0 (" + client_->Address() + ") rows=3");

    // Without supervision the entry is not offered.
    delete restore;
    // The first window was deleted so that the next call builds one under the changed setting.
    // TearDown deletes the second.
    project_.SuperviceConfigState = false;
    restore = ShowUpdateManager(environment_, ukRestore, {});
    EXPECT_TRUE(restore->btnViewModifications->isHidden());
}

} // namespace
