// The task grid's data source over tasks of several kinds while they change
// state: the value of every column, the edits that go back to the tasks and
// the project, and a model that stays consistent for its views.

#include "console/tasks/OBackupRestoreConfigTask.h"
#include "console/tasks/OGetInfosTask.h"
#include "console/tasks/OPartitionUpdateTask.h"
#include "console/tasks/OScriptTask.h"
#include "console/tasks/OTaskDataSource.h"
#include "console/tasks/OWebUpdateTask.h"

#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"
#include "console/project/OBackupFile.h"
#include "console/project/OObjects.h"
#include "console/project/OProject.h"

#include <QAbstractItemModelTester>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

// An appliance task of a kind with no columns of its own.
class TOtherTask : public TTavrikConnectTask {
public:
    using TTavrikConnectTask::TTavrikConnectTask;

protected:
    // Has nothing to do, as no test gives this task a job. Its states are set from outside with
    // SetState.
    bool StartJob(int32_t) override { return true; }
    std::string ClassName() const override { return "TOtherTask"; }
    const char* Caption() const override { return "Other"; }
};

// The model tester's complaints.
std::vector<std::string>* complaints = nullptr;
// Qt takes a plain function as message handler, so this one reaches the running test's list
// through the global pointer. While it is installed, a warning from any other Qt code is recorded
// too and fails the test in TearDown. With a null pointer the text is dropped.
void Collect(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    if (complaints && type != QtDebugMsg)
        complaints->push_back(text.toStdString());
}

// Three tasks of different kinds in one manager, with the data source and Qt's model tester over
// them. Members are destroyed in reverse order, so the tester and the source go before the
// manager, and the manager before the clients, the connection list and the project it was given.
// The raw task pointers are not deleted here.
class TaskDataSourceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder_.isValid());
        // File names are appended to this text directly, so it has to end in a separator.
        const std::string scripts = (QStringToPath(folder_.path()) / "").Bytes();
        script_ = scripts + "daily.tsc";
        std::ofstream(script_) << "SYSTEM PROPERTY\r\n";
        project_.ScriptFileName = scripts + "default.tsc";
        manager_ = std::make_unique<TTavrikConnectManager>(&list_, 2);
        // The order of creation and of AddTask gives the rows: 0 is the script task, 1 the
        // firmware task, 2 the other one. The same order gives their clients the places 0 to 2 in
        // clients_. The tests rely on both.
        script = new TScriptTask(manager_.get(), &list_, Client("script-fw", "9.1.0.0"), scripts, scripts);
        firmware = new TWebUpdateTask(manager_.get(), &list_, Client("update-fw", ""), project_);
        other = new TOtherTask(manager_.get(), &list_, Client("other-fw", "9.0.3"), kAllRights);
        for (TCustomTask* task : std::initializer_list<TCustomTask*>{script, firmware, other})
            manager_->AddTask(task);
        // The project's update item is tied to the firmware task by the client's ID, so it can be
        // made only after the task. The Storage and UpdateVersion cells of that task are expected
        // to show and change this item.
        item_ = static_cast<TVersionUpdateItem*>(AddUpdateItem(project_.UpdateLists.GetList(ukFirmware)));
        item_->ClientId = firmware->Client()->ID;
        source_ = std::make_unique<TTaskDataSource>(manager_.get(), &project_);
        // The list and the handler must be in place before the tester is made, because its
        // constructor already checks the model once and reports through Qt warnings.
        complaints = &complaints_;
        previous_ = qInstallMessageHandler(Collect);
        tester_ = std::make_unique<QAbstractItemModelTester>(source_.get(),
                                                             QAbstractItemModelTester::FailureReportingMode::Warning);
    }
    // The tester goes first, while its complaints can still be caught. Then the former handler
    // returns, and after that the pointer is cleared, so the handler is not left pointing at the
    // list of a finished test.
    void TearDown() override
    {
        tester_.reset();
        qInstallMessageHandler(previous_);
        complaints = nullptr;
        // Comparing with an empty list instead of testing empty() makes gtest print the complaints
        // themselves.
        EXPECT_EQ(complaints_, std::vector<std::string>{});
    }

    TClient* Client(const std::string& name, const std::string& firmware)
    {
        auto client = std::make_unique<TClient>(name);
        // Counts before the client is added, hence the + 1; IDs start at 1.
        client->ID = static_cast<int32_t>(clients_.size()) + 1;
        client->SetAddress("10.0.0." + std::to_string(client->ID));
        if (!firmware.empty())
            client->Attributs().SetValue("Firmware", firmware);
        client->Attributs().SetValue("ProductModel", "TVM" + std::to_string(client->ID) + "00");
        clients_.push_back(std::move(client));
        return clients_.back().get();
    }

    // Reads a cell the way a view does, through a model index and data() with its default display
    // role. This covers the mapping from row to task as well, which GetValue with a task pointer
    // leaves out.
    QVariant Cell(TCustomTask* task, int column)
    {
        const int row = manager_->Tasks().IndexOf(task);
        return source_->data(source_->index(row, column));
    }

    QTemporaryDir folder_;
    std::string script_;
    TProject project_;
    TTCPClientList list_;
    std::vector<std::unique_ptr<TClient>> clients_;
    std::unique_ptr<TTavrikConnectManager> manager_;
    TScriptTask* script = nullptr;
    TWebUpdateTask* firmware = nullptr;
    TOtherTask* other = nullptr;
    TVersionUpdateItem* item_ = nullptr;
    std::unique_ptr<TTaskDataSource> source_;
    std::vector<std::string> complaints_;
    QtMessageHandler previous_ = nullptr;
    std::unique_ptr<QAbstractItemModelTester> tester_;
};

