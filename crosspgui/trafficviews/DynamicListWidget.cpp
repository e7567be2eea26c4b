/*
 * Shows the black and the white list of one appliance and removes black-list entries on request.
 * Each list runs from its DynamicListModel through a sort proxy to its tree; setClientId points
 * both models at the appliance and picks the page to show. A removal starts from the context menu
 * or the Delete key, passes through remove, which sends one command per text, and ends in a forced
 * refresh. Around a data change, rememberRows must run before refreshProxies, which hands on the
 * counts it took.
 */
#include "crosspgui/trafficviews/DynamicListWidget.h"

#include "crosspgui/common/FilterWidget.h"
#include "crosspgui/common/MessageDialogs.h"
#include "crosspgui/common/TreeView.h"
#include "crosspgui/common/TreeViewColumnsMenu.h"
#include "crosspgui/data/ClientDataContainer.h"
#include "crosspgui/data/ClientDataManager.h"
#include "crosspgui/data/ClientIdManager.h"
#include "crosspgui/data/MonitorCmdMgr.h"
#include "crosspgui/data/MonitorConfig.h"
#include "crosspgui/kinds/system/ClientDynamicListContainer.h"
#include "crosspgui/kinds/system/DynamicList.h"
#include "crosspgui/kinds/system/DynamicListModel.h"
#include "crosspgui/kinds/system/DynamicListSortModel.h"
#include "crosspgui/kinds/system/SystemViews.h"
#include "crosspgui/data/ViewRights.h"

#include <QAction>
#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QStackedWidget>

namespace {

// Error lines "a" and "b" become "a b"; an answer without any gets a fixed text, so the message
// never ends in an empty reason.
QString answerError(const TavrikResponse& response)
{
    const QString lines = response.errorLines().join(QLatin1Char(' '));
    return lines.isEmpty() ? DynamicListWidget::tr("no answer from the appliance") : lines;
}

} // namespace

DynamicListWidget::DynamicListWidget(QWidget* parent)
    : QWidget(parent)
{
    ui.setupUi(this);
    blackModel = new DynamicListModel(DynamicListModel::BlackList, this);
    blackSortModel = new DynamicListSortModel(this);
    whiteModel = new DynamicListModel(DynamicListModel::WhiteList, this);
    whiteSortModel = new DynamicListSortModel(this);
    // Both lists get the same setup, but the removal actions go to the black list's tree only.
    setUpList(ui.tvBlackList, ui.fwBlackList, blackModel, blackSortModel, "blackList", blackColumns);
    ui.tvBlackList->addMenuAction(ui.actionBlackListRemove);
    ui.tvBlackList->addMenuAction(ui.actionBlackListRemoveAll);
    setUpList(ui.tvWhiteList, ui.fwWhiteList, whiteModel, whiteSortModel, "whiteList", whiteColumns);
    // The slots are named in the style of Qt's automatic connection, but setupUi does not call
    // connectSlotsByName. These connects are therefore needed, and adding that call as well could
    // run a slot twice.
    connect(ui.tvBlackList, &TreeView::beforeContextMenuPopup, this,
            &DynamicListWidget::on_tvBlackList_beforeContextMenuPopup);
    connect(ui.actionBlackListRemove, &QAction::triggered, this, &DynamicListWidget::on_actionBlackListRemove_triggered);
    connect(ui.actionBlackListRemoveAll, &QAction::triggered, this,
            &DynamicListWidget::on_actionBlackListRemoveAll_triggered);
}

void DynamicListWidget::setUpList(TreeView* tree, FilterWidget* filter, DynamicListModel* model,
                                  DynamicListSortModel* proxy, const char* key, TreeViewColumnsMenu*& columns)
{
    tree->header()->setSectionResizeMode(QHeaderView::Interactive);
    tree->header()->setStretchLastSection(false);
    proxy->setSourceModel(model);
    tree->setModel(proxy);
    tree->setSelectionMode(QAbstractItemView::ExtendedSelection);
    tree->setSortingEnabled(true);
    // Both trees send their events through eventFilter, which acts on those of the black list
    // alone.
    tree->installEventFilter(this);
    columns = new TreeViewColumnsMenu(tree, QStringLiteral("dynamic_lists"), QString::fromLatin1(key),
                                      MonitorConfig::instance()->settings());
    filter->setProxyModel(proxy);
    tree->addFilterActions();
    tree->addMenuSeparator();
    tree->addCopyToClipboardAction();
}

void DynamicListWidget::changeEvent(QEvent* event)
{
    // This also puts the general text back on the single removal action; the next menu over a
    // removable entry names the entry again.
    if (event->type() == QEvent::LanguageChange)
        ui.retranslateUi();
    QWidget::changeEvent(event);
}

