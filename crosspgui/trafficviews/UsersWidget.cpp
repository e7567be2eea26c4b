/*
 * Shows two tables for the selected appliances, users and administrators' sessions, each through
 * an aggregate model with a sort proxy on top. setClientId rebuilds the sources of both. Around a
 * data refresh, the record methods must run before the matching changed methods, which hand the
 * old row count to the proxy. Removing a user takes two steps: opening the context menu stores the
 * user and its client, and userFlush then works from these stored values and not from the current
 * selection.
 */
#include "crosspgui/trafficviews/UsersWidget.h"

#include "crosspgui/data/GroupAggregateModel.h"
#include "crosspgui/common/MessageDialogs.h"
#include "crosspgui/common/TreeViewColumnsMenu.h"
#include "crosspgui/connection/ConnDispatcher.h"
#include "crosspgui/data/ClientDataContainer.h"
#include "crosspgui/data/ClientDataManager.h"
#include "crosspgui/data/ClientIdManager.h"
#include "crosspgui/data/ClientSessionsContainer.h"
#include "crosspgui/data/DataSourceDirectory.h"
#include "crosspgui/data/MonitorCmdMgr.h"
#include "crosspgui/data/SessionListAggregateModel.h"
#include "crosspgui/data/SessionListModel.h"
#include "crosspgui/data/SessionListSortAggregateModel.h"
#include "crosspgui/data/MonitorConfig.h"
#include "crosspgui/kinds/traffic/TrafficViews.h"
#include "crosspgui/trafficviews/UsersAggregateModel.h"
#include "crosspgui/trafficviews/UsersAggregateSortModel.h"
#include "crosspgui/kinds/traffic/UsersModel.h"
#include "ui_UsersForm.h"

#include <QEvent>
#include <QPointer>

namespace {

constexpr quint32 MonWriteRight = 2;
constexpr quint32 LogRight = 16;
constexpr quint32 LogReadRight = 4194304;
// From this command-set version on the appliance has the "_read" rights.
constexpr int ReadRightsFromVersion = 8;

const char FlushTitle[] = "Remove user from Zel";

} // namespace

UsersWidget::UsersWidget(QWidget* parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::UsersForm>())
{
    ui->setupUi(this);
    usersModel = new UsersAggregateModel(this);
    usersProxy = new UsersAggregateSortModel(this);
    usersProxy->setSourceModel(usersModel);
    // Unlike the two users models, these get no parent, so the destructor has to delete them.
    sessionsModel = new SessionListAggregateModel;
    sessionsProxy = new SessionListSortAggregateModel;
    sessionsProxy->setSourceModel(sessionsModel);

    ui->splitter->setSizes({275, 10});

    ui->tvUsers->setSortingEnabled(true);
    ui->tvUsers->header()->setSectionResizeMode(QHeaderView::Interactive);
    ui->tvUsers->header()->setStretchLastSection(false);
    ui->tvUsers->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ui->tvUsers->setModel(usersProxy);
    ui->filterWidget->setProxyModel(usersProxy);
    QSettings* settings = MonitorConfig::instance()->settings();
    usersColumnsMenu = new TreeViewColumnsMenu(ui->tvUsers, QStringLiteral("user_forms"), QStringLiteral("tvUsers"), settings);

    ui->tvSessions->setSortingEnabled(true);
    ui->tvSessions->setModel(sessionsProxy);
    ui->tvSessions->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ui->tvSessions->addCopyToClipboardAction();

    ui->tvUsers->addFilterActions();
    ui->tvUsers->addMenuSeparator();
    actionUserFlush = new QAction(tr("Remove user from Zel", "User context menu"), this);
    actionUserFlush->setObjectName(QStringLiteral("actionUserFlush"));
    connect(actionUserFlush, &QAction::triggered, this, &UsersWidget::userFlush);
    ui->tvUsers->addMenuAction(actionUserFlush);
    ui->tvUsers->addMenuSeparator();
    ui->tvUsers->addCopyToClipboardAction();

    sessionsColumnsMenu
        = new TreeViewColumnsMenu(ui->tvSessions, QStringLiteral("user_forms"), QStringLiteral("tvSessions"), settings);
}

// The trees go with the form's widgets, before the models they show.
UsersWidget::~UsersWidget()
{
    // The tree is still alive at this point, so it is detached before its model goes. The proxy is
    // deleted ahead of the model it reads from.
    ui->tvSessions->setModel(nullptr);
    delete sessionsProxy;
    delete sessionsModel;
}

void UsersWidget::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        ui->retranslateUi(this);
        // The action is created in code and not by the form, so retranslateUi does not reach it
        // and its text is set again by hand.
        actionUserFlush->setText(tr("Remove user from Zel", "User context menu"));
    }
    QWidget::changeEvent(event);
}

