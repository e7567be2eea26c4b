/*
 * Drives the alarms view over emulated appliances, from the log lines they serve to the rows,
 * menus and help pane the user sees. A test starts one or more appliances, appends log lines,
 * waits with fed until they have arrived, and then opens the dialog; lines added later show up
 * after a refresh of that appliance's container. The helpers read the table through the view's own
 * model, so rows are always counted as sorted and filtered. Commands are checked from the lines
 * the emulator received, and help pages come from a small local site.
 */
#include "crosspgui/common/KnowledgeBaseLinks.h"
#include "crosspgui/common/TreeView.h"
#include "crosspgui/shell/MainForm.h"
#include "crosspgui/shell/MainMenu.h"
#include "crosspgui/common/ProductInfo.h"
#include "crosspgui/kinds/system/ClientDynamicListContainer.h"
#include "crosspgui/kinds/system/ClientMonLogsContainer.h"
#include "crosspgui/kinds/system/MonLogsAggregateSortModel.h"
#include "crosspgui/systemviews/MonLogsDialog.h"
#include "crosspgui/systemviews/MonLogsWidget.h"
#include "crosspgui/kinds/system/SystemViews.h"
#include "crosspgui/tests/KnowledgeBaseSite.h"
#include "crosspgui/tests/ModalHelper.h"
#include "crosspgui/tests/EmulatedViewsFixture.h"
#include "tests/support/StandInOpener.h"
#include "tests/appliance/MonitorScenario.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSplitter>
#include <QStackedWidget>
#include <QTextBrowser>

#include <gtest/gtest.h>

#include <algorithm>

#include <set>

