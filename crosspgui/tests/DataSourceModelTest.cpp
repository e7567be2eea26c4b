/*
 * Drives the data-source model against emulated appliances: a test starts an emulator by index,
 * connects to it the way the command line does, and lets the event loop run until a LED state or a
 * log line shows the outcome. ModalScript answers the message boxes and keeps their texts, so its
 * answers have to be in place before the step that raises a box. The last tests start no appliance
 * and check editing, saving, log delivery and sorting on the model alone.
 */
#include "crosspgui/datasource/DataSourceModel.h"

#include "crosspgui/addressbook/AddressBook.h"
#include "crosspgui/addressbook/AddressBookEntry.h"
#include "crosspgui/data/ClientDataManager.h"
#include "crosspgui/data/ClientIdManager.h"
#include "crosspgui/datasource/DataSourceSortedModel.h"
#include "crosspgui/data/DataSourceStore.h"
#include "crosspgui/datasource/KnownSerials.h"
#include "crosspgui/data/MonitorConfig.h"
#include "crosspgui/common/TeardownSteps.h"
#include "crosspgui/tests/AddressBookFiles.h"
#include "crosspgui/tests/DataSourceFixture.h"
#include "crosspgui/tests/EmulatedAppliances.h"
#include "crosspgui/tests/ModalScript.h"
#include "securechannel/fwcrypto.h"
#include "tests/support/LoginTexts.h"

#include <QFile>
#include <QSettings>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

// The tests search the settings file for this text, so it must be one that can't occur there for
// another reason.
constexpr const char* Password = "Pw-Only-In-Memory-7";

class DataSourceModelTest : public DataSourceFixture {
protected:
    // The emulator knows one user, admin, with the password that connectFromCommandLine gives, so
    // the two helpers together make a login that succeeds unless the test changes something in
    // between.
    appliance::ApplianceEmulator* start(int index)
    {
        return appliances.add(index, [](appliance::Config& c) { c.users = { appliance::User("admin", Password) }; });
    }
    // Connects as "-a <address> -l admin" with the password given apart.
    void connectFromCommandLine(int index)
    {
        model->connectFromCommandLine(
            { "monitor", "-a", EmulatedAppliances::address(index), "-l", "admin" }, QString::fromLatin1(Password));
    }
    // qWaitFor keeps the event loop running between its checks, which is what lets the login go
    // on. The row must already exist, as its source is dereferenced at each check. A result of
    // false means that the time ran out.
    bool waitForLed(int row, int led)
    {
        return QTest::qWaitFor(
            [&] { return model->dataSourceAt(row)->ledState == led; }, EmulatedAppliances::LoginWaitMs);
    }
    // Compares whole lines, not parts of them: an emulator that got just "modify monitor on force"
    // doesn't count as having been sent "modify monitor on".
    static bool sent(const appliance::ApplianceEmulator& emulator, const std::string& line)
    {
        const auto lines = EmulatedAppliances::linesOf(emulator);
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }

    // Destroyed with the fixture object, which gtest does after TearDown, so the emulators outlive
    // the model that is connected to them.
    EmulatedAppliances appliances;
};

