// The update manager windows: each kind's look, one window per kind, a
// backup run over emulated appliances with its stop question and reset, the
// firmware rows' versions and update files, the restore rows' backups and
// categories.

#include "console/views/FUpdateManager.h"
#include "console/views/OFlatGridModel.h"
#include "console/views/UDispatchLaunchers.h"

#include "console/dialogs/FGenericDispatch.h"
#include "console/dialogs/FLogReader.h"
#include "console/dialogs/FrFile.h"
#include "console/dialogs/tests/DialogTestSupport.h"
#include "console/dialogs/FWizardSlotFilterV9Dispatch.h"

#include "console/tasks/OBackupConfigTask.h"
#include "console/tasks/OBackupRestoreConfigTask.h"
#include "console/tasks/OObjectsDispatchingTask.h"
#include "console/tasks/OScriptTask.h"
#include "console/tasks/OWebUpdateTask.h"

#include "console/project/OBackupFile.h"
#include "console/project/OConfig.h"
#include "console/project/OObjects.h"
#include "console/project/OProject.h"
#include "console/shell/DContextMenus.h"
#include "console/shell/FMain.h"
#include "console/shell/OViewContext.h"
#include "console/shell/tests/ShellTestApp.h"

#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"
#include "commonlib/MessageTable.h"

#include "tests/appliance/ApplianceFarm.h"

#include <QApplication>
#include <QCoreApplication>
#include <QComboBox>
#include <QCheckBox>
#include <QDateTime>
#include <QDialog>
#include <QEventLoop>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// Pads the head with NUL bytes up to the wanted size and never cuts it: a 50-byte head with size
// 1300 gives 1300 bytes, and size 0 gives the head alone, as the log reader test uses it. A file
// already at the path is replaced, so a loop can write to the same name again.
void WriteFile(const std::string& path, const std::string& head, size_t size)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::string bytes = head;
    if (bytes.size() < size)
        bytes.resize(size, '\0');
    // Binary mode keeps the line ends as the caller wrote them, which the CR LF case and the 1023
    // and 1024 byte cases depend on. The stream is a temporary: it is closed at the end of this
    // statement, so the bytes can be read back as soon as the function returns.
    std::ofstream(path, std::ios::binary) << bytes;
}

// Leaves out the content line when content is empty and the advanced line when advanced is 0, so a
// test can make a backup that says nothing of what it holds. With "network,pattern" and 2 the text
// ends in content=network,pattern and advanced=2, each on its own line.
std::string BackupHeader(const std::string& serial, const std::string& version, const std::string& date,
                         const std::string& content, int advanced = 0)
{
    std::string header = "[BACKUP]\nalgo=1\ndate=" + date + "\nmodel=TVL500\nversion=" + version + "\nserial=" +
                         serial + "\n";
    if (!content.empty())
        header += "content=" + content + "\n";
    if (advanced)
        header += "advanced=" + std::to_string(advanced) + "\n";
    return header;
}

// Cancels every modal dialog as it comes, keeping the name of the last one.
struct TDialogCanceller {
    // Polls every 10 ms instead of waiting for a signal, because the code under test runs the
    // dialog in a nested event loop and does not return until it closes. The timer still fires
    // inside that loop. An object must therefore exist before the action that opens the dialog is
    // triggered.
    TDialogCanceller()
    {
        QObject::connect(&timer, &QTimer::timeout, [this] {
            // With no modal window the active widget is null, the cast gives null too and the tick
            // does nothing. A modal widget that is not a QDialog is left alone in the same way.
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                Shown = dialog->objectName().toStdString();
                dialog->reject();
            }
        });
        timer.start(10);
    }
    // Stays empty when no dialog came up, which is how a test tells an entry refused beforehand
    // from one whose dialog was cancelled. Declared before the timer, so the timer is destroyed
    // first and no late tick can write to a string that is gone.
    std::string Shown;
    QTimer timer;
};

// Base of the window tests. It holds a project, a configuration, a view context and a connection
// list, joined by an environment that points at them. A test usually adds clients, puts them in
// the list of a kind, opens that kind's window and replaces the window's hooks (Ask, Inform,
// CollectInfos and the like) before it acts, so that no question waits for a user.
class UpdateManager : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Has to come before main_ is made: Qt cannot create a widget without an application
        // object.
        App();
        ASSERT_TRUE(folder_.isValid());
        // The empty last name is there for the separator at the end: the paths below are made by
        // plain concatenation, such as root_ + "backups/", and would otherwise run into the
        // folder's own name.
        root_ = (QStringToPath(folder_.path()) / "").Bytes();
        config_.BackupFolder = root_ + "backups/";
        config_.ScriptFolder = root_ + "scripts/";
        std::filesystem::create_directories(config_.BackupFolder.Bytes());
        project_.UpdateFolder = root_ + "updates/";
        project_.WebSettings.SiteOfflineMode = true;   // no update server in these tests
        main_ = std::make_unique<QWidget>();
        views_.MainForm = main_.get();
        views_.Project = &project_;
        // This hook and the next agree to whatever they are asked, so neither the serial nor the
        // command version of an emulated appliance stops a connection.
        threads_.OnSerialCheck = [](TTcpClientItem*, void*, const std::string&) { return true; };
        threads_.OnAcceptVersion = [](TTcpClientItem*, TCommandVersion, bool& accepted) { accepted = true; };
        // Keeps the addresses of the fixture's members, not copies: what a test later changes in
        // project_ or config_ is seen by the launchers and windows. The hooks at the end start
        // empty. A test that needs its own Warn or Transfer sets it here before it opens or
        // launches anything.
        environment_ = {&project_, &config_, &views_, &threads_, {}, {}, {}};
        // The deployment sources are read in tests of their own.
        environment_.Transfer = [](TUpdateKind) { return true; };
    }
    // Deletes the windows a test left open while the project, the views and the connections they
    // work on still exist, and only then aborts the connections. A window the test deleted itself
    // is no longer found under its kind, so Form gives null there and the delete does nothing.
    void TearDown() override
    {
        for (int kind = 0; kind < kUpdateKindCount; ++kind)
            delete views_.UpdateManagers.Form(kind);
        threads_.AbortAll();
    }
    // Gives the client the login and password admin, which the run tests count on the emulators to
    // accept. An empty firmware leaves the attribute unset, which stands for an appliance whose
    // version has not been collected. Serial, model and OEM are not set here; a test whose outcome
    // depends on them adds them afterwards.
    TClient* AddClient(const std::string& name, const std::string& address, int commandVersion,
                       const std::string& firmware)
    {
        auto client = std::make_unique<TClient>(name);
        client->SetAddress(address);
        client->SetLogin("admin");
        client->SetPassword("admin");
        client->Attributs().SetValue("CommandVersion", std::to_string(commandVersion));
        if (!firmware.empty())
            client->Attributs().SetValue("Firmware", firmware);
        // The project takes ownership. The pointer handed back stays usable until the test calls
        // RemoveClient or the project is destroyed, and must not be deleted by the test.
        return project_.AddClient(std::move(client));
    }
    // Adds an item without looking for one already there, so the same client can be listed twice;
    // the test of usable appliances relies on this. The items belong to the project and outlive
    // the window, which is why several loops clear the list before they choose again.
    void Choose(TUpdateKind kind, const TClient* client)
    {
        AddUpdateItem(project_.UpdateLists.GetList(kind))->ClientId = client->ID;
    }
    // Can return null, for instance when the wizard answers false, so a test that goes on to use
    // the window checks it or has filled the list beforehand. When the kind's window is open
    // already, that same window comes back and the wizard is not asked.
    TforUpdateManager* Open(TUpdateKind kind, const TUpdateWizard& wizard = {})
    {
        return ShowUpdateManager(environment_, kind, {}, wizard);
    }
    // Walks the header by visual position and turns each position into the model's column, so the
    // captions come in the order the user sees. Reading the columns in model order would miss a
    // column that the window has moved.
    static std::vector<std::string> VisibleCaptions(const TforUpdateManager& form)
    {
        std::vector<std::string> captions;
        const QHeaderView* header = form.Grid->horizontalHeader();
        for (int visual = 0; visual < header->count(); ++visual) {
            const int column = header->logicalIndex(visual);
            // The header's count includes hidden sections, so they have to be skipped here. The
            // grid is asked with the logical column, not the visual position.
            if (!form.Grid->isColumnHidden(column))
                captions.push_back(
                    QStringToAnsi(form.Grid->model()->headerData(column, Qt::Horizontal).toString()));
        }
        return captions;
    }
    // Pairs each visible caption with its width. The loop must skip exactly the columns that
    // VisibleCaptions skips, as shown counts only the visible ones: with another filter in one of
    // the two, widths would be paired with the wrong captions or the index would run past the end.
    static std::vector<std::pair<std::string, int>> VisibleWidths(const TforUpdateManager& form)
    {
        std::vector<std::pair<std::string, int>> widths;
        const std::vector<std::string> captions = VisibleCaptions(form);
        const QHeaderView* header = form.Grid->horizontalHeader();
        size_t shown = 0;
        for (int visual = 0; visual < header->count(); ++visual) {
            const int column = header->logicalIndex(visual);
            if (!form.Grid->isColumnHidden(column))
                widths.emplace_back(captions[shown++], form.Grid->columnWidth(column));
        }
        return widths;
    }
    // Takes a copy of the states in row order, so two calls can be compared to see whether a run
    // moved on in between. They are kept as int, hence the int(TaskState::...) casts in the
    // expectations.
    static std::vector<int> States(TforUpdateManager& form)
    {
        std::vector<int> states;
        for (int row = 0; row < form.DataSource().rowCount(); ++row)
            states.push_back(form.DataSource().GetTask(row)->GetState());
        return states;
    }
    // Goes through the 8-bit text, which is enough for plain names and messages. A cell that holds
    // a file name with other letters is compared through Shown, since the conversion could lose
    // them.
    static std::string Cell(TforUpdateManager& form, int row, TTaskColumnId column)
    {
        return QStringToAnsi(Shown(form, row, column));
    }
    // The cell as the user sees it.
    static QString Shown(TforUpdateManager& form, int row, TTaskColumnId column)
    {
        return form.DataSource().data(form.DataSource().index(row, column)).toString();
    }
    // The appliances of the rows, and of the kind's list, in their order.
    static std::vector<std::string> RowNames(TforUpdateManager& form)
    {
        std::vector<std::string> order;
        for (int row = 0; row < form.DataSource().rowCount(); ++row)
            order.push_back(Cell(form, row, TaskColumn::Name));
        return order;
    }
    // Looks each item's client up in the project by its ID and uses the result at once, so every
    // client in the list must still be in the project. Compared with RowNames, it shows that the
    // rows on screen and the stored list have the same order.
    std::vector<std::string> ItemNames(TUpdateKind kind) const
    {
        std::vector<std::string> order;
        const TUpdateList& list = project_.UpdateLists.GetList(kind);
        for (int i = 0; i < list.Count(); ++i)
            order.push_back(project_.GetClientByID(list.GetItem(i)->ClientId)->Name());
        return order;
    }
    // Must be called after the run was started from this thread and before control returns to the
    // event loop: a RunEnded sent before the connection below is not seen, and the call then lasts
    // the whole time limit and returns false. The default of 300 seconds becomes a timer of 300000
    // ms.
    static bool WaitForEnd(TforUpdateManager& form, int seconds = 300)
    {
        QEventLoop loop;
        bool ended = false;
        // The loop is the context object of this connection and the receiver of the timer, so both
        // end with it. A signal or a timeout that comes after the return cannot touch the local
        // variables captured here.
        QObject::connect(&form, &TforUpdateManager::RunEnded, &loop, [&] {
            ended = true;
            loop.quit();
        });
        QTimer::singleShot(seconds * 1000, &loop, &QEventLoop::quit);
        loop.exec();
        return ended;
    }

    // Removes the folder and what the tests wrote in it when destroyed. As the first member it is
    // destroyed last, after the project and the connections that may still use files in it.
    QTemporaryDir folder_;
    std::string root_;
    TGlobalConfig config_;
    TProject project_;
    // Held by pointer because the fixture's members are constructed before SetUp runs: a plain
    // QWidget member would come to life before App() is called.
    std::unique_ptr<QWidget> main_;
    TViewContext views_;
    TTCPClientList threads_;
    TUpdateManagerEnvironment environment_;
};

