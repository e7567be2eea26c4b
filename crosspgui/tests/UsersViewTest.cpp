/*
 * Drives the monitored users of an appliance from the text of the answer up to the users window.
 * Emulated appliances answer "monitor user"; the answer is decoded into a per-client container,
 * which publishes it to table models, and these are joined by an aggregate and sorted by proxies.
 * A test starts an emulator, logs in, and then refreshes the container or opens the dialog, in
 * that order. The later tests remove users through the context menu and compare the command lines
 * the emulator received with what the window shows.
 */
#include "crosspgui/common/FilterWidget.h"
#include "crosspgui/common/Paths.h"
#include "crosspgui/common/TreeView.h"
#include "crosspgui/data/ClientDataContainer.h"
#include "crosspgui/data/ClientSessionsContainer.h"
#include "crosspgui/data/SessionListSortAggregateModel.h"
#include "crosspgui/data/MonitorConfig.h"
#include "crosspgui/tests/DataFramework.h"
#include "crosspgui/tests/EmulatedAppliances.h"
#include "crosspgui/tests/ModalHelper.h"
#include "crosspgui/tests/ModelCheck.h"
#include "crosspgui/tests/TrafficViewsFixture.h"
#include "crosspgui/kinds/traffic/ClientUsersContainer.h"
#include "crosspgui/kinds/traffic/MonUsers.h"
#include "crosspgui/kinds/traffic/TrafficViews.h"
#include "crosspgui/trafficviews/UsersAggregateModel.h"
#include "crosspgui/trafficviews/UsersAggregateSortModel.h"
#include "crosspgui/trafficviews/UsersDialog.h"
#include "crosspgui/kinds/traffic/UsersModel.h"
#include "crosspgui/kinds/traffic/UsersSortModel.h"
#include "crosspgui/trafficviews/UsersWidget.h"
#include "tests/appliance/MonitorScenario.h"
#include "tests/support/TypedTexts.h"
#include "commonlib/ShiftedText.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <set>

#include <gtest/gtest.h>

namespace {

// The role under which a header gives its column key; the table test expects the key to equal the
// title.
constexpr int columnKeyRole = Qt::UserRole + 1;

// Bits of the rights asked for at login. Together they make 0x400016, and what the appliance
// grants can be less, as the test without the monitor write right shows.
constexpr quint32 Base = 0x4, MonWrite = 0x2, Log = 0x10, LogRead = 0x400000;
constexpr quint32 AllAsked = Base | MonWrite | Log | LogRead;

} // namespace