TEST_F(TaskDataSourceTest, EveryColumnOfEveryKindWhileTheTasksRunAndEnd)
{
    const QVariant null;
    script->SetScriptFileName(script_);
    item_->Storage = 2;
    item_->Patch = true;
    item_->Version.SetAsString("9.1.2");
    // Gives the two yes-or-no columns something to tell apart. The script task's client is marked
    // valid, so Validate is true there and false for the other task. The other task's client gets
    // a modified file, so Status is false there and true for the script task.
    clients_[0]->SuperviseFirewallValidBackup = true;
    clients_[2]->ModifiedFiles.Add("/etc/hosts");
    firmware->BreakPointMark = 1;

    // One change of the tasks and the state expected of each afterwards. The steps build on each
    // other: the second starts from the ready tasks, the third from the started ones.
    struct Step {
        const char* name;
        std::function<void()> change;
        TTaskState scriptState, firmwareState, otherState;
    };
    const Step steps[] = {
        {"ready", [] {}, TaskState::Ready, TaskState::Ready, TaskState::Ready},
        {"started and working",
         [&] {
             // All three are queued first; the other task is then left there, so this step shows
             // Queued beside Started.
             for (TCustomTask* task : std::initializer_list<TCustomTask*>{script, firmware, other})
                 task->SetState(TaskState::Queued);
             script->SetState(TaskState::Started);
             firmware->SetState(TaskState::Started);
             firmware->AddJob(WebUpdateJob::Upload);
         },
         TaskState::Started, TaskState::Started, TaskState::Queued},
        {"ended",
         [&] {
             script->SetState(TaskState::Finished);
             // Abort is expected to set both the state and the text: the Msg cell is checked below
             // for this sentence.
             firmware->Abort("No firmware update chosen for this firewall.");
             other->SetState(TaskState::Disabled);
         },
         TaskState::Finished, TaskState::Aborted, TaskState::Disabled},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.change();
        // The states were changed on the tasks directly, behind the model's back. The refresh
        // comes before the cells are read, and the tester watches the signals it sends.
        source_->Refresh();
        ASSERT_EQ(source_->rowCount(), 3);
        EXPECT_EQ(Cell(script, TaskColumn::CurrentState).toString().toStdString(), TaskStateText(step.scriptState));
        EXPECT_EQ(Cell(firmware, TaskColumn::CurrentState).toString().toStdString(), TaskStateText(step.firmwareState));
        EXPECT_EQ(Cell(other, TaskColumn::CurrentState).toString().toStdString(), TaskStateText(step.otherState));
    }

    struct Case {
        TCustomTask* task;
        int column;
        QVariant value;
    };
    // Read after the last step, so the values are those of a finished, an aborted and a disabled
    // task. A null value means the column does not apply to that kind or state; an empty text
    // means it applies and has nothing to say, as the Result of the disabled task.
    const Case cases[] = {
        {script, TaskColumn::StatePicture, 0},
        {script, TaskColumn::Validate, true},
        {other, TaskColumn::Validate, false},
        {script, TaskColumn::Name, "script-fw"},
        {firmware, TaskColumn::Address, "10.0.0.2"},
        {script, TaskColumn::CurrentVersion, "9.1.0.0"},
        {firmware, TaskColumn::CurrentVersion, "Update info needed"},
        {firmware, TaskColumn::UpdateVersion, "Patch 9.1.2.0"},
        {script, TaskColumn::UpdateVersion, null},
        {firmware, TaskColumn::Storage, "Local"},
        {other, TaskColumn::Storage, null},
        {script, TaskColumn::WorkProgress, null},
        {script, TaskColumn::Result, "Success"},
        {firmware, TaskColumn::Result, "Aborted"},
        {other, TaskColumn::Result, ""},
        {firmware, TaskColumn::Msg, "No firmware update chosen for this firewall."},
        {script, TaskColumn::Msg, ""},
        {script, TaskColumn::DataChanged, null},
        {script, TaskColumn::Backup, null},
        {script, TaskColumn::Comment, null},
        {script, TaskColumn::SelectedBackup, null},
        {other, TaskColumn::FwModel, "TVM300"},
        {firmware, TaskColumn::Bp, 1},
        {script, TaskColumn::Bp, 0},
        {script, TaskColumn::SelectedScript, PathToQString(TPath(script_))},
        {firmware, TaskColumn::SelectedScript, null},
        {script, TaskColumn::Log, 0},
        {script, TaskColumn::Status, true},
        {other, TaskColumn::Status, false},
        {script, TaskColumn::Count, null},
        {script, -1, null},
    };
    for (const Case& c : cases) {
        // Names the failing cell as row and column number, for example "1/" and the column for the
        // firmware task.
        SCOPED_TRACE(std::to_string(manager_->Tasks().IndexOf(c.task)) + "/" + std::to_string(c.column));
        EXPECT_EQ(source_->GetValue(c.task, c.column), c.value);
    }
    // The limits of the source: no task gives a null value, and row 3, just past the three tasks,
    // gives no task.
    EXPECT_EQ(source_->GetValue(nullptr, TaskColumn::Name), null);
    EXPECT_EQ(source_->GetTask(3), nullptr);
}

