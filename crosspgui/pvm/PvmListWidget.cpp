/*
 * Three tabs of merged findings, each backed by a Pane that chains an aggregate model, a sort and
 * filter proxy and a tree, with a second model, proxy and tree for the hosts of the chosen item. A
 * new selection goes into the aggregates and the first rows are selected; that selection change
 * finds the owning appliance, asks its container for the hosts and marks the pane pending. When
 * the hosts are there, at once or through a later hook, hostsChanged hands the item to the hosts
 * model. Row counts must be remembered before new data arrives, because the refresh that follows
 * passes them to the proxies.
 */
#include "crosspgui/pvm/PvmListWidget.h"

#include "crosspgui/common/FilterValue.h"
#include "crosspgui/common/FilterWidget.h"
#include "crosspgui/common/GenericSortModel.h"
#include "crosspgui/data/ViewOpener.h"
#include "crosspgui/data/GroupAggregateModel.h"
#include "crosspgui/common/KnowledgeBaseLinks.h"
#include "crosspgui/common/TreeView.h"
#include "crosspgui/common/TreeViewColumnsMenu.h"
#include "crosspgui/common/CommLog.h"
#include "crosspgui/data/ClientDataManager.h"
#include "crosspgui/kinds/pvm/ClientHostsByPvmIdContainer.h"
#include "crosspgui/kinds/pvm/ClientHostsBySoftwareContainer.h"
#include "crosspgui/kinds/pvm/ClientPvmDataContainer.h"
#include "crosspgui/pvm/HostsByPvmIdModel.h"
#include "crosspgui/pvm/HostsBySoftwareModel.h"
#include "crosspgui/kinds/pvm/InfoListAggregateModel.h"
#include "crosspgui/kinds/pvm/InfoListModel.h"
#include "crosspgui/pvm/PvmListDialog.h"
#include "crosspgui/kinds/pvm/PvmTexts.h"
#include "crosspgui/kinds/pvm/PvmViews.h"
#include "crosspgui/kinds/pvm/SoftwareListAggregateModel.h"
#include "crosspgui/kinds/pvm/SoftwareListModel.h"
#include "crosspgui/kinds/pvm/VulnListAggregateModel.h"
#include "crosspgui/kinds/pvm/VulnListAggregateSortModel.h"
#include "crosspgui/kinds/pvm/VulnListModel.h"
#include "crosspgui/data/MonitorConfig.h"
#include "crosspgui/common/HelpPane.h"

#include <QAction>
#include <QClipboard>
#include <QDateTime>
#include <QEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QSplitter>
#include <QStackedWidget>
#include <QTabWidget>

namespace {

// The owner becomes the parent, so the action is deleted with it and no caller has to free it. The
// text is left empty here and filled in by retranslateMenus.
QAction* namedAction(QObject* owner, const char* name)
{
    auto* action = new QAction(owner);
    action->setObjectName(QString::fromLatin1(name));
    return action;
}

// Looks the text up at each call, so calling it again after a language change gives the new
// wording. The third argument is the disambiguation the translations are stored under and has to
// match them.
QString menuText(const char* source)
{
    return QCoreApplication::translate("PvmListWidget", source, "Pvm context menu");
}

} // namespace

