/*
 * Builds the log analysis window: a navigation panel with a tree of sources and a tree of log
 * families, stacked pages of views beside it, and a status line below. A click on a source opens
 * it, after which the log tree is rebuilt for what that source offers; a click on a log family
 * switches the page and starts the load in the matching view. The views and the state of the
 * current source belong to the container, which reports status, traces and busy periods back here
 * through callbacks. The focused log node is shared state: it completes the title and is what a
 * reload runs again. Page switches cancel the running database query, so each handler shows its
 * page first and starts the family's load afterwards.
 */
#include "logdesk/views/FFWLogAn.h"

#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"
#include "commonlib/TranslationLookup.h"
#include "commonlib/ZelUtils.h"
#include "compo/ZelMessageDlg.h"
#include "firewall/modules/src/OFirewallSession.h"
#include "logdesk/data/ConnectionsConf.h"
#include "logdesk/data/LogdeskAddressBook.h"
#include "logdesk/data/LogdeskConfiguration.h"
#include "logdesk/data/LogdeskFolders.h"
#include "logdesk/data/LogdeskTrace.h"
#include "logdesk/data/dmCustomBddFwLogs.h"
#include "logdesk/views/ContnrForm.h"
#include "logdesk/views/FGridFiles.h"
#include "logdesk/views/FGridStatSrv.h"
#include "logdesk/views/FMisc.h"
#include "logdesk/views/FNewGraph.h"
#include "logdesk/views/FSelectTime.h"
#include "logdesk/views/StatusLabel.h"
#include "logdesk/views/ZelNodeList.h"
#include "logdesk/views/dmFwTraduction.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QSplitter>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// The width F9 gives the panel when it brings it back; the window itself starts with the wider one
// below.
constexpr int kNavigationWidth = 128;
constexpr int kNavigationStartWidth = 190;
// Marks the keys of the nodes below "Firewall", so that they can be found and replaced together
// without touching the other sources.
constexpr const char* kBookPrefix = "@BOOK_";

const std::string& Message(std::string_view english)
{
    return TdmLogdeskTraduction::Message(english);
}

QTreeWidget* MakeTree(QWidget* parent, const char* name)
{
    auto* tree = new QTreeWidget(parent);
    tree->setObjectName(name);
    tree->setHeaderHidden(true);
    // Qt emits itemEntered only with mouse tracking on; without it the explanations of NodeHovered
    // would not appear.
    tree->setMouseTracking(true);
    tree->setRootIsDecorated(true);
    // Narrower steps than the default: the grid's buttons leave the panel about
    // 170 points at the window's small sizes, where the family captions of the
    // second level ("Configuration Server") must still fit.
    tree->setIndentation(14);
    return tree;
}

bool StartsWith(const std::string& text, std::string_view prefix)
{
    // A text shorter than the prefix simply compares unequal; position 0 is valid even in an empty
    // string, so nothing throws.
    return text.compare(0, prefix.size(), prefix) == 0;
}

} // namespace

