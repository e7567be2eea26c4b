/*
 * Drives the hosts view against emulated appliances and judges it by its widgets, its message
 * boxes and the command lines the emulator received. A test starts an appliance, logs in,
 * refreshes the data kinds it needs and then opens the view; that order matters, because logging
 * in finds the container the refreshes use, and opening sets the pointers the selection helpers
 * use. Tests of sent commands note how many lines have arrived, act, and read only the later ones.
 * Tests that need several appliances fill the same fixture members themselves, once per case.
 */
#include "crosspgui/common/KnowledgeBaseLinks.h"
#include "crosspgui/common/TreeView.h"
#include "crosspgui/data/ClientDataContainer.h"
#include "crosspgui/shell/MainForm.h"
#include "crosspgui/shell/MainMenu.h"
#include "crosspgui/shell/MonitorMain.h"
#include "crosspgui/kinds/system/ClientDynamicListContainer.h"
#include "crosspgui/kinds/system/SystemViews.h"
#include "crosspgui/tests/EmulatedAppliances.h"
#include "crosspgui/tests/KnowledgeBaseSite.h"
#include "crosspgui/tests/ModalHelper.h"
#include "crosspgui/tests/TestFiles.h"
#include "crosspgui/tests/TrafficViewsFixture.h"
#include "tests/support/StandInOpener.h"
#include "crosspgui/kinds/traffic/ClientHostConnectionsContainer.h"
#include "crosspgui/kinds/traffic/HostQuarantine.h"
#include "crosspgui/trafficviews/HostsDialog.h"
#include "crosspgui/kinds/traffic/HostsModel.h"
#include "crosspgui/kinds/traffic/HostsSortModel.h"
#include "crosspgui/trafficviews/HostsWidget.h"
#include "crosspgui/kinds/traffic/TrafficViews.h"
#include "tests/appliance/MonitorScenario.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTextBrowser>

#include <gtest/gtest.h>