// The order matters: the models and proxies exist before setUpPane joins them, setUpPane stores
// the trees that createContextMenus uses, and the titles come last because they read the
// aggregates' row counts.
PvmListWidget::PvmListWidget(PvmListDialog* dialog)
    : QWidget(dialog)
{
    ui.setupUi(this);
    for (QLabel* count : {ui.labVulnCount, ui.labHostbyVulnCount, ui.labSoftwareCount, ui.labHostbySoftwareCount,
                          ui.labInfoCount, ui.labHostbyInfoCount})
        count->hide();
    // The lists take the room, their hosts and the help pages what is left.
    for (QSplitter* splitter :
         {ui.splitterInfo, ui.splitterVuln, ui.splitterSoftware, ui.splitterVulnHelp, ui.splitterTabInfo})
        splitter->setSizes({275, 10});
    ui.vulnHelp.frame->hide();
    ui.infoHelp.frame->hide();
    // The vulnerabilities and the events get a help pane; softwares.help stays null, so code
    // shared by all three panes must not use it unchecked.
    vulns.help = new HelpPane(ui.vulnHelp.labUrl, ui.vulnHelp.pbLoading, ui.vulnHelp.pbOpenBrowser, ui.vulnHelp.view,
                              this);
    infos.help = new HelpPane(ui.infoHelp.labUrl, ui.infoHelp.pbLoading, ui.infoHelp.pbOpenBrowser, ui.infoHelp.view,
                              this);

    vulns.aggregate = new VulnListAggregateModel(this);
    vulns.proxy = new VulnListAggregateSortModel(this);
    vulns.hostsModel = new HostsByPvmIdModel(HostsByPvmIdModel::Vulnerabilities, this);
    infos.aggregate = new InfoListAggregateModel(this);
    infos.proxy = new GenericSortModel(this);
    infos.hostsModel = new HostsByPvmIdModel(HostsByPvmIdModel::Informations, this);
    softwares.aggregate = new SoftwareListAggregateModel(this);
    softwares.proxy = new GenericSortModel(this);
    softwares.hostsModel = new HostsBySoftwareModel(this);
    for (Pane* pane : {&vulns, &infos, &softwares})
        pane->hostsProxy = new GenericSortModel(this);
    setUpPane(vulns, ui.vulnTreeView, ui.filterWidgetVulns, "vulnTreeView", ui.hostsByVulnTreeView,
              ui.filterWidgetHostsByVuln, "hostsByVulnTreeView");
    setUpPane(infos, ui.infoTreeView, ui.filterWidgetInfos, "infoTreeView", ui.hostsByInfoTreeView,
              ui.filterWidgetHostsByInfo, "hostsByInfoTreeView");
    setUpPane(softwares, ui.softwareTreeView, ui.filterWidgetSoftwares, "softwareTreeView",
              ui.hostsBySoftwareTreeView, ui.filterWidgetHostsBySoftware, "hostsBySoftwareTreeView");
    // A view gets a new selection model when its model is set, so these connections have to follow
    // setUpPane. Made earlier, they would not hear the selections of the model shown. Setting
    // another model on a tree later would need them made again.
    connect(ui.vulnTreeView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &PvmListWidget::currentVulnSelectionChanged);
    connect(ui.infoTreeView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &PvmListWidget::currentInfoSelectionChanged);
    connect(ui.softwareTreeView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &PvmListWidget::currentSoftwareSelectionChanged);
    connect(vulns.proxy, &QAbstractItemModel::layoutChanged, this, &PvmListWidget::vulnsLayoutChanged);
    connect(infos.proxy, &QAbstractItemModel::layoutChanged, this, &PvmListWidget::infoLayoutChanged);
    connect(softwares.proxy, &QAbstractItemModel::layoutChanged, this, &PvmListWidget::softwareLayoutChanged);
    // The lists also change by whole resets, when appliances come and go.
    for (const Pane* pane : {&vulns, &infos, &softwares}) {
        connect(pane->proxy, &QAbstractItemModel::modelReset, this, &PvmListWidget::updateTabTitles);
        connect(pane->proxy, &QAbstractItemModel::rowsInserted, this, &PvmListWidget::updateTabTitles);
        connect(pane->proxy, &QAbstractItemModel::rowsRemoved, this, &PvmListWidget::updateTabTitles);
    }
    createContextMenus();
    updateTabTitles();
}

// Models and trees are all children of this widget and are deleted by the base class after this
// body has run. Detaching here, while both still exist, keeps the trees from holding models that
// are already gone.
PvmListWidget::~PvmListWidget()
{
    // The trees go with the form's widgets, after the models they show.
    for (TreeView* tree : {ui.vulnTreeView, ui.hostsByVulnTreeView, ui.infoTreeView, ui.hostsByInfoTreeView,
                           ui.softwareTreeView, ui.hostsBySoftwareTreeView})
        tree->setModel(nullptr);
}

// Needs the pane's aggregate, proxy, hosts model and hosts proxy to be created already. Both
// halves of the pane then get the same treatment from one lambda, differing in tree, filter
// widget, proxy and settings key.
void PvmListWidget::setUpPane(Pane& pane, TreeView* list, FilterWidget* listFilter, const char* listKey,
                              TreeView* hosts, FilterWidget* hostsFilter, const char* hostsKey)
{
    pane.list = list;
    pane.hosts = hosts;
    pane.proxy->setSourceModel(pane.aggregate);
    pane.hostsProxy->setSourceModel(pane.hostsModel);
    const auto setUp = [this](TreeView* tree, FilterWidget* filter, GenericSortModel* proxy, const char* key) {
        tree->setUniformRowHeights(true);
        tree->setRootIsDecorated(false);
        // Sends the tree's key presses through eventFilter, where Ctrl+C is handled.
        tree->installEventFilter(this);
        // The tree shows the proxy, not the source model, so its indexes and row numbers are proxy
        // ones and must be mapped before a record is looked up.
        tree->setModel(proxy);
        // Several rows can be selected at once, which is why chosenRow and copyList treat one row
        // and several rows differently.
        tree->setSelectionMode(QAbstractItemView::ExtendedSelection);
        // Turning sorting on sorts at once by the header's current column, so the proxy is set
        // first.
        tree->setSortingEnabled(true);
        tree->header()->setSectionResizeMode(QHeaderView::Interactive);
        tree->header()->setStretchLastSection(false);
        filter->setProxyModel(proxy);
        // Each tree has a key of its own under the same form name, so the six column layouts can
        // be told apart in the settings.
        return new TreeViewColumnsMenu(tree, QStringLiteral("pvm_list_form"), QString::fromLatin1(key),
                                       MonitorConfig::instance()->settings());
    };
    pane.listColumns = setUp(list, listFilter, pane.proxy, listKey);
    pane.hostsColumns = setUp(hosts, hostsFilter, pane.hostsProxy, hostsKey);
}