// Opens the kinds one after another and compares caption, button and visible columns with a table.
// Backup and restore appear twice, because with the supervision of configurations switched on the
// same kind shows one column more.
TEST_F(UpdateManager, EachKindOpensWithItsCaptionButtonAndColumns)
{
    const std::vector<std::string> common = {"Bp", "", "Name", "Address", "Current state", "Current version"};
    const std::vector<std::string> end = {"Work progress", "Result", "Msg"};
    // Puts the kind's own columns between the common ones and the closing three, with an optional
    // tail after those. For scripts that gives the common six, then FwModel, Selected script, Work
    // progress, Result, Msg and last Log.
    auto columns = [&](std::vector<std::string> middle, std::vector<std::string> tail = {}) {
        std::vector<std::string> all = common;
        all.insert(all.end(), middle.begin(), middle.end());
        all.insert(all.end(), end.begin(), end.end());
        all.insert(all.end(), tail.begin(), tail.end());
        return all;
    };
    struct Case {
        TUpdateKind kind;
        bool supervision;
        const char* caption;
        const char* button;
        std::vector<std::string> visible;
    };
    const std::vector<std::string> dispatch = columns({});
    // The two supervision cases are spelled out in full since their extra column falls inside the
    // common part, where columns() cannot put it: Validate follows Bp in a backup, and Status
    // comes just before Name in a restore. The empty caption is a visible column without a title.
    const Case cases[] = {
        {ukFirmware, false, "Fw update version manager", "Update", columns({"Update version", "Storage"})},
        {ukBackup, false, "Fw configuration backup manager", "Backup", columns({"Comment"})},
        {ukBackup, true, "Fw configuration backup manager", "Backup",
         {"Bp", "Validate", "", "Name", "Address", "Current state", "Current version", "Comment", "Work progress",
          "Result", "Msg"}},
        {ukRestore, false, "Fw configuration restore manager", "Restore",
         columns({"FwModel", "Backup", "Selected backup"})},
        {ukRestore, true, "Fw configuration restore manager", "Restore",
         {"Bp", "", "Status", "Name", "Address", "Current state", "Current version", "FwModel", "Backup",
          "Selected backup", "Work progress", "Result", "Msg"}},
        {ukPartitionBackup, false, "Fw partition backup manager", "Backup", columns({"Other partition"})},
        {ukObjectsDispatch, false, "Fw objects dispatching", "Dispatch", dispatch},
        {ukFilterDispatch, false, "Fw filtering dispatching", "Dispatch", dispatch},
        {ukGlobalFilterDispatch, false, "Fw global filtering dispatching", "Dispatch", dispatch},
        {ukNatDispatch, false, "Fw NAT dispatching", "Dispatch", dispatch},
        {ukUrlDispatch, false, "Fw URL dispatching", "Dispatch", dispatch},
        {ukZelDispatch, false, "Fw ZEL dispatching", "Dispatch", dispatch},
        {ukQosDispatch, false, "Fw QoS dispatching", "Dispatch", dispatch},
        {ukScript, false, "Scripts execution", "Execute", columns({"FwModel", "Selected script"}, {"Log"})},
        {ukFilterSlotV9Dispatch, false, "Fw filtering dispatching", "Dispatch", dispatch},
        {ukGlobalFilterSlotV9Dispatch, false, "Fw global filtering dispatching", "Dispatch", dispatch},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption + std::string(c.supervision ? " (supervision)" : ""));
        // Set before the window opens, as the columns expected of it depend on this state. It is
        // written in each pass, so a supervised case does not leave it on for the next one.
        project_.SuperviceConfigState = c.supervision;
        // The wizard says yes without adding an item, so the window opens with no rows; only its
        // look matters here.
        TforUpdateManager* form = Open(c.kind, [](TUpdateKind, const std::vector<TClient*>&, bool&) { return true; });
        ASSERT_TRUE(form);
        EXPECT_EQ(form->TaskKind(), c.kind);
        EXPECT_EQ(views_.UpdateManagers.Form(c.kind), form);
        EXPECT_EQ(form->windowTitle().toStdString(), c.caption);
        EXPECT_EQ(form->bUpdate->text().toStdString(), c.button);
        EXPECT_EQ(VisibleCaptions(*form), c.visible);
        // The tasks made again (the run's first press, "Update infos", OK in
        // "Get infos") keep the kind's columns, their order and widths.
        form->Grid->setColumnWidth(TaskColumn::Name, 222);   // as the user drew it
        // Taken after the Name column was set to 222, so this width is part of the comparison. A
        // reset that went back to the default widths would show up at least in the Name pair.
        const std::vector<std::pair<std::string, int>> shown = VisibleWidths(*form);
        form->ResetTasks();
        EXPECT_EQ(VisibleCaptions(*form), c.visible);
        EXPECT_EQ(VisibleWidths(*form), shown);
        // Asks whether the button would be visible if the form were, so the answer does not depend
        // on the window being on screen.
        EXPECT_EQ(form->butRefreshWebData->isVisibleTo(form), c.kind == ukFirmware);
        EXPECT_EQ(form->pcInfo->isVisibleTo(form), c.kind == ukBackup || c.kind == ukRestore || c.kind == ukScript);
        // Needed before the next case: a second Open of the same kind would bring this window
        // forward with its old columns, and the supervised backup would never be built.
        delete form;
        EXPECT_EQ(views_.UpdateManagers.Form(c.kind), nullptr);
    }
}

// Follows one wizard through three calls: the first is refused and opens nothing, the second adds
// paris and opens the window, the third finds the window open and does not ask. The counter
// therefore stays at 2, and a kind that has no wizard leaves it there too.
TEST_F(UpdateManager, AnOpenKindComesForwardAndAnEmptyListAsksItsWizardFirst)
{
    TClient* paris = AddClient("paris", "10.0.0.1", 9, "9.1.0.0");
    int wizards = 0;
    bool confirm = false;
    // Fills the list itself when it agrees, as the window makes its rows from that list. The value
    // given to reboot has to arrive in the task's RebootIfNeeded, which is checked further down.
    auto wizard = [&](TUpdateKind kind, const std::vector<TClient*>&, bool& reboot) {
        ++wizards;
        if (confirm) {
            AddUpdateItem(project_.UpdateLists.GetList(kind))->ClientId = paris->ID;
            reboot = true;
        }
        return confirm;
    };
    EXPECT_EQ(Open(ukRestore, wizard), nullptr);   // cancelled: no window
    EXPECT_EQ(views_.UpdateManagers.Form(ukRestore), nullptr);
    confirm = true;
    TforUpdateManager* restore = Open(ukRestore, wizard);
    ASSERT_TRUE(restore);
    EXPECT_EQ(Open(ukRestore, wizard), restore);
    EXPECT_EQ(wizards, 2);
    ASSERT_EQ(restore->DataSource().rowCount(), 1);
    EXPECT_TRUE(static_cast<TBackupRestoreConfigTask*>(restore->DataSource().GetTask(0))->RebootIfNeeded);

    Choose(ukPartitionBackup, paris);
    TforUpdateManager* partition = Open(ukPartitionBackup, wizard);
    EXPECT_EQ(wizards, 2);   // a kind without wizard
    EXPECT_EQ(partition->DataSource().rowCount(), 1);
}

// Six items lead to one row. The second item for good, the disabled client, the one without
// address, the one whose current partition is None and the station that is no appliance all drop
// out. Neither CreateTaskFor nor AddAllEnabled can then bring in a second row.
TEST_F(UpdateManager, OnlyUsableAppliancesGetOneTaskEach)
{
    TClient* good = AddClient("good", "10.0.0.1", 9, "9.1.0.0");
    TClient* disabled = AddClient("disabled", "10.0.0.2", 9, "9.1.0.0");
    disabled->Enabled = false;
    TClient* noAddress = AddClient("no-address", "", 9, "9.1.0.0");
    TClient* onePartition = AddClient("one-partition", "10.0.0.4", 9, "9.1.0.0");
    // This value keeps a client out of partition backups only as far as these tests go: the drag
    // test gives the same attribute to a client and still expects a row for it in an ordinary
    // backup.
    onePartition->Attributs().SetValue("CurrentPartition", "None");
    auto station = std::make_unique<TClient>("station");
    station->SetObjectType(kKindCockpit);
    station->SetAddress("10.0.0.5");
    TClient* notAppliance = project_.AddClient(std::move(station));
    for (TClient* client : {good, good, disabled, noAddress, onePartition, notAppliance})
        Choose(ukPartitionBackup, client);
    TforUpdateManager* form = Open(ukPartitionBackup);
    ASSERT_EQ(form->DataSource().rowCount(), 1);
    EXPECT_EQ(Cell(*form, 0, TaskColumn::Name), "good");
    EXPECT_EQ(form->CreateTaskFor(good), nullptr);
    form->AddAllEnabled();
    EXPECT_EQ(form->DataSource().rowCount(), 1);
}

TEST_F(UpdateManager, RowsMoveWithTheirUpdateItemsAndRemovalAsksFirst)
{
    std::vector<TClient*> clients;
    for (const char* name : {"a", "b", "c", "d"}) {
        clients.push_back(AddClient(name, std::string("10.0.1.") + name[0], 9, "9.1.0.0"));
        Choose(ukPartitionBackup, clients.back());
    }
    TforUpdateManager* form = Open(ukPartitionBackup);
    auto names = [&] { return RowNames(*form); };
    auto items = [&] { return ItemNames(ukPartitionBackup); };
    // Clears the selection first and then adds whole rows one by one, so several rows, also
    // separate ones, can be selected together.
    auto select = [&](std::initializer_list<int> rows) {
        form->Grid->clearSelection();
        for (int row : rows)
            form->Grid->selectionModel()->select(form->Grid->model()->index(row, 0),
                                                 QItemSelectionModel::Select | QItemSelectionModel::Rows);
    };
    select({0});
    form->MoveSelected(true);   // the first row cannot go up
    EXPECT_THAT(names(), ElementsAre("a", "b", "c", "d"));
    // Rows 1 and 2 are b and c. Moved up as a block they pass a, so a b c d becomes b c a d, with
    // b still ahead of c.
    select({1, 2});
    form->MoveSelected(true);
    EXPECT_THAT(names(), ElementsAre("b", "c", "a", "d"));
    EXPECT_EQ(items(), names());
    select({3});
    form->MoveSelected(false);   // the last row cannot go down
    // Row 0 is now b. One step down turns b c a d into c b a d. The attempt just before, with d in
    // the last row, must leave the order as it was.
    select({0});
    form->MoveSelected(false);
    EXPECT_THAT(names(), ElementsAre("c", "b", "a", "d"));
    EXPECT_EQ(items(), names());

    std::vector<std::string> questions;
    bool answer = false;
    // Stands in for the question box: it records the text and gives the answer the test has set at
    // that moment, since answer is captured by reference.
    form->Ask = [&](const std::string& question) {
        questions.push_back(question);
        return answer;
    };
    // One row is asked about in the singular, and the answer is still no, so c b a d stays. The
    // next selection takes rows 0 and 3, is asked about in the plural and is confirmed: c and d
    // go, b and a remain. Taking two separate rows also shows that removing the first does not
    // shift the second onto the wrong row.
    select({1});
    form->RemoveSelected();
    select({0, 3});
    answer = true;
    form->RemoveSelected();
    EXPECT_THAT(questions, ElementsAre("Remove selected firewall?", "Remove selected firewalls?"));
    EXPECT_THAT(names(), ElementsAre("b", "a"));
    EXPECT_EQ(items(), names());
}

