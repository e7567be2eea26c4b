#include "crosspgui/common/GenericSortModel.h"
#include "crosspgui/common/KnowledgeBaseLinks.h"
#include "crosspgui/common/TreeView.h"
#include "crosspgui/kinds/pvm/ClientPvmHostContainer.h"
#include "crosspgui/pvm/PvmListDialog.h"
#include "crosspgui/pvm/PvmListWidget.h"
#include "crosspgui/kinds/pvm/PvmViews.h"
#include "crosspgui/kinds/pvm/SoftwareByHostModel.h"
#include "crosspgui/kinds/pvm/VulnByHostModel.h"
#include "crosspgui/shell/MainForm.h"
#include "crosspgui/tests/KnowledgeBaseSite.h"
#include "crosspgui/tests/ModalHelper.h"
#include "crosspgui/tests/PvmViewsFixture.h"
#include "crosspgui/trafficviews/HostsDialog.h"
#include "crosspgui/kinds/traffic/HostsSortModel.h"
#include "crosspgui/trafficviews/HostsWidget.h"

#include <QAction>
#include <QDialog>
#include <QDir>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTextBrowser>

#include <gtest/gtest.h>

#include <functional>

namespace {

// The hosts view's vulnerability-manager panes over emulated appliances of
// fifteen hosts; the manager watches 10.0.0.0, 10.0.0.3, ... and a printer.
// 10.0.0.0 has four vulnerabilities (1000, 1025, 1050, 1075), two events,
// the services Apache httpd (80/tcp) and Postfix smtpd, and the product
// Firefox 115.3.
class HostsPvmPanesTest : public PvmViewsFixture
{
protected:
    static constexpr int Size = 5;

    void closeViews() override { delete dialog; }
    // The hosts view of that appliance on the host of that address.
    void open(int index, const QString& address)
    {
        delete dialog;
        dialog = new HostsDialog;
        dialog->setClientId(ClientSelection(client(index)));
        dialog->show();
        widget = dialog->hostsWidget();
        widget->showHost(address);
    }
    HostsForm& ui() const { return widget->form(); }
    QString tab(int index) const { return ui().tabWidgetHost->tabText(index); }
    bool panesShow(int vulns, int softwares, int events) const
    {
        const auto title = [](const char* name, int rows) {
            return rows == 0 ? QString(name) : QString("%1 (%2)").arg(name).arg(rows);
        };
        return QTest::qWaitFor(
            [&] {
                return tab(HostsForm::VulnerabilitiesTab) == title("Vulnerabilities", vulns)
                    && tab(HostsForm::SoftwaresTab) == title("Softwares", softwares)
                    && tab(HostsForm::InformationsTab) == title("Events", events);
            },
            10000);
    }
    // Makes the row of the pane whose first column holds text current.
    static bool choose(TreeView* tree, const QString& text)
    {
        const QAbstractItemModel* model = tree->model();
        for (int row = 0; row < model->rowCount(); ++row) {
            if (model->index(row, 0).data().toString() == text) {
                tree->setCurrentIndexWithoutScroll(model->index(row, 0),
                                                   QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
                return true;
            }
        }
        return false;
    }
    static ClientDataTemplate* container(int index, int row)
    {
        return ClientDataManager::instance()->container(client(index), false)->templateAt(row);
    }
    QAction* action(const char* name) const { return widget->findChild<QAction*>(name); }
    void openSoftwareMenu() { widget->on_treeViewSoftwares_beforeContextMenuPopup(QPoint()); }

    QPointer<HostsDialog> dialog;
    HostsWidget* widget = nullptr;
};

} // namespace

// Choosing a host asks the manager about it once; its panes and their
// titles follow the answer, and a host it does not watch shows nothing.
TEST_F(HostsPvmPanesTest, ThePanesFollowTheSelectedHost)
{
    KnowledgeBaseSite site;
    KnowledgeBaseLinks::instance()->setBaseUrl(site.base());
    ASSERT_TRUE(start(0, 9, Size) && loggedInAndFed(0));
    size_t since = mark(0);
    open(0, "10.0.0.0");
    ASSERT_TRUE(panesShow(4, 3, 2));
    EXPECT_EQ(sentSince(0, since, "monitor pvm hostdata"),
              std::vector<std::string>({"monitor pvm hostdata hostid=10.0.0.0"}));
    for (QStackedWidget* stack : {ui().stackedWidgetVuln, ui().stackedWidgetSoft, ui().stackedWidgetInfo})
        EXPECT_EQ(stack->currentIndex(), 0);
    // The most severe first.
    EXPECT_EQ(ui().treeViewVulns->model()->index(0, VulnByHostModel::Severity).data().toString(), "Critical");

    // The same host again asks nothing.
    since = mark(0);
    widget->showHost("10.0.0.0");
    QTest::qWait(200);
    EXPECT_TRUE(sentSince(0, since, "monitor pvm hostdata").empty());

    // A vulnerability of the host shows its page.
    ASSERT_TRUE(choose(ui().treeViewVulns, "Low"));
    const QUrl page = KnowledgeBaseLinks::instance()->vulnerabilityUrl(1000);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !site.requests.isEmpty(); }, 10000));
    EXPECT_EQ(site.requests.last().path, page.path().toUtf8());

    // A host the manager does not watch: empty panes, plain titles.
    widget->showHost("10.0.0.1");
    EXPECT_TRUE(panesShow(0, 0, 0));
    widget->showHost("10.0.0.3");
    EXPECT_TRUE(panesShow(4, 3, 2));
    // A refused answer about the next host: its panes are empty, not the last host's.
    emulators[0]->monitor()->refuse("monitor pvm hostdata hostid=10.0.0.6", true);
    widget->showHost("10.0.0.6");
    EXPECT_TRUE(panesShow(0, 0, 0));
}