// Runs after setUpPane, since it uses the trees stored in the panes. The order of the add calls is
// the order of the menu entries.
void PvmListWidget::createContextMenus()
{
    vulns.copyList = namedAction(this, "actionCopyVulnsToClipboard");
    vulns.viewHost = namedAction(this, "actionViewVulnHost");
    vulns.copyHosts = namedAction(this, "actionHostsByVulnToClipboard");
    infos.copyList = namedAction(this, "actionCopyInfosToClipboard");
    infos.viewHost = namedAction(this, "actionViewInfoHost");
    infos.copyHosts = namedAction(this, "actionHostsByInfoToClipboard");
    softwares.copyList = namedAction(this, "actionCopySoftwaresToClipboard");
    softwares.viewHost = namedAction(this, "actionViewSoftwareHost");
    softwares.copyHosts = namedAction(this, "actionHostsBySoftwareToClipboard");
    // The actions have no text yet. The same method serves a language change, so the texts are
    // kept in one place.
    retranslateMenus();
    for (Pane* pane : {&vulns, &infos, &softwares}) {
        pane->list->addFilterActions();
        pane->list->addMenuSeparator();
        pane->list->addMenuAction(pane->copyList);
        pane->hosts->addFilterActions();
        pane->hosts->addMenuSeparator();
        pane->hosts->addMenuAction(pane->viewHost);
        pane->hosts->addMenuSeparator();
        pane->hosts->addMenuAction(pane->copyHosts);
    }
    connect(vulns.copyList, &QAction::triggered, this, &PvmListWidget::vulnsToClipboard);
    connect(vulns.viewHost, &QAction::triggered, this, &PvmListWidget::viewVulnHost);
    connect(vulns.copyHosts, &QAction::triggered, this, &PvmListWidget::hostsByVulnToClipboard);
    connect(infos.copyList, &QAction::triggered, this, &PvmListWidget::infosToClipboard);
    connect(infos.viewHost, &QAction::triggered, this, &PvmListWidget::viewInfoHost);
    connect(infos.copyHosts, &QAction::triggered, this, &PvmListWidget::hostsByInfoToClipboard);
    connect(softwares.copyList, &QAction::triggered, this, &PvmListWidget::softwaresToClipboard);
    connect(softwares.viewHost, &QAction::triggered, this, &PvmListWidget::viewSoftwareHost);
    connect(softwares.copyHosts, &QAction::triggered, this, &PvmListWidget::hostsBySoftwareToClipboard);
    // These slots bring the enabled state of the actions up to date each time a menu is about to
    // open, so it need not be followed on every selection change.
    connect(ui.vulnTreeView, &TreeView::beforeContextMenuPopup, this,
            &PvmListWidget::on_vulnTreeView_beforeContextMenuPopup);
    connect(ui.hostsByVulnTreeView, &TreeView::beforeContextMenuPopup, this,
            &PvmListWidget::on_hostsByVulnTreeView_beforeContextMenuPopup);
    connect(ui.infoTreeView, &TreeView::beforeContextMenuPopup, this,
            &PvmListWidget::on_infoTreeView_beforeContextMenuPopup);
    connect(ui.hostsByInfoTreeView, &TreeView::beforeContextMenuPopup, this,
            &PvmListWidget::on_hostsByInfoTreeView_beforeContextMenuPopup);
    connect(ui.softwareTreeView, &TreeView::beforeContextMenuPopup, this,
            &PvmListWidget::on_softwareTreeView_beforeContextMenuPopup);
    connect(ui.hostsBySoftwareTreeView, &TreeView::beforeContextMenuPopup, this,
            &PvmListWidget::on_hostsBySoftwareTreeView_beforeContextMenuPopup);
}