TEST(MonUser, ReadsItsKeysInAnyOrder)
{
    struct Case {
        const char* line;
        const char* name;
        const char* group;
        const char* address;
        int timeout;
        int method;
        bool multiUser;
        bool administrator;
    };
    const Case cases[] = {
        {"name=alice group=staff addr=10.0.0.5 timeout=3600 authmethod=PLAIN multiuser=no admin=0", "alice", "staff",
         "10.0.0.5", 3600, AuthPlain, false, false},
        {"admin=1 multiuser=yes authmethod=agent addr=10.0.0.6 name=bob", "bob", "", "10.0.0.6", 0, AuthAgent, true,
         true},
        {"name=carol group=\"Domain Users\" authmethod=LDAP timeout=soon", "carol", "Domain Users", "", 0, AuthUnknown,
         false, false},
        {"name=\"x addr=6.6.6.6\" authmethod=Kerberos", "x addr=6.6.6.6", "", "", 0, AuthKerberos, false, false},
        {"", "", "", "", 0, AuthUnknown, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const MonUser user(QString::fromUtf8(c.line));
        EXPECT_EQ(user.name, c.name);
        EXPECT_EQ(user.group, c.group);
        EXPECT_EQ(user.address, c.address);
        EXPECT_EQ(user.timeout, c.timeout);
        EXPECT_EQ(user.authMethod, c.method);
        EXPECT_EQ(user.multiUser, c.multiUser);
        EXPECT_EQ(user.administrator, c.administrator);
    }
    // Indexed by the method's code, so the order of the texts is part of the check. Code 7 is past
    // the end and falls back to "Unknown".
    const char* const texts[] = {"Unknown", "Plain", "Spnego", "Ssl", "Radius", "kerberos", "Active Directory Agent"};
    for (int code = 0; code < 7; ++code)
        EXPECT_EQ(authMethodText(code), texts[code]);
    EXPECT_EQ(authMethodText(7), "Unknown");
    EXPECT_EQ(authMethodFromText("radius", 0), AuthRadius);
    // The second argument is what an empty text returns.
    EXPECT_EQ(authMethodFromText("", 3), 3);
}

TEST(MonUsers, KeepsTheNamesAtEachAddress)
{
    MonUsers users;
    // The empty line is skipped, while the line of three blanks counts as a record. That gives
    // alice, the blank record, bob and carol, in this order, with the carriage return after
    // alice's address not taken into it.
    users.decode("name=alice addr=10.0.0.5\r\n\n   \nname=bob addr=10.0.0.5\nname=carol\n", true);
    ASSERT_EQ(users.size(), 4);   // the line of blanks gives a record of defaults
    EXPECT_TRUE(users.at(1).name.isEmpty());
    EXPECT_EQ(users.usersAt("10.0.0.5"), "alice, bob");
    EXPECT_EQ(users.usersAt("10.0.0.6"), "");
    // The blank record and carol both lack an address, so they share the empty one. Their names ""
    // and "carol" joined by ", " give ", carol".
    EXPECT_EQ(users.usersAt(""), ", carol");
    // Decoding replaces the list instead of adding to it, and the names kept by address have to go
    // with the records.
    users.decode("", true);
    EXPECT_TRUE(users.isEmpty());
    EXPECT_EQ(users.usersAt("10.0.0.5"), "");
}

namespace {

// Emulated appliances whose monitoring scenario has users, logged in with
// the data framework, the traffic views' templates installed.
class UsersViewTest : public TrafficViewsFixture
{
protected:
    // Base of the scenario seeds. start() and scenarioUsers() both add the appliance's index,
    // which is how a test can work out the users an emulator will report.
    static constexpr uint32_t Seed = 5;

    // An appliance of that command-set version whose administrator may hold
    // the rights, with users monitored users.
    appliance::ApplianceEmulator* start(int index, int commandVersion, std::vector<std::string> rights, int users,
                                        const std::function<void(appliance::Config&)>& more = {})
    {
        // The extra changes run last, so they can override any of the values set here.
        return appliances.add(index, [&](appliance::Config& c) {
            c.commandVersion = commandVersion;
            c.users = {appliance::User("admin", "admin", rights)};
            c.monitorSize = users;
            c.monitorSeed = Seed + uint32_t(index);
            if (more)
                more(c);
        });
    }
    // Returns null when the login fails, so callers assert on the result before they use it. The
    // appliance must have been started under the same index.
    ClientDataContainer* loggedIn(int index, quint32 rights = AllAsked)
    {
        if (appliances.login(index, rights) < 0)
            return nullptr;
        return ClientDataManager::instance()->container(client(index), false);
    }
    static ClientId client(int index)
    {
        return ClientId(EmulatedAppliances::address(index), EmulatedAppliances::serialOf(index));
    }
    static ClientUsersContainer* usersOf(const ClientDataContainer* container)
    {
        return qobject_cast<ClientUsersContainer*>(container->templateAt(TrafficViews::UsersRow));
    }
    // Forces a request and then runs the event loop until the answer has arrived and been decoded,
    // for at most 10 seconds. True says only that the exchange is over: a refused answer also ends
    // with true, so tests of the data look at the container or its signals.
    static bool refreshed(ClientDataTemplate* dataTemplate)
    {
        return dataTemplate->forceRefreshInfos(true)
            && QTest::qWaitFor([&] { return !dataTemplate->isBusy() && !dataTemplate->isDecoding(); }, 10000);
    }
    // Builds the scenario again from the seed and size given to start(); with another size the
    // result need not match the emulator's users.
    static std::vector<appliance::ScenarioUser> scenarioUsers(int index, int size)
    {
        return appliance::MonitorScenario(Seed + uint32_t(index), size).users();
    }
    // The shipped fixtures in a folder of the test, "monitor user" answered
    // by answer (the fixture file's text after its command line).
    bool fixturesAnsweringUsers(const char* answer)
    {
        // Call it before start(), since the emulator gets only the path of this folder. It works
        // once per test: QFile::copy does not overwrite, so a second call would fail on the first
        // file that is already there.
        if (!fixtures.isValid())
            return false;
        const QDir shipped(QString::fromStdString(appliance::ApplianceEmulator::defaultFixtures()));
        for (const QString& name : shipped.entryList(QDir::Files)) {
            if (name != "monitor-user.txt" && !QFile::copy(shipped.filePath(name), QDir(fixtures.path()).filePath(name)))
                return false;
        }
        QFile file(QDir(fixtures.path()).filePath("monitor-user.txt"));
        return file.open(QIODevice::WriteOnly) && file.write(QByteArray("command: MONITOR USER\n") + answer) > 0;
    }
    std::function<void(appliance::Config&)> withFixtures() const
    {
        // The path is captured by value, so the returned function does not depend on the fixture
        // object.
        const std::string folder = fixtures.path().toStdString();
        return [folder](appliance::Config& c) { c.fixtures = folder; };
    }
    // The texts of one column from top to bottom, in the order the model presents them, so a
    // sorted proxy shows its order.
    static QStringList column(const QAbstractItemModel& model, int column)
    {
        QStringList texts;
        for (int row = 0; row < model.rowCount(); ++row)
            texts << model.index(row, column).data().toString();
        return texts;
    }

    // Declared before the appliances and therefore destroyed after them, so the folder outlives
    // the emulators that were given its path.
    QTemporaryDir fixtures;
    EmulatedAppliances appliances;
};

} // namespace

TEST_F(UsersViewTest, TheContainerPublishesTheDecodedUsers)
{
    ASSERT_TRUE(start(0, 9, {}, 6));
    ClientDataContainer* container = loggedIn(0);
    ASSERT_TRUE(container);
    ClientUsersContainer* users = usersOf(container);
    ASSERT_TRUE(users);
    EXPECT_EQ(users->kind(), 12);
    EXPECT_EQ(users->mode(), ClientDataTemplate::Periodic);
    EXPECT_EQ(users->period(), 180);
    // The login alone brings no users; the list fills with the first refresh below.
    EXPECT_TRUE(users->users().isEmpty());

    QSignalSpy publishing(users, &ClientDataTemplate::publishing);
    QSignalSpy changed(users, &ClientDataTemplate::dataChanged);
    // Inside the publication the models see the old list and the incoming one.
    qsizetype seenBefore = -1, seenIncoming = -1;
    // The sizes are taken while the signal is being sent, because afterwards users() already holds
    // the new list. For the first refresh of six users they must be 0 and 6.
    QObject::connect(users, &ClientDataTemplate::publishing, users, [&] {
        seenBefore = users->users().size();
        seenIncoming = users->incoming().size();
    });
    ASSERT_TRUE(refreshed(users));
    const auto expected = scenarioUsers(0, 6);
    ASSERT_EQ(users->users().size(), 6);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(users->users().at(i).name.toStdString(), expected[size_t(i)].name);
    // Other users can share this address, so only the first name of the joined text is compared.
    EXPECT_EQ(users->users().usersAt(QString::fromStdString(expected[0].address)).section(", ", 0, 0), "alice");
    EXPECT_EQ(publishing.size(), 1);
    EXPECT_EQ(seenBefore, 0);
    EXPECT_EQ(seenIncoming, 6);
    // One signal per answer, and its argument tells whether the answer brought data; the refused
    // answer in the next test gives false.
    ASSERT_EQ(changed.size(), 1);
    EXPECT_TRUE(changed.at(0).at(0).toBool());
}

TEST_F(UsersViewTest, ARefusedAnswerPublishesNothing)
{
    // The answer is a single refusal line with no list after it. The refresh still completes,
    // dataChanged comes once with false, and publishing must not come at all, as the models would
    // otherwise replace their rows.
    ASSERT_TRUE(fixturesAnsweringUsers("200 code=01000000 msg=\"Not allowed\"\n"));
    ASSERT_TRUE(start(0, 9, {}, 0, withFixtures()));
    ClientDataContainer* container = loggedIn(0);
    ASSERT_TRUE(container);
    ClientUsersContainer* users = usersOf(container);
    QSignalSpy publishing(users, &ClientDataTemplate::publishing);
    QSignalSpy changed(users, &ClientDataTemplate::dataChanged);
    ASSERT_TRUE(refreshed(users));
    EXPECT_EQ(publishing.size(), 0);
    ASSERT_EQ(changed.size(), 1);
    EXPECT_FALSE(changed.at(0).at(0).toBool());
    EXPECT_FALSE(users->isFed());   // a refused answer brings no data
}

// The columns after the appliance's command-set version: before 9 the
// method and the flags are not reported.
TEST_F(UsersViewTest, TheTableShowsWhatTheVersionReports)
{
    // Both appliances send this same text, so any difference between the tables comes from the
    // command-set version. The timeout 3725 is 3600 + 2 * 60 + 5 seconds and shows as "1h 2m 5s",
    // while 0 stays "0".
    ASSERT_TRUE(fixturesAnsweringUsers(
        "101 code=00000000 msg=\"Begin\"\n"
        "name=alice group=staff addr=10.0.0.5 timeout=0 authmethod=PLAIN multiuser=yes admin=1\n"
        "name=bob group=it addr=10.0.0.6 timeout=3725 authmethod=AGENT multiuser=yes admin=0\n"
        ".\n100 code=00000000 msg=\"Ok\"\n"));
    // Index 0 reports version 8 and index 1 version 9, the two sides of the limit.
    for (int index : {0, 1})
        ASSERT_TRUE(start(index, index == 0 ? 8 : 9, {}, 0, withFixtures()));
    ClientDataContainer* older = loggedIn(0);
    ClientDataContainer* newer = loggedIn(1);
    ASSERT_TRUE(older && newer);

    UsersModel empty;
    EXPECT_EQ(empty.rowCount(), 0);
    EXPECT_EQ(empty.columnCount(), 7);
    const char* const titles[] = {"Name", "Group", "Address", "Timeout", "Authentication", "Multi user",
                                  "Administrator"};
    for (int c = 0; c < 7; ++c) {
        EXPECT_EQ(empty.headerData(c, Qt::Horizontal).toString(), titles[c]);
        EXPECT_EQ(empty.headerData(c, Qt::Horizontal, columnKeyRole).toString(), titles[c]);
    }
    // A section outside the columns gives an empty text.
    EXPECT_EQ(empty.headerData(-1, Qt::Horizontal).toString(), "");

    struct Case {
        int index;
        int row;
        QStringList texts;
    };
    // Version 8 shows "--" in the last three columns although the answer holds the values. With
    // version 9 both users have multiuser=yes, yet bob, whose method is AGENT, shows "<n/a>" where
    // alice shows "Yes".
    const Case cases[] = {
        {0, 0, {"alice", "staff", "10.0.0.5", "0", "--", "--", "--"}},
        {0, 1, {"bob", "it", "10.0.0.6", "1h 2m 5s", "--", "--", "--"}},
        {1, 0, {"alice", "staff", "10.0.0.5", "0", "Plain", "Yes", "Yes"}},
        {1, 1, {"bob", "it", "10.0.0.6", "1h 2m 5s", "Active Directory Agent", "<n/a>", "No"}},
    };
    UsersModel models[2];
    for (int index : {0, 1}) {
        // The client is set before the refresh, so the rows have to reach the model through the
        // container's publication.
        models[index].setClientId(client(index));
        ASSERT_TRUE(refreshed(usersOf(index == 0 ? older : newer)));
        ASSERT_EQ(models[index].rowCount(), 2);
    }
    for (const Case& c : cases) {
        // Trace number of the case: index 1, row 0 gives 10.
        SCOPED_TRACE(c.index * 10 + c.row);
        QStringList texts;
        for (int column = 0; column < 7; ++column)
            texts << models[c.index].index(c.row, column).data().toString();
        EXPECT_EQ(texts, c.texts);
        EXPECT_FALSE(models[c.index].index(c.row, 0).data(Qt::ToolTipRole).isValid());
    }
    // The valid rows are 0 and 1 and the valid columns 0 to 6, so these are the first positions
    // outside.
    EXPECT_FALSE(models[0].index(2, 0).isValid());
    EXPECT_FALSE(models[0].index(0, 7).isValid());
}

TEST_F(UsersViewTest, ProxiesSortAddressesAndTimeoutsAsNumbers)
{
    ASSERT_TRUE(fixturesAnsweringUsers("101 code=00000000 msg=\"Begin\"\n"
                                       "name=a addr=200.0.0.1 timeout=600\n"
                                       "name=b addr=10.0.0.1 timeout=59\n"
                                       "name=c addr=9.0.0.1 timeout=7000\n"
                                       ".\n100 code=00000000 msg=\"Ok\"\n"));
    for (int index : {0, 1})
        ASSERT_TRUE(start(index, 9, {}, 0, withFixtures()));
    ClientDataContainer* first = loggedIn(0);
    ClientDataContainer* second = loggedIn(1);
    ASSERT_TRUE(first && second);
    ASSERT_TRUE(refreshed(usersOf(first)) && refreshed(usersOf(second)));

    UsersModel model;
    model.setClientId(client(0));
    UsersSortModel sorted;
    sorted.setSourceModel(&model);
    sorted.sort(UsersModel::Address);
    EXPECT_EQ(column(sorted, 0), QStringList({"c", "b", "a"}));
    sorted.sort(UsersModel::Timeout);
    EXPECT_EQ(column(sorted, 0), QStringList({"b", "a", "c"}));
    sorted.sort(UsersModel::Name, Qt::DescendingOrder);
    EXPECT_EQ(column(sorted, 0), QStringList({"c", "b", "a"}));

    // Client 1 goes in first on purpose, so that the selection's order differs from the order of
    // the indexes.
    ClientSelection both(client(1));
    both.add(client(0));
    UsersAggregateModel aggregate;
    aggregate.setClientId(both);
    UsersAggregateSortModel aggregateSorted;
    aggregateSorted.setSourceModel(&aggregate);
    ASSERT_EQ(aggregateSorted.rowCount(), 6);
    const QString one = client(1).toString(), zero = client(0).toString();
    aggregateSorted.sort(0, Qt::DescendingOrder);   // the data-source column keeps the selection's order
    EXPECT_EQ(column(aggregateSorted, 0), QStringList({one, one, one, zero, zero, zero}));
    // The aggregate puts the data source in column 0, so each column of the table moves up by one.
    // Both appliances send the same three users, which is why each name appears twice.
    aggregateSorted.sort(1 + UsersModel::Timeout);
    EXPECT_EQ(column(aggregateSorted, 1), QStringList({"b", "b", "a", "a", "c", "c"}));
    aggregateSorted.sort(1 + UsersModel::Address);   // in natural order of the texts here
    EXPECT_EQ(column(aggregateSorted, 1), QStringList({"c", "c", "b", "b", "a", "a"}));

    // A model without a container shows nothing.
    UsersModel nowhere;
    // Nobody has logged in to this address, so no container exists for it.
    nowhere.setClientId(ClientId("10.9.9.9", "SN-none"));
    EXPECT_EQ(nowhere.rowCount(), 0);
}

// Refreshes publish inside the models' change signals: the item-model
// contract holds for the table, the aggregate and the proxy, and a selected
// row keeps its user while the list stays the same size.
TEST_F(UsersViewTest, RefreshesKeepTheModelContract)
{
    // Eight and five users make the 13 rows expected below, and the two command-set versions
    // differ so that the aggregate joins unlike tables.
    ASSERT_TRUE(start(0, 9, {}, 8));
    ASSERT_TRUE(start(1, 7, {}, 5));
    ClientDataContainer* first = loggedIn(0);
    ClientDataContainer* second = loggedIn(1);
    ASSERT_TRUE(first && second);

    UsersAggregateModel aggregate;
    UsersAggregateSortModel sorted;
    sorted.setSourceModel(&aggregate);
    sorted.sort(1 + UsersModel::Name);
    // The checks are attached before the selection is set, so they also watch the aggregate being
    // filled.
    ModelCheck aggregateCheck(&aggregate);
    ModelCheck sortedCheck(&sorted);
    // An empty selection stands for all appliances that are logged in, here two.
    aggregate.setClientId(ClientSelection());
    ASSERT_EQ(aggregate.sources().size(), 2);
    ModelCheck tableCheck(aggregate.sources().at(0));

    ASSERT_TRUE(refreshed(usersOf(first)));
    ASSERT_TRUE(refreshed(usersOf(second)));
    EXPECT_EQ(sorted.rowCount(), 13);
    // A persistent index follows its row through layout changes and turns invalid on a reset, so
    // it shows which of the two a refresh caused. The data source is compared as well, because the
    // other appliance can have a user of the same name.
    QPersistentModelIndex carol;
    for (int row = 0; row < sorted.rowCount(); ++row) {
        if (sorted.index(row, 1).data().toString() == "carol" && sorted.index(row, 0).data() == client(0).toString())
            carol = sorted.index(row, 1);
    }
    ASSERT_TRUE(carol.isValid());

    // The same users again: a layout change that keeps the row.
    QSignalSpy layouts(&aggregate, &QAbstractItemModel::layoutChanged);
    QSignalSpy resets(&aggregate, &QAbstractItemModel::modelReset);
    ASSERT_TRUE(refreshed(usersOf(first)));
    EXPECT_EQ(layouts.size(), 1);
    EXPECT_EQ(resets.size(), 0);
    ASSERT_TRUE(carol.isValid());
    EXPECT_EQ(carol.data().toString(), "carol");

    // One user fewer: a reset.
    MonitorCmdMgr flush;
    flush.setConnId(ClientIdManager::instance()->connectionId(client(0)));
    ASSERT_TRUE(flush.flushUser("alice").isOk());
    ASSERT_TRUE(refreshed(usersOf(first)));
    EXPECT_EQ(resets.size(), 1);
    EXPECT_EQ(sorted.rowCount(), 12);
    ASSERT_TRUE(refreshed(usersOf(second)));

    // Read at the end, so that the filling, the layout change and the reset are all covered.
    EXPECT_EQ(aggregateCheck.failures(), QStringList());
    EXPECT_EQ(sortedCheck.failures(), QStringList());
    EXPECT_EQ(tableCheck.failures(), QStringList());
}

namespace {

// The users view over the appliances given, refreshed.
class UsersDialogTest : public UsersViewTest
{
protected:
    void TearDown() override
    {
        // The window goes before the base class ends its part, since its models use the
        // containers. A test may have deleted it already; the pointer is then null and the delete
        // does nothing.
        delete dialog;
        TrafficViewsFixture::TearDown();
    }
    // The widget, the tree and the action belong to the dialog, so these pointers are valid only
    // as long as it lives. A test that opens a second window deletes the first one itself, because
    // the old pointer is overwritten here.
    void open(const ClientSelection& selection)
    {
        dialog = new UsersDialog;
        dialog->setClientId(selection);
        dialog->show();
        widget = dialog->usersWidget();
        tree = widget->findChild<TreeView*>("tvUsers");
        flushAction = widget->findChild<QAction*>("actionUserFlush");
    }
    // Waits for the users and sessions of each container in turn. A failed assertion leaves only
    // this function, and the calling test goes on.
    void refreshAll()
    {
        for (ClientDataContainer* container : ClientDataManager::instance()->containers()) {
            ASSERT_TRUE(refreshed(usersOf(container)));
            ASSERT_TRUE(refreshed(container->sessions()));
        }
    }
    // Looks in column 1, as column 0 holds the data source. The result is a row of the sorted
    // view, so it can change after a refresh; -1 means that the name is not shown.
    int rowOf(const QString& name) const
    {
        const QAbstractItemModel* model = tree->model();
        for (int row = 0; row < model->rowCount(); ++row) {
            if (model->index(row, 1).data().toString() == name)
                return row;
        }
        return -1;
    }
    // Makes the rows selected (the first current) and opens the context menu on the first.
    void contextMenuOn(const QList<int>& rows)
    {
        // The rows must exist and the list must not be empty: the first entry becomes the current
        // row and gives the click position. Setting the current index can select by itself, so the
        // wanted rows are added one by one afterwards. The slot is called directly, without a real
        // mouse event.
        tree->clearSelection();
        tree->setCurrentIndex(tree->model()->index(rows.first(), 0));
        for (int row : rows)
            tree->selectionModel()->select(tree->model()->index(row, 0),
                                           QItemSelectionModel::Select | QItemSelectionModel::Rows);
        widget->on_tvUsers_beforeContextMenuPopup(tree->visualRect(tree->model()->index(rows.first(), 1)).center());
    }
    // Keeps the flush commands and the user lists in the order they arrived and drops the rest,
    // such as the login and the session list. Tests take the count before an action and look only
    // at the lines after it.
    static std::vector<std::string> flushesAndListsOf(const appliance::ApplianceEmulator& emulator)
    {
        std::vector<std::string> lines;
        for (const std::string& line : EmulatedAppliances::linesOf(emulator)) {
            if (line.rfind("monitor flush", 0) == 0 || line == "monitor user")
                lines.push_back(line);
        }
        return lines;
    }

    // Turns null by itself when the dialog is deleted, which TearDown() and the test that closes
    // the window during a removal rely on.
    QPointer<UsersDialog> dialog;
    UsersWidget* widget = nullptr;
    TreeView* tree = nullptr;
    QAction* flushAction = nullptr;
};

} // namespace

// All appliances: one of command set 7 with "log" suffices for the list,
// which holds the users of both under their data sources, the sessions below.
TEST_F(UsersDialogTest, AllAppliancesListTheirUsersAndSessions)
{
    // Each appliance grants the log right that its version asks for: "log" with version 7,
    // "log_read" with version 9.
    appliance::ApplianceEmulator* first = start(0, 7, {"base", "mon_write", "log"}, 4);
    appliance::ApplianceEmulator* second = start(1, 9, {"base", "mon_write", "log_read"}, 3);
    ASSERT_TRUE(first && second);
    ASSERT_TRUE(loggedIn(0) && loggedIn(1));
    open(ClientSelection());
    refreshAll();
    EXPECT_TRUE(dialog->windowTitle().startsWith("Users"));
    // Page 0 holds the lists; page 1 is the message shown without the right.
    EXPECT_EQ(widget->findChild<QStackedWidget*>("stackedWidgetUser")->currentIndex(), 0);
    const QAbstractItemModel* users = tree->model();
    ASSERT_EQ(users->rowCount(), 7);
    QStringList labels;
    for (int row = 0; row < users->rowCount(); ++row)
        labels << users->index(row, 0).data().toString();
    EXPECT_EQ(labels.count(client(0).toString()), 4);
    EXPECT_EQ(labels.count(client(1).toString()), 3);
    EXPECT_EQ(users->headerData(0, Qt::Horizontal).toString(), "Data source");
    const QAbstractItemModel* sessions = widget->findChild<TreeView*>("tvSessions")->model();
    EXPECT_EQ(sessions->rowCount(), 4);   // two sessions of each appliance
    EXPECT_EQ(widget->findChild<QGroupBox*>("gbSessions")->title(), "Administrative user sessions");

    // The first rows size every column to its title at least (a stretched
    // last column takes what the window leaves).
    for (const TreeView* list : {tree, widget->findChild<TreeView*>("tvSessions")}) {
        const QHeaderView* header = list->header();
        for (int column = 0; column < header->count(); ++column) {
            // Compares the visual position, because columns can be moved and the stretched one is
            // the last on screen, not the last in the model.
            const bool stretched = header->stretchLastSection() && header->visualIndex(column) == header->count() - 1;
            if (header->isSectionHidden(column) || stretched)
                continue;
            SCOPED_TRACE(header->model()->headerData(column, Qt::Horizontal).toString().toStdString());
            EXPECT_GE(header->sectionSize(column), header->sectionSizeHint(column));
        }
    }

    // The command-set 7 appliance shows "--" for what it does not report.
    const int older = labels.indexOf(client(0).toString());
    const int newer = labels.indexOf(client(1).toString());
    EXPECT_EQ(users->index(older, 1 + UsersModel::Authentication).data().toString(), "--");
    EXPECT_NE(users->index(newer, 1 + UsersModel::Authentication).data().toString(), "--");

    // The same selection again rebuilds nothing.
    const auto* aggregate = qobject_cast<const UsersAggregateModel*>(widget->usersSortModel()->sourceModel());
    const QAbstractItemModel* firstTable = aggregate->sources().at(0);
    widget->setClientId(ClientSelection());
    EXPECT_EQ(aggregate->sources().at(0), firstTable);

    // Refresh asks both appliances for their users and sessions at once.
    const size_t before[] = {first->commands().size(), second->commands().size()};
    dialog->refreshButtonClick();
    for (const appliance::ApplianceEmulator* emulator : {first, second}) {
        const size_t from = before[emulator == first ? 0 : 1];
        ASSERT_TRUE(QTest::qWaitFor([&] { return emulator->commands().size() >= from + 2; }, 10000));
        // A set, because the order in which the two requests arrive does not matter.
        std::set<std::string> asked;
        for (size_t i = from; i < emulator->commands().size(); ++i)
            asked.insert(emulator->commands()[i].line);
        EXPECT_EQ(asked, std::set<std::string>({"monitor user", "list"}));
    }
}

TEST_F(UsersDialogTest, WithoutTheLogRightThePageSaysSo)
{
    struct Case {
        int version;
        std::vector<std::string> rights;
        int page;
    };
    // The right that opens the list depends on the version: "log_read" counts for 9 and "log" for
    // 7, and the other one of the pair leads to the message page.
    const Case cases[] = {
        {9, {"base", "log"}, 1},
        {9, {"base", "log_read"}, 0},
        {7, {"base", "log_read"}, 1},
        {7, {"base", "log"}, 0},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(index);
        // Each case starts its own appliance, as the version and the rights are fixed at the
        // start.
        ASSERT_TRUE(start(index, c.version, c.rights, 2));
        ASSERT_TRUE(loggedIn(index));
        open(ClientSelection(client(index)));
        EXPECT_EQ(widget->findChild<QStackedWidget*>("stackedWidgetUser")->currentIndex(), c.page);
        if (c.page == 1) {
            EXPECT_EQ(widget->findChild<QLabel*>("labNoUser")->text(), "Not enough level to display user list");
        }
        // open() would otherwise overwrite the pointer and leave this window behind.
        delete dialog;
        ++index;
    }
}

TEST_F(UsersDialogTest, RemovingAUserSendsTheFlushAndRefreshesAtOnce)
{
    appliance::ApplianceEmulator* emulator = start(0, 9, {}, 5);
    ASSERT_TRUE(emulator);
    ASSERT_TRUE(loggedIn(0));
    open(ClientSelection(client(0)));
    refreshAll();
    ASSERT_EQ(tree->model()->rowCount(), 5);

    // Two rows: not offered.
    contextMenuOn({rowOf("alice"), rowOf("bob")});
    EXPECT_FALSE(flushAction->isEnabled());
    contextMenuOn({rowOf("alice")});
    ASSERT_TRUE(flushAction->isEnabled());

    const size_t before = flushesAndListsOf(*emulator).size();
    flushAction->trigger();
    // The test asks for no refresh itself, so the fall from five rows to four has to come from the
    // removal.
    ASSERT_TRUE(QTest::qWaitFor([&] { return tree->model()->rowCount() == 4; }, 10000));
    EXPECT_EQ(rowOf("alice"), -1);
    // Exactly one flush followed by one list: the order proves that the list was asked for after
    // the removal.
    const std::vector<std::string> lines = flushesAndListsOf(*emulator);
    EXPECT_EQ(std::vector<std::string>(lines.begin() + long(before), lines.end()),
              std::vector<std::string>({"monitor flush user \"alice\"", "monitor user"}));

    // The same user again: the appliance refuses, the box says so.
    QString boxText;
    // Set up before the call, because the box is modal and the call returns only after the box has
    // been closed.
    WhenModalShown closeBox([&](QWidget* modal) {
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            boxText = box->windowTitle() + " / " + box->text();
            box->accept();
        }
    });
    widget->userFlush();
    EXPECT_EQ(boxText, "Remove user from Zel / Remove user failed");
    // A refused removal leaves the list as it was.
    EXPECT_EQ(tree->model()->rowCount(), 4);
}

