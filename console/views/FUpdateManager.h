#pragma once

// The update manager: the task window of global mode, one per task kind. A
// grid shows the appliances chosen for the kind, one task per appliance, and
// "Update all" runs the tasks in parallel through a task manager. Firmware
// rows choose their target version and update file, restore rows their backup
// and its categories; the choices live in the project's update items.

#include "console/shell/FViewForm.h"

#include <QByteArray>

#include "console/tasks/OTaskDataSource.h"

#include "console/project/OUpdateObjects.h"

#include "commonlib/ZelSection.h"
#include "firewall/modules/src/DefFirewall.h"

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class QLabel;
class QMimeData;
class QMenu;
class QProgressBar;
class QPushButton;
class QTableView;
class QTabWidget;
class QTimer;
class TBackupFile;
class TBackupManager;
class TBackupRestoreConfigTask;
class TClient;
class TCustomTask;
class TGlobalConfig;
class TProject;
class TResourceItem;
class TResourceList;
class TResourceLists;
class TTCPClientList;
class TTavrikConnectTask;
class TUpdateGridModel;
class TViewContext;
class TforMain;

namespace UpdateStorage {
constexpr int32_t Unselected = 0, Web = 1, Local = 2, Custom = 3;
}

// What the windows work with: the open project, the settings (backup, script
// and update folders), the view registry and the session list of the runs.
struct TUpdateManagerEnvironment {
    TProject* Project = nullptr;
    const TGlobalConfig* Config = nullptr;
    TViewContext* Views = nullptr;
    TTCPClientList* Threads = nullptr;
    // Shows a new window in the main frame; none: a window of its own.
    std::function<void(TforViewForm* form)> Place;
    // The launchers' warnings; none: message boxes.
    std::function<void(const std::string& text)> Warn;
    // Reads the deployment's source into the job before a deployment window
    // opens; false: the window does not open. None: TransferDispatchSource.
    std::function<bool(TUpdateKind kind)> Transfer;
};

// The window caption and the run button's caption of a kind.
struct TUpdateKindLook {
    const char* Caption;
    const char* UpdateCaption;
};
const TUpdateKindLook& UpdateKindLook(TUpdateKind kind);
// The grid columns a kind never shows; supervision: the project's supervision option.
std::vector<TTaskColumnId> HiddenColumns(TUpdateKind kind, bool supervision);
// The kinds whose destinations the deployment job keeps.
bool IsDispatchKind(TUpdateKind kind);
// The transfer or slot choice of a deployment kind, over a session of its
// own to the job's source; true for the kinds that read nothing.
bool TransferDispatchSource(const TUpdateManagerEnvironment& environment, TUpdateKind kind);

// ---- Firmware versions and update files

// A "require" list accepts a firmware version ("9.1" takes 9.0.x and 9.1.x).
bool RequireAccepts(const std::string& requireList, const std::string& version);
// The header check of a firmware update file (".maj") for a client.
bool IsUpdateFileValid(const TPath& path, const TClient& client);
// The resources offered to a client: newer versions of its branch, branding
// and model from the web list, or from the local list while the web list is empty.
std::vector<const TResourceItem*> CandidateVersions(const TResourceLists& lists, const TClient& client);
// ---- Backup and restore

// The restore settings' categories as shown on the info page.
std::string RestoreCategoriesText(const std::string& categories);
// A copy of the newest backup of the filtered list that an appliance of that
// command version can take (from the last to the first); null when none.
std::unique_ptr<TBackupFile> DefaultBackupFor(TProject& project, const TClient& client);

// The wizard of a kind (backup, restore, script) run on clients: true when
// confirmed, with the restore's "Reboot if needed" choice.
using TUpdateWizard =
    std::function<bool(TUpdateKind kind, const std::vector<TClient*>& clients, bool& rebootIfNeeded)>;

class TforUpdateManager : public TforViewForm {
    Q_OBJECT
public:
    TforUpdateManager(TView* view, const TUpdateManagerEnvironment& environment, QWidget* parent = nullptr);
    ~TforUpdateManager() override;

    // Sets the kind up and loads its tasks from the project's update list.
    void Initialize(TUpdateKind kind, bool rebootIfNeeded);

    int TaskKind() const override { return kind_; }
    TUpdateKind Kind() const { return kind_; }
    void RefreshView() override;
    void BeginViewUpdate() override;
    void EndViewUpdate() override;

    TBackupManager& Manager() { return *manager_; }
    TTaskDataSource& DataSource() { return *source_; }
    TCustomTask* TaskOfClient(int32_t clientId) const;
    // The task made for the client, or none (already there, unusable client).
    TCustomTask* CreateTaskFor(TClient* client);
    void ResetTasks();
    bool CheckBeforeRun();
    void UpdateAll();
    // Holds the run while the user is asked; yes stops it (true).
    bool AskStop();
    void RemoveSelected();
    void MoveSelected(bool up);
    void AddAllEnabled();
    // Rows of clients dragged from another grid: accepted when one of them is
    // a client that can have a task here; dropped, each gets its task.
    bool AcceptsDraggedClients(const QMimeData& data) const;
    void DropClients(const QMimeData& data);
    // The tasks and the kind's list take the order of the grid sorted by the column.
    void SortTasks(int column, Qt::SortOrder order);
    // Toggles the breakpoint of a task that has not started.
    void ToggleBreakPoint(int row);

