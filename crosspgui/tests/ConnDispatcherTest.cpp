/*
 * Runs the connection dispatcher against emulated appliances and checks both ends of the talk. The
 * dispatcher's signals go into a recorder keyed by connection id, and the lines that reached an
 * appliance are read back from its emulator. The fixture creates the dispatcher before each of its
 * tests and connects a fresh recorder to it; a test adds emulators, opens connections and waits in
 * the Qt event loop until the recorder or the emulator shows the expected state. The dispatcher is
 * a single shared instance and the keep-alive idle time outlives it, so both are put back after
 * the test, with the recorder released before the dispatcher.
 */
#include "crosspgui/connection/CommandManager.h"
#include "crosspgui/connection/ConnDispatcher.h"
#include "crosspgui/connection/FwConns.h"
#include "crosspgui/common/TeardownSteps.h"
#include "crosspgui/tests/TestFiles.h"
#include "tests/appliance/ApplianceFarm.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include <sys/resource.h>

using Authentication_n::State;
using appliance::ApplianceFarm;

namespace {

// An upper bound and not a delay: QTest::qWaitFor returns as soon as its condition holds, so the
// full 20 seconds pass only when a test is about to fail. Waits for a socket to close or for an
// error use it too.
constexpr int LoginWaitMs = 20000;

// What the dispatcher reported, per connection id.
struct Reports : QObject {
    // Holds the last state reported for an id, so an earlier state is overwritten and can't be
    // checked afterwards.
    std::map<int, State> auth;
    // Read with operator[], an id without a report gives 0, which is also
    // QAbstractSocket::UnconnectedState. A wait for that state therefore says something only after
    // the connection has reported another one.
    std::map<int, int> socket;
    std::map<int, int> reconnectPending;
    std::map<int, int> newIds;
    // Ask count() before reading a value here: error code 0 is
    // QAbstractSocket::ConnectionRefusedError, so a missing entry read with operator[] looks like
    // a refused connection.
    std::map<int, int> errors;
    // One list for all connections, in order of delivery and without the connection id. A test
    // with several connections has to tell the answers apart by command text or order id, or ask
    // the emulators.
    std::vector<TavrikResponse> answers;

    // Passing this as the context object ties the lambdas to the recorder's life: once it is
    // destroyed, Qt drops the connections and no late report reaches the freed maps.
    explicit Reports(ConnDispatcher* d)
    {
        // One signal carries the socket state and the login state, and both maps change in the
        // same call. A wait that sees UnconnectedState can therefore read from stateOf() the
        // reason reported along with it, such as ClosingOnRequest.
        connect(d, &ConnDispatcher::socketStateChanged, this,
                [this](int id, QAbstractSocket::SocketState s, State a) {
                    socket[id] = s;
                    auth[id] = a;
                });
        connect(d, &ConnDispatcher::socketAutoReconnectPending, this,
                [this](int id, int seconds) { reconnectPending[id] = seconds; });
        connect(d, &ConnDispatcher::socketError, this,
                [this](int id, QAbstractSocket::SocketError e) { errors[id] = e; });
        connect(d, &ConnDispatcher::socketIdChange, this, [this](int id, int newId) { newIds[id] = newId; });
        connect(d, &ConnDispatcher::commandResponse, this,
                [this](int, const TavrikResponse& r) { answers.push_back(r); });
    }
    // An id without a report counts as NotAuthenticated. The count() check keeps the method const
    // and adds no entry for an id that was merely asked about.
    State stateOf(int id) const { return auth.count(id) ? auth.at(id) : Authentication_n::NotAuthenticated; }
    // A failed state ends the wait as well as a successful login does, so a refused login is seen
    // at once instead of after the whole time limit.
    bool settled(int id) const
    {
        const State s = stateOf(id);
        return s == Authentication_n::Authenticated || Authentication_n::isFailedState(s);
    }
};

// Connection 0 selects the lines of all connections the emulator took. Another number selects one
// session: the reconnection test passes connectionsAccepted() to get the latest. The result is a
// new vector on every call, so iterators that are compared must come from one stored copy.
std::vector<std::string> linesOf(const appliance::ApplianceEmulator& emulator, int connection = 0)
{
    std::vector<std::string> lines;
    for (const auto& c : emulator.commands()) {
        if (connection == 0 || c.connection == connection)
            lines.push_back(c.line);
    }
    return lines;
}

// Compares whole lines over all sessions of the emulator: "AUTH" does not match "AUTH admin ...".
// It does not tell when a line came, so a test that cares about order searches linesOf() itself.
bool received(const appliance::ApplianceEmulator& emulator, const std::string& line)
{
    const auto lines = linesOf(emulator);
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

class ConnDispatcherTest : public ::testing::Test
{
protected:
    // The recorder connects to the dispatcher in its constructor, so the instance has to exist
    // first. Both are in place before a test opens a connection, so no report is missed.
    void SetUp() override
    {
        ConnDispatcher::createInstance(1, "9.9.0", QThread::NormalPriority);
        dispatcher = ConnDispatcher::instance();
        reports = std::make_unique<Reports>(dispatcher);
    }
    // The recorder goes while the dispatcher still exists. The farm is a member and is destroyed
    // after this method, so the emulators are still there to receive the closing "QUIT". Two tests
    // end the dispatcher themselves; for them both calls run a second time, with an empty pointer
    // and with no instance left.
    void TearDown() override
    {
        reports.reset();
        ConnDispatcher::destroyInstance();
        // The idle time is static and would carry over into the next test. With the 300 ms some
        // tests set, a "NOP" could slip in between the lines that other tests count exactly.
        FwConns::setKeepAliveIdle(30000);
    }

    // Returns the new id while the login is still to run; login() waits for its end. The default
    // level 0x3 asks for "modify" (0x1) and "mon_write" (0x2), the names that the login tests find
    // in the "AUTH ReqLevel=" line.
    int open(int index, quint32 level = 0x3, bool autoReconnect = false, const QString& password = "admin")
    {
        return dispatcher->openConnection(QString::fromStdString(ApplianceFarm::address(index)), "admin", password,
                                          level, autoReconnect);
    }
    // Uses EXPECT because gtest's ASSERT macros return without a value and so compile only in
    // functions returning void. The pointer can thus come back null, and the caller has to assert
    // it before use.
    appliance::ApplianceEmulator* add(int index, const std::function<void(appliance::Config&)>& change = {})
    {
        std::string error;
        appliance::ApplianceEmulator* emulator = farm.add(index, change, &error);
        EXPECT_TRUE(emulator) << error;
        return emulator;
    }
    // The wait runs the event loop, through which the dispatcher's reports reach the recorder; a
    // plain sleep would leave the state unchanged. Other connections go on with their logins
    // meanwhile, so waiting for several ids in turn costs about as much as the slowest one.
    State login(int id)
    {
        // A login that does not settle in time is told by the state it is left in.
        static_cast<void>(QTest::qWaitFor([&] { return reports->settled(id); }, LoginWaitMs));
        return reports->stateOf(id);
    }

    ApplianceFarm farm;
    // Borrowed from ConnDispatcher and not owned here. After a test calls destroyInstance() or
    // runs the teardown step, this pointer must no longer be used.
    ConnDispatcher* dispatcher = nullptr;
    std::unique_ptr<Reports> reports;
};

} // namespace

// Follows one session from the login to its closing, so the steps depend on each other: the line
// count holds only because no command was accepted before it, and the checks after
// closeConnection() need the finished login.
TEST_F(ConnDispatcherTest, LoginReachesAuthenticated)
{
    appliance::ApplianceEmulator* emulator = add(0);
    ASSERT_TRUE(emulator);
    const int id = open(0, 0x1 | 0x2 | 0x2000000);
    // Refused while the login runs, and nothing is recorded: the manager's
    // later answers still reach it.
    CommandManager manager(id);
    EXPECT_EQ(manager.send("SYSTEM PROPERTY"), 0u);
    ASSERT_EQ(login(id), Authentication_n::Authenticated);

    EXPECT_EQ(dispatcher->identity(id), QString::fromStdString(ApplianceFarm::serialOf(0)));
    EXPECT_EQ(dispatcher->commandVersion(id), 9);
    EXPECT_EQ(dispatcher->requestedLevel(id), 0x2000003u);
    EXPECT_TRUE(dispatcher->hasLevel(id, 0x2));
    // The two level queries differ: 0x4000000 was not part of the requested 0x2000003 and still is
    // a level of the user, while hasLevel() denies 0x4, which was not requested either.
    EXPECT_TRUE(dispatcher->hasUserLevel(id, 0x4000000));
    EXPECT_FALSE(dispatcher->hasLevel(id, 0x4));
    EXPECT_TRUE(dispatcher->isConnected(id));
    EXPECT_EQ(dispatcher->connectionCount(QString::fromStdString(ApplianceFarm::address(0))), 1);
    EXPECT_EQ(dispatcher->commandVersion(id + 1000), -1);

    const auto lines = linesOf(*emulator);
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[0], "VERSION");
    // rfind() with position 0 can match only at the start, which makes it a "starts with" test.
    // The next check gives the length: 11 characters of prefix and 32 that follow, 43 in all.
    EXPECT_EQ(lines[1].rfind("AUTH admin ", 0), 0u);
    EXPECT_EQ(lines[1].size(), std::string("AUTH admin ").size() + 32);
    EXPECT_EQ(lines[4], "AUTH ReqLevel=modify,mon_write,report");
    EXPECT_EQ(lines[5], "VERSION");
    EXPECT_EQ(lines[6], "SYSTEM PROPERTY");
    EXPECT_TRUE(reports->answers.empty());   // login answers stay inside

