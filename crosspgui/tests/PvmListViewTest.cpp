#include "crosspgui/common/GenericSortModel.h"
#include "crosspgui/common/KnowledgeBaseLinks.h"
#include "crosspgui/common/TreeView.h"
#include "crosspgui/datasource/DataSourceWidget.h"
#include "crosspgui/kinds/pvm/ClientHostsByPvmIdContainer.h"
#include "crosspgui/kinds/pvm/ClientHostsBySoftwareContainer.h"
#include "crosspgui/kinds/pvm/ClientPvmDataContainer.h"
#include "crosspgui/pvm/PvmListDialog.h"
#include "crosspgui/pvm/PvmListWidget.h"
#include "crosspgui/kinds/pvm/PvmViews.h"
#include "crosspgui/shell/MainForm.h"
#include "crosspgui/shell/MainMenu.h"
#include "crosspgui/tests/KnowledgeBaseSite.h"
#include "crosspgui/tests/ModalHelper.h"
#include "crosspgui/tests/ModelCheck.h"
#include "crosspgui/tests/PvmViewsFixture.h"

#include <QAction>
#include <QClipboard>
#include <QDialog>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QMdiArea>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTextBrowser>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

constexpr int Vulns = appliance::MonitorPvm::VulnCount;
constexpr int Infos = appliance::MonitorPvm::InfoCount;
// Five services, four products and four operating systems per appliance.
constexpr int Softwares = 13;

// The vulnerability manager's view over emulated appliances (index 0 of
// command set 9, index 1 of command set 8, both with three hosts, of which
// the manager watches 10.0.0.0 and a printer).
class PvmListViewTest : public PvmViewsFixture
{
protected:
    static constexpr int Size = 1;