// An exception while building is shown in a box and does not leave the constructor, so the owner
// still gets a window object.
TforFwLogdesk::TforFwLogdesk(QWidget* owner, TLogdeskAddressBook& addressBook, TLogdeskConfiguration& configuration,
                             TTCPClientList& sessionThreads, QMenu* windowsMenu)
    : QWidget(owner), addressBook_(addressBook), configuration_(configuration), sessionThreads_(sessionThreads),
      windowsMenu_(windowsMenu)
{
    setObjectName("forFwLogdesk");
    databaseName_ = configuration_.CommandLine().Database;
    setWindowTitle(AnsiToQString(TranslateResourceString("Logs analysis")));
    resize(700, 500);
    // Stays set until the end of the constructor: a close request is refused meanwhile, and the
    // state panel shows "Working" if it is drawn.
    busy_ = true;
    try {
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        panTop = new QWidget(this);
        panTop->setObjectName("panTop");
        auto* top = new QHBoxLayout(panTop);
        top->setContentsMargins(0, 0, 0, 0);
        panCentral = new QWidget(this);
        panCentral->setObjectName("panCentral");
        auto* central = new QHBoxLayout(panCentral);
        central->setContentsMargins(0, 0, 0, 0);
        splitter = new QSplitter(Qt::Horizontal, panCentral);
        splitter->setObjectName("splitter");
        central->addWidget(splitter);

        panOutlookBar = new QWidget(splitter);
        panOutlookBar->setObjectName("panOutlookBar");
        panOutlookBar->setMaximumWidth(320);
        // The splitter may hide it (F9) and give it any width.
        panOutlookBar->setMinimumWidth(1);
        auto* outlook = new QVBoxLayout(panOutlookBar);
        outlook->setContentsMargins(0, 0, 0, 0);
        pcNavigation = new QTabWidget(panOutlookBar);
        pcNavigation->setObjectName("pcNavigation");
        tvSources = MakeTree(pcNavigation, "tvSources");
        tvLogs = MakeTree(pcNavigation, "tvLogs");
        // The menus of a connected appliance's node and of the database node.
        pmFirewall = new QMenu(this);
        pmFirewall->setObjectName("pmFirewall");
        QAction* disconnectAppliance = pmFirewall->addAction(AnsiToQString(Message("Disconnect")));
        pmDatabase = new QMenu(this);
        pmDatabase->setObjectName("pmDatabase");
        QAction* disconnectDatabase = pmDatabase->addAction(QStringLiteral("&Disconnect"));
        QAction* chooseFirewalls = pmDatabase->addAction(QStringLiteral("Choose firewalls"));
        // The container is created further down. The lambdas read the member at the time of the
        // click, so connecting them this early is fine.
        for (QAction* action : {disconnectAppliance, disconnectDatabase})
            connect(action, &QAction::triggered, this, [this] { container_->SelectTime().DisconnectClick(); });
        connect(chooseFirewalls, &QAction::triggered, this, [this] { OpenDatabaseSource(true); });
        tvSources->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(tvSources, &QTreeWidget::customContextMenuRequested, this, [this](const QPoint& at) {
            if (QMenu* menu = SourceMenuOf(tvSources->itemAt(at)))
                menu->popup(tvSources->viewport()->mapToGlobal(at));
        });
        pcNavigation->addTab(tvSources, AnsiToQString(TranslateResourceString("Sources")));
        pcNavigation->addTab(tvLogs, AnsiToQString(TranslateResourceString("Logs")));
        outlook->addWidget(pcNavigation);

        pcFichierGraphiqueStat = new QTabWidget(splitter);
        pcFichierGraphiqueStat->setObjectName("pcFichierGraphiqueStat");
        // The order fixes the splitter's indexes: 0 is the navigation, 1 the views.
        // ToggleNavigation and the stretch factor below rely on it.
        splitter->addWidget(panOutlookBar);
        splitter->addWidget(pcFichierGraphiqueStat);
        splitter->setStretchFactor(1, 1);
        // Wide enough for the longest family caption ("Configuration Server").
        splitter->setSizes({kNavigationStartWidth, 700 - kNavigationStartWidth});

        sbMyFW = new QWidget(this);
        sbMyFW->setObjectName("sbMyFW");
        auto* status = new QHBoxLayout(sbMyFW);
        status->setContentsMargins(2, 1, 2, 1);
        labMessage = new TStatusLabel(sbMyFW);
        labMessage->setObjectName("labMessage");
        labState = new QLabel(sbMyFW);
        labState->setObjectName("labState");
        labState->setMinimumWidth(90);
        labFirewall = new QLabel(sbMyFW);
        labFirewall->setObjectName("labFirewall");
        labFirewall->setAlignment(Qt::AlignCenter);
        status->addWidget(labMessage, 1);
        status->addWidget(labState);
        status->addWidget(labFirewall);
        // The width of the appliance light depends on whether the frame is maximized, so each
        // resize of the status line has to refresh the panels.
        sbMyFW->installEventFilter(this);

        layout->addWidget(panTop);
        layout->addWidget(panCentral, 1);
        layout->addWidget(sbMyFW);

        // The callbacks hold this window's pointer, so the container must not outlive it; the
        // destructor resets it explicitly.
        container_ = std::make_unique<TContnrForm>(nullptr, this, configuration_);
        container_->SetOnStatus([this](const std::string& text) { SetStatusText(text); });
        container_->SetOnTrace([this](const std::string& text) { Trace(text); });
        container_->SetOnBusy([this](bool on) { SetBusy(on); });
        top->addWidget(&container_->SelectTime());
        // The views' pages; the log-family tree switches them.
        auto* grid = &container_->Grid();
        // ShowPage uses a TPage value directly as the tab index, so the tabs must be added in the
        // order of that enumeration, the grid's page included.
        pcFichierGraphiqueStat->addTab(grid, AnsiToQString(Message("Files")));
        for (const char* caption : {"Graphics", "Statistics", "Services", "Miscellaneous"}) {
            auto* page = new QWidget(pcFichierGraphiqueStat);
            // The statistics window moves between the pages of statistics and of services.
            new QVBoxLayout(page);
            page->layout()->setContentsMargins(0, 0, 0, 0);
            pcFichierGraphiqueStat->addTab(page, AnsiToQString(TranslateResourceString(caption)));
        }
        // The charts and the information panel take the page's size, whatever their contents.
        for (auto [page, view] : {std::pair<TPage, QWidget*>{pgGraphics, &container_->Graph()},
                                  std::pair<TPage, QWidget*>{pgMiscellaneous, &container_->Misc()}}) {
            view->setMinimumSize(1, 1);
            pcFichierGraphiqueStat->widget(page)->layout()->addWidget(view);
            view->show();
        }
        // Until a statistics family is chosen, the statistics window waits on its page.
        pcFichierGraphiqueStat->widget(pgStatistics)->layout()->addWidget(&container_->Statistics());
        container_->Statistics().show();
        pcFichierGraphiqueStat->tabBar()->hide();
        // Connected only after the pages exist: adding the first tab already changes the current
        // index and would run PageChange in a half-built window.
        connect(pcFichierGraphiqueStat, &QTabWidget::currentChanged, this, [this] { PageChange(); });

        sourceNodes_ = std::make_unique<TZelNodeList>(tvSources);
        logNodes_ = std::make_unique<TZelNodeList>(tvLogs);
        // The last argument tells the trees apart: only a click in the log tree changes the node
        // that Reload repeats.
        connect(tvSources, &QTreeWidget::itemClicked, this,
                [this](QTreeWidgetItem* item) { NodeClicked(item, *sourceNodes_, false); });
        connect(tvLogs, &QTreeWidget::itemClicked, this,
                [this](QTreeWidgetItem* item) { NodeClicked(item, *logNodes_, true); });
        connect(tvSources, &QTreeWidget::itemEntered, this, [this](QTreeWidgetItem* item) { NodeHovered(item); });

        TforSelectTime* selectTime = &container_->SelectTime();
        connect(selectTime, &TforSelectTime::ReloadRequested, this, [this] { Reload(); });
        connect(selectTime, &TforSelectTime::DisconnectRequested, this, [this] { AfterDisconnect(); });

        auto* toggle = new QShortcut(QKeySequence(Qt::Key_F9), this);
        // Limits the key to the focus inside this window. With several such windows in one main
        // window, a window-wide shortcut would be ambiguous and Qt would activate none of them.
        toggle->setContext(Qt::WidgetWithChildrenShortcut);
        connect(toggle, &QShortcut::activated, this, [this] { ToggleNavigation(); });
        auto* refresh = new QShortcut(QKeySequence(Qt::Key_F5), this);
        refresh->setContext(Qt::WidgetWithChildrenShortcut);
        // Going through the button keeps its rules: click() does nothing while the button is
        // disabled.
        connect(refresh, &QShortcut::activated, selectTime->butRefresh, &QPushButton::click);

        QDir().mkpath(PathToQString(LogdeskFolders().LocalLogCache));
        UpdateWatchTitle();
        BuildSourceTree();
        UpdateSourcePanels();
    } catch (const std::exception& error) {
        ZelShowMessage(ClassNameOf(error) + " " + error.what(), kMessageError);
    }
    // Reached after a failure too, so that the window does not stay busy and refuse to close for
    // that reason.
    busy_ = false;
    UpdateStatusPanels();
}