    const TavrikResponse answer = manager.sendAndWait("MONITOR STAT");
    EXPECT_TRUE(answer.isOk());
    EXPECT_EQ(answer.commandText(), "MONITOR STAT");
    EXPECT_TRUE(answer.text().contains("uptime=3:04:05:06"));
    // A line feed inside the text would put two commands on the wire under one order, so the whole
    // text is refused. Order number 0 means refused and is not given to an accepted command.
    EXPECT_EQ(manager.send("MONITOR STAT\nQUIT"), 0u);

    // Closing sends "QUIT"; its answer is not delivered.
    const size_t answers = reports->answers.size();
    dispatcher->closeConnection(id);
    ASSERT_TRUE(QTest::qWaitFor([&] { return reports->socket[id] == QAbstractSocket::UnconnectedState; }, 5000));
    EXPECT_EQ(reports->stateOf(id), Authentication_n::ClosingOnRequest);
    EXPECT_EQ(linesOf(*emulator).back(), "QUIT");
    EXPECT_EQ(reports->answers.size(), answers);
    EXPECT_EQ(dispatcher->sendCommand(id, "MONITOR STAT"), 0u);
}

TEST_F(ConnDispatcherTest, ACommandGoesAsThePagesBytes)
{
    // The protocol is the page's 8-bit text (Windows-1252), after the login
    // as during it: "é" is the one byte 0xE9 and "€" 0x80. A line holding a
    // letter the page lacks is refused and nothing of it reaches the appliance.
    appliance::ApplianceEmulator* emulator = add(0);
    ASSERT_TRUE(emulator);
    const int id = open(0);
    ASSERT_EQ(login(id), Authentication_n::Authenticated);
    // An empty expected text stands for a refusal, which works because no case expects an empty
    // line to arrive.
    struct Case {
        QString command;
        std::string received;   // empty: refused
    };
    // A \x escape swallows all hexadecimal digits after it; here a space, a "t" and a quote end
    // the three escapes. A name going on with a letter from a to f would need a split literal. The
    // last case mixes "é", which the page has, with a letter it lacks: one such letter refuses the
    // whole line.
    const Case cases[] = {
        {QStringLiteral("MONITOR FLUSH USER \"José Château €\""), "MONITOR FLUSH USER \"Jos\xe9 Ch\xe2teau \x80\""},
        {QStringLiteral("MONITOR FLUSH USER \"Склад Łódź\""), ""},
        {QStringLiteral("MONITOR FLUSH USER \"王 é\""), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command.toStdString());
        // Counted before sending, as the emulator also holds the login lines. In a refused case
        // the total may grow by one, the "MONITOR STAT" sent afterwards; a second new line would
        // mean that part of the refused command went out.
        const size_t before = linesOf(*emulator).size();
        const quint32 order = dispatcher->sendCommand(id, c.command);
        if (c.received.empty()) {
            EXPECT_EQ(order, 0u);
            // A command sent after it is the next line the appliance receives.
            ASSERT_TRUE(CommandManager(id).sendAndWait(QStringLiteral("MONITOR STAT")).isOk());
            const auto lines = linesOf(*emulator);
            ASSERT_EQ(lines.size(), before + 1);
            EXPECT_EQ(lines.back(), "MONITOR STAT");
        } else {
            EXPECT_NE(order, 0u);
            // An order number says that the command was accepted, not that it has arrived, so the
            // emulator's list needs a wait before its last line is read.
            ASSERT_TRUE(QTest::qWaitFor([&] { return linesOf(*emulator).size() > before; }, LoginWaitMs));
            EXPECT_EQ(linesOf(*emulator).back(), c.received);
        }
    }
}

