#pragma once

// The console's main window: the frame of the view windows with the main
// menu, the dockable tool bars, the item selector, the bar of open windows
// and the status bar. One window serves both application modes: global mode
// (projects of many appliances) and manager mode (one appliance).

#include "console/project/OAppParams.h"
#include "console/shell/OView.h"

#include <QMainWindow>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class QAction;
class QButtonGroup;
class QDockWidget;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QTimer;
class QToolBar;
class QToolButton;
class TAppParams;
class TGlobalConfig;
class TdmResources;
struct TLoginData;
class TDesktop;
class TFileLock;
class TEntity;
class TProject;
class TSessionList;
class TMonitorPanel;
class TStatusGauge;
class TTCPClientList;
class TTcpClientItem;
class TTranslator;
class TViewContext;
class TforViewForm;
class TfrmTopoToolbar;
class TMainMonitor;

class TforMain : public QMainWindow {
    Q_OBJECT
public:
    TforMain(bool globalMode, QWidget* parent = nullptr);
    ~TforMain() override;

    bool GlobalMode() const { return global_; }

    // The status-bar gauge; ignored when maximum is below position.
    void SetProgress(bool visible, int position, int maximum);
    // Global mode only.
    void SetStatusText(const std::string& text);
    // Firewall and Maintenance; Applications too, but never in global mode.
    void ShowManagerMenus(bool visible);
    void EnableConnectedCommands(bool enabled);
    void EnableAddressBookCommand(bool enabled);
    void ApplyWebMode(bool offline);
    void EnableChangePassword(bool enabled);
    // Nests: while locked, the save commands are disabled.
    void LockSave(bool locked);
    // Docks or floats the tool bars and the item selector as the desktop layout says.
    void ApplyDesktop();
    TDesktop& Desktop() { return *desktop_; }

    // The window of a view kind, made by the part of the program that has it;
    // the view menu and tool bar leave a kind without one disabled.
    using TViewWindowMaker = std::function<TforViewForm*(TforMain& main, TView& view)>;
    static void RegisterViewWindow(TViewType kind, TViewWindowMaker maker);
    static bool HasViewWindow(TViewType kind);
    // The task windows of the administration entries, one per update-manager
    // kind, opened by the part of the program that has them; without one the
    // entries stay disabled.
    using TTaskWindowOpener = std::function<void(TforMain& main, int kind)>;
    static void RegisterTaskWindows(TTaskWindowOpener opener);
    TViewContext& Views() { return *views_; }
    // Brings the view of the kind up (making it, in global mode, when there is
    // none), or closes its window.
    void DisplayView(TViewType type, bool show);
    // Z-order ranks from the active view window backwards.
    void RenumberViews();

    // The start once the window shows: the command line's project; in manager
    // mode the manager view, connected when the command line gives a whole
    // login; in global mode without a project, the start choice. False when
    // the user chose to leave. Then "Check for update..." is enabled unless
    // the web site is offline.
    bool FirstActivation(const TAppParams& params, TGlobalConfig& config, TdmResources* resources);
    // Connects a manager view with a login; set by the part of the program that has the view.
    static std::function<bool(TforViewForm& view, const TLoginData& login)>& ManagerConnector();
    // The start choice (a TBeginChoice) and the project open dialog; tests put their own in place.
    std::function<uint8_t(const TPath& lastProject)> AskStartChoice;
    std::function<TPath()> AskProjectFile;
    TSessionList* Sessions() const { return sessions_; }
    TTCPClientList* Threads() const { return threads_; }
    const TGlobalConfig* Config() const { return config_; }
    TGlobalConfig* Config() { return config_; }
    // The periodic collection of global mode, made with the session callbacks; none in manager mode.
    TMainMonitor* Monitor() const { return monitor_.get(); }
    // "St&art Monitor" and "&Stop monitor" of the monitor panel's popup.
    void StartMonitor();
    void StopMonitor();

    // The sessions' questions are answered by this window from now on.
    void InstallSessionCallbacks(TTCPClientList& threads, TSessionList& pool);
    // Every first sight of an appliance's serial and every change of it is confirmed by the user.
    bool ConfirmApplianceSerial(const std::string& host, const std::string& serial);
    // Global mode manages command versions 2 to 9 only.
    bool AcceptCommandVersion(int version) const;
    // The appliance asks for a new administrator password: a silent (or no)
    // thread gets an empty password and true; otherwise the user enters it twice
    // (true with it) or cancels (false, empty).
    bool AskNewAdminPassword(const TTcpClientItem* thread, std::string& newPassword);
    // The serial question (warning: the serial changed); tests put their own in place.
    std::function<bool(const std::string& message, bool warning)> AskSerial;

    // A view window shown in the frame, with its button on the window bar.
    QMdiSubWindow* AddViewForm(TforViewForm* form, TViewType type);
    // The view form events (TViewEvent bits).
    void ViewFormChanged(TforViewForm& form, uint8_t events);

    // Project kinds the open operations take.
    enum TProjectFileKind { pkProject = 0, pkAddressBook = 1 };
    // Non-zero when the file was loaded. With keep set (global mode), a failed
    // load leaves the current project as it is.
    int OpenProject(int kind, const TPath& path, bool keep, const std::string& password);
    // Makes the project current (none: a new, empty project).
    void ActivateProject(std::unique_ptr<TProject> project);
    // True when the caller may drop the current project.
    bool ConfirmSaveProject();
    // The user's session ends: a modified project is offered for saving, and
    // the end goes on unless the user cancels.
    bool AllowSessionEnd();
    bool SaveProject();
    bool SaveProjectAs(const TPath& path, const std::string& password);
    // The save dialog, then the password of the chosen file.
    bool AskSaveProjectAs();
    // Bit 1 the open views, bit 2 the desktop layout.
    bool SaveProjectSettings(int parts);
    void UpdateCaption();
    TProject& Project() { return *project_; }
    // The import window over the file; the views refreshed when appliances were added.
    void ImportFirewallFile(const TPath& path);
    // After the project options were confirmed: the monitor follows a changed
    // period, the views and the web mode the other options.
    void ProjectOptionsChanged(int32_t previousFrequency);
    // The appliances read from a file added with new identifiers, the gauge renewed every 100.
    void AddImportedClients(std::vector<std::unique_ptr<class TClient>> clients);