// The order matters: first the signals and callbacks that lead back into this object are cut, then
// the session and the container go, and the node lists last, while the trees they refer to still
// exist as child widgets.
TforFwLogdesk::~TforFwLogdesk()
{
    // Taking the pages apart changes the current tab, which would otherwise call PageChange and
    // reach into a container already gone.
    disconnect(pcFichierGraphiqueStat, nullptr, this, nullptr);
    if (session_) {
        // The states of the disconnection reach no view any more.
        session_->OnStatusChanged = nullptr;
        session_.reset();
    }
    container_.reset();
    // The entry sits in a menu that this window does not own, so it has to be removed here.
    // Deleting a null pointer does nothing when there was no menu.
    delete menuItem_.data();
    logNodes_.reset();
    sourceNodes_.reset();
}

// Shows the frame, maximized when it is the only child, then opens the first source. A failure on
// the way is written to the status and closes the window again.
void TforFwLogdesk::OpenWindow(int childCount)
{
    container_->SetAddressBook(&addressBook_);
    QWidget* frame = qobject_cast<QMdiSubWindow*>(parentWidget()) ? parentWidget() : this;
    if (childCount == 1)
        frame->showMaximized();
    else
        frame->showNormal();
    try {
        const TLogdeskCommandLine& line = configuration_.CommandLine();
        // For example, a database name without an address opens the database, while a database
        // name with an address and no appliances goes on to ConnectOnOpen. Given appliances lead
        // to the database in either case.
        if (line.AppliancesGiven() || (!line.Database.empty() && line.Address.empty())) {
            // A database or appliances of the database named: that database
            // opens, on the appliances given (remembered once they are found there).
            openDatabaseAtStart_ = true;
        } else if (ConnectOnOpen()) {
            // An appliance that has no logs to show falls back to the syslog files.
            if (!container_->ApplianceHasLogs())
                OpenSyslogSource();
            RefreshAll();
        }
        Trace(QStringToAnsi(windowTitle()));
        opened_ = true;
        AddWindowMenuItem();
        // Comes after the window counts as opened and has its menu entry, so a long opening
        // already finds both in place.
        if (openDatabaseAtStart_)
            OpenDatabaseSource();
    } catch (const std::exception& error) {
        // Must precede close(): closeEvent refuses as long as the window does not count as opened.
        opened_ = true;
        QApplication::restoreOverrideCursor();
        SetStatusText("Exception when open form: " + ClassNameOf(error) + " " + error.what());
        close();
    }
}