// No event loop runs between opening and closing, so the first connection is closed before the
// test has waited for anything. The second one, to the same appliance, serves as a marker: once it
// is logged in, a count of 1 shows that the first did not connect.
TEST_F(ConnDispatcherTest, ClosedBeforeItStartsNeverConnects)
{
    appliance::ApplianceEmulator* emulator = add(1);
    ASSERT_TRUE(emulator);
    const int id = open(1);
    dispatcher->closeConnection(id);
    const int other = open(1);
    ASSERT_EQ(login(other), Authentication_n::Authenticated);
    EXPECT_EQ(emulator->connectionsAccepted(), 1);
    EXPECT_FALSE(dispatcher->isConnected(id));
}

// Each case spoils one step of the login, in the emulator's settings or in the credentials, and
// expects the state that names this step. All of them must also end with the socket closed, not
// just with a failed state.
TEST_F(ConnDispatcherTest, LoginFaultsGiveTheirStates)
{
    // Declared before the cases because one of them captures it by reference; the directory and
    // its file have to exist while the emulator of that case reads them.
    QTemporaryDir otherSerial;
    writeFile(otherSerial.filePath("system-property.txt"),
              "command: SYSTEM PROPERTY\n101 code=00000000 msg=\"Begin\"\n[Result]\nSerialNumber=OTHER\n.\n"
              "100 code=00000000 msg=\"Ok\"\n");
    using appliance::Config;
    // The trailing members have defaults, so a case lists them only to differ. The order matters,
    // as the password comes before the login: {"wrong password", {}, LoginRefused, "wrong"}
    // changes the password alone. An empty function leaves the emulator as it is.
    struct Case {
        const char* name;
        std::function<void(Config&)> change;
        State expected;
        QString password = "admin";
        QString login = "admin";
    };
    const Case cases[] = {
        {"unknown protocol", [](Config& c) { c.protocol = "5"; }, Authentication_n::UnknownProtocol},
        {"protocol not a number", [](Config& c) { c.protocol = "x"; }, Authentication_n::UnknownProtocol},
        {"line feed in the login", {}, Authentication_n::AuthenticationError, "admin", "admin\nQUIT"},
        {"nonce content", [](Config& c) { c.signatureFault = appliance::SignatureFault::OtherContent; },
         Authentication_n::SignatureRefused},
        {"no signature", [](Config& c) { c.signatureFault = appliance::SignatureFault::Missing; },
         Authentication_n::SignatureRefused},
        {"untrusted signer", [](Config& c) { c.signatureFault = appliance::SignatureFault::Stranger; },
         Authentication_n::SignatureRefused},
        {"202", [](Config& c) { c.loginFault = appliance::LoginFault{appliance::LoginStep::Exponent, 202}; },
         Authentication_n::LoginRefused},
        {"205", [](Config& c) { c.loginFault = appliance::LoginFault{appliance::LoginStep::Rights, 205}; },
         Authentication_n::NotEnoughPrivilege},
        {"wrong password", {}, Authentication_n::LoginRefused, "wrong"},
        {"serial differs from the signer",
         [&](Config& c) { c.fixtures = otherSerial.path().toStdString(); }, Authentication_n::AuthenticationError},
    };
    // Every case gets an appliance of its own, indexes 10 to 19 for the ten cases, because the
    // fault is given when the emulator is added. A new case moves the upper end and must not run
    // into indexes used elsewhere in this test.
    int index = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(add(index, c.change));
        // Calls the dispatcher directly because open() fixes the login name to "admin", and one
        // case needs a name with a line feed in it.
        const int id = dispatcher->openConnection(QString::fromStdString(ApplianceFarm::address(index)), c.login,
                                                  c.password, 0x3, false);
        EXPECT_EQ(login(id), c.expected);
        EXPECT_TRUE(QTest::qWaitFor([&] { return reports->socket[id] == QAbstractSocket::UnconnectedState; },
                                    LoginWaitMs));
        ++index;
    }
}

TEST_F(ConnDispatcherTest, TheHostTextIsReadAsEveryProgramOfTheSuiteReadsIt)
{
    // Two appliances that a leading zero tells apart: read in decimal, ".010"
    // is the first; read as octal, it would be the second.
    appliance::ApplianceEmulator* ten = add(9);
    appliance::ApplianceEmulator* eight = add(7);
    ASSERT_TRUE(ten && eight);
    const std::string tenAddress = ApplianceFarm::address(9);
    const std::string base = tenAddress.substr(0, tenAddress.rfind('.') + 1);
    // The test depends on this numbering: "010" is 10 in decimal and 8 in octal, so index 7 must
    // be the address ending in 8. Otherwise a wrong reading would reach nobody and the check on
    // the second appliance would prove nothing.
    ASSERT_EQ(ApplianceFarm::address(7), base + "8");
    struct Case {
        std::string text;
        appliance::ApplianceEmulator* reaches;   // none: refused before any look-up
    };
    const Case cases[] = {
        {base + "010", ten},
        {tenAddress, ten},
        {base.substr(0, base.find('.')) + ".0x0.0x0.010", nullptr},   // hexadecimal parts
        {"0x7f000001", nullptr},
        {"bad host", nullptr},
    };
    const auto connections = [](const appliance::ApplianceEmulator& emulator) {
        return emulator.connectionsAccepted();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Several cases reach the same appliance, so its count is compared with the value before
        // the case and not with a fixed number.
        const int tenBefore = connections(*ten);
        const int id = dispatcher->openConnection(QString::fromStdString(c.text), "admin", "admin", 0x3, false);
        if (c.reaches) {
            EXPECT_EQ(login(id), Authentication_n::Authenticated);
            EXPECT_GT(connections(*ten), tenBefore);
            // The next case logs in to the same appliance. A session left open would have the same
            // identity, and the new login would end as MultipleConnection instead of
            // Authenticated.
            dispatcher->closeConnection(id);
            EXPECT_TRUE(QTest::qWaitFor(
                [&] { return reports->socket[id] == QAbstractSocket::UnconnectedState; }, LoginWaitMs));
        } else {
            EXPECT_TRUE(QTest::qWaitFor([&] { return reports->errors.count(id) > 0; }, LoginWaitMs));
            EXPECT_EQ(reports->errors[id], QAbstractSocket::HostNotFoundError);
            EXPECT_EQ(connections(*ten), tenBefore);
        }
        EXPECT_EQ(connections(*eight), 0);
    }
}

