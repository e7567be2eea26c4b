/*
 * Runs the log database layer against a real PostgreSQL server and checks connection failures,
 * lost connections, cancelling, appliance selection and the seeding tool. Tests of the fixture
 * start with a connected layer, while the connection tests build their own because they vary port,
 * database or password. The server comes from one shared accessor, so roles, tables and rows made
 * by one test can be met by another. That is why a changed password is put back and the seeding
 * tool's rows carry their own name prefix.
 */
#include "logdesk/data/LogDatabaseSeed.h"
#include "logdesk/data/dmBddFwLogsPgSql.h"
#include "tests/pgserver/TestPgServer.h"

#include "compo/FNewWaitForm.h"
#include "tests/support/RefusedPort.h"

#include <QApplication>
#include <QProcess>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

namespace {

using pgserver::TestPgServer;

class LogDatabaseTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto& server = TestPgServer::Shared();
        layer_.SetPort(server.Port());
        // A fatal failure here makes gtest skip the test body, so the tests can rely on an open
        // connection.
        ASSERT_EQ(layer_.Connect(TestPgServer::Host, server.Password()), dcrOk) << layer_.LastError();
    }

    // Runs a query that must give at least one row and reads its first value as a number. The
    // values are bound to $1, $2 and so on. A failed query gives -1, which no count can equal.
    long long Count(const std::string& sql, const std::vector<std::string>& values = {})
    {
        const TPgResult result = layer_.Exec(sql, values);
        EXPECT_TRUE(result) << layer_.LastError();
        // The text belongs to the result, so it is converted while the result is still held.
        return result ? std::stoll(PQgetvalue(result.get(), 0, 0)) : -1;
    }

    TdmBddFwLogsPgSql layer_;
};

} // namespace