namespace {

// Bits of the rights a login asks for, to be combined with |. Asking is not getting: the user's
// own rights on the appliance also decide what the view shows.
constexpr quint32 Base = 0x4, MonWrite = 0x2, Log = 0x10, Filter = 0x20, Pvm = 0x80000, LogRead = 0x400000;
constexpr quint32 AllAsked = Base | MonWrite | Log | Filter | Pvm | LogRead;
// Hosts are 10.0.0.0 (host0), 10.0.0.1 (host1) ...; the connections of the
// first few, the alarms name 10.0.0.12.
constexpr int Size = 5;

// The hosts view on one emulated appliance, its kinds refreshed.
class HostsViewTest : public TrafficViewsFixture
{
protected:
    // The templates go in after the base fixture is up, and TearDown takes them out before the
    // base fixture goes down.
    void SetUp() override
    {
        TrafficViewsFixture::SetUp();
        SystemViews::installTemplates();
        // The main window, which the entry points open the view in, wants it.
        ensureCaFileBesideProgram(QCoreApplication::applicationDirPath());
    }
    void TearDown() override
    {
        // The dialog goes first, while the monitor and the templates it shows are still there. The
        // QPointer is null if no dialog was opened or if it was already destroyed, and deleting
        // null does nothing.
        delete dialog;
        shutdownMonitor();
        SystemViews::removeTemplates();
        TrafficViewsFixture::TearDown();
    }
    // Puts one appliance in slot 0, the slot that client() and loggedIn() refer to, and returns it
    // so that a test can assert on it. An empty rights list is handed to the admin user as it is.
    appliance::ApplianceEmulator* start(int version, std::vector<std::string> rights = {})
    {
        emulator = appliances.add(0, [&](appliance::Config& c) {
            c.commandVersion = version;
            c.users = {appliance::User("admin", "admin", rights)};
            c.monitorSize = Size;
        });
        return emulator;
    }
    // A negative login result means failure, and the container is then not looked up. Tests must
    // check the result, since fed() uses the container without testing it.
    bool loggedIn(quint32 rights = AllAsked)
    {
        return appliances.login(0, rights) >= 0
            && (container = ClientDataManager::instance()->container(client(), false)) != nullptr;
    }
    static ClientId client() { return ClientId(EmulatedAppliances::address(0), EmulatedAppliances::serialOf(0)); }
    static bool idle(ClientDataTemplate* kind)
    {
        // Both flags have to clear: a kind whose request is over may still be decoding the answer,
        // and its rows would change under the test. Gives up with false after 20 seconds.
        return QTest::qWaitFor([&] { return !kind->isBusy() && !kind->isDecoding(); }, 20000);
    }
    // A refresh of the test's own, started once the kind is idle: forced on a
    // busy kind, it would come again later, in the middle of what the test
    // looks at next.
    static bool refreshed(ClientDataTemplate* kind)
    {
        // A null kind counts as a failure instead of crashing. The second wait is what makes the
        // new data readable once this returns true.
        return kind && idle(kind) && kind->forceRefreshInfos(false) && idle(kind);
    }
    bool fed(std::initializer_list<int> rows) const
    {
        // Refreshes one kind after the other in the order given, each finished before the next
        // starts, and stops at the first failure.
        for (int row : rows) {
            if (!refreshed(container->templateAt(row)))
                return false;
        }
        return true;
    }
    bool hostsFed() const
    {
        return fed({TrafficViews::InterfacesRow, TrafficViews::UsersRow, TrafficViews::HostsRow,
                    TrafficViews::DhcpLeaseRow});
    }
    void open()
    {
        // The dialog has no parent, so TearDown deletes it. The widget and tree pointers lead into
        // it and are good only as long as it lives.
        dialog = new HostsDialog;
        dialog->setClientId(ClientSelection(client()));
        dialog->show();
        widget = dialog->hostsWidget();
        hosts = widget->form().treeViewHosts;
    }
    // Makes the rows of these addresses selected (the first current).
    void select(const QStringList& addresses)
    {
        // Earlier selections must go first, as the rows below are added to whatever is selected.
        hosts->clearSelection();
        const QAbstractItemModel* model = hosts->model();
        bool first = true;
        for (int row = 0; row < model->rowCount(); ++row) {
            // Compares the text shown in the address column, so a host that a filter hides is
            // passed over silently. The first match is the first in the view's order, not in the
            // list given.
            if (!addresses.contains(model->index(row, HostsModel::Address).data().toString()))
                continue;
            const QModelIndex index = model->index(row, 0);
            // Only the first match becomes current: setting the current index may replace the
            // selection, so doing it for each match would lose the rows selected before.
            if (first)
                hosts->setCurrentIndex(index);
            hosts->selectionModel()->select(index, QItemSelectionModel::Select | QItemSelectionModel::Rows);
            first = false;
        }
    }
    // Calls the slot directly with the middle of the current row, so that a test can read the
    // state of the entries without a mouse click. A current row must have been set, for instance
    // by select().
    void openMenuOnCurrent() { widget->on_treeViewHosts_beforeContextMenuPopup(hosts->visualRect(hosts->currentIndex()).center()); }
    std::vector<std::string> sentSince(size_t mark) const
    {
        const std::vector<std::string> lines = EmulatedAppliances::linesOf(*emulator);
        // The mark is a count of lines: with a mark of 10 and 13 lines received, the last three
        // are returned. Clamping it to the size keeps the start iterator within the vector.
        return std::vector<std::string>(lines.begin() + std::min(mark, lines.size()), lines.end());
    }
    // To be taken before the action under test, or lines it sends at once would count as old.
    size_t mark() const { return EmulatedAppliances::linesOf(*emulator).size(); }
    // The lines sent since mark that start with one of the prefixes.
    std::vector<std::string> actionsSince(size_t mark) const
    {
        std::vector<std::string> actions;
        for (const std::string& line : sentSince(mark)) {
            for (const char* prefix : {"monitor flush", "monitor addresslist", "monitor host"}) {
                // With a start position of 0, rfind matches only at the beginning of the line.
                // None of the three prefixes begins another, so a line is added once at most, and
                // the order of sending is kept.
                if (line.rfind(prefix, 0) == 0)
                    actions.push_back(line);
            }
        }
        return actions;
    }
    // Finds an entry by its object name and gives null when there is none. The menu test uses the
    // result unchecked, so renaming an action in the form must be followed there.
    QAction* action(const char* name) const { return widget->findChild<QAction*>(name); }
    QAction* quarantineFor(int seconds) const
    {
        for (QAction* entry : widget->quarantineMenu()->actions()) {
            // Each entry carries its duration in seconds as its data, so the lookup does not
            // depend on the text shown.
            if (entry->data().toInt() == seconds)
                return entry;
        }
        return nullptr;
    }