TEST_F(DataSourceModelTest, CommandLineAddsOneReadOnlySourceThatLogsInAfterTheTrustQuestion)
{
    ASSERT_TRUE(start(0));
    // Filled before connecting, because the question comes up while waitForLed runs the event
    // loop.
    ModalScript script;
    script.answerMessage(QMessageBox::Yes);
    connectFromCommandLine(0);

    ASSERT_EQ(model->rowCount(), 1);
    const DataSourcePtr source = model->dataSourceAt(0);
    EXPECT_TRUE(source->readOnly);
    EXPECT_EQ(source->name, EmulatedAppliances::address(0));
    ASSERT_TRUE(waitForLed(0, LedConnected));
    // No address book is open: the serial is still questioned on first sight.
    ASSERT_EQ(script.messages.size(), 1);
    EXPECT_TRUE(script.messages.first().contains(EmulatedAppliances::serialOf(0)));
    EXPECT_EQ(source->serial, EmulatedAppliances::serialOf(0));
    ASSERT_TRUE(source->dataContainer);
    EXPECT_EQ(ClientIdManager::instance()->clientsWithConnection(source->currentConnectionId).size(), 1);
    EXPECT_FALSE(DataSourceModel::requestedRights(true) & 0x2);

    // The table of a fed container: state, names and the session count.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !model->index(0, 20).data().toString().isEmpty(); }, 20000));
    // These checks rest on the wait above: the connected LED says that the login is through, not
    // that the container has received its data yet.
    EXPECT_EQ(model->index(0, 2).data().toString(), "Connected");
    EXPECT_FALSE(model->index(0, 2).data(Qt::DecorationRole).value<QIcon>().isNull());
    EXPECT_EQ(model->index(0, 4).data().toString(), EmulatedAppliances::address(0));
    EXPECT_EQ(model->index(0, 5).data().toString(), "admin");
    EXPECT_EQ(model->index(0, 19).data().toString(), "-");
    EXPECT_EQ(model->index(0, 0).data(Qt::CheckStateRole).toInt(), Qt::Checked);
    EXPECT_EQ(model->index(0, 1).data(Qt::CheckStateRole).toInt(), Qt::Checked);
    EXPECT_EQ(model->headerData(7, Qt::Horizontal).toString(), "Firmware");
    EXPECT_EQ(model->headerData(7, Qt::Horizontal, Qt::UserRole + 1).toString(), "Version");
    EXPECT_EQ(model->columnCount(), 22);

    // The same appliance again: no second row, and a known serial asks nothing.
    appliances.close(source->currentConnectionId);
    connectFromCommandLine(0);
    EXPECT_EQ(model->rowCount(), 1);
    ASSERT_TRUE(waitForLed(0, LedConnected));
    // The count includes the question of the first login, so 1 means that the second login added
    // none.
    EXPECT_EQ(script.messages.size(), 1);

    // monitor.cfg keeps the source, never its password.
    QSettings* settings = MonitorConfig::instance()->settings();
    // Writes pending changes to disk. Without it the file read next could lag behind the settings
    // in memory, and the password check would prove little.
    settings->sync();
    QFile file(settings->fileName());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    // Shows that the source did reach the file, which gives the check for the absent password its
    // meaning.
    EXPECT_TRUE(text.contains(EmulatedAppliances::address(0).toUtf8()));
    EXPECT_FALSE(text.contains(Password));
}

// Without trust values no login signature verifies: the log line and a box
// (once) say why and what to set, not only "Authentication error.".
TEST_F(DataSourceModelTest, ALoginFailingForWantOfTrustValuesSaysWhatToSet)
{
    appliance::ApplianceEmulator* emulator = start(0);
    ASSERT_TRUE(emulator);
    const std::string zeros(40, '0');
    const fwcrypto_trust_t none { zeros.c_str(), 0, "", "" };
    // Set after start(0), since adding an appliance makes its own root trusted in the process and
    // would replace these values.
    ASSERT_EQ(fw_libcrypto_set_trust(&none), 1); // the next test's appliances trust their root again
    QStringList lines;
    QObject::connect(model, &DataSourceModel::newConnLog, model, [&lines](const QString& line) { lines << line; });
    ModalScript script;
    // One answer for two attempts: the second failure must raise no box, and the message count
    // below holds it to that.
    script.answerMessage();
    for (int attempt = 0; attempt < 2; ++attempt) {
        // Marks where the log stood before this attempt. If the first attempt left 5 lines, the
        // second search starts at the sixth, so the old error line can't end the second wait.
        const int before = lines.size();
        connectFromCommandLine(0);
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                return std::any_of(lines.begin() + before, lines.end(),
                    [](const QString& l) { return l.contains("Authentication error: "); });
            },
            EmulatedAppliances::LoginWaitMs));
    }
    const QString failure = lines.filter("Authentication error: ").first();
    EXPECT_TRUE(failure.contains("tavrik.ca") || failure.contains("[Trust]")) << failure.toStdString();
    ASSERT_EQ(script.messages.size(), 1); // the same reason is not boxed twice
    EXPECT_TRUE(script.messages.first().startsWith("The appliance's certificate cannot be checked: "));
    EXPECT_TRUE(script.messages.first().contains(MonitorConfig::instance()->settings()->fileName()));
    EXPECT_TRUE(script.messages.first().contains("RootNameHash="));
    // Looked up at the emulator's end: a client that logged the error but carried on with the
    // session would have sent this command.
    EXPECT_FALSE(sent(*emulator, "SYSTEM PROPERTY"));
}