// A connection is found by the address it reached, whatever form the text
// that opened it or the text looked for took.
TEST_F(ConnDispatcherTest, AConnectionIsFoundByTheAddressReached)
{
    ASSERT_TRUE(add(9));
    const std::string address = ApplianceFarm::address(9);
    const std::string base = address.substr(0, address.rfind('.') + 1);
    ASSERT_EQ(address, base + "10");
    std::string padded;   // every part written with three digits
    // Pads every part to three digits, so that a last part of "10" becomes "010" and a part of "1"
    // becomes "001". All parts then have a form that an octal reading would take for other
    // numbers.
    for (const QString& part : QString::fromStdString(address).split('.'))
        padded += (padded.empty() ? "" : ".") + part.rightJustified(3, '0').toStdString();
    const int id = dispatcher->openConnection(QString::fromStdString(base + "010"), "admin", "admin", 0x3, false);
    ASSERT_EQ(login(id), Authentication_n::Authenticated);
    struct Case {
        std::string text;
        int count;
    };
    // One connection is open throughout, so the count is 1 for each spelling of its address and 0
    // for the rest. "0x0a" is 10 as well, yet it counts 0, because the form is not accepted at
    // all.
    const Case cases[] = {
        {base + "010", 1},
        {address, 1},
        {padded, 1},
        {base + "8", 0},              // another address
        {base + "0x0a", 0},           // a form no program of the suite reads
        {"bad host", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(dispatcher->connectionCount(QString::fromStdString(c.text)), c.count);
    }
    dispatcher->closeConnection(id);
}

TEST_F(ConnDispatcherTest, SecondConnectionWithTheSameIdentityIsRefused)
{
    ASSERT_TRUE(add(30));
    // The address differs and only the serial is copied, so the refusal rests on the identity
    // learnt in the login and not on the address. The first login is awaited before the second
    // connection opens; with both under way it would be open which of them is refused.
    ASSERT_TRUE(add(31, [](appliance::Config& c) { c.serial = ApplianceFarm::serialOf(30); }));
    const int first = open(30);
    ASSERT_EQ(login(first), Authentication_n::Authenticated);
    const int second = open(31);
    EXPECT_EQ(login(second), Authentication_n::MultipleConnection);
    EXPECT_TRUE(dispatcher->isConnected(first));
}

TEST_F(ConnDispatcherTest, RightsRequestFollowsTheCommandVersion)
{
    struct Case {
        int commandVersion;
        quint32 requested;
        const char* line;
    };
    // The same request gives different lines. For 0x1 | 0x8 | 0x400000 | 0x2000000, version 8
    // names "modify,log_read" and version 9 adds "report". Version 5 knows "other" for 0x8 but has
    // no "report", so a request for 0x2000000 alone leaves nothing to name and the line is a bare
    // "AUTH".
    const Case cases[] = {
        {5, 0x1 | 0x8 | 0x2000000, "AUTH ReqLevel=modify,other"},
        {5, 0x2000000, "AUTH"},
        {8, 0x1 | 0x8 | 0x400000 | 0x2000000, "AUTH ReqLevel=modify,log_read"},
        {9, 0x1 | 0x8 | 0x400000 | 0x2000000, "AUTH ReqLevel=modify,log_read,report"},
    };
    int index = 40;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        appliance::ApplianceEmulator* emulator =
            add(index, [&](appliance::Config& config) { config.commandVersion = c.commandVersion; });
        ASSERT_TRUE(emulator);
        const int id = open(index, c.requested);
        ASSERT_EQ(login(id), Authentication_n::Authenticated);
        // Guards the index below: the rights line is the fifth line of a login, as in the test of
        // the whole sequence.
        ASSERT_GE(linesOf(*emulator).size(), 5u);
        EXPECT_EQ(linesOf(*emulator)[4], c.line);
        ++index;
    }
}

TEST_F(ConnDispatcherTest, KeepaliveAfterIdleTime)
{
    // Set before the connection opens, so that the short idle time holds for it from the start.
    FwConns::setKeepAliveIdle(300);
    appliance::ApplianceEmulator* emulator = add(50);
    ASSERT_TRUE(emulator);
    const int id = open(50);
    ASSERT_EQ(login(id), Authentication_n::Authenticated);
    ASSERT_TRUE(QTest::qWaitFor([&] { return received(*emulator, "NOP"); }, 5000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !reports->answers.empty(); }, 5000));
    // No caller asked for the keep-alive, so its answer carries order id 0. This tells it from a
    // "NOP" sent through a CommandManager, which gets an order number of its own.
    EXPECT_EQ(reports->answers.front().orderId(), 0u);
    EXPECT_EQ(reports->answers.front().commandText(), "NOP");
}

