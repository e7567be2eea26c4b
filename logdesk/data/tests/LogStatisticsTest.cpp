// The statistics of fetched log lines: the rows, keys and totals each
// family's builder makes from a few lines, a stopped builder, the counter
// table and the colours of the cells.

#include "commonlib/AnsiText.h"
#include "logdesk/data/LogStatistics.h"

#include <gtest/gtest.h>

namespace {

// Reports a clock change instead of an event. The cases below treat it differently:
// authentication, system and SSL VPN make a "Time reset" row of it, while the server and filter
// statistics give it no row. In the filter statistics it still counts as a line in averages.
const char* const kReset = "id=firewall time=\"2026-12-01 10:05:00\" fw=\"fw1\" tz=+0100 datechange=1 duration=3600";

// The rows as "a|b|c" texts.
std::vector<std::string> Rows(const TStatisticsTable& table)
{
    std::vector<std::string> rows;
    for (const std::vector<std::string>& row : table.Rows) {
        std::string text;
        // The bar goes before each cell but the first, so empty cells stay visible: three empty
        // cells at the end of a row show as "|||".
        for (size_t cell = 0; cell < row.size(); ++cell)
            text += (cell ? "|" : "") + row[cell];
        rows.push_back(text);
    }
    return rows;
}

std::vector<std::string> Captions(const TStatisticsTable& table)
{
    std::vector<std::string> captions;
    for (const TStatisticsColumn& column : table.Columns)
        captions.push_back(column.Caption + (column.DateTime ? " (date)" : ""));
    return captions;
}

TStatisticsTable Build(TLog type, const std::vector<std::string>& lines, const TStatisticsStep& step = {})
{
    TStatisticsTable table;
    std::string error;
    // EXPECT and not ASSERT: a fatal gtest assertion returns without a value, so it cannot stand
    // in a function that returns a table.
    EXPECT_TRUE(BuildStatistics(type, lines, table, step, error)) << error;
    return table;
}

// The lines share one time, so a new run can be told from the session numbers alone. The doubled
// quotes inside msg do not reach the expected rows, which read Login ok.
std::string ServerLine(const std::string& session, const char* error = "0")
{
    return "id=firewall time=\"2026-12-01 10:00:00\" fw=\"fw1\" tz=+0100 user=\"admin\" Address=10.0.0.2 SessionID="
           + session + " error=" + error + " msg=\"Login \"\"ok\"\"\"";
}

TEST(LogStatisticsTest, EachFamilyGivesItsColumnsAndRows)
{
    struct Case {
        TLog type;
        // Some values are malformed: the server error "x" is expected to read as ok, Byte=abc as
        // 0, and the IPsec error "odd" comes through as its own text.
        std::vector<std::string> lines;
        std::vector<std::string> captions;
        // Compared in order, so totals must come last, in the order in which their names first
        // appeared. In the filter statistics Rule is summed, 3 + 4 = 7, but HostMem is averaged
        // over the lines given: 4 * 40 = 160, divided by 5 lines with the clock reset among them,
        // makes 32 %.
        std::vector<std::string> rows;
        // True for the server, counter and filter statistics, where neighbouring rows can share a
        // first cell such as a session key or a date.
        bool grouped;
    };
    // In the server case session 1 after session 5 opens run 2, and the second session 1 stays in
    // that run although a clock reset lies between them. The key pads the run to two digits and
    // the session to four, hence 02.0001. In the counter case Other=3 yields no row, while the
    // RuleA, RuleB and RuleC fields do.
    const Case cases[] = {
        {tlServer,
         {ServerLine("5"), ServerLine("1", "3"), kReset, ServerLine("1", "5"), ServerLine("2", "x")},
         {"Session", "Date", "User", "Source", "Session", "Status", "Message"},
         {"01.0005|2026-12-01 10:00:00|admin|10.0.0.2|01.0005|ok|Login ok",
          "02.0001|2026-12-01 10:00:00|admin|10.0.0.2|02.0001|Auth failed|Login ok",
          "02.0001|2026-12-01 10:00:00|admin|10.0.0.2|02.0001|ReAuth|Login ok",
          "02.0002|2026-12-01 10:00:00|admin|10.0.0.2|02.0002|ok|Login ok"},
         true},
        {tlAuth,
         {"id=firewall time=\"2026-12-01 10:00:00\" fw=\"fw1\" tz=+0100 user=\"bob\" src=10.0.0.3 method=\"LDAP\" "
          "error=2 msg=\"Bad password\"",
          kReset},
         {"Date (date)", "User", "Source", "Method", "Status", "Message"},
         {"2026-12-01 10:00:00|bob|10.0.0.3|LDAP|Failed|Bad password",
          "2026-12-01 10:05:00|Time reset|This line means that the time has been reset on the firewall. See the "
          "\"duration\" column for the time lag.|||"},
         false},
        {tlCount,
         {"id=firewall time=\"2026-12-01 10:00:00\" fw=\"fw1\" RuleA=10 Other=3 RuleB=20",
          "id=firewall time=\"2026-12-01 11:00:00\" fw=\"fw1\" RuleA=5 RuleC=3000000000",
          "id=firewall time=\"2026-12-01 12:00:00\" fw=\"fw1\" RuleC=3000000000"},
         {"Date", "Rule id", "Count"},
         {"2026-12-01 10:00:00|RuleA|10", "2026-12-01 10:00:00|RuleB|20",
          "2026-12-01 11:00:00|RuleA|5", "2026-12-01 11:00:00|RuleC|3000000000",
          "2026-12-01 12:00:00|RuleC|3000000000", "TOTAL|RuleA|15", "TOTAL|RuleB|20",
          "TOTAL|RuleC|6000000000"},
         true},
        {tlFilterStat,
         {"id=firewall time=\"2026-12-01 10:00:00\" fw=\"fw1\" tz=+0100 startime=\"x\" Rule=3 HostMem=40 Byte=2048 "
          "TCPPacket=3000000000",
          "id=firewall time=\"2026-12-01 10:01:00\" fw=\"fw1\" tz=+0100 startime=\"x\" HostMem=40 Byte=abc "
          "TCPPacket=3000000000 Rule=4",
          kReset,
          "id=firewall time=\"2026-12-01 10:02:00\" fw=\"fw1\" tz=+0100 startime=\"x\" HostMem=40",
          "id=firewall time=\"2026-12-01 10:03:00\" fw=\"fw1\" tz=+0100 startime=\"x\" HostMem=40"},
         {"Date", "Stat", "Value"},
         {"2026-12-01 10:00:00|Rule|3", "2026-12-01 10:00:00|HostMem|40 %", "2026-12-01 10:00:00|Byte|2 KB",
          "2026-12-01 10:00:00|TCPPacket|3000000000", "2026-12-01 10:01:00|HostMem|40 %",
          "2026-12-01 10:01:00|Byte|0 Bytes", "2026-12-01 10:01:00|TCPPacket|3000000000",
          "2026-12-01 10:01:00|Rule|4", "2026-12-01 10:02:00|HostMem|40 %", "2026-12-01 10:03:00|HostMem|40 %",
          "TOTAL|Rule|7", "TOTAL|HostMem|32 %", "TOTAL|Byte|2 KB", "TOTAL|TCPPacket|6000000000"},
         true},
        {tlSystem,
         {"id=firewall time=\"2026-12-01 10:00:00\" fw=\"fw1\" service=ntp msg=\"Clock \"\"synced\"\"\" src=1.2.3.4 "
          "dst=5.6.7.8 user=\"root\"",
          kReset},
         {"Date (date)", "Service", "Message", "Source", "Destination", "User"},
         {"2026-12-01 10:00:00|ntp|Clock synced|1.2.3.4|5.6.7.8|root",
          "2026-12-01 10:05:00|Time reset|This line means that the time has been reset on the firewall. See the "
          "\"duration\" column for the time lag.|||"},
         false},
        {tlVpn,
         {"id=firewall time=\"2026-12-01 10:00:00\" error=2 phase=1 src=1.1.1.1 srcname=gw-a dst=2.2.2.2 "
          "msg=\"No proposal\" user=\"\" cookie_i=ab cookie_r=cd spi_in=1 spi_out=2 side=initiator localnet=10.0.0.0 "
          "remotenet=10.1.0.0",
          "id=firewall time=\"2026-12-01 10:01:00\" error=odd phase=2 src=1.1.1.1 dst=2.2.2.2 dstname=gw-b"},
         {"Date (date)", "Result", "phase", "Source", "Destination", "Message", "User", "cookie_i", "cookie_r",
          "spi_in", "spi_out", "side", "localnet", "remotenet"},
         {"2026-12-01 10:00:00|Error|1|gw-a|2.2.2.2|No proposal||ab|cd|1|2|initiator|10.0.0.0|10.1.0.0",
          "2026-12-01 10:01:00|odd|2|1.1.1.1|gw-b|||||||||"},
         false},
        {tlX_Vpn,
         {"id=firewall time=\"2026-12-01 10:00:00\" error=0 dstport=443 src=1.1.1.1 dst=\"intra\" msg=\"ok\" "
          "user=\"ann\" arg=\"/index\"",
          "id=firewall time=\"2026-12-01 10:01:00\" error=2 dstport=443 src=1.1.1.1 srcname=laptop dstname=\"web\"",
          kReset},
         {"Date (date)", "Result", "Port", "Source", "Destination", "Message", "User", "Argument"},
         {"2026-12-01 10:00:00|Success|443|1.1.1.1|intra|ok|ann|/index",
          "2026-12-01 10:01:00|Authentication failed|443|laptop|web|||",
          "2026-12-01 10:05:00|Time reset|This line means that the time has been reset on the firewall. See the "
          "\"duration\" column for the time lag.|||||"},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(LogKey(c.type));
        const TStatisticsTable table = Build(c.type, c.lines);
        EXPECT_EQ(Captions(table), c.captions);
        EXPECT_EQ(Rows(table), c.rows);
        EXPECT_EQ(table.GroupedByFirst, c.grouped);
    }
}

// Key widths follow the data: 12345 needs five digits and run 100 needs three, so even the first
// key reads 001.12345. The final widths thus depend on lines that come much later.
TEST(LogStatisticsTest, ServerKeysKeepEveryDigitAndSortAsTheNumbers)
{
    // Run 1 holds sessions 12345 and 1234; then 99 restarts bring the run to 100.
    std::vector<std::string> lines{ServerLine("12345"), ServerLine("1234")};
    // Session 1 after a higher number opens a new run, so 1 + 99 rounds end in run 100. The step
    // from 12345 down to 1234 opens none: a smaller number alone is not the sign of a restart.
    for (int restart = 0; restart < 99; ++restart) {
        lines.push_back(ServerLine("1"));
        lines.push_back(ServerLine("2"));
    }
    const TStatisticsTable table = Build(tlServer, lines);
    // Fatal on a mismatch, because the fixed indexes below would read past the end of a shorter
    // table.
    ASSERT_EQ(table.Rows.size(), lines.size());
    EXPECT_EQ(table.Rows[0][0], "001.12345");
    EXPECT_EQ(table.Rows[1][0], "001.01234") << "two sessions never share a key";
    EXPECT_EQ(table.Rows[2][0], "002.00001") << "the restart's line belongs to the new run";
    EXPECT_EQ(table.Rows[3][0], "002.00002");
    EXPECT_EQ(table.Rows.back()[0], "100.00002");
    std::vector<std::string> keys;
    for (const auto& row : table.Rows)
        keys.push_back(row[0]);
    std::vector<std::string> sorted = keys;
    // Text order has to equal numeric order. Without the leading zeros "100" would sort before
    // "2"; with them run 100 comes last.
    std::stable_sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted.front(), "001.01234");
    EXPECT_EQ(sorted.back(), "100.00002");
}

// The step is asked after a line has been counted, and true ends the work. A stop is not a
// failure: Build still expects success, and the line at which it stopped is part of the result.
TEST(LogStatisticsTest, AStoppedBuilderKeepsItsRowsAndTotalsTheLinesDone)
{
    const std::vector<std::string> lines{
        "id=firewall time=\"2026-12-01 10:00:00\" fw=\"fw1\" RuleA=10",
        "id=firewall time=\"2026-12-01 11:00:00\" fw=\"fw1\" RuleA=5",
        "id=firewall time=\"2026-12-01 12:00:00\" fw=\"fw1\" RuleA=7",
    };
    std::vector<int64_t> steps;
    const TStatisticsTable table = Build(tlCount, lines, [&](int64_t done, int64_t total) {
        steps.push_back(done * 10 + total);
        return done == 2;
    });
    EXPECT_EQ(steps, (std::vector<int64_t>{13, 23}));
    EXPECT_EQ(Rows(table), (std::vector<std::string>{"2026-12-01 10:00:00|RuleA|10",
                                                     "2026-12-01 11:00:00|RuleA|5", "TOTAL|RuleA|15"}));
    EXPECT_TRUE(Rows(Build(tlCount, {})).empty()) << "no line, no TOTAL row";
    EXPECT_TRUE(Rows(Build(tlFilterStat, {})).empty());
}

// Two additions of 4294967296, 2 to the power 32, give 8589934592, where a 32-bit sum would wrap
// to 0. The text "seven" adds nothing to the 3. Entries keeps the order in which the names were
// first added, so b stands before a.
TEST(LogStatisticsTest, TotalsAreSixtyFourBitSumsInTheOrderOfTheirNames)
{
    TStatisticsTotals totals;
    totals.AddToTotals("b", "4294967296");
    totals.AddToTotals("a", "seven");
    totals.AddToTotals("b", "4294967296");
    totals.AddToTotals("a", "3");
    EXPECT_EQ(totals.Entries(), (std::vector<std::pair<std::string, std::string>>{{"b", "8589934592"}, {"a", "3"}}));
}

// In these cases kind 0 goes with byte counters, 2 with memory and 1 with the rest, an unknown
// name included. This fits the filter statistics above, where Byte prints as 2 KB and HostMem as
// 40 %.
TEST(LogStatisticsTest, CountersHaveAKindAndADescription)
{
    struct Case {
        const char* counter;
        int kind;
        const char* description;
    };
    const Case cases[] = {
        {"Byte", 0, "Data passed throw firewall"},
        {"icmpbyte", 0, "Total ICMP bytes throw firewall"},
        {"HostMem", 2, "Allocated memory for a computer's address"},
        {"DTRACKMEM", 2, "Allocated memory for ZEL"},
        {"Blocked", 1, "Packets matching rule \"block\""},
        {"PvmFacts", 1, ""},
        {"Unknown", 1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.counter);
        EXPECT_EQ(CounterKind(c.counter), c.kind);
        EXPECT_EQ(CounterDescription(c.counter), c.description);
    }
}

// A clock reset beats the grey of odd rows, and a status or result with a colour of its own beats
// the white of even ones. What remains gets the stripe, which is why a successful SSL result in
// row 1 is grey.
TEST(LogStatisticsTest, CellsAreColouredByStatusResultAndClockReset)
{
    const QColor white(Qt::white), odd(240, 240, 240), failure(240, 136, 126), warning(255, 255, 160),
        reauth(255, 202, 125);
    struct Case {
        const char* name;
        TLog type;
        int column;
        std::vector<std::string> row;
        int rowIndex;
        QColor colour;
    };
    // The status is looked for in its own column, 5 for the server and 4 for authentication. The
    // last case puts "Failed" into column 3, the method, and expects plain white.
    const Case cases[] = {
        {"even row", tlSystem, 2, {"d", "ntp", "msg"}, 0, white},
        {"odd row", tlSystem, 2, {"d", "ntp", "msg"}, 1, odd},
        {"clock reset, any column", tlSystem, 4, {"d", "Time reset", "x", "", "", ""}, 1, warning},
        {"IPsec error", tlVpn, 1, {"d", "Error"}, 0, failure},
        {"IPsec warning", tlVpn, 1, {"d", "Warning"}, 0, warning},
        {"IPsec info", tlVpn, 1, {"d", "Info"}, 0, white},
        {"SSL success", tlX_Vpn, 1, {"d", "Success"}, 1, odd},
        {"SSL authentication", tlX_Vpn, 1, {"d", "Authentication failed"}, 0, warning},
        {"SSL other", tlX_Vpn, 1, {"d", "Acces denied"}, 0, failure},
        {"server failed", tlServer, 5, {"k", "d", "u", "a", "k", "Failed", "m"}, 0, failure},
        {"server reauth", tlServer, 5, {"k", "d", "u", "a", "k", "ReAuth", "m"}, 0, reauth},
        {"server last", tlServer, 5, {"k", "d", "u", "a", "k", "Last", "m"}, 0, warning},
        {"server ok", tlServer, 5, {"k", "d", "u", "a", "k", "ok", "m"}, 0, white},
        {"auth failed", tlAuth, 4, {"d", "u", "s", "m", "Auth failed", "m"}, 0, failure},
        {"status of another column", tlAuth, 3, {"d", "u", "s", "Failed", "ok", "m"}, 0, white},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(StatisticsCellColour(c.type, c.column, c.row, c.rowIndex), c.colour);
    }
    // Column 2 of the system family, the message, is decoded as UTF-8, so the bytes C3 A9 become
    // one letter. The next line adds a four-byte character, which QString holds as a surrogate
    // pair.
    EXPECT_EQ(StatisticsCellText(tlSystem, 2, "caf\xc3\xa9"), QString::fromUtf8("caf\u00E9"));
    EXPECT_EQ(StatisticsCellText(tlSystem, 2, "\xd0\x94 \xf0\x9f\x98\x80"), QString::fromUtf8("\u0414 \U0001F600"));
    // The same bytes in column 1 take the 8-bit conversion: the column decides, not the content.
    EXPECT_EQ(StatisticsCellText(tlSystem, 1, "caf\xc3\xa9"), AnsiToQString("caf\xc3\xa9")) << "the service is not decoded";
}

} // namespace