void TforFwLogdesk::AddWindowMenuItem()
{
    // The menu is optional; without it menuItem_ stays null, and changeEvent checks for that.
    if (!windowsMenu_)
        return;
    menuItem_ = windowsMenu_->addAction(windowTitle());
    menuItem_->setCheckable(true);
    menuItem_->setChecked(true);
    connect(menuItem_, &QAction::triggered, this, [this] {
        QWidget* frame = qobject_cast<QMdiSubWindow*>(parentWidget()) ? parentWidget() : this;
        frame->raise();
        frame->showMaximized();
        activateWindow();
        // Triggering a checkable action toggles it, so choosing the entry of the window already in
        // front would remove its tick. This puts it back.
        menuItem_->setChecked(true);
    });
}

void TforFwLogdesk::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // Activation can change before the entry exists, hence the test of the pointer.
    if (event->type() == QEvent::ActivationChange && menuItem_)
        menuItem_->setChecked(isActiveWindow());
}

// Refuses to close during a load, and until OpenWindow has come to an end, successfully or not.
void TforFwLogdesk::closeEvent(QCloseEvent* event)
{
    if (busy_ || !opened_)
        event->ignore();
    else
        event->accept();
}

// A switch, not a counter: after two calls with true, a single call with false ends the busy state
// and pops both cursors. Nested busy sections therefore end with the innermost one.
void TforFwLogdesk::SetBusy(bool on)
{
    busy_ = on;
    if (on)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        while (QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
    pcFichierGraphiqueStat->setEnabled(!on);
    // Stops the trees from repainting only; RefreshApplianceNodes respects this and does not turn
    // the updates on again while busy.
    tvSources->setUpdatesEnabled(!on);
    tvLogs->setUpdatesEnabled(!on);
    UpdateStatusPanels();
}

void TforFwLogdesk::SetStatusText(const std::string& text)
{
    labMessage->SetWhole(AnsiToQString(text));
    // Kept apart from the label because RefreshAll shows it again after the trees are rebuilt.
    lastStatus_ = text;
    UpdateStatusPanels();
    if (!text.empty())
        Trace(text);
}

std::string TforFwLogdesk::StatusText() const
{
    return QStringToAnsi(labMessage->Whole());
}

void TforFwLogdesk::Trace(const std::string& text)
{
    TraceWhenActive(configuration_, text);
}

// Derives the three panels from the busy flag and the source's flags, and can be called at any
// time after the labels exist. Busy wins over connected, and connected over the cross.
void TforFwLogdesk::UpdateStatusPanels()
{
    // While the window is being built there is no container yet; flags of 0 then read as not
    // connected.
    const uint32_t flags = container_ ? container_->Source().Flags : 0;
    const bool appliance = (flags & cfApplianceConnected) && !(flags & cfApplianceFailure);
    // The failure bit overrules the connected bit: with both set, the source counts as not
    // connected and the cross appears.
    const bool database = (flags & cfDatabaseConnected) && !(flags & cfDatabaseFailure);
    if (busy_) {
        labState->setText("<b>" + AnsiToQString(Message("Working")) + " ...</b>");
        labState->setStyleSheet("background: rgb(64, 185, 251); color: black; padding-left: 5px;");
    } else if (appliance || database) {
        labState->setText("<b>" + AnsiToQString(Message("Ready")) + " !</b>");
        labState->setStyleSheet("background: lime; color: black; padding-left: 5px;");
    } else {
        labState->setText(QString::fromUtf8("\u2716"));
        labState->setStyleSheet("background: red; color: white; qproperty-alignment: AlignCenter;");
    }
    labFirewall->setText(QString::fromUtf8("\u25CF"));
    // Only an appliance lights it. With an open database alone the state panel says "Ready" while
    // this one stays gray.
    labFirewall->setStyleSheet(appliance ? "color: green;" : "color: gray;");
    QWidget* frame = qobject_cast<QMdiSubWindow*>(parentWidget()) ? parentWidget() : this;
    labFirewall->setFixedWidth(frame->isMaximized() ? 20 : 35);
    labFirewall->setToolTip(AnsiToQString(Message(appliance ? "Connected to Firewall" : "Not Connected to Firewall")));
}

bool TforFwLogdesk::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == sbMyFW && event->type() == QEvent::Resize)
        UpdateStatusPanels();
    // The event is only observed here; the base implementation lets it go on to the status line.
    return QWidget::eventFilter(watched, event);
}

// ---- Trees

void TforFwLogdesk::BuildSourceTree()
{
    // The node list is emptied before the tree, so that it does not keep pointers to items the
    // tree has deleted. "Firewall" is then added first because the appliance nodes name it as
    // their parent.
    sourceNodes_->Clear();
    tvSources->clear();
    sourceNodes_->AddNode("Firewall", TranslateResourceString("Firewall"), false, true, "", nullptr, 22);
    RefreshApplianceNodes("");
    sourceNodes_->AddNode("Syslog", TranslateResourceString("Syslog"), false, true, "", [this] { OpenSyslogSource(); }, 24);
    sourceNodes_->AddNode("Database", Message("Database"), false, true, "", [this] { OpenDatabaseSource(); }, 24);
    tvSources->expandToDepth(0);
}