    void closeViews() override
    {
        delete view;
        delete sources;
    }
    bool twoAppliances() { return start(0, 9, Size) && start(1, 8, Size) && loggedInAndFed(0) && loggedInAndFed(1); }
    void open(const ClientSelection& selection = ClientSelection())
    {
        view = qobject_cast<PvmListDialog*>(MainForm::instance()->openView(PvmListDialog::ViewType, selection));
        ASSERT_TRUE(view);
        widget = view->pvmListWidget();
    }
    PvmListForm& ui() const { return widget->form(); }
    // The host lists asked so far have come.
    static bool settled(int index)
    {
        const ClientId appliance = client(index);
        return idle(PvmViews::vulnHostsContainer(appliance)) && idle(PvmViews::infoHostsContainer(appliance))
            && idle(PvmViews::softwareHostsContainer(appliance));
    }
    // The proxy row whose column holds the text, on the appliance of that index.
    static int rowOf(const QAbstractItemModel* model, int column, const QString& text, int index)
    {
        for (int row = 0; row < model->rowCount(); ++row) {
            if (model->index(row, column).data().toString() == text
                && model->index(row, 0).data().toString() == client(index).toString())
                return row;
        }
        return -1;
    }
    static void choose(TreeView* tree, int row)
    {
        tree->setCurrentIndexWithoutScroll(tree->model()->index(row, 0),
                                           QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    static QStringList column(const QAbstractItemModel* model, int column)
    {
        QStringList texts;
        for (int row = 0; row < model->rowCount(); ++row)
            texts << model->index(row, column).data().toString();
        return texts;
    }
    // The body of the clipboard after its "(<date>)" head.
    static QString clipboardBody()
    {
        const QString text = QGuiApplication::clipboard()->text();
        const int end = text.indexOf(QStringLiteral(")\n\n"));
        EXPECT_TRUE(text.startsWith('(') && end > 0) << text.toStdString();
        EXPECT_TRUE(QDateTime::fromString(text.mid(1, end - 1), Qt::TextDate).isValid()) << text.toStdString();
        return text.mid(end + 3);
    }

    QPointer<PvmListDialog> view;
    PvmListWidget* widget = nullptr;
    QPointer<DataSourceWidget> sources;
};

} // namespace

// "<All>": the lists of both appliances, their counts in the tab titles
// whatever the filters, and the last quarter's sums.
TEST_F(PvmListViewTest, ListsTheFindingsOfEveryAppliance)
{
    ASSERT_TRUE(twoAppliances());
    ASSERT_TRUE(MainMenu::hasWindow(MainMenu::Vulnerabilities));
    open();
    EXPECT_TRUE(view->windowTitle().startsWith("Veyrac data"));
    EXPECT_EQ(ui().stackedWidget->currentWidget(), ui().pageVeyrac);
    QTabWidget* tabs = ui().twPvmData;
    EXPECT_EQ(tabs->tabText(PvmListForm::VulnTab), QString("%1 vulnerabilitie(s)").arg(2 * Vulns));
    EXPECT_EQ(tabs->tabText(PvmListForm::SoftwareTab), QString("%1 software(s)").arg(2 * Softwares));
    EXPECT_EQ(tabs->tabText(PvmListForm::InfoTab), QString("%1 event(s)").arg(2 * Infos));
    EXPECT_EQ(ui().labLastQuarterVuln->text(), QString("Vulnerabilitie(s):%1").arg(2 * Vulns));
    EXPECT_EQ(ui().labLastQuarterInfo->text(), QString("Information(s):%1").arg(2 * Infos));
    EXPECT_EQ(ui().labLastQuarterHost->text(), "New host(s):4");
    // The most severe first; the first row of each list is selected.
    EXPECT_EQ(ui().vulnTreeView->model()->index(0, PvmListWidget::VulnSeverityColumn).data().toString(), "Critical");
    for (TreeView* list : {ui().vulnTreeView, ui().softwareTreeView, ui().infoTreeView})
        EXPECT_EQ(list->currentIndex().row(), 0);

    widget->filterBySeverity(3);
    EXPECT_LT(widget->vulnSortModel()->rowCount(), 2 * Vulns);
    EXPECT_EQ(tabs->tabText(PvmListForm::VulnTab), QString("%1 vulnerabilitie(s)").arg(2 * Vulns));
    // A refresh with new data keeps the counts.
    ASSERT_TRUE(refreshed(PvmViews::pvmDataContainer(client(1))));
    EXPECT_EQ(tabs->tabText(PvmListForm::VulnTab), QString("%1 vulnerabilitie(s)").arg(2 * Vulns));
}

// The merged lists and their proxies keep the model contract while the
// selection's appliances change and their data are published anew.
TEST_F(PvmListViewTest, TheListsKeepTheModelContractAsAppliancesComeAndGo)
{
    ASSERT_TRUE(twoAppliances());
    open(ClientSelection(client(0)));
    for (GenericSortModel* (PvmListWidget::*proxy)() const :
         {&PvmListWidget::vulnSortModel, &PvmListWidget::softwareSortModel, &PvmListWidget::infoSortModel}) {
        GenericSortModel* shown = (widget->*proxy)();
        SCOPED_TRACE(shown->metaObject()->className());
        ModelCheck check(shown);
        const int one = shown->rowCount();
        EXPECT_GT(one, 0);
        widget->setClientId(ClientSelection());
        EXPECT_EQ(shown->rowCount(), 2 * one);
        ASSERT_TRUE(refreshed(PvmViews::pvmDataContainer(client(1))));
        widget->setClientId(ClientSelection(client(1)));
        EXPECT_EQ(shown->rowCount(), one);
        widget->setClientId(ClientSelection(client(0)));
        EXPECT_EQ(check.failures(), QStringList());
    }
}

// The entries other views open the view with: each filter replaces the
// others, 255 and -1 clear them.
TEST_F(PvmListViewTest, TheEntryPointsFilterTheLists)
{
    ASSERT_TRUE(twoAppliances());
    open();
    struct Case {
        const char* name;
        std::function<void()> call;
        int tab;
        GenericSortModel* (PvmListWidget::*proxy)() const;
        int column;
        QString only;   // every row's text in the column; empty: no filter
        int rows;
    };
    const Case cases[] = {
        {"critical", [&] { view->filterBySeverity(3); }, PvmListForm::VulnTab, &PvmListWidget::vulnSortModel,
         PvmListWidget::VulnSeverityColumn, "Critical", 2 * Vulns / 4},
        {"low", [&] { view->filterBySeverity(0); }, PvmListForm::VulnTab, &PvmListWidget::vulnSortModel,
         PvmListWidget::VulnSeverityColumn, "Low", 2 * Vulns / 4},
        {"any level", [&] { view->filterBySeverity(255); }, PvmListForm::VulnTab, &PvmListWidget::vulnSortModel, 0,
         QString(), 2 * Vulns},
        {"remote", [&] { view->filterByExploit(1); }, PvmListForm::VulnTab, &PvmListWidget::vulnSortModel,
         PvmListWidget::VulnExploitColumn, "Remote", 2 * Vulns * 2 / 3},
        {"all counted", [&] { view->filterBySeverity(-1); }, PvmListForm::VulnTab, &PvmListWidget::vulnSortModel, 0,
         QString(), 2 * Vulns},
        {"one vulnerability", [&] { view->showVulnerability(1002); }, PvmListForm::VulnTab,
         &PvmListWidget::vulnSortModel, PvmListWidget::VulnIdColumn, "1002", 2},
        {"unknown vulnerability", [&] { view->showVulnerability(99999); }, PvmListForm::VulnTab,
         &PvmListWidget::vulnSortModel, 0, QString(), 0},
        {"one event", [&] { view->showInformation(5001); }, PvmListForm::InfoTab, &PvmListWidget::infoSortModel,
         PvmListWidget::InfoIdColumn, "5001", 2},
        {"one software", [&] { view->showSoftware("Apache httpd"); }, PvmListForm::SoftwareTab,
         &PvmListWidget::softwareSortModel, PvmListWidget::SoftwareNameColumn, "Apache httpd", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui().twPvmData->setCurrentIndex(PvmListForm::SoftwareTab == c.tab ? PvmListForm::InfoTab : PvmListForm::SoftwareTab);
        c.call();
        EXPECT_EQ(ui().twPvmData->currentIndex(), c.tab);
        const GenericSortModel* proxy = (widget->*c.proxy)();
        EXPECT_EQ(proxy->rowCount(), c.rows);
        if (!c.only.isEmpty()) {
            EXPECT_EQ(column(proxy, c.column).filter(c.only).size(), c.rows);
        }
    }
    // An identifier no row carries leaves the list empty, nothing selected.
    EXPECT_FALSE(ui().vulnTreeView->currentIndex().isValid());
    EXPECT_TRUE(ui().vulnTreeView->selectionModel()->selectedRows().isEmpty());
    // A shown event is selected.
    EXPECT_EQ(ui().infoTreeView->currentIndex().row(), 0);
}

// Selecting an item asks its appliance for its hosts once; the same item
// again asks nothing; several rows show the hosts of the current one.
TEST_F(PvmListViewTest, ASelectedItemAsksItsAppliancesForItsHostsOnce)
{
    ASSERT_TRUE(twoAppliances());
    open();
    TreeView* list = ui().vulnTreeView;
    const QAbstractItemModel* hosts = ui().hostsByVulnTreeView->model();
    // 1000 is found on 10.0.0.0; on the second appliance too.
    const int row = rowOf(list->model(), PvmListWidget::VulnIdColumn, "1000", 1);
    ASSERT_GE(row, 0);
    ASSERT_TRUE(settled(0) && settled(1));   // the first rows' hosts
    size_t since = mark(1);
    choose(list, row);
    ASSERT_TRUE(QTest::qWaitFor([&] { return hosts->rowCount() == 1; }, 10000));
    EXPECT_EQ(sentSince(1, since, "monitor pvm hostby"), std::vector<std::string>({"monitor pvm hostbypvmid pvmid=1000"}));
    EXPECT_EQ(hosts->index(0, 1).data().toString(), "host0");
    since = mark(1);
    list->clearSelection();
    choose(list, row);
    QTest::qWait(200);
    EXPECT_TRUE(sentSince(1, since, "monitor pvm hostby").empty());
    EXPECT_EQ(hosts->rowCount(), 1);

    // Refresh: every appliance's findings, and the hosts of the current
    // item from its own appliance, though they were read.
    const size_t first = mark(0);
    since = mark(1);
    widget->refreshData();
    for (int index : {0, 1})
        EXPECT_TRUE(QTest::qWaitFor([&] { return !sentSince(index, index == 0 ? first : since, "monitor pvm stat").empty(); },
                                    10000)) << index;
    const auto asked = [&](int index, size_t from, const std::string& line) {
        const std::vector<std::string> queries = sentSince(index, from, "monitor pvm hostby");
        return std::find(queries.begin(), queries.end(), line) != queries.end();
    };
    EXPECT_TRUE(QTest::qWaitFor([&] { return asked(1, since, "monitor pvm hostbypvmid pvmid=1000"); }, 10000));
    EXPECT_FALSE(asked(0, first, "monitor pvm hostbypvmid pvmid=1000"));
    ASSERT_TRUE(settled(0) && settled(1));

    // Five rows: the current row's hosts; the copy holds the five rows only.
    list->selectionModel()->select(QItemSelection(list->model()->index(row, 0), list->model()->index(row + 4, 0)),
                                   QItemSelectionModel::Select | QItemSelectionModel::Rows);
    EXPECT_EQ(widget->currentVulnerability(), 1000);
    QTest::keyClick(list, Qt::Key_C, Qt::ControlModifier);
    const QString five = clipboardBody();
    EXPECT_EQ(five, list->selectionText());
    EXPECT_FALSE(five.contains("*** Hosts ***"));

    // Software: each type asks with its own form.
    struct Case {
        const char* name;
        std::string query;
    };
    const Case cases[] = {
        {"Debian 12", "monitor pvm hostbyos osname=Debian_12"},
        {"OpenSSH", "monitor pvm hostbyservice servicename=OpenSSH"},
        {"Thunderbird", "monitor pvm hostbyproduct productname=Thunderbird"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int at = rowOf(ui().softwareTreeView->model(), PvmListWidget::SoftwareNameColumn, c.name, 0);
        ASSERT_GE(at, 0);
        since = mark(0);
        choose(ui().softwareTreeView, at);
        EXPECT_TRUE(QTest::qWaitFor([&] { return sentSince(0, since, "monitor pvm hostby") == std::vector<std::string>({c.query}); }, 10000));
    }
}

// Ctrl+C copies the rows of a list with the hosts of its item, or the
// selected rows of a host list after the list's selection.
TEST_F(PvmListViewTest, CtrlCCopiesTheRowsWithTheirHosts)
{
    ASSERT_TRUE(twoAppliances());
    open();
    const int row = rowOf(ui().vulnTreeView->model(), PvmListWidget::VulnIdColumn, "1000", 0);
    ASSERT_GE(row, 0);
    choose(ui().vulnTreeView, row);
    TreeView* hosts = ui().hostsByVulnTreeView;
    ASSERT_TRUE(QTest::qWaitFor([&] { return hosts->model()->rowCount() == 1; }, 10000));
    QTest::keyClick(ui().vulnTreeView, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(clipboardBody(), ui().vulnTreeView->selectionText() + "\n\n*** Hosts ***\n\n" + hosts->allRowsText());

    const int os = rowOf(ui().softwareTreeView->model(), PvmListWidget::SoftwareNameColumn, "Windows 10", 0);
    ASSERT_GE(os, 0);
    choose(ui().softwareTreeView, os);
    TreeView* running = ui().hostsBySoftwareTreeView;
    ASSERT_TRUE(QTest::qWaitFor([&] { return running->model()->rowCount() == 1; }, 10000));
    QTest::keyClick(ui().softwareTreeView, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(clipboardBody(), ui().softwareTreeView->selectionText() + "\n\n*** Hosts ***\n\n" + running->allRowsText());
    // No host selected: the software rows alone.
    QTest::keyClick(running, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(clipboardBody(), ui().softwareTreeView->selectionText());
    choose(running, 0);
    QTest::keyClick(running, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(clipboardBody(),
              ui().softwareTreeView->selectionText() + "\n\n*** Hosts ***\n\n" + running->selectionText());

    // "View host..." opens the hosts view on the host of the row.
    widget->on_hostsBySoftwareTreeView_beforeContextMenuPopup(QPoint());
    QAction* viewHost = widget->findChild<QAction*>("actionViewSoftwareHost");
    ASSERT_TRUE(viewHost->isEnabled());
    viewHost->trigger();
    const int opened = int(MainForm::instance()->mdiArea()->subWindowList().size());
    CustomMDIChild* hostsView = MainForm::instance()->openView(6, ClientSelection(client(0)));
    ASSERT_TRUE(hostsView);
    EXPECT_EQ(MainForm::instance()->mdiArea()->subWindowList().size(), opened);   // already open
    delete hostsView;
}

// The message page by firmware, right and data fetched, for one appliance;
// with two appliances the data page always.
TEST_F(PvmListViewTest, TheMessagePageTellsWhyAnApplianceShowsNothing)
{
    ASSERT_TRUE(start(0, 9, Size) && start(1, 9, Size) && start(2, 5, Size));
    ASSERT_GE(appliances.login(0, AllAsked), 0);
    // Logged in, its references not read yet.
    EXPECT_EQ(PvmViews::statusMessage(client(0)), "Please wait until all VEYRAC relative data are recovered...");
    ASSERT_TRUE(fed(0, {SystemViews::FwRow}));
    ASSERT_TRUE(appliances.login(1, AllAsked & ~Pvm) >= 0 && fed(1, {SystemViews::FwRow}));
    ASSERT_TRUE(appliances.login(2, AllAsked) >= 0 && fed(2, {SystemViews::FwRow}));
    struct Case {
        const char* name;
        ClientSelection selection;
        QString message;   // empty: the data page
    };
    ClientSelection both(client(0));
    both.add(client(1));
    const Case cases[] = {
        {"all there", ClientSelection(client(0)), QString()},
        {"no right", ClientSelection(client(1)), "You do not have the right to display VEYRAC informations."},
        {"version 5", ClientSelection(client(2)), "Your firewall firmware do not support VEYRAC."},
        {"no version", ClientSelection(ClientId("10.254.0.1", "U00000000000000")),
         "Your firewall firmware do not support VEYRAC."},
        {"two appliances", both, QString()},
    };
    open(ClientSelection(client(2)));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        widget->setClientId(c.selection);
        const bool message = !c.message.isEmpty();
        EXPECT_EQ(ui().stackedWidget->currentWidget(), message ? ui().pageNoVeyrac : ui().pageVeyrac);
        EXPECT_EQ(ui().labMessage->text(), c.message);
        EXPECT_EQ(ui().labMessage->isVisibleTo(widget), message);
    }
    // Drawn to be looked at, chosen in the window.
    view->setClientId(ClientSelection(client(1)));
    EXPECT_EQ(ui().labMessage->text(), "You do not have the right to display VEYRAC informations.");
    const QDir artefacts(CROSSPGUI_ARTEFACTS);
    ASSERT_TRUE(artefacts.mkpath("."));
    EXPECT_TRUE(view->grab().save(artefacts.filePath("pvm-list-view-message.png")));
}

// The help pane loads the knowledge-base page of the selected item once.
TEST_F(PvmListViewTest, TheHelpPaneLoadsThePageOfTheSelectedItem)
{
    KnowledgeBaseSite site;
    KnowledgeBaseLinks::instance()->setBaseUrl(site.base());
    ASSERT_TRUE(start(0, 9, Size) && loggedInAndFed(0));
    open(ClientSelection(client(0)));
    view->helpToggle()->click();
    EXPECT_EQ(view->helpToggle()->text(), "Hide help");
    EXPECT_TRUE(ui().vulnHelp.frame->isVisibleTo(view));
    EXPECT_FALSE(ui().infoHelp.frame->isHidden());
    // The first row, selected on opening, asked for its page.
    const int first = widget->currentVulnerability();
    const QUrl page = KnowledgeBaseLinks::instance()->vulnerabilityUrl(first);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ui().vulnHelp.labUrl->text() == page.toString(); }, 10000))
        << ui().vulnHelp.labUrl->text().toStdString();
    ASSERT_EQ(site.requests.size(), 2);   // and the first event's page
    EXPECT_EQ(site.requests.at(0).path, page.path().toUtf8());
    EXPECT_TRUE(ui().vulnHelp.view->toPlainText().contains("Port scan"));

    // Another row, then the first again: each page once more.
    choose(ui().vulnTreeView, 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return site.requests.size() == 3; }, 10000));
    choose(ui().vulnTreeView, 1);
    QTest::qWait(100);
    EXPECT_EQ(site.requests.size(), 3);
    view->helpToggle()->click();
    EXPECT_EQ(view->helpToggle()->text(), "Show help");
    EXPECT_TRUE(ui().vulnHelp.frame->isHidden());
    EXPECT_TRUE(ui().infoHelp.frame->isHidden());
}

// The data-source window totals the vulnerabilities of the appliances; its
// counters open the view filtered.
TEST_F(PvmListViewTest, TheDataSourceCountersOpenTheViewFiltered)
{
    ASSERT_TRUE(twoAppliances());
    {
        // Without sources the window offers to add one: declined.
        WhenModalShown decline([](QWidget* modal) {
            if (auto* dialog = qobject_cast<QDialog*>(modal))
                dialog->reject();
        });
        sources = new DataSourceWidget;
        QTest::qWait(100);
    }
    auto* box = sources->findChild<QGroupBox*>("gbVeyrac");
    ASSERT_TRUE(box);
    EXPECT_TRUE(box->isHidden());
    sources->updateDSUptime();
    EXPECT_FALSE(box->isHidden());
    auto* all = sources->findChild<QLabel*>("labVulnCount");
    auto* critical = sources->findChild<QLabel*>("labCriticVulnCount");
    auto* remote = sources->findChild<QLabel*>("labRemoteVulnCount");
    EXPECT_TRUE(all->text().contains(QString("%1 vulnerabilitie(s)").arg(2 * Vulns)));
    EXPECT_TRUE(all->text().contains("#ff0000")) << all->text().toStdString();   // red
    EXPECT_TRUE(critical->text().contains(QString("%1 critic(s) vulnerabilitie(s)").arg(2 * Vulns / 4)));
    EXPECT_TRUE(remote->text().contains(QString("%1 remote(s) vulnerabilitie(s)").arg(2 * Vulns * 2 / 3)));

    struct Case {
        QLabel* label;
        int rows;
        int column;
        QString only;
    };
    const Case cases[] = {
        {critical, 2 * Vulns / 4, PvmListWidget::VulnSeverityColumn, "Critical"},
        {all, 2 * Vulns, 0, QString()},
        {remote, 2 * Vulns * 2 / 3, PvmListWidget::VulnExploitColumn, "Remote"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label->objectName().toStdString());
        QTest::mouseRelease(c.label, Qt::LeftButton);
        const int opened = int(MainForm::instance()->mdiArea()->subWindowList().size());
        view = qobject_cast<PvmListDialog*>(MainForm::instance()->openView(PvmListDialog::ViewType, ClientSelection()));
        ASSERT_TRUE(view);
        EXPECT_EQ(MainForm::instance()->mdiArea()->subWindowList().size(), opened);   // the one the counter opened
        EXPECT_TRUE(view->clientSelection().isAll());
        const GenericSortModel* proxy = view->pvmListWidget()->vulnSortModel();
        EXPECT_EQ(proxy->rowCount(), c.rows);
        if (!c.only.isEmpty()) {
            EXPECT_EQ(column(proxy, c.column).filter(c.only).size(), c.rows);
        }
    }

    // Managers that are off: no box.
    for (appliance::ApplianceEmulator* emulator : {emulators[0], emulators[1]})
        emulator->monitor()->pvm().setEnabled(false);
    for (int index : {0, 1})
        ASSERT_TRUE(refreshed(PvmViews::pvmDataContainer(client(index))));
    sources->updateDSUptime();
    EXPECT_TRUE(box->isHidden());
}

// The view with "<All>", a vulnerability selected with its hosts and its
// help page, drawn to be looked at.
TEST_F(PvmListViewTest, DrawsTheViewWithAVulnerabilityAndItsHosts)
{
    KnowledgeBaseSite site;
    KnowledgeBaseLinks::instance()->setBaseUrl(site.base());
    ASSERT_TRUE(twoAppliances());
    view = new PvmListDialog;
    view->setClientId(ClientSelection());
    widget = view->pvmListWidget();
    view->resize(1180, 760);
    view->show();
    view->helpToggle()->click();
    const int row = rowOf(ui().vulnTreeView->model(), PvmListWidget::VulnIdColumn, "1000", 0);
    ASSERT_GE(row, 0);
    choose(ui().vulnTreeView, row);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ui().hostsByVulnTreeView->model()->rowCount() == 1; }, 10000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return ui().vulnHelp.view->toPlainText().contains("Port scan"); }, 10000));
    ui().vulnTreeView->scrollTo(ui().vulnTreeView->currentIndex(), QAbstractItemView::PositionAtCenter);
    QTest::qWait(100);
    const QDir artefacts(CROSSPGUI_ARTEFACTS);
    ASSERT_TRUE(artefacts.mkpath("."));
    EXPECT_TRUE(view->grab().save(artefacts.filePath("pvm-list-view.png")));
    ui().twPvmData->setCurrentIndex(PvmListForm::SoftwareTab);
    choose(ui().softwareTreeView, rowOf(ui().softwareTreeView->model(), PvmListWidget::SoftwareNameColumn, "Apache httpd", 0));
    ASSERT_TRUE(QTest::qWaitFor([&] { return ui().hostsBySoftwareTreeView->model()->rowCount() > 0; }, 10000));
    QTest::qWait(100);
    EXPECT_TRUE(view->grab().save(artefacts.filePath("pvm-list-view-software.png")));
}
