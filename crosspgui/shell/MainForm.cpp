/*
 * Builds the main window of the monitor and runs it from start to quit: the tree of views, the
 * area of sub-windows, the tray icon and the start-up of address book and connections. A click in
 * the tree goes through openView(), which settles the appliance, then reuses a matching view or
 * has createView() make one and addSubWindow() wire it. Connection state reaches
 * setClientsConnected(), which enables the tree. The constructor builds the widgets, while
 * afterShowEvent() creates the dispatcher after the first show. Closing hides the window unless
 * quitting was requested or confirmed.
 */
#include "crosspgui/shell/MainForm.h"

#include "crosspgui/addressbook/AddressBook.h"
#include "crosspgui/addressbook/AddressBookDialog.h"
#include "crosspgui/common/AboutDialog.h"
#include "crosspgui/common/ApplicationDebug.h"
#include "crosspgui/common/FocusBar.h"
#include "crosspgui/common/MDIChild.h"
#include "crosspgui/common/MenuItem.h"
#include "crosspgui/common/MessageDialogs.h"
#include "crosspgui/common/SysTrayApplication.h"
#include "crosspgui/common/TreeWidgetMenu.h"
#include "crosspgui/common/WindowHelpers.h"
#include "crosspgui/common/CommLog.h"
#include "crosspgui/connection/ConnDispatcher.h"
#include "crosspgui/dashboard/DashboardDialog.h"
#include "crosspgui/data/ClientIdManager.h"
#include "crosspgui/datasource/DataSourceDialog.h"
#include "crosspgui/datasource/DataSourceModel.h"
#include "crosspgui/datasource/DirectConnectDialog.h"
#include "crosspgui/ipsec/VPNTunnelsDialog.h"
#include "crosspgui/ipsec/VpnPolicyDialog.h"
#include "crosspgui/pvm/PvmListDialog.h"
#include "crosspgui/shell/ClientChooserDialog.h"
#include "crosspgui/shell/MainViewOpener.h"
#include "crosspgui/common/CommandLineSecrets.h"
#include "crosspgui/data/CustomMDIChild.h"
#include "crosspgui/common/GeneralSettings.h"
#include "crosspgui/data/MonitorConfig.h"
#include "crosspgui/common/ProductInfo.h"
#include "crosspgui/common/TeardownSteps.h"
#include "crosspgui/common/TrustSettings.h"
#include "crosspgui/systemviews/HardwareDialog.h"
#include "crosspgui/systemviews/LivefeedDialog.h"
#include "crosspgui/systemviews/LogDialog.h"
#include "crosspgui/systemviews/LogSpaceDialog.h"
#include "crosspgui/systemviews/MonLogsDialog.h"
#include "crosspgui/systemviews/ServicesDialog.h"
#include "crosspgui/tools/AppLauncher.h"
#include "crosspgui/tools/ConsoleDialog.h"
#include "crosspgui/tools/HelpDialog.h"
#include "crosspgui/tools/MonitoringParamsDialog.h"
#include "crosspgui/tools/SettingsFormDialog.h"
#include "crosspgui/trafficviews/DynamicListDialog.h"
#include "crosspgui/trafficviews/FilteringDialog.h"
#include "crosspgui/trafficviews/HostsDialog.h"
#include "crosspgui/trafficviews/InterfacesDialog.h"
#include "crosspgui/trafficviews/QoSDialog.h"
#include "crosspgui/trafficviews/UsersDialog.h"
#include "securechannel/fwcrypto.h"
#include "platform/ThreadPriority.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QGridLayout>
#include <QKeyEvent>
#include <QMap>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QNetworkProxyFactory>
#include <QPushButton>
#include <QSettings>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>
#include <optional>