void DynamicListWidget::setClientId(const ClientId& client)
{
    // Selecting the same appliance again costs nothing and leaves the page and the models as they
    // are.
    if (client.isSameSource(m_client))
        return;
    m_client = client;
    // m_client must already be set, because showMessage checks the rights on it. Command version 1
    // is below ListsFromVersion and gives the firmware text; version 2 gives an empty text, which
    // leaves the choice of page to the rights.
    showMessage(ClientIdManager::instance()->commandVersion(client) < ListsFromVersion
                    ? tr("Your firewall firmware do not support dynamic address lists.")
                    : QString());
    blackModel->setClientId(client);
    whiteModel->setClientId(client);
    // Column layout and sort order are set for the first appliance only, so later ones keep what
    // the user has changed since.
    if (firstClient) {
        blackColumns->restoreColumns({});
        whiteColumns->restoreColumns({});
        ui.tvBlackList->sortByColumn(DynamicListModel::Items, Qt::AscendingOrder);
        ui.tvWhiteList->sortByColumn(DynamicListModel::Items, Qt::AscendingOrder);
        firstClient = false;
    }
    refreshProxies();
}

// The appliance grants "filter_read" to read its lists from command set 8,
// "log" before.
void DynamicListWidget::showMessage(const QString& text)
{
    // The message page is the default, and the work page replaces it only when there is no message
    // and the lists may be read. "Not enough level" is set in both cases but is seen only when the
    // right is missing.
    ui.stackedWidget->setCurrentWidget(ui.pageMsg);
    if (!text.isEmpty()) {
        ui.labMsg->setText(text);
        return;
    }
    ui.labMsg->setText(tr("Not enough level"));
    if (ViewRights::mayRead(m_client, ViewRights::FilterRead, ViewRights::Log))
        ui.stackedWidget->setCurrentWidget(ui.pageWork);
}

void DynamicListWidget::rememberRows()
{
    // Counted on the source models, so rows hidden by a search bar are included.
    blackRowsBefore = blackModel->rowCount();
    whiteRowsBefore = whiteModel->rowCount();
}

void DynamicListWidget::refreshProxies()
{
    // A tree whose updates are switched off is left out of the proxy refresh; the column fitting
    // below still runs for both.
    if (ui.tvBlackList->updatesEnabled())
        blackSortModel->refreshAfterData(blackRowsBefore);
    if (ui.tvWhiteList->updatesEnabled())
        whiteSortModel->refreshAfterData(whiteRowsBefore);
    blackColumns->fitColumnsOnFirstRows(blackSortModel->rowCount());
    whiteColumns->fitColumnsOnFirstRows(whiteSortModel->rowCount());
}

bool DynamicListWidget::isRemovable(const DynamicListItem& entry)
{
    return entry.kind() == DynamicListItem::HostToAny && entry.expiration().isValid();
}

const DynamicListItem* DynamicListWidget::blackEntryAt(int proxyRow) const
{
    const std::shared_ptr<const DynamicList> list = blackModel->list();
    // The proxy may sort and filter, so its row 0 can be row 7 of the list. A row outside the
    // proxy maps to -1 and gives null. The result points into the list, and the local share of it
    // ends on return: use the entry at once, and copy what is needed before an event loop runs.
    const int row = blackSortModel->mapToSource(blackSortModel->index(proxyRow, 0)).row();
    return list && row >= 0 && row < list->entries().size() ? &list->entries().at(row) : nullptr;
}

void DynamicListWidget::on_tvBlackList_beforeContextMenuPopup(QPoint position)
{
    const bool canWrite = ClientIdManager::instance()->hasMonWriteLevel(m_client);
    const std::shared_ptr<const DynamicList> list = blackModel->list();
    // Removing all depends on the list alone, so it is offered wherever the menu is opened, as
    // long as there are temporary entries.
    ui.actionBlackListRemoveAll->setVisible(list && list->temporaryCount() > 0);
    QAction* single = ui.actionBlackListRemove;
    single->setVisible(false);
    // The triggered slot removes whatever text is stored here, so the entry of an earlier menu is
    // cleared before a new one is looked for.
    single->setData(QVariant());
    const QModelIndex at = ui.tvBlackList->indexAt(position);
    if (at.isValid()) {
        const DynamicListItem* entry = blackEntryAt(at.row());
        const bool selected = ui.tvBlackList->selectionModel()->isRowSelected(at.row(), at.parent());
        if (entry && selected && isRemovable(*entry)) {
            // With several rows selected the action stays hidden, since it would remove only the
            // entry under the mouse.
            single->setVisible(ui.tvBlackList->selectionModel()->selectedRows().size() == 1);
            single->setData(entry->text());
            single->setText(tr("Remove %1 from black list").arg(entry->text()));
        }
    }
    // Without the write right the actions are greyed out, not hidden.
    single->setEnabled(canWrite);
    ui.actionBlackListRemoveAll->setEnabled(canWrite);
}

