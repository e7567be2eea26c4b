#include "crosspgui/shell/MainForm.h"

#include "crosspgui/addressbook/AddressBook.h"
#include "crosspgui/addressbook/AddressBookDialog.h"
#include "crosspgui/common/AboutDialog.h"
#include "crosspgui/common/FocusBar.h"
#include "crosspgui/common/MDIChild.h"
#include "crosspgui/common/MenuItem.h"
#include "crosspgui/common/MessageDialogs.h"
#include "crosspgui/common/SysTrayApplication.h"
#include "crosspgui/common/TreeWidgetMenu.h"
#include "crosspgui/connection/ConnDispatcher.h"
#include "crosspgui/shell/CommandLineSecrets.h"
#include "crosspgui/shell/GeneralSettings.h"
#include "crosspgui/shell/MonitorConfig.h"
#include "crosspgui/shell/ProductInfo.h"
#include "crosspgui/shell/TeardownSteps.h"
#include "crosspgui/shell/TrustSettings.h"
#include "securechannel/fwcrypto.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QKeyEvent>
#include <QGridLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QNetworkProxyFactory>
#include <QPushButton>
#include <QSplitter>
#include <QStatusBar>
#include <QTimer>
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

    auto* actionAddressBook = action("actionAddressBook", tr("&Address book..."), ":/Resources/16x16/address_book.png");
    // The forms behind these entries are not part of this program yet.
    auto* actionDirectConnection =
        action("actionDirectConnection", tr("&Direct connection..."), ":/Resources/16x16/plus.png");
    auto* actionSettings = action("actionSettings", tr("&Application settings..."), ":/Resources/16x16/settings.png");
    auto* actionDefaultMonitoringSettings = action("actionDefaultMonitoringSettings",
                                                   tr("&Default monitoring settings..."), ":/Resources/16x16/monitoring.png");
    auto* actionLaunchManager =
        action("actionLaunchManager", tr("Launch configuration application..."), ":/Resources/16x16/manager.png");
    auto* actionLaunchLogdesk = action("actionLaunchLogdesk", tr("Launch Tavrik TALLYRA..."), ":/Resources/16x16/logdesk.png");
    auto* actionHelp = action("actionHelp", tr("Help"), ":/Resources/16x16/about.png");
    actionHelp->setIconVisibleInMenu(true);
    actionHelp->setShortcut(QKeySequence(Qt::Key_F1));
    actionHelp->setShortcutContext(Qt::ApplicationShortcut);
    for (QAction* unavailable : {actionDirectConnection, actionSettings, actionDefaultMonitoringSettings,
                                 actionLaunchManager, actionLaunchLogdesk, actionHelp})
        unavailable->setEnabled(false);
    actionQuit = action("actionQuit", tr("&Quit"), ":/Resources/48x32/on-off.png");
    auto* actionAbout = action("actionAbout", tr("&About..."), ":/Resources/16x16/empty.png");
    connect(actionAddressBook, &QAction::triggered, this, &MainForm::on_actionAddressBook_triggered);
    actionShowApplication = action("actionShowApplication", tr("Show"), ":/Resources/16x16/maximize.png");
    actionHideApplication = action("actionHideApplication", tr("Hide"), ":/Resources/16x16/hide.png");
    connect(actionQuit, &QAction::triggered, this, &MainForm::on_actionQuit_triggered);
    connect(actionAbout, &QAction::triggered, this, &MainForm::on_actionAbout_triggered);
    connect(actionShowApplication, &QAction::triggered, this, &MainForm::on_actionShowApplication_triggered);
    connect(actionHideApplication, &QAction::triggered, this, &MainForm::on_actionHideApplication_triggered);

    QMenuBar* menubar = menuBar();
    menubar->setObjectName(QStringLiteral("menubar"));
    QMenu* menuFile = menubar->addMenu(tr("&File"));
    menuFile->setObjectName(QStringLiteral("menuFile"));
    menuFile->setWindowTitle(tr("Monitor"));
    menuFile->addAction(actionAddressBook);
    menuFile->addAction(actionDirectConnection);
    menuFile->addSeparator();
    menuFile->addAction(actionSettings);
    menuFile->addAction(actionDefaultMonitoringSettings);
    menuFile->addSeparator();
    menuFile->addAction(actionQuit);
    menuWindows = menubar->addMenu(tr("&Windows"));
    menuWindows->setObjectName(QStringLiteral("menuWindows"));
    QMenu* menuApplications = menubar->addMenu(tr("Applications"));
    menuApplications->setObjectName(QStringLiteral("menuApplications"));
    menuApplications->addAction(actionLaunchManager);
    menuApplications->addAction(actionLaunchLogdesk);
    QMenu* menuHelp = menubar->addMenu(tr("?"));
    menuHelp->setObjectName(QStringLiteral("menuHelp"));
    menuHelp->addAction(actionHelp);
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

    initialiseCryptography();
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

    buildTree(tree);
    connect(menuWindows, &QMenu::aboutToShow, this, &MainForm::constructWindowsMenu);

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