void UsersWidget::setClientId(const ClientSelection& newSelection)
{
    if (newSelection == selection)
        return;
    selection = newSelection;
    ui->labNoUser->setText(tr("Not enough level to display user list"));
    // The refusal page is the default. One appliance with a sufficient right is enough to show the
    // list: LogRight counts on those older than ReadRightsFromVersion, LogReadRight on the newer
    // ones.
    ui->stackedWidgetUser->setCurrentWidget(ui->pageNoUser);
    if (selection.countWithLevel(LogRight, -1, ReadRightsFromVersion) > 0
        || selection.countWithLevel(LogReadRight, ReadRightsFromVersion, -1) > 0)
        ui->stackedWidgetUser->setCurrentWidget(ui->pageUser);

    usersModel->setClientId(selection);
    // Happens once, for the first selection that differs from the initial none, and after
    // usersModel has received it. Later selections skip the restore.
    if (columnsRestorePending) {
        usersColumnsMenu->restoreColumns({});
        sessionsColumnsMenu->restoreColumns({});
        columnsRestorePending = false;
    }

    sessionsModel->clearSources();
    // Sources are added in the order of the selection. An appliance without a container still gets
    // a model, built on null sessions, and so keeps its place and its label.
    for (int i = 0; i < selection.count(); ++i) {
        const ClientId client = selection.at(i);
        const ClientDataContainer* container = ClientDataManager::instance()->container(client, false);
        const ClientSessionsContainer* sessions = container ? container->sessions() : nullptr;
        sessionsModel->addSessionListModel(new SessionListModel(sessions),
                                           client.toString());
    }
    usersColumnsMenu->fitColumnsOnFirstRows(usersProxy->rowCount());
    sessionsColumnsMenu->fitColumnsOnFirstRows(sessionsProxy->rowCount());
}

void UsersWidget::recordUsersRowCount()
{
    // Counted on the aggregate and not on the proxy, so rows hidden by the filter are included. It
    // has to run before the new data arrives.
    usersRowsBefore = usersModel->rowCount();
}

void UsersWidget::recordSessionsRowCount()
{
    sessionsRowsBefore = sessionsModel->rowCount();
}

void UsersWidget::usersChanged()
{
    usersProxy->refreshAfterData(usersRowsBefore);
    usersColumnsMenu->fitColumnsOnFirstRows(usersProxy->rowCount());
    // The first new users data hands the proxy to the filter widget once more, after the
    // constructor did so; the flag keeps this from repeating on each refresh.
    if (filterAttachPending) {
        filterAttachPending = false;
        ui->filterWidget->setProxyModel(usersProxy);
    }
}

void UsersWidget::sessionsChanged()
{
    sessionsProxy->refreshAfterData(sessionsRowsBefore);
    sessionsColumnsMenu->fitColumnsOnFirstRows(sessionsProxy->rowCount());
}

void UsersWidget::on_tvUsers_beforeContextMenuPopup(QPoint position)
{
    if (!ui->tvUsers->indexAt(position).isValid())
        return;
    // Off until all checks below have passed, so an early return leaves the removal disabled.
    actionUserFlush->setEnabled(false);
    const QModelIndex current = ui->tvUsers->currentIndex();
    if (!current.isValid())
        return;
    // The table mixes several appliances, so the owner is derived from the row itself. The source
    // model and row are needed as well, because sorting and filtering shift the row numbers of the
    // proxy.
    const ClientSelection owner = aggregateRowClientId(usersProxy, current);
    selectedUserClient = owner.count() > 0 ? owner.at(0) : ClientId();
    const auto* model = qobject_cast<const UsersModel*>(aggregateRowModel(usersProxy, current));
    const MonUser* record = model ? model->record(aggregateSourceRow(usersProxy, current.row())) : nullptr;
    // Kept as a copy, so that the menu action still has its user if a refresh replaces the records
    // while the menu is open. Without a record it falls back to an empty MonUser, which userFlush
    // ignores.
    selectedUser = record ? *record : MonUser();
    const int connId = ClientIdManager::instance()->connectionId(selectedUserClient);
    if (!DataSourceDirectory::sourceOf(connId))
        return;
    // Needs the write level on the owning connection and exactly one selected row: with two users
    // selected the size is 2 and the action stays disabled.
    actionUserFlush->setEnabled(ConnDispatcher::instance()->hasLevel(connId, MonWriteRight)
                                && ui->tvUsers->selectionModel()->selectedRows(0).size() == 1);
}

void UsersWidget::userFlush()
{
    if (selectedUser.name.isEmpty())
        return;
    // Copied to a local, because another context menu could change selectedUserClient while the
    // answer is awaited.
    const ClientId client = selectedUserClient;
    // The answer is awaited with the event loop running: the window or the
    // connection may be gone when it comes.
    const QPointer<UsersWidget> alive(this);
    MonitorCmdMgr commandManager;
    commandManager.setConnId(ClientIdManager::instance()->connectionId(client));
    const TavrikResponse response = commandManager.flushUser(selectedUser.name);
    // Once the widget is gone no member may be used, and it cannot serve as parent of a message
    // box either.
    if (!alive)
        return;
    // A refusal brings its own text, so it is tested ahead of the general failure message.
    if (!commandManager.refusal().isEmpty()) {
        MessageDialogs::error(this, commandManager.refusal(), QLatin1String(FlushTitle));
        return;
    }
    if (!response.isOk()) {
        MessageDialogs::information(this, tr("Remove user failed"), QLatin1String(FlushTitle));
        return;
    }
    // Looked up only after the wait, since the container may have gone in the meantime. The row is
    // not taken out locally; the forced refresh fetches the list anew.
    if (const ClientDataContainer* container = ClientDataManager::instance()->container(client, false)) {
        if (ClientDataTemplate* users = container->templateAt(TrafficViews::UsersRow))
            users->forceRefreshInfos(true);
    }
}
