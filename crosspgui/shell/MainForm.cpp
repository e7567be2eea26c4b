#include "crosspgui/shell/MainForm.h"

#include "crosspgui/common/AboutDialog.h"
#include "crosspgui/common/FocusBar.h"
#include "crosspgui/common/MDIChild.h"
#include "crosspgui/common/SysTrayApplication.h"
#include "crosspgui/shell/GeneralSettings.h"
#include "crosspgui/shell/MonitorConfig.h"
#include "crosspgui/shell/ProductInfo.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QGridLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QNetworkProxyFactory>
#include <QPushButton>
#include <QSplitter>
#include <QStatusBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <memory>

namespace {

MainForm* theMainForm = nullptr;

const QString SuiteVersion = QStringLiteral("9.1");

} // namespace

MainForm* MainForm::instance()
{
    if (!theMainForm)
        theMainForm = new MainForm;
    return theMainForm;
}

void MainForm::destroyInstance()
{
    delete theMainForm;
    theMainForm = nullptr;
}

QAction* MainForm::action(const char* name, const QString& text, const char* icon)
{
    auto* created = new QAction(QIcon(QLatin1String(icon)), text, this);
    created->setObjectName(QLatin1String(name));
    return created;
}

MainForm::MainForm()
    : trayMenu(this)
{
    QNetworkProxyFactory::setUseSystemConfiguration(true);
    MonitorConfig::instance();

    setObjectName(QStringLiteral("MainForm"));
    resize(635, 479);
    setWindowIcon(QIcon(QStringLiteral(":/Resources/16x16/monitor.png")));
    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("centralwidget"));
    central->setLayoutDirection(Qt::LeftToRight);
    auto* grid = new QGridLayout(central);
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setSpacing(6);
    grid->setContentsMargins(3, 3, 3, 3);
    auto* splitter = new QSplitter(Qt::Horizontal, central);
    splitter->setObjectName(QStringLiteral("mainSplitter"));
    splitter->setChildrenCollapsible(false);
    auto* tree = new QTreeWidget(splitter);
    tree->setObjectName(QStringLiteral("treeMenu"));
    tree->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Expanding);
    tree->setMinimumWidth(50);
    tree->setBaseSize(140, 0);
    tree->setMouseTracking(true);
    tree->setIconSize(QSize(32, 32));
    tree->setRootIsDecorated(false);
    tree->setUniformRowHeights(true);
    tree->setItemsExpandable(false);
    tree->setAlternatingRowColors(false);
    tree->setColumnCount(1);
    tree->setHeaderHidden(true);
    auto* frame = new QFrame(splitter);
    frame->setObjectName(QStringLiteral("MainFrame"));
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Raised);
    QSizePolicy framePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    framePolicy.setHorizontalStretch(1);
    frame->setSizePolicy(framePolicy);
    grid->addWidget(splitter, 0, 0);
    setCentralWidget(central);

    actionQuit = action("actionQuit", tr("&Quit"), ":/Resources/48x32/on-off.png");
    auto* actionAbout = action("actionAbout", tr("&About..."), ":/Resources/16x16/empty.png");
    actionShowApplication = action("actionShowApplication", tr("Show"), ":/Resources/16x16/maximize.png");
    actionHideApplication = action("actionHideApplication", tr("Hide"), ":/Resources/16x16/hide.png");
    connect(actionQuit, &QAction::triggered, this, &MainForm::on_actionQuit_triggered);
    connect(actionAbout, &QAction::triggered, this, &MainForm::on_actionAbout_triggered);
    connect(actionShowApplication, &QAction::triggered, this, &MainForm::on_actionShowApplication_triggered);
    connect(actionHideApplication, &QAction::triggered, this, &MainForm::on_actionHideApplication_triggered);

    QMenuBar* menus = menuBar();
    menus->setObjectName(QStringLiteral("menubar"));
    QMenu* menuFile = menus->addMenu(tr("&File"));
    menuFile->setObjectName(QStringLiteral("menuFile"));
    menuFile->setWindowTitle(tr("Monitor"));
    menuFile->addAction(actionQuit);
    QMenu* menuHelp = menus->addMenu(tr("?"));
    menuHelp->setObjectName(QStringLiteral("menuHelp"));
    menuHelp->addAction(actionAbout);

    trayMenu.setObjectName(QStringLiteral("menuSystemTray"));
    trayMenu.addAction(actionShowApplication);
    trayMenu.addAction(actionHideApplication);
    trayMenu.addSeparator();
    trayMenu.addAction(actionQuit);
    trayIcon.setContextMenu(&trayMenu);
    const QString title = productName() + QLatin1Char(' ') + SuiteVersion;
    trayIcon.setToolTip(title);
    trayIcon.setIcon(windowIcon());
    connect(&trayIcon, &QSystemTrayIcon::activated, this, &MainForm::systemTrayIconActivated);
    trayIcon.setVisible(true);

    setWindowTitle(title);

    area = new QMdiArea(frame);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    auto* frameLayout = new QVBoxLayout(frame);
    frameLayout->setContentsMargins(0, 0, 0, 0);
    frameLayout->addWidget(area);
    connect(area, &QMdiArea::subWindowActivated, this, &MainForm::subWindowActivated);

    bar = new FocusBar(area, tr("Windows"), this);
    addToolBar(Qt::BottomToolBarArea, bar);

    splitter->setSizes({143, 1});
    statusBar()->setObjectName(QStringLiteral("statusbar"));
    statusBar()->hide();
    connect(qApp, &QCoreApplication::aboutToQuit, this, &MainForm::appAboutToQuit);
    if (SysTrayApplication* application = SysTrayApplication::instance())
        connect(application, &SysTrayApplication::messageReceived, this, &MainForm::anotherMonitorMessageReceived);
}