// Gives null, and so no menu, for the empty area of the tree, for nodes without one, and while the
// source in question is not connected.
QMenu* TforFwLogdesk::SourceMenuOf(QTreeWidgetItem* item) const
{
    const TZelNode* node = item ? sourceNodes_->NodeOf(item) : nullptr;
    if (!node)
        return nullptr;
    const TConnectionsConf& source = container_->Source();
    if (node->Key == "Database")
        return source.Kind == skDatabase && source.IsDatabaseOpen() ? pmDatabase : nullptr;
    // "New..." and "Connect to..." carry the same key prefix as the appliances but are commands,
    // so they are excluded by their full keys.
    const bool appliance = StartsWith(node->Key, kBookPrefix) && node->Key != kBookPrefix + Message("New...")
                           && node->Key != kBookPrefix + Message("Connect to...");
    return appliance && source.Kind == skAppliance && session_ && session_->IsAuthenticated() ? pmFirewall : nullptr;
}

// Replaces the nodes below "Firewall" with the address book's present content: "New...", the
// firewalls in the book's order, then "Connect to...". Pointers to the former nodes are invalid
// afterwards.
void TforFwLogdesk::RefreshApplianceNodes(const std::string& selectedName)
{
    tvSources->setUpdatesEnabled(false);
    for (;;) {
        // Searched again from the start after each deletion, because deleting changes the list and
        // invalidates its iterators.
        auto found = std::find_if(sourceNodes_->Nodes().begin(), sourceNodes_->Nodes().end(),
                                  [](const auto& node) { return StartsWith(node->Key, kBookPrefix); });
        if (found == sourceNodes_->Nodes().end())
            break;
        sourceNodes_->DeleteNode(found->get());
    }
    auto click = [this] { ApplianceNodeClick(); };
    sourceNodes_->AddNode(kBookPrefix + Message("New..."), Message("New..."), false, true, "Firewall", click, 23);
    // The index counts the firewall entries only, not the positions in the whole address book.
    for (int i = 0; i < addressBook_.CountOfType(acFirewall); ++i) {
        const std::string name = addressBook_.GetItemOfType(acFirewall, i)->GetText(abfName);
        sourceNodes_->AddNode(kBookPrefix + name, name, name == selectedName, true, "Firewall", click, 22);
    }
    sourceNodes_->AddNode(kBookPrefix + Message("Connect to..."), Message("Connect to..."), false, true, "Firewall",
                          click, 21);
    // In a busy period the updates stay off; SetBusy(false) turns them on later.
    tvSources->setUpdatesEnabled(!busy_);
    tvSources->expandToDepth(0);
    tvLogs->expandToDepth(0);
}

void TforFwLogdesk::NodeHovered(QTreeWidgetItem* item)
{
    const TZelNode* node = sourceNodes_->NodeOf(item);
    if (!node)
        return;
    std::string explanation;
    if (node->Caption == TranslateResourceString("Firewall"))
        explanation = Message("This is your firewalls present in your address book");
    else if (node->Caption == TranslateResourceString("Syslog"))
        explanation = Message("Explore the logs stored in <b>files</b> on your station by the syslog <b>service</b>");
    else if (node->Caption == Message("Database"))
        explanation = Message("Explore the logs in the <b>database</b> built by the Collector service");
    else
        explanation = Message("To download logs and other information, you must choose a <b>data source</b>.");
    // The title last computed is passed along with the explanation, so hovering changes the
    // explanation and keeps the heading.
    container_->SelectTime().ShowTitle(watchTitle_, explanation);
}

void TforFwLogdesk::NodeClicked(QTreeWidgetItem* item, TZelNodeList& nodes, bool logTree)
{
    TZelNode* node = nodes.NodeOf(item);
    if (!node || !node->Enabled)
        return;
    // Set before the action runs, because the page switch inside the action recomputes the title
    // and appends this node's path to it.
    if (logTree)
        focusedLogNode_ = node;
    if (node->Action)
        node->Action();
}

