/*
 * Shows the list of data sources with its tool bar, vulnerability totals and connection log, and
 * carries out the commands on the selected rows. The rows live in the shared DataSourceModel and
 * are seen through its sorted proxy, so a command first maps the selection back to model rows.
 * Connections are opened and closed through ConnDispatcher, while the outcome comes back by
 * signals: a change of state starts or stops the watch on an appliance's statistics, and new data
 * refreshes rows, totals and enabled actions. Log lines pass to the model when the widget goes and
 * come back when a new one connects.
 */
#include "crosspgui/datasource/DataSourceWidget.h"

#include "crosspgui/addressbook/AddressBook.h"
#include "crosspgui/addressbook/AddressBookDialog.h"
#include "crosspgui/addressbook/AddressBookEntry.h"
#include "crosspgui/common/FilterWidget.h"
#include "crosspgui/common/Formatters.h"
#include "crosspgui/common/MessageDialogs.h"
#include "crosspgui/common/TreeView.h"
#include "crosspgui/common/TreeViewColumnsMenu.h"
#include "crosspgui/common/WindowHelpers.h"
#include "crosspgui/connection/ConnDispatcher.h"
#include "crosspgui/data/ClientDataContainer.h"
#include "crosspgui/data/ClientDataManager.h"
#include "crosspgui/data/ClientIdManager.h"
#include "crosspgui/data/ClientSelection.h"
#include "crosspgui/datasource/DataSourceModel.h"
#include "crosspgui/datasource/DataSourceSortedModel.h"
#include "crosspgui/datasource/DirectConnectDialog.h"
#include "crosspgui/kinds/pvm/ClientPvmDataContainer.h"
#include "crosspgui/kinds/pvm/PvmViews.h"
#include "crosspgui/report/ReportMaker.h"
#include "crosspgui/data/MonitorConfig.h"
#include "crosspgui/data/ViewOpener.h"
#include "crosspgui/kinds/traffic/ClientStatsContainer.h"
#include "crosspgui/kinds/traffic/TrafficViews.h"

#include <QAction>
#include <QDir>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QTextBrowser>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The statistics of an appliance, which carry the time it started.
ClientStatsContainer* statisticsOf(const ClientId& client, bool create)
{
    // Watching passes true for create, so there is an object to connect to before the first
    // statistics come; disconnecting passes false, as data that was never made needs no unhooking.
    // Both callers test the result for null.
    const ClientDataContainer* data = ClientDataManager::instance()->container(client, create);
    return templateOf<ClientStatsContainer>(data, TrafficViews::StatsRow);
}

// The row holding the appliance's data; -1 when none does.
int rowOfClient(const ClientId& client)
{
    // The result counts rows of the model, not of the sorted proxy, so it fits
    // DataSourceModel::index directly. It holds only until a row is added or removed, which is why
    // callers look it up each time.
    DataSourceModel* model = DataSourceModel::instance();
    for (int row = 0; row < model->rowCount(); ++row) {
        const ClientDataContainer* container = model->dataSourceAt(row)->dataContainer;
        if (container && container->client().isSameSource(client))
            return row;
    }
    return -1;
}

} // namespace