    // The automatic update check by UpdateCheckType: 1 at every start, 2
    // daily, 3 weekly, 4 monthly since LastUpdateDate, any other value never.
    bool IsUpdateCheckDue() const;
    // The update window for a newer console; true when it closed with a
    // proved installer and this window closed so that it can be installed.
    bool CheckForUpdate();

    // The user's answers; tests put their own in place.
    std::function<bool(const TPath& fileName, std::string& password)> AskPassword;
    std::function<void(const std::string& text, uint8_t kind)> ShowMessage;
    std::function<int(const std::string& question)> AskYesNoCancel;   // an mr... result
    // Each change of the status-bar gauge, for whoever follows it.
    std::function<void(bool visible, int position, int maximum)> OnProgress;

    // Fixed-width caption of a window-bar button: cut with "..." or padded.
    static QString WindowButtonCaption(const QString& caption, int letters);

    // Designed controls, by their names.
    QMdiArea* mdiArea;
    QToolBar *tbFile, *tbWindowsPo, *tbViews, *tbAdmins, *tbWindows;
    QDockWidget* dwTopoToolbar;
    TfrmTopoToolbar* frmTopoToolbar;
    QLabel* panAborting;
    QMenu *miFile, *miView, *miProject, *miFirewall, *miMaintenance, *miApplications, *miAdminTasks, *miOptions,
        *miWindows, *miHelp;
    QAction *acNewProject, *acOpen, *acSave, *acSaveAs, *acDisconnect, *acAddressBook, *acImportAddressBook,
        *acImportFirewalls, *acExportFirewalls, *acQuit, *acFlatView, *acTopoView, *acTopoToolbar,
        *acChangePassword, *acProjectOptions, *acPreferences, *acTileHorizontal, *acTileVertical, *acArrange,
        *acCascade, *acHelp, *acCheckUpdate, *acAbout;
    QMenu* pmMonitor;
    QAction *acStartMonitor, *acStopMonitor;
    QMenu* pmToolButton;
    QTimer* timToolButton;
    TTranslator* Translator;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The project the first activation starts with; false when the user chose to leave.
    bool OpenFirstProject(const TAppParams& params, TGlobalConfig& config, TdmResources* resources);
    // LastUpdateDate := today, written to the settings file at once.
    void KeepUpdateCheckDate();
    // The settings file written now; a failure is said in a warning.
    void SaveSettingsFile();
    // The project the next start offers (none: empty) and, with one, the folder of the file dialogs.
    void RememberProject(const TPath& file);
    // Where the project dialogs start.
    QString ProjectFolder() const;
    void CreateMenus();
    // An administration entry of a task window (tag: the entry's number, the
    // update-manager kind plus one; 0 for firmware updates).
    QAction* AddTaskEntry(QMenu* menu, const char* caption, int tag);
    void CreateToolBars();
    void CreateTopoToolbar();
    void CreateStatusBar();
    void ApplyAppModeVisibility();
    void CreateViewContext();
    void ShowLoadedViews();
    void LayoutWindows(int how);
    QToolButton* ButtonOf(TforViewForm* form) const;
    void PressButton(QToolButton* button);
    void WindowButtonClicked(QToolButton* button);

    void InstallProjectHandling();
    bool LoadProjectFile(TProject& project, int kind, std::string password, const TPath& path);
    bool SaveProjectTo(const TPath& path, const std::string& password);
    // A save took in what another program changed in the book: the entities of
    // the entries it removed leave the views as a deletion takes them, and the
    // views show the rest once the save is done.
    void BookChangedElsewhere(const std::vector<TEntity*>& removed);
    void LockProjectFile(bool lock, const TPath& path);
    void ShowLoadFailure(int32_t result, const TPath& path);
    // Once a run, after a project opened in global mode: asks whether to
    // check for a newer console when the check is due and the web site is on.
    void AutomaticUpdateCheck();
    // The monitor panel's text and the popup's items after a change of the monitor's flags.
    void MonitorStateChanged(uint8_t flags);
    void ShowMonitorPopup(const QPoint& at);

    bool global_;
    std::unique_ptr<TDesktop> desktop_;
    std::unique_ptr<TProject> project_;
    std::unique_ptr<TViewContext> views_;
    std::unique_ptr<TMainMonitor> monitor_;   // ends before the project it collects
    TSessionList* sessions_ = nullptr;
    TTCPClientList* threads_ = nullptr;
    TGlobalConfig* config_ = nullptr;   // the settings file, saved on close
    TApplicationMode appMode_ = amGlobal;   // of the command line
    std::unique_ptr<TFileLock> projectLock_;
    int saveLock_ = 0;
    bool updateCheckPending_ = true;   // the automatic update check of this run is still to come
    TMonitorPanel* monitorPanel_ = nullptr;
    QLabel *statusPanel_ = nullptr, *webPanel_ = nullptr;
    TStatusGauge* gauge_;
    QButtonGroup* windowButtons_;
    std::map<TforViewForm*, QToolButton*> buttons_;
    QToolButton* popupButton_ = nullptr;
    QAction* manager_separator_ = nullptr;
};