// Rebuilds the log families from the kind of source and the appliance's command version. With
// version 7, for example, "Graphics" is enabled, the SSL family is missing, and the Pvm and FTP
// families appear, enabled only if the appliance reports the service or proxy behind them.
void TforFwLogdesk::BuildLogTree(bool withGraphics, bool withStatistics)
{
    logNodes_->Clear();
    // The node it pointed to was just cleared; Reload and the title both test for null.
    focusedLogNode_ = nullptr;
    tvLogs->clear();
    const TConnectionsConf& source = container_->Source();
    // Without a session the version is 0, so the version tests below fail and only the kind of
    // source can add a family.
    const TCommandVersion version = session_ ? session_->GetCommandVersion() : 0;
    const bool localSource = source.Kind == skSyslog || source.Kind == skDatabase;
    const TSystemData data = session_ ? session_->SystemData : TSystemData();
    // The lambdas run long after this function has returned, so they take the family and the flag
    // by value.
    auto family = [this](TLog log, bool network) { return [this, log, network] { ShowFamily(log, network); }; };
    auto add = [this](TLog log, const std::string& parent, std::function<void()> action, int image,
                      bool enabled = true) {
        logNodes_->AddNode(LogKey(log), LogDisplayName(log), false, enabled, parent, std::move(action), image);
    };
    if (withGraphics)
        logNodes_->AddNode("Graphics", Message("Graphics"), false, source.Kind != skAppliance || version > 2, "",
                           [this] { ShowGraphics(); }, 1);
    logNodes_->AddNode("Network", Message("Network"), false, true, "", nullptr, 8);
    add(tlFilter, "Network", family(tlFilter, true), 7);
    add(tlAlarm, "Network", family(tlAlarm, true), 5);
    add(tlConnection, "Network", family(tlConnection, true), 6);
    add(tlWebClipp, "Network", family(tlWebClipp, false), 12);
    add(tlSMTP, "Network", family(tlSMTP, false), 11);
    add(tlPop, "Network", family(tlPop, false), 9);
    add(tlPluginClipp, "Network", family(tlPluginClipp, false), 8);
    if (version >= 8 || source.Kind == skSyslog)
        add(tlSSL, "Network", family(tlSSL, false), 8);
    // Local sources have no appliance to ask, so the node is always there and enabled for them.
    if (localSource || version >= 6)
        add(tlPvm, "Network", family(tlPvm, false), 10, localSource || data.VulnServicePresent);
    if (localSource || version >= 7)
        add(tlFTP, "Network", family(tlFTP, false), 13, localSource || data.FtpProxyPresent);
    if (source.Kind == skDatabase)
        logNodes_->AddNode("WELF files", Message("WELF files"), false, true, "Network",
                           family(tlLoadedFile, true), 13);
    logNodes_->AddNode("Services", TranslateResourceString("Services"), false, true, "", nullptr, 15);
    // The "Services" and "Statistics" families share one statistics window; the page given here
    // decides where ShowStatistics puts it.
    auto statistics = [this](TLog log, TPage page) { return [this, log, page] { ShowStatistics(log, page); }; };
    add(tlServer, "Services", statistics(tlServer, pgServices), 26);
    add(tlAuth, "Services", statistics(tlAuth, pgServices), 14);
    add(tlSystem, "Services", statistics(tlSystem, pgServices), 16);
    add(tlVpn, "Services", statistics(tlVpn, pgServices), 2);
    add(tlX_Vpn, "Services", statistics(tlX_Vpn, pgServices), 3);
    if (withStatistics) {
        logNodes_->AddNode("Statistics", Message("Statistics"), false, true, "", nullptr, 25);
        logNodes_->AddNode("Count", Message("Count"), false, true, "Statistics", statistics(tlCount, pgStatistics), 17);
        logNodes_->AddNode("FilterStat", Message("Filter"), false, true, "Statistics",
                           statistics(tlFilterStat, pgStatistics), 18);
    }
    logNodes_->AddNode("Miscellaneous", Message("Miscellaneous"), false, true, "",
                       [this] { ShowPage(pgMiscellaneous); }, 0);
    tvLogs->expandToDepth(0);
}

// The panels are updated first, since they decide whether the "Logs" tab is visible. If it is not,
// the log tree is left as it is and only the appliance nodes are renewed.
void TforFwLogdesk::RebuildLogTree()
{
    UpdateSourcePanels();
    if (pcNavigation->isTabVisible(1)) {
        // The name has to be read before RefreshApplianceNodes below deletes the item it comes
        // from. After a refused disconnection the source has not changed, so the former name
        // stays.
        if (const QTreeWidgetItem* item = tvSources->currentItem();
            item && !container_->SelectTime().DisconnectRefused())
            if (const TZelNode* node = sourceNodes_->NodeOf(item))
                chosenSource_ = node->Caption;
        pcNavigation->setCurrentIndex(1);
        BuildLogTree(true, container_->Source().Kind != skSyslog);
    }
    RefreshApplianceNodes(chosenSource_);
}

void TforFwLogdesk::ShowPage(TPage page)
{
    pcFichierGraphiqueStat->setCurrentIndex(page);
    // The tab signal fires only when the index changes. This call makes choosing the page already
    // shown cancel its query and refresh the title as well.
    PageChanged();
}

void TforFwLogdesk::ShowGraphics()
{
    const bool wasShown = pcFichierGraphiqueStat->currentIndex() == pgGraphics;
    SetBusy(true);
    container_->RefreshGrapheLog();
    SetBusy(false);
    ShowPage(pgGraphics);
    // ShowPage hides the customisation panel, so it can be shown only afterwards, and only when
    // the user comes from another page.
    if (!wasShown)
        container_->Graph().ShowCustomisation(true);
}