TEST_F(ConnDispatcherTest, KeepaliveAnswersThatComeLateOrNever)
{
    // A keep-alive's answer is read with those of the other connections, not
    // as it comes: an order queued behind it still goes out once it is read,
    // and an appliance that closes or falls silent instead is still left.
    using appliance::FaultKind;
    struct Case {
        const char* name;
        FaultKind kind;
        int value;
        int error;   // -1: the connection stays and answers the command queued behind
    };
    const Case cases[] = {
        {"late answer, a command behind it", FaultKind::Delay, 500, -1},
        {"closed instead of an answer", FaultKind::Drop, 0, QAbstractSocket::RemoteHostClosedError},
        {"no answer", FaultKind::NeverAnswer, 0, QAbstractSocket::SocketTimeoutError},
    };
    FwConns::setKeepAliveIdle(300);
    // The shortened time-out is meant for the keep-alive alone. The normal value is saved here and
    // set again before each login, because the previous round has left 2000 behind.
    const int loginTimeout = FwConns::orderTimeout();
    int index = 55;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        appliance::ApplianceEmulator* emulator =
            add(index, [&c](appliance::Config& config) { config.faults.push_back({"NOP", c.kind, c.value}); });
        ASSERT_TRUE(emulator);
        dispatcher->setOrderTimeout(loginTimeout);
        const int id = open(index++);
        ASSERT_EQ(login(id), Authentication_n::Authenticated);
        dispatcher->setOrderTimeout(2000);
        ASSERT_TRUE(QTest::qWaitFor([&] { return received(*emulator, "NOP"); }, 5000));
        // QAbstractSocket's codes for known errors start at 0, so a value from 0 on names the
        // error that must end the connection, and -1 is free to mean that it stays.
        if (c.error >= 0) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return reports->socket[id] == QAbstractSocket::UnconnectedState; },
                                        10000));
            EXPECT_EQ(reports->errors[id], c.error);
            continue;
        }
        // Done while the "NOP" has arrived but its answer is still held back, so the list then
        // holds exactly two entries: the late keep-alive answer and the one to the command queued
        // behind it.
        reports->answers.clear();
        const TavrikResponse status = CommandManager(id).sendAndWait("MONITOR STAT");
        EXPECT_TRUE(status.isOk());
        EXPECT_EQ(status.commandText(), "MONITOR STAT");
        ASSERT_EQ(reports->answers.size(), 2u);
        EXPECT_EQ(reports->answers[0].commandText(), "NOP");
        EXPECT_EQ(reports->answers[1].commandText(), "MONITOR STAT");
        EXPECT_TRUE(dispatcher->isConnected(id));
    }
}

TEST_F(ConnDispatcherTest, ASlotMayWaitForAnotherAnswer)
{
    // The events of the communication thread come in batches: a slot that
    // waits for a second answer gets it meanwhile, and every report still
    // comes in the order it was made.
    ASSERT_TRUE(add(58));
    const int id = open(58);
    ASSERT_EQ(login(id), Authentication_n::Authenticated);
    TavrikResponse nested;
    QObject context;
    // Qt calls slots in the order they were connected, so the recorder has stored "MONITOR STAT"
    // before this one starts its nested wait. That is why the recorded order can be checked below.
    QObject::connect(dispatcher, &ConnDispatcher::commandResponse, &context,
                     [&](int, const TavrikResponse& answer) {
                         // The nested answer comes through this same signal. Without the test on
                         // the command text, the slot would answer its own answer with another
                         // command and never finish.
                         if (answer.commandText() == "MONITOR STAT")
                             nested = CommandManager(id).sendAndWait("SYSTEM PROPERTY");
                     });
    ASSERT_NE(dispatcher->sendCommand(id, "MONITOR STAT"), 0u);
    ASSERT_TRUE(QTest::qWaitFor([&] { return nested.isOk(); }, 10000));
    EXPECT_EQ(nested.commandText(), "SYSTEM PROPERTY");
    ASSERT_EQ(reports->answers.size(), 2u);
    EXPECT_EQ(reports->answers[0].commandText(), "MONITOR STAT");
    EXPECT_EQ(reports->answers[1].commandText(), "SYSTEM PROPERTY");
}

TEST_F(ConnDispatcherTest, IdleConnectionGetsItsKeepaliveWhileAnotherIsBusy)
{
    FwConns::setKeepAliveIdle(300);
    appliance::ApplianceEmulator* busy = add(51);
    appliance::ApplianceEmulator* idle = add(52);
    ASSERT_TRUE(busy && idle);
    const int busyId = open(51);
    const int idleId = open(52);
    ASSERT_EQ(login(busyId), Authentication_n::Authenticated);
    ASSERT_EQ(login(idleId), Authentication_n::Authenticated);
    // Each answer on the busy connection sends the next command, so that its
    // socket is never quiet for long; the idle one still has its turn.
    QObject poller;
    // Keeps the busy connection going with one command at a time: an answer triggers the next one.
    // The id check matters, since the idle connection's keep-alive answer arrives here too and
    // must not start a second chain.
    QObject::connect(dispatcher, &ConnDispatcher::commandResponse, &poller, [&](int id, const TavrikResponse&) {
        if (id == busyId)
            dispatcher->sendCommand(busyId, "MONITOR STAT");
    });
    ASSERT_NE(dispatcher->sendCommand(busyId, "MONITOR STAT"), 0u);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return std::any_of(reports->answers.begin(), reports->answers.end(), [](const TavrikResponse& answer) {
                return answer.commandText() == "NOP" && answer.orderId() == 0;
            });
        },
        5000));
    // The recorded answers hold no connection id, so the emulators have to show which appliance
    // got the "NOP". The count after it makes sure that the chain really ran; had it stopped after
    // one command, the busy connection would have been idle as well.
    EXPECT_TRUE(received(*idle, "NOP"));
    EXPECT_FALSE(received(*busy, "NOP"));
    const std::vector<std::string> busyLines = linesOf(*busy);
    EXPECT_GT(std::count(busyLines.begin(), busyLines.end(), "MONITOR STAT"), 1);
}