    EmulatedAppliances appliances;
    appliance::ApplianceEmulator* emulator = nullptr;
    ClientDataContainer* container = nullptr;
    // Guarded because the dialog may come from the main window's openView() as well as from
    // open(), so something other than this fixture may destroy it.
    QPointer<HostsDialog> dialog;
    HostsWidget* widget = nullptr;
    TreeView* hosts = nullptr;
};

} // namespace

// The Hosts entry opens the view; choosing a host binds its panes.
TEST_F(HostsViewTest, TheHostsEntryOpensTheViewAndTheHostFillsItsPanes)
{
    ASSERT_TRUE(start(9));
    ASSERT_TRUE(loggedIn());
    // The row counts below are read without waiting, so the kinds must have their data before the
    // view opens.
    ASSERT_TRUE(hostsFed());
    ASSERT_TRUE(MainMenu::hasWindow(MainMenu::Hosts));
    dialog = qobject_cast<HostsDialog*>(MainForm::instance()->openView(MainMenu::Hosts, ClientSelection(client())));
    ASSERT_TRUE(dialog);
    // Asking again for the same view and client must give the dialog already there, not a second
    // one.
    EXPECT_EQ(MainForm::instance()->openView(MainMenu::Hosts, ClientSelection(client())), dialog.data());
    widget = dialog->hostsWidget();
    hosts = widget->form().treeViewHosts;
    EXPECT_TRUE(dialog->windowTitle().startsWith("Hosts"));
    EXPECT_EQ(widget->form().stackedWidgetHostForm->currentWidget(), widget->form().pageHostForm);
    // With Size at 5 this is 15 hosts plus the printer, 16 rows; the leases below come to 10.
    ASSERT_EQ(hosts->model()->rowCount(), 3 * Size + 1);   // and the printer the vulnerability manager knows
    EXPECT_EQ(hosts->currentIndex().row(), 0);   // the first host, by name, is selected
    EXPECT_EQ(hosts->currentIndex().data().toString(), "host0");
    EXPECT_EQ(widget->form().treeViewDhcpHosts->model()->rowCount(), 2 * Size);

    QTabWidget* panes = widget->form().tabWidgetHost;
    widget->showHost("10.0.0.1");
    auto* connections = qobject_cast<ClientHostConnectionsContainer*>(
        container->templateAt(TrafficViews::HostConnectionsRow));
    // Choosing a host makes the connections kind ask the appliance, so its answer is awaited
    // before the pane is looked at.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !connections->isBusy() && !connections->isDecoding(); }, 10000));
    EXPECT_EQ(hosts->currentIndex().data().toString(), "host1");
    // The count in the tab's title may follow a little after the data, hence a second wait. The
    // title is printed if it never matches.
    ASSERT_TRUE(QTest::qWaitFor([&] { return panes->tabText(HostsForm::ConnectionsTab) == "Connections (2)"; }, 5000))
        << panes->tabText(HostsForm::ConnectionsTab).toStdString();
    EXPECT_EQ(panes->tabText(HostsForm::ActivityTab), "Activity");   // nothing names it: no " (0)"

    // The alarms name 10.0.0.12.
    // The alarms wait for the appliance's statistics, services and log space.
    ASSERT_TRUE(fed({1, SystemViews::FwRow, TrafficViews::StatsRow, SystemViews::ServicesRow,
                     SystemViews::LogSpaceRow, SystemViews::PropertiesRow, SystemViews::MonLogsRow}));
    emulator->monitor()->logs().appendLines("alarm", 6, 1);
    // Fetches the lines just appended; the logs refreshed above were read before those existed.
    ASSERT_TRUE(fed({SystemViews::MonLogsRow}));
    widget->showHost("10.0.0.12");
    // showHost() narrows the list to the host it is given, so one row is left of the 16.
    EXPECT_EQ(hosts->model()->rowCount(), 1);
    EXPECT_TRUE(panes->tabText(HostsForm::ActivityTab).startsWith("Activity ("))
        << panes->tabText(HostsForm::ActivityTab).toStdString();
    EXPECT_GT(widget->form().treeViewMonLogs->model()->rowCount(), 0);

    // A lease leads to its host; an address the table lacks selects nothing.
    widget->showHost("10.9.9.9");
    EXPECT_EQ(hosts->model()->rowCount(), 0);
    widget->form().tabWidgetHostListDhcp->setCurrentIndex(HostsForm::DhcpLeaseTab);
    // showDhcpHost() is given no address: it works from the lease that is current, so one is
    // chosen first.
    widget->form().treeViewDhcpHosts->setCurrentIndex(widget->form().treeViewDhcpHosts->model()->index(0, 0));
    widget->showDhcpHost();
    EXPECT_EQ(widget->form().tabWidgetHostListDhcp->currentIndex(), HostsForm::HostListTab);
    EXPECT_EQ(hosts->model()->rowCount(), 0);   // the leases' addresses are not among the hosts
}