namespace {

using namespace std::chrono_literals;

// These bits are combined into one mask for the login, 0x400016 together. The mask is the same for
// each appliance; what differs between tests is the list of rights the emulated user holds.
constexpr quint32 Base = 0x4, MonWrite = 0x2, Log = 0x10, LogRead = 0x400000;
constexpr int MessageColumn = 50;
constexpr int DataSourceColumn = 0;

// The id counter of each of these logs is reset when an appliance starts. The rows in this file
// use no log outside this list.
const char* const Categories[] = {"alarm", "connection", "plugin", "web", "smtp", "ftp",
                                  "pop3",  "filter",     "ssl",    "auth", "xvpn"};

// One alarm or log line of an emulated appliance: its log, how old it is,
// and its fields (msg= names the row in the tests).
struct Row {
    const char* category;
    // Seconds before the moment the line is appended, so a smaller number means a newer row.
    int age;
    // Fields are separated by spaces, which is why a value that contains spaces has to be quoted.
    const char* fields;
};

// A line of every log the predefined filters name, and the alarms of the
// help pane's classes.
const Row FilterRows[] = {
    {"alarm", 10, "pri=1 src=10.0.0.5 dst=192.168.1.1 proto=http class=protocol alarmid=85 classification=1 msg=a1"},
    {"alarm", 20, "pri=4 src=10.0.0.6 dst=192.168.1.1 class=system alarmid=12 classification=7 msg=a2"},
    {"alarm", 30, "pri=2 dst=192.168.1.1 class=filter alarmid=3 classification=2 msg=a3"},
    {"connection", 40, "pri=6 src=10.0.0.7 dst=192.168.1.2 proto=http msg=c1"},
    {"plugin", 50, "pri=6 src=10.0.0.7 proto=ftp msg=p1"},
    {"plugin", 60, "pri=6 src=10.0.0.7 proto=smtp msg=p2"},
    {"web", 70, "pri=6 src=10.0.0.8 proto=http virus=infected msg=w1"},
    {"web", 80, "pri=6 src=10.0.0.8 proto=https virus=clean msg=w2"},
    {"web", 90, "pri=6 src=10.0.0.8 proto=ftp msg=w3"},
    {"smtp", 100, "pri=6 src=10.0.0.9 proto=smtp virus=failed msg=s1"},
    {"pop3", 110, "pri=6 src=10.0.0.9 proto=pop3s msg=o1"},
    {"ftp", 120, "pri=6 src=10.0.0.9 proto=ftp msg=f1"},
    {"filter", 130, "pri=6 src=10.0.0.9 msg=fi1"},
    {"ssl", 140, "pri=6 src=10.0.0.9 msg=ss1"},
    {"auth", 150, "pri=6 src=10.0.0.9 user=alice msg=au1"},
    {"xvpn", 160, "pri=6 src=10.0.0.9 msg=x1"},
};

// The alarms view over two emulated appliances: index 0 on command set 7
// with the "log" and monitor-write rights, index 1 on command set 9 with
// "log_read" only.
class AlarmsViewTest : public EmulatedViewsFixture
{
protected:
    void SetUp() override
    {
        EmulatedViewsFixture::SetUp();
        // The links object is shared by all tests and keeps its URL, so it is set back here to a
        // local address. A test that wants pages puts the base of its own KnowledgeBaseSite there
        // before it selects an alarm.
        KnowledgeBaseLinks::instance()->setBaseUrl(QUrl("http://127.0.0.1:9/kb/"));
    }
    // The pointer clears itself when the dialog is destroyed, so this does nothing if a test has
    // already deleted it or never opened one.
    void closeViews() override { delete dialog; }
    // Returns false if the emulator cannot be added or the login fails. Appliance, user and rights
    // are configured before the login, because the monitor learns its rights from it.
    bool start(int index, int version, std::vector<std::string> rights)
    {
        appliance::ApplianceEmulator* emulator = appliances.add(index, [&](appliance::Config& c) {
            c.commandVersion = version;
            c.users = {appliance::User("admin", "admin", rights)};
            c.monitorSize = 2;
        });
        if (!emulator)
            return false;
        // This has to come before the loop below, since logs() reaches the emulator through this
        // array.
        emulators[index] = emulator;
        emulator->monitor()->reference().setTimeZone("UTC", "UTC", "UTC+00:00");
        for (const char* category : Categories)
            logs(index).setLastId(category, 0);
        return appliances.login(index, Base | MonWrite | Log | LogRead) >= 0;
    }
    bool startBoth()
    {
        return start(0, 7, {"base", "mon_write", "log"}) && start(1, 9, {"base", "log_read"});
    }
    appliance::MonitorLogStore& logs(int index) const { return emulators[index]->monitor()->logs(); }
    void add(int index, const Row& row) const
    {
        logs(index).appendLine(row.category, row.fields, std::chrono::seconds(row.age));
    }
    // The kinds the alarms wait for (the classifications among them), then
    // the alarms of the appliance.
    static bool fed(int index)
    {
        // The qualified name is needed: this one-argument fed hides the two-argument one of the
        // fixture.
        return EmulatedViewsFixture::fed(index, {SystemViews::FwRow, TrafficViews::StatsRow, TrafficViews::InterfacesRow,
                                                 SystemViews::ServicesRow, SystemViews::LogSpaceRow,
                                                 SystemViews::MonLogsRow});
    }
    // The table sorts again some time after its rows change, so a test that checks positions after
    // a refresh has to wait for this first. It gives up after 5 seconds and returns false.
    bool resorted() const
    {
        return QTest::qWaitFor([&] { return !widget->sortModel()->isResortPending(); }, 5000);
    }
    // Sets dialog, widget and tree, and does not delete a dialog opened earlier. A test that opens
    // several in turn deletes each one before the next call.
    void open(const ClientSelection& selection)
    {
        dialog = new MonLogsDialog;
        dialog->setClientId(selection);
        dialog->show();
        widget = dialog->monLogsWidget();
        tree = widget->form().treeView;
    }
    // Row and column refer to the view's model after sorting and filtering. The same alarm can
    // therefore have another row after a click, a filter or a refresh.
    QString cell(int row, int column) const { return tree->model()->index(row, column).data().toString(); }
    // The messages of the rows shown.
    std::set<std::string> shownMessages() const
    {
        // A set drops order and repetition, which suits the filter checks. Tests that care about
        // order read the cells one by one.
        std::set<std::string> shown;
        for (int row = 0; row < tree->model()->rowCount(); ++row)
            shown.insert(cell(row, MessageColumn).toStdString());
        return shown;
    }
    int rowOf(const char* message) const
    {
        for (int row = 0; row < tree->model()->rowCount(); ++row) {
            if (cell(row, MessageColumn) == QLatin1String(message))
                return row;
        }
        // With -1 the model hands out an invalid index, so selecting a message that is not shown
        // selects nothing.
        return -1;
    }
    // Makes the rows of these messages selected, the first current.
    void select(std::initializer_list<const char*> messages)
    {
        // Clearing also drops the current index, so choosing the same alarm again still reaches
        // the view as a change of current row.
        tree->selectionModel()->clear();
        bool first = true;
        for (const char* message : messages) {
            const QModelIndex index = tree->model()->index(rowOf(message), 0);
            if (first)
                tree->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect
                                                                   | QItemSelectionModel::Rows);
            else
                tree->selectionModel()->select(index, QItemSelectionModel::Select | QItemSelectionModel::Rows);
            first = false;
        }
    }
    QAction* action(const char* name) const { return widget->findChild<QAction*>(name); }
    std::vector<std::string> sentSince(int index, size_t mark) const
    {
        // With a mark of 12 and 15 lines sent by now, the last three are returned. The min keeps
        // the start of the range inside the list when the mark is larger than the list.
        const std::vector<std::string> lines = EmulatedAppliances::linesOf(*emulators[index]);
        return std::vector<std::string>(lines.begin() + std::min(mark, lines.size()), lines.end());
    }
    size_t mark(int index) const { return EmulatedAppliances::linesOf(*emulators[index]).size(); }
    std::vector<std::string> addressListLinesSince(int index, size_t mark) const
    {
        std::vector<std::string> lines;
        for (const std::string& line : sentSince(index, mark)) {
            // Searching backwards from position 0 can match only at the start of the line, so this
            // is a prefix test.
            if (line.rfind("monitor addresslist", 0) == 0)
                lines.push_back(line);
        }
        return lines;
    }
    // The menu entries carry their duration in seconds as data, so they are found by value rather
    // than by their text: 300 is the entry "5 minutes". The result is null when no entry has that
    // duration.
    QAction* quarantineFor(int seconds) const
    {
        for (QAction* entry : widget->quarantineMenu()->actions()) {
            if (entry->data().toInt() == seconds)
                return entry;
        }
        return nullptr;
    }