TEST_F(ConnDispatcherTest, UploadsGoThroughTheProtectedStream)
{
    FwConns::setKeepAliveIdle(300);
    appliance::ApplianceEmulator* emulator = add(60);
    ASSERT_TRUE(emulator);
    const int id = open(60);
    ASSERT_EQ(login(id), Authentication_n::Authenticated);
    QTemporaryDir dir;
    QByteArray content;
    // Repeats the alphabet up to exactly 12161 bytes, so a byte lost or doubled on the way shifts
    // everything after it and fails the comparison.
    for (int i = 0; content.size() < 12161; ++i)
        content += char('a' + i % 26);
    writeFile(dir.filePath("up.cfg"), content);

    CommandManager manager(id);
    const TavrikResponse request = manager.sendAndWait("CONFIG FILE UPLOAD up.cfg");
    ASSERT_TRUE(request.isUploadRequest());
    // The appliance waits for the file: no keep-alive goes out meanwhile,
    // however long the caller takes to send it.
    QTest::qWait(800);
    const std::vector<std::string> lines = linesOf(*emulator);
    // The search for "NOP" starts at the request, because a keep-alive between the login and the
    // request is allowed. The wait of 800 ms covers more than two idle times of 300 ms, so one
    // sent during the upload would have shown up.
    const auto asked = std::find(lines.begin(), lines.end(), "CONFIG FILE UPLOAD up.cfg");
    ASSERT_NE(asked, lines.end());
    EXPECT_EQ(std::find(asked, lines.end(), "NOP"), lines.end());
    const TavrikResponse done = manager.sendFileAndWait(dir.filePath("up.cfg"), "up.cfg");
    EXPECT_TRUE(done.isOk());
    // The answer to an upload carries the file's name as its command text, not the "CONFIG FILE
    // UPLOAD" line that asked for it.
    EXPECT_EQ(done.commandText(), "up.cfg");
    const auto uploads = emulator->uploads();
    ASSERT_EQ(uploads.size(), 1u);
    EXPECT_TRUE(uploads[0].crcOk);
    EXPECT_EQ(QByteArray::fromStdString(uploads[0].content), content);
}

// Another caller's command queued while the appliance waits for a file
// goes out after the upload, not as the file's first line.
TEST_F(ConnDispatcherTest, AnotherCallersCommandWaitsForTheUpload)
{
    appliance::ApplianceEmulator* emulator = add(62);
    ASSERT_TRUE(emulator);
    const int id = open(62);
    ASSERT_EQ(login(id), Authentication_n::Authenticated);
    CommandManager uploader(id);
    CommandManager other(id);
    ASSERT_TRUE(uploader.sendAndWait("CONFIG FILE UPLOAD none.cfg").isUploadRequest());
    TavrikResponse otherAnswer;
    bool answered = false;
    // A manager passes on the answers to its own commands only, so this slot does not see the
    // uploader's. The flag is needed because the answer may come during the uploader's blocking
    // wait below, before this test starts waiting for it.
    QObject::connect(&other, &CommandManager::commandResponse, &other, [&](const TavrikResponse& response, quint32) {
        otherAnswer = response;
        answered = true;
    });
    ASSERT_NE(other.send("SYSTEM PROPERTY"), 0u);
    // Gives the queued command time to go out too early. Without the pause, the "." could follow
    // at once and hide a command that was not held back.
    QTest::qWait(200);
    // Each gets its own answer: the "." its refusal, the other its properties.
    const TavrikResponse cancelled = uploader.sendAndWait(".");
    ASSERT_TRUE(cancelled.hasAnswer());
    EXPECT_EQ(cancelled.lines().first().message(), "No file received");
    ASSERT_TRUE(QTest::qWaitFor([&] { return answered; }, 5000));
    EXPECT_EQ(otherAnswer.commandText(), "SYSTEM PROPERTY");
    EXPECT_TRUE(otherAnswer.isOk());
    EXPECT_TRUE(otherAnswer.text().contains("Model=")) << otherAnswer.text().toStdString();
    const std::vector<std::string> lines = linesOf(*emulator);
    const auto asked = std::find(lines.begin(), lines.end(), "CONFIG FILE UPLOAD none.cfg");
    ASSERT_NE(asked, lines.end());
    ASSERT_NE(asked + 1, lines.end());
    EXPECT_EQ(*(asked + 1), ".");
    // Counted from the request, the "." is at distance 1 and the held command at 2. The search
    // can't start at the beginning, as the login has sent a "SYSTEM PROPERTY" of its own.
    EXPECT_EQ(std::find(asked, lines.end(), "SYSTEM PROPERTY") - asked, 2);
    EXPECT_TRUE(emulator->uploads().empty());
}

// After the appliance's "102" it waits for the file: an empty one goes as
// its header and ".", one that vanished after it was chosen as the "." alone,
// and either way the session goes on.
TEST_F(ConnDispatcherTest, AnEmptyOrVanishedFileStillEndsTheUpload)
{
    appliance::ApplianceEmulator* emulator = add(61);
    ASSERT_TRUE(emulator);
    const int id = open(61);
    ASSERT_EQ(login(id), Authentication_n::Authenticated);
    FwConns::setOrderTimeout(5000); // a stuck upload ends the connection instead of answering
    QTemporaryDir dir;
    writeFile(dir.filePath("empty.cfg"), "");
    CommandManager manager(id);

    ASSERT_TRUE(manager.sendAndWait("CONFIG FILE UPLOAD empty.cfg").isUploadRequest());
    const TavrikResponse empty = manager.sendFileAndWait(dir.filePath("empty.cfg"), "empty.cfg");
    EXPECT_TRUE(empty.isOk());
    EXPECT_EQ(empty.commandText(), "empty.cfg");
    ASSERT_EQ(emulator->uploads().size(), 1u);
    EXPECT_EQ(emulator->uploads()[0].name, "empty.cfg");
    EXPECT_EQ(emulator->uploads()[0].content, "");
    EXPECT_TRUE(emulator->uploads()[0].crcOk); // the all-ones checksum of an empty file
    // Shows that the stream is in step again: had the appliance still been waiting for file data,
    // it would have taken this line as content and the answer would be missing.
    EXPECT_TRUE(manager.sendAndWait("NOP").isOk());

    ASSERT_TRUE(manager.sendAndWait("CONFIG FILE UPLOAD gone.cfg").isUploadRequest());
    // This file was not created in the directory, which stands for one that vanished after it was
    // chosen. The call still has to end the upload on the wire, and the list of uploads must stay
    // at one entry.
    const TavrikResponse vanished = manager.sendFileAndWait(dir.filePath("gone.cfg"), "gone.cfg");
    EXPECT_FALSE(vanished.isOk());
    EXPECT_EQ(vanished.commandText(), "gone.cfg");
    EXPECT_TRUE(received(*emulator, "."));
    EXPECT_EQ(emulator->uploads().size(), 1u);
    EXPECT_TRUE(manager.sendAndWait("NOP").isOk());
    EXPECT_EQ(reports->stateOf(id), Authentication_n::Authenticated);
}