namespace {

class HostsViewVersionTest : public HostsViewTest, public ::testing::WithParamInterface<int>
{
};

} // namespace

// Before command set 6 the vulnerability manager's tabs and columns go; a
// view left on one of its tabs moves to the connections.
TEST_P(HostsViewVersionTest, OlderFirmwareHasNoVulnerabilityTabs)
{
    // Command set 5 lies below the limit and 9 above it, so one body checks both the disabled and
    // the enabled state.
    const int version = GetParam();
    ASSERT_TRUE(start(version));
    // The older set asks only for Base, MonWrite and Log, without the bits for filters, the
    // vulnerability manager and log reading.
    ASSERT_TRUE(loggedIn(version >= 8 ? AllAsked : (Base | MonWrite | Log)));
    // No kind is refreshed beforehand: tabs and columns have to follow the command set even while
    // the tables are empty.
    open();
    QTabWidget* panes = widget->form().tabWidgetHost;
    const bool available = version > 5;
    for (int tab : {0, 1, 2})
        EXPECT_EQ(panes->isTabEnabled(tab), available) << tab;
    for (int column : {4, 5, 6, 8})
        EXPECT_EQ(hosts->isColumnHidden(column), !available) << column;
    // With tabs 0 to 2 disabled, the first one left is 3; otherwise the view starts on 0.
    EXPECT_EQ(panes->currentIndex(), available ? 0 : 3);
    EXPECT_EQ(widget->form().stackedWidgetHostForm->currentWidget(), widget->form().pageHostForm);
}

INSTANTIATE_TEST_SUITE_P(CommandSets, HostsViewVersionTest, ::testing::Values(5, 9));

// The view needs "log_read" from command set 8, "log" before.
TEST_F(HostsViewTest, WithoutTheRightThePageSaysSo)
{
    struct Case {
        int version;
        std::vector<std::string> rights;
        bool shown;
    };
    // Versions 7 and 9 stand on either side of the change at 8, and each is tried with both
    // rights. The right that opens the page on one side must not open it on the other.
    const Case cases[] = {
        {7, {"base", "log"}, true},
        {7, {"base", "log_read"}, false},
        {9, {"base", "log"}, false},
        {9, {"base", "log_read"}, true},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(i);
        // Each case gets an appliance in a slot of its own, so that no login or data of an earlier
        // case is reused.
        ASSERT_TRUE(appliances.add(int(i), [&](appliance::Config& config) {
            config.commandVersion = c.version;
            config.users = {appliance::User("admin", "admin", c.rights)};
            config.monitorSize = 1;
        }));
        // Every case asks for the same rights, so only the user's rights and the version can make
        // the difference.
        ASSERT_GE(appliances.login(int(i), AllAsked), 0);
        HostsDialog view;
        view.setClientId(ClientSelection(ClientId(EmulatedAppliances::address(int(i)), EmulatedAppliances::serialOf(int(i)))));
        const HostsForm& form = view.hostsWidget()->form();
        // Compares two truth values, so the page must be there when it should and absent when it
        // should not. The label and its picture are checked in every case, whether or not they
        // show.
        EXPECT_EQ(form.stackedWidgetHostForm->currentWidget() == form.pageHostForm, c.shown);
        EXPECT_EQ(form.labNoLevel->text(), "Not enough level");
        EXPECT_FALSE(form.labImgNoLevel->pixmap().isNull());
    }
}