    // Filled by start and null before that, so the helpers taking an index need a started
    // appliance. WithoutTheLogRightTheTableIsReplaced uses all four places.
    appliance::ApplianceEmulator* emulators[4] = {};
    QPointer<MonLogsDialog> dialog;
    // This pointer and the next one belong to the dialog and are not cleared with it. They are
    // valid only until it is deleted.
    MonLogsWidget* widget = nullptr;
    TreeView* tree = nullptr;
};

} // namespace

// "<All>" lists the alarms of both appliances in one table, newest first,
// each row naming its appliance; the Activity entry opens the view.
TEST_F(AlarmsViewTest, AllListsBothAppliancesNewestFirst)
{
    ASSERT_TRUE(startBoth());
    // The ages alternate between the appliances: 5 seconds on the first, 20 on the second, 30 on
    // the first, 40 on the second. A table that merely put one appliance after the other would
    // fail the order check below.
    add(0, {"alarm", 30, "pri=1 src=10.0.0.5 msg=older"});
    add(0, {"alarm", 5, "pri=6 src=10.0.0.8 proto=http msg=newest"});
    add(1, {"alarm", 20, "pri=4 src=10.0.0.6 msg=middle"});
    add(1, {"auth", 40, "pri=6 user=bob msg=oldest"});
    ASSERT_TRUE(fed(0));
    ASSERT_TRUE(fed(1));
    ASSERT_TRUE(MainMenu::hasWindow(MainMenu::Alarms));
    // The view is opened through the main window here, so the pointers that open() would set are
    // filled in by hand.
    dialog = qobject_cast<MonLogsDialog*>(MainForm::instance()->openView(MainMenu::Alarms, ClientSelection()));
    ASSERT_TRUE(dialog);
    widget = dialog->monLogsWidget();
    tree = widget->form().treeView;
    EXPECT_TRUE(dialog->windowTitle().startsWith("Activity"));
    EXPECT_EQ(widget->form().stackWidgetLog->currentWidget(), widget->form().pageLog);
    EXPECT_EQ(tree->model()->headerData(DataSourceColumn, Qt::Horizontal).toString(), "Data source");
    ASSERT_EQ(tree->model()->rowCount(), 4);
    const char* const order[] = {"newest", "middle", "older", "oldest"};
    const int owner[] = {0, 1, 0, 1};
    for (int row = 0; row < 4; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(cell(row, MessageColumn), order[row]);
        EXPECT_EQ(cell(row, DataSourceColumn), client(owner[row]).toString());
    }
    EXPECT_EQ(tree->currentIndex().row(), 0);

    // A new alarm of the second appliance comes first after its refresh.
    add(1, {"alarm", 0, "pri=1 src=10.0.0.6 msg=latest"});
    // Only the second appliance is refreshed, and its line of age 0 has to pass the first
    // appliance's row of 5 seconds. That takes a new sort, hence the wait that follows.
    ASSERT_TRUE(refreshed(SystemViews::monLogsContainer(client(1))));
    ASSERT_TRUE(resorted());
    ASSERT_EQ(tree->model()->rowCount(), 5);
    EXPECT_EQ(cell(0, MessageColumn), "latest");
}