// The names are read from the tasks and from the project's list, not from the view, so the test
// proves that sorting reorders the data itself. That order is the one in which the list is kept
// after the window is gone.
TEST_F(UpdateManager, AHeaderClickPutsTheTasksAndItemsInTheColumnsOrder)
{
    for (const char* name : {"nice", "brest", "paris", "lyon"})
        Choose(ukBackup, AddClient(name, "10.0.2.1", 9, "9.1.0.0"));
    TforUpdateManager* form = Open(ukBackup);
    auto names = [&] { return RowNames(*form); };
    auto items = [&] { return ItemNames(ukBackup); };
    QHeaderView* header = form->Grid->horizontalHeader();
    // Changes the sort indicator directly, which makes the header send the same change signal as a
    // click on it would.
    header->setSortIndicator(TaskColumn::Name, Qt::AscendingOrder);
    EXPECT_THAT(names(), ElementsAre("brest", "lyon", "nice", "paris"));
    EXPECT_EQ(items(), names());
    header->setSortIndicator(TaskColumn::Name, Qt::DescendingOrder);
    EXPECT_THAT(names(), ElementsAre("paris", "nice", "lyon", "brest"));
    EXPECT_EQ(items(), names());
    // In descending order row 1 is nice. Moved up it passes paris and gives nice, paris, lyon,
    // brest, an order that neither sort direction produces, so the header can no longer claim to
    // be sorted by a column.
    form->Grid->selectionModel()->select(form->Grid->model()->index(1, 0),
                                         QItemSelectionModel::Select | QItemSelectionModel::Rows);
    form->MoveSelected(true);
    EXPECT_EQ(header->sortIndicatorSection(), -1);   // a move leaves the column order
    EXPECT_THAT(names(), ElementsAre("nice", "paris", "lyon", "brest"));
}

TEST_F(UpdateManager, ClientsDraggedFromAnotherGridGetTheirTasks)
{
    TClient* first = AddClient("first", "10.0.3.1", 9, "9.1.0.0");
    TClient* none = AddClient("none", "10.0.3.2", 9, "9.1.0.0");
    none->Attributs().SetValue("CurrentPartition", "None");
    TClient* off = AddClient("off", "10.0.3.3", 9, "9.1.0.0");
    off->Enabled = false;
    // Builds what a drag from another grid carries: the client IDs as 32-bit integers written one
    // after another by a QDataStream, with no count in front. A reader has to go on until the data
    // ends.
    auto dragged = [](std::initializer_list<const TClient*> clients) {
        QByteArray bytes;
        QDataStream out(&bytes, QIODevice::WriteOnly);
        for (const TClient* client : clients)
            out << qint32(client->ID);
        // Ends the data with an ID that belongs to no client. The reader must skip it: a lookup
        // that finds nothing may neither add a row nor turn down the other clients.
        out << qint32(4242);   // no such client
        auto data = std::make_unique<QMimeData>();
        data->setData(kClientsMimeType, bytes);
        return data;
    };
    struct Case {
        const char* name;
        TUpdateKind kind;
        std::initializer_list<const TClient*> clients;
        bool accepted;
        std::vector<std::string> rows;
    };
    // An ordinary backup takes first and none but leaves out the disabled off. For partitions, one
    // usable client among those dragged is enough for the drag to be accepted, and only that one
    // gets a row. When none is dragged alone, the whole drag is refused.
    const Case cases[] = {
        {"backup", ukBackup, {first, none, off}, true, {"first", "none"}},
        {"partition, one with a partition", ukPartitionBackup, {none, first}, true, {"first"}},
        {"partition, none with a partition", ukPartitionBackup, {none}, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Chosen so that the window opens on a row, which is then removed through the window
        // itself. The drop thus starts from an empty grid, and the rows found at the end can only
        // come from the dragged data.
        Choose(c.kind, first);
        TforUpdateManager* form = Open(c.kind);
        form->Ask = [](const std::string&) { return true; };
        form->Grid->selectAll();
        form->RemoveSelected();
        ASSERT_EQ(form->DataSource().rowCount(), 0);
        const std::unique_ptr<QMimeData> data = dragged(c.clients);
        EXPECT_EQ(form->AcceptsDraggedClients(*data), c.accepted);
        if (c.accepted)
            form->DropClients(*data);
        EXPECT_EQ(RowNames(*form), c.rows);
        delete form;
    }
}

TEST_F(UpdateManager, ABreakpointIsToggledOnlyBeforeTheTaskStartsAndKeptInItsItem)
{
    TClient* paris = AddClient("paris", "10.0.0.1", 9, "9.1.0.0");
    Choose(ukPartitionBackup, paris);
    TforUpdateManager* form = Open(ukPartitionBackup);
    form->ToggleBreakPoint(0);
    EXPECT_EQ(form->DataSource().GetTask(0)->BreakPointMark, 1);
    EXPECT_TRUE(project_.UpdateLists.GetList(ukPartitionBackup).GetItem(0)->BreakPoint);
    // The state is set by hand, no run takes place. Once a task has started the toggle is ignored,
    // so the mark stays at 1 instead of going back to 0.
    form->DataSource().GetTask(0)->SetState(TaskState::Started);
    form->ToggleBreakPoint(0);
    EXPECT_EQ(form->DataSource().GetTask(0)->BreakPointMark, 1);
    form->ResetTasks();   // the new task takes the item's mark
    EXPECT_EQ(form->DataSource().GetTask(0)->BreakPointMark, 1);
}

// Each case makes one thing wrong with the client in row 0 and looks at the message, the outcome
// and the row selected. The expected list holds a single text, so it also shows that the checks
// stop at the first failure: in the first case the row has no backup either, yet only the password
// is spoken of.
TEST_F(UpdateManager, TheChecksBeforeARunSelectTheFirstFailingRow)
{
    struct Case {
        const char* password;
        const char* firmware;
        std::vector<std::string> said;
        bool passes;
    };
    const Case cases[] = {
        {"", "9.1.0.0", {"Address or password are empty."}, false},
        // Unknown versions, not collected: their rows are left out of the run.
        {"secret", "", {"Some client versions are unknown, do you want to update infos?"}, true},
        {"secret", "9.1.0.0", {"No backup selected for this client."}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.said.front());
        TClient* fine = AddClient("fine", "10.0.0.9", 9, "9.1.0.0");
        TClient* client = AddClient("checked", "10.0.0.1", 9, c.firmware);
        client->SetPassword(c.password);
        project_.UpdateLists.GetList(ukRestore).Clear();
        // The checked client is chosen first and so takes row 0, although fine was added to the
        // project before it. The expectations below count on this order.
        Choose(ukRestore, client);
        Choose(ukRestore, fine);
        // No file is specified along with this source, so the rows start without a backup, which
        // the last case needs.
        project_.RestoreInfo.Source = TRestoreInfo::rsSpecifiedFile;
        TforUpdateManager* form = Open(ukRestore);
        // The file named here is never written. For this check it is enough that the task holds a
        // backup, whether or not the file is on the disk.
        if (c.passes)   // the other row has a backup
            static_cast<TBackupRestoreConfigTask*>(form->DataSource().GetTask(1))
                ->SetBackupFile(std::make_unique<TBackupFile>(root_ + "none.tv"));
        std::vector<std::string> said;
        // Answers no to the offer to collect the missing versions. The check then still passes,
        // but the row with the unknown version is disabled and takes no part in the run.
        form->Ask = [&](const std::string& question) {
            said.push_back(question);
            return false;
        };
        form->Inform = [&](const std::string& text) { said.push_back(text); };
        EXPECT_EQ(form->CheckBeforeRun(), c.passes);
        EXPECT_EQ(said, c.said);
        if (!c.passes)
            EXPECT_EQ(form->Grid->currentIndex().row(), 0);
        else
            EXPECT_EQ(form->DataSource().GetTask(0)->GetState(), TaskState::Disabled);
        delete form;
        // Both clients are made anew in each pass under the same names, so they leave the project
        // here. The window goes first, as its tasks still refer to them.
        project_.RemoveClient(client);
        project_.RemoveClient(fine);
    }
}

// The file names are given as UTF-8 bytes and the label is compared as a QString, so a detour
// through an 8-bit page would show as a difference. One literal is cut in two because the d after
// the hex escape is itself a hex digit and would be read as part of it.
TEST_F(UpdateManager, TheRestorePanelNamesTheSpecifiedFileAsTheDiskHoldsIt)
{
    // A file whose name the 8-bit page lacks letters of, and one it holds.
    const std::string cyrillic = root_ + "\xd0\x94\xd0\xbc\xd0\xb8\xd1\x82\xd1\x80\xd0\xb8\xd0\xb9 \xc5\x81\xc3\xb3" "d\xc5\xba.tv";
    const std::string accented = root_ + "r\xc3\xa9pertoire/sauvegarde.tv";
    struct Case {
        const char* what;
        TRestoreInfo::TSource source;
        std::string file;
        QString shown;
    };
    // The last case keeps a file name in the project while the source is the last backup: the
    // label must follow the source and ignore the name.
    const Case cases[] = {
        {"Cyrillic and Polish letters", TRestoreInfo::rsSpecifiedFile, cyrillic, QString::fromUtf8(cyrillic)},
        {"an accented letter", TRestoreInfo::rsSpecifiedFile, accented, QString::fromUtf8(accented)},
        {"the last backup", TRestoreInfo::rsLastBackup, cyrillic, QStringLiteral("Last backup")},
    };
    TClient* client = AddClient("lyon", "10.0.0.1", 9, "9.1.0.0");
    Choose(ukRestore, client);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        project_.RestoreInfo.Source = c.source;
        project_.RestoreInfo.SpecifiedFile = c.file;
        TforUpdateManager* form = Open(ukRestore);
        ASSERT_TRUE(form);
        EXPECT_EQ(form->lblRestoreDate->text(), "Restoration default date: " + c.shown);
        delete form;
    }
}

// ---- A backup run over emulated appliances

class UpdateManagerRun : public UpdateManager {
protected:
    // The base class goes first, since root_ and the project's settings come from it. The
    // emulators read one common state folder, so they all know the host web, which the test of the
    // version 9 slot looks for in the objects read from the source.
    void SetUp() override
    {
        UpdateManager::SetUp();
        // The emulators' state folder, named as the disk names it (UTF-8).
        state_ = root_ + "state/";
        std::filesystem::create_directories(state_);
        std::ofstream(state_ + "objects.txt") << "[host web]\nip=10.0.0.1\n";
        std::ofstream(state_ + "ha.txt") << "[ha]\nState=1\n";
        // Generous: the appliances are many and the machine may be busy.
        project_.WebSettings.TimeoutForConnection = 60;
        project_.WebSettings.TimeoutForRead = 120;
    }
    // Starts emulators 0 to count - 1 and puts a client for each in the backup list. Address and
    // serial are taken from the same index, so what the project knows of an appliance agrees with
    // what the emulator reports. A failed start ends this helper and marks the test as failed, but
    // does not leave the calling test.
    void Farm(int count, int backupDelayMs = 0)
    {
        for (int i = 0; i < count; ++i) {
            std::string error;
            ASSERT_TRUE(farm_.add(
                i,
                [&](appliance::Config& c) {
                    c.state = state_;
                    // One counter is shared by the whole farm, so its peak is the number of
                    // connections open at once over all the appliances, not over one of them.
                    c.sharedCount = &count_;
                    // The delay applies to the backup command alone, so login and other commands
                    // answer at once while the backup stays under way long enough for a test to
                    // step in.
                    if (backupDelayMs)
                        c.faults.push_back({"CONFIG BACKUP*", appliance::FaultKind::Delay, backupDelayMs});
                },
                &error))
                << error;
            TClient* client = AddClient("fw" + std::to_string(i), appliance::ApplianceFarm::address(i), 9, "9.1.0.0");
            client->Attributs().SetValue("Serial", appliance::ApplianceFarm::serialOf(i));
            Choose(ukBackup, client);
        }
    }
    // Replaces the hooks before the run can start: nothing is collected, and the questions are
    // answered yes. A test that wants another answer sets Ask again on the window it gets back.
    TforUpdateManager* OpenBackup()
    {
        TforUpdateManager* form = Open(ukBackup);
        form->CollectInfos = [](const std::vector<TClient*>&) {};   // the appliances are known
        form->Ask = [](const std::string&) { return true; };
        return form;
    }