void MainForm::initialiseCryptography()
{
    const QString caFile = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("tavrik.ca"));
    if (!QFile::exists(caFile))
        MessageDialogs::error(this, tr("Application do not find \"tavrik.ca\" file. Communication will not run."),
                              tr("File missing"));
    fw_libcrypto_init(QFile::encodeName(caFile).constData());
    setTeardownStep(TeardownStep::CryptoLibrary, &fw_libcrypto_free);
    TrustSettings::load(*MonitorConfig::instance()->settings()).apply();
}

void MainForm::buildTree(QTreeWidget* tree)
{
    menus = new TreeWidgetMenu(tree, MainMenu::table());
    menus->setParent(this);
    connect(menus, &TreeWidgetMenu::setResources, &mainMenu, &MainMenu::on_treeWidgetMenu_setResources);
    menus->build();
    menus->setEntryVisible(MonitorConfig::instance()->generalSettings()->consoleVisible(), MainMenu::Console);
    applyEnabling(false);
    connect(tree, &QTreeWidget::itemClicked, this, &MainForm::onMainMenuItemClicked);
    tree->installEventFilter(this);
    tree->setContextMenuPolicy(Qt::ActionsContextMenu);
}

void MainForm::applyEnabling(bool connected)
{
    menus->setAllDisabled(!connected);
    if (!connected) {
        menus->setEntryDisabled(false, MainMenu::DataSources);
        menus->setEntryDisabled(true, MainMenu::Console);
    }
    // A view whose window this program lacks is never enabled.
    for (MenuItem* level : {MainMenu::table(), menus->entryOf(MainMenu::DataSources)->children,
                            menus->entryOf(MainMenu::LogSpace)->children}) {
        for (MenuItem* entry = level; entry->id != 0; ++entry) {
            if ((entry->flag & 0xFF) == 0 && entry->item)
                TreeWidgetMenu::setItemDisabled(true, entry->item);
        }
    }
    if (connected) {
        QTreeWidget* tree = findChild<QTreeWidget*>(QStringLiteral("treeMenu"));
        tree->setRootIsDecorated(true);
        tree->setRootIsDecorated(false);
    }
}

void MainForm::setClientsConnected(bool connected)
{
    if (connected == anyConnected || !menus)
        return;
    anyConnected = connected;
    applyEnabling(connected);
}

void MainForm::onMainMenuItemClicked(QTreeWidgetItem* item, int)
{
    if (!item->flags().testFlag(Qt::ItemIsEnabled))
        menus->select(MainMenu::DataSources);
}

bool MainForm::eventFilter(QObject* watched, QEvent* event)
{
    auto* tree = qobject_cast<QTreeWidget*>(watched);
    if (tree && event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Return &&
        tree->currentItem()) {
        onMainMenuItemClicked(tree->currentItem(), 0);
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainForm::constructWindowsMenu()
{
    menuWindows->clear();
    menuWindows->addAction(QIcon(QStringLiteral(":/Resources/16x16/maximize.png")), tr("&Maximize"), this,
                           &MainForm::maximizeActiveWindow);
    menuWindows->addAction(QIcon(QStringLiteral(":/Resources/16x16/cascade.png")), tr("&Cascade"), this,
                           &MainForm::cascadeWindows);
    menuWindows->addAction(QIcon(QStringLiteral(":/Resources/16x16/tile.png")), tr("&Tile"), this,
                           &MainForm::tileWindows);
}

void MainForm::maximizeActiveWindow()
{
    if (QMdiSubWindow* active = area->activeSubWindow())
        active->showMaximized();
}

void MainForm::cascadeWindows()
{
    area->cascadeSubWindows();
}

void MainForm::tileWindows()
{
    area->tileSubWindows();
}

void MainForm::afterShowEvent()
{
    if (startupDone)
        return;
    GeneralSettings* general = MonitorConfig::instance()->generalSettings();
    AddressBook::create(QStringLiteral("9.1"), general->addressBookPath());
    setTeardownStep(TeardownStep::AddressBook, &AddressBook::destroyInstance);
    connect(AddressBook::instance(), &AddressBook::fileChanged, this, &MainForm::addressBookFileChanged);
    if (const QString password = CommandLineSecrets::startup().addressBookPassword; !password.isEmpty())
        AddressBook::instance()->open(true, password);
    ConnDispatcher::createInstance(1, SuiteVersion, QThread::IdlePriority);
    startupDone = true;
}

void MainForm::on_actionAddressBook_triggered()
{
    AddressBookDialog dialog(false, this, MonitorConfig::instance()->settings());
    dialog.openAddressBook(false, {});
}

void MainForm::addressBookFileChanged()
{
    if (isMinimized()) {
        addressBookReloadPending = true;
        return;
    }
    AddressBook::instance()->open(true, QString());
}

void MainForm::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    actionHideApplication->setVisible(true);
    actionShowApplication->setVisible(false);
    trayMenu.setDefaultAction(actionHideApplication);
    QTimer::singleShot(0, this, &MainForm::afterShowEvent);
    if (addressBookReloadPending) {
        addressBookReloadPending = false;
        addressBookFileChanged();
    }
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
    delete menus;
    menus = nullptr;
}

void MainForm::subWindowActivated(QMdiSubWindow* subWindow)
{
    if (auto* child = subWindow ? qobject_cast<MDIChild*>(subWindow->widget()) : nullptr)
        bar->focusMDIChild(child, true);
}