TEST_F(ConnDispatcherTest, FiftyAppliancesOneThread)
{
    constexpr int Count = 50;
    // Counted in seconds; the pending report further down repeats the same 1. It is set before a
    // connection opens, so that it holds for all of them.
    dispatcher->communicationThread()->setReconnectDelay(1);
    std::vector<appliance::ApplianceEmulator*> emulators;
    std::vector<int> ids;
    // All connections open before the first login is awaited, so the fifty logins overlap instead
    // of running one after another. The last argument turns on automatic reconnection, which the
    // lost appliance below needs.
    for (int i = 0; i < Count; ++i) {
        emulators.push_back(add(100 + i));
        ASSERT_TRUE(emulators.back());
        ids.push_back(open(100 + i, 0x3, true));
    }
    for (int id : ids)
        ASSERT_EQ(login(id), Authentication_n::Authenticated) << id;

    // Two managers on one connection each get only their own answers, in order.
    CommandManager first(ids[1]);
    CommandManager second(ids[1]);
    std::vector<std::pair<QString, quint32>> firstGot, secondGot;
    QObject::connect(&first, &CommandManager::commandResponse,
                     [&](const TavrikResponse& r, quint32 t) { firstGot.emplace_back(r.commandText(), t); });
    QObject::connect(&second, &CommandManager::commandResponse,
                     [&](const TavrikResponse& r, quint32 t) { secondGot.emplace_back(r.commandText(), t); });
    // The two managers take turns on one connection. Each must get its own two answers with the
    // numbers send() returned, a and c for the first, b and d for the second, so the shared queue
    // mixes up neither owner nor order.
    const quint32 a = first.send("MONITOR STAT");
    const quint32 b = second.send("SYSTEM PROPERTY");
    const quint32 c = first.send("NOP");
    const quint32 d = second.send("MONITOR STAT");
    ASSERT_TRUE(QTest::qWaitFor([&] { return firstGot.size() == 2 && secondGot.size() == 2; }, 10000));
    EXPECT_EQ(firstGot, (std::vector<std::pair<QString, quint32>>{{"MONITOR STAT", a}, {"NOP", c}}));
    EXPECT_EQ(secondGot, (std::vector<std::pair<QString, quint32>>{{"SYSTEM PROPERTY", b}, {"MONITOR STAT", d}}));

    // A lost appliance comes back under a new id after the delay, with a full login.
    const int lost = ids[7];
    emulators[7]->stop();
    // The state change and the pending reconnection come as two reports.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return reports->socket[lost] == QAbstractSocket::UnconnectedState && reports->reconnectPending[lost] > 0;
    }, 10000));
    EXPECT_EQ(reports->reconnectPending[lost], 1);
    ASSERT_TRUE(emulators[7]->start());
    ASSERT_TRUE(QTest::qWaitFor([&] { return reports->newIds.count(lost) > 0; }, 10000));
    const int renewed = reports->newIds[lost];
    EXPECT_NE(renewed, lost);
    ASSERT_EQ(login(renewed), Authentication_n::Authenticated);
    // Takes the lines of the latest connection alone. With those of the first session included,
    // the front "VERSION" would be the old one and would say nothing about the new login.
    const auto again = linesOf(*emulators[7], emulators[7]->connectionsAccepted());
    ASSERT_FALSE(again.empty());
    EXPECT_EQ(again.front(), "VERSION");
    EXPECT_EQ(again.back(), "SYSTEM PROPERTY");

    // Quitting sends "QUIT" to all and returns promptly.
    reports.reset();
    QElapsedTimer quitting;
    quitting.start();
    ConnDispatcher::destroyInstance();
    // Five seconds for fifty open connections leaves a tenth of a second for each, so a wait per
    // connection of any length would break this limit.
    EXPECT_LT(quitting.elapsed(), 5000);
    for (auto* emulator : emulators)
        EXPECT_TRUE(received(*emulator, "QUIT"));
}

TEST_F(ConnDispatcherTest, ShutdownStepEndsTheDispatcher)
{
    appliance::ApplianceEmulator* emulator = add(70);
    ASSERT_TRUE(emulator);
    ASSERT_EQ(login(open(70)), Authentication_n::Authenticated);
    reports.reset();
    // Uses the program's own shutdown step instead of destroyInstance(), to check that the step
    // both clears the instance and still says "QUIT" to the appliance.
    runTeardownStep(TeardownStep::ConnectionDispatcher);
    EXPECT_EQ(ConnDispatcher::instance(), nullptr);
    EXPECT_TRUE(received(*emulator, "QUIT"));
}

TEST_F(ConnDispatcherTest, FaultyAnswersOfALoggedInSession)
{
    using appliance::FaultKind;
    auto withFault = [](const char* command, FaultKind kind) {
        // Captures by copy, since the returned function is used after this helper has ended. The
        // command is kept as a pointer, which holds because the callers pass string literals.
        return [=](appliance::Config& c) { c.faults.push_back({command, kind, 0}); };
    };
    QTemporaryDir dir;

    // A line that is no status line is an answer that is not ok.
    ASSERT_TRUE(add(90, withFault("MONITOR STAT", FaultKind::Malformed)));
    const int malformed = open(90);
    ASSERT_EQ(login(malformed), Authentication_n::Authenticated);
    const TavrikResponse noStatus = CommandManager(malformed).sendAndWait("MONITOR STAT");
    // One line that can't be read as a status still counts as an answer, and the session goes on.
    // The lost connection further down differs in that its answer has no lines at all.
    EXPECT_EQ(noStatus.lines().size(), 1);
    EXPECT_FALSE(noStatus.isOk());
    EXPECT_TRUE(dispatcher->isConnected(malformed));

    // Downloads are saved only with the right checksum.
    ASSERT_TRUE(add(91, withFault("CONFIG FILE DOWNLOAD global.ini", FaultKind::BadCrc)));
    const int badCrc = open(91);
    ASSERT_EQ(login(badCrc), Authentication_n::Authenticated);
    const TavrikResponse bad = CommandManager(badCrc).sendAndWait("CONFIG FILE DOWNLOAD global.ini");
    ASSERT_TRUE(bad.isBase64File());
    EXPECT_FALSE(bad.saveToFile(dir.filePath("bad.ini"), false));
    EXPECT_FALSE(QFile::exists(dir.filePath("bad.ini")));
    // The counterpart without a fault: the same command and the same saving succeed here, so the
    // refusal above comes from the checksum and not from the way the file is saved.
    ASSERT_TRUE(add(94));
    const int fine = open(94);
    ASSERT_EQ(login(fine), Authentication_n::Authenticated);
    const TavrikResponse good = CommandManager(fine).sendAndWait("CONFIG FILE DOWNLOAD global.ini");
    EXPECT_TRUE(good.saveToFile(dir.filePath("good.ini"), false));
    EXPECT_EQ(readFile(dir.filePath("good.ini")),
              readFile(QString::fromStdString(appliance::ApplianceEmulator::defaultFixtures()) + "/files/global.ini"));

    // A connection lost while a blocking send waits gives an empty answer.
    ASSERT_TRUE(add(92, withFault("MONITOR STAT", FaultKind::Drop)));
    const int dropped = open(92);
    ASSERT_EQ(login(dropped), Authentication_n::Authenticated);
    const TavrikResponse lost = CommandManager(dropped).sendAndWait("MONITOR STAT");
    EXPECT_TRUE(lost.lines().isEmpty());
    EXPECT_FALSE(lost.isOk());

    // An order without progress for the order time-out ends the connection.
    dispatcher->setOrderTimeout(1000);
    ASSERT_TRUE(add(93, withFault("MONITOR STAT", FaultKind::NeverAnswer)));
    const int mute = open(93);
    ASSERT_EQ(login(mute), Authentication_n::Authenticated);
    const TavrikResponse none = CommandManager(mute).sendAndWait("MONITOR STAT");
    EXPECT_FALSE(none.isOk());
    EXPECT_EQ(reports->errors[mute], QAbstractSocket::SocketTimeoutError);
    EXPECT_TRUE(QTest::qWaitFor([&] { return reports->socket[mute] == QAbstractSocket::UnconnectedState; }, 5000));
}