// The order of the steps matters: the actions must exist before the tool bar and the buttons take
// them, buildToolBar must have made the filter before it gets its proxy, and the tree needs its
// model before its selection model is connected, since setModel replaces the selection model.
DataSourceWidget::DataSourceWidget(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("DataSourcesForm"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* splitter = new QSplitter(Qt::Vertical, this);
    splitter->setObjectName(QStringLiteral("splitter"));
    layout->addWidget(splitter);

    auto* top = new QWidget(splitter);
    auto* topLayout = new QVBoxLayout(top);
    topLayout->setContentsMargins(0, 0, 0, 0);
    // The totals of the appliances' vulnerabilities, shown once one reports them.
    gbVeyrac = new QGroupBox(tr("Your network contains"), top);
    gbVeyrac->setObjectName(QStringLiteral("gbVeyrac"));
    gbVeyrac->hide();
    auto* counters = new QHBoxLayout(gbVeyrac);
    labVulnCount = addCounter(counters, "labVulnCount", ":/Resources/16x16/veyrac.png");
    labCriticVulnCount = addCounter(counters, "labCriticVulnCount", ":/Resources/12x12/level_4.png");
    labRemoteVulnCount = addCounter(counters, "labRemoteVulnCount", ":/Resources/12x12/remote.png");
    counters->addStretch(1);
    topLayout->addWidget(gbVeyrac);
    auto* toolBarFrame = new QWidget(top);
    toolBarFrame->setObjectName(QStringLiteral("fraToolBar"));
    topLayout->addWidget(toolBarFrame);
    tvDataSources = new TreeView(top);
    tvDataSources->setObjectName(QStringLiteral("tvDataSources"));
    tvDataSources->setSelectionMode(QAbstractItemView::ExtendedSelection);
    tvDataSources->setRootIsDecorated(false);
    topLayout->addWidget(tvDataSources);
    auto* buttonFrame = new QFrame(top);
    buttonFrame->setObjectName(QStringLiteral("fraRightButton"));
    buttonFrame->hide();
    topLayout->addWidget(buttonFrame);

    auto* logsBox = new QGroupBox(tr("Connections logs"), splitter);
    logsBox->setObjectName(QStringLiteral("gbLogs"));
    auto* logsLayout = new QVBoxLayout(logsBox);
    tbLogs = new QTextBrowser(logsBox);
    tbLogs->setObjectName(QStringLiteral("tbLogs"));
    tbLogs->setReadOnly(true);
    tbLogs->setContextMenuPolicy(Qt::CustomContextMenu);
    logsLayout->addWidget(tbLogs);
    // The splitter treats these numbers as weights and not as pixels: the height is shared about
    // 275 to 10, though the log box keeps at least its minimum height.
    splitter->setSizes({ 275, 10 });

    actionAddSourcesInAddBook = makeAction("actionAddSourcesInAddBook", tr("Add firewall in address book..."),
        ":/Resources/16x16/address_book_import.png");
    actionConnect = makeAction("actionConnect", tr("Connect"), ":/Resources/16x16/direct_connection.png");
    actionDisconnect = makeAction("actionDisconnect", tr("Disconnect"), ":/Resources/16x16/disconnection.png");
    actionRemove = makeAction("actionRemove", tr("Remove..."), ":/Resources/16x16/minus.png");
    actionExport = makeAction("actionExport", tr("Create a connection from address book entry"),
        ":/Resources/16x16/carnetadresses+connexion.png");
    actionEditAddressBook
        = makeAction("actionEditAddressBook", tr("Edit address book"), ":/Resources/16x16/address_book.png");
    actionAdd = makeAction("actionAdd", tr("Connect to a firewall"), ":/Resources/16x16/plus.png");
    actionReport = makeAction("actionReport", tr("Generate report..."), ":/Resources/16x16/addrbook_edit.png");
    actionShowDashboard
        = makeAction("actionShowDashboard", tr("Show dashboard..."), ":/Resources/48x32/general-dashboard.png");
    actionLaunchAdminApp
        = makeAction("actionLaunchAdminApp", tr("Launch administration application"), ":/Resources/16x16/manager.png");
    actionLaunchAdminApp->setToolTip(tr("<p>Launches the web administration of a firewall whose firmware is 9 or "
                                        "higher, the configuration application otherwise.</p>"));
    // The handlers carry the on_object_signal names that QMetaObject::connectSlotsByName looks
    // for, yet are connected by hand. Calling that function too would connect those declared as
    // slots a second time and run them twice for one trigger.
    connect(actionAddSourcesInAddBook, &QAction::triggered, this,
        &DataSourceWidget::on_actionAddSourcesInAddBook_triggered);
    connect(actionConnect, &QAction::triggered, this, &DataSourceWidget::on_actionConnect_triggered);
    connect(actionDisconnect, &QAction::triggered, this, &DataSourceWidget::on_actionDisconnect_triggered);
    connect(actionRemove, &QAction::triggered, this, &DataSourceWidget::on_actionRemove_triggered);
    connect(actionExport, &QAction::triggered, this, &DataSourceWidget::on_actionExport_triggered);
    connect(actionEditAddressBook, &QAction::triggered, this, &DataSourceWidget::on_actionEditAddressBook_triggered);
    connect(actionAdd, &QAction::triggered, this, &DataSourceWidget::on_actionAdd_triggered);
    connect(actionShowDashboard, &QAction::triggered, this, &DataSourceWidget::on_actionShowDashboard_triggered);
    connect(actionReport, &QAction::triggered, this, &DataSourceWidget::on_actionReport_triggered);
    connect(actionLaunchAdminApp, &QAction::triggered, this, &DataSourceWidget::on_actionLaunchAdminApp_triggered);
    buildToolBar(toolBarFrame);
    buildButtons(buttonFrame);

    ClientIdManager* registry = ClientIdManager::instance();
    connect(registry, &ClientIdManager::connStateChanged, this, &DataSourceWidget::connStateChanged);
    // Appliances that connected while no window was open.
    for (const ClientId& client : registry->clients()) {
        // An id of 0 or more marks a live connection. The others are passed over, since
        // watchStatistics would ask for a container to be created for them.
        if (registry->connectionId(client) >= 0)
            watchStatistics(client);
    }
    ClientDataManager* data = ClientDataManager::instance();
    // Both overloads of dataFed end in the same handler. Qt lets a slot take fewer arguments than
    // the signal has, so the container carried by the second one is dropped.
    connect(data, qOverload<>(&ClientDataManager::dataFed), this, &DataSourceWidget::clientDataManagerFed);
    connect(data, qOverload<const ClientDataContainer*>(&ClientDataManager::dataFed), this,
        &DataSourceWidget::clientDataManagerFed);
    connect(data, &ClientDataManager::dataChanged, this, &DataSourceWidget::clientDataManagerChanged);
    // The timer is only connected here; clientDataManagerFed starts it, so there is no periodic
    // refresh before the first data.
    connect(&refreshTimer, &QTimer::timeout, this, &DataSourceWidget::updateDSUptime);

    // The view must show this very proxy: selectedSources and the double click map their indexes
    // through sortedInstance, and mapToSource accepts only indexes of its own proxy.
    DataSourceSortedModel* sorted = DataSourceModel::sortedInstance();
    tvDataSources->setModel(sorted);
    tvDataSources->setSortingEnabled(true);
    // widenColumns sets widths through resizeSection, which has no effect on sections sized to
    // their contents. Interactive mode leaves the width to that method and to the user, and
    // without stretching the last column keeps its own width too.
    tvDataSources->header()->setSectionResizeMode(QHeaderView::Interactive);
    tvDataSources->header()->setStretchLastSection(false);
    filter->setProxyModel(sorted);
    columnsMenu = new TreeViewColumnsMenu(tvDataSources, QStringLiteral("data_sources_form"),
        QStringLiteral("tvDataSources"), MonitorConfig::instance()->settings());
    columnsMenu->restoreColumns(QStringList());
    // A column whose text grew (an appliance's data came, or the texts of a
    // disconnected one) widens so that it reads whole; none ever narrows.
    connect(sorted, &QAbstractItemModel::dataChanged, this, &DataSourceWidget::widenColumns);
    // The invalid indexes mean all columns to widenColumns. The arguments of rowsInserted are row
    // numbers and could not name a column range.
    connect(sorted, &QAbstractItemModel::rowsInserted, this, [this] { widenColumns({}, {}); });
    tvDataSources->installEventFilter(this);
    connect(tvDataSources, &TreeView::beforeContextMenuPopup, this,
        &DataSourceWidget::on_tvDataSources_beforeContextMenuPopup);
    connect(tvDataSources, &QAbstractItemView::doubleClicked, this, &DataSourceWidget::on_tvDataSources_doubleClicked);

    connect(
        tbLogs, &QWidget::customContextMenuRequested, this, &DataSourceWidget::on_tbLogs_customContextMenuRequested);
    // Connecting delivers the lines the model kept while no window was open.
    connect(DataSourceModel::instance(), &DataSourceModel::newConnLog, this, &DataSourceWidget::newConnLog);
    // Every selected row counts, also one that joins without becoming current.
    connect(tvDataSources->selectionModel(), &QItemSelectionModel::selectionChanged, this,
        &DataSourceWidget::updateApplianceActions);
    // Nothing is selected yet, so this first call disables the actions that need an appliance.
    // When there are rows, making the first one current also selects it, and selectionChanged
    // brings the actions up to date.
    updateApplianceActions();
    // With an empty list the connection dialog opens by itself. The timer is bound to this widget,
    // so the call is dropped if the widget is destroyed before the event loop gets to it.
    if (sorted->rowCount() > 0)
        tvDataSources->setCurrentIndex(sorted->index(0, 0));
    else
        // Once the window is up, so that the dialog comes over it.
        QTimer::singleShot(0, this, [this] { actionAdd->trigger(); });
}

DataSourceWidget::~DataSourceWidget()
{
    // The log is still alive here, because child widgets are deleted only after this body has run.
    // Only plain text is kept, one entry for each line. An empty log must give an empty list, as
    // splitting an empty string would yield one blank line.
    const QString text = tbLogs->toPlainText();
    DataSourceModel::instance()->setPendingLogLines(text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n')));
}

// gbVeyrac must exist first, being the parent of both labels. A QLabel has no signal for a plain
// click, so the filter installed here lets eventFilter turn a mouse release into the matching
// handler.
QLabel* DataSourceWidget::addCounter(QLayout* row, const char* name, const char* icon)
{
    auto* picture = new QLabel(gbVeyrac);
    picture->setPixmap(QPixmap(QLatin1String(icon)));
    auto* counter = new QLabel(gbVeyrac);
    counter->setObjectName(QLatin1String(name));
    counter->setCursor(Qt::PointingHandCursor);
    counter->installEventFilter(this);
    row->addWidget(picture);
    row->addWidget(counter);
    return counter;
}

QAction* DataSourceWidget::makeAction(const char* name, const QString& text, const char* icon)
{
    // The widget owns the action. Tool bar, buttons and context menu merely refer to it, so its
    // enabled state and its handler are the same wherever it shows.
    auto* action = new QAction(QIcon(QLatin1String(icon)), text, this);
    action->setObjectName(QLatin1String(name));
    return action;
}

void DataSourceWidget::buildToolBar(QWidget* frame)
{
    auto* layout = new QHBoxLayout(frame);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* filterBar = new QToolBar(frame);
    // The constructor relies on this side effect: it gives the filter its proxy once the model is
    // in place.
    filter = new FilterWidget(filterBar);
    filterBar->addWidget(filter);
    auto* commandBar = new QToolBar(frame);
    layout->addWidget(filterBar);
    layout->addWidget(commandBar);
    commandBar->addSeparator();
    commandBar->addActions({ actionExport, actionAdd, actionRemove });
    commandBar->addSeparator();
    commandBar->addActions({ actionConnect, actionDisconnect });
    commandBar->addSeparator();
    commandBar->addAction(actionEditAddressBook);
    commandBar->addSeparator();
    commandBar->addActions({ actionShowDashboard, actionReport, actionLaunchAdminApp });
}

void DataSourceWidget::buildButtons(QFrame* frame)
{
    struct Button {
        const char* name;
        QString text;
        QString tooltip;
        QAction* action;
    };
    const Button buttons[] = {
        { "pbAddSourceFromAddBook", tr("Export..."), tr("Create a connection from address book entry"), actionExport },
        { "pbAddSource", tr("Add..."), tr("Connect to a firewall"), actionAdd },
        { "pbRemoveSource", tr("Remove"), tr("Disconnect and remove a connection"), actionRemove },
        { "pbConnect", tr("Connect"), tr("Connect to selected firewall"), actionConnect },
        { "pbDisconnect", tr("Disconnect"), tr("Disconnect from selected firewall"), actionDisconnect },
        { "pbAddressBook", tr("Address book..."), tr("Edit address book"), actionEditAddressBook },
    };
    auto* layout = new QVBoxLayout(frame);
    for (const Button& button : buttons) {
        auto* push = new QPushButton(button.text, frame);
        push->setObjectName(QLatin1String(button.name));
        push->setToolTip(button.tooltip);
        // A click triggers the action instead of calling the handler, so a button and its tool bar
        // entry take the same path.
        connect(push, &QPushButton::clicked, button.action, &QAction::trigger);
        layout->addWidget(push);
    }
    layout->addStretch();
}

// The rows come back in model order, whatever the sorting of the view or the order of clicking:
// picking rows 5 and then 2 gives 2, 5. The result holds shared pointers and not row numbers, so a
// caller may add or remove rows while walking through it.
QList<DataSourcePtr> DataSourceWidget::selectedSources() const
{
    const DataSourceSortedModel* sorted = DataSourceModel::sortedInstance();
    QList<int> rows;
    for (const QModelIndex& index : tvDataSources->selectionModel()->selectedRows())
        rows.append(sorted->mapToSource(index).row());
    std::sort(rows.begin(), rows.end());
    QList<DataSourcePtr> result;
    for (int row : rows)
        result.append(DataSourceModel::instance()->dataSourceAt(row));
    return result;
}

// One connection can yield several appliances or none, so the length of the result does not follow
// the number of selected rows. Callers must cope with an empty list.
QList<ClientId> DataSourceWidget::selectedClients() const
{
    QList<ClientId> clients;
    for (const DataSourcePtr& source : selectedSources()) {
        // A source that never had a connection carries no appliance (the
        // registry files every disconnected one under -1).
        if (source->currentConnectionId != -1)
            clients += ClientIdManager::instance()->clientsWithConnection(source->currentConnectionId);
    }
    return clients;
}

void DataSourceWidget::newConnLog(const QString& logline)
{
    // QTextBrowser::append starts a new paragraph even for an empty text, so an empty line would
    // leave a gap in the log.
    if (!logline.isEmpty())
        tbLogs->append(logline);
}

void DataSourceWidget::on_actionAdd_triggered()
{
    DirectConnectDialog dialog(this);
    centerOnScreen(&dialog);
    if (dialog.exec() == QDialog::Accepted)
        addAndConnect(dialog.address(), dialog.login(), dialog.password(), dialog.readOnly());
}

// Tries three ways in turn: a source already connected with this address and login is returned as
// it is, a single matching address book entry is offered, and otherwise the typed values go to
// connectTyped. The result is null when the accepted entry is already in the list, so callers must
// check it.
DataSourcePtr DataSourceWidget::addAndConnect(
    const QString& address, const QString& login, const QString& password, bool readOnly)
{
    DataSourceModel* model = DataSourceModel::instance();
    for (int row = 0; row < model->rowCount(); ++row) {
        const DataSourcePtr source = model->dataSourceAt(row);
        // Case is ignored, so FW1 with Admin matches fw1 with admin. A matching source that is
        // idle or still connecting does not count and the search goes on.
        if (source->isConnected() && source->address.compare(address, Qt::CaseInsensitive) == 0
            && source->login.compare(login, Qt::CaseInsensitive) == 0)
            return source;
    }
    if (AddressBook* book = DataSourceModel::loadedAddressBook()) {
        const QList<AddressBookEntry*> entries = book->find(address, login, KindFirewall);
        // The question is asked only when exactly one entry matches. With none, with two or more,
        // or after a refusal, the typed values are used.
        if (entries.size() == 1) {
            const AddressBookEntry* entry = entries.first();
            if (MessageDialogs::question(this,
                    tr("An entry in address book with the same address was found.\nDo you want to use this entry ? "
                       "(%1@%2)")
                        .arg(entry->login(), entry->name()))) {
                if (model->findRow(entry->name(), entry->address(), entry->login()) >= 0) {
                    MessageDialogs::information(this, tr("Entry %1 already exists.").arg(entry->name()));
                    return {};
                }
                // The accepted entry replaces the typed name, address, login and password; of the
                // caller's values only readOnly is kept.
                const DataSourcePtr source = DataSourcePtr::create(
                    entry->name(), entry->address(), entry->login(), entry->password(), readOnly, -1);
                // The source joins the model before connecting, because connectDataSource may
                // report it as changed and save the list.
                model->addDataSource(source);
                connectDataSource(source);
                return source;
            }
        }
    }
    return model->connectTyped(this, address, login, password, readOnly);
}

// Finds a password in this order: the one held by the source, the one of a matching address book
// entry, the one typed in the dialog. The first two can open the connection without a question;
// each path ends by storing the new connection id in the source.
void DataSourceWidget::connectDataSource(const DataSourcePtr& source)
{
    ConnDispatcher* dispatcher = ConnDispatcher::instance();
    // Connections are counted by address, so a second login on the same address is refused as
    // well. A source that merely waits for its reconnection may go on, but its automatic retry is
    // stopped first; otherwise the retry and this request could both open a connection.
    if (dispatcher->connectionCount(source->address) > 0) {
        if (!dispatcher->isWaitingReconnection(source->currentConnectionId)) {
            MessageDialogs::information(this,
                tr("You are already connected or trying to connect to %1.\nUse many connections on the same data "
                   "source is not allowed")
                    .arg(source->address));
            return;
        }
        dispatcher->disableAutoReconnect(source->currentConnectionId);
    }
    quint32 rights = DataSourceModel::requestedRights(source->readOnly);
    if (!source->password.isEmpty()) {
        dispatcher->disableAutoReconnect(source->connectionId());
        source->setConnectionId(
            dispatcher->openConnection(source->address, source->login, source->password, rights, true));
        return;
    }
    AddressBook* book = AddressBook::instance();
    QList<AddressBookEntry*> entries;
    // No book, no file and a file that does not open all leave the list empty, and so lead to the
    // same dialog as a book without a match. Only the message tells the cases apart.
    if (book && book->fileExists() && book->open(false, QString()))
        entries = book->find(source->address, source->login, KindFirewall);
    DataSourceModel* model = DataSourceModel::instance();
    if (entries.isEmpty()) {
        MessageDialogs::information(this,
            DataSourceModel::loadedAddressBook()
                ? tr("Firewall named \"%1\" was not found in address book.\nLaunching direct connection "
                     "dialog.")
                      .arg(source->name)
                : tr("Address book does not exists or was not opened.\nLaunching direct connection dialog."));
        DirectConnectDialog dialog(this);
        dialog.setAddress(source->address);
        dialog.setLogin(source->login);
        dialog.setReadOnly(source->readOnly);
        dialog.setFocusOnPassword(true);
        centerOnScreen(&dialog);
        if (dialog.exec() != QDialog::Accepted)
            return;
        // Read-only wins if either side asks for it: a source that is already read-only stays so
        // for this connection even when the box is cleared in the dialog, while ticking the box
        // restricts one that was not.
        rights = DataSourceModel::requestedRights(source->readOnly || dialog.readOnly());
        source->name = dialog.address();
        source->address = dialog.address();
        source->login = dialog.login();
        // The typed password stays with the source, so the next attempt takes the short path above
        // and asks nothing.
        source->password = dialog.password();
        // The row shows the typed values, which the next start keeps.
        model->sourceChanged(source.data());
        model->saveDataSources();
        dispatcher->disableAutoReconnect(source->connectionId());
        source->setConnectionId(
            dispatcher->openConnection(source->address, source->login, source->password, rights, true));
        return;
    }
    // A single match is taken whatever its name. Among several, the entry bearing the name of the
    // source decides; with entries "a" and "b" and a source named "b", the second is used. If no
    // name fits, the user chooses in the address book, and each choice becomes a source of its own
    // there instead of completing this one.
    const AddressBookEntry* entry = entries.size() == 1 ? entries.first() : nullptr;
    if (!entry) {
        const int named = indexOfEntryName(entries, source->name);
        if (named < 0) {
            MessageDialogs::information(this,
                tr("Many entries found in address book.\nApplication could not automatically select %1 "
                   "firewall.\nLaunching address book...")
                    .arg(source->name));
            on_actionExport_triggered();
            return;
        }
        entry = entries.at(named);
    }
    if (entry->login() != source->login || entry->address() != source->address)
        return;
    source->name = entry->name();
    source->password = entry->password();
    source->setConnectionId(
        dispatcher->openConnection(source->address, source->login, entry->password(), rights, true));
}

void DataSourceWidget::on_actionConnect_triggered()
{
    // The selection is read once, before the first connection. Sources added by a dialog on the
    // way therefore do not join the loop.
    for (const DataSourcePtr& source : selectedSources())
        connectDataSource(source);
}

void DataSourceWidget::enterActivated()
{
    on_actionConnect_triggered();
}

void DataSourceWidget::on_tvDataSources_doubleClicked(const QModelIndex& index)
{
    // The index belongs to the sorted proxy. Its row number must be mapped, since the first row
    // shown may be, say, row 4 of the model.
    const QModelIndex row = DataSourceModel::sortedInstance()->mapToSource(index);
    if (row.isValid())
        connectDataSource(DataSourceModel::instance()->dataSourceAt(row.row()));
}

void DataSourceWidget::on_actionDisconnect_triggered()
{
    // The row stays in the list; its uptime is cleared later, when connStateChanged reports that
    // the appliance has gone.
    for (const DataSourcePtr& source : selectedSources())
        ConnDispatcher::instance()->closeConnection(source->currentConnectionId);
}

void DataSourceWidget::on_actionRemove_triggered()
{
    const QList<DataSourcePtr> sources = selectedSources();
    DataSourceModel* model = DataSourceModel::instance();
    // Once the user answers yes to all, the remaining sources go without a question. A refusal
    // skips just the one source and the loop goes on. That third answer is offered only when
    // several rows are selected.
    bool all = false;
    for (const DataSourcePtr& source : sources) {
        // Such a source already waits for its connection to end and will then be deleted, so it
        // must not be asked about or closed again.
        if (source->removeOnDisconnect) {
            MessageDialogs::information(this, tr("Disconnection in progress."));
            continue;
        }
        if (!all) {
            const QString text = tr("Are you sure you want to remove %1?").arg(source->name);
            if (sources.size() == 1) {
                if (!MessageDialogs::question(this, text))
                    continue;
            } else {
                const QMessageBox::StandardButton answer = MessageDialogs::askYesNoAll(this, text);
                if (answer == QMessageBox::YesToAll)
                    all = true;
                else if (answer != QMessageBox::Yes)
                    continue;
            }
        }
        if (source->isConnected() || source->isConnecting()) {
            // The model deletes the row when the connection reports the
            // unconnected state.
            source->removeOnDisconnect = true;
            ConnDispatcher::instance()->closeConnection(source->currentConnectionId);
        } else {
            // The row is looked up afresh for each source, because every removal shifts the rows
            // below it: once row 2 is gone, the former row 5 is row 4.
            model->removeDataSource(model->rowOf(source.data()));
        }
    }
}

void DataSourceWidget::on_actionExport_triggered()
{
    if (!AddressBook::instance())
        return;
    AddressBookDialog dialog(true, this, MonitorConfig::instance()->settings());
    if (dialog.openAddressBook(true, {}) != QDialog::Accepted)
        return;
    DataSourceModel* model = DataSourceModel::instance();
    for (const AddressBookEntry& entry : dialog.chosenEntries()) {
        // An entry counts as present only when name, address and login all match a row. A
        // duplicate is reported and skipped, and the other chosen entries are still added.
        if (model->findRow(entry.name(), entry.address(), entry.login()) >= 0) {
            MessageDialogs::information(this, tr("Entry %1 already exists.").arg(entry.name()));
            continue;
        }
        // Sources taken from the address book start read-only: true stands where addAndConnect
        // passes its readOnly. Since the entry's password comes along, connectDataSource needs no
        // further lookup unless that password is empty.
        const DataSourcePtr source
            = DataSourcePtr::create(entry.name(), entry.address(), entry.login(), entry.password(), true, -1);
        model->addDataSource(source);
        connectDataSource(source);
    }
}

void DataSourceWidget::on_actionAddSourcesInAddBook_triggered()
{
    AddressBook* book = AddressBook::instance();
    // A book without a file may go on, since there is nothing to open yet. Only an existing file
    // that does not open ends the command.
    if (!book || (book->fileExists() && !book->open(false, QString())))
        return;
    // prepared keeps the sources whose entries are handed to the dialog, so that their rows can be
    // renamed afterwards. Sources the book already knows by address and login enter neither list.
    QList<DataSourcePtr> prepared;
    QList<AddressBookEntry> entries;
    for (const DataSourcePtr& source : selectedSources()) {
        if (!book->find(source->address, source->login, KindFirewall).isEmpty())
            continue;
        AddressBookEntry entry;
        entry.setName(source->name);
        entry.setAddress(source->address);
        entry.setLogin(source->login);
        entry.setPassword(source->password);
        entries.append(entry);
        prepared.append(source);
    }
    if (entries.isEmpty()) {
        MessageDialogs::information(this, tr("Selected firewalls are already in address book."));
        return;
    }
    AddressBookDialog dialog(false, this, MonitorConfig::instance()->settings());
    if (dialog.openAddressBook(false, entries) != QDialog::Accepted)
        return;
    DataSourceModel* model = DataSourceModel::instance();
    model->renameFromAddressBook();
    // Each source is searched again, because the user may have given its entry another name in the
    // dialog, or dropped it. The row is looked up as well: events still run while the dialog is
    // open, so the source may have left the model by then.
    for (const DataSourcePtr& source : prepared) {
        const QList<AddressBookEntry*> found = book->find(source->address, source->login, KindFirewall);
        const int row = model->rowOf(source.data());
        if (!found.isEmpty() && row >= 0)
            model->setData(model->index(row, DataSourceModel::NameColumn), found.first()->name(), Qt::EditRole);
    }
}

void DataSourceWidget::on_actionEditAddressBook_triggered()
{
    if (!AddressBook::instance())
        return;
    AddressBookDialog dialog(false, this, MonitorConfig::instance()->settings());
    // The answer of the dialog is not looked at: the names are read again from the book whichever
    // way it was closed.
    dialog.openAddressBook(false, {});
    DataSourceModel::instance()->renameFromAddressBook();
}

void DataSourceWidget::on_actionShowDashboard_triggered()
{
    ViewOpener* opener = ViewOpener::shell();
    if (!opener)
        return;
    for (const ClientId& client : selectedClients())
        opener->openView(ViewOpener::Dashboard, ClientSelection(client));
}

void DataSourceWidget::on_actionReport_triggered()
{
    // Results are gathered for all appliances and shown at the end in at most two boxes, one for
    // the pages written and one for the failures. A failed report thus does not keep the next from
    // being made.
    QStringList failed;
    QStringList written;
    for (const ClientId& client : selectedClients()) {
        // A browser that does not come up says so in a box of its own, with the page to open by hand.
        const ReportMaker::Outcome outcome = ReportMaker::makeReport(client, this);
        // An empty page path is the sign of failure; the reason then stands in outcome.failure.
        if (outcome.page.isEmpty())
            failed.append(tr("%1: %2", "report generation: the appliance and why its report failed")
                              .arg(client.toString(), outcome.failure));
        else
            written.append(QDir::toNativeSeparators(outcome.page));
    }
    if (!written.isEmpty())
        MessageDialogs::information(this,
            tr("%n report(s) written:", "report generation", int(written.size())) + QLatin1Char('\n')
                + written.join(QLatin1Char('\n')),
            tr("Report"));
    if (failed.isEmpty())
        return;
    QString text = tr("%n report(s) failed:", "report generation", int(failed.size())) + QLatin1Char('\n');
    for (const QString& name : std::as_const(failed))
        text += name + QLatin1Char('\n');
    MessageDialogs::information(this, text, tr("Report failure"));
}

void DataSourceWidget::on_actionLaunchAdminApp_triggered()
{
    ViewOpener* opener = ViewOpener::shell();
    if (!opener)
        return;
    for (const ClientId& client : selectedClients())
        opener->launchAdminApp(client);
}

void DataSourceWidget::on_tvDataSources_beforeContextMenuPopup(const QPoint& pos)
{
    QMenu* menu = tvDataSources->contextMenu();
    // The tree hands out its menu for each popup, so it is emptied and built again to suit the
    // place clicked. Clearing leaves the shared actions alive, as this widget owns them.
    menu->clear();
    const bool onRow = tvDataSources->indexAt(pos).isValid();
    if (onRow) {
        const QList<DataSourcePtr> selected = selectedSources();
        const qsizetype connected = DataSourceModel::connectedSources(selected).size();
        if (connected > 0) {
            menu->addActions({ actionShowDashboard, actionReport, actionLaunchAdminApp });
            menu->addSeparator();
        }
        // Disconnect is offered only when more than half of the selected sources are connected.
        // The division drops the remainder: with one connected of one, 1 > 0 offers Disconnect;
        // with one of two or one of three, 1 > 1 fails and Connect is offered; two of three gives
        // Disconnect.
        menu->addAction(connected > selected.size() / 2 ? actionDisconnect : actionConnect);
        menu->addAction(actionRemove);
        menu->addSeparator();
    }
    menu->addActions({ actionAdd, actionExport });
    if (onRow)
        menu->addAction(actionAddSourcesInAddBook);
    menu->addAction(actionEditAddressBook);
}

void DataSourceWidget::connStateChanged(const ClientId& client, bool connected)
{
    // The selected rows may have gained or lost their appliance.
    updateApplianceActions();
    if (connected) {
        watchStatistics(client);
        return;
    }
    if (ClientStatsContainer* stats = statisticsOf(client, false))
        disconnect(stats, &ClientDataTemplate::dataChanged, this, &DataSourceWidget::statsDataChanged);
    // The registry has already cut the appliance from its connection: its
    // row is the one holding its data.
    const int row = rowOfClient(client);
    // The empty date takes away the start time that statsDataChanged had put in this column. No
    // row is found when the source has already left the list, and then there is nothing to clear.
    if (row >= 0)
        DataSourceModel::instance()->setData(DataSourceModel::instance()->index(row, DataSourceModel::UptimeColumn),
            QDateTime(), Qt::EditRole);
}

void DataSourceWidget::watchStatistics(const ClientId& client)
{
    // The constructor and connStateChanged can both ask for the same appliance, and it may connect
    // again later. The unique connection keeps statsDataChanged from running several times for one
    // change; Qt can check this only for member functions, so a lambda would not do here.
    if (ClientStatsContainer* stats = statisticsOf(client, true))
        connect(stats, &ClientDataTemplate::dataChanged, this, &DataSourceWidget::statsDataChanged,
            Qt::UniqueConnection);
}

void DataSourceWidget::statsDataChanged(bool)
{
    // sender() gives the container only while the slot runs from its signal. When called in any
    // other way, stats is null, the row becomes -1 and nothing is written.
    const auto* stats = qobject_cast<const ClientStatsContainer*>(sender());
    const int row = stats ? rowOfClient(stats->client()) : -1;
    if (row >= 0)
        DataSourceModel::instance()->setData(DataSourceModel::instance()->index(row, DataSourceModel::UptimeColumn),
            stats->stats().bootTime, Qt::EditRole);
}

void DataSourceWidget::clientDataManagerFed()
{
    DataSourceModel::instance()->refreshAll();
    updateApplianceActions();
    recountVulnerabilities();
    // Each feed restarts the ten seconds, so the timer steps in only when data stops coming. With
    // feeds at 0, 4 and 8 seconds it first fires at 18, since each feed has already refreshed the
    // rows and totals itself.
    refreshTimer.start(10000);
}

void DataSourceWidget::clientDataManagerChanged(const ClientDataContainer* container, const ClientDataTemplate*, bool)
{
    // Only the changed container is passed on to the model here. The vulnerability totals are left
    // alone until the next feed or timer tick recounts them.
    DataSourceModel::instance()->containerChanged(container);
    updateApplianceActions();
}

void DataSourceWidget::widenColumns(const QModelIndex& topLeft, const QModelIndex& bottomRight)
{
    QHeaderView* header = tvDataSources->header();
    // sizeHintForColumn is public in QAbstractItemView but protected in QTreeView, so it has to be
    // called through a pointer to the base class.
    const QAbstractItemView* view = tvDataSources;
    // An invalid index opens the range on its side, so two of them cover the columns from 0 to the
    // last.
    const int first = topLeft.isValid() ? topLeft.column() : 0;
    const int last = bottomRight.isValid() ? bottomRight.column() : header->count() - 1;
    for (int column = first; column <= last; ++column) {
        // A hidden section reports a size of 0, so any wanted width would seem larger and
        // overwrite the width it is to have when shown again.
        if (header->isSectionHidden(column))
            continue;
        // The wider of cell text and heading counts, and the column changes only if that exceeds
        // its present width. At 120 pixels, with a heading of 90 and a text of 140, it grows to
        // 140; when the longest text later needs 100, it stays at 140.
        const int wanted = std::max(view->sizeHintForColumn(column), header->sectionSizeHint(column));
        if (wanted > header->sectionSize(column))
            header->resizeSection(column, wanted);
    }
}

void DataSourceWidget::updateDSUptime()
{
    // Time passes without any new data, so the rows are refreshed for the uptime they show.
    DataSourceModel::instance()->refreshAll();
    recountVulnerabilities();
}

void DataSourceWidget::recountVulnerabilities()
{
    int active = 0;
    int all = 0;
    int critical = 0;
    int remote = 0;
    // The totals cover every appliance the registry knows, not just the selected ones. Those
    // without vulnerability data or with the service switched off are left out.
    for (const ClientId& client : ClientIdManager::instance()->clients()) {
        const ClientPvmDataContainer* data = PvmViews::pvmDataContainer(client);
        if (!data || !data->isServiceEnabled())
            continue;
        ++active;
        all += int(data->vulnList().size());
        critical += data->vulnList().criticalCount;
        remote += data->vulnList().remoteCount;
    }
    // The box depends on the number of reporting appliances, not on what they found: two
    // appliances with 5 and 0 vulnerabilities show 5, and two with none still show the box with
    // zeros. With no reporting appliance the box is hidden and its texts are left as they were.
    gbVeyrac->setVisible(active > 0);
    if (active == 0)
        return;
    const auto show = [](QLabel* label, const QString& counted, int count) {
        label->setText(count > 0 ? formatColored(counted, Qt::red) : counted);
    };
    show(labVulnCount, tr("%n vulnerabilitie(s)", "refreshGlobalVeyracData", all), all);
    show(labCriticVulnCount, tr("%n critic(s) vulnerabilitie(s)", "refreshGlobalVeyracData", critical), critical);
    show(labRemoteVulnCount, tr("%n remote(s) vulnerabilitie(s)", "refreshGlobalVeyracData", remote), remote);
}

void DataSourceWidget::on_labVulnCount_released()
{
    if (ViewOpener* opener = ViewOpener::shell())
        opener->showVulnerabilitiesOfSeverity(ClientSelection(), -1);
}

void DataSourceWidget::on_labCriticVulnCount_released()
{
    if (ViewOpener* opener = ViewOpener::shell())
        opener->showVulnerabilitiesOfSeverity(ClientSelection(), 3);
}

void DataSourceWidget::on_labRemoteVulnCount_released()
{
    if (ViewOpener* opener = ViewOpener::shell())
        opener->showVulnerabilitiesOfExploit(ClientSelection(), 1);
}

void DataSourceWidget::updateApplianceActions()
{
    const QList<ClientId> clients = selectedClients();
    const bool appliances = !clients.isEmpty();
    const ViewOpener* opener = ViewOpener::shell();
    // Showing a dashboard needs a selected appliance and a shell that has such a window.
    actionShowDashboard->setEnabled(appliances && opener && opener->hasWindow(ViewOpener::Dashboard));
    actionLaunchAdminApp->setEnabled(appliances);
    // One selected appliance with all the data a report needs is enough to enable the action, and
    // an empty selection gives false. The report command still tries every selected appliance and
    // lists those that fail. Passing false keeps this mere check from asking for a container to be
    // created.
    actionReport->setEnabled(std::any_of(clients.begin(), clients.end(), [](const ClientId& client) {
        const ClientDataContainer* data = ClientDataManager::instance()->container(client, false);
        return data && data->templates().allRefreshedKinds(ReportMaker::requiredDataKinds());
    }));
}

bool DataSourceWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        // The table ties each counter label to its handler. Releases over other watched objects
        // match no entry and pass on.
        const std::pair<QObject*, void (DataSourceWidget::*)()> counters[] = {
            { labVulnCount, &DataSourceWidget::on_labVulnCount_released },
            { labCriticVulnCount, &DataSourceWidget::on_labCriticVulnCount_released },
            { labRemoteVulnCount, &DataSourceWidget::on_labRemoteVulnCount_released },
        };
        for (const auto& [label, released] : counters) {
            if (watched == label) {
                (this->*released)();
                return true;
            }
        }
    }
    // The filter sees a key before the tree does. Returning true keeps it there, so that plus and
    // minus do not also reach the tree's own handling, which expands and collapses items.
    if (watched == tvDataSources && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Delete || key == Qt::Key_Minus) {
            actionRemove->trigger();
            return true;
        }
        if (key == Qt::Key_Plus) {
            actionAdd->trigger();
            return true;
        }
        // Return in the list itself, so that it still ends the editing of a comment.
        if (key == Qt::Key_Return) {
            enterActivated();
            return true;
        }
    }
    // Whatever was not used above goes on to the base class, which lets the watched object handle
    // it as usual.
    return QWidget::eventFilter(watched, event);
}

void DataSourceWidget::on_tbLogs_customContextMenuRequested(const QPoint& pos)
{
    // createStandardContextMenu leaves the menu to its caller, and popup returns while it is still
    // open. It can therefore not be deleted at the end of this function; the delete-on-close
    // attribute frees it once it closes.
    QMenu* menu = tbLogs->createStandardContextMenu(pos);
    menu->addSeparator();
    QAction* clear = menu->addAction(tr("Clear logs"));
    clear->setObjectName(QStringLiteral("actionClearLogs"));
    // Clearing also decides what outlives the widget: the destructor hands over only what the log
    // still holds, so cleared lines do not return in the next window.
    connect(clear, &QAction::triggered, tbLogs, &QTextBrowser::clear);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // For a scroll area the position is given relative to the viewport, not to the outer frame, so
    // the viewport has to do the mapping.
    menu->popup(tbLogs->viewport()->mapToGlobal(pos));
}