// The entries of the hosts menu follow the rights, for one host only.
TEST_F(HostsViewTest, TheHostsMenuFollowsTheRights)
{
    struct Case {
        int version;
        quint32 asked;
        int selected;
        bool zel, pvm, quarantine;
    };
    // The first two rows differ only in the number of hosts selected: two hosts turn all three
    // entries off. The next three each leave out some rights: without Pvm its flush goes, without
    // MonWrite everything goes, without Log and Filter only the Pvm flush stays. In the last row
    // command set 5 keeps the Pvm flush off although the right was asked for.
    const Case cases[] = {
        {9, AllAsked, 1, true, true, true},
        {9, AllAsked, 2, false, false, false},
        {9, Base | MonWrite | Log | Filter | LogRead, 1, true, false, true},
        {9, Base | Log | Filter | Pvm | LogRead, 1, false, false, false},
        {9, Base | MonWrite | Pvm | LogRead, 1, false, true, false},
        {5, Base | MonWrite | Log | Filter | Pvm, 1, true, false, true},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(i);
        ASSERT_TRUE(appliances.add(int(i), [&](appliance::Config& config) {
            config.commandVersion = c.version;
            config.monitorSize = 1;
        }));
        ASSERT_GE(appliances.login(int(i), c.asked), 0);
        // loggedIn() knows only slot 0, so the container of this case's appliance is set here;
        // hostsFed() reads it.
        container = ClientDataManager::instance()->container(
            ClientId(EmulatedAppliances::address(int(i)), EmulatedAppliances::serialOf(int(i))), false);
        ASSERT_TRUE(container && hostsFed());
        HostsDialog view;
        view.setClientId(ClientSelection(container->client()));
        // The view is local to this pass, so both pointers must be set again in the next one
        // before any helper uses them.
        widget = view.hostsWidget();
        hosts = widget->form().treeViewHosts;
        select(c.selected == 1 ? QStringList({"10.0.0.1"}) : QStringList({"10.0.0.1", "10.0.0.2"}));
        openMenuOnCurrent();
        EXPECT_EQ(action("actionFlushHostZelData")->isEnabled(), c.zel);
        EXPECT_EQ(action("actionFlushHostPvmData")->isEnabled(), c.pvm);
        EXPECT_EQ(action("actionQuarantine")->isEnabled(), c.quarantine);
    }
}

// Each quarantine entry sends its duration, then the black list is asked
// again; a refused quarantine is reported.
TEST_F(HostsViewTest, QuarantineSendsTheChosenDuration)
{
    ASSERT_TRUE(start(9));
    ASSERT_TRUE(loggedIn());
    ASSERT_TRUE(hostsFed());
    open();
    select({"10.0.0.5"});
    // In the same order as HostQuarantine::Seconds, since one index walks both.
    const char* const texts[] = {"1 minute", "5 minutes", "30 minutes", "3 hours"};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(texts[i]);
        QAction* entry = quarantineFor(HostQuarantine::Seconds[i]);
        ASSERT_TRUE(entry);
        EXPECT_EQ(entry->text(), texts[i]);
        const size_t before = mark();
        widget->sendHostToQuarantine(entry);
        const std::string expected = "monitor addresslist add type=blacklist name1=10.0.0.5 timeout=" +
                                     std::to_string(HostQuarantine::Seconds[i]);
        // Two lines are expected: the addition, then the black list being asked again. Waiting for
        // both keeps at(1) within the vector.
        ASSERT_TRUE(QTest::qWaitFor([&] { return actionsSince(before).size() >= 2; }, 10000));
        EXPECT_EQ(actionsSince(before).at(0), expected);
        EXPECT_EQ(actionsSince(before).at(1), "monitor addresslist show Type=BlackList");
        // Leaves the black list's kind idle before the next mark is taken. A request still under
        // way could otherwise send its line after that mark and be taken for the next entry's
        // command.
        ASSERT_TRUE(refreshed(SystemViews::dynamicListContainer(client())));
    }
    // One record for each of the four durations; the same host sent again does not replace the
    // earlier record.
    EXPECT_EQ(emulator->monitor()->hostActions().quarantined().size(), 4u);

    // 1800 seconds is the 30 minutes entry, which went through above. The refusal is for this
    // exact command line.
    emulator->monitor()->refuse("monitor addresslist add type=blacklist name1=10.0.0.5 timeout=1800", true);
    QString shown;
    // Prepared before the command is sent, so that the box finds its answer whenever it opens. The
    // text it showed ends up in the string.
    const auto box = answering(QMessageBox::Ok, &shown);
    widget->sendHostToQuarantine(quarantineFor(1800));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !shown.isEmpty(); }, 10000));
    EXPECT_EQ(shown, "10.0.0.5 could not be sent to quarantine: Refused");
}

