#pragma once

#include <QMainWindow>
#include <QMenu>
#include <QSystemTrayIcon>

class FocusBar;
class QAction;
class QMdiArea;
class QMdiSubWindow;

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

signals:
    void trayHideSignal();

public slots:
    void on_actionQuit_triggered();
    void on_actionAbout_triggered();
    void on_actionShowApplication_triggered();
    void on_actionHideApplication_triggered();
    void appAboutToQuit();
    void systemTrayIconActivated(QSystemTrayIcon::ActivationReason reason);
    void subWindowActivated(QMdiSubWindow* subWindow);
    void anotherMonitorMessageReceived(const QString& message);

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    MainForm();
    ~MainForm() override;

    bool confirmQuit();
    void raiseIfShown();
    QAction* action(const char* name, const QString& text, const char* icon);

    QSystemTrayIcon trayIcon;
    QMenu trayMenu;
    QMdiArea* area = nullptr;
    FocusBar* bar = nullptr;
    QAction* actionQuit = nullptr;
    QAction* actionShowApplication = nullptr;
    QAction* actionHideApplication = nullptr;
    bool wasMaximized = false;
    bool quitRequested = false;
};
