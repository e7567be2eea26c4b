#pragma once

#include <QMainWindow>
#include <QMenu>
#include <QSystemTrayIcon>

#include "crosspgui/shell/MainMenu.h"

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
class MainForm : public QMainWindow
{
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

signals:
    void trayHideSignal();

public slots:
    void on_actionAddressBook_triggered();
    void on_actionQuit_triggered();
    void on_actionAbout_triggered();
    void on_actionShowApplication_triggered();
    void on_actionHideApplication_triggered();
    void appAboutToQuit();
    void onMainMenuItemClicked(QTreeWidgetItem* item, int column);
    void constructWindowsMenu();
    void maximizeActiveWindow();
    void cascadeWindows();
    void tileWindows();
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
    void buildTree(QTreeWidget* tree);
    // Every entry disabled but Firewalls, as long as no appliance is connected.
    void applyEnabling(bool connected);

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
    bool wasMaximized = false;
    bool quitRequested = false;
    bool startupDone = false;
    bool anyConnected = false;
    bool addressBookReloadPending = false;
};