TEST_F(UsersDialogTest, RemovingNeedsTheMonitorWriteRight)
{
    // The login asks for the write right as well but the administrator does not hold it. The login
    // and the list still work, as "log_read" is enough for the list with version 9, and only the
    // action is disabled.
    ASSERT_TRUE(start(0, 9, {"base", "log_read"}, 3));
    ASSERT_TRUE(loggedIn(0));
    open(ClientSelection(client(0)));
    refreshAll();
    ASSERT_EQ(tree->model()->rowCount(), 3);
    contextMenuOn({0});
    EXPECT_FALSE(flushAction->isEnabled());
}

// A name holding a double quote is not sent: the removal fails at once.
TEST_F(UsersDialogTest, ANameWithADoubleQuoteIsNotSent)
{
    // The name is not enclosed in quotes, so the quote in its middle is read as part of it. In the
    // command the name stands between quotes, as in monitor flush user "alice", where such a name
    // would end the argument early.
    ASSERT_TRUE(fixturesAnsweringUsers("101 code=00000000 msg=\"Begin\"\n"
                                       "name=o\"brien addr=10.0.0.9\n"
                                       ".\n100 code=00000000 msg=\"Ok\"\n"));
    appliance::ApplianceEmulator* emulator = start(0, 9, {}, 0, withFixtures());
    ASSERT_TRUE(emulator);
    ASSERT_TRUE(loggedIn(0));
    open(ClientSelection(client(0)));
    refreshAll();
    ASSERT_EQ(rowOf("o\"brien"), 0);
    contextMenuOn({0});
    // The action is still offered for this name; the refusal comes only when it is triggered.
    ASSERT_TRUE(flushAction->isEnabled());
    QString boxText;
    WhenModalShown closeBox([&](QWidget* modal) {
        boxText = qobject_cast<QMessageBox*>(modal) ? qobject_cast<QMessageBox*>(modal)->text() : QString();
        modal->close();
    });
    flushAction->trigger();
    EXPECT_EQ(boxText, "Remove user failed");
    // The one line is the list from refreshAll(). A flush, or a new list after the failed removal,
    // would make it two.
    EXPECT_TRUE(flushesAndListsOf(*emulator).size() == 1);   // the list only
}