void PvmListWidget::retranslateMenus()
{
    for (Pane* pane : {&vulns, &infos, &softwares}) {
        pane->copyList->setText(menuText("Copy to clipboard"));
        pane->viewHost->setText(menuText("View host..."));
        pane->copyHosts->setText(menuText("Copy to clipboard"));
    }
}

// Qt sends LanguageChange when a translator is installed or removed. Besides the form's own texts,
// the menu texts, the tab titles with their counts and the status message are composed in this
// class and have to be built again here.
void PvmListWidget::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        ui.retranslateUi();
        retranslateMenus();
        updateTabTitles();
        updateMessage();
    }
    QWidget::changeEvent(event);
}

// The current items are reset before the aggregates take the new selection, so that a row selected
// afterwards is not mistaken for the item already shown. The old client stays in each pane, but an
// id of -1 matches no finding that findingSelected lets through.
void PvmListWidget::setClientId(const ClientSelection& newSelection)
{
    if (newSelection == selection)
        return;
    selection = newSelection;
    updateMessage();
    vulns.id = -1;
    infos.id = -1;
    softwareName.clear();
    for (Pane* pane : {&vulns, &infos, &softwares})
        pane->aggregate->setClientId(selection);
    // Runs once in the widget's life, with the first selection. Later selections leave the columns
    // and the sort order as the user has set them.
    if (firstSelection) {
        for (Pane* pane : {&vulns, &infos, &softwares}) {
            pane->listColumns->restoreColumns({});
            pane->hostsColumns->restoreColumns({QStringLiteral("Host address")});
            pane->hosts->sortByColumn(0, Qt::AscendingOrder);
        }
        // The lists' trees count their columns after the data-source one:
        // the severity, and the names.
        ui.vulnTreeView->sortByColumn(0, Qt::DescendingOrder);
        ui.softwareTreeView->sortByColumn(0, Qt::AscendingOrder);
        ui.infoTreeView->sortByColumn(0, Qt::AscendingOrder);
        firstSelection = false;
    }
    // Comes after the sorting above, so row 0 is the top row in display order. Selecting it fires
    // the selection slots, and these load the hosts and the help page.
    for (Pane* pane : {&vulns, &infos, &softwares}) {
        pane->listColumns->fitColumnsOnFirstRows(pane->proxy->rowCount());
        selectFirstRow(*pane);
    }
    updateTabTitles();
}