// Each predefined filter keeps the rows of its logs (and protocols or
// classifications), whatever filter ran before.
TEST_F(AlarmsViewTest, ThePredefinedFiltersKeepTheirRows)
{
    ASSERT_TRUE(start(1, 9, {"base", "log_read"}));
    for (const Row& row : FilterRows)
        add(1, row);
    ASSERT_TRUE(fed(1));
    open(ClientSelection(client(1)));
    // All 16 rows must be there before the filters run, or a row missing from a filter's result
    // could be blamed on the wrong cause.
    ASSERT_EQ(tree->model()->rowCount(), int(std::size(FilterRows)));
    using Messages = std::set<std::string>;
    // The expected rows follow from FilterRows. Virus keeps "infected" and "failed" but not
    // "clean". Web drops w3, a web line with proto=ftp. Mail takes p2 from the plugin log because
    // its protocol is smtp, while FTP does not take p1. The last three go by classification: 1, 2
    // and 7 give a1, a3 and a2.
    const struct {
        int entry;
        const char* text;
        Messages shown;
    } cases[] = {
        {1, "Alarm", {"a1", "a2", "a3"}},
        {2, "Virus", {"w1", "s1"}},
        {3, "Connection", {"c1", "p1", "p2"}},
        {4, "Web", {"w1", "w2"}},
        {5, "Mail", {"p2", "s1", "o1"}},
        {6, "FTP", {"f1"}},
        {7, "Filter", {"fi1"}},
        {8, "SSL", {"ss1"}},
        {9, "SSL VPN", {"x1"}},
        {10, "Auth", {"au1"}},
        {11, "Application", {"a1"}},
        {12, "Protection", {"a3"}},
        {13, "Malware", {"a2"}},
    };
    const QList<QAction*> entries = widget->predefinedFilterMenu()->actions();
    ASSERT_EQ(entries.size(), MonLogsWidget::PredefinedFilterCount);
    EXPECT_EQ(entries.at(0)->text(), "Clear");
    EXPECT_FALSE(entries.at(11)->icon().isNull());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(entries.at(c.entry)->text(), c.text);
        // The filters are triggered one after another without Clear in between, so each has to
        // replace the one before it. If they added up, Virus after Alarm would show nothing.
        entries.at(c.entry)->trigger();
        EXPECT_EQ(shownMessages(), c.shown);
    }
    entries.at(0)->trigger();
    EXPECT_EQ(tree->model()->rowCount(), int(std::size(FilterRows)));
}

// Which alarm entries the context menu offers, by the rows selected, the
// alarm's source and the appliance's write right.
TEST_F(AlarmsViewTest, TheMenuOffersWhatTheSelectedAlarmAllows)
{
    ASSERT_TRUE(startBoth());
    add(0, {"alarm", 10, "pri=1 src=10.0.0.5 dst=192.168.1.1 pktlen=60 pktdump=45000 msg=full"});
    add(0, {"alarm", 20, "pri=1 dst=192.168.1.1 msg=nosource"});
    // The source is present but is no address: the text after the semicolon must never end up in a
    // command. Viewing the source stays possible for such a row, quarantine does not.
    add(0, {"alarm", 30, "pri=1 src=\"10.0.0.5;reboot\" msg=notanaddress"});
    add(0, {"alarm", 40, "pri=4 src=10.0.0.6 msg=plain"});
    add(1, {"alarm", 50, "pri=1 src=10.0.0.7 dst=192.168.1.1 msg=readonly"});
    ASSERT_TRUE(fed(0));
    ASSERT_TRUE(fed(1));
    open(ClientSelection());
    // Each case gives the rows to select, the first of them current, and the state of four menu
    // entries. The row "readonly" has a proper source but comes from the appliance without
    // monitor-write. With two rows the entries are still offered, with three they are hidden.
    const struct {
        std::initializer_list<const char*> rows;
        bool source, destination, quarantine, packet, shown;
    } cases[] = {
        {{}, false, false, false, false, true},
        {{"full"}, true, true, true, true, true},
        {{"nosource"}, false, true, false, false, true},
        {{"notanaddress"}, true, false, false, false, true},
        {{"readonly"}, true, true, false, false, true},
        {{"full", "plain"}, true, true, true, true, true},
        // Hidden entries (which Qt also reports disabled).
        {{"full", "plain", "nosource"}, false, false, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rows.size() ? *c.rows.begin() + std::string(" and ") + std::to_string(c.rows.size() - 1) : "none");
        if (c.rows.size() == 0) {
            tree->selectionModel()->clear();
            tree->selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::Clear);
        } else {
            select(c.rows);
        }
        // Calls the handler that prepares the menu directly, so the actions get their state
        // without a popup that would block the test.
        widget->on_treeView_beforeContextMenuPopup(QPoint());
        EXPECT_EQ(action("actionViewSourceHost")->isEnabled(), c.source);
        EXPECT_EQ(action("actionViewDestinationHost")->isEnabled(), c.destination);
        EXPECT_EQ(action("actionQuarantine")->isEnabled(), c.quarantine);
        EXPECT_EQ(action("actionViewPacket")->isEnabled(), c.packet);
        for (const char* name : {"actionViewSourceHost", "actionViewDestinationHost", "actionQuarantine",
                                 "actionViewPacket"})
            EXPECT_EQ(action(name)->isVisible(), c.shown) << name;
        // Emptying concerns the whole table and not the selected rows, so this entry stays visible
        // in every case, even with nothing selected.
        EXPECT_TRUE(action("actionEmpty")->isVisible());
    }
}