    // Firmware rows.
    void ChooseDefaultVersion(TCustomTask* task);
    void ChooseDefaultVersions();
    void ReconcileStorage();
    void RefreshWebData(bool force);
    void DownloadMissingWebFiles();
    void StopUnready();
    // The "Update version" combo's items for a row: custom path, candidates, "Custom...".
    QStringList VersionChoices(int row) const;
    // The edited "Update version" of a row.
    void SetUpdateVersion(int row, const std::string& text);
    void ClearVersions();
    void SetCustomFile();
    // Asks for an update file for the selected rows; the default path when none suits them.
    TPath SelectVersionFile(const TPath& defaultPath);

    // The supervision window on the selected row's appliance (restore rows, supervision on).
    void ViewModifications();
    // The one selected and focused row's appliance when it has modified files.
    TClient* ModificationsClient() const;

    // Restore rows.
    void ScanBackups();
    void ChooseDefaultBackup(TBackupRestoreConfigTask& task);
    // Opens the category popup (column Backup) or the backup popup for the row.
    void EditBackupCell(int row, TTaskColumnId column);

    QTableView* Grid;
    QLabel* lblTitle;
    QPushButton *bReset, *bUpdate, *butUp, *butDown, *bCustomizeColumns, *bUpdateInfos, *butRefreshWebData,
        *btnViewModifications;
    QTabWidget* pcInfo;
    QWidget *tsConfigBackup, *tsConfigRestore, *tsConfigScript;
    QLabel *lblBackupComment, *lblValidateInfo, *lblRestoreCategories, *lblRestoreDate, *lblHaSync;
    QProgressBar* pbProgress;
    QTimer* timRefresh;
    QMenu* pmMain;

    // The questions and messages; tests answer them.
    std::function<bool(const std::string& question)> Ask;
    std::function<void(const std::string& text)> Inform;
    // Collects the information of the clients (the "Get infos" window).
    std::function<void(const std::vector<TClient*>& clients)> CollectInfos;
    // Fetches the update server's resource list, or downloads resources into the local repository.
    std::function<bool()> FetchWebList;
    std::function<bool(TResourceList& resources)> DownloadResources;
    // Asks for an update file (the default path given); empty when cancelled.
    std::function<TPath(const TPath& defaultPath)> AskUpdateFile;
    // The restore rows' popups: true when the choice was accepted.
    std::function<bool(TBackupRestoreConfigTask& task, const TSections& description, bool builtIn, bool advanced,
                       TCommandVersion version)>
        AskCategories;
    std::function<bool(TBackupRestoreConfigTask& task, std::unique_ptr<TBackupFile>& chosen)> AskBackup;
    // The kind's wizard, run by the info page's "Wizard" button.
    TUpdateWizard Wizard;

signals:
    void RunEnded();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ConfigureForKind();
    bool ViewModificationsOffered() const;
    void UpdateViewModifications();
    void ShowInfoPanel();
    void CreateManager();
    void FreeManager();
    void LoadTasks();
    void SyncTasks();
    void ClearTasks();
    std::unique_ptr<TTavrikConnectTask> MakeTask(TClient* client, bool chainHead);
    void TaskStateChanged(TCustomTask* task, uint8_t state);
    void ManagerStarted();
    void ManagerFinished();
    void RefreshChanged();
    void SetRunning(bool running);
    void UpdateInfos(bool allUnknown, bool all);
    void AddFirewalls();
    void GridDoubleClicked(const QModelIndex& index);
    void EditScriptCell(int row);
    void ShowPopupMenu(const QPoint& at);
    void CustomizeColumns();
    void RunWizard();
    bool Usable(const TClient* client) const;
    TUpdateList& UpdateList() const;
    TVersionUpdateItem* FirmwareItem(const TCustomTask* task) const;
    std::vector<int> SelectedRows() const;
    void SelectRow(int row);
    TPath BackupFolder() const;
    void RestoreTaskTakesFile(TBackupRestoreConfigTask& task);
    void UpdateItemStorage(TVersionUpdateItem& item, const TClient& client);

    TUpdateManagerEnvironment environment_;
    TUpdateKind kind_ = ukFirmware;
    // The grid's columns (order, hidden, widths) while its tasks are made again.
    QByteArray columnsState_;
    bool rebootIfNeeded_ = false;
    bool popupBusy_ = false;
    bool stoppedByUser_ = false;
    std::unique_ptr<TBackupManager> manager_;
    TTaskDataSource* source_ = nullptr;
    TUpdateGridModel* columns_ = nullptr;
    // The tasks that take a task's place when it ends done, made with it.
    std::mutex followersLock_;
    std::map<const TCustomTask*, std::unique_ptr<TCustomTask>> followers_;
};

// The backup, restore and script wizards on the environment's project.
TUpdateWizard KindWizards(const TUpdateManagerEnvironment& environment);

// The window of the kind: the open one brought forward, or a new one (the
// kind's wizard first when its list is empty: backup, restore, script; none:
// KindWizards).
TforUpdateManager* ShowUpdateManager(const TUpdateManagerEnvironment& environment, TUpdateKind kind,
                                     const std::vector<TClient*>& clients, TUpdateWizard wizard = {});

// The windows of the main window's project, settings, views and sessions, placed in its frame.
TUpdateManagerEnvironment TaskEnvironment(TforMain& main);
// The main window's administration entries open the update manager from now on.
void RegisterUpdateManager();