// The index belongs to the proxy, so it is the first row left after filtering and sorting.
// ClearAndSelect with Rows makes it the sole selected row. With no rows the current item stays as
// it is.
void PvmListWidget::selectFirstRow(Pane& pane)
{
    if (pane.proxy->rowCount() > 0)
        pane.list->setCurrentIndexWithoutScroll(pane.proxy->index(0, 0),
                                                QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void PvmListWidget::updateMessage()
{
    if (selection.count() == 1)
        showMessage(PvmViews::statusMessage(selection.at(0)));
    else if (selection.count() > 1)
        showMessage(QString());
}

// The text decides the page: an empty one hides the picture and label and brings up the lists, any
// other covers them with the message page.
void PvmListWidget::showMessage(const QString& text)
{
    const bool shown = !text.isEmpty();
    ui.imgMessage->setVisible(shown);
    ui.labMessage->setVisible(shown);
    ui.labMessage->setText(text);
    ui.stackedWidget->setCurrentIndex(shown ? PvmListForm::MessagePage : PvmListForm::DataPage);
}

void PvmListWidget::setHelpVisible(bool visible)
{
    ui.vulnHelp.frame->setVisible(visible);
    ui.infoHelp.frame->setVisible(visible);
}

// The column is counted in the merged model, where the data source is column 0. For example,
// showVulnerability(1234) comes here with tab 0 and column 9, and the list keeps the rows whose id
// equals "1234".
void PvmListWidget::filterOn(Pane& pane, int tab, int column, const QString& text)
{
    ui.twPvmData->setCurrentIndex(tab);
    pane.proxy->setColumnCriteria(column, text, FilterValue::Equals, true, true);
}

// Callers count levels from 0, the list's texts from 1: level 0 filters on the text for 1 and
// level 3 on the text for 4. Any other level, such as -1 or 4, removes the filters and shows the
// whole list.
void PvmListWidget::filterBySeverity(int level)
{
    ui.twPvmData->setCurrentIndex(PvmListForm::VulnTab);
    if (level < 0 || level > 3) {
        vulns.proxy->clearFilters();
        return;
    }
    // Low (1) to critical (4): the texts the list shows.
    filterOn(vulns, PvmListForm::VulnTab, VulnSeverityColumn, severityText("VulnListModel", level + 1));
}

// Kind 0 filters on the local exploits and 1 on the remote ones; any other value removes the
// filters. The texts are translated in VulnListModel's context because the filter is compared with
// what that model shows.
void PvmListWidget::filterByExploit(int kind)
{
    ui.twPvmData->setCurrentIndex(PvmListForm::VulnTab);
    if (kind != 0 && kind != 1) {
        vulns.proxy->clearFilters();
        return;
    }
    filterOn(vulns, PvmListForm::VulnTab, VulnExploitColumn,
             kind == 0 ? VulnListModel::tr("Local") : VulnListModel::tr("Remote"));
}

// Filters first, so that the first row is the wanted finding. Selecting it loads its hosts and
// help page through findingSelected. If several appliances report the id, the row sorted first
// wins; if none does, nothing is selected.
void PvmListWidget::showVulnerability(int id)
{
    filterOn(vulns, PvmListForm::VulnTab, VulnIdColumn, QString::number(id));
    selectFirstRow(vulns);
}

void PvmListWidget::showInformation(int id)
{
    filterOn(infos, PvmListForm::InfoTab, InfoIdColumn, QString::number(id));
    selectFirstRow(infos);
}

void PvmListWidget::showSoftware(const QString& name)
{
    filterOn(softwares, PvmListForm::SoftwareTab, SoftwareNameColumn, name);
    // Without this, selecting row 0 when it is already selected would change nothing and the slot
    // would not run. Clearing may itself call the slot, which then falls back on the current row.
    ui.softwareTreeView->clearSelection();
    selectFirstRow(softwares);
}

// A selection holds one index per column, so one row gives at most columnCount() of them. With 10
// columns the limit is 11: one row gives 10 and its first index is taken, while two rows give 20
// and the current index is used. An empty selection, as when rows are merely deselected, uses the
// current index too and can return an invalid one.
QModelIndex PvmListWidget::chosenRow(const Pane& pane, const QItemSelection& selected) const
{
    const QModelIndexList indexes = selected.indexes();
    if (indexes.isEmpty() || indexes.size() > pane.proxy->columnCount() + 1)
        return pane.list->currentIndex();
    return indexes.first();
}

void PvmListWidget::currentVulnSelectionChanged(const QItemSelection& selected, const QItemSelection&)
{
    CommLog::logDebug(QStringLiteral("PvmListWidget::currentVulnSelectionChanged"));
    findingSelected(vulns, selected, false);
}

void PvmListWidget::currentInfoSelectionChanged(const QItemSelection& selected, const QItemSelection&)
{
    CommLog::logDebug(QStringLiteral("PvmListWidget::currentInfoSelectionChanged"));
    findingSelected(infos, selected, true);
}

// Turns a selected proxy row into a finding id and the appliance that owns it, then asks for the
// hosts. The information flag must match the pane, true for infos and false for vulns, because it
// picks the type the row's model is cast to.
void PvmListWidget::findingSelected(Pane& pane, const QItemSelection& selected, bool information)
{
    const QModelIndex index = chosenRow(pane, selected);
    if (!index.isValid())
        return;
    // A merged list mixes rows of several appliances, so the owner, its model and the row within
    // that model are each worked out from the proxy row.
    const ClientSelection owner = aggregateRowClientId(pane.proxy, index);
    const ClientDataModel* model = aggregateRowModel(pane.proxy, index);
    if (owner.count() == 0 || !model)
        return;
    const ClientId client = owner.at(0);
    const int row = aggregateSourceRow(pane.proxy, index.row());
    int id = -1;
    if (information) {
        const PvmInfo* info = static_cast<const InfoListModel*>(model)->record(row);
        id = info ? info->id : -1;
    } else {
        const Vuln* vuln = static_cast<const VulnListModel*>(model)->record(row);
        id = vuln ? vuln->id : -1;
    }
    // The same finding on the same appliance is not asked for again. The same id on another
    // appliance counts as a new item, because its hosts differ.
    if (id == -1 || (id == pane.id && client.isSameSource(pane.client)))
        return;
    pane.id = id;
    pane.client = client;
    // Tells hostsChanged that the next list belongs to a new item. It has to be set before
    // showHostsNow can run below, which happens when there is no container, when setPvmId returns
    // false or when the list is already held. Otherwise the pane waits for the host list's hook.
    pane.pending = true;
    ClientDataManager::instance()->container(client, true);
    pane.hostsModel->setClientId(client);
    ClientHostsByPvmIdContainer* hosts
        = information ? PvmViews::infoHostsContainer(client) : PvmViews::vulnHostsContainer(client);
    // A list already read is shown at once: no refresh announces it.
    if (!hosts || !hosts->setPvmId(id) || hosts->hosts(id))
        showHostsNow(pane);
    pane.help->show(QString::number(id), KnowledgeBaseLinks::instance()->vulnerabilityUrl(id));
}

// Does for software what findingSelected does for findings. Software has no id here, so name, type
// and appliance together identify the item, and there is no help page to show.
void PvmListWidget::currentSoftwareSelectionChanged(const QItemSelection& selected, const QItemSelection&)
{
    CommLog::logDebug(QStringLiteral("PvmListWidget::currentSoftwareSelectionChanged"));
    const QModelIndex index = chosenRow(softwares, selected);
    if (!index.isValid())
        return;
    const ClientSelection owner = aggregateRowClientId(softwares.proxy, index);
    const auto* model = static_cast<const SoftwareListModel*>(aggregateRowModel(softwares.proxy, index));
    // The null model is tested before the record is looked up, and a null record ends the method
    // below.
    const PvmSoftware* software = model ? model->record(aggregateSourceRow(softwares.proxy, index.row())) : nullptr;
    if (owner.count() == 0 || !software)
        return;
    const ClientId client = owner.at(0);
    if (software->name == softwareName && software->type == softwareType && client.isSameSource(softwares.client))
        return;
    // Name and type are kept in members because hostsChanged reads them when the host list
    // arrives, which may be long after this call.
    softwareName = software->name;
    softwareType = software->type;
    softwares.client = client;
    softwares.pending = true;
    ClientDataManager::instance()->container(client, true);
    softwares.hostsModel->setClientId(client);
    ClientHostsBySoftwareContainer* hosts = PvmViews::softwareHostsContainer(client);
    if (!hosts || !hosts->setSoftware(softwareName, softwareType) || hosts->hosts(softwareName, softwareType))
        showHostsNow(softwares);
}

// Passes true as though a refresh had arrived. As pending is set by then, the hosts model takes
// over the new item.
void PvmListWidget::showHostsNow(Pane& pane)
{
    hostsChanged(pane, true);
}

// Has two cases. With pending set, the hosts model is switched to the new item and sorted afresh;
// without it, the item is the same and its refreshed rows go through the filter again with the
// count remembered earlier.
void PvmListWidget::hostsChanged(Pane& pane, bool changed)
{
    if (!changed)
        return;
    if (!pane.pending) {
        refilter(pane.hostsProxy, pane.hostRowsBefore);
    } else {
        pane.pending = false;
        // The pane's address tells which concrete type hostsModel has, so each cast holds just for
        // the model the constructor put in that pane.
        if (&pane == &softwares)
            static_cast<HostsBySoftwareModel*>(pane.hostsModel)->setSoftware(softwareName, softwareType);
        else
            static_cast<HostsByPvmIdModel*>(pane.hostsModel)->setPvmId(pane.id);
        pane.hostsProxy->refreshSort();
    }
    pane.hostsColumns->fitColumnsOnFirstRows(pane.hostsProxy->rowCount());
}

void PvmListWidget::vulnHostsChanged(bool changed)
{
    hostsChanged(vulns, changed);
}

void PvmListWidget::infoHostsChanged(bool changed)
{
    hostsChanged(infos, changed);
}

void PvmListWidget::softwareHostsChanged(bool changed)
{
    hostsChanged(softwares, changed);
}

void PvmListWidget::refilter(GenericSortModel* proxy, int rowsBefore)
{
    proxy->refreshAfterData(rowsBefore);
}

// Has to be called before new data reaches the models, since afterwards the old count is lost. If
// a list grows from 40 to 42 rows, 40 is kept here and later passed to refreshAfterData. A kind
// other than these two changes nothing.
void PvmListWidget::rememberRowCount(int kind)
{
    for (Pane* pane : {&vulns, &infos, &softwares}) {
        if (kind == ClientPvmDataContainer::Kind)
            pane->rowsBefore = pane->aggregate->rowCount();
        else if (kind == ClientHostsByPvmIdContainer::Kind)
            pane->hostRowsBefore = pane->hostsModel->rowCount();
    }
}

// Clears the help page when the appliance of the current row now reports a total of 0. Without a
// valid current row or a data container the page is left alone. It uses pane.help unchecked, so it
// must not be called for the software pane.
void PvmListWidget::emptyHelpWithoutFindings(Pane& pane, bool information)
{
    const QModelIndex current = pane.list->currentIndex();
    const ClientSelection owner = current.isValid() ? aggregateRowClientId(pane.proxy, current) : ClientSelection::none();
    const ClientPvmDataContainer* data = owner.count() > 0 ? PvmViews::pvmDataContainer(owner.at(0)) : nullptr;
    if (data && (information ? data->stats().infos.total : data->stats().vulns.total) == 0)
        pane.help->showEmpty();
}

void PvmListWidget::listsChanged(bool changed)
{
    if (!changed)
        return;
    // The current row is read before refilter refreshes the proxy and may move or drop it.
    emptyHelpWithoutFindings(vulns, false);
    refilter(vulns.proxy, vulns.rowsBefore);
    emptyHelpWithoutFindings(infos, true);
    refilter(infos.proxy, infos.rowsBefore);
    refilter(softwares.proxy, softwares.rowsBefore);
    for (Pane* pane : {&vulns, &infos, &softwares})
        pane->listColumns->fitColumnsOnFirstRows(pane->proxy->rowCount());
    updateTabTitles();
}

// Every appliance of the selection reads its findings anew, and the
// appliance of each current item its hosts (a list already read too).
void PvmListWidget::refreshData()
{
    updateMessage();
    for (const ClientId& client : selection.clients()) {
        ClientDataManager::instance()->container(client, true);
        if (ClientPvmDataContainer* data = PvmViews::pvmDataContainer(client))
            data->forceRefreshInfos(true);
    }
    // A list already held needs a forced refresh to be read anew. If the container does not take
    // the item, or holds no list for it yet, nothing is forced here.
    const auto askAgain = [](ClientDataTemplate* hosts, bool kept) {
        if (kept)
            hosts->forceRefreshInfos(true);
    };
    // A null container means there are no hosts to ask for, and the pane is skipped. Setting the
    // item again first makes sure that the refresh concerns the one shown.
    if (ClientHostsByPvmIdContainer* hosts = PvmViews::vulnHostsContainer(vulns.client))
        askAgain(hosts, hosts->setPvmId(vulns.id) && hosts->hosts(vulns.id));
    if (ClientHostsByPvmIdContainer* hosts = PvmViews::infoHostsContainer(infos.client))
        askAgain(hosts, hosts->setPvmId(infos.id) && hosts->hosts(infos.id));
    if (ClientHostsBySoftwareContainer* hosts = PvmViews::softwareHostsContainer(softwares.client))
        askAgain(hosts, hosts->setSoftware(softwareName, softwareType) && hosts->hosts(softwareName, softwareType));
}

// The numbers come from the aggregates, in front of the filters: with 120 vulnerabilities and a
// filter that leaves 7, the tab still says 120. The count passed last replaces %n and selects the
// plural form.
void PvmListWidget::updateTabTitles()
{
    const char* const context = "PvmListWidget";
    ui.twPvmData->setTabText(PvmListForm::VulnTab, QCoreApplication::translate(context, "%n vulnerabilitie(s)", context,
                                                                               vulns.aggregate->rowCount()));
    ui.twPvmData->setTabText(PvmListForm::SoftwareTab, QCoreApplication::translate(context, "%n software(s)", context,
                                                                                   softwares.aggregate->rowCount()));
    ui.twPvmData->setTabText(PvmListForm::InfoTab,
                             QCoreApplication::translate(context, "%n event(s)", context, infos.aggregate->rowCount()));
}

void PvmListWidget::vulnsLayoutChanged()
{
    updateTabTitles();
}

void PvmListWidget::infoLayoutChanged()
{
    updateTabTitles();
}

void PvmListWidget::softwareLayoutChanged()
{
    updateTabTitles();
}

// Copying is offered when at least one whole row is selected.
void PvmListWidget::listMenuOpening(Pane& pane)
{
    pane.copyList->setEnabled(!pane.list->selectionModel()->selectedRows(0).isEmpty());
}

// Copies the record and its appliance into members, so that the view action does not depend on a
// row that a refresh may replace while the menu is open. Without a valid current row the old
// values stay, but the action is disabled.
void PvmListWidget::hostsMenuOpening(Pane& pane)
{
    const QModelIndex source = pane.hostsProxy->mapToSource(pane.hosts->currentIndex());
    bool found = false;
    if (source.isValid()) {
        hostClient = pane.hostsModel->clientId();
        if (&pane == &softwares) {
            const HostBySoftware* host = static_cast<const HostsBySoftwareModel*>(pane.hostsModel)->record(source.row());
            found = host != nullptr;
            softwareHost = found ? *host : HostBySoftware();
        } else {
            const HostByPvmId* host = static_cast<const HostsByPvmIdModel*>(pane.hostsModel)->record(source.row());
            found = host != nullptr;
            findingHost = found ? *host : HostByPvmId();
        }
    }
    pane.viewHost->setEnabled(found);
}

void PvmListWidget::on_vulnTreeView_beforeContextMenuPopup(QPoint)
{
    listMenuOpening(vulns);
}

void PvmListWidget::on_hostsByVulnTreeView_beforeContextMenuPopup(QPoint)
{
    hostsMenuOpening(vulns);
}

void PvmListWidget::on_infoTreeView_beforeContextMenuPopup(QPoint)
{
    listMenuOpening(infos);
}

void PvmListWidget::on_hostsByInfoTreeView_beforeContextMenuPopup(QPoint)
{
    hostsMenuOpening(infos);
}

void PvmListWidget::on_softwareTreeView_beforeContextMenuPopup(QPoint)
{
    listMenuOpening(softwares);
}

void PvmListWidget::on_hostsBySoftwareTreeView_beforeContextMenuPopup(QPoint)
{
    hostsMenuOpening(softwares);
}

namespace {

// The hosts view of the appliance on the host, or the message that it is not in the host table.
void openHost(const QString& text, const ClientId& client, QWidget* parent)
{
    // With no shell opener the action does nothing.
    if (ViewOpener* opener = ViewOpener::shell())
        opener->viewHost(text, client, parent);
}

} // namespace

// Relies on hostsMenuOpening having stored the host and client just before. The vulnerabilities
// and the events share findingHost; the software pane has its own record, softwareHost.
void PvmListWidget::viewVulnHost()
{
    openHost(findingHost.shownName(), hostClient, this);
}

void PvmListWidget::viewInfoHost()
{
    openHost(findingHost.shownName(), hostClient, this);
}

void PvmListWidget::viewSoftwareHost()
{
    openHost(softwareHost.shownName(), hostClient, this);
}

// Replaces the clipboard's content with the current date and time in parentheses, an empty line
// and then the body.
void PvmListWidget::setClipboardBody(const QString& body)
{
    QGuiApplication::clipboard()->setText(QLatin1Char('(') + QDateTime::currentDateTime().toString(Qt::TextDate)
                                          + QStringLiteral(")\n\n") + body);
}

namespace {

QString hostsSection()
{
    return QStringLiteral("\n\n*** ") + PvmListWidget::tr("Hosts") + QStringLiteral(" ***\n\n");
}

} // namespace

// The hosts tree holds the hosts of one item, so they are added just when fewer than two rows are
// selected. With three rows selected the text is those three rows alone; with one it is that row
// followed by all its hosts. Without a current row the clipboard is not touched.
void PvmListWidget::copyList(Pane& pane)
{
    if (pane.list->selectionModel()->selectedRows(0).size() >= 2) {
        setClipboardBody(pane.list->selectionText());
        return;
    }
    if (!pane.list->currentIndex().isValid())
        return;
    const QString hosts = pane.hosts->allRowsText();
    setClipboardBody(pane.list->selectionText() + (hosts.isEmpty() ? QString() : hostsSection() + hosts));
}

// Puts the list's selected text first, so that the hosts can be tied to their item. Unlike
// copyList, it takes the selected hosts rather than all of them, and leaves out the section
// heading when none is selected.
void PvmListWidget::copyHosts(Pane& pane)
{
    const QString hosts = pane.hosts->selectionText();
    setClipboardBody(pane.list->selectionText() + (hosts.isEmpty() ? QString() : hostsSection() + hosts));
}

void PvmListWidget::vulnsToClipboard()
{
    copyList(vulns);
}

void PvmListWidget::hostsByVulnToClipboard()
{
    copyHosts(vulns);
}

void PvmListWidget::infosToClipboard()
{
    copyList(infos);
}

void PvmListWidget::hostsByInfoToClipboard()
{
    copyHosts(infos);
}

void PvmListWidget::softwaresToClipboard()
{
    copyList(softwares);
}

void PvmListWidget::hostsBySoftwareToClipboard()
{
    copyHosts(softwares);
}

// Sees the events of the six trees. The modifiers must be exactly Ctrl, so Ctrl+Shift+C goes on to
// the tree.
bool PvmListWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_C || key->modifiers() != Qt::ControlModifier)
        return QWidget::eventFilter(watched, event);
    for (Pane* pane : {&vulns, &infos, &softwares}) {
        if (watched == pane->list) {
            copyList(*pane);
            // Ends the event here. Passed on, it would reach the view's own copy handling, which
            // would overwrite the clipboard with the current cell's text.
            return true;
        }
        if (watched == pane->hosts) {
            copyHosts(*pane);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