// A quarantine sends the alarm's source with the chosen duration, then the
// black list is asked again; a refusal is shown.
TEST_F(AlarmsViewTest, QuarantineSendsTheSourceAndRefreshesTheBlackList)
{
    ASSERT_TRUE(start(0, 9, {}));
    add(0, {"alarm", 10, "pri=1 src=10.0.0.5 dst=192.168.1.1 msg=scan"});
    ASSERT_TRUE(fed(0));
    open(ClientSelection(client(0)));
    select({"scan"});
    widget->on_treeView_beforeContextMenuPopup(QPoint());
    ASSERT_TRUE(action("actionQuarantine")->isEnabled());
    QAction* fiveMinutes = quarantineFor(300);
    ASSERT_TRUE(fiveMinutes);
    EXPECT_EQ(fiveMinutes->text(), "5 minutes");
    // Taken right before the click, so that only the commands sent from here on are compared.
    const size_t before = mark(0);
    fiveMinutes->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return addressListLinesSince(0, before).size() >= 2; }, 10000));
    // The whole list is compared, so the black list has to be asked for after the add and exactly
    // once. The address is the alarm's src field and the timeout is the menu entry's duration in
    // seconds.
    EXPECT_EQ(addressListLinesSince(0, before),
              std::vector<std::string>({"monitor addresslist add type=blacklist name1=10.0.0.5 timeout=300",
                                        "monitor addresslist show Type=BlackList"}));
    ASSERT_TRUE(refreshed(SystemViews::dynamicListContainer(client(0))));

    // The refusal is bound to the complete command text, so it only meets the quarantine of 60
    // seconds sent next.
    emulators[0]->monitor()->refuse("monitor addresslist add type=blacklist name1=10.0.0.5 timeout=60", true);
    QString shown;
    // This has to be in place before the trigger, because the message box waits for an answer. It
    // also stores the text of the box, which the wait below uses as its sign that the refusal
    // arrived.
    const auto box = answering(QMessageBox::Ok, &shown);
    quarantineFor(60)->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !shown.isEmpty(); }, 10000));
    EXPECT_EQ(shown, "10.0.0.5 could not be sent to quarantine: Refused");
}

// The pause button pauses the alarm kinds of every appliance of the view;
// a selection paused in part plays again at the next change of selection.
TEST_F(AlarmsViewTest, PausingPausesEveryApplianceOfTheView)
{
    ASSERT_TRUE(startBoth());
    open(ClientSelection());
    QPushButton* pause = dialog->pauseToggle();
    EXPECT_EQ(pause->text(), "Playing");
    EXPECT_EQ(dialog->pauseState(), MonLogsDialog::NonePaused);
    pause->click();
    EXPECT_EQ(pause->text(), "Paused");
    EXPECT_TRUE(pause->isChecked());
    for (int index : {0, 1})
        EXPECT_TRUE(SystemViews::monLogsContainer(client(index))->isPaused()) << index;
    EXPECT_EQ(dialog->pauseState(), MonLogsDialog::AllPaused);

    // One container resumes behind the dialog's back. The dialog works out its state from the
    // containers when asked, so it reports a part paused without having been told.
    SystemViews::monLogsContainer(client(0))->setPaused(false);
    EXPECT_EQ(dialog->pauseState(), MonLogsDialog::SomePaused);
    dialog->setClientId(ClientSelection(client(1)));
    EXPECT_EQ(pause->text(), "Paused");   // that appliance alone is paused
    // Both appliances are selected again, one paused and one playing. The view settles this by
    // letting all of them play, which the check on the second container confirms.
    dialog->setClientId(ClientSelection());
    EXPECT_EQ(pause->text(), "Playing");
    EXPECT_FALSE(pause->isChecked());
    EXPECT_FALSE(SystemViews::monLogsContainer(client(1))->isPaused());
    pause->click();
    pause->click();
    EXPECT_EQ(dialog->pauseState(), MonLogsDialog::NonePaused);
}