// A login is said to end as it did: a refused password is asked again, a
// connection lost on the way is no wrong password and keeps the password for
// the next attempt.
TEST_F(DataSourceModelTest, ALoginEndsWithWhatEndedIt)
{
    // The text in said must turn up in the log and neverSaid must not; passwordKept tells whether
    // the source still holds the password afterwards. Each neverSaid is a piece of the other
    // case's message, so one ending can't pass for the other.
    struct Case {
        const char* name;
        std::function<void(appliance::Config&)> change;
        const char* said;
        const char* neverSaid;
        bool passwordKept;
    };
    const Case cases[] = {
        {"connection lost", [](appliance::Config& c) { c.dropAfterCommands = 1; },
         "The connection was lost while authenticating.", "login or password failed", true},
        {"wrong password", [](appliance::Config& c) { c.users = {appliance::User("admin", "other")}; },
         "Authentication login or password failed.", "lost while authenticating", false},
    };
    // Each case gets an index, and so an address, of its own (20, then 21), because the sources of
    // earlier cases stay in the model.
    int index = 20;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(appliances.add(index, c.change));
        QStringList lines;
        // Ends the signal connection with the round. The model lives on, and without this object a
        // later log line would be written to a list that is gone. It is declared after lines and
        // therefore destroyed before it.
        QObject context;
        QObject::connect(model, &DataSourceModel::newConnLog, &context, [&lines](const QString& l) { lines << l; });
        connectFromCommandLine(index);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !lines.filter(c.said).isEmpty(); }, EmulatedAppliances::LoginWaitMs))
            << lines.join('\n').toStdString();
        EXPECT_TRUE(lines.filter(c.neverSaid).isEmpty()) << lines.join('\n').toStdString();
        // The address is new to the model, so its source is the last row; the next check confirms
        // that.
        const DataSourcePtr source = model->dataSourceAt(model->rowCount() - 1);
        EXPECT_EQ(source->address, EmulatedAppliances::address(index));
        EXPECT_EQ(source->password == QLatin1String(Password), c.passwordKept);
        // Reconnecting is switched off before the close, or the dispatcher could open the
        // connection again while the next case runs.
        EmulatedAppliances::dispatcher()->disableAutoReconnect(source->currentConnectionId);
        EmulatedAppliances::dispatcher()->closeConnection(source->currentConnectionId);
        ++index;
    }
}

// The login and the password reach the appliance as the page's bytes, as the
// console and the log analyser give them; one with a letter the page lacks
// is refused before the appliance is reached.
TEST_F(DataSourceModelTest, ALoginAndItsPasswordGoAsThePagesBytes)
{
    int index = 30;
    for (const logintexts::TLoginCase& c : logintexts::LoginCases()) {
        SCOPED_TRACE(c.name);
        appliance::ApplianceEmulator* emulator = appliances.add(index, [](appliance::Config& config) {
            // Two users with swapped parts: one has the special text as its password, the other as
            // its login, so both fields can be tried against the same emulator.
            config.users = {appliance::User("admin", logintexts::kCafe), appliance::User(logintexts::kCafe, "admin")};
        });
        ASSERT_TRUE(emulator);
        QStringList lines;
        QObject context;
        QObject::connect(model, &DataSourceModel::newConnLog, &context, [&lines](const QString& l) { lines << l; });
        // Made anew in each round, as each new address can raise the trust question again. A case
        // that is refused early leaves the answer unused.
        ModalScript script;
        script.answerMessage(QMessageBox::Yes);
        model->connectFromCommandLine({"monitor", "-a", EmulatedAppliances::address(index), "-l", c.login}, c.password);
        const DataSourcePtr source = model->dataSourceAt(model->rowCount() - 1);
        // A case without a refusal text has to log in. One with it has to show that text in the
        // log.
        if (!c.refusal) {
            EXPECT_TRUE(waitForLed(model->rowCount() - 1, LedConnected)) << lines.join('\n').toStdString();
        } else {
            ASSERT_TRUE(QTest::qWaitFor([&] { return !lines.filter(QString::fromUtf8(c.refusal)).isEmpty(); },
                                        EmulatedAppliances::LoginWaitMs))
                << lines.join('\n').toStdString();
            // Zero accepted connections tells a refusal made on this side from a login that the
            // appliance turned down.
            EXPECT_EQ(emulator->connectionsAccepted(), 0);
        }
        EmulatedAppliances::dispatcher()->disableAutoReconnect(source->currentConnectionId);
        EmulatedAppliances::dispatcher()->closeConnection(source->currentConnectionId);
        ++index;
    }
}