// "Data changed" of the information collection: only for a finished task,
// whose appliance record changed or not; a change marks the project modified.
TEST_F(TaskDataSourceTest, DataChangedOfACollection)
{
    // This test has a manager and a source of its own; the ones of the fixture stay idle beside
    // them.
    TGetInfosManager manager(&list_, 2, &project_);
    TClient* changed = Client("changed-fw", "9.1.0.0");
    TClient* same = Client("same-fw", "9.1.0.0");
    // Gives the clock an old value, so that the later one is a real change of the record and the
    // expected "No" means something.
    same->Attributs().SetValue("GMTDate", "2026-12-27 09:00:00");
    auto* changing = new TGetInfosTask(&manager, &list_, changed, GetInfosWhat::Both, false);
    auto* unchanged = new TGetInfosTask(&manager, &list_, same, GetInfosWhat::Both, false);
    manager.AddTask(changing);
    manager.AddTask(unchanged);
    TTaskDataSource source(&manager, &project_);
    // Cleared after the setup, so that a modified project at the end can be put down to the cell
    // that was read.
    project_.SetModified(false);
    // Both records change after their tasks were made and before these are queued. The comparison
    // must therefore have its starting values by then, or the changed firmware would not be
    // noticed.
    changed->Attributs().SetValue("Firmware", "9.1.1.0");
    same->Attributs().SetValue("GMTDate", "2026-12-27 10:00:00");   // the appliance's clock never counts
    // The firmware already differs, yet the cell stays empty and the project untouched as long as
    // the task has not finished.
    EXPECT_EQ(source.GetValue(changing, TaskColumn::DataChanged), QVariant());
    EXPECT_FALSE(project_.Modified());
    for (TCustomTask* task : {static_cast<TCustomTask*>(changing), static_cast<TCustomTask*>(unchanged)}) {
        task->SetState(TaskState::Queued);
        task->SetState(TaskState::Finished);
    }
    // The unchanged task has to be read first. Reading the cell of the changed one marks the
    // project as modified, after which the check for an unmodified project could not hold.
    EXPECT_EQ(source.GetValue(unchanged, TaskColumn::DataChanged).toString().toStdString(), "No");
    EXPECT_FALSE(project_.Modified());
    EXPECT_EQ(source.GetValue(changing, TaskColumn::DataChanged).toString().toStdString(), "Yes");
    EXPECT_TRUE(project_.Modified());
}