MainForm::~MainForm()
{
    delete area;
}

void MainForm::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    actionHideApplication->setVisible(true);
    actionShowApplication->setVisible(false);
    trayMenu.setDefaultAction(actionHideApplication);
}

void MainForm::hideEvent(QHideEvent* event)
{
    wasMaximized = isMaximized();
    actionShowApplication->setVisible(true);
    actionHideApplication->setVisible(false);
    trayMenu.setDefaultAction(actionShowApplication);
    QMainWindow::hideEvent(event);
    emit trayHideSignal();
}

void MainForm::on_actionShowApplication_triggered()
{
    if (wasMaximized)
        showMaximized();
    else
        showNormal();
    if (QMdiSubWindow* active = area->activeSubWindow(); active && active->isMaximized()) {
        active->showNormal();
        active->showMaximized();
    }
}

void MainForm::on_actionHideApplication_triggered()
{
    hide();
}

void MainForm::raiseIfShown()
{
    if (isVisible() && !isMinimized()) {
        raise();
        activateWindow();
    }
}

void MainForm::systemTrayIconActivated(QSystemTrayIcon::ActivationReason reason)
{
    if (reason == QSystemTrayIcon::DoubleClick) {
        if (QAction* defaultAction = trayMenu.defaultAction())
            defaultAction->trigger();
        raiseIfShown();
    } else if (reason == QSystemTrayIcon::Trigger) {
        if (isVisible())
            hide();
        else
            on_actionShowApplication_triggered();
    }
}

void MainForm::anotherMonitorMessageReceived(const QString& message)
{
    if (message != QLatin1String("raise"))
        return;
    on_actionShowApplication_triggered();
    raiseIfShown();
}

bool MainForm::confirmQuit()
{
    QMessageBox box(QMessageBox::Question, tr("Confirmation"), tr("Do you want to quit the application?"),
                    QMessageBox::NoButton, this);
    QPushButton* yes = box.addButton(tr("Yes"), QMessageBox::YesRole);
    QPushButton* no = box.addButton(tr("No"), QMessageBox::NoRole);
    box.setDefaultButton(yes);
    box.setEscapeButton(no);
    box.exec();
    return box.clickedButton() == yes;
}

void MainForm::on_actionQuit_triggered()
{
    quitRequested = false;
    if (!confirmQuit())
        return;
    quitRequested = true;
    if (close())
        QApplication::closeAllWindows();
}

void MainForm::closeEvent(QCloseEvent* event)
{
    GeneralSettings* general = MonitorConfig::instance()->generalSettings();
    if (!quitRequested && (general->systrayReduction() || !confirmQuit())) {
        event->ignore();
        hide();
        return;
    }
    QApplication::setQuitOnLastWindowClosed(true);
    event->accept();
    trayIcon.hide();
    QMainWindow::closeEvent(event);
    general->setGeometry(saveGeometry());
    general->setMaximized(windowState().testFlag(Qt::WindowMaximized));
    MonitorConfig::instance()->saveAll();
}

void MainForm::on_actionAbout_triggered()
{
    AboutDialog dialog(this, productBanner(), QPixmap(QStringLiteral(":/Resources/splash.png")));
    dialog.exec();
}

void MainForm::appAboutToQuit()
{
    const QList<QMdiSubWindow*> windows = area->subWindowList(QMdiArea::CreationOrder);
    for (QMdiSubWindow* window : windows)
        delete window->widget();
}

void MainForm::subWindowActivated(QMdiSubWindow* subWindow)
{
    if (auto* child = subWindow ? qobject_cast<MDIChild*>(subWindow->widget()) : nullptr)
        bar->focusMDIChild(child, true);
}