TEST_F(DataSourceModelTest, RefusedTrustQuestionClosesWithoutRegistering)
{
    ASSERT_TRUE(start(1));
    ModalScript script;
    script.answerMessage(QMessageBox::No);
    connectFromCommandLine(1);
    // Waiting for the answer comes first: a source whose login has not got far may show the
    // disconnected LED already, and the next wait would then end before the question was asked.
    ASSERT_TRUE(QTest::qWaitFor([&] { return script.done(); }, EmulatedAppliances::LoginWaitMs));
    ASSERT_TRUE(waitForLed(0, LedDisconnected));
    EXPECT_TRUE(ClientIdManager::instance()->clients().isEmpty());
    EXPECT_FALSE(model->dataSourceAt(0)->dataContainer);
    // A refused serial must not be remembered, or the next login to this address would pass
    // without a question.
    EXPECT_TRUE(KnownSerials(MonitorConfig::instance()->settings()).serialOf(EmulatedAppliances::address(1)).isEmpty());
}

TEST_F(DataSourceModelTest, AddressBookEntryWithoutSerialIsQuestionedAndKeepsTheAcceptedOne)
{
    appliance::ApplianceEmulator* emulator = start(3);
    ASSERT_TRUE(emulator);
    BookFolder folder;
    AddressBook::create("9.1", folder.path("AddrBook.ckp"));
    AddressBook* book = AddressBook::instance();
    ASSERT_EQ(book->load(QString()), AddressBook::LoadDone);
    AddressBookEntry* entry = book->newFirewall();
    entry->setName("branch");
    entry->setAddress(EmulatedAppliances::address(3));
    entry->setLogin("admin");
    ASSERT_TRUE(book->saveAs(QString(), false, QString()));
    ASSERT_TRUE(book->open(false, QString()));
    // The book's cipher set the cryptographic library up afresh.
    emulator->ca().trustInProcess();
    ModalScript script;
    // The answers are used in order: No for the first login, Yes for the second.
    script.answerMessage(QMessageBox::No).answerMessage(QMessageBox::Yes);

    connectFromCommandLine(3);
    ASSERT_TRUE(QTest::qWaitFor([&] { return script.messages.size() == 1; }, EmulatedAppliances::LoginWaitMs));
    EXPECT_TRUE(script.messages[0].contains("first time"));
    ASSERT_TRUE(waitForLed(0, LedDisconnected));
    EXPECT_TRUE(ClientIdManager::instance()->clients().isEmpty());

    // The refusal stored nothing, so the same address is questioned again and the message count
    // goes from 1 to 2.
    connectFromCommandLine(3);
    ASSERT_TRUE(waitForLed(0, LedConnected));
    EXPECT_EQ(script.messages.size(), 2);
    // One hit for this address and login shows that accepting filled in the entry made above and
    // did not add another beside it.
    const QList<AddressBookEntry*> entries
        = AddressBook::instance()->find(EmulatedAppliances::address(3), "admin", KindFirewall);
    ASSERT_EQ(entries.size(), 1);
    EXPECT_EQ(entries[0]->serial(), EmulatedAppliances::serialOf(3));
    // TearDown ends the model and the registries but not the book, which would stay open for the
    // next test.
    AddressBook::destroyInstance();
}

TEST_F(DataSourceModelTest, ReadOnlySwitchGivesUpAndRecoversMonWrite)
{
    appliance::ApplianceEmulator* emulator = start(2);
    ASSERT_TRUE(emulator);
    // With the serial known beforehand the login asks nothing. That is why the script can be made
    // after it and counts just the boxes of the switch.
    KnownSerials(MonitorConfig::instance()->settings())
        .remember(EmulatedAppliances::address(2), EmulatedAppliances::serialOf(2));
    connectFromCommandLine(2);
    ASSERT_TRUE(waitForLed(0, LedConnected));
    ModalScript script;
    script.answerMessage(QMessageBox::Yes).answerMessage(QMessageBox::Yes);

    // Read-only already: the give-up command is still sent.
    ASSERT_TRUE(model->setData(model->index(0, 1), true, Qt::CheckStateRole));
    EXPECT_TRUE(sent(*emulator, "modify monitor off"));

    // "on" is refused (another holder); with admin the user forces it.
    ASSERT_TRUE(model->setData(model->index(0, 1), false, Qt::CheckStateRole));
    EXPECT_TRUE(sent(*emulator, "modify monitor on"));
    EXPECT_TRUE(sent(*emulator, "modify monitor on force"));
    EXPECT_FALSE(model->dataSourceAt(0)->readOnly);
    EXPECT_EQ(model->index(0, 1).data(Qt::CheckStateRole).toInt(), Qt::Unchecked);
    EXPECT_EQ(script.messages.size(), 2);
}