    std::string state_;
    // Declared before farm_ and so destroyed after it: the emulators hold its address and may
    // count for as long as they exist.
    appliance::ConnectionCount count_;
    appliance::ApplianceFarm farm_;
};

// Follows a full run through the window: the buttons are locked, the peak of connections stays
// within the limit, all rows end finished, the backups are read again and a reset makes a new run
// possible.
TEST_F(UpdateManagerRun, FiftyAppliancesAreBackedUpEightAtATimeAndTheNewBackupsAreScanned)
{
    project_.WebSettings.SimultaneousUpdate = 8;
    Farm(50);
    TforUpdateManager* form = OpenBackup();
    form->bUpdate->click();
    // Checked right after the click, before the event loop has turned: the buttons must be locked
    // as the run begins, not once the first task reports.
    EXPECT_FALSE(form->bUpdate->isEnabled());
    EXPECT_FALSE(form->butUp->isEnabled());
    ASSERT_TRUE(WaitForEnd(*form));
    // The upper bound is the limit set above. The lower one makes sure the tasks ran side by side,
    // as a run of one appliance at a time would also stay below 8.
    EXPECT_LE(count_.peak(), 8);
    EXPECT_GE(count_.peak(), 2);
    ASSERT_EQ(form->DataSource().rowCount(), 50);
    for (int row = 0; row < 50; ++row) {
        SCOPED_TRACE(Cell(*form, row, TaskColumn::Name) + ": " + Cell(*form, row, TaskColumn::Msg));
        EXPECT_EQ(form->DataSource().GetTask(row)->GetState(), TaskState::Finished);
        EXPECT_EQ(Cell(*form, row, TaskColumn::Result), GlobalTranslationContainer().GetMessage(1358));
    }
    // The bar counts tasks that are done, so it reads 50 for 50 rows. After the reset it is back
    // at 0, and the tooltip pads the number to three places, hence the two spaces before 0%.
    EXPECT_EQ(form->pbProgress->value(), 50);
    EXPECT_EQ(project_.BackupFiles.Count(), 50);   // scanned again after the run
    EXPECT_FALSE(form->bUpdate->isEnabled());      // a new run needs a reset
    form->bReset->click();
    EXPECT_TRUE(form->bUpdate->isEnabled());
    EXPECT_THAT(States(*form), ::testing::Each(int(TaskState::Ready)));
    EXPECT_EQ(form->pbProgress->value(), 0);   // nothing of the new run is done
    EXPECT_EQ(form->pbProgress->toolTip(), "  0%");
}

TEST_F(UpdateManagerRun, ANewApplianceIsBackedUpAtTheFirstPressAndItsRowNamesTheFile)
{
    // Just added: neither its firmware nor its serial is known yet.
    std::string error;
    ASSERT_TRUE(farm_.add(0, [&](appliance::Config& c) { c.state = state_; }, &error)) << error;
    Choose(ukBackup, AddClient("fresh", appliance::ApplianceFarm::address(0), 9, ""));
    // Lets the collection window close by itself. It opens as a modal dialog during the click, and
    // nobody is here to close it.
    config_.GetInfoAutoClose = true;
    // Opened directly rather than through OpenBackup, which would replace the collection by
    // nothing; here the real one has to find out the firmware and the serial.
    TforUpdateManager* form = Open(ukBackup);
    std::vector<std::string> questions;
    form->Ask = [&](const std::string& question) {
        questions.push_back(question);
        return true;
    };
    form->Inform = [](const std::string& text) { ADD_FAILURE() << "unexpected message: " << text; };
    QTimer guard;   // a collection window left open fails the test instead of hanging it
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            ADD_FAILURE() << "left open: " << dialog->objectName().toStdString();
            dialog->reject();
        }
    });
    // Two minutes, less than the 300 seconds WaitForEnd allows. It must be started before the
    // click, because the click does not return while the modal window is open.
    guard.start(120000);
    // Collects the missing information first and then starts the run, all within this call. The
    // disabled button afterwards is the sign that the run did begin.
    form->bUpdate->click();
    ASSERT_FALSE(form->bUpdate->isEnabled()) << "the run did not start";
    ASSERT_TRUE(WaitForEnd(*form));
    EXPECT_TRUE(questions.empty());
    ASSERT_EQ(form->DataSource().rowCount(), 1);
    auto* task = static_cast<TBackupConfigTask*>(form->DataSource().GetTask(0));
    ASSERT_EQ(task->GetState(), TaskState::Finished) << Cell(*form, 0, TaskColumn::Msg);
    const std::string serial = appliance::ApplianceFarm::serialOf(0);
    // The backup lies in a folder named after the serial, which the project did not know when the
    // window opened. A correct folder thus also proves that the collected serial reached the task.
    EXPECT_EQ(std::filesystem::path(task->BackupFile().Bytes()).parent_path(),
              std::filesystem::path(config_.BackupFolder.Bytes() + serial));
    EXPECT_TRUE(std::filesystem::is_regular_file(task->BackupFile().Bytes()));
    // The file as the disk names it, in the tests' home.
    const QString saved = "Saved in " + QString::fromUtf8(task->BackupFile().Bytes());
    const QModelIndex message = form->DataSource().index(0, TaskColumn::Msg);
    EXPECT_EQ(form->DataSource().data(message).toString(), saved);
    EXPECT_EQ(form->DataSource().data(message, Qt::ToolTipRole).toString(), saved);
}

// A comment typed in a row goes with that appliance's backup, also through
// the information collection that comes before the run.
TEST_F(UpdateManagerRun, ACommentTypedInARowIsTheOneItsBackupCarries)
{
    // The comment a row starts with. Row 1 keeps it while row 0 gets another, so the two commands
    // show that a typed comment stays with its own row.
    project_.BackupInfo.Comment = "weekly";
    appliance::ApplianceEmulator* emulators[2] = {};
    for (int i = 0; i < 2; ++i) {
        std::string error;
        emulators[i] = farm_.add(i, [&](appliance::Config& c) { c.state = state_; }, &error);
        ASSERT_TRUE(emulators[i]) << error;
        TClient* client = AddClient("fw" + std::to_string(i), appliance::ApplianceFarm::address(i), 9, "9.1.0.0");
        client->Attributs().SetValue("Serial", appliance::ApplianceFarm::serialOf(i));
        Choose(ukBackup, client);
    }
    TforUpdateManager* form = OpenBackup();
    // Edits the cell through the model as the grid's editor would, before the run starts; a cell
    // that could not be edited would return false.
    ASSERT_TRUE(form->DataSource().setData(form->DataSource().index(0, TaskColumn::Comment), "before VPN change"));
    form->bUpdate->click();
    ASSERT_TRUE(WaitForEnd(*form));
    // Finds the first backup command the emulator received. Calling rfind with position 0 tests
    // for a prefix, as it can match nowhere else. Without such a command the text is empty, the
    // searches below find nothing and the test fails.
    const auto backupLine = [](const appliance::ApplianceEmulator& emulator) {
        for (const appliance::ReceivedCommand& command : emulator.commands())
            if (command.line.rfind("CONFIG BACKUP", 0) == 0)
                return command.line;
        return std::string();
    };
    EXPECT_NE(backupLine(*emulators[0]).find("before VPN change"), std::string::npos) << backupLine(*emulators[0]);
    EXPECT_NE(backupLine(*emulators[1]).find("weekly"), std::string::npos) << backupLine(*emulators[1]);
    EXPECT_EQ(Cell(*form, 0, TaskColumn::Comment), "before VPN change");
}

// The same steps run twice, once with a password the appliance refuses. Only a finished backup of
// the source may close the wizard as accepted and leave its file in the project as the one to
// restore.
TEST_F(UpdateManagerRun, TheSlotFilteringWizardBacksTheSourceUpAsTheFileToRestore)
{
    struct Case {
        const char* name;
        bool wrongPassword;
        bool accepted;
    };
    const Case cases[] = {{"backed up", false, true}, {"login refused", true, false}};
    // Goes on counting over the cases, so each has an emulator, a serial and client names of its
    // own.
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        ASSERT_TRUE(farm_.add(index, [&](appliance::Config& config) { config.state = state_; }, &error)) << error;
        TClient* source = AddClient("src" + std::to_string(index), appliance::ApplianceFarm::address(index), 9,
                                    "9.1.2.0");
        source->SetObjectType(KindFromStoredName("TVU250"));
        source->Attributs().SetValue("Serial", appliance::ApplianceFarm::serialOf(index));
        if (c.wrongPassword)
            source->SetPassword("wrong");
        // No emulator stands behind this address. That is enough, since the wizard backs up the
        // source and does not need to reach the destination.
        TClient* destination = AddClient("dst" + std::to_string(index), "10.0.9.9", 9, "9.1.2.0");
        destination->SetObjectType(KindFromStoredName("TVU250"));
        ++index;
        // Cleared in each pass: the file of the case that succeeded would otherwise still be there
        // when the refused login is expected to leave none.
        project_.RestoreInfo.SpecifiedFile = TPath();
        TforWizardSlotFilterV9Dispatch wizard(project_, &threads_, &config_, false);
        std::vector<std::string> errors;
        wizard.ShowError = [&](const std::string& text) { errors.push_back(text); };
        wizard.ChooseSource = [&](const std::vector<const void*>&) { return source; };
        wizard.show();
        wizard.bSource->click();
        TClientList listed;
        listed.Add(destination);
        wizard.frmClientList->AddClients(listed);
        // Goes straight to the last page, where Next completes the wizard. The source and the list
        // of destinations must be filled in before, as the backup made at that point uses them.
        wizard.ShowPage(wizard.PageCount() - 1);
        wizard.bNext->click();
        EXPECT_EQ(wizard.result() == QDialog::Accepted, c.accepted);
        if (c.accepted) {
            EXPECT_TRUE(errors.empty());
            EXPECT_TRUE(std::filesystem::exists(project_.RestoreInfo.SpecifiedFile.Bytes()));
            EXPECT_EQ(project_.RestoreInfo.Source, TRestoreInfo::rsSpecifiedFile);
            EXPECT_EQ(project_.RestoreInfo.OtherAppliance, source);
        } else {
            ASSERT_EQ(errors.size(), 1u);
            // The message has a fixed beginning with the source's name, followed by the task's own
            // words, which the test does not spell out. It checks the beginning and that something
            // comes after it.
            const std::string head = "An error occured during the gathering of information from " + source->Name() +
                                     ":\r\r";
            EXPECT_EQ(errors[0].rfind(head, 0), 0u);
            EXPECT_GT(errors[0].size(), head.size());   // the task's account follows
            EXPECT_TRUE(project_.RestoreInfo.SpecifiedFile.empty());
        }
    }
}