// A flush asks first; it goes to every selected host, each answer is
// looked at, and the view refreshes when one was done.
TEST_F(HostsViewTest, FlushesAskAndReportRefusals)
{
    ASSERT_TRUE(start(9));
    ASSERT_TRUE(loggedIn());
    ASSERT_TRUE(hostsFed());
    open();
    select({"10.0.0.3", "10.0.0.4"});
    size_t before = mark();
    {
        // The block ends this answer before the Yes answers below are set up, so that two answers
        // never compete for one box.
        const auto box = answering(QMessageBox::No);
        widget->flushHostZelData();
    }
    // Nothing signals that no command was sent, so a short pause gives a wrongly sent one time to
    // arrive.
    QTest::qWait(100);
    EXPECT_TRUE(actionsSince(before).empty());

    struct Case {
        bool state;
        const char* prefix;
    };
    const Case cases[] = {{true, "monitor flush state "}, {false, "monitor flush pvm hostid="}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prefix);
        before = mark();
        QString asked;
        const auto box = answering(QMessageBox::Yes, &asked);
        if (c.state)
            widget->flushHostZelData();
        else
            widget->flushHostPvmData();
        EXPECT_TRUE(asked.startsWith("Do you want to reset host(s) "));
        // Two selected hosts make two flushes, and the third line is the refresh of the host
        // table.
        ASSERT_TRUE(QTest::qWaitFor([&] { return actionsSince(before).size() >= 3; }, 10000));
        const std::vector<std::string> sent = actionsSince(before);
        EXPECT_EQ(sent.at(0), c.prefix + std::string("10.0.0.3"));
        EXPECT_EQ(sent.at(1), c.prefix + std::string("10.0.0.4"));
        EXPECT_EQ(sent.at(2), "monitor host");
        // Lets the view's refresh finish, so that its lines stay out of the next pass's count.
        ASSERT_TRUE(refreshed(container->templateAt(TrafficViews::HostsRow)));
    }

    // One refused: reported in one box naming the host and the answer.
    emulator->monitor()->refuse("monitor flush state 10.0.0.4", true);
    select({"10.0.0.3", "10.0.0.4"});
    QString report;
    // Two boxes come one after the other here, and the Yes button tells them apart: the question
    // has it, the report has not. This part answers the question only.
    WhenModalShown yes([](QWidget* modal) {
        if (auto* box = qobject_cast<QMessageBox*>(modal); box && box->button(QMessageBox::Yes))
            box->button(QMessageBox::Yes)->click();
    });
    // Looks every 10 ms for the report, so it is caught and closed whether it opens during the
    // call below or later, while the test waits.
    QTimer reporter;
    QObject::connect(&reporter, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // Without the test for a Yes button the question itself would be taken for the report and
        // closed.
        if (box && !box->button(QMessageBox::Yes)) {
            report = box->text();
            box->accept();
        }
    });
    reporter.start(10);
    widget->flushHostZelData();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !report.isEmpty(); }, 10000));
    // Both hosts were sent a flush, but only the refused one is named.
    EXPECT_EQ(report, "The appliance refused:\n10.0.0.4: Refused");
}