namespace {

// Made by the first instance() call and deleted by destroyInstance(), which resets it to null; an
// instance() call after that would build a second main window.
MainForm* theMainForm = nullptr;
// The views open each other in the main window from the program's start on.
MainViewOpener viewOpener;
// How often a changed address book waits for the open dialogs to close.
constexpr int kBookReloadRetryMs = 500;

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

// The form is the parent of the action and deletes it, so callers may keep the pointer for as long
// as the form lives. Name and icon path are read as Latin-1.
QAction* MainForm::action(const char* name, const QString& text, const char* icon)
{
    auto* created = new QAction(QIcon(QLatin1String(icon)), text, this);
    created->setObjectName(QLatin1String(name));
    return created;
}

MainForm::MainForm()
    : trayMenu(this)
{
    // Qt network connections without a proxy of their own follow the proxy settings of the system
    // from here on.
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
    // applyEnabling() and closeWindowsWithFocusedMenuType() find the tree by this name and use the
    // result without a null check, so the name must change in all three places together.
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
    // The frame alone has a stretch factor, so it takes the extra width when the window grows and
    // the tree keeps its own.
    framePolicy.setHorizontalStretch(1);
    frame->setSizePolicy(framePolicy);
    grid->addWidget(splitter, 0, 0);
    setCentralWidget(central);

    auto* actionAddressBook = action("actionAddressBook", tr("&Address book..."), ":/Resources/16x16/address_book.png");
    auto* actionDirectConnection
        = action("actionDirectConnection", tr("&Direct connection..."), ":/Resources/16x16/plus.png");
    auto* actionSettings = action("actionSettings", tr("&Application settings..."), ":/Resources/16x16/settings.png");
    auto* actionDefaultMonitoringSettings = action(
        "actionDefaultMonitoringSettings", tr("&Default monitoring settings..."), ":/Resources/16x16/monitoring.png");
    auto* actionLaunchManager
        = action("actionLaunchManager", tr("Launch configuration application..."), ":/Resources/16x16/manager.png");
    auto* actionLaunchLogdesk
        = action("actionLaunchLogdesk", tr("Launch Tavrik TALLYRA..."), ":/Resources/16x16/logdesk.png");
    auto* actionHelp = action("actionHelp", tr("Help"), ":/Resources/16x16/about.png");
    actionHelp->setIconVisibleInMenu(true);
    actionHelp->setShortcut(QKeySequence(Qt::Key_F1));
    // F1 works in whichever window of the program has the focus, not just in the main window.
    actionHelp->setShortcutContext(Qt::ApplicationShortcut);
    actionQuit = action("actionQuit", tr("&Quit"), ":/Resources/48x32/on-off.png");
    auto* actionAbout = action("actionAbout", tr("&About..."), ":/Resources/16x16/empty.png");
    connect(actionAddressBook, &QAction::triggered, this, &MainForm::on_actionAddressBook_triggered);
    connect(actionDirectConnection, &QAction::triggered, this, &MainForm::on_actionDirectConnection_triggered);
    connect(actionSettings, &QAction::triggered, this, &MainForm::on_actionSettings_triggered);
    connect(actionLaunchManager, &QAction::triggered, this, &MainForm::on_actionLaunchManager_triggered);
    connect(actionLaunchLogdesk, &QAction::triggered, this, &MainForm::on_actionLaunchLogdesk_triggered);
    connect(actionHelp, &QAction::triggered, this, &MainForm::on_actionHelp_triggered);
    actionShowApplication = action("actionShowApplication", tr("Show"), ":/Resources/16x16/maximize.png");
    actionHideApplication = action("actionHideApplication", tr("Hide"), ":/Resources/16x16/hide.png");
    connect(actionQuit, &QAction::triggered, this, &MainForm::on_actionQuit_triggered);
    connect(actionAbout, &QAction::triggered, this, &MainForm::on_actionAbout_triggered);
    connect(actionDefaultMonitoringSettings, &QAction::triggered, this,
        &MainForm::on_actionDefaultMonitoringSettings_triggered);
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
    // The same action stands in the File menu and in the tray menu, so both ways of quitting run
    // on_actionQuit_triggered().
    trayMenu.addAction(actionQuit);
    trayIcon.setContextMenu(&trayMenu);
    const QString title = productTitle();
    trayIcon.setToolTip(title);
    trayIcon.setIcon(windowIcon());
    connect(&trayIcon, &QSystemTrayIcon::activated, this, &MainForm::systemTrayIconActivated);
    trayIcon.setVisible(true);

    initialiseCryptography();
    setWindowTitle(title);

    // The area has to exist before the focus bar, which is built on it, and before a view can be
    // opened.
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
    // The menu is filled anew each time it is about to open, so nothing needs to update it when
    // views open, close or change their title.
    connect(menuWindows, &QMenu::aboutToShow, this, &MainForm::constructWindowsMenu);

    // Measured after buildTree(), since an empty tree has no entries to measure. The tree asks for
    // at least 143 pixels: entries that need 120 still give 143, entries that need 190 give 190.
    splitter->setSizes({ std::max(143, treeWidthForEntries(tree)), 1 });
    statusBar()->setObjectName(QStringLiteral("statusbar"));
    statusBar()->hide();
    connect(qApp, &QCoreApplication::aboutToQuit, this, &MainForm::appAboutToQuit);
    connect(ClientIdManager::instance(), &ClientIdManager::clientIdRemoving, this, &MainForm::clientIdRemoving);
    // The instance may be null, in which case no message of another monitor is listened for.
    if (SysTrayApplication* application = SysTrayApplication::instance())
        connect(application, &SysTrayApplication::messageReceived, this, &MainForm::anotherMonitorMessageReceived);
}

// Deletes the area, with the sub-windows still in it, while the members of the form exist. Left to
// the base class destructor it would go only after the tray icon, the tray menu and the other
// members were destroyed.
MainForm::~MainForm()
{
    delete area;
}

// A missing certificate-authority file is reported with the place where it is expected, but the
// start goes on: the library is initialised and the settings are applied in either case.
void MainForm::initialiseCryptography()
{
    const QString caFile = TrustSettings::caFile();
    if (!QFile::exists(caFile))
        MessageDialogs::error(this,
            tr("Application do not find \"tavrik.ca\" file. Communication will not run.") + QLatin1Char('\n')
                + tr("Put the certificate-authority file of your appliances at %1.")
                      .arg(QDir::toNativeSeparators(caFile)),
            tr("File missing"));
    fw_libcrypto_init(QFile::encodeName(caFile).constData());
    // Registered right after the library was initialised, so the step that frees it exists from
    // the moment there is something to free.
    setTeardownStep(TeardownStep::CryptoLibrary, &fw_libcrypto_free);
    TrustSettings::load(*MonitorConfig::instance()->settings()).apply(caFile);
}

// The width at which no entry is cut off: the widest entry with its indentation, both frame edges
// and room for a vertical scroll bar. With an indentation of 20, an entry 150 wide at depth 1
// under undecorated roots takes 170; a frame of 1 and a scroll bar of 16 make it 188.
int MainForm::treeWidthForEntries(const QTreeWidget* tree)
{
    int widest = 0;
    // The iterator takes a pointer to a non-const tree; the loop only reads.
    for (QTreeWidgetItemIterator it(const_cast<QTreeWidget*>(tree)); *it; ++it) {
        int depth = 0;
        for (const QTreeWidgetItem* parent = (*it)->parent(); parent; parent = parent->parent())
            ++depth;
        // sizeHintForIndex() gives the width of the entry without its indentation, which is
        // therefore added by depth. Decorated roots would shift every level by one more step.
        const int indent = (depth + (tree->rootIsDecorated() ? 1 : 0)) * tree->indentation();
        widest = std::max(widest, indent + tree->sizeHintForIndex(tree->indexFromItem(*it)).width());
    }
    return widest + 2 * tree->frameWidth() + tree->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
}

// Order matters here: the entries must be built before their visibility and enabling can be set,
// and the enabling starts in the state without connection.
void MainForm::buildTree(QTreeWidget* tree)
{
    menus = new TreeWidgetMenu(tree, MainMenu::table());
    menus->setParent(this);
    // Connected before build(), so that a setResources signal sent while the entries are being
    // made reaches mainMenu.
    connect(menus, &TreeWidgetMenu::setResources, &mainMenu, &MainMenu::on_treeWidgetMenu_setResources);
    menus->build();
    menus->setEntryVisible(MonitorConfig::instance()->generalSettings()->consoleVisible(), MainMenu::Console);
    applyEnabling(false);
    connect(tree, &QTreeWidget::itemClicked, this, &MainForm::onMainMenuItemClicked);
    // Lets eventFilter() treat Return on an entry like a click.
    tree->installEventFilter(this);
    // With this policy the tree shows its own actions as the context menu, so adding closeKind
    // below is enough to make it appear.
    tree->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* closeKind = new QAction(tr("Close all windows of this kind"), tree);
    closeKind->setObjectName(QStringLiteral("actionCloseWindowsOfKind"));
    connect(closeKind, &QAction::triggered, this, &MainForm::closeWindowsWithFocusedMenuType);
    tree->addAction(closeKind);
}

// Sets the enabled state of the whole tree in passes that build on each other: first every entry
// alike, then the exceptions without connection, then the views that have no window. The last pass
// must come after the first, which would otherwise enable those entries again.
void MainForm::applyEnabling(bool connected)
{
    menus->setAllDisabled(!connected);
    if (!connected) {
        // The data sources stay within reach without a connection, since a disabled entry does not
        // open its view.
        menus->setEntryDisabled(false, MainMenu::DataSources);
        menus->setEntryDisabled(true, MainMenu::Console);
    }
    // A view whose window this program lacks is never enabled, unless it
    // leads to views that have one (a disabled item disables its children).
    const auto opensAChild = [](const MenuItem* entry) {
        // The low byte of the flag tells whether an entry has a window: 0x100 gives 0 and counts
        // as none, 0x101 gives 1 and counts as one. The array of children ends at id 0, and an
        // entry may have no array.
        for (const MenuItem* child = entry->children; child && child->id != 0; ++child) {
            if ((child->flag & 0xFF) != 0)
                return true;
        }
        return false;
    };
    // Visits the top level and the children of two entries; children of other entries are not
    // looked at. Both entries must have an array of children ended by id 0, because the loop below
    // reads it without a null check.
    for (MenuItem* level : { MainMenu::table(), menus->entryOf(MainMenu::DataSources)->children,
             menus->entryOf(MainMenu::LogSpace)->children }) {
        for (MenuItem* entry = level; entry->id != 0; ++entry) {
            if ((entry->flag & 0xFF) == 0 && entry->item && !opensAChild(entry))
                TreeWidgetMenu::setItemDisabled(true, entry->item);
        }
    }
    if (connected) {
        QTreeWidget* tree = findChild<QTreeWidget*>(QStringLiteral("treeMenu"));
        // Ends on the value set in the constructor, which treeWidthForEntries() also reckons with.
        // The change in between makes the view repaint.
        tree->setRootIsDecorated(true);
        tree->setRootIsDecorated(false);
    }
}

// Does nothing when the state is unchanged, or once appAboutToQuit() has deleted the menu. The
// state is remembered because on_actionSettings_triggered() has to apply it again.
void MainForm::setClientsConnected(bool connected)
{
    if (connected == anyConnected || !menus)
        return;
    anyConnected = connected;
    applyEnabling(connected);
}

// An entry that is disabled opens nothing; the selection moves to the data sources instead. An
// enabled one is opened without naming an appliance, which leaves the choice to openView().
void MainForm::onMainMenuItemClicked(QTreeWidgetItem* item, int)
{
    if (!item->flags().testFlag(Qt::ItemIsEnabled)) {
        menus->select(MainMenu::DataSources);
        return;
    }
    openView(menus->idOf(item), ClientSelection::none());
}

// The views that can show every appliance at once. openView() uses this both to take over such a
// selection from the active view and to decide whether the chooser offers it.
bool MainForm::allowsAllSelection(qint32 code)
{
    return code == MainMenu::Alarms || code == MainMenu::Users || code == MainMenu::Vulnerabilities;
}

// Null when no sub-window is active or when the active one holds some other kind of widget.
CustomMDIChild* MainForm::activeView() const
{
    QMdiSubWindow* active = area->activeSubWindow();
    return active ? qobject_cast<CustomMDIChild*>(active->widget()) : nullptr;
}

// Returns a list of its own in creation order, so callers may delete views while they go through
// it.
QList<CustomMDIChild*> MainForm::views() const
{
    QList<CustomMDIChild*> found;
    for (QMdiSubWindow* sub : area->subWindowList(QMdiArea::CreationOrder)) {
        if (auto* view = qobject_cast<CustomMDIChild*>(sub->widget()))
            found.append(view);
    }
    return found;
}

// Returns the view of this kind for the appliance, reused or new. Without a valid selection the
// appliance comes from the active view, or else from chooseClient(). Null means that the code has
// no window or that no appliance was settled.
CustomMDIChild* MainForm::openView(qint32 code, const ClientSelection& selection)
{
    // The data sources belong to no appliance and have one window, so they skip the choice and the
    // search below.
    if (code == MainMenu::DataSources)
        return showDataSources();
    if (!menus || !MainMenu::hasWindow(code))
        return nullptr;
    ClientSelection chosen = selection;
    if (!chosen.isValid()) {
        CustomMDIChild* active = activeView();
        // A selection of all appliances is taken over only by a view that can show it. From an
        // alarms view on all of them, Users opens on all as well, while Hosts does not qualify and
        // chooseClient() is asked.
        const bool fromActive = active
            && ((!active->clientSelection().isAll() && active->clientSelection().count() > 0)
                || (active->clientSelection().isAll() && allowsAllSelection(code)));
        if (fromActive) {
            // A ClientSelection made without arguments stands for all appliances. Otherwise the
            // new view gets the first appliance of the active one.
            chosen = active->clientSelection().isAll() ? ClientSelection()
                                                       : ClientSelection(active->clientSelection().at(0));
        } else {
            chosen = chooseClient(this, allowsAllSelection(code));
            if (!chosen.isValid() && active) {
                // The click has already moved the selection in the tree to an entry that will not
                // open. This puts it back on the entry of the view that stays active.
                subWindowActivated(area->activeSubWindow());
                return nullptr;
            }
        }
    }
    // Searched before anything is created, so a click on an entry whose view is already open for
    // this appliance leads back to that view.
    if (CustomMDIChild* open = findView(code, chosen))
        return open;
    return chosen.isValid() ? createView(code, chosen) : nullptr;
}

// Makes a new view without looking for an open one, which is how duplicateMDIChild() gets a second
// view of the same kind and appliance. Null for a code that has no case here.
CustomMDIChild* MainForm::createView(qint32 code, const ClientSelection& selection)
{
    CustomMDIChild* window = nullptr;
    switch (code) {
    case MainMenu::Console:
        window = new ConsoleDialog;
        break;
    case MainMenu::Users:
        window = new UsersDialog;
        break;
    case MainMenu::Dashboard:
        window = new DashboardDialog;
        break;
    case MainMenu::Alarms:
        window = new MonLogsDialog;
        break;
    case MainMenu::Vulnerabilities:
        window = new PvmListDialog;
        break;
    case MainMenu::Hosts:
        window = new HostsDialog;
        break;
    case MainMenu::Interfaces:
        window = new InterfacesDialog;
        break;
    case MainMenu::QoS:
        window = new QoSDialog;
        break;
    case MainMenu::DynamicLists:
        window = new DynamicListDialog;
        break;
    case MainMenu::Filtering:
        window = new FilteringDialog;
        break;
    case MainMenu::VpnTunnels:
        window = new VPNTunnelsDialog;
        break;
    case MainMenu::VpnPolicy:
        window = new VpnPolicyDialog;
        break;
    case MainMenu::Livefeed:
        window = new LivefeedDialog;
        break;
    case MainMenu::Hardware:
        window = new HardwareDialog;
        break;
    case MainMenu::Services:
        window = new ServicesDialog;
        break;
    case MainMenu::LogSpace:
        window = new LogSpaceDialog;
        break;
    // One class serves both logs, so it is told which of them to show.
    case MainMenu::VpnLog:
    case MainMenu::SystemLog:
        window = new LogDialog(code);
        break;
    default:
        return nullptr;
    }
    // Icon and appliance are set before addSubWindow(), so the view is complete when the focus bar
    // learns of it and it is first shown.
    window->setWindowIcon(MainMenu::icon(code));
    if (selection.isValid())
        window->setClientId(selection);
    addSubWindow(window);
    return window;
}

// Kind and selection must both match: a view on all appliances is not taken for one on a single
// appliance. The oldest match is shown and given the focus.
CustomMDIChild* MainForm::findView(qint32 code, const ClientSelection& selection)
{
    for (CustomMDIChild* view : views()) {
        if (view->viewType() == code && view->clientSelection() == selection) {
            view->show();
            view->setFocus(Qt::OtherFocusReason);
            return view;
        }
    }
    return nullptr;
}

// The window is a single instance that may already sit in the area. The loop looks for it first,
// because adding it again would also register it twice with the focus bar and double its
// connections.
DataSourceDialog* MainForm::showDataSources()
{
    DataSourceDialog* window = DataSourceDialog::instance();
    for (QMdiSubWindow* sub : area->subWindowList()) {
        if (sub->widget() == window)
            return window;
    }
    window->setWindowIcon(MainMenu::icon(MainMenu::DataSources));
    addSubWindow(window);
    return window;
}

// Gives the view its frame in the area, its entry in the focus bar and its connections. Each view
// must pass through here exactly once, since a second call would connect its signals again.
void MainForm::addSubWindow(CustomMDIChild* window)
{
    QMdiSubWindow* sub = area->addSubWindow(window);
    bar->addMdiChild(window, window->viewType());
    // The lambdas pass on which view sent the signal. With the form as context and the view as
    // sender, the connections end as soon as either of them is destroyed.
    connect(window, &MDIChild::windowTitleChanged, this, [this, window] { updateMDIChildTitle(window); });
    connect(window, &CustomMDIChild::updating, this, [this, window] { mdiChildUpdating(window); });
    connect(window, &CustomMDIChild::updated, this, [this, window] { mdiChildUpdated(window); });
    connect(window, &CustomMDIChild::duplicate, this, [this, window] { duplicateMDIChild(window); });
    // The new window is already counted: the first one finds a size of 1 and is maximised, the
    // second finds 2 and opens at normal size with the focus.
    if (area->subWindowList().size() == 1) {
        sub->showMaximized();
    } else {
        sub->showNormal();
        window->setFocus(Qt::OtherFocusReason);
    }
}

// Settles on an appliance and asks the user only when there is more than one. With a single
// appliance that one is returned even if all of them would be allowed. An empty result means
// either that none is registered or that the user cancelled; callers that must tell the two apart
// pass cancelled.
ClientSelection MainForm::chooseClient(QWidget* parent, bool allowAll, bool* cancelled)
{
    if (cancelled)
        *cancelled = false;
    const QList<ClientId> clients = ClientIdManager::instance()->clients();
    if (clients.isEmpty())
        return ClientSelection::none();
    if (clients.size() == 1)
        return ClientSelection(clients.first());
    ClientChooserDialog chooser(parent);
    chooser.setAllClientsEntry(allowAll);
    if (chooser.exec() == QDialog::Accepted)
        return chooser.selectedClientId();
    if (cancelled)
        *cancelled = true;
    return ClientSelection::none();
}

void MainForm::duplicateCurrentWindow()
{
    if (CustomMDIChild* active = activeView())
        duplicateMDIChild(active);
}

// Asks for one appliance without offering all of them, even if the duplicated view shows all. An
// invalid choice, such as a cancelled chooser, makes no view.
void MainForm::duplicateMDIChild(QWidget* window)
{
    auto* view = qobject_cast<CustomMDIChild*>(window);
    if (!view)
        return;
    const ClientSelection chosen = chooseClient(this, false);
    if (chosen.isValid())
        createView(view->viewType(), chosen);
}

// Takes the kind from the current entry of the tree, not from the active view, and closes its
// views for every appliance.
void MainForm::closeWindowsWithFocusedMenuType()
{
    QTreeWidgetItem* current = findChild<QTreeWidget*>(QStringLiteral("treeMenu"))->currentItem();
    if (!current)
        return;
    const qint32 code = menus->idOf(current);
    for (CustomMDIChild* view : views()) {
        if (view->viewType() == code)
            MDIChild::deleteWithSubWindow(view);
    }
}

// The title under which a view is grouped in the Windows menu. closeWindowsOfGroupName() compares
// it with the title of the submenu, so both must keep using this one function.
QString MainForm::groupName(const CustomMDIChild* window)
{
    const ClientSelection& selection = window->clientSelection();
    if (selection.isAll())
        return selection.displayText();
    return selection.count() > 0 ? selection.at(0).toString() : QString();
}

// Must be triggered by the Close all entry of a group: the action's parent is the submenu it was
// added to, and the title of that submenu names the group. Called in any other way it finds no
// group and returns.
void MainForm::closeWindowsOfGroupName()
{
    auto* entry = qobject_cast<QAction*>(sender());
    auto* group = entry ? qobject_cast<QMenu*>(entry->parent()) : nullptr;
    if (!group)
        return;
    const QList<CustomMDIChild*> open = views();
    // Goes from the newest view to the oldest. The data sources belong to no group and are
    // skipped.
    for (auto it = open.crbegin(); it != open.crend(); ++it) {
        CustomMDIChild* view = *it;
        if (view->viewType() != MainMenu::DataSources && view->clientSelection().isValid()
            && (view->clientSelection().isAll() || view->clientSelection().count() > 0)
            && groupName(view) == group->title())
            MDIChild::deleteWithSubWindow(view);
    }
    if (QMdiSubWindow* active = area->activeSubWindow())
        active->showMaximized();
}

void MainForm::actionWindowClicked(QWidget* window)
{
    if (!window->hasFocus())
        window->setFocus(Qt::ActiveWindowFocusReason);
}

void MainForm::mdiChildUpdating(QWidget* window)
{
    if (auto* child = qobject_cast<MDIChild*>(window))
        bar->mdiChildUpdating(child);
}

void MainForm::mdiChildUpdated(QWidget* window)
{
    if (auto* child = qobject_cast<MDIChild*>(window))
        bar->mdiChildUpdated(child);
}

void MainForm::updateMDIChildTitle(QWidget* window)
{
    if (auto* child = qobject_cast<MDIChild*>(window))
        bar->updateTitle(child);
}

// Closes the views bound to the appliance while it is being removed. Views on all appliances stay
// open, as they do not depend on a single one. The match is by source, not by equality of the ids.
void MainForm::clientIdRemoving(const ClientId& client)
{
    for (CustomMDIChild* view : views()) {
        const ClientSelection& selection = view->clientSelection();
        if (!selection.isAll() && selection.count() > 0 && selection.at(0).isSameSource(client))
            MDIChild::deleteWithSubWindow(view);
    }
}

// Return on the current entry of the tree does what a click does. The event is consumed so that
// the tree does not handle the key as well; whatever else arrives goes on to the base class.
bool MainForm::eventFilter(QObject* watched, QEvent* event)
{
    auto* tree = qobject_cast<QTreeWidget*>(watched);
    if (tree && event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Return
        && tree->currentItem()) {
        onMainMenuItemClicked(tree->currentItem(), 0);
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

// Rebuilds the menu from the views now open. The entries hold plain pointers to views, so they
// must not outlive this opening of the menu: views closed since then are dropped by the clearing
// and not added again.
void MainForm::constructWindowsMenu()
{
    menuWindows->clear();
    menuWindows->addAction(QIcon(QStringLiteral(":/Resources/16x16/maximize.png")), tr("&Maximize"), this,
        &MainForm::maximizeActiveWindow);
    menuWindows->addAction(
        QIcon(QStringLiteral(":/Resources/16x16/cascade.png")), tr("&Cascade"), this, &MainForm::cascadeWindows);
    menuWindows->addAction(
        QIcon(QStringLiteral(":/Resources/16x16/tile.png")), tr("&Tile"), this, &MainForm::tileWindows);
    CustomMDIChild* active = activeView();
    if (active && active->viewType() != MainMenu::DataSources) {
        menuWindows->addSeparator();
        menuWindows->addAction(tr("&Duplicate current window"), this, &MainForm::duplicateCurrentWindow);
    }
    const QList<CustomMDIChild*> open = views();
    if (area->subWindowList().isEmpty())
        return;
    menuWindows->addSeparator();
    const QIcon checked(QStringLiteral(":/Resources/16x16/checked.png"));
    // Tells whether the entry is that of the active view, so the caller can mark the whole group.
    const auto addEntry = [this, active, &checked](QMenu* menu, CustomMDIChild* view, const QString& text) {
        QAction* entry = menu->addAction(text, this, [this, view] { actionWindowClicked(view); });
        if (view == active)
            entry->setIcon(checked);
        return view == active;
    };
    // Hosts and Users of fw1 with Hosts of fw2 give two submenus, fw1 with two entries and fw2
    // with one. Views without an appliance get no entry.
    QMap<QString, QList<CustomMDIChild*>> groups; // sorted as plain strings
    for (CustomMDIChild* view : open) {
        if (view->viewType() == MainMenu::DataSources)
            addEntry(menuWindows, view, view->windowTitle());
        else if (view->clientSelection().isAll() || view->clientSelection().count() > 0)
            groups[groupName(view)].append(view);
    }
    for (auto group = groups.cbegin(); group != groups.cend(); ++group) {
        QMenu* menu = menuWindows->addMenu(group.key());
        bool holdsActive = false;
        // addEntry() has to stand before the ||. The other way round, the evaluation would stop
        // once the active view was found, and the remaining views of the group would get no entry.
        for (CustomMDIChild* view : group.value())
            holdsActive = addEntry(menu, view, view->baseTitle()) || holdsActive;
        menu->addSeparator();
        // The action becomes a child of the submenu, which is how closeWindowsOfGroupName() finds
        // the group.
        menu->addAction(tr("&Close all"), this, &MainForm::closeWindowsOfGroupName);
        if (holdsActive)
            menu->setIcon(checked);
    }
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

// Finishes the start once the window has been shown. showEvent() queues this at each show, and
// startupDone makes the later runs return at once.
void MainForm::afterShowEvent()
{
    if (startupDone)
        return;
    GeneralSettings* general = MonitorConfig::instance()->generalSettings();
    // The book must exist before its signal is connected and before a password from the command
    // line can open it. Without such a password it is not opened here.
    AddressBook::create(QStringLiteral("9.1"), general->addressBookPath());
    setTeardownStep(TeardownStep::AddressBook, &AddressBook::destroyInstance);
    connect(AddressBook::instance(), &AddressBook::fileChanged, this, &MainForm::addressBookFileChanged);
    if (const QString password = CommandLineSecrets::startup().addressBookPassword; !password.isEmpty())
        AddressBook::instance()->open(true, password);
    // The calls on the dispatcher below need this instance. The idle priority is used only when
    // the platform granted it, the normal one otherwise.
    ConnDispatcher::createInstance(
        1, suiteVersion(), platform::idlePriorityGranted() ? QThread::IdlePriority : QThread::NormalPriority);
    // A login after the appliances' certificate authority was replaced (its
    // new tavrik.ca and values) needs no restart; the library reads a changed
    // file by itself. The values are read in the communication thread, from
    // a reader of its own over the settings file.
    ConnDispatcher::instance()->setLoginPreparation(
        [configFile = MonitorConfig::instance()->settings()->fileName(), caFile = TrustSettings::caFile()] {
            // Both paths were copied into the lambda when it was installed, so it needs neither
            // MonitorConfig nor its settings object while it runs in the other thread.
            QSettings settings(configFile, QSettings::IniFormat);
            TrustSettings::load(settings).apply(caFile);
        });
    DataSourceModel* sources = DataSourceModel::instance();
    // Connected before the start-up behaviour below can open a connection, so that the first
    // connection already enables the tree.
    connect(sources, &DataSourceModel::clientsConnected, this, &MainForm::setClientsConnected);
    // The limit is passed on times 1000: a read timeout of 30 becomes 30000.
    // on_actionDefaultMonitoringSettings_triggered() converts it the same way, and the two must
    // stay alike.
    ConnDispatcher::instance()->setOrderTimeout(sources->connLimits().readTimeout * 1000);
    showCommLogNotice();
    // Opens the direct connection dialog or the data sources, or leaves the window empty. It comes
    // last because both ways use the dispatcher and the data sources prepared above.
    switch (general->behavior()) {
    case StartupBehavior::DirectConnection:
        on_actionDirectConnection_triggered();
        break;
    case StartupBehavior::ConnectToLastConnected:
        showDataSources();
        break;
    case StartupBehavior::NoConnection:
        break;
    }
    startupDone = true;
}

// Tells the user where the communication log goes, but only while it is being written. The message
// asks to stay for 10000 milliseconds, and the tray icon must be visible for it to appear.
void MainForm::showCommLogNotice()
{
    if (!CommLog::isCommLogActive())
        return;
    trayIcon.showMessage(tr("Debug activated"),
        tr("Communication log will be written in:\n%1").arg(QDir::toNativeSeparators(ApplicationDebug::fileName())),
        QSystemTrayIcon::Information, 10000);
}

void MainForm::on_actionDirectConnection_triggered()
{
    DirectConnectDialog dialog(this);
    centerOnScreen(&dialog);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The data sources are shown only when connectTyped() reports success; otherwise the window
    // stays as it was.
    if (DataSourceModel::instance()->connectTyped(
            this, dialog.address(), dialog.login(), dialog.password(), dialog.readOnly()))
        showDataSources();
}

void MainForm::on_actionSettings_triggered()
{
    SettingsFormDialog dialog(this);
    // The dialog runs an event loop of its own, during which the program may begin to quit and the
    // menu be deleted. It is therefore tested after the dialog, not before.
    if (dialog.exec() != QDialog::Accepted || !menus)
        return;
    menus->setEntryVisible(MonitorConfig::instance()->generalSettings()->consoleVisible(), MainMenu::Console);
    // The enabling is set again from the remembered connection state, as the console entry may
    // just have become visible.
    applyEnabling(anyConnected);
}

void MainForm::on_actionHelp_triggered()
{
    HelpDialog dialog(this);
    dialog.exec();
}

namespace {

// Empty while no address book has been created, so launching an application does not depend on
// one.
QString bookPassword()
{
    const AddressBook* book = AddressBook::instance();
    return book ? book->password() : QString();
}

// The address of the appliance's connection and the credentials of its data
// source; nothing for an empty id or an appliance without data source.
std::optional<LaunchTarget> launchTarget(const ClientId& client)
{
    // The empty id is what chooseLaunchAppliance() returns when no appliance is registered.
    if (client.name().isEmpty())
        return std::nullopt;
    const DataSourcePtr source
        = DataSourceModel::instance()->dataSourceById(ClientIdManager::instance()->connectionId(client));
    if (!source)
        return std::nullopt;
    return LaunchTarget { client.name(), source->login, source->password };
}

} // namespace

// Has three outcomes: nothing when the user cancelled, so that nothing is launched; an empty id
// when there is no appliance to choose, so that the application starts without a target; otherwise
// the chosen id.
std::optional<ClientId> MainForm::chooseLaunchAppliance()
{
    bool cancelled = false;
    const ClientSelection chosen = chooseClient(this, false, &cancelled);
    if (cancelled)
        return std::nullopt;
    return chosen.isValid() && chosen.count() > 0 ? chosen.at(0) : ClientId();
}

void MainForm::on_actionLaunchLogdesk_triggered()
{
    const std::optional<ClientId> client = chooseLaunchAppliance();
    if (!client)
        return;
    const std::optional<LaunchTarget> target = launchTarget(*client);
    // The pointer refers to the local target and holds only during this call. Null stands for a
    // start without an appliance.
    AppLauncher(programFolder).launchLogdesk(this, bookPassword(), target ? &*target : nullptr);
}

void MainForm::on_actionLaunchManager_triggered()
{
    if (const std::optional<ClientId> client = chooseLaunchAppliance())
        launchAdminApp(*client);
}

// Unlike the launch of the other application, this one also passes the command version of the
// appliance.
void MainForm::launchAdminApp(const ClientId& client)
{
    const std::optional<LaunchTarget> target = launchTarget(client);
    AppLauncher(programFolder).launchAdminApp(
        this, bookPassword(), target ? &*target : nullptr, ClientIdManager::instance()->commandVersion(client));
}

void MainForm::on_actionAddressBook_triggered()
{
    AddressBookDialog dialog(false, this, MonitorConfig::instance()->settings());
    dialog.openAddressBook(false, {});
    // The names of the data sources are taken from the book again, whatever the dialog did to it.
    DataSourceModel::instance()->renameFromAddressBook();
}

// Reads the changed book again, but waits for a suitable moment. While the window is minimised the
// change is only noted, and showEvent() makes up for it.
void MainForm::addressBookFileChanged()
{
    if (isMinimized()) {
        addressBookReloadPending = true;
        return;
    }
    // An open dialog may hold entries of the book (the book's window, an
    // entry's editor): the book is read again once no dialog is open.
    if (QApplication::activeModalWidget()) {
        // Each retry starts from the top, so the minimised state is tested anew as well. A dialog
        // closed after 1.2 seconds has the book read at the third try, 1.5 seconds after the
        // change.
        QTimer::singleShot(kBookReloadRetryMs, this, &MainForm::addressBookFileChanged);
        return;
    }
    AddressBook::instance()->open(true, QString());
    // Comes after the book was read, so that the data sources get the new names and not the old
    // ones.
    DataSourceModel::instance()->renameFromAddressBook();
}

// Keeps the tray menu opposite to the state of the window: hideEvent() swaps the same two actions
// back. The default action is also the one that a double click on the tray icon runs.
void MainForm::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    actionHideApplication->setVisible(true);
    actionShowApplication->setVisible(false);
    trayMenu.setDefaultAction(actionHideApplication);
    // Queued, not called, so the window has finished showing before start-up dialogs open over it.
    QTimer::singleShot(0, this, &MainForm::afterShowEvent);
    // The flag is set only in addressBookFileChanged(), which is connected after the book was
    // created, so there is a book to read here. It is cleared first because that call may set it
    // again.
    if (addressBookReloadPending) {
        addressBookReloadPending = false;
        addressBookFileChanged();
    }
}

void MainForm::hideEvent(QHideEvent* event)
{
    // Kept for on_actionShowApplication_triggered(), which brings the window back in the same
    // state.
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
    // Leaving the maximised state and entering it again fits the sub-window to the area after the
    // main window has come back.
    if (QMdiSubWindow* active = area->activeSubWindow(); active && active->isMaximized()) {
        active->showNormal();
        active->showMaximized();
    }
}

void MainForm::on_actionHideApplication_triggered()
{
    hide();
}

// Brings the window to the front without showing it: a hidden or minimised window stays as it is.
// Callers that want it visible must show it first.
void MainForm::raiseIfShown()
{
    if (isVisible() && !isMinimized()) {
        raise();
        activateWindow();
    }
}

void MainForm::systemTrayIconActivated(QSystemTrayIcon::ActivationReason reason)
{
    // The default action is the opposite of the present state, so a double click shows a hidden
    // window or hides a visible one. In the second case raiseIfShown() finds it hidden and does
    // nothing.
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

// Any text other than exactly "raise" is ignored. Showing comes first, as raiseIfShown() has no
// effect on a hidden window.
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
    // Escape and closing the box count as No, while Enter takes the default, Yes. Thus only the
    // Yes button itself makes the function return true.
    box.setEscapeButton(no);
    box.exec();
    return box.clickedButton() == yes;
}

// Asks first and then closes. The flag tells closeEvent() that the question has been answered, so
// it neither asks again nor hides the window.
void MainForm::on_actionQuit_triggered()
{
    // Reset before asking, so that a refusal leaves an ordinary close with its usual treatment.
    quitRequested = false;
    if (!confirmQuit())
        return;
    quitRequested = true;
    // close() is false when closeEvent() ignored the event; the other windows are then left open.
    if (close())
        QApplication::closeAllWindows();
}

// Decides between hiding and quitting. After on_actionQuit_triggered() it quits. Otherwise the
// tray setting hides the window without a question, and without that setting the user is asked:
// Yes quits, No hides.
void MainForm::closeEvent(QCloseEvent* event)
{
    GeneralSettings* general = MonitorConfig::instance()->generalSettings();
    if (!quitRequested && (general->systrayReduction() || !confirmQuit())) {
        event->ignore();
        hide();
        return;
    }
    // Set only on the way out. The application ends with its last window from here on, which must
    // not happen when the window was merely hidden.
    QApplication::setQuitOnLastWindowClosed(true);
    event->accept();
    trayIcon.hide();
    QMainWindow::closeEvent(event);
    // Position and maximised state are stored only on a real quit, and before saveAll(), which
    // would otherwise write the old values.
    general->setGeometry(saveGeometry());
    general->setMaximized(windowState().testFlag(Qt::WindowMaximized));
    MonitorConfig::instance()->saveAll();
}

void MainForm::on_actionDefaultMonitoringSettings_triggered()
{
    MonitoringParamsDialog dialog(this);
    // The dispatcher already runs with the former limit, so an accepted change is handed to it at
    // once.
    if (dialog.exec() == QDialog::Accepted)
        ConnDispatcher::instance()->setOrderTimeout(DataSourceModel::instance()->connLimits().readTimeout * 1000);
}

void MainForm::on_actionAbout_triggered()
{
    AboutDialog dialog(this, productBanner(), QPixmap(QStringLiteral(":/Resources/splash.png")));
    dialog.exec();
}

// Deletes the contents of the sub-windows in creation order and then the menu. Closing a view can
// activate another, and subWindowActivated() then still finds the menu in place.
void MainForm::appAboutToQuit()
{
    const QList<QMdiSubWindow*> windows = area->subWindowList(QMdiArea::CreationOrder);
    for (QMdiSubWindow* window : windows)
        delete window->widget();
    delete menus;
    // Null is the mark that openView(), setClientsConnected() and subWindowActivated() test, so
    // calls that arrive during the rest of the shutdown do not touch the deleted menu.
    menus = nullptr;
}

// Makes the tree and the focus bar follow the active view. Qt also sends null when no sub-window
// is active any more; the selection in the tree then stays where it was.
void MainForm::subWindowActivated(QMdiSubWindow* subWindow)
{
    auto* view = subWindow ? qobject_cast<CustomMDIChild*>(subWindow->widget()) : nullptr;
    if (!view)
        return;
    if (menus)
        menus->select(view->viewType());
    bar->focusMDIChild(view, true);
}