void TforFwLogdesk::ShowStatistics(TLog family, TPage page)
{
    TforStatSrvFiles& statistics = container_->Statistics();
    QWidget* host = pcFichierGraphiqueStat->widget(page);
    // A widget has one parent at a time: adding it to the other page's layout takes it away from
    // the former page, and it may then need showing again.
    if (statistics.parentWidget() != host) {
        host->layout()->addWidget(&statistics);
        statistics.show();
    }
    statistics.UpdateGridMode();
    ShowPage(page);
    // The click starts the load and so must follow ShowPage, whose PageChange would cancel a query
    // already running.
    if (QToolButton* button = statistics.ButtonOf(family))
        button->click();
}

void TforFwLogdesk::ShowFamily(TLog family, bool networkGroup)
{
    TforSimpleFiles& grid = container_->Grid();
    grid.SetToolbarMode(networkGroup);
    ShowPage(pgFiles);
    // The toolbar mode is set before the button is looked up. A family without a button is loaded
    // directly.
    if (QToolButton* button = grid.ButtonOf(family))
        button->click();
    else
        grid.ShowLogType(family);
}

void TforFwLogdesk::PageChanged()
{
    PageChange();
    UpdateWatchTitle();
}

// Runs on the tab signal and from PageChanged, so twice for one real switch; its steps must stand
// being repeated.
void TforFwLogdesk::PageChange()
{
    container_->Source().PageChanged = true;
    container_->Source().Database().CancelQuery();
    container_->Graph().HideCustomisation();
    if (pcFichierGraphiqueStat->currentIndex() == pgMiscellaneous)
        container_->Misc().ShowSessionInformation();
}

void TforFwLogdesk::Reload()
{
    // The flag stops a reload requested from within the action itself. Nothing happens either
    // while the "Logs" tab is not in front or no family has been chosen.
    if (reloading_ || !focusedLogNode_ || !tvLogs->isVisible())
        return;
    reloading_ = true;
    tvLogs->setFocus();
    // Selecting an item in code emits no itemClicked, so the action below runs once only.
    tvLogs->setCurrentItem(focusedLogNode_->Node);
    if (focusedLogNode_->Enabled && focusedLogNode_->Action)
        focusedLogNode_->Action();
    reloading_ = false;
}

// With widths of 190 and 510, the first press gives 0 and 700, the next one 128 and 572: the total
// is kept, but not the width the user had set.
void TforFwLogdesk::ToggleNavigation()
{
    QList<int> sizes = splitter->sizes();
    // Below 2 rather than 0, because the panel's minimum width is 1.
    const bool hidden = sizes[0] < 2;
    const int total = sizes[0] + sizes[1];
    sizes[0] = hidden ? kNavigationWidth : 0;
    sizes[1] = total - sizes[0];
    splitter->setSizes(sizes);
}

// ---- Sources

void TforFwLogdesk::UpdateSourcePanels()
{
    const TConnectionsConf& source = container_->Source();
    const bool connected = (source.Kind == skDatabase && source.IsDatabaseOpen()) ||
                           (source.Kind == skAppliance && session_ && session_->IsAuthenticated());
    container_->SelectTime().butDisconnect->setVisible(connected);
    // Syslog files need no connection: their logs can be browsed, but there is nothing to
    // disconnect.
    const bool logs = connected || source.Kind == skSyslog;
    const bool wasShown = pcNavigation->isTabVisible(1);
    pcNavigation->setTabVisible(1, logs);
    if (logs && !wasShown) {
        tvSources->expandToDepth(0);
        tvLogs->expandToDepth(0);
        if (tvLogs->topLevelItemCount() > 0)
            tvLogs->setCurrentItem(tvLogs->topLevelItem(0));
    } else if (!logs) {
        // The "Logs" tab has just been hidden, so the sources must come to the front.
        pcNavigation->setCurrentIndex(0);
    }
    UpdateWatchTitle();
}