TEST(LogDatabaseConnectTest, EachFailureGivesItsKindAndMessageAndNeverThePassword)
{
    auto& server = TestPgServer::Shared();
    server.AdminExec("CREATE ROLE stranger NOLOGIN");
    const testsupport::RefusedPort refused;
    struct Case {
        const char* what;
        std::string password;
        int port;
        std::string database;
        int expected;
        const char* message;
    };
    // PostgreSQL lets nobody connect to template0 by default, so the last case reaches the server
    // with a good password and an existing database and still fails. It stands for the errors that
    // have no kind of their own.
    const Case cases[] = {
        {"right password", server.Password(), server.Port(), "logdesk", dcrOk, ""},
        {"wrong password", server.Password() + "x", server.Port(), "logdesk", dcrAccessDenied,
         "Invalid user or password."},
        {"no server on the port", server.Password(), refused.Port(), "logdesk",
         dcrCannotConnect, "Database unreachable."},
        {"database missing", server.Password(), server.Port(), "archive", dcrUnknownDatabase,
         "Go on \"Manage Collector\" menu and configure the archive location."},
        {"database refusing connections", server.Password(), server.Port(), "template0", dcrOtherError,
         "Connection error."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new layer for each case, so that no connection or error text is carried over from the
        // case before.
        TdmBddFwLogsPgSql layer;
        layer.SetPort(c.port);
        layer.SetDatabaseName(c.database);
        EXPECT_EQ(layer.Connect(TestPgServer::Host, c.password), c.expected) << layer.LastError();
        // The text is looked up by the expected code, not by the result of Connect, so a wrong
        // code and a wrong text fail separately.
        EXPECT_EQ(DatabaseConnectErrorText(c.expected), c.message);
        EXPECT_EQ(layer.IsConnected(), c.expected == dcrOk);
        EXPECT_EQ(layer.LastError().find(c.password), std::string::npos) << layer.LastError();
        EXPECT_EQ(c.expected == dcrOk, layer.LastError().empty()) << layer.LastError();
    }
    EXPECT_EQ(DatabaseConnectErrorText(dcrOk), "");
}

TEST(LogDatabaseConnectTest, APasswordWithAnAccentedLetterIsTheOneSetOnTheServer)
{
    // Set from a terminal in UTF-8, typed into the address book as 8-bit text.
    auto& server = TestPgServer::Shared();
    // C3 A4 is the letter in UTF-8 and E4, used below, is the same letter in 8-bit text. The login
    // succeeds only if the layer converts the one into the other.
    server.AdminExec("ALTER ROLE logdesk PASSWORD 'p\xc3\xa4ss'");
    TdmBddFwLogsPgSql layer;
    layer.SetPort(server.Port());
    layer.SetDatabaseName("logdesk");
    const int result = layer.Connect(TestPgServer::Host, "p\xe4ss");
    // The password is put back before the result is checked, because later logins to the shared
    // server need it.
    server.AdminExec("ALTER ROLE logdesk PASSWORD '" + server.Password() + "'");
    EXPECT_EQ(result, dcrOk) << layer.LastError();
}

TEST_F(LogDatabaseTest, DisconnectingAndLosingTheConnectionSetTheClosedFlag)
{
    EXPECT_FALSE(layer_.IsDatabaseClosed());
    layer_.Disconnect();
    EXPECT_TRUE(layer_.IsDatabaseClosed());
    EXPECT_FALSE(layer_.Exec("SELECT 1"));

    ASSERT_EQ(layer_.Connect(TestPgServer::Host, TestPgServer::Shared().Password()), dcrOk);
    EXPECT_FALSE(layer_.IsDatabaseClosed());
    // The layer's session is found by its application name, so the layer has to connect under the
    // name logdesk.
    TestPgServer::Shared().AdminExec(
        "SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE application_name = 'logdesk'");
    // libpq notices a connection closed by the server when it next uses it, so a request goes
    // before the checks of the flags.
    EXPECT_FALSE(layer_.Exec("SELECT 1"));
    EXPECT_TRUE(layer_.IsDatabaseClosed());
    EXPECT_FALSE(layer_.IsConnected());
}

TEST_F(LogDatabaseTest, TheWaitWindowsCancelStopsALongRequestAndTheConnectionStaysUsable)
{
    QWidget form;
    TWaitObjectForm wait(&form, true);
    wait.ShowWait("Query computing ...");
    wait.SetShowCancelButton(true);
    wait.SetOnCancel([this](bool&) { layer_.CancelQuery(); });
    // Exec waits in this thread. Without events being processed meanwhile, neither the timer nor
    // the button's click would be handled and the query would run its 60 seconds.
    layer_.SetOnWaiting([] { QApplication::processEvents(); });
    QTimer::singleShot(300, [&wait] { wait.Window()->butCancel->click(); });

    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(layer_.Exec("SELECT pg_sleep(60)"));
    // Ten seconds is far below the 60 of the query, so passing means it was stopped and did not
    // end by itself.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    EXPECT_TRUE(layer_.WasCancelled()) << layer_.LastError();
    EXPECT_TRUE(wait.IsCancelRequested());

    EXPECT_TRUE(layer_.IsConnected());
    // The bound 1 gives 41 + 1 = 42, which also shows that nothing of the cancelled request is
    // left in the way. The cancelled state belongs to the last request and is gone after this one.
    EXPECT_EQ(Count("SELECT 41 + $1::integer", {"1"}), 42);
    EXPECT_FALSE(layer_.WasCancelled());
}

TEST_F(LogDatabaseTest, AnApplianceNamedLikeSqlIsListedSelectedAndReadLikeAnyOther)
{
    const std::string hostile = "a'b; DROP TABLE x";
    // The table named in the appliance's name really exists. The grant lets the layer's role count
    // its rows at the end.
    TestPgServer::Shared().AdminExec("CREATE TABLE x (i integer); GRANT ALL ON x TO logdesk");
    ASSERT_TRUE(SeedLogDatabase(layer_, 7, {hostile, "beta"})) << layer_.LastError();

    std::vector<std::string> names;
    ASSERT_TRUE(layer_.GetAppliancesHavingLogs(names)) << layer_.LastError();
    EXPECT_EQ(names, (std::vector<std::string>{hostile, "beta"}));

    layer_.SetSelectedAppliances({hostile});
    EXPECT_EQ(layer_.CurrentApplianceName(), hostile);
    EXPECT_EQ(layer_.ApplianceIdentifier(), "SN10001");
    TdmCustomBddFwLogs::TFamilyInformation information;
    ASSERT_TRUE(layer_.RequestForInformation(LogFamilyIndex(1), information)) << layer_.LastError();
    EXPECT_EQ(information.Lines, 7);
    EXPECT_LT(information.FirstDate, information.LastDate);

    layer_.SetSelectedAppliances({hostile, "beta"});
    ASSERT_TRUE(layer_.RequestForInformation(LogFamilyIndex(1), information));
    // Seven lines were seeded for each appliance, so selecting both gives 2 x 7 = 14.
    EXPECT_EQ(information.Lines, 14);
    EXPECT_EQ(Count("SELECT count(*) FROM x"), 0); // still there
    EXPECT_EQ(Count("SELECT count(*) FROM Log_CONN WHERE fw = $1", {hostile}), 7);
}

TEST_F(LogDatabaseTest, RequestsForUnknownFamiliesOrWithoutConnectionFail)
{
    ASSERT_TRUE(layer_.CreateSchema()) << layer_.LastError();
    TdmCustomBddFwLogs::TFamilyInformation information;
    EXPECT_FALSE(layer_.RequestForInformation(23, information));
    EXPECT_FALSE(layer_.RequestForInformation(-1, information));
    layer_.SetSelectedAppliances({"nobody"});
    // An appliance without lines is a success with a count of 0, unlike an unknown family or a
    // missing connection, which fail.
    EXPECT_TRUE(layer_.RequestForInformation(0, information));
    EXPECT_EQ(information.Lines, 0);
    EXPECT_EQ(layer_.ApplianceIdentifier(), "");
    layer_.Disconnect();
    EXPECT_FALSE(layer_.RequestForInformation(0, information));
    std::vector<std::string> names;
    EXPECT_FALSE(layer_.GetAppliancesHavingLogs(names));
}

TEST(LogTablesTest, FamiliesOfLogTypesAndTheirTables)
{
    const std::pair<int, const char*> cases[] = {
        {0, "Log_Alarm"}, {4, "Log_LoadedFile"}, {5, "Log_Pop3"}, {6, "Log_XVpn"}, {7, "Log_Pvm"},
        {8, "Log_Auth"}, {15, "Log_FilterRule"}, {22, "Unknow table"}, {23, "Unknow table"}, {-1, "Unknow table"}};
    // Type numbers without a family become index -1, and the table name for it is a fixed text,
    // spelled as expected here, instead of an error.
    for (const auto& [logType, table] : cases)
        EXPECT_EQ(LogTableName(LogFamilyIndex(logType)), table) << logType;
    EXPECT_EQ(LogFamilyIndex(23), -1);
}

TEST_F(LogDatabaseTest, TheSeedingToolWritesTheLinesOfEveryFamily)
{
    QProcess tool;
    auto environment = QProcessEnvironment::systemEnvironment();
    // libpq reads the password from PGPASSWORD, so it need not stand among the program's
    // arguments.
    environment.insert("PGPASSWORD", QString::fromStdString(TestPgServer::Shared().Password()));
    tool.setProcessEnvironment(environment);
    tool.start(LOGDESK_DBSEED_PROGRAM, {"--rows", "25", "--appliances", "tool-alpha,tool-beta,tool-gamma", "--port",
                                        QString::number(TestPgServer::Shared().Port())});
    ASSERT_TRUE(tool.waitForFinished(60000));
    ASSERT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();

    for (int family = 0; family < kLogFamilyCount - 1; ++family) {
        if (family == 5)
            continue;
        SCOPED_TRACE(LogTableName(family));
        // Three appliances of 25 rows give 75 in each table. The prefix keeps out rows that other
        // tests seeded on the same server.
        EXPECT_EQ(Count("SELECT count(*) FROM " + LogTableName(family) + " WHERE fw LIKE 'tool-%'"), 75);
        EXPECT_EQ(Count("SELECT lines FROM InfoFW WHERE appliance = 'tool-beta' AND family = $1",
                        {LogTableName(family)}), 25);
    }
    EXPECT_EQ(Count("SELECT count(*) FROM firewall WHERE name LIKE 'tool-%'"), 3);
    EXPECT_EQ(Count("SELECT count(*) FROM Log_FilterStat WHERE fw LIKE 'tool-%' AND ByteI > 0 AND ByteO > 0"), 75);

    // A row count that is no number ends the tool with exit code 2.
    tool.start(LOGDESK_DBSEED_PROGRAM, {"--rows", "x", "--appliances", "alpha"});
    ASSERT_TRUE(tool.waitForFinished(60000));
    EXPECT_EQ(tool.exitCode(), 2);
}