// Ctrl+C copies the selected rows under the date; "Empty alarms" empties the
// table until new alarms come.
TEST_F(AlarmsViewTest, CopyAndEmpty)
{
    ASSERT_TRUE(start(0, 9, {}));
    add(0, {"alarm", 10, "pri=1 src=10.0.0.5 msg=first"});
    add(0, {"alarm", 20, "pri=4 src=10.0.0.6 msg=second"});
    ASSERT_TRUE(fed(0));
    open(ClientSelection(client(0)));
    select({"first", "second"});
    QTest::keyClick(tree, Qt::Key_C, Qt::ControlModifier);
    const QString copied = QGuiApplication::clipboard()->text();
    // The date itself is not fixed. Only its frame is checked: something in parentheses on the
    // first line, followed by a blank line.
    const QRegularExpression dated(QStringLiteral("^\\([^)\\n]+\\)\\n\\n"));
    EXPECT_TRUE(dated.match(copied).hasMatch()) << copied.toStdString();
    // Skips the closing parenthesis and the two line ends, 3 characters, and what remains must be
    // exactly the text of the selection.
    EXPECT_EQ(copied.mid(copied.indexOf(QStringLiteral(")\n\n")) + 3), tree->selectionText());
    EXPECT_TRUE(tree->selectionText().contains("first"));

    action("actionEmpty")->trigger();
    EXPECT_EQ(tree->model()->rowCount(), 0);
    add(0, {"alarm", 0, "pri=1 src=10.0.0.5 msg=third"});
    ASSERT_TRUE(refreshed(SystemViews::monLogsContainer(client(0))));
    // One row and not three: the refresh brings only the new alarm, and those emptied before do
    // not return.
    ASSERT_TRUE(QTest::qWaitFor([&] { return tree->model()->rowCount() == 1; }, 5000));
    EXPECT_EQ(cell(0, MessageColumn), "third");
}

// No appliance of the selection may read the logs: the reason replaces the
// table.
TEST_F(AlarmsViewTest, WithoutTheLogRightTheTableIsReplaced)
{
    // The right that opens the logs depends on the command set: "log" for 7 and "log_read" for 9.
    // Each version is also tried with the other one's right, which must not be enough.
    const struct {
        int version;
        std::vector<std::string> rights;
        bool table;
    } cases[] = {
        {7, {"base", "log"}, true},
        {7, {"base", "log_read"}, false},
        {9, {"base", "log_read"}, true},
        {9, {"base", "log"}, false},
    };
    for (int index = 0; index < int(std::size(cases)); ++index) {
        const auto& c = cases[index];
        SCOPED_TRACE(index);
        // Each case gets an appliance index of its own, so four appliances are logged in at the
        // end and no case inherits the rights of another.
        ASSERT_TRUE(start(index, c.version, c.rights));
        open(ClientSelection(client(index)));
        EXPECT_EQ(widget->form().stackWidgetLog->currentWidget() == widget->form().pageLog, c.table);
        if (!c.table) {
            EXPECT_EQ(widget->form().labelNoLog->text(), "Not enough level");
        }
        delete dialog;
    }
}