void DynamicListWidget::on_actionBlackListRemove_triggered(bool)
{
    // An empty text must not reach remove from here: it would stand for every temporary entry
    // instead of one.
    const QString text = ui.actionBlackListRemove->data().toString();
    if (!text.isEmpty())
        remove({text});
}

void DynamicListWidget::on_actionBlackListRemoveAll_triggered(bool)
{
    // The list passed on holds one empty text. A list with no texts at all would send no command.
    if (MessageDialogs::question(this, tr("Remove all items from black list?"), tr("Remove from black list")))
        remove({QString()});
}

bool DynamicListWidget::eventFilter(QObject* watched, QEvent* event)
{
    // Without the write right, or for another key or tree, the event goes on as usual; a true
    // result from deleteKeyPressed keeps it from the tree.
    if (watched == ui.tvBlackList && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete
        && ClientIdManager::instance()->hasMonWriteLevel(m_client))
        return deleteKeyPressed();
    return QWidget::eventFilter(watched, event);
}

// True when the key was used.
bool DynamicListWidget::deleteKeyPressed()
{
    const QModelIndexList selected = ui.tvBlackList->selectionModel()->selectedRows();
    const QString title = tr("Remove from black list");
    // A multiple selection counts only when it covers every row shown: 5 of 5 leads to the
    // question, 3 of 5 leaves the key unused.
    if (selected.size() > 1) {
        const int shown = blackSortModel->rowCount();
        if (selected.size() != shown)
            return false;
        // The texts are copied before the question is asked, as the list may change while the
        // dialog is open. With 12 rows in the model and 12 shown, one command for all is sent;
        // with 4 of 12 shown, one for each removable entry among those 4.
        QStringList removable;
        for (int row = 0; row < shown; ++row) {
            const DynamicListItem* entry = blackEntryAt(row);
            if (entry && isRemovable(*entry))
                removable.append(entry->text());
        }
        if (removable.isEmpty() || !MessageDialogs::question(this, tr("Remove all items from black list?"), title))
            return false;
        // With the search bar in force, only the entries shown go.
        remove(shown == blackModel->rowCount() ? QStringList{QString()} : removable);
        return true;
    }
    // For a single removal the current row decides, not the selection.
    const QModelIndex current = ui.tvBlackList->currentIndex();
    const DynamicListItem* entry = current.isValid() ? blackEntryAt(current.row()) : nullptr;
    if (!entry || !isRemovable(*entry))
        return false;
    // Copied because entry may no longer be valid once the question dialog has run its event loop.
    const QString text = entry->text();
    if (!MessageDialogs::question(this, tr("Remove %1 from black list?").arg(text), title))
        return false;
    ui.actionBlackListRemove->setData(text);
    remove({text});
    return true;
}

// The answers are awaited with the event loop running, while the list may
// change and the window may go: the texts are taken before.
void DynamicListWidget::remove(const QStringList& texts)
{
    // Becomes null when the widget is destroyed, which is how the loop below notices it.
    const QPointer<DynamicListWidget> alive(this);
    MonitorCmdMgr commands;
    // The connection is fixed before the first command, so all the texts go to the same appliance
    // even if another is selected during the wait.
    commands.setConnId(ClientIdManager::instance()->connectionId(m_client));
    QStringList failures;
    for (const QString& text : texts) {
        const TavrikResponse response = commands.flushBlacklist(text);
        // From here on no member may be touched; the remaining texts are not sent.
        if (!alive)
            return;
        if (!response.isOk()) {
            const QString name = text.isEmpty() ? tr("all items") : text;
            // A refusal does not stop the loop: each one adds a line, and they are shown together
            // at the end.
            failures.append(response.hasAnswer() ? tr("%1: %2").arg(name, answerError(response))
                                                 : tr("%1: not removable").arg(name));
        }
    }
    if (!failures.isEmpty())
        MessageDialogs::error(this, tr("The appliance refused:\n%1").arg(failures.join(QLatin1Char('\n'))),
                              tr("Remove from black list"));
    // Runs after failures too, since some of the removals may have succeeded.
    refreshLists();
}

void DynamicListWidget::refreshLists()
{
    const ClientDataContainer* container = ClientDataManager::instance()->container(m_client, true);
    // When the appliance has no dynamic list data, there is nothing to refresh and the call ends
    // quietly.
    if (ClientDataTemplate* lists = templateOf<ClientDataTemplate>(container, SystemViews::DynamicListRow))
        lists->forceRefreshInfos(true);
}