// The panes' entries open the vulnerability view on their item, or filter
// the host's vulnerabilities on a software.
TEST_F(HostsPvmPanesTest, TheEntriesOpenTheVulnerabilityViewOnTheirItem)
{
    ASSERT_TRUE(start(0, 9, Size) && loggedInAndFed(0));
    open(0, "10.0.0.0");
    ASSERT_TRUE(panesShow(4, 3, 2));

    // A product's vulnerabilities.
    ASSERT_TRUE(choose(ui().treeViewSoftwares, "Firefox 115.3"));
    openSoftwareMenu();
    ASSERT_TRUE(action("actionViewSoftwareVulns")->isEnabled());
    ui().tabWidgetHost->setCurrentIndex(HostsForm::ConnectionsTab);
    action("actionViewSoftwareVulns")->trigger();
    EXPECT_EQ(ui().tabWidgetHost->currentIndex(), HostsForm::VulnerabilitiesTab);
    const QAbstractItemModel* vulns = ui().treeViewVulns->model();
    ASSERT_EQ(vulns->rowCount(), 2);
    for (int row = 0; row < 2; ++row)
        EXPECT_EQ(vulns->index(row, VulnByHostModel::SoftwareName).data().toString(), "Firefox 115.3");
    qobject_cast<GenericSortModel*>(ui().treeViewVulns->model())->clearFilters();

    struct Case {
        const char* name;
        std::function<void()> choose;
        const char* action;
        int tab;
        int column;
        QString shown;
    };
    const Case cases[] = {
        {"a vulnerability",
         [&] {
             ASSERT_TRUE(choose(ui().treeViewVulns, "Low"));
             widget->on_treeViewVulns_beforeContextMenuPopup(QPoint());
         },
         "actionViewVuln", PvmListForm::VulnTab, PvmListWidget::VulnIdColumn, "1000"},
        {"an event",
         [&] {
             ui().treeViewInfos->setCurrentIndex(ui().treeViewInfos->model()->index(0, 0));
             widget->on_treeViewInfos_beforeContextMenuPopup(QPoint());
         },
         "m_actionViewHostsByInfo", PvmListForm::InfoTab, PvmListWidget::InfoIdColumn, "5000"},
        {"a service",
         [&] {
             ASSERT_TRUE(choose(ui().treeViewSoftwares, "Apache httpd"));
             openSoftwareMenu();
         },
         "actionViewHostsBySoftware", PvmListForm::SoftwareTab, PvmListWidget::SoftwareNameColumn, "Apache httpd"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.choose();
        ASSERT_TRUE(action(c.action)->isEnabled());
        action(c.action)->trigger();
        auto* view = qobject_cast<PvmListDialog*>(
            MainForm::instance()->openView(PvmListDialog::ViewType, ClientSelection(client(0))));
        ASSERT_TRUE(view);
        PvmListWidget* list = view->pvmListWidget();
        EXPECT_EQ(list->form().twPvmData->currentIndex(), c.tab);
        const GenericSortModel* proxy = c.tab == PvmListForm::VulnTab ? list->vulnSortModel()
            : c.tab == PvmListForm::InfoTab                          ? list->infoSortModel()
                                                                     : list->softwareSortModel();
        ASSERT_EQ(proxy->rowCount(), 1);
        EXPECT_EQ(proxy->index(0, c.column).data().toString(), c.shown);
    }
}

// Who may force a host's names: the monitor write and "pvm" rights, a
// version above 5 for the operating system, above 6 and a service for the
// server software.
TEST_F(HostsPvmPanesTest, TheForceEntriesFollowRightsVersionAndSoftware)
{
    struct Case {
        const char* name;
        int version;
        quint32 rights;
        const char* software;   // the row chosen in the software pane
        bool os;
        bool server;
        bool views;
    };
    const Case cases[] = {
        {"all rights, a service", 9, AllAsked, "Apache httpd", true, true, true},
        {"all rights, a product", 9, AllAsked, "Firefox 115.3", true, false, true},
        {"no pvm right", 9, AllAsked & ~Pvm, "Apache httpd", false, false, true},
        {"no monitor write right", 9, AllAsked & ~MonWrite, "Apache httpd", false, false, true},
        {"version 6", 6, AllAsked, "Apache httpd", true, false, false},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One appliance per version and rights; the service case and the product case share one.
        if (c.software != std::string("Firefox 115.3")) {
            ASSERT_TRUE(start(index, c.version, Size) && loggedInAndFed(index, c.rights));
            open(index, "10.0.0.0");
            ++index;
        }
        ASSERT_TRUE(QTest::qWaitFor([&] { return choose(ui().treeViewSoftwares, c.software); }, 10000));
        ui().treeViewHosts->selectionModel()->select(ui().treeViewHosts->currentIndex(),
                                                     QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        widget->on_treeViewHosts_beforeContextMenuPopup(
            ui().treeViewHosts->visualRect(ui().treeViewHosts->currentIndex()).center());
        openSoftwareMenu();
        EXPECT_EQ(action("actionForceHostOs")->isEnabled(), c.os);
        EXPECT_EQ(action("actionForceHostSoftwareServer")->isEnabled(), c.server);
        EXPECT_EQ(action("actionViewHostsBySoftware")->isEnabled(), c.views);
        EXPECT_EQ(action("actionViewSoftwareVulns")->isEnabled(), c.views);
    }
}

// "Modify host OS..." and "Modify host server software..." open the editor;
// what it sends reaches the appliance and the view asks again; Cancel
// sends nothing.
TEST_F(HostsPvmPanesTest, TheForceEntriesSendTheChosenNames)
{
    ASSERT_TRUE(start(0, 9, Size) && loggedInAndFed(0));
    open(0, "10.0.0.0");
    struct Case {
        const char* name;
        const char* action;
        const char* list;
        const char* entry;   // nullptr: cancelled
        std::string sent;
    };
    const Case cases[] = {
        {"another system", "actionForceHostOs", "listWidgetOs", "FreeBSD 13",
         "monitor pvm force set HostId=10.0.0.0 Name=\"FreeBSD_13\""},
        {"cancelled", "actionForceHostOs", "listWidgetOs", nullptr, ""},
        {"another service", "actionForceHostSoftwareServer", "listWidgetService", "OpenSSH",
         "monitor pvm force set HostId=10.0.0.0 Port=80/tcp Name=\"OpenSSH\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The view's asking again after the last case is over.
        ASSERT_TRUE(idle(PvmViews::pvmHostContainer(client(0))) && idle(container(0, TrafficViews::HostsRow)));
        ASSERT_TRUE(panesShow(4, 3, 2));
        ASSERT_TRUE(choose(ui().treeViewSoftwares, "Apache httpd"));
        const size_t since = mark(0);
        WhenModalShown act([&](QWidget* modal) {
            auto* editor = qobject_cast<QDialog*>(modal);
            ASSERT_TRUE(editor);
            if (!c.entry) {
                editor->reject();
                return;
            }
            auto* list = editor->findChild<QListWidget*>(c.list);
            ASSERT_TRUE(list);
            const QList<QListWidgetItem*> found = list->findItems(c.entry, Qt::MatchExactly);
            ASSERT_EQ(found.size(), 1);
            list->setCurrentItem(found.first());
            editor->findChild<QPushButton*>("okButton")->click();
        });
        action(c.action)->trigger();
        if (c.entry) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return !sentSince(0, since, "monitor pvm hostdata").empty(); }, 10000));
            EXPECT_EQ(sentSince(0, since, "monitor pvm force set"), std::vector<std::string>({c.sent}));
        } else {
            QTest::qWait(200);
            EXPECT_TRUE(sentSince(0, since, "monitor pvm").empty());
        }
    }
}