TEST_F(DataSourceModelTest, EditingSavesOrAnnouncesAsEachColumnDoes)
{
    // The fifth argument is the read-only flag, and -1 stands for no connection, so this source
    // never gets a container in the test.
    model->addDataSource(DataSourcePtr::create("fw", "10.0.0.1", "admin", "", true, -1));
    QSignalSpy changed(model, &DataSourceModel::dataChanged);
    // accepted is the result of setData, and announced tells whether dataChanged is emitted,
    // exactly once. Column 3 takes "renamed" silently, while column 4, the address, refuses the
    // edit. The rounds work on one row, so their edits add up to what is checked after the loop.
    struct Case {
        int column;
        QVariant value;
        int role;
        bool accepted;
        bool announced;
    };
    const Case cases[] = {
        { 0, false, Qt::CheckStateRole, true, true },
        { 3, "renamed", Qt::EditRole, true, false },
        { 19, QDateTime::currentDateTime().addSecs(-90), Qt::EditRole, true, true },
        { 21, "note", Qt::EditRole, true, false },
        { 4, "1.2.3.4", Qt::EditRole, false, false },
        { 1, false, Qt::CheckStateRole, true, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column);
        // The spy gathers signals across rounds; emptying it leaves those of the current edit.
        changed.clear();
        EXPECT_EQ(model->setData(model->index(0, c.column), c.value, c.role), c.accepted);
        EXPECT_EQ(changed.size(), c.announced ? 1 : 0);
    }
    EXPECT_EQ(model->index(0, 3).data().toString(), "renamed");
    EXPECT_EQ(model->index(0, 21).data(Qt::EditRole).toString(), "note");
    EXPECT_EQ(model->index(0, 1).data(Qt::CheckStateRole).toInt(), Qt::Unchecked);
    // Without a container the data cells stay empty and show no indicator.
    EXPECT_EQ(model->index(0, 19).data().toString(), "");
    EXPECT_EQ(model->index(0, 2).data().toString(), "");
    EXPECT_FALSE(model->index(0, 2).data(Qt::DecorationRole).isValid());
    EXPECT_EQ(model->flags(model->index(0, 21)) & Qt::ItemIsEditable, Qt::ItemIsEditable);
    EXPECT_EQ(model->flags(QModelIndex()), Qt::ItemIsEnabled);
    // Name and address match the row and the login differs in letter case alone, so -1 shows that
    // the login is compared with regard to case.
    EXPECT_EQ(model->findRow("renamed", "10.0.0.1", "ADMIN"), -1);

    // What was saved comes back; the password never was.
    QList<DataSourcePtr> loaded;
    MonitoringParams params;
    // The test never calls save itself, so finding the new values here shows that the edits wrote
    // them.
    MonitorConfig::instance()->dataSourceStore()->load(loaded, params);
    ASSERT_EQ(loaded.size(), 1);
    EXPECT_EQ(loaded[0]->name, "renamed");
    EXPECT_EQ(loaded[0]->comment, "note");
    EXPECT_FALSE(loaded[0]->autoConnect);
    EXPECT_FALSE(loaded[0]->readOnly);
}

TEST_F(DataSourceModelTest, LogLinesWaitForTheirFirstReceiver)
{
    // Nothing is connected to newConnLog yet, so the model has to hold these two lines.
    model->logConnectionEvent("one");
    model->logConnectionEvent("two");
    QStringList received;
    QObject receiver;
    QObject::connect(model, &DataSourceModel::newConnLog, &receiver, [&](const QString& l) { received << l; });
    // No event loop runs between connect and this check: the held lines are delivered during
    // connect itself, closed by an empty line. Lines logged from then on arrive directly.
    EXPECT_EQ(received, QStringList({ "one", "two", "" }));
    model->logConnectionEvent("three");
    EXPECT_EQ(received.last(), "three");
}

TEST_F(DataSourceModelTest, CheckColumnsSortUncheckedFirst)
{
    // "b" is read-only and "a" is not. "b" goes in first, so the order of insertion can't pass for
    // the ascending order expected below.
    model->addDataSource(DataSourcePtr::create("b", "10.0.0.2", "admin", "", true, -1));
    model->addDataSource(DataSourcePtr::create("a", "10.0.0.1", "admin", "", false, -1));
    DataSourceSortedModel* sorted = DataSourceModel::sortedInstance();
    sorted->sort(1, Qt::AscendingOrder);
    EXPECT_EQ(sorted->index(0, 3).data().toString(), "a");
    sorted->sort(3, Qt::AscendingOrder);
    EXPECT_EQ(sorted->index(0, 3).data().toString(), "a");
    // The sort by name left "a" on top, so "b" can get there just through this sort.
    sorted->sort(1, Qt::DescendingOrder);
    EXPECT_EQ(sorted->index(0, 3).data().toString(), "b");
}

} // namespace