TEST_F(UpdateManagerRun, TheVersion9SlotIsRestoredAfterTheObjectsAndThenActivated)
{
    // The emulator's restore takes the file without unpacking it: the slot is there already.
    std::ofstream(state_ + "slots.txt") << "[filter 3]\nname=web\nline=[Filter]\nline=pass from any to any\n";
    // Kept to read the commands afterwards: emulator 0 plays the source and emulator 1 the
    // destination, in step with the clients of the same index.
    appliance::ApplianceEmulator* emulators[2] = {};
    TClient* clients[2] = {};
    for (int i = 0; i < 2; ++i) {
        std::string error;
        emulators[i] = farm_.add(i, [&](appliance::Config& config) { config.state = state_; }, &error);
        ASSERT_TRUE(emulators[i]) << error;
        clients[i] = AddClient(i ? "destination" : "source", appliance::ApplianceFarm::address(i), 9, "9.1.2.0");
        clients[i]->SetObjectType(KindFromStoredName("TVU250"));
        clients[i]->Attributs().SetValue("Serial", appliance::ApplianceFarm::serialOf(i));
    }
    TDispatching& job = project_.Dispatching;
    {
        TforWizardSlotFilterV9Dispatch wizard(project_, &threads_, &config_, false);
        wizard.ChooseSource = [&](const std::vector<const void*>&) { return clients[0]; };
        wizard.show();
        wizard.bSource->click();
        TClientList listed;
        listed.Add(clients[1]);
        wizard.frmClientList->AddClients(listed);
        // The list counts from 0 and the slots from 1, so index 2 is the third slot and becomes
        // filterslot03 in the job.
        wizard.cbSlot->setCurrentIndex(2);
        wizard.cbActivate->setChecked(true);
        // This option and the two after it are switched off so that the categories of the job name
        // the slot alone.
        wizard.cbRestoreUrl->setChecked(false);
        wizard.cbRestoreSsl->setChecked(false);
        wizard.cbRestoreMail->setChecked(false);
        wizard.ShowPage(wizard.PageCount() - 1);
        wizard.bNext->click();
        ASSERT_EQ(wizard.result(), QDialog::Accepted);
        // Copies the choices into the project's job, which the window reads, before the wizard is
        // destroyed at the end of this block.
        wizard.SaveToJob(job);
    }
    EXPECT_EQ(job.BackupCategories, "filterslot03");
    environment_.Transfer = {};   // the objects of the source are read as the window opens
    TforUpdateManager* form = OpenDispatchManager(environment_, ukFilterSlotV9Dispatch);
    ASSERT_TRUE(form);
    EXPECT_TRUE(job.ObjectSnapshot.FindHost("web"));
    form->CollectInfos = [](const std::vector<TClient*>&) {};
    form->Ask = [](const std::string&) { return true; };
    form->bUpdate->click();
    ASSERT_TRUE(WaitForEnd(*form));
    EXPECT_EQ(form->DataSource().GetTask(0)->GetState(), TaskState::Finished) << Cell(*form, 0, TaskColumn::Msg);
    // On the destination: the objects, then the slot's restore, then its activation.
    int objects = -1, restore = -1, activation = -1, at = 0;
    for (const appliance::ReceivedCommand& command : emulators[1]->commands()) {
        const std::string& line = command.line;
        // Keeps the first object command but, below, the last restore and the last activation. The
        // value -1 means not seen. As objects must be at least 0 and each of the others greater
        // than the one before, a step that is missing fails just as one in the wrong order does.
        if (objects < 0 && line.rfind("CONFIG OBJECT", 0) == 0)
            objects = at;
        if (line.rfind("CONFIG RESTORE", 0) == 0) {
            restore = at;
            // The job names only the slot, yet the command is expected to ask for qos as well: the
            // restore adds it by itself.
            EXPECT_NE(line.find("list=filterslot03,qos"), std::string::npos) << line;
        }
        if (line.rfind("CONFIG SLOT ACTIVATE", 0) == 0)
            activation = at;
        ++at;
    }
    EXPECT_GE(objects, 0);
    EXPECT_GT(restore, objects);
    EXPECT_GT(activation, restore);
}

TEST_F(UpdateManagerRun, StopHoldsTheRunWhileAskingAndYesLeavesTheUnfinishedRowsAborted)
{
    // Two at a time over six appliances whose backups take at least 1.5 seconds, so that two tasks
    // are at work and four still wait when the questions come.
    project_.WebSettings.SimultaneousUpdate = 2;
    Farm(6, 1500);
    TforUpdateManager* form = OpenBackup();
    form->bUpdate->click();
    // Wait until two tasks work.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    // Turns the event loop by hand, as the run needs it to move on and RunEnded is not what is
    // awaited here. The deadline of 60 seconds turns a run that never gets going into a failed
    // check instead of an endless loop.
    while (form->Manager().RunningCount() < 2 && std::chrono::steady_clock::now() < deadline)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    ASSERT_EQ(form->Manager().RunningCount(), 2);

    // "No": the run goes on, the window stays.
    bool held = false;
    form->Ask = [&](const std::string& question) {
        EXPECT_EQ(question, "Do you really want to stop this process?");
        const std::vector<int> before = States(*form);
        // Leaves 300 ms in which a run that was not held could change a row's state. Equal states
        // before and after show that it stood still while the question was open.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        held = States(*form) == before;
        return false;
    };
    // Closing is refused, so close() returns false and the window lives on. The run must not be
    // marked as stopping either.
    EXPECT_FALSE(form->close());
    EXPECT_TRUE(held);
    EXPECT_FALSE(form->Manager().IsStopping());

    // "Yes" through Reset: the run stops, then the rows are ready again.
    std::vector<int> atTheEnd;
    // Copies the states at the moment the run ends, before the reset makes them ready again. The
    // size check after the click also proves that the run had ended by the time the click
    // returned.
    QObject::connect(form, &TforUpdateManager::RunEnded, form, [&] { atTheEnd = States(*form); });
    form->Ask = [](const std::string&) { return true; };
    form->bReset->click();
    ASSERT_EQ(atTheEnd.size(), 6u);
    EXPECT_THAT(atTheEnd, ::testing::Each(::testing::AnyOf(int(TaskState::Finished), int(TaskState::Aborted))));
    // Of the six rows, the two at work may still finish while the run stops. The four that had not
    // started can only be aborted, hence at least 4.
    EXPECT_GE(std::count(atTheEnd.begin(), atTheEnd.end(), int(TaskState::Aborted)), 4);
    EXPECT_THAT(States(*form), ::testing::Each(int(TaskState::Ready)));
    EXPECT_TRUE(form->bUpdate->isEnabled());
}

// ---- Firmware rows

