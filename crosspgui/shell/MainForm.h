#pragma once

#include <QMainWindow>
#include <QMenu>
#include <QSystemTrayIcon>

#include <optional>

#include "crosspgui/data/ClientSelection.h"
#include "crosspgui/shell/MainMenu.h"

class CustomMDIChild;
class DataSourceDialog;
class FocusBar;
class QAction;
class QMdiArea;
class QMdiSubWindow;
class QTreeWidget;
class QTreeWidgetItem;
class TreeWidgetMenu;

// The monitor's one top-level window: the MDI area of the view windows with
// the focus bar along its bottom, the tree of views beside it, the menu bar
// and the tray icon. It owns the user's exits: hiding to the tray, the quit
// confirmation and saving the window geometry.
class MainForm : public QMainWindow {
    Q_OBJECT
public:
    static MainForm* instance();
    static void destroyInstance();

    QMdiArea* mdiArea() const { return area; }
    FocusBar* focusBar() const { return bar; }
    TreeWidgetMenu* menuController() const { return menus; }

    // Called whenever the set of connected appliances may have changed: true
    // while at least one appliance is registered.
    void setClientsConnected(bool connected);

    // The open or a new window of the view for the selection; with none
    // given, that of the active window or the user's choice. Null when
    // nothing opens.
    CustomMDIChild* openView(qint32 code, const ClientSelection& selection);
    // Null for a view whose window is not part of this program.
    CustomMDIChild* createView(qint32 code, const ClientSelection& selection);
    CustomMDIChild* findView(qint32 code, const ClientSelection& selection);
    void addSubWindow(CustomMDIChild* window);
    // None registered: none; one: that one; several: the appliance chooser
    // (cancelled is set when the user cancels it).
    ClientSelection chooseClient(QWidget* parent, bool allowAll, bool* cancelled = nullptr);
    static bool allowsAllSelection(qint32 code);
    // Shows the one data-source window, adding it to the area the first time.
    DataSourceDialog* showDataSources();

    // The configuration of an appliance: its web administration from
    // command-set version 8 on, else the configuration program; without an
    // appliance the configuration program alone.
    void launchAdminApp(const ClientId& client);
    // The folder the suite's other programs are started from (the monitor's own by default).
    void setProgramFolder(const QString& folder) { programFolder = folder; }

signals:
    void trayHideSignal();

public slots:
    void on_actionDirectConnection_triggered();
    void on_actionAddressBook_triggered();
    void on_actionSettings_triggered();
    void on_actionQuit_triggered();
    void on_actionDefaultMonitoringSettings_triggered();
    void on_actionAbout_triggered();
    void on_actionShowApplication_triggered();
    void on_actionHideApplication_triggered();
    void on_actionLaunchLogdesk_triggered();
    void on_actionLaunchManager_triggered();
    void on_actionHelp_triggered();
    void appAboutToQuit();
    void onMainMenuItemClicked(QTreeWidgetItem* item, int column);
    void constructWindowsMenu();
    void maximizeActiveWindow();
    void cascadeWindows();
    void tileWindows();
    void actionWindowClicked(QWidget* window);
    void mdiChildUpdating(QWidget* window);
    void mdiChildUpdated(QWidget* window);
    void updateMDIChildTitle(QWidget* window);
    void closeWindowsWithFocusedMenuType();
    void closeWindowsOfGroupName();
    void duplicateCurrentWindow();
    void duplicateMDIChild(QWidget* window);
    void clientIdRemoving(const ClientId& client);
    void systemTrayIconActivated(QSystemTrayIcon::ActivationReason reason);
    void subWindowActivated(QMdiSubWindow* subWindow);
    void afterShowEvent();
    void addressBookFileChanged();
    void anotherMonitorMessageReceived(const QString& message);

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    MainForm();
    ~MainForm() override;

    bool confirmQuit();
    void raiseIfShown();
    QAction* action(const char* name, const QString& text, const char* icon);
    void initialiseCryptography();
    // The appliance chosen for a launcher: an empty id when none is
    // connected, nothing when the user cancelled the chooser.
    std::optional<ClientId> chooseLaunchAppliance();
    void buildTree(QTreeWidget* tree);
    // The width that shows every entry of the tree with its icon and indentation.
    static int treeWidthForEntries(const QTreeWidget* tree);
    // Every entry disabled but Firewalls, as long as no appliance is connected.
    void applyEnabling(bool connected);
    CustomMDIChild* activeView() const;
    QList<CustomMDIChild*> views() const;
    static QString groupName(const CustomMDIChild* window);
    // Where the communication log goes, as a tray message, while it is written.
    void showCommLogNotice();

    QSystemTrayIcon trayIcon;
    QMenu trayMenu;
    QMdiArea* area = nullptr;
    TreeWidgetMenu* menus = nullptr;
    MainMenu mainMenu;
    FocusBar* bar = nullptr;
    QMenu* menuWindows = nullptr;
    QAction* actionQuit = nullptr;
    QAction* actionShowApplication = nullptr;
    QAction* actionHideApplication = nullptr;
    QString programFolder;
    bool wasMaximized = false;
    bool quitRequested = false;
    bool startupDone = false;
    bool anyConnected = false;
    bool addressBookReloadPending = false;
};