// Composes the heading from the source and the path of the focused family, for example
// "<b>admin@fw1</b> > Network > " and the family's caption. A source that is not connected gives
// "Disconnected." without a path.
void TforFwLogdesk::UpdateWatchTitle()
{
    const TConnectionsConf& source = container_->Source();
    std::string title;
    bool withPath = true;
    if (source.Kind == skAppliance) {
        if (session_ && session_->IsAuthenticated()) {
            const std::string who = "<b>" + session_->Login + "@" + session_->Host + "</b>";
            // The two command nodes are no appliance names, so login and host stand in for them;
            // any other chosen entry is shown by its own name.
            if (chosenSource_ == Message("Connect to..."))
                title = who;
            else if (!chosenSource_.empty() && chosenSource_ != Message("New..."))
                title = "<b>" + chosenSource_ + "</b>";
            else if (!session_->Login.empty() && !session_->Host.empty())
                title = who;
        } else if (session_) {
            title = Message("Disconnected.");
            withPath = false;
        }
    } else if (source.Kind == skSyslog) {
        title = "<b>" + TranslateResourceString("Syslog") + "</b> (" + PathToAnsi(configuration_.GetDirSyslog()) + ")";
    } else if (source.IsDatabaseOpen()) {
        title = "<b>" + Message("Database") + " " + configuration_.Read(TLogdeskText::LastDatabaseName) + "</b>";
        const auto& selected = source.Database().SelectedAppliances();
        // One appliance is named alone; of several only the first is named, followed by an
        // ellipsis.
        if (selected.size() == 1)
            title += " (" + selected.front() + ")";
        else if (selected.size() > 1)
            title += " (" + selected.front() + ", ...)";
    } else {
        title = Message("Disconnected.");
        withPath = false;
    }
    if (withPath && focusedLogNode_) {
        if (const QTreeWidgetItem* parent = focusedLogNode_->Node->parent())
            title += " > " + QStringToAnsi(parent->text(0));
        title += " > " + focusedLogNode_->Caption;
    }
    watchTitle_ = title;
    UpdateStatusPanels();
    // An empty title, as for an appliance source without a session and without a focused family,
    // leaves the heading already displayed.
    if (!title.empty())
        container_->SelectTime().ShowTitle(title, "");
}

void TforFwLogdesk::RefreshAll()
{
    RebuildLogTree();
    // Passes the member to a function that assigns it to itself, which is harmless for a
    // std::string. A non-empty status is traced once more.
    SetStatusText(lastStatus_);
    UpdateWatchTitle();
    PageChange();
    QApplication::restoreOverrideCursor();
}

// Called before a source is opened and after a disconnection, so that no rows or charts of the
// former source remain under the new title.
void TforFwLogdesk::ClearViews()
{
    container_->Grid().ClearGrid();
    container_->Statistics().ClearContent();
    container_->Graph().ClearCharts();
}

void TforFwLogdesk::OpenSyslogSource()
{
    ClearViews();
    const std::string status = container_->OpenSyslog();
    // The selection belongs to the database source and must not carry over to the files.
    container_->Source().Database().SetSelectedAppliances({});
    SetStatusText(status);
    lastStatus_ = status;
    // The log tree of a syslog source is built without the "Statistics" group, so its page must
    // not stay in front.
    if (pcFichierGraphiqueStat->currentIndex() == pgStatistics)
        ShowPage(pgFiles);
    RefreshAll();
}

void TforFwLogdesk::OpenDatabaseSource(bool chooseAppliances)
{
    ClearViews();
    std::string status;
    // The command line's appliances are those of the opening at the start only.
    const std::vector<std::string> given =
        openDatabaseAtStart_ ? configuration_.CommandLine().Appliances : std::vector<std::string>();
    // On failure the status text still describes the outcome and is shown by RefreshAll below.
    if (!container_->OpenDatabase(status, chooseAppliances, databaseName_, given)) {
        TdmCustomBddFwLogs& database = container_->Source().Database();
        // The opening can fail with the connection already made. It is then dropped and the
        // failure bit set, so the panels do not report a ready database.
        if (database.IsConnected()) {
            database.Disconnect();
            container_->Source().Flags |= cfDatabaseFailure;
            container_->SelectTime().ShowFilterText(container_->SelectTime().LogKind());
        }
    }
    // The name from the command line is kept for later openings only if the address book has a
    // database under it. An unknown name, or one that belongs to a firewall, is forgotten after
    // this first try.
    if (!databaseName_.empty()) {
        const TABItem* named = addressBook_.FindByName(databaseName_);
        if (!named || named->GetCategory() != acDatabase)
            databaseName_.clear();
    }
    lastStatus_ = status;
    // Cleared only after the appliances were read above; a later click on "Database" then opens
    // without them.
    openDatabaseAtStart_ = false;
    RefreshAll();
    container_->Grid().ClearGrid();
}

// Looks at the actual state instead of assuming success: if the source is still connected, only
// the panels are brought up to date and the views keep their content.
void TforFwLogdesk::AfterDisconnect()
{
    UpdateSourcePanels();
    const TConnectionsConf& source = container_->Source();
    const bool connected = source.Kind == skDatabase ? source.IsDatabaseOpen()
                                                     : (session_ && session_->IsAuthenticated());
    if (!connected) {
        // Set for an appliance only; a database disconnection resets it.
        disconnectAsked_ = source.Kind != skDatabase;
        const std::string status = Message(source.Kind == skDatabase ? "Disconnected from the database at your request."
                                                                     : "Disconnected from the firewall at your request.");
        SetStatusText(status);
        ClearViews();
        // With the "Logs" tab hidden by now, this renews the appliance nodes and keeps the last
        // chosen one marked.
        RebuildLogTree();
    }
}