// The names arrive as the page's bytes and the removal sends them back so; a
// name that reads with letters the page lacks (shifted text) is not sent,
// and the view says why with the shared message.
TEST_F(UsersDialogTest, ANameShowsAsThePagesBytesAndItsRemovalSendsThemOrSaysWhy)
{
    using typedtexts::Refusal;
    // The shift-out and shift-in bytes around the letters mark them as shifted text, which is how
    // the answer carries letters outside the page.
    const QByteArray foreign = QByteArray(1, kShiftOut) + typedtexts::Foreign().toUtf8() + QByteArray(1, kShiftIn);
    ASSERT_TRUE(fixturesAnsweringUsers(QByteArray("101 code=00000000 msg=\"Begin\"\n"
                                                  "name=\"" + QByteArray(typedtexts::kPageBytes) + "\" addr=10.0.0.9\n"
                                                  "name=\"" + foreign + "\" addr=10.0.0.10\n"
                                                  ".\n100 code=00000000 msg=\"Ok\"\n").constData()));
    appliance::ApplianceEmulator* emulator = start(0, 9, {}, 0, withFixtures());
    ASSERT_TRUE(emulator);
    ASSERT_TRUE(loggedIn(0));
    open(ClientSelection(client(0)));
    refreshAll();
    struct Row {
        const char* name;
        QString shown;
        QString box;              // empty: the removal's own answer, whatever it is
        std::vector<std::string> sent;
    };
    // The first row expects the very bytes of the answer in the command, not their UTF-8 form. The
    // second expects no command at all and the shared refusal text in the box.
    const Row rows[] = {
        {"the page's letters", typedtexts::Page(), {},
         {"monitor flush user \"" + std::string(typedtexts::kPageBytes) + "\""}},
        {"letters the page lacks", typedtexts::Foreign(), Refusal("The command \"monitor flush user\""), {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Looked up anew in each round, because the removal before it can change the row numbers.
        const int at = rowOf(row.shown);
        ASSERT_GE(at, 0);
        contextMenuOn({at});
        ASSERT_TRUE(flushAction->isEnabled());
        const size_t before = flushesAndListsOf(*emulator).size();
        QString boxText;
        // Closes any modal window, so that an unexpected one cannot block the test, but takes the
        // text only from a message box.
        WhenModalShown closeBox([&](QWidget* modal) {
            if (auto* box = qobject_cast<QMessageBox*>(modal))
                boxText = box->text();
            modal->close();
        });
        flushAction->trigger();
        if (!row.box.isEmpty()) {
            EXPECT_EQ(boxText, row.box);
        }
        const std::vector<std::string> lines = flushesAndListsOf(*emulator);
        // Only flushes are compared, as a list may follow the first removal and its number is not
        // the point here.
        std::vector<std::string> flushes;
        for (size_t i = before; i < lines.size(); ++i) {
            if (lines[i].rfind("monitor flush", 0) == 0)
                flushes.push_back(lines[i]);
        }
        EXPECT_EQ(flushes, row.sent);
    }
}

// The window goes while the appliance has not answered the removal yet.
TEST_F(UsersDialogTest, AWindowClosedDuringTheRemovalIsLeftAlone)
{
    // The delay of 1500 ms is far longer than the 200 ms after which the window is deleted, so the
    // deletion falls into the wait for the answer.
    ASSERT_TRUE(start(0, 9, {}, 3, [](appliance::Config& c) {
        c.faults.push_back({"monitor flush user *", appliance::FaultKind::Delay, 1500});
    }));
    ASSERT_TRUE(loggedIn(0));
    open(ClientSelection(client(0)));
    refreshAll();
    contextMenuOn({rowOf("bob")});
    ASSERT_TRUE(flushAction->isEnabled());
    bool boxShown = false;
    WhenModalShown anyBox([&](QWidget* modal) {
        boxShown = true;
        modal->close();
    });
    // Started before the trigger, since the timer has to fire while the removal is still waiting
    // inside it. The lambda reaches the dialog through the fixture, which outlives the window.
    QTimer::singleShot(200, [this] { delete dialog; });
    flushAction->trigger();
    // The window must be gone by the time the trigger returns, and no box may appear for it. Code
    // that runs after the wait therefore has to check that its widget still exists before it
    // touches it.
    EXPECT_TRUE(dialog.isNull());
    EXPECT_FALSE(boxShown);
}
