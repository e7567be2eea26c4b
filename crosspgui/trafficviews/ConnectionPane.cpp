/*
 * Wires a connections model, a sorting proxy, a filter and a tree view into one pane with a
 * context menu for the two hosts of a connection. Indexes seen by the tree belong to the proxy and
 * are mapped back before a record is read. Just before the menu opens, beforeContextMenuPopup()
 * stores the client and the host texts that the view actions use later. Around a data change,
 * rememberRows() has to run first and resort() afterwards.
 */
#include "crosspgui/trafficviews/ConnectionPane.h"

#include "crosspgui/common/FilterValue.h"
#include "crosspgui/common/FilterWidget.h"
#include "crosspgui/common/TreeView.h"
#include "crosspgui/common/TreeViewColumnsMenu.h"
#include "crosspgui/data/MonSrcDst.h"
#include "crosspgui/data/MonitorConfig.h"
#include "crosspgui/trafficviews/AbstractConnectionsModel.h"
#include "crosspgui/trafficviews/ConnectionsSortModel.h"
#include "crosspgui/trafficviews/HostsDialog.h"

#include <QAction>
#include <QCoreApplication>
#include <QHeaderView>

namespace {

const QString InternalEnd = QStringLiteral("Internal");

} // namespace

ConnectionPane::ConnectionPane(TreeView* tree, FilterWidget* filter, AbstractConnectionsModel* model,
                               const QString& formName, const QString& viewName, const char* context,
                               const char* sourceComment, ListOfSelection listOfSelection, QObject* parent)
    : QObject(parent)
    , tree(tree)
    , m_model(model)
    , m_proxy(new ConnectionsSortModel(this))
    , listOfSelection(std::move(listOfSelection))
    , context(context)
    , sourceComment(sourceComment)
{
    tree->setUniformRowHeights(true);
    tree->setSortingEnabled(true);
    tree->setRootIsDecorated(true);
    tree->setSelectionMode(QAbstractItemView::ExtendedSelection);
    tree->header()->setSectionResizeMode(QHeaderView::Interactive);
    tree->header()->setStretchLastSection(false);
    m_proxy->setSourceModel(model);
    // The criterion is the word the model displays for an interface without a name.
    for (int column : {AbstractConnectionsModel::SourceInterface, AbstractConnectionsModel::DestinationInterface})
        m_proxy->setColumnCriteria(column, InternalEnd, FilterValue::Equals, false, false);
    tree->setModel(m_proxy);
    filter->setProxyModel(m_proxy);
    columns = new TreeViewColumnsMenu(tree, formName, viewName, MonitorConfig::instance()->settings());

    actionViewSourceHost = new QAction(this);
    actionViewDestinationHost = new QAction(this);
    for (QAction* action : {actionViewSourceHost, actionViewDestinationHost}) {
        action->setObjectName(QStringLiteral("actionViewConnectionHost"));
        action->setEnabled(false);
    }
    // The actions get their texts here, so they must exist by now.
    retranslate();
    connect(actionViewSourceHost, &QAction::triggered, this, &ConnectionPane::viewConnSrcHost);
    connect(actionViewDestinationHost, &QAction::triggered, this, &ConnectionPane::viewConnDstHost);
    tree->addFilterActions();
    tree->addMenuSeparator();
    tree->addMenuAction(actionViewSourceHost);
    tree->addMenuAction(actionViewDestinationHost);
    tree->addMenuSeparator();
    tree->addCopyToClipboardAction();
    connect(tree, &TreeView::beforeContextMenuPopup, this, &ConnectionPane::beforeContextMenuPopup);
}

void ConnectionPane::retranslate()
{
    actionViewSourceHost->setText(QCoreApplication::translate(context, "View source host...", sourceComment));
    actionViewDestinationHost->setText(
        QCoreApplication::translate(context, "View destination host...", "Rule connections context menu"));
}

void ConnectionPane::restoreLayout()
{
    columns->restoreColumns(AbstractConnectionsModel::connectionDefaultHiddenColumns());
    tree->sortByColumn(AbstractConnectionsModel::AverageThroughput, Qt::DescendingOrder);
}

void ConnectionPane::rememberRows()
{
    // The count is taken before new data arrives, so that resort() can hand the earlier number of
    // rows to the proxy.
    savedRows = m_proxy->rowCount();
}

void ConnectionPane::resort()
{
    m_proxy->refreshAfterData(savedRows);
}

void ConnectionPane::expandTopLevel()
{
    for (int row = 0; row < m_proxy->rowCount(); ++row)
        tree->expand(m_proxy->index(row, 0));
    // The columns are fitted after expanding, on a count of top-level rows only: three connections
    // with two children each pass 3, not the 9 rows then in the tree.
    columns->fitColumnsOnFirstRows(m_proxy->rowCount());
}

void ConnectionPane::beforeContextMenuPopup(QPoint)
{
    // Disabling first means that each early return below leaves both actions unavailable instead
    // of in the state of the previous menu.
    actionViewSourceHost->setEnabled(false);
    actionViewDestinationHost->setEnabled(false);
    const QModelIndex source = m_proxy->mapToSource(tree->currentIndex());
    if (!source.isValid())
        return;
    contextClient = m_model->clientId();
    // listOfSelection() has to return the list the model shows, as the id in the index is looked
    // up there.
    const MonConnection* connection = AbstractConnectionsModel::connectionOf(listOfSelection(), source);
    if (!connection)
        return;
    // Texts are kept rather than the record pointer, because a model reset while the menu is open
    // can release the list.
    contextSource = nameOrAddress(connection->srcName, connection->src);
    contextDestination = nameOrAddress(connection->dstName, connection->dst);
    actionViewSourceHost->setEnabled(true);
    actionViewDestinationHost->setEnabled(true);
}

void ConnectionPane::viewConnSrcHost()
{
    viewHost(contextSource, contextClient);
}

void ConnectionPane::viewConnDstHost()
{
    viewHost(contextDestination, contextClient);
}
