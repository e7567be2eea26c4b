// The log database's line requests: a family's lines of a period for the
// chosen appliances, with the active filter, their count, and stored queries.

#include "logdesk/data/LogDatabaseSeed.h"
#include "logdesk/data/LogLine.h"
#include "logdesk/data/dmBddFwLogsPgSql.h"
#include "tests/pgserver/TestPgServer.h"

#include <gtest/gtest.h>

#include <atomic>

namespace {

using pgserver::TestPgServer;

// Gives every test a connected layer on a database of its own, seeded with 30 lines per appliance
// and family, one a minute, the last at 23:59 before the station's midnight. The expected counts
// follow from this: 30 for one appliance, 60 for two.
class LogRequestsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The tests share one server, so the running number keeps the database names apart; a
        // second CREATE DATABASE with the same name would fail.
        static std::atomic<int> number{0};
        const std::string name = "requests" + std::to_string(++number);
        auto& server = TestPgServer::Shared();
        server.AdminExec("CREATE DATABASE " + name + " OWNER logdesk", "postgres");
        layer_.SetPort(server.Port());
        layer_.SetDatabaseName(name);
        ASSERT_EQ(layer_.Connect(TestPgServer::Host, server.Password()), dcrOk) << layer_.LastError();
        // The third appliance's name has a quote and a semicolon in it, so a selection that
        // includes it works only if names reach the server as plain values.
        ASSERT_TRUE(SeedLogDatabase(layer_, 30, {"fw-a", "fw-b", "a'b; DROP TABLE x"})) << layer_.LastError();
        end_ = StationDayStart();
        start_ = end_.addDays(-1);
    }

    TdmBddFwLogsPgSql layer_;
    QDateTime start_, end_;
};

TEST_F(LogRequestsTest, TheChosenAppliancesLinesOfThePeriodOpenOldestFirst)
{
    layer_.SetSelectedAppliances({"fw-a", "a'b; DROP TABLE x"});
    EXPECT_EQ(layer_.RequestNbLines(tlAlarm, start_, end_), 60);
    // A line a minute for two appliances gives 10 x 2 = 20, which also shows that the start of the
    // period is applied and not just its day.
    EXPECT_EQ(layer_.RequestNbLines(tlAlarm, end_.addSecs(-10 * 60), end_), 20) << "10 minutes of two appliances";
    ASSERT_EQ(layer_.OpenRelLogData(tlAlarm, start_, end_), 60) << layer_.LastError();
    const TSimpleDataSet* rows = layer_.DataSource();
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->RowCount(), 60);
    EXPECT_EQ(rows->Type(), tlAlarm);
    const int time = LogFieldIndex("Log_Time");
    // The times are compared as text, which sorts like time because they are written year first
    // with fixed widths. Equal neighbours are allowed, since two appliances have a line in the
    // same minute.
    for (int row = 1; row < rows->RowCount(); ++row)
        EXPECT_LE(rows->ValueText(row - 1, time), rows->ValueText(row, time));
    // Row 59 is the last of 60, one minute before the end. Log_Time holds it in GMT, while the
    // date and time columns keep the station's own clock.
    EXPECT_EQ(rows->ValueText(59, time), LogTimeText(StationTimeToGmt(end_).addSecs(-60))) << "stamped in GMT";
    EXPECT_EQ(rows->ValueText(59, LogFieldIndex("date")), LogTimeText(end_.addSecs(-60)).substr(0, 10));
    EXPECT_EQ(rows->ValueText(59, LogFieldIndex("time")), "23:59:00");
    EXPECT_EQ(rows->ValueText(0, LogFieldIndex("fw")), "fw-a");
    // The query is described by lines of text with the bounds in station time;
    // OpenExistingQueryDataSet takes the same form back.
    EXPECT_EQ(layer_.QueryLines(), (std::vector<std::string>{"FROM Log_Alarm", "FIRST " + LogTimeText(start_),
                                                            "LAST " + LogTimeText(end_), "ORDER BY Log_Time"}));
}