// The host's vulnerabilities with a help page, and the editor of a
// host's service, drawn to be looked at.
TEST_F(HostsPvmPanesTest, DrawsTheHostsVulnerabilitiesAndTheServiceEditor)
{
    KnowledgeBaseSite site;
    KnowledgeBaseLinks::instance()->setBaseUrl(site.base());
    ASSERT_TRUE(start(0, 9, Size) && loggedInAndFed(0));
    open(0, "10.0.0.0");
    dialog->resize(1180, 760);
    ASSERT_TRUE(panesShow(4, 3, 2));
    widget->hostsSortModel()->clearFilters();
    dialog->helpToggle()->click();
    ASSERT_TRUE(choose(ui().treeViewVulns, "Critical"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return ui().wvHelp->toPlainText().contains("Port scan"); }, 10000));
    QTest::qWait(100);
    const QDir artefacts(CROSSPGUI_ARTEFACTS);
    ASSERT_TRUE(artefacts.mkpath("."));
    EXPECT_TRUE(dialog->grab().save(artefacts.filePath("hosts-view-vulnerabilities.png")));

    ui().tabWidgetHost->setCurrentIndex(HostsForm::SoftwaresTab);
    ASSERT_TRUE(choose(ui().treeViewSoftwares, "Apache httpd"));
    QTest::qWait(100);
    EXPECT_TRUE(dialog->grab().save(artefacts.filePath("hosts-view-software.png")));
    bool drawn = false;
    WhenModalShown draw([&](QWidget* modal) {
        QTest::qWait(100);
        drawn = modal->grab().save(artefacts.filePath("hosts-view-force-service.png"));
        qobject_cast<QDialog*>(modal)->reject();
    });
    widget->forceHostSoftwareServer();
    EXPECT_TRUE(drawn);
}