// The dashboard's entries: a priority filter, and the newest alarm of a
// priority made current.
TEST_F(AlarmsViewTest, TheDashboardSelectsByPriority)
{
    ASSERT_TRUE(start(0, 9, {}));
    add(0, {"alarm", 30, "pri=1 src=10.0.0.5 msg=oldmajor"});
    add(0, {"alarm", 20, "pri=1 src=10.0.0.5 msg=major"});
    add(0, {"alarm", 10, "pri=4 src=10.0.0.6 msg=minor"});
    ASSERT_TRUE(fed(0));
    open(ClientSelection(client(0)));
    // By age the rows would run minor, major, oldmajor; sorted by message they run major, minor,
    // oldmajor. Of the two alarms with priority 1, the one 20 seconds old has to be chosen over
    // the one of 30.
    tree->sortByColumn(MessageColumn, Qt::AscendingOrder);
    dialog->selectFirstOfPriority(1);
    EXPECT_EQ(cell(tree->currentIndex().row(), MessageColumn), "major");
    // The argument is the position of a filter entry and not a priority: 0 keeps the alarm with
    // pri=4 and 1 keeps those with pri=1. With 7, all three rows are back.
    dialog->setPriorityFilter(0);
    EXPECT_EQ(shownMessages(), std::set<std::string>({"minor"}));
    dialog->setPriorityFilter(1);
    EXPECT_EQ(shownMessages(), std::set<std::string>({"major", "oldmajor"}));
    dialog->setPriorityFilter(7);
    EXPECT_EQ(tree->model()->rowCount(), 3);
    // The current row is dropped first, so that an invalid index afterwards proves that nothing
    // was chosen.
    tree->setCurrentIndex(QModelIndex());
    dialog->selectFirstOfPriority(2);   // no such alarm
    EXPECT_FALSE(tree->currentIndex().isValid());
}

// The help pane shows the knowledge-base page of the current alarm, naming
// the program to the site; "filter" alarms have none; a failure is told;
// the page shown and links elsewhere go to the desktop's browser, the empty
// pane never.
TEST_F(AlarmsViewTest, TheHelpPaneLoadsTheAlarmsPage)
{
    ASSERT_TRUE(start(0, 9, {}));
    for (const Row& row : FilterRows)
        add(0, row);
    ASSERT_TRUE(fed(0));
    KnowledgeBaseSite site;
    KnowledgeBaseLinks::instance()->setBaseUrl(site.base());
    // Stands in for the desktop's browser and records the addresses it is given. It has to exist
    // before the first click on the button.
    const TStandInOpener browser(0);
    open(ClientSelection(client(0)));
    dialog->helpToggle()->click();
    EXPECT_EQ(dialog->helpToggle()->text(), "Hide help");
    EXPECT_TRUE(widget->form().fraBrowser->isVisible());
    QLabel* label = widget->form().labUrl;
    QPushButton* openInBrowser = widget->form().pbOpenInBrowser;
    const KnowledgeBaseLinks* links = KnowledgeBaseLinks::instance();
    EXPECT_FALSE(openInBrowser->isEnabled());
    // No page has been loaded yet, so this click must open nothing. The check of the first opened
    // address further down would show it otherwise.
    QTest::mouseClick(openInBrowser, Qt::LeftButton);

    const QString protocolPage = links->pageUrl(85).toString();
    // Alarm a1 has class=protocol and alarmid=85, and its page is named after both. Alarm a2 is of
    // class system and gets its address from systemAlarmUrl instead.
    EXPECT_EQ(protocolPage, links->urlOfPage("ALARMprotocol_85").toString());
    select({"a1"});
    ASSERT_TRUE(QTest::qWaitFor([&] { return label->text() == protocolPage; }, 10000)) << label->text().toStdString();
    EXPECT_TRUE(widget->form().wvHelp->toPlainText().contains("Port scan"));
    ASSERT_TRUE(openInBrowser->isEnabled());
    QTest::mouseClick(openInBrowser, Qt::LeftButton);
    EXPECT_EQ(browser.Opened(1), std::vector<std::string>{protocolPage.toStdString()});
    select({"a2"});
    const QString systemPage = links->systemAlarmUrl(12).toString();
    ASSERT_TRUE(QTest::qWaitFor([&] { return label->text() == systemPage; }, 10000)) << label->text().toStdString();
    ASSERT_EQ(site.requests.size(), 2);
    EXPECT_EQ(site.requests.at(0).path, QUrl(protocolPage).path().toUtf8());
    EXPECT_EQ(site.requests.at(1).path, QUrl(systemPage).path().toUtf8());
    // The expected form is the program name with a version of four numbers, a date and time, and
    // the Qt version. The latter is escaped because its dots would otherwise match any character.
    const QRegularExpression agent(
        QStringLiteral("^TAVRIK MONITOR/\\d+\\.\\d+\\.\\d+\\.\\d+ \\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d Qt/%1$")
            .arg(QRegularExpression::escape(QStringLiteral(QT_VERSION_STR))));
    for (const KnowledgeBaseSite::Request& request : site.requests) {
        EXPECT_EQ(request.userAgent, webUserAgent().toUtf8());
        EXPECT_TRUE(agent.match(QString::fromUtf8(request.userAgent)).hasMatch()) << request.userAgent.toStdString();
    }

    // A filter alarm has no page: the pane keeps the system page, and the
    // alarm shown before loads again when chosen.
    select({"a3"});
    EXPECT_EQ(label->text(), systemPage);
    select({"a2"});
    // The text changes as soon as the row is chosen, before any answer can arrive, so it is
    // checked without waiting.
    EXPECT_EQ(label->text(), "Loading help, please wait...");
    ASSERT_TRUE(QTest::qWaitFor([&] { return label->text() == systemPage; }, 10000));
    select({"a2"});
    EXPECT_EQ(site.requests.size(), 3);   // the same alarm again: not asked

    // Links to another host, or to the site over another scheme, are not
    // loaded in the pane.
    const QUrl elsewhere("https://elsewhere.example/page");
    QUrl otherScheme = site.base();
    otherScheme.setScheme("https");
    for (const QUrl& link : {elsewhere, otherScheme}) {
        // The signal is emitted directly, as if the link had been clicked in the page. The label
        // must keep the system page, since the pane itself goes nowhere.
        emit widget->form().wvHelp->anchorClicked(link);
        EXPECT_EQ(label->text(), systemPage);
    }
    // Three addresses are expected: the page opened with the button earlier and the two links.
    // Both lists are sorted before they are compared.
    std::vector<std::string> opened = browser.Opened(3);
    std::sort(opened.begin(), opened.end());   // the openers end in any order
    std::vector<std::string> followed{protocolPage.toStdString(), elsewhere.toString().toStdString(),
                                      otherScheme.toString().toStdString()};
    std::sort(followed.begin(), followed.end());
    EXPECT_EQ(opened, followed);
    EXPECT_EQ(site.requests.size(), 3);

    // With the site stopped, the next page fails to load. The pane then has to leave its loading
    // state completely: message shown, button disabled, progress bar hidden.
    site.stop();
    select({"a1"});
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return label->text() == "Unable to load online help (no connectivity?)"; }, 10000))
        << label->text().toStdString();
    EXPECT_FALSE(widget->form().pbOpenInBrowser->isEnabled());
    EXPECT_FALSE(widget->form().pbLoading->isVisible());
}