// Ctrl+C on the host list: one host with the four pane sections (an empty
// pane says so), several hosts alone.
TEST_F(HostsViewTest, CopyPutsTheHostAndItsPanesOnTheClipboard)
{
    ASSERT_TRUE(start(9));
    ASSERT_TRUE(loggedIn());
    ASSERT_TRUE(hostsFed());
    open();
    select({"10.0.0.7"});
    QTest::keyClick(hosts, Qt::Key_C, Qt::ControlModifier);
    const QString one = QGuiApplication::clipboard()->text();
    EXPECT_TRUE(one.startsWith("(")) << one.toStdString();
    // Everything after the first ")\n\n" is the body, so a copied text of "(title)\n\nrow" leaves
    // "row". The heading's own wording is thus not compared.
    const QString body = one.section(")\n\n", 1);
    EXPECT_TRUE(body.startsWith(hosts->selectionText()));
    const QString rest = body.mid(hosts->selectionText().size());
    // The emulated connections, alarms and findings do not touch this host, so all four sections
    // give their empty text, in the order of the panes and with the exact blank lines.
    EXPECT_EQ(rest, "\n\n*** No detected softwares ***\n\n\n\n*** No detected vulnerabilities ***\n\n"
                    "\n\n*** No detected events ***\n\n\n\n*** No connections ***\n\n")
        << rest.toStdString();
    select({"10.0.0.7", "10.0.0.8", "10.0.0.9"});
    QTest::keyClick(hosts, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text().section(")\n\n", 1), hosts->selectionText());
    // Three rows are joined by two line ends, so there is none after the last row.
    EXPECT_EQ(hosts->selectionText().count('\n'), 2);
}

// Other views open the hosts view on a host of its table only.
TEST_F(HostsViewTest, ViewHostFindsTheHostOrSaysItIsNotThere)
{
    ASSERT_TRUE(start(9));
    ASSERT_TRUE(loggedIn());
    ASSERT_TRUE(hostsFed());
    MainForm::instance();
    struct Case {
        const char* text;
        const char* said;   // empty: the view opens on it
    };
    // Names are matched with their case, so "host3" is found and "HOST3" is not.
    const Case cases[] = {
        {"host3", ""},
        {"10.0.0.4", ""},
        {"HOST3", "HOST3 is not in host table."},
        {"pc-nobody", "pc-nobody is not in host table."},
        {"10", "10 is not in host table."},   // a single number reads as an address
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        QString said;
        const auto box = answering(QMessageBox::Ok, &said);
        viewHost(c.text, client());
        QTest::qWait(50);
        // The text stays empty when no box opened, so the same comparison also proves that a host
        // found brings up no message.
        EXPECT_EQ(said, c.said);
        // A message means that the host was not found, so there is no selected row to look at.
        if (*c.said)
            continue;
        // Hands back the dialog viewHost() opened, since one client has one hosts view.
        auto* view = qobject_cast<HostsDialog*>(MainForm::instance()->openView(MainMenu::Hosts, ClientSelection(client())));
        ASSERT_TRUE(view);
        TreeView* tree = view->hostsWidget()->form().treeViewHosts;
        ASSERT_EQ(tree->model()->rowCount(), 1);
        EXPECT_TRUE(tree->selectionModel()->isRowSelected(0, QModelIndex()));
    }
}

// Offline, the help pane says so; a link to another site goes to the
// desktop's browser.
TEST_F(HostsViewTest, TheHelpPaneOfflineAndItsLinks)
{
    ASSERT_TRUE(start(9));
    ASSERT_TRUE(loggedIn());
    // An address on this machine where no web server is expected, so the load fails without any
    // outside network.
    KnowledgeBaseLinks::instance()->setBaseUrl(QUrl("http://127.0.0.1:9/kb/"));
    open();
    QPushButton* help = dialog->helpToggle();
    help->click();
    EXPECT_EQ(help->text(), "Hide help");
    EXPECT_TRUE(widget->form().fraHelpBrowser->isVisible());
    widget->showHelp(42);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return widget->form().labUrl->text() == "Unable to load online help (no connectivity?)"; }, 10000))
        << widget->form().labUrl->text().toStdString();
    EXPECT_FALSE(widget->form().pbOpenInBrowser->isEnabled());
    EXPECT_FALSE(widget->form().pbLoading->isVisible());
    widget->showHelp(42);   // after a failure the same item is asked again
    // The label changes within the call, so seeing it here proves that a new load began; the old
    // failure text would otherwise still stand.
    EXPECT_EQ(widget->form().labUrl->text(), "Loading help, please wait...");
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return widget->form().labUrl->text() == "Unable to load online help (no connectivity?)"; }, 10000));

    // Takes the place of the desktop's browser as long as it is in scope and records what would
    // have been opened.
    const TStandInOpener browser(0);
    widget->form().wvHelp->setHtml("<a href=\"https://elsewhere.example/page\">elsewhere</a>");
    // The signal is emitted by hand, which spares the test finding the link's position in the
    // pane.
    emit widget->form().wvHelp->anchorClicked(QUrl("https://elsewhere.example/page"));
    EXPECT_EQ(browser.Opened(1), std::vector<std::string>{"https://elsewhere.example/page"});
    help->click();
    EXPECT_EQ(help->text(), "Show help");
    EXPECT_FALSE(widget->form().fraHelpBrowser->isVisible());
}