TEST(UpdateFile, TheHeaderDecidesWhetherAFileSuitsAnAppliance)
{
    QTemporaryDir folder;
    const std::string path = (QStringToPath(folder.path()) / "update.maj").Bytes();
    TClient client("fw");
    struct Case {
        const char* name;
        std::string head;
        size_t size;
        const char* firmware;
        bool valid;
    };
    const std::string plain = "[MAJ]\nversion=9.1.3\ndate=2026-12-01\nmodel=2\n";
    const Case cases[] = {
        {"1023 bytes", plain, 1023, "9.1.0.0", false},
        {"no deciding key", plain, 1024, "9.1.0.0", true},
        {"CR LF lines", "[MAJ]\r\nversion=9.1.3\r\ndate=x\r\nmodel=2\r\n", 2048, "8.0.0.0", true},
        {"three lines", "[MAJ]\nversion=9.1.3\nmodel=2\n", 2048, "9.1.0.0", false},
        {"another first line", "[BACKUP]\nversion=9.1.3\ndate=x\nmodel=2\n", 2048, "9.1.0.0", false},
        {"require 9.1 at 9.1.2.5", plain + "require=9.1\n", 2048, "9.1.2.5", true},
        {"require 9.1 at 9.0.4", plain + "require=9.1\n", 2048, "9.0.4.0", true},
        {"require 9.1 at 9.2.0.0", plain + "require=9.1\n", 2048, "9.2.0.0", false},
        {"require 9.1 at 8.3.0.0", plain + "require=9.1\n", 2048, "8.3.0.0", false},
        {"require 9", plain + "require=9\n", 2048, "3.0.0.0", true},
        {"require list", plain + "require=8.5,9.1\n", 2048, "8.4.0.0", true},
        {"OEM without require", plain + "OEM=2\n", 2048, "9.1.0.0", false},
        {"type with require", plain + "type=full\nrequire=9.3\n", 2048, "9.3.0.0", true},
        {"text after NUL", plain + std::string(1, '\0') + "require=1.0\n", 2048, "9.1.0.0", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The padding consists of NUL bytes, which end the header, so a file filled up to 2048
        // bytes gains no lines: the case with three lines still has three.
        WriteFile(path, c.head, c.size);
        client.Attributs().SetValue("Firmware", c.firmware);
        EXPECT_EQ(IsUpdateFileValid(path, client), c.valid);
    }
    EXPECT_FALSE(IsUpdateFileValid((QStringToPath(folder.path()) / "missing.maj"), client));
}

// A resource line: product, version, branding, model, branch, broken, hash, URL.
std::unique_ptr<TResourceItem> Resource(const std::string& version, int model, int branch = 6, int branding = 1)
{
    // The tests below leave branch and branding at their defaults, so their resources differ by
    // version and model alone.
    auto item = std::make_unique<TResourceItem>();
    item->Product = prFirmware;
    item->Version.SetAsString(version);
    item->Model = static_cast<uint8_t>(model);
    item->Branch = static_cast<uint8_t>(branch);
    item->Branding = static_cast<uint8_t>(branding);
    item->FileBroken = false;
    item->Extension = "maj";
    return item;
}

// Compares the versions offered to an appliance with the one the window picks by default. The
// default need not be the highest on offer, which is why the table holds both.
TEST_F(UpdateManager, FirmwareRowsAreOfferedNewerVersionsOfTheirBranchAndModel)
{
    struct Case {
        const char* name;
        const char* firmware;
        const char* productModel;
        std::vector<std::pair<std::string, int>> local, web;
        std::vector<std::string> offered;
        int32_t storage;    // of the default choice
        const char* chosen;
    };
    const Case cases[] = {
        {"local only, newer only", "9.1.0.0", "", {{"9.0.0.0", 2}, {"9.1.2.0", 2}, {"9.1.4.0", 2}, {"10.0.0.0", 2}}, {},
         {"9.1.2.0", "9.1.4.0", "10.0.0.0"}, UpdateStorage::Local, "9.1.4.0"},
        {"web first", "9.1.0.0", "", {{"9.1.2.0", 2}}, {{"9.1.3.0", 2}, {"9.1.5.0", 2}},
         {"9.1.3.0", "9.1.5.0"}, UpdateStorage::Web, "9.1.5.0"},
        {"another model", "9.1.0.0", "", {{"9.1.2.0", 3}}, {}, {}, UpdateStorage::Unselected, ""},
        {"product model 57 from 9.1.0", "9.0.0.0", "TVVX1", {{"9.0.5.0", 2}, {"9.1.1.0", 10}, {"9.1.2.0", 2}}, {},
         {"9.0.5.0", "9.1.1.0"}, UpdateStorage::Local, "9.1.1.0"},
        {"unknown firmware", "", "", {{"9.1.2.0", 2}}, {}, {}, UpdateStorage::Unselected, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Empties the downloaded and the web resources, which belong to the project and would
        // otherwise pile up from case to case.
        project_.ResourceLists.Clear();
        for (const auto& [version, model] : c.local)
            project_.ResourceLists.Downloaded().Add(Resource(version, model));
        for (const auto& [version, model] : c.web)
            project_.ResourceLists.Web().Add(Resource(version, model));
        TClient* client = AddClient("fw", "10.0.0.1", 9, c.firmware);
        client->Attributs().SetValue("Model", "M");
                client->Attributs().SetValue("OEM", "Tavrik");
        if (*c.productModel)
            client->Attributs().SetValue("ProductModel", c.productModel);
        std::vector<std::string> offered;
        for (const TResourceItem* resource : CandidateVersions(project_.ResourceLists, *client))
            offered.push_back(resource->Version.GetAsString());
        EXPECT_EQ(offered, c.offered);

        project_.UpdateLists.GetList(ukFirmware).Clear();
        Choose(ukFirmware, client);
        TforUpdateManager* form = Open(ukFirmware);
        const auto* item =
            static_cast<const TVersionUpdateItem*>(project_.UpdateLists.GetList(ukFirmware).GetItem(0));
        EXPECT_EQ(item->Storage, c.storage);
        // The version is read only when a storage was chosen; for an unselected item the expected
        // text is empty, whatever its version field holds.
        EXPECT_EQ(item->Storage == UpdateStorage::Unselected ? std::string() : item->Version.GetAsString(), c.chosen);
        delete form;
        project_.RemoveClient(client);
    }
}

// Both appliances settle on the same web version, whose file is not on the disk. The download must
// be asked for once rather than once per row, and since it brings nothing both rows end aborted
// while the run itself still comes to its end.
TEST_F(UpdateManager, MissingWebFilesAreDownloadedOnceBeforeTheRunAndRowsWithoutAFileStop)
{
    project_.ResourceLists.Web().Add(Resource("9.1.5.0", 2));
    std::vector<TClient*> clients;
    for (const char* name : {"lyon", "nice"}) {
        TClient* client = AddClient(name, std::string("10.0.0.") + (name[0] == 'l' ? "1" : "2"), 9, "9.1.0.0");
        client->Attributs().SetValue("Model", "M");
                client->Attributs().SetValue("OEM", "Tavrik");
        Choose(ukFirmware, client);
    }
    TforUpdateManager* form = Open(ukFirmware);
    form->Ask = [](const std::string&) { return true; };
    form->CollectInfos = [](const std::vector<TClient*>&) {};
    std::vector<std::string> downloaded;
    // Records what the window wants to fetch and reports failure. The list it is given has a
    // single entry for the two rows.
    form->DownloadResources = [&](TResourceList& resources) {
        for (int i = 0; i < resources.Count(); ++i)
            downloaded.push_back(resources[i].Version.GetAsString());
        return false;   // the server is gone: the files stay missing
    };
    form->bUpdate->click();
    ASSERT_TRUE(WaitForEnd(*form));
    EXPECT_THAT(downloaded, ElementsAre("9.1.5.0"));
    EXPECT_THAT(States(*form), ElementsAre(int(TaskState::Aborted), int(TaskState::Aborted)));
}

// A custom file has to pass two checks: its name must have the expected form, and its header must
// suit the appliance of the row. The second file here has a header that would do but a name that
// does not, so it is refused as a whole, before any row is looked at.
TEST_F(UpdateManager, ACustomFileIsTakenByTheRowsItSuits)
{
    const std::string good = root_ + "Firmware_9.1.5.0_Tavrik_M_Generic.maj";
    WriteFile(good, "[MAJ]\nversion=9.1.5\ndate=x\nmodel=2\nrequire=9.1\n", 2048);
    const std::string badName = root_ + "whatever.maj";
    WriteFile(badName, "[MAJ]\nversion=9.1.5\ndate=x\nmodel=2\n", 2048);
    TClient* fits = AddClient("fits", "10.0.0.1", 9, "9.1.0.0");
    TClient* older = AddClient("older", "10.0.0.2", 8, "8.3.0.0");
    for (TClient* client : {fits, older})
        client->Attributs().SetValue("OEM", "Tavrik");
    Choose(ukFirmware, fits);
    Choose(ukFirmware, older);
    TforUpdateManager* form = Open(ukFirmware);
    std::vector<std::string> messages;
    form->Inform = [&](const std::string& text) { messages.push_back(text); };
    form->Grid->selectAll();
    // Reads the project's item rather than the grid, so the choice is checked where it is stored.
    auto storage = [&](int i) {
        return static_cast<const TVersionUpdateItem*>(project_.UpdateLists.GetList(ukFirmware).GetItem(i))->Storage;
    };

    form->AskUpdateFile = [&](const TPath&) { return badName; };
    form->SetCustomFile();
    EXPECT_EQ(messages.back(), "Invalid filename.");
    EXPECT_EQ(storage(0), UpdateStorage::Unselected);

    // Emptied so that the exact list below holds only what the second attempt says.
    messages.clear();
    form->AskUpdateFile = [&](const TPath&) { return good; };
    form->SetCustomFile();
    EXPECT_THAT(messages, ElementsAre("older: Update file is not valid for this firewall"));
    EXPECT_EQ(storage(0), UpdateStorage::Custom);
    EXPECT_EQ(storage(1), UpdateStorage::Unselected);
    EXPECT_EQ(Shown(*form, 0, TaskColumn::UpdateVersion), QString::fromUtf8(good));   // as the disk names it

    form->ClearVersions();
    EXPECT_EQ(storage(0), UpdateStorage::Unselected);
}

// ---- Restore rows

TEST_F(UpdateManager, TheDefaultBackupIsTheNewestOneTheApplianceCanTake)
{
    const std::string folder = config_.BackupFolder.Bytes();
    WriteFile(folder + "SN1/a.tv", BackupHeader("SN1", "8.0.1.0", "2026-12-01 10:00:00", "all"), 1300);
    WriteFile(folder + "SN1/b.tv", BackupHeader("SN1", "9.1.0.0", "2026-12-20 10:00:00", "all"), 1300);
    WriteFile(folder + "SN1/c.tv", BackupHeader("SN1", "8.0.1.0", "2026-11-01 10:00:00", "all"), 1300);
    // The test rests on this: if both firmwares had the same command version, nothing would keep
    // b.tv from paris and the expected choice would be wrong.
    ASSERT_LT(TVersion("8.0.1.0").GetCommandVersion(), TVersion("9.1.0.0").GetCommandVersion());
    WriteFile(folder + "SN2/d.tv", BackupHeader("SN2", "9.1.0.0", "2026-12-24 10:00:00", "all"), 1300);
    // paris runs the firmware of a.tv: b.tv (newer, of a later firmware) cannot be restored on it.
    TClient* paris = AddClient("paris", "10.0.0.1", TVersion("8.0.1.0").GetCommandVersion(), "8.0.1.0");
    paris->Attributs().SetValue("Serial", "SN1");
    TClient* lyon = AddClient("lyon", "10.0.0.2", TVersion("9.1.0.0").GetCommandVersion(), "9.1.0.0");
    lyon->Attributs().SetValue("Serial", "SN2");
    // Has a serial for which no folder exists, so it finds no backup of its own. It gets one only
    // when the backups of another appliance are used.
    TClient* empty = AddClient("empty", "10.0.0.3", 9, "9.1.0.0");
    empty->Attributs().SetValue("Serial", "SN3");
    struct Case {
        const char* name;
        bool fromOther;
        std::vector<std::string> chosen;   // per client, file name or ""
    };
    // For paris b.tv is the newest but of a later firmware; of the two left, a.tv of 1 December
    // wins over c.tv of 1 November. With lyon as the source all three look at d.tv alone, which
    // lyon and empty can take.
    const Case cases[] = {
        {"own backups", false, {"a.tv", "d.tv", ""}},
        {"the backups of lyon", true, {"", "d.tv", "d.tv"}},   // d.tv is too recent for paris
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        project_.RestoreInfo.FromOtherAppliance = c.fromOther;
        project_.RestoreInfo.OtherAppliance = c.fromOther ? lyon : nullptr;
        project_.UpdateLists.GetList(ukRestore).Clear();
        for (TClient* client : {paris, lyon, empty})
            Choose(ukRestore, client);
        TforUpdateManager* form = Open(ukRestore);
        std::vector<std::string> chosen;
        for (int row = 0; row < 3; ++row) {
            // Null when no backup suits the row, recorded as an empty name.
            const TBackupFile* file = static_cast<TBackupRestoreConfigTask*>(form->DataSource().GetTask(row))->BackupFile();
            chosen.push_back(file ? std::filesystem::path(file->FileName.Bytes()).filename().string() : "");
        }
        EXPECT_EQ(chosen, c.chosen);
        delete form;
    }
}

TEST(BackupCategories, AContentListGivesTheSectionsOfThePopup)
{
    struct Case {
        const char* content;
        bool advanced;
        std::vector<std::string> lines;
        bool advancedLine;
    };
    // The names are sorted into the two sections and keep their order. With the advanced flag each
    // list is repeated as list_adv. The word data stands for urlgroup,pattern. A section nothing
    // falls into keeps its title without a list line, as [CONFIG] does for "pattern" alone.
    const Case cases[] = {
        {"network,object,pattern,urlgroup", true,
         {"[CONFIG]", "List=network,object", "list_adv=network,object", "[DATA]", "List=pattern,urlgroup",
          "list_adv=pattern,urlgroup"},
         true},
        {"network,object,pattern,urlgroup", false, {"[CONFIG]", "List=network,object", "[DATA]", "List=pattern,urlgroup"},
         false},
        {"filter,data", false, {"[CONFIG]", "List=filter", "[DATA]", "List=urlgroup,pattern"}, false},
        {"pattern", false, {"[CONFIG]", "[DATA]", "List=pattern"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.content);
        bool advancedLine = false;
        const TSections sections = BackupContentSections(c.content, c.advanced, advancedLine);
        EXPECT_EQ(sections.Lines(), c.lines);
        EXPECT_EQ(advancedLine, c.advancedLine);
    }
    // Names are trimmed and put in lower case, and one that is not known turns into all. When all
    // is given as a word of its own, it replaces the rest, as the next line shows.
    EXPECT_EQ(RestoreCategoriesText("network, OBJECT,bogus"), "network, object, all");
    EXPECT_EQ(RestoreCategoriesText("network,all"), "all");
    EXPECT_EQ(DefaultBackupCategories(6).Lines(), DefaultBackupCategories(7).Lines());
    EXPECT_NE(DefaultBackupCategories(6).Lines(), DefaultBackupCategories(5).Lines());
    // Compares addresses, not contents: versions without a set of their own share one and the same
    // object.
    EXPECT_EQ(&DefaultBackupCategories(0), &DefaultBackupCategories(42));
}

TEST_F(UpdateManager, TheCategoryPopupOffersWhatTheChosenBackupHolds)
{
    const std::string folder = config_.BackupFolder.Bytes();
    TClient* paris = AddClient("paris", "10.0.0.1", 9, "9.1.0.0");
    paris->Attributs().SetValue("Serial", "SN1");
    Choose(ukRestore, paris);
    struct Case {
        const char* name;
        std::string header;
        bool builtIn;
        bool advanced;
        TCommandVersion version;
        std::vector<std::string> firstLines;
    };
    const Case cases[] = {
        {"content without all", BackupHeader("SN1", "9.1.0.0", "2026-12-01 10:00:00", "network,pattern", 2), false,
         true, 9, {"[CONFIG]", "List=network", "list_adv=network"}},
        {"content all of an unknown version", BackupHeader("SN1", "99.0.0.0", "2026-12-01 10:00:00", "all"), true,
         false, 0, DefaultBackupCategories(0).Lines()},
        // Without content: the appliance's own set; that of "any other" version comes with its advanced part.
        {"no content", BackupHeader("SN1", "9.1.0.0", "2026-12-01 10:00:00", ""), true, true, 9,
         DefaultBackupCategories(9).Lines()},
        {"no file", "", true, false, 9, DefaultBackupCategories(9).Lines()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Done before the window opens, so the backup of an earlier case cannot become the default
        // choice. In the last case nothing is written and the row has no file.
        std::filesystem::remove_all(folder + "SN1");
        if (!c.header.empty())
            WriteFile(folder + "SN1/a.tv", c.header, 1300);
        TforUpdateManager* form = Open(ukRestore);
        bool asked = false;
        form->AskCategories = [&](TBackupRestoreConfigTask&, const TSections& description, bool builtIn,
                                  bool advanced, TCommandVersion version) {
            asked = true;
            std::vector<std::string> lines = description.Lines();
            // Compares only as many lines as the case lists. The min keeps a shorter description
            // short, so missing lines still show as a difference instead of being filled with
            // empty ones.
            lines.resize(std::min(lines.size(), c.firstLines.size()));
            EXPECT_EQ(lines, c.firstLines);
            EXPECT_EQ(builtIn, c.builtIn);
            EXPECT_EQ(advanced, c.advanced);
            EXPECT_EQ(version, c.version);
            return true;
        };
        form->EditBackupCell(0, TaskColumn::Backup);
        EXPECT_TRUE(asked);
        delete form;
    }
}

TEST_F(UpdateManager, ChoosingABackupOfAnotherCommandVersionRestoresEverything)
{
    const std::string folder = config_.BackupFolder.Bytes();
    WriteFile(folder + "SN1/new.tv", BackupHeader("SN1", "9.1.0.0", "2026-12-01 10:00:00", "network"), 1300);
    WriteFile(folder + "SN1/old.tv", BackupHeader("SN1", "8.0.1.0", "2026-11-01 10:00:00", "network"), 1300);
    TClient* paris = AddClient("paris", "10.0.0.1", TVersion("9.1.0.0").GetCommandVersion(), "9.1.0.0");
    paris->Attributs().SetValue("Serial", "SN1");
    Choose(ukRestore, paris);
    // The categories chosen for the whole restore. They are set before the window opens, as the
    // tasks take them over when they are made.
    project_.RestoreInfo.Categories = "network";
    TforUpdateManager* form = Open(ukRestore);
    auto* task = static_cast<TBackupRestoreConfigTask*>(form->DataSource().GetTask(0));
    EXPECT_EQ(task->Categories, "network");   // the default backup is of the appliance's own version
    std::string offered;
    // Stands in for the choice of a file. It reads offered by reference, so the loop sets that
    // name before it edits the cell.
    form->AskBackup = [&](TBackupRestoreConfigTask&, std::unique_ptr<TBackupFile>& chosen) {
        chosen = std::make_unique<TBackupFile>(folder + offered);
        return true;
    };
    struct Case {
        const char* file;
        const char* categories;
    };
    // The backup new.tv has the appliance's own command version and leaves network as it was. The
    // older old.tv has another one, so the partial choice gives way to all.
    for (const Case& c : {Case{"SN1/new.tv", "network"}, Case{"SN1/old.tv", "all"}}) {
        SCOPED_TRACE(c.file);
        // Put back in each pass, so that an all can come only from the choice made in this pass.
        task->Categories = "network";
        offered = c.file;
        form->EditBackupCell(0, TaskColumn::SelectedBackup);
        EXPECT_EQ(task->BackupFile()->FileName, folder + c.file);
        EXPECT_EQ(task->Categories, c.categories);
    }
}

TEST_F(UpdateManager, TheSupervisionColumnHintsAtEachState)
{
    project_.SuperviceConfigState = true;
    TClient* modified = AddClient("modified", "10.0.0.1", 9, "9.1.0.0");
    // A check date together with a modified file means modified; a date without such files gives
    // no hint, and -1 means the state is not known.
    modified->SuperviseFirewallCheckDate = 46000;
    modified->ModifiedFiles.Add("filter/slot1");
    TClient* unknown = AddClient("unknown", "10.0.0.2", 9, "9.1.0.0");
    unknown->SuperviseFirewallCheckDate = -1;
    TClient* known = AddClient("known", "10.0.0.3", 9, "9.1.0.0");
    known->SuperviseFirewallCheckDate = 46000;
    for (TClient* client : {modified, unknown, known}) {
        Choose(ukRestore, client);
        Choose(ukBackup, client);
    }
    TforUpdateManager* restore = Open(ukRestore);
    // Asks the grid's own model for the tooltip, as the view does when the mouse rests on a cell.
    auto hint = [](TforUpdateManager& form, int row, TTaskColumnId column) {
        return QStringToAnsi(form.Grid->model()->data(form.Grid->model()->index(row, column), Qt::ToolTipRole).toString());
    };
    EXPECT_EQ(hint(*restore, 0, TaskColumn::Status), "Firewall's configuration have been modified");
    EXPECT_EQ(hint(*restore, 1, TaskColumn::Status), "Firewall's configuration state is unknown");
    EXPECT_EQ(hint(*restore, 2, TaskColumn::Status), "");
    TforUpdateManager* backup = Open(ukBackup);
    EXPECT_EQ(hint(*backup, 0, TaskColumn::Validate), "Check to validate the configuration during the backup");
    EXPECT_TRUE(backup->lblValidateInfo->isVisibleTo(backup));
}

} // namespace

namespace {

TEST_F(UpdateManager, OneDeploymentAtATime)
{
    TClient* source = AddClient("source", "10.0.0.1", 9, "9.1.0.0");
    TClient* lyon = AddClient("lyon", "10.0.0.2", 9, "9.1.0.0");
    TClient* nice = AddClient("nice", "10.0.0.3", 9, "9.1.0.0");
    std::vector<std::string> warnings;
    environment_.Warn = [&](const std::string& text) { warnings.push_back(text); };
    int dialogs = 0;
    // Checks what the job holds when the dialog gets it, the source and the three options, and
    // then fills in the destinations, from which the rows are made.
    auto dialog = [&](TProject&, TDispatching& job, QWidget*) {
        ++dialogs;
        EXPECT_EQ(job.SourceClient, source);
        EXPECT_TRUE(job.ReplaceDuplicates);
        EXPECT_FALSE(job.DeleteMissing);
        EXPECT_FALSE(job.IncludeProtectedMembers);
        job.Destinations = {lyon, nice};
        return true;
    };
    auto noWizard = [](TUpdateKind, const std::vector<TClient*>&, bool&) { return true; };

    TforUpdateManager* filtering = Open(ukFilterDispatch);
    // With a filter deployment open the launch ends in a warning. The dialog counter stays at 0,
    // so the refusal comes before the user is asked anything.
    EXPECT_EQ(LaunchObjectsDispatch(environment_, source, dialog), nullptr);
    EXPECT_EQ(dialogs, 0);
    EXPECT_EQ(warnings,
              std::vector<std::string>{"There is currently already a deployment operation. You cannot launch another one."});
    EXPECT_EQ(views_.UpdateManagers.Form(ukObjectsDispatch), nullptr);
    // Closing that window is what makes way for the next deployment.
    delete filtering;

    Open(ukGlobalFilterDispatch);   // neither blocks a deployment
    Open(ukScript, noWizard);
    TforUpdateManager* objects = LaunchObjectsDispatch(environment_, source, dialog);
    ASSERT_TRUE(objects);
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(objects->Kind(), ukObjectsDispatch);
    ASSERT_EQ(objects->DataSource().rowCount(), 2);
    EXPECT_EQ(Cell(*objects, 0, TaskColumn::Name), "lyon");
    EXPECT_EQ(Cell(*objects, 1, TaskColumn::Name), "nice");
    EXPECT_EQ(DeploymentRunning(environment_, false), objects);
}

TEST_F(UpdateManager, EachSlotLauncherTakesItsDialogAndOpensItsKind)
{
    TClient* old = AddClient("old", "10.0.0.1", 9, "9.1.1.0");
    TClient* recent = AddClient("recent", "10.0.0.2", 9, "9.1.2.0");
    TClient* eight = AddClient("eight", "10.0.0.3", 8, "9.0.8.0");
    TClient* lyon = AddClient("lyon", "10.0.0.4", 9, "9.1.2.0");
    using TLauncher = TforUpdateManager* (*)(const TUpdateManagerEnvironment&, TClient*, const TSlotDispatchDialog&);
    struct Case {
        const char* name;
        TLauncher launch;
        TClient* client;
        bool wizard;
        TUpdateKind kind;
    };
    // For a filter the kind depends on the source. Command version 9 at 9.1.1 gets the plain
    // dispatch, the same at 9.1.2 gets the version 9 slots, and so does command version 8 at
    // 9.0.8. Without a client from the context the version 9 kind is taken as well. NAT and URL do
    // not open the wizard.
    const Case cases[] = {
        {"NAT", LaunchNatDispatch, old, false, ukNatDispatch},
        {"URL", LaunchUrlDispatch, recent, false, ukUrlDispatch},
        {"filter, no context client", LaunchFilterDispatch, nullptr, true, ukFilterSlotV9Dispatch},
        {"filter, 9 with 9.1.1", LaunchFilterDispatch, old, false, ukFilterDispatch},
        {"filter, 9 with 9.1.2", LaunchFilterDispatch, recent, true, ukFilterSlotV9Dispatch},
        {"filter, 8 with 9.0.8", LaunchFilterDispatch, eight, true, ukFilterSlotV9Dispatch},
        {"global filter, 9 with 9.1.1", LaunchGlobalFilterDispatch, old, false, ukGlobalFilterDispatch},
        {"global filter, no context client", LaunchGlobalFilterDispatch, nullptr, true, ukGlobalFilterSlotV9Dispatch},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A list instead of a flag, so the comparison also proves that the dialog was called
        // exactly once.
        std::vector<bool> wizards;
        auto dialog = [&](TProject&, TDispatching& job, QWidget*, bool wizard) {
            wizards.push_back(wizard);
            job.Destinations = {lyon};
            return true;
        };
        TforUpdateManager* form = c.launch(environment_, c.client, dialog);
        ASSERT_TRUE(form);
        EXPECT_EQ(wizards, std::vector<bool>{c.wizard});
        EXPECT_EQ(form->Kind(), c.kind);
        if (c.client) {
            EXPECT_EQ(project_.Dispatching.SourceClient, c.client);
        }
        // Needed before the next launch, as a deployment window left open can have the next one
        // refused.
        delete form;
    }
    EXPECT_EQ(LaunchSlotDispatch(environment_, 2, false, recent, [](TProject&, TDispatching&, QWidget*, bool) {
                  ADD_FAILURE() << "no dialog for VPN slots";
                  return true;
              }),
              nullptr);
}

TEST_F(UpdateManager, AViewsDeploymentEntryStartsFromTheSelectedAppliance)
{
    TClient* old = AddClient("old", "10.0.0.1", 9, "9.1.1.0");
    TClient* recent = AddClient("recent", "10.0.0.2", 9, "9.1.2.0");
    TClient* future = AddClient("future", "10.0.0.3", 9, "9.9.9.9");
    std::vector<std::string> warnings;
    environment_.Warn = [&](const std::string& text) { warnings.push_back(text); };
    std::map<int, TdmContextMenus::TAction> actions;
    // The environment is fetched when an action runs, not copied now. It has to be complete by
    // then, with Warn set.
    AddDispatchActions(actions, [this] { return environment_; });
    struct Case {
        int tag;
        TClient* client;
        const char* dialog;   // empty: refused before any dialog
    };
    const Case cases[] = {
        {cmtDispatchSlotNat, recent, "forSlotDispatch"},
        {cmtDispatchSlotFilter, recent, "forWizardSlotFilterV9Dispatch"},
        {cmtDispatchSlotFilter, old, "forSlotDispatch"},
        {cmtDispatchQos, old, "forQosDispatch"},
        {cmtDispatchZel, old, "forZelDispatch"},
        {cmtDispatchObjects, future, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.tag) + " " + c.client->Name());
        warnings.clear();
        const TDialogCanceller cancel;
        ASSERT_TRUE(actions.count(c.tag));
        actions[c.tag](c.tag, {c.client});
        EXPECT_EQ(cancel.Shown, c.dialog);
        // The source is expected in the project's job although the dialog was cancelled: it is set
        // before the dialog opens.
        if (*c.dialog)
            EXPECT_EQ(project_.Dispatching.SourceClient, c.client);
        else
            EXPECT_EQ(warnings,
                      std::vector<std::string>{"future (9.9.9.9) : The client version is too high for this operation"});
    }
}

TEST_F(UpdateManager, ADeploymentWindowOpensOnlyOnceItsSourceIsRead)
{
    TClient* lyon = AddClient("lyon", "10.0.0.4", 9, "9.1.2.0");
    std::vector<TUpdateKind> read;
    bool readable = false;
    // Replaces the fixture's hook, which always agrees. The first launch finds the source
    // unreadable and opens nothing, the second succeeds, so two reads are recorded. Bringing the
    // open window forward adds no third.
    environment_.Transfer = [&](TUpdateKind kind) {
        read.push_back(kind);
        return readable;
    };
    auto dialog = [&](TProject&, TDispatching& job, QWidget*) {
        job.Destinations = {lyon};
        return true;
    };
    EXPECT_EQ(LaunchQosDispatch(environment_, lyon, dialog), nullptr);
    EXPECT_EQ(views_.UpdateManagers.Form(ukQosDispatch), nullptr);
    readable = true;
    TforUpdateManager* form = LaunchQosDispatch(environment_, lyon, dialog);
    ASSERT_TRUE(form);
    EXPECT_EQ(read, (std::vector<TUpdateKind>{ukQosDispatch, ukQosDispatch}));
    EXPECT_EQ(Open(ukQosDispatch), form);   // open already: read once
    EXPECT_EQ(read.size(), 2u);
}

TEST_F(UpdateManager, TheZelLauncherMakesOneTaskPerDestinationAfterTheObjectsWhenAsked)
{
    TClient* source = AddClient("source", "10.0.0.1", 9, "9.1.2.0");
    TClient* lyon = AddClient("lyon", "10.0.0.2", 9, "9.1.2.0");
    // With the objects copied too, the destination still has a single row, but the task found for
    // it is the one that sends the objects. Without them it is the ZEL task itself.
    for (bool copyObjects : {false, true}) {
        SCOPED_TRACE(copyObjects);
        TforUpdateManager* form = LaunchZelDispatch(environment_, source, [&](TProject&, TDispatching& job, QWidget*) {
            job.CopyObjects = copyObjects;
            job.Destinations = {lyon};
            return true;
        });
        ASSERT_TRUE(form);
        EXPECT_EQ(form->Kind(), ukZelDispatch);
        ASSERT_EQ(form->DataSource().rowCount(), 1);
        TCustomTask* task = form->TaskOfClient(lyon->ID);
        ASSERT_TRUE(task);
        if (copyObjects)
            EXPECT_TRUE(dynamic_cast<TObjectsDispatchingTaskV6*>(task));
        else
            EXPECT_EQ(task->Name(), "ZEL Dispatch");
        delete form;
    }
}

TEST_F(UpdateManager, TheScriptLauncherRunsTheScriptOnTheChosenAppliances)
{
    TClient* lyon = AddClient("lyon", "10.0.0.4", 9, "9.1.2.0");
    TClient* nice = AddClient("nice", "10.0.0.5", 5, "9.1.2.0");
    // The tests' home holds letters the 8-bit page lacks; so does the name.
    const std::string script = config_.ScriptFolder.Bytes() + "nuit d\xc3\xa9j\xc3\xa0 \xd0\xbd\xd0\xbe\xd1\x87\xd1\x8c \xe5\xa4\x9c.txt";
    TforUpdateManager* form = LaunchScriptDispatch(environment_, nullptr, [&](TProject& project, TDispatching& job, QWidget*) {
        // The dialog puts the script in the project and the destinations in the job. Both rows
        // then start with that script.
        project.ScriptFileName = script;
        job.Destinations = {lyon, nice};
        return true;
    });
    ASSERT_TRUE(form);
    EXPECT_EQ(form->Kind(), ukScript);
    ASSERT_EQ(form->DataSource().rowCount(), 2);
    EXPECT_EQ(Cell(*form, 1, TaskColumn::Name), "nice");
    EXPECT_EQ(Shown(*form, 0, TaskColumn::SelectedScript), QString::fromUtf8(script));
    // A name typed into the cell is the file the row runs.
    const std::string typed = config_.ScriptFolder.Bytes() + "\xc5\x81\xc3\xb3" "d\xc5\xba.txt";
    ASSERT_TRUE(form->DataSource().setData(form->DataSource().index(1, TaskColumn::SelectedScript),
                                           QString::fromUtf8(typed)));
    // The typed name must reach the task byte for byte in UTF-8, and changing row 1 leaves row 0
    // with the script chosen in the dialog.
    EXPECT_EQ(static_cast<TScriptTask*>(form->DataSource().GetTask(1))->ScriptFileName(), typed);
    EXPECT_EQ(Shown(*form, 1, TaskColumn::SelectedScript), QString::fromUtf8(typed));
}

// A double click on a script row's log opens its result file in the log
// reader, captioned as the reader is wherever it opens, the file's last write
// in the user's form as the stamps in the file are (a French user's here).
TEST_F(UpdateManager, AScriptRowsLogOpensInTheLogReaderWithItsLastWriteInTheUsersForm)
{
    // Set before the window and the reader exist, as the expected date is in the French form. It
    // holds for the whole program, so it is put back once the reader has closed.
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    Choose(ukScript, AddClient("lyon", "10.0.0.4", 7, "9.1.2.0"));
    TforUpdateManager* form = Open(ukScript);
    ASSERT_TRUE(form);
    ASSERT_EQ(form->DataSource().rowCount(), 1);
    auto* task = dynamic_cast<TScriptTask*>(form->DataSource().GetTask(0));
    ASSERT_TRUE(task);
    // Size 0 adds no padding, so the log holds this one line and no NUL bytes.
    WriteFile(task->ResultFileName().Bytes(), "27/12/2026 22:32:39: <w>SYSTEM IDENT a</w>\r\n", 0);
    {
        QFile written(PathToQString(task->ResultFileName()));
        // Opened for appending because the time can be set only on an open file, and this mode
        // keeps what was written. The block closes the file before the reader opens it.
        ASSERT_TRUE(written.open(QIODevice::Append));
        ASSERT_TRUE(written.setFileTime(QDateTime(QDate(2026, 12, 27), QTime(22, 32, 39)),
                                        QFileDevice::FileModificationTime));
    }
    // The mouse events below need a grid that is laid out, since the position of the cell is taken
    // from its visual rectangle.
    form->show();
    const QModelIndex log = form->Grid->model()->index(0, TaskColumn::Log);
    std::string caption, lastWrite;
    ModalScript reader({[&](QWidget* window) {
        auto* shown = qobject_cast<TforLogReader*>(window);
        if (shown != nullptr) {
            caption = shown->windowTitle().toStdString();
            // The panel is filled some time after the reader opens, so the text is awaited for up
            // to 10 seconds while events go on being handled.
            EXPECT_TRUE(QTest::qWaitFor([shown] { return !shown->Reader()->Panel(0)->text().isEmpty(); }, 10000));
            lastWrite = shown->Reader()->Panel(0)->text().toStdString();
        }
        // Closes whatever modal window came up, also an unexpected one; the double click below
        // does not return before that.
        static_cast<QDialog*>(window)->reject();
    }});
    const QPoint cell = form->Grid->visualRect(log).center();   // the row chosen, then its log
    QTest::mouseClick(form->Grid->viewport(), Qt::LeftButton, {}, cell);
    QTest::mouseDClick(form->Grid->viewport(), Qt::LeftButton, {}, cell);
    QLocale::setDefault(QLocale::system());
    EXPECT_EQ(reader.Done(), 1u);
    EXPECT_EQ(caption, "LogReader");
    EXPECT_EQ(lastWrite, "27/12/2026 22:32:39");
}

// Three calls leave one warning: a version that is accepted says nothing, and a missing client is
// refused without a word.
TEST(DispatchSource, VersionsFromTheLastOneAreRefused)
{
    std::vector<std::string> said;
    auto warn = [&](const std::string& text) { said.push_back(text); };
    TClient recent("recent"), future("future");
    recent.Attributs().SetValue("Firmware", "9.1.2.0");
    future.Attributs().SetValue("Firmware", "9.9.9.9");
    EXPECT_TRUE(CheckDispatchSourceVersion(&recent, warn));
    EXPECT_FALSE(CheckDispatchSourceVersion(&future, warn));
    EXPECT_FALSE(CheckDispatchSourceVersion(nullptr, warn));
    EXPECT_EQ(said, std::vector<std::string>{"future (9.9.9.9) : The client version is too high for this operation"});
}

} // namespace

namespace {

TEST(UpdateManagerEntries, TheAdministrationMenuOpensTheWindowOfItsKind)
{
    App();
    // Comes before the main window is made, whose menu is then expected to hold the entries.
    RegisterUpdateManager();
    TforMain main(true);
    auto* client = main.Project().AddClient(std::make_unique<TClient>("paris"));
    client->SetAddress("10.0.0.1");
    // Gives the kind an item beforehand, so the window opens with a row to count.
    AddUpdateItem(main.Project().UpdateLists.GetList(ukPartitionBackup))->ClientId = client->ID;
    QAction* entry = nullptr;
    for (QAction* action : main.miAdminTasks->actions())
        if (action->text() == "Partition backup...")
            entry = action;
    ASSERT_TRUE(entry);
    ASSERT_TRUE(entry->isEnabled());
    entry->trigger();
    auto* form = static_cast<TforUpdateManager*>(main.Views().UpdateManagers.Form(ukPartitionBackup));
    ASSERT_TRUE(form);
    EXPECT_EQ(form->DataSource().rowCount(), 1);
    entry->trigger();   // the same window again
    EXPECT_EQ(main.Views().UpdateManagers.Form(ukPartitionBackup), form);
    // Counted after the second trigger: bringing the window forward must not enter it among the
    // views again.
    EXPECT_EQ(main.Views().Views.Count(), 1);
}

TEST(UpdateManagerEntries, EachDeploymentEntryStartsWithItsDialog)
{
    App();
    RegisterUpdateManager();
    TforMain main(true);
    QMenu* deployment = nullptr;
    // The entry is told by its text and must have a menu of its own; without one, deployment stays
    // null and the check below ends the test.
    for (QAction* action : main.miAdminTasks->actions())
        if (action->menu() && action->text() == "Deployment")
            deployment = action->menu();
    ASSERT_TRUE(deployment);
    struct Case {
        const char* entry;
        const char* dialog;
    };
    // The project has no client, so the filter entries start without a source and are expected to
    // come up with the version 9 wizard, as in the launcher test without a context client.
    const Case cases[] = {
        {"Objects...", "forObjectsBaseDispatch"},  {"ZEL...", "forZelDispatch"},    {"QoS...", "forQosDispatch"},
        {"Translation...", "forSlotDispatch"},     {"Filtering...", "forWizardSlotFilterV9Dispatch"},
        {"Global filtering...", "forWizardSlotFilterV9Dispatch"}, {"URL Filtering...", "forSlotDispatch"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        QAction* entry = nullptr;
        for (QAction* action : deployment->actions())
            if (action->text() == c.entry)
                entry = action;
        ASSERT_TRUE(entry);
        ASSERT_TRUE(entry->isEnabled());
        // Made anew for each entry, so the name starts empty and cannot be left over from the
        // dialog before. It has to exist before the trigger, which returns only once the dialog is
        // closed.
        const TDialogCanceller cancel;
        entry->trigger();
        EXPECT_EQ(cancel.Shown, c.dialog);
        for (int kind = 0; kind < kUpdateKindCount; ++kind)
            EXPECT_EQ(main.Views().UpdateManagers.Form(kind), nullptr);   // cancelled: nothing opens
    }
}


} // namespace