// The picture of the view over two appliances, fifty alarms in, a help
// page shown (scripts/render.sh system-views).
TEST_F(AlarmsViewTest, DrawsTheViewWithItsAlarms)
{
    ASSERT_TRUE(startBoth());
    const char* const messages[] = {"Port scan", "Possible SYN flooding", "Invalid TCP flags", "Blocked by rule",
                                    "Connection opened", "Web page blocked"};
    for (int i = 0; i < 25; ++i) {
        for (int index : {0, 1}) {
            // For i = 7 this gives pri=4, srcport=40007, alarmid=81, classification=1 and the
            // message "Possible SYN flooding". The message is quoted because it contains spaces.
            const std::string fields = std::string("pri=") + (i % 3 == 0 ? "1" : "4") + " src=10.0." + std::to_string(index)
                + "." + std::to_string(10 + i) + " srcport=" + std::to_string(40000 + i)
                + " dst=192.168.1.1 dstport=80 dstname=gateway ipproto=tcp proto=http class=protocol alarmid="
                + std::to_string(80 + i % 6) + " classification=" + (i % 2 ? "1" : "7") + " action=block msg=\""
                + messages[i % 6] + "\"";
            // The older command set's other logs come by date window from the connection on.
            logs(index).appendLine(index == 1 && i % 4 == 3 ? "web" : "alarm", fields,
                                   std::chrono::seconds(i * 37 + index * 11));
        }
    }
    ASSERT_TRUE(fed(0));
    ASSERT_TRUE(fed(1));
    KnowledgeBaseSite site;
    KnowledgeBaseLinks::instance()->setBaseUrl(site.base());
    open(ClientSelection());
    dialog->resize(1180, 720);
    dialog->helpToggle()->click();
    widget->form().splitter->setSizes({420, 220});
    // 25 rounds over two appliances make 50 rows, the web lines included.
    ASSERT_EQ(tree->model()->rowCount(), 50);
    // Several rows carry this message. rowOf returns the topmost, which is the newest one.
    select({"Port scan"});
    ASSERT_TRUE(QTest::qWaitFor([&] { return widget->form().wvHelp->toPlainText().contains("Port scan"); }, 10000));
    // Lets the event loop run a little longer, so that the page and the selection are painted
    // before the dialog is grabbed.
    QTest::qWait(100);
    const QDir artefacts(CROSSPGUI_ARTEFACTS);
    ASSERT_TRUE(artefacts.mkpath("."));
    EXPECT_TRUE(dialog->grab().save(artefacts.filePath("alarms-view.png")));
}