// The picture of the view a few hundred hosts in, one host selected, and of
// its leases tab (scripts/render.sh hosts-view).
TEST_F(HostsViewTest, DrawsTheViewWithItsHosts)
{
    // start() always uses Size, so the larger appliance is added directly; 100 gives 301 hosts by
    // the count of the first test. The emulator member is still set, for the helpers.
    ASSERT_TRUE(emulator = appliances.add(0, [](appliance::Config& c) {
        c.commandVersion = 9;
        c.monitorSize = 100;
    }));
    ASSERT_TRUE(loggedIn());
    ASSERT_TRUE(hostsFed());
    open();
    dialog->resize(1180, 720);
    widget->showHost("10.0.0.2");
    // The pane must have its rows before the picture is taken, or it would be drawn empty.
    ASSERT_TRUE(QTest::qWaitFor([&] { return widget->form().treeViewConnections->model()->rowCount() > 0; }, 10000));
    // Must follow showHost(), which had filtered the list down to that one host.
    widget->hostsSortModel()->clearFilters();   // the selected host among the others
    widget->form().tabWidgetHost->setCurrentIndex(HostsForm::ConnectionsTab);
    QTest::qWait(100);
    const QDir artefacts(CROSSPGUI_ARTEFACTS);
    // Creates the folder itself with its missing parents, and succeeds if it is already there.
    ASSERT_TRUE(artefacts.mkpath("."));
    EXPECT_TRUE(dialog->grab().save(artefacts.filePath("hosts-view.png")));
    widget->form().tabWidgetHostListDhcp->setCurrentIndex(HostsForm::DhcpLeaseTab);
    QTest::qWait(100);
    EXPECT_TRUE(dialog->grab().save(artefacts.filePath("hosts-view-leases.png")));
}


// A page shown is not fetched again for the same item, unless it failed or
// the user followed a link of the site meanwhile.
TEST_F(HostsViewTest, TheHelpPaneLoadsAPageOnce)
{
    ASSERT_TRUE(start(9));
    ASSERT_TRUE(loggedIn());
    KnowledgeBaseSite site;
    // Set before the view opens and before the expected address is built, as both depend on it.
    KnowledgeBaseLinks::instance()->setBaseUrl(site.base());
    open();
    QLabel* label = widget->form().labUrl;
    const QString page = KnowledgeBaseLinks::instance()->vulnerabilityUrl(42).toString();
    widget->showHelp(42);
    EXPECT_EQ(label->text(), "Loading help, please wait...");
    ASSERT_TRUE(QTest::qWaitFor([&] { return label->text() == page; }, 10000)) << label->text().toStdString();
    EXPECT_TRUE(widget->form().wvHelp->toPlainText().contains("Port scan"));
    EXPECT_TRUE(widget->form().pbOpenInBrowser->isEnabled());
    widget->showHelp(42);
    // A new load would have changed the label to the loading text at once, as the first call did,
    // so the unchanged address shows that none began.
    EXPECT_EQ(label->text(), page);   // not asked again

    // A link of the site is followed in the pane; the item then loads its page again.
    emit widget->form().wvHelp->anchorClicked(QUrl("other.html"));
    // The link was relative, so the label must end with its name after the site's own address. The
    // wait also makes sure that this page is the one shown before the item is asked for again.
    ASSERT_TRUE(QTest::qWaitFor([&] { return label->text().endsWith("/other.html"); }, 10000));
    widget->showHelp(42);
    // The item is the same as before, but the page shown no longer is, so it must be loaded anew.
    EXPECT_EQ(label->text(), "Loading help, please wait...");
    ASSERT_TRUE(QTest::qWaitFor([&] { return label->text() == page; }, 10000));
}