TEST_F(ConnDispatcherTest, AHostileApplianceIsLeftWithinTheOrderTimeout)
{
    // An answer that never ends, or whose bytes come far more often than the
    // order time-out, before or after the login: the time-out counts from the
    // order's start, so the connection ends by then (or earlier, once an
    // answer holds more than it may), however the bytes keep coming. Before
    // the login ended an answer is the greeting or a login step, a few KiB:
    // one of more is left at 64 KiB, so that the monitor never holds more of
    // it.
    using appliance::FaultKind;
    struct Case {
        const char* name;
        const char* command;
        FaultKind kind;
        int value;
        bool beforeLogin;
    };
    const Case cases[] = {
        {"endless body before the login", "VERSION", FaultKind::EndlessBody, 0, true},
        {"10 MB line before the login", "VERSION", FaultKind::Oversized, 10 << 20, true},
        {"endless body to the nonce", "AUTH {login} {nonce}", FaultKind::EndlessBody, 0, true},
        {"drip before the login", "VERSION", FaultKind::Drip, 50, true},
        {"endless body", "MONITOR STAT", FaultKind::EndlessBody, 0, false},
        {"10 MB line", "MONITOR STAT", FaultKind::Oversized, 10 << 20, false},
        {"drip", "MONITOR STAT", FaultKind::Drip, 50, false},
    };
    constexpr int TimeoutMs = 2000;
    constexpr qint64 LoginLimit = 64 << 10;
    dispatcher->setOrderTimeout(TimeoutMs);
    std::map<int, qint64> bytesRead;
    QObject context;
    QObject::connect(dispatcher, &ConnDispatcher::socketBytesRead, &context,
                     [&bytesRead](int id, qint64 bytes, bool) { bytesRead[id] += bytes; });
    // What a whole login reads: the answers before a hostile one of the login
    // (the greeting, a login step) hold no more.
    ASSERT_TRUE(add(99));
    const int clean = open(99);
    ASSERT_EQ(login(clean), Authentication_n::Authenticated);
    const qint64 loginBytes = bytesRead[clean];
    ASSERT_GT(loginBytes, 0);
    int index = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const bool beforeLogin = c.beforeLogin;
        ASSERT_TRUE(add(index, [&](appliance::Config& config) { config.faults.push_back({c.command, c.kind, c.value}); }));
        const int id = open(index++);
        // A fault in the login strikes by itself as soon as the connection opens. The other cases
        // need a finished login first and then the command that sets off the fault.
        if (!beforeLogin) {
            ASSERT_EQ(login(id), Authentication_n::Authenticated);
            dispatcher->sendCommand(id, QStringLiteral("MONITOR STAT"));
        }
        // A time-out that each byte put off would never come, the drip's bytes
        // coming forty times within it: the wait only keeps such a fault from
        // hanging the test.
        ASSERT_TRUE(QTest::qWaitFor([&] { return reports->errors.count(id) > 0; }, 60000));
        const int error = reports->errors.at(id);
        // Either error is right, depending on what comes first: the 2000 ms limit for the slow
        // drip, or the size limit when data pours in quickly.
        EXPECT_TRUE(error == QAbstractSocket::SocketTimeoutError || error == QAbstractSocket::SocketResourceError)
            << error;
        if (beforeLogin) {
            // The hostile answer may follow good ones of the same login, so the bound is a whole
            // login's bytes plus 64 << 10, or 65536. The 10 MB line, 10485760 bytes, would go far
            // beyond it if it were read to the end.
            EXPECT_LE(bytesRead[id], loginBytes + LoginLimit);
        }
        EXPECT_TRUE(QTest::qWaitFor([&] { return reports->socket[id] == QAbstractSocket::UnconnectedState; }, 5000));
    }
}

TEST(ConnDispatcherLimits, OpenFileLimitIsRaisedToTheHardLimit)
{
    rlimit before{};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &before), 0);
    rlimit lowered = before;
    // The soft limit may not exceed the hard one, or setrlimit() fails, hence the smaller of the
    // two. With a hard limit of 256 or less nothing is left to raise, and the check below still
    // holds.
    lowered.rlim_cur = std::min<rlim_t>(before.rlim_max, 256);
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &lowered), 0);
    ConnDispatcher::createInstance(1, "9.9.0", QThread::NormalPriority);
    rlimit now{};
    // EXPECT and not ASSERT, so that a failure doesn't return early: the instance must still be
    // destroyed and the old limit restored, as both belong to the whole process and would affect
    // the tests after this one.
    EXPECT_EQ(getrlimit(RLIMIT_NOFILE, &now), 0);
    EXPECT_EQ(now.rlim_cur, before.rlim_max);
    ConnDispatcher::destroyInstance();
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &before), 0);
}