// The rows run in order on the same tasks and item, and several depend on the one before. "none"
// must leave the script of the first row in place, and the storage rows decide how the next
// version text is understood. Moving a row can change what its neighbours prove.
TEST_F(TaskDataSourceTest, EditsGoToTheScriptTaskAndTheFirmwareItem)
{
    struct Case {
        const char* name;
        TCustomTask* task;
        int column;
        QVariant value;
        std::function<void()> check;
    };
    // The same column takes a text in three ways. With storage 1, "9.1.4" is parsed as a version;
    // with storage 3, "/fw/custom.maj" is kept as a file name; with storage 0, "9.1.5" leaves the
    // version invalid. The QSize stands for a value that cannot become text, and it brings back
    // the project's script.
    const Case cases[] = {
        {"a script", script, TaskColumn::SelectedScript, "/s/other.tsc",
         [&] { EXPECT_EQ(script->ScriptFileName(), "/s/other.tsc"); }},
        {"\"none\" keeps the script", script, TaskColumn::SelectedScript, "none",
         [&] { EXPECT_EQ(script->ScriptFileName(), "/s/other.tsc"); }},
        {"no text takes the project's script", script, TaskColumn::SelectedScript, QVariant::fromValue(QSize(1, 1)),
         [&] { EXPECT_EQ(script->ScriptFileName(), project_.ScriptFileName); }},
        {"storage", firmware, TaskColumn::Storage, 1, [&] { EXPECT_EQ(item_->Storage, 1); }},
        {"a patch version", firmware, TaskColumn::UpdateVersion, "Patch 9.1.3",
         [&] {
             EXPECT_TRUE(item_->Patch);
             EXPECT_EQ(item_->Version.GetAsString(), "9.1.3.0");
         }},
        {"a release version", firmware, TaskColumn::UpdateVersion, "9.1.4",
         [&] {
             // The text without the prefix has to clear the patch flag that the row before has
             // set.
             EXPECT_FALSE(item_->Patch);
             EXPECT_EQ(item_->Version.GetAsString(), "9.1.4.0");
         }},
        {"custom storage", firmware, TaskColumn::Storage, 3, [] {}},
        {"a chosen file", firmware, TaskColumn::UpdateVersion, "/fw/custom.maj",
         [&] {
             EXPECT_EQ(item_->FileName, "/fw/custom.maj");
             EXPECT_EQ(source_->GetValue(firmware, TaskColumn::UpdateVersion), "/fw/custom.maj");
         }},
        {"unselected storage", firmware, TaskColumn::Storage, 0, [] {}},
        {"a text without storage clears the version", firmware, TaskColumn::UpdateVersion, "9.1.5",
         [&] { EXPECT_FALSE(item_->Version.IsValid()); }},
        {"a column of another kind", other, TaskColumn::UpdateVersion, "9.1.5",
         [&] { EXPECT_EQ(source_->GetValue(other, TaskColumn::UpdateVersion), QVariant()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int row = manager_->Tasks().IndexOf(c.task);
        // setData is expected to report success for each row, including the last, whose task has
        // no version to edit and ignores the value.
        EXPECT_TRUE(source_->setData(source_->index(row, c.column), c.value));
        c.check();
    }
}

// The columns of the backup, restore and partition tasks, and the edits of a backup task.
TEST_F(TaskDataSourceTest, TheBackupRestoreAndPartitionColumns)
{
    const std::string backups = (QStringToPath(folder_.path()) / "").Bytes();
    // Builds a backup file as text: a header with the given serial, then a short payload.
    auto header = [](const char* serial) {
        std::string text = std::string("[BACKUP]\nalgo=1\ndate=2026-12-20 22:00:00\nmodel=TVL1000\nversion=9.1.0.0\n"
                                       "serial=") + serial + "\ncontent=all\n";
        // Pads the header with zero bytes to a fixed size, so the payload starts at byte 1024
        // whatever the serial. std::string keeps the zero bytes when the payload is appended.
        text.resize(1024, '\0');
        return text + "archive";
    };
    std::ofstream(backups + "own.tv", std::ios::binary) << header("SN1");
    std::ofstream(backups + "other.tv", std::ios::binary) << header("SN2");
    std::ofstream(backups + "foreign.tv", std::ios::binary) << header("SN9");
    // This client is added to the project, unlike those from Client(). The serial SN2 of other.tv
    // can thus be traced to a name, while SN9 belongs to no client, and its cell shows the bare
    // serial.
    TClient* lyon = project_.AddClient(std::make_unique<TClient>("lyon-branch"));
    lyon->Attributs().SetValue("Serial", "SN2");
    lyon->Attributs().SetValue("Firmware", "9.0.2.0");

    TBackupManager manager(&list_, 2, &project_, backups);
    TClient* paris = Client("paris-core", "9.1.0.0");
    paris->Attributs().SetValue("Serial", "SN1");
    // The partition task is expected to show this value as its update version.
    paris->Attributs().SetValue("OtherPartitionVersion", "9.0.1.0");
    auto* backup = new TBackupConfigTask(&manager, &list_, paris, "before the upgrade");
    auto* own = new TBackupRestoreConfigTask(&manager, &list_, paris);
    own->Categories = "network,object,vpn";
    own->SetBackupFile(std::make_unique<TBackupFile>(backups + "own.tv"));
    auto* other = new TBackupRestoreConfigTask(&manager, &list_, paris);
    // A list that contains "all" is shown as "all" alone, while "network,object,vpn" is shown
    // whole with a space after each comma.
    other->Categories = "network,all";
    other->SetBackupFile(std::make_unique<TBackupFile>(backups + "other.tv"));
    auto* foreign = new TBackupRestoreConfigTask(&manager, &list_, paris);
    foreign->SetBackupFile(std::make_unique<TBackupFile>(backups + "foreign.tv"));
    auto* none = new TBackupRestoreConfigTask(&manager, &list_, paris);
    auto* partition = new TPartitionUpdateTask(&manager, &list_, paris);
    for (TCustomTask* task : std::initializer_list<TCustomTask*>{backup, own, other, foreign, none, partition})
        manager.AddTask(task);
    TTaskDataSource source(&manager, &project_);

    const QVariant null;
    struct Case {
        TCustomTask* task;
        int column;
        QVariant value;
    };
    const Case cases[] = {
        {own, TaskColumn::Backup, "network, object, vpn"},
        {other, TaskColumn::Backup, "all"},
        {backup, TaskColumn::Backup, null},
        {backup, TaskColumn::Comment, "before the upgrade"},
        {own, TaskColumn::Comment, null},
        {own, TaskColumn::SelectedBackup, "Origin client(9.1.0.0): 20-12-2026 22:00:00"},
        {other, TaskColumn::SelectedBackup, "Other client(lyon-branch: 9.0.2.0): 20-12-2026 22:00:00"},
        {foreign, TaskColumn::SelectedBackup, "Other client(SN9): 20-12-2026 22:00:00"},
        {none, TaskColumn::SelectedBackup, "None backup correspond to criteria"},
        {backup, TaskColumn::SelectedBackup, null},
        {partition, TaskColumn::UpdateVersion, "9.0.1.0"},
        {own, TaskColumn::UpdateVersion, null},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(manager.Tasks().IndexOf(c.task)) + "/" + std::to_string(c.column));
        EXPECT_EQ(source.GetValue(c.task, c.column), c.value);
    }
    source.SetValue(backup, TaskColumn::Comment, "weekly");
    source.SetValue(backup, TaskColumn::Validate, true);
    EXPECT_EQ(backup->Comment(), "weekly");
    // The edit of Validate lands in the client and not in the task, so it holds for the six tasks
    // here that share this client.
    EXPECT_TRUE(paris->SuperviseFirewallValidBackup);
    // A restore task has no comment: the edit is dropped without an error and the cell stays null.
    source.SetValue(own, TaskColumn::Comment, "ignored");
    EXPECT_EQ(source.GetValue(own, TaskColumn::Comment), null);
}

// Row 1 is the firmware task, so after the removal the other task moves up from row 2 to row 1.
// The model tester follows the removal as well.
TEST_F(TaskDataSourceTest, DeletingARowTakesTheTaskOutOfTheList)
{
    ASSERT_TRUE(source_->removeRows(1, 1));
    EXPECT_EQ(source_->rowCount(), 2);
    EXPECT_EQ(source_->GetTask(0), script);
    EXPECT_EQ(source_->GetTask(1), other);
    // Two rows are left, so row 2 is now just past the end and the removal is refused.
    EXPECT_FALSE(source_->removeRows(2, 1));
    // A task added to the manager directly is counted after the refresh, beside the two that are
    // left.
    manager_->AddTask(new TOtherTask(manager_.get(), &list_, Client("late-fw", ""), kAllRights));
    source_->Refresh();
    EXPECT_EQ(source_->rowCount(), 3);
    EXPECT_EQ(source_->headerData(TaskColumn::SelectedScript, Qt::Horizontal), "Selected script");
}

} // namespace