TEST_F(LogRequestsTest, AFilterValueIsMatchedLiterally)
{
    layer_.SetSelectedAppliances({"fw-a", "fw-b"});
    TFilterLogList filters;
    filters.Filters() = {{"quote", tlSMTP, {{"msg", "=", "generated line 7' OR '1'='1"}}},
                         {"drop", tlSMTP, {{"msg", "LIKE", "%; DROP TABLE Log_Smtp; --"}}},
                         {"line", tlSMTP, {{"msg", "=", "generated line 7"}}},
                         {"ports", tlSMTP, {{"dstport", "=", "80"}, {"user", "<>", "bob"}}},
                         {"accented", tlSMTP, {{"msg", "<>", "caf\xe9"}}}};   // 8-bit text, as typed
    // The layer keeps a pointer to the list: the SetActive calls below change the next request
    // without another SetFilters. The list therefore has to outlive the requests made here.
    layer_.SetFilters(&filters);
    struct Case {
        const char* filter;
        int expected;
    };
    // "quote" would match far more than 0 lines if its quote ended the value and the OR took
    // effect. "line" compares the whole text, so it finds one line for each of the two appliances.
    // "accented" excludes a text that no line has and keeps all 60, provided the 8-bit character
    // gets through to the server.
    const Case cases[] = {{"quote", 0}, {"drop", 0}, {"line", 2}, {"ports", 8}, {"accented", 60}, {"", 60}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.filter);
        filters.SetActive(tlSMTP, c.filter);
        EXPECT_EQ(layer_.RequestNbLines(tlSMTP, start_, end_), c.expected) << layer_.LastError();
        // Counting and opening must apply the same filter, or the number announced to the user
        // would differ from the rows shown.
        EXPECT_EQ(layer_.OpenRelLogData(tlSMTP, start_, end_), c.expected) << layer_.LastError();
    }
    layer_.SetSelectedAppliances({"fw-a"});
    EXPECT_EQ(layer_.RequestNbLines(tlSMTP, start_, end_), 30) << "the table is still there";

    // A field name can't be sent as a bound value like the text it is compared with, so it has to
    // be a known field; anything else fails the request with -1.
    filters.Filters().push_back({"bad", tlSMTP, {{"msg) OR (1=1", "=", "x"}}});
    filters.SetActive(tlSMTP, "bad");
    EXPECT_EQ(layer_.OpenRelLogData(tlSMTP, start_, end_), -1);
    EXPECT_NE(layer_.LastError().find("unknown field"), std::string::npos);

    // The server's messages come back as 8-bit text too.
    EXPECT_FALSE(layer_.Exec("SELECT $1::integer", {"caf\xe9"}));
    // The server quotes the rejected value in its message. The accented letter must come back as
    // the single byte that was sent, not as the two bytes of UTF-8.
    EXPECT_NE(layer_.LastError().find("\"caf\xe9\""), std::string::npos) << layer_.LastError();
}

TEST_F(LogRequestsTest, OnlyStoredQueriesOfTheProgramsOwnFormOpen)
{
    layer_.SetSelectedAppliances({"fw-b"});
    // The last 300 seconds hold five lines of one appliance, 23:55 to 23:59.
    const std::vector<std::string> own = {"FROM Log_Smtp", "FIRST " + LogTimeText(end_.addSecs(-300)),
                                          "LAST " + LogTimeText(end_), "ORDER BY Log_Time"};
    EXPECT_EQ(layer_.OpenExistingQueryDataSet(own, "Log_Smtp"), 5) << layer_.LastError();
    EXPECT_EQ(layer_.DataSource()->Type(), tlSMTP);
    struct Case {
        const char* what;
        std::vector<std::string> lines;
        const char* table;
    };
    // The cases depart from the accepted form in different places. The second has valid lines but
    // a table argument that disagrees with its FROM line, and the last reuses the valid bounds so
    // that its ORDER BY alone is at fault.
    const Case cases[] = {
        {"a statement", {"SELECT * FROM Log_Smtp; DROP TABLE Log_Smtp"}, "Log_Smtp"},
        {"another table", own, "Log_Alarm"},
        {"no table", {"FROM nosuch", "FIRST 2026-01-01 00:00:00", "LAST 2026-01-02 00:00:00"}, "nosuch"},
        {"a bad date", {"FROM Log_Smtp", "FIRST now()", "LAST 2026-01-02 00:00:00"}, "Log_Smtp"},
        {"an order of its own", {"FROM Log_Smtp", own[1], own[2], "ORDER BY (SELECT 1)"}, "Log_Smtp"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(layer_.OpenExistingQueryDataSet(c.lines, c.table), -1);
        // The message is the layer's own, so the query was turned down for its form and not by an
        // error of the server.
        EXPECT_NE(layer_.LastError().find("not one of this program's"), std::string::npos) << layer_.LastError();
    }
    // The count still being 30 shows that the table survived the DROP in the first case.
    EXPECT_EQ(layer_.RequestNbLines(tlSMTP, start_, end_), 30);
}

TEST_F(LogRequestsTest, FamiliesWithoutATableAndLostConnectionsFail)
{
    layer_.SetSelectedAppliances({"fw-a"});
    // Failure is -1 because 0 is a valid count for a period without lines.
    EXPECT_EQ(layer_.RequestNbLines(tlNone, start_, end_), -1);
    EXPECT_EQ(layer_.OpenRelLogData(tlNone, start_, end_), -1);
    layer_.Disconnect();
    EXPECT_EQ(layer_.OpenRelLogData(tlAlarm, start_, end_), -1);
    EXPECT_FALSE(layer_.LastError().empty());
}

} // namespace
