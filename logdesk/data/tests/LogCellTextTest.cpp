// The words, units and time zones of log values, and the ORDER BY clause of
// the columns a grid is sorted by.

#include "commonlib/AnsiText.h"
#include "logdesk/data/LogCellRender.h"
#include "logdesk/data/LogCellText.h"
#include "logdesk/data/LogLine.h"
#include "logdesk/data/LogOrderBy.h"
#include "logdesk/data/SimpleDataSet.h"

#include <gtest/gtest.h>

#include <clocale>
#include <map>

namespace {

// Table-driven like the tests below: a loop checks the rows with EXPECT, so one failing row
// doesn't hide those after it, and SCOPED_TRACE tells which row a failure belongs to.
TEST(LogCellTextTest, DurationsAndByteCounts)
{
    struct Case {
        double seconds;
        bool shortUnits;
        const char* text;
    };
    // Units of zero are left out and milliseconds are padded to three digits: 3661.25 is 3600 + 60
    // + 1 + 0.25, shown as 1h 1m 1s 250 ms, while 0.005 gives 005 ms. Less than one millisecond
    // reads as 0, and a negative duration puts its sign before the units. A year counts as 365
    // days, 31536000 seconds; shortUnits changes the names of years, weeks and days.
    const Case durations[] = {
        {0, false, "0"},
        {0.0009, false, "0"},
        {0.005, false, "005 ms"},
        {59, false, "59s"},
        {3661.25, false, "1h 1m 1s 250 ms"},
        {-90, false, "- 1m 30s"},
        {31536000 + 604800 * 2 + 86400, false, "1years 2weeks 1days"},
        {31536000 + 604800 * 2 + 86400, true, "1y 2w 1d"},
    };
    for (const Case& c : durations) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(DurationToText(c.seconds, c.shortUnits), c.text);
    }
    struct Bytes {
        int64_t count;
        const char* text;
    };
    // A count moves to the next unit when it exceeds 1024, not when it reaches it, and the
    // division drops the remainder. So 1024 stays in bytes, 1536 becomes 1 KB, and 1048577 / 1024
    // gives 1024, which stays in KB. In the same way 2^40 stops at 1024 GB, while 5 * 2^41 is ten
    // times 2^40 and reads 10 TB. The byte form keeps a trailing space where the unit would stand.
    const Bytes bytes[] = {{0, "0 "}, {1024, "1024 "}, {1536, "1 KB"}, {1048577, "1024 KB"},
                           {int64_t(1) << 40, "1024 GB"}, {int64_t(5) << 41, "10 TB"}};
    for (const Bytes& c : bytes) {
        SCOPED_TRACE(c.count);
        EXPECT_EQ(ByteCountToText(c.count), c.text);
    }
}

TEST(LogCellTextTest, FooterSums)
{
    struct Case {
        const char* field;
        TLogTotals totals;
        const char* text;
    };
    // The totals are given in the order duration, sent, received, and the field picks the one to
    // show. Unlike a cell, the footer drops the fraction once there is a whole second: 3661.75
    // reads 1h 1m 1s. Below one second it shows milliseconds, and a negative sum reads 000 ms. A
    // field that isn't summed, such as msg, has an empty footer.
    const Case cases[] = {
        {"duration", {3661.75, 0, 0}, "1h 1m 1s"},
        {"duration", {0.25, 0, 0}, "250 ms"},
        {"duration", {0.005, 0, 0}, "005 ms"},
        {"duration", {-30, 0, 0}, "000 ms"},
        {"sent", {0, 1536, 7}, "1 KB"},
        {"rcvd", {0, 1536, 3 * 1048576 + 1}, "3 MB"},
        {"msg", {1, 1, 1}, ""},
    };
    for (const Case& c : cases) {
        // The field is part of the trace because several rows share the field name duration.
        SCOPED_TRACE(std::string(c.field) + " " + c.text);
        EXPECT_EQ(LogFooterText(c.field, c.totals), c.text);
    }
}

// The numbers of log values read the same under a locale whose decimal
// separator is the comma: the cell, the sort key and the footer's sum.
TEST(LogCellTextTest, NumbersAreReadInTheCLocaleWhateverTheUsersLocale)
{
    // Copied into a string at once, since a later setlocale call may overwrite the text that the
    // returned pointer refers to.
    const std::string before = std::setlocale(LC_NUMERIC, nullptr);
    // A null result means that the locale isn't installed and that the current one is unchanged,
    // so leaving here needs no restore.
    if (!std::setlocale(LC_NUMERIC, "fr_FR.UTF-8"))
        GTEST_SKIP() << "the locale fr_FR.UTF-8 cannot be set here";
    // The locale belongs to the whole process, so it must be put back for the tests that follow. A
    // destructor does this even when a failing ASSERT returns from the middle of the test.
    struct TRestore {
        std::string locale;
        ~TRestore() { std::setlocale(LC_NUMERIC, locale.c_str()); }
    } restore{before};
    // Without a comma in force the cases below would pass without proving anything, hence ASSERT
    // rather than EXPECT.
    ASSERT_STREQ(std::localeconv()->decimal_point, ",");

    struct Case {
        std::vector<const char*> durations; // of lines 1, 2, ...
        std::vector<const char*> shown;     // the cells as shown
        std::vector<std::string> ascending; // the lines sorted by duration
        const char* footer;                 // the footer of their sum
    };
    const Case cases[] = {
        {{"12.345", "0.5"}, {"12s 345 ms", "500 ms"}, {"2", "1"}, "12s"},
        {{"0.5", "0.25"}, {"500 ms", "250 ms"}, {"2", "1"}, "750 ms"},
        {{"1.5", "1.25", "+0.25"}, {"1s 500 ms", "1s 250 ms", "250 ms"}, {"3", "2", "1"}, "3s"},
        {{"12.3", "12.345", "not a number"}, {"12s 300 ms", "12s 345 ms", "0"}, {"3", "1", "2"}, "24s"},
    };
    // The position of the field in LogFields(), which serves as index into a row's values and as
    // the column to sort by.
    static const int duration = LogFieldIndex("duration");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown.front());
        std::vector<std::string> lines;
        TLogTotals totals;
        // The same text goes three ways: into a log line for the data set, into the totals for the
        // footer and into a row for the cell. The index is also the last digit of the seconds,
        // which limits a case to ten lines.
        for (size_t i = 0; i < c.durations.size(); ++i) {
            // A value with spaces, such as "not a number", is put in quotes so that the line
            // parser reads it as one value.
            lines.push_back("id=firewall time=\"2026-12-01 10:00:0" + std::to_string(i) + "\" duration="
                            + (std::string_view(c.durations[i]).find(' ') == std::string_view::npos
                                   ? std::string(c.durations[i])
                                   : "\"" + std::string(c.durations[i]) + "\""));
            AddToLogTotals(totals, "", "", c.durations[i]);
            TLogRowContext row;
            row.Type = tlConnection;
            // One slot for each known field, empty unless set. The row keeps a pointer to this
            // vector, so it must live until the cell is rendered.
            std::vector<std::string_view> values(LogFields().size());
            values[size_t(duration)] = c.durations[i];
            row.Values = &values;
            EXPECT_EQ(RenderLogCell(duration, row).Text, c.shown[i]);
        }
        TSimpleDataSet dataSet(tlConnection);
        QDateTime resume;
        ASSERT_EQ(dataSet.FastLoad(lines, resume), int(lines.size()));
        // Here true means ascending, the opposite of the flag in TSortColumn, where true gives
        // DESC.
        dataSet.Sort(duration, true);
        std::vector<std::string> order;
        // The line field holds the number a line got when loaded, counted from 1, so reading it
        // row by row shows the order the sort produced.
        for (int row = 0; row < dataSet.RowCount(); ++row)
            order.push_back(dataSet.ValueText(row, LogFieldIndex("line")));
        EXPECT_EQ(order, c.ascending);
        EXPECT_EQ(LogFooterText("duration", totals), c.footer);
    }
}

TEST(LogCellTextTest, TimeZonesAndCodeTables)
{
    struct Zone {
        int value;
        int minutes;
        const char* text;
    };
    // The stored value is a signed hhmm number, not minutes: -530 is 5 hours 30 minutes west, so
    // -(5 * 60 + 30) = -330. The value 30 has no hours and gives 30 minutes. Zero is written as a
    // bare gmt, without an offset.
    const Zone zones[] = {{100, 60, "gmt +01:00"}, {-530, -330, "gmt -05:30"}, {30, 30, "gmt +00:30"}, {0, 0, "gmt"}};
    for (const Zone& c : zones) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(TimeZoneToMinutes(c.value), c.minutes);
        EXPECT_EQ(TimeZoneText(c.value), c.text);
    }
    // A UTC time keeps the expected values free of daylight saving changes.
    const QDateTime ten(QDate(2026, 12, 1), QTime(10, 0), Qt::UTC);
    // The arguments are the offset the time is in, the offset wanted, both in minutes, and the
    // time; the result moves by their difference. From 0 to 60 that is one hour later, and equal
    // offsets leave the time alone.
    EXPECT_EQ(ConvertTimeZone(0, 60, ten), ten.addSecs(3600));
    EXPECT_EQ(ConvertTimeZone(60, 0, ten), ten.addSecs(-3600));
    EXPECT_EQ(ConvertTimeZone(-330, -330, ten), ten);

    EXPECT_EQ(StatusText("3"), "Auth failed");
    // An unknown or empty status reads as ok, and an unknown IPsec result below as Info, so these
    // two never show a bare code.
    EXPECT_EQ(StatusText("7"), "ok");
    EXPECT_EQ(StatusText(""), "ok");
    EXPECT_EQ(IpsecResultText(2), "Error");
    EXPECT_EQ(IpsecResultText(9), "Info");
    EXPECT_EQ(SslResultText(10), "Disconnect user");
    EXPECT_EQ(SslResultText(0), "Success");
    EXPECT_EQ(AlarmClassificationName(0), "Protocol");
    EXPECT_EQ(AlarmClassificationName(12), "Vulnerability scanner");
    // The classifications run from 0 to 12; a number on either side of that range gives an empty
    // name instead of reading beyond the table.
    EXPECT_EQ(AlarmClassificationName(13), "");
    EXPECT_EQ(AlarmClassificationName(-1), "");
}

TEST(LogCellTextTest, EncodedTexts)
{
    struct Case {
        const char* bytes;
        bool utf8;
        QString text;
    };
    // Decoding is all or nothing: one invalid sequence makes the whole text 8-bit. In the fourth
    // row \xe9 announces a longer character but a space follows, and \xff can't occur in UTF-8 at
    // all. The fifth row has three bytes of a four-byte character. Empty text counts as UTF-8.
    const Case decoded[] = {
        {"caf\xc3\xa9", true, QString::fromUtf8("caf\u00E9")},
        {"\xd0\x94\xd0\xbc\xd0\xb8\xd1\x82\xd1\x80\xd0\xb8\xd0\xb9", true,
         QString::fromUtf8("\u0414\u043C\u0438\u0442\u0440\u0438\u0439")},
        {"emoji \xf0\x9f\x98\x80 euro \xe2\x82\xac", true, QString::fromUtf8("emoji \U0001F600 euro \u20AC")},
        {"caf\xe9 \xff", false, AnsiToQString("caf\xe9 \xff")}, // not UTF-8: the 8-bit text as it is
        {"\xf0\x9f\x98", false, AnsiToQString("\xf0\x9f\x98")},  // cut inside a character
        {"", true, ""},
    };
    for (const Case& c : decoded) {
        SCOPED_TRACE(c.bytes);
        EXPECT_EQ(DecodeUtf8Text(c.bytes), c.text);
        EXPECT_EQ(IsUtf8Text(c.bytes), c.utf8);
    }
    // A plain + is a space but %2B is a real plus, so a decoded plus must not be turned into a
    // space afterwards: x%2B1 has to end as x+1.
    EXPECT_EQ(DecodeUrlText("sip%3Abob%40example.org+x%2B1"), "sip:bob@example.org x+1");
    // A percent sign without two hexadecimal digits after it stays in the text as it is, whether
    // the digits are missing, cut short or wrong.
    EXPECT_EQ(DecodeUrlText("100%"), "100%");
    EXPECT_EQ(DecodeUrlText("%zz"), "%zz");
    EXPECT_EQ(DecodeUrlText("%4"), "%4");
    EXPECT_EQ(DecodeUrlText("%41"), "A");
}

TEST(LogOrderByTest, TheClauseOfTheSortedColumns)
{
    struct Case {
        TLog type;
        std::vector<TSortColumn> columns;
        const char* clause;
    };
    // The flag true means descending. Name columns bring in their address or port in the opposite
    // direction: srcname DESC adds src ASC, and dstportname ASC adds dstport DESC. For tlFTP only
    // src is left, still reversed. The date column also sorts by time in the same direction, and
    // line stands for the id column. A name that isn't a sortable field of that log adds nothing,
    // so column text can't reach the SQL unless it is a known name.
    const Case cases[] = {
        {tlAlarm, {{"srcname", true}}, " ORDER BY srcname DESC, src ASC"},
        {tlAlarm, {{"date", false}}, " ORDER BY \"date\" ASC, \"time\" ASC"},
        {tlAlarm, {{"user", true}, {"line", false}}, " ORDER BY \"user\" DESC, id ASC"},
        {tlConnection, {{"dstportname", false}, {"sent", true}}, " ORDER BY dstportname ASC, dstport DESC, sent DESC"},
        {tlAlarm, {{"sent", true}}, ""},
        {tlFTP, {{"srcname", false}}, " ORDER BY src DESC"},
        {tlAlarm, {{"fwname", false}}, " ORDER BY fwname ASC"},
        {tlAlarm, {{"msg; DROP TABLE Log_Alarm", false}}, ""},
        {tlAlarm, {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clause);
        EXPECT_EQ(BuildOrderByClause(c.type, c.columns), c.clause);
    }
    EXPECT_TRUE(IsDatabaseSortable(tlSystem, "sent")) << "no table: every field of the grid";
    // Having no table doesn't make every name sortable: it must still be a field of the grid.
    EXPECT_FALSE(IsDatabaseSortable(tlSystem, "nosuch"));
}

// A row's values by field, from the values by field name.
std::vector<std::string_view> RowValues(const std::map<std::string, std::string>& byName)
{
    // The views point into the strings of byName, so the caller must keep that map alive for as
    // long as it uses the result. Fields not named stay empty. The index isn't checked, so the
    // names must be known fields.
    std::vector<std::string_view> values(LogFields().size());
    for (const auto& [name, value] : byName)
        values[size_t(LogFieldIndex(name))] = value;
    return values;
}

TEST(LogCellRenderTest, TheCellsOfARow)
{
    using TValues = std::map<std::string, std::string>;
    struct Case {
        const char* name;
        TLog type;
        const char* field;
        // The fields the row holds, which need not include the one shown: the AlarmHelp cell
        // depends on alarmid, and the Packet cell on arg.
        TValues values;
        TTimeDisplay mode;
        bool database;
        std::string text;
        int icon;          // -1: none
        QColor background; // invalid: none
        bool hint;
    };
    // The row's own offset is 100, that is +01:00. Whether 10:00 is GMT or the appliance's time
    // depends on the database flag of the case.
    const TValues recorded{{"Log_Time", "2026-12-01 10:00:00"}, {"timezone", "100"},
                           {"date", "2026-12-01"}, {"time", "10:00:00"}};
    const QColor none;
    // From a database Log_Time is GMT, so appliance time adds the hour: 11:00. From the appliance
    // it is local, so GMT is 09:00 and a station at -05:30 sees 09:00 - 5:30 = 03:30. Date and
    // time cells shift as a pair: 00:30 on 1 December less one hour is 23:30 on 30 November, so
    // either cell needs both fields. Codes outside a table show as they are. Action icons depend
    // on the log type, and the packet link needs arg to be exactly PCKT.
    const Case cases[] = {
        {"recorded at, database, appliance time", tlAlarm, "Log_Time", recorded, tdAppliance, true,
         "2026-12-01 11:00:00", -1, none, false},
        {"recorded at, database, GMT", tlAlarm, "Log_Time", recorded, tdGmt, true, "2026-12-01 10:00:00", -1, none,
         false},
        {"recorded at, appliance, appliance time", tlAlarm, "Log_Time", recorded, tdAppliance, false,
         "2026-12-01 10:00:00", -1, none, false},
        {"recorded at, appliance, GMT", tlAlarm, "Log_Time", recorded, tdGmt, false, "2026-12-01 09:00:00", -1, none,
         false},
        {"recorded at, station at -530", tlAlarm, "Log_Time", recorded, tdStation, false, "2026-12-01 03:30:00", -1,
         none, false},
        {"time, GMT, across midnight", tlAlarm, "time", {{"timezone", "100"}, {"date", "2026-12-01"}, {"time", "00:30:00"}},
         tdGmt, false, "23:30:00", -1, none, false},
        {"date, GMT, across midnight", tlAlarm, "date", {{"timezone", "100"}, {"date", "2026-12-01"}, {"time", "00:30:00"}},
         tdGmt, false, "2026-11-30", -1, none, false},
        {"date, appliance time unchanged", tlAlarm, "date", {{"timezone", "100"}, {"date", "2026-12-01"}, {"time", "00:30:00"}},
         tdAppliance, false, "2026-12-01", -1, none, false},
        {"time zone -530", tlAlarm, "timezone", {{"timezone", "-530"}}, tdAppliance, false, "gmt -05:30", -1, none,
         false},
        {"time zone 0", tlAlarm, "timezone", {{"timezone", "0"}}, tdAppliance, false, "gmt", -1, none, false},
        {"sent", tlConnection, "sent", {{"sent", "1536"}}, tdAppliance, false, "1 KB", -1, none, false},
        {"duration", tlConnection, "duration", {{"duration", "3661.5"}}, tdAppliance, false, "1h 1m 1s 500 ms", -1,
         none, false},
        {"movement with its hint", tlAlarm, "movement", {{"movement", "0"}}, tdAppliance, false, "in to in", -1, none,
         true},
        {"movement outside the table", tlAlarm, "movement", {{"movement", "7"}}, tdAppliance, false, "7", -1, none,
         false},
        {"empty destination interface", tlAlarm, "dstifname", {}, tdAppliance, false, "", -1, none, true},
        {"source name falls back to the address", tlAlarm, "srcname", {{"src", "10.0.0.1"}}, tdAppliance, false,
         "10.0.0.1", -1, none, false},
        {"undecodable UTF-8 stays", tlAlarm, "msg", {{"msg", "caf\xe9"}}, tdAppliance, false, "caf\xe9", -1, none,
         false},
        {"UTF-8 message", tlAlarm, "msg", {{"msg", "caf\xc3\xa9"}}, tdAppliance, false, "caf\xe9", -1, none, false},
        {"callee URL-encoded", tlAlarm, "callee", {{"callee", "sip%3Abob%40x+y"}}, tdAppliance, false, "sip:bob@x y",
         -1, none, false},
        {"classification", tlAlarm, "classification", {{"classification", "8"}}, tdAppliance, false, "SQL injection",
         -1, none, false},
        {"priority major", tlAlarm, "pri", {{"pri", "1"}}, tdAppliance, false, "Major", 18, none, false},
        {"the clock-reset mark", tlAlarm, "pri", {{"pri", "10"}}, tdAppliance, false, "Time reset", -1,
         QColor(0xFF, 0xFF, 0xA0), true},
        {"blocked action", tlFilter, "action", {{"action", "block"}}, tdAppliance, false, "block", 20, none, false},
        {"action of a log without icons", tlConnection, "action", {{"action", "block"}}, tdAppliance, false, "block",
         -1, none, false},
        {"spam level 7 as 3", tlSMTP, "spamlevel", {{"spamlevel", "7"}}, tdAppliance, false, "7", -1,
         QColor(255, 186, 151), false},
        {"spam level 1", tlSMTP, "spamlevel", {{"spamlevel", "1"}}, tdAppliance, false, "1", -1, QColor(255, 255, 201),
         false},
        {"virus infected", tlSMTP, "virus", {{"virus", "INFECTED"}}, tdAppliance, false, "infected", 38, none, false},
        {"slot level", tlFilter, "slotlevel", {{"slotlevel", "1"}}, tdAppliance, false, "Global", -1, none, false},
        {"severity critical", tlPvm, "severity", {{"severity", "9"}}, tdAppliance, false, "Critic", 43, none, false},
        {"ads", tlSMTP, "ads", {{"ads", "1"}}, tdAppliance, false, "Ads", 38, none, false},
        {"help link of an alarm", tlAlarm, "AlarmHelp", {{"alarmid", "85"}}, tdAppliance, false, "", 35, none, false},
        {"no help link without alarm", tlAlarm, "AlarmHelp", {{"alarmid", "0"}}, tdAppliance, false, "", -1, none,
         false},
        {"packet link", tlFilter, "Packet", {{"arg", "PCKT"}}, tdAppliance, false, "", 43, none, false},
        {"no packet link", tlFilter, "Packet", {{"arg", "PCKTX"}}, tdAppliance, false, "", -1, none, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TLogRowContext row;
        row.Type = c.type;
        row.TimeMode = c.mode;
        // In minutes, unlike the hhmm number of the timezone field: -330 is -05:30. It matters in
        // the rows shown in tdStation.
        row.StationOffset = -330;
        row.DatabaseSource = c.database;
        // Named rather than passed on directly, because row.Values is a pointer and the vector
        // must outlive the rendering.
        const std::vector<std::string_view> values = RowValues(c.values);
        row.Values = &values;
        const TLogCellLook look = RenderLogCell(LogFieldIndex(c.field), row);
        // The expected texts are 8-bit strings, so the UTF-8 message and the undecodable one both
        // have to come out as the same accented word.
        EXPECT_EQ(look.ShownText(), AnsiToQString(c.text));
        EXPECT_EQ(look.Icon, c.icon);
        EXPECT_EQ(look.Background, c.background);
        // Just the presence of a hint is compared; its wording is printed when the check fails.
        EXPECT_EQ(!look.Hint.empty(), c.hint) << look.Hint;
    }
}

TEST(LogCellRenderTest, LinesWithoutTheirOwnOffsetTakeTheAppliancesOffset)
{
    using TValues = std::map<std::string, std::string>;
    struct Case {
        const char* name;
        const char* field;
        TValues values;
        TTimeDisplay mode;
        // No value means that the offset is unknown, which is not the same as 0: the time is then
        // shown as stored, even in GMT mode.
        std::optional<int> applianceOffset;
        const char* text;
    };
    // There is no timezone field here, so the offset has to come from the row context.
    const TValues plain{{"Log_Time", "2026-12-01 10:00:00"}, {"date", "2026-12-01"}, {"time", "00:30:00"}};
    // With 60 minutes, 10:00 is 09:00 GMT and 03:30 at the station. In the last row the line's own
    // -530 wins over the appliance's 60: 10:00 + 5:30 = 15:30, where the appliance's offset would
    // have given 09:00.
    const Case cases[] = {
        {"recorded at, GMT", "Log_Time", plain, tdGmt, 60, "2026-12-01 09:00:00"},
        {"recorded at, station at -530", "Log_Time", plain, tdStation, 60, "2026-12-01 03:30:00"},
        {"recorded at, appliance time", "Log_Time", plain, tdAppliance, 60, "2026-12-01 10:00:00"},
        {"date, GMT, across midnight", "date", plain, tdGmt, 60, "2026-11-30"},
        {"time, GMT", "time", plain, tdGmt, 60, "23:30:00"},
        {"offset unknown: as stored", "Log_Time", plain, tdGmt, std::nullopt, "2026-12-01 10:00:00"},
        {"the line's own offset first", "Log_Time", {{"Log_Time", "2026-12-01 10:00:00"}, {"timezone", "-530"}}, tdGmt,
         60, "2026-12-01 15:30:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TLogRowContext row;
        row.Type = tlAlarm;
        row.TimeMode = c.mode;
        row.StationOffset = -330;
        row.ApplianceOffset = c.applianceOffset;
        const std::vector<std::string_view> values = RowValues(c.values);
        row.Values = &values;
        EXPECT_EQ(RenderLogCell(LogFieldIndex(c.field), row).Text, c.text);
    }
}

TEST(LogCellRenderTest, ARowsDateAndTimeShownInAnotherOffset)
{
    // The usual form is read and written directly; every other form as
    // ParseLogTime reads it and LogTimeText writes it.
    struct Case {
        const char* date;
        const char* time;
        int offset; // of the row, minutes; shown in GMT
        const char* shown; // "": no time shown; none: as the general form writes it
    };
    // The offset is subtracted to reach GMT, so a negative one moves forward: 23:30 at -60 becomes
    // 00:30 of the next year. The rows cross month ends with and without a leap day (2024 and 2000
    // have one, 2100 doesn't), and the start of 1970. The two null rows step out of the years 1000
    // to 9999. Impossible dates and times show nothing, while other separators, quotes, a missing
    // second or a missing day are still read.
    const Case cases[] = {
        {"2026-12-01", "00:30:00", 60, "2026-11-30 23:30:00"},
        {"2026-12-31", "23:30:00", -60, "2027-01-01 00:30:00"},
        {"2024-03-01", "00:10:00", 30, "2024-02-29 23:40:00"},
        {"2100-03-01", "00:10:00", 30, "2100-02-28 23:40:00"},
        {"2000-02-29", "12:00:00", 0, "2000-02-29 12:00:00"},
        {"1970-01-01", "00:00:00", 1, "1969-12-31 23:59:00"},
        {"1000-01-01", "00:00:00", 1, nullptr},
        {"9999-12-31", "23:59:59", -1, nullptr},
        {"2023-02-29", "12:00:00", 0, ""},
        {"2026-13-01", "12:00:00", 0, ""},
        {"2026-12-01", "24:00:00", 0, ""},
        {"2026-12-01", "12:60:00", 0, ""},
        {"2026-12-01", "12:00:60", 0, ""},
        {"2026-12-0x", "12:00:00", 0, ""},
        {"2026/12/01", "12.00.00", 60, "2026-12-01 11:00:00"},
        {"\"2026-12-01\"", "\"12:00:00\"", 60, "2026-12-01 11:00:00"},
        {"2026-12-01", "12:00", 60, "2026-12-01 11:00:00"},
        {"2026-12", "", 0, "2026-12-01 00:00:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.date) + " " + c.time);
        TLogRowContext row;
        row.Type = tlAlarm;
        row.TimeMode = tdGmt;
        row.ApplianceOffset = c.offset;
        // Kept in a variable because the values are views into its strings; a temporary map would
        // be gone before LogRowFacts reads them.
        const std::map<std::string, std::string> byName{{"date", c.date}, {"time", c.time}};
        const std::vector<std::string_view> values = RowValues(byName);
        row.Values = &values;
        const TLogRowFacts facts = LogRowFacts(row);
        // A null pointer can't be compared as text; those rows rely on the comparison with the
        // general form below.
        if (c.shown) {
            EXPECT_EQ(facts.ShownTimeText, c.shown);
        }
        // The slow, general way serves as the reference: both ways must agree on whether the time
        // is valid, and then on the moment and its text.
        const QDateTime stored = ParseLogTime(std::string(c.date) + " " + c.time);
        EXPECT_EQ(facts.ShownTime.isValid(), stored.isValid());
        if (stored.isValid()) {
            // The offset is in minutes and addSecs takes seconds, hence the factor 60; the minus
            // sign goes from the row's time to GMT.
            EXPECT_EQ(facts.ShownTime, stored.addSecs(-60 * c.offset));
            EXPECT_EQ(facts.ShownTimeText, LogTimeText(stored.addSecs(-60 * c.offset)));
        }
    }
}

} // namespace

#include "logdesk/data/LogRowCommands.h"

namespace {

TEST(LogRowCommandsTest, WelfTextAndWebAddresses)
{
    // An empty value and a field the row doesn't have are treated alike: src and dst both leave no
    // line in the result. The = inside the value of msg is written without quoting.
    const std::map<std::string, std::string> row{{"fw", "SN1"}, {"msg", "a=b"}, {"src", ""}};
    EXPECT_EQ(RowAsWelf({"fw", "src", "msg", "dst"},
                        [&](std::string_view field) {
                            // The map is keyed by std::string and can't be searched with a
                            // string_view, so the name is copied.
                            const auto found = row.find(std::string(field));
                            return found == row.end() ? std::string() : found->second;
                        }),
              "fw = SN1\r\nmsg = a=b\r\n");

    struct Case {
        const char* destination;
        const char* url; // empty: nothing opens
    };
    const Case cases[] = {
        {" www.example.org ", "http://www.example.org"},
        {"https://secure.example.org/x", "https://secure.example.org/x"},
        {"httpfoo.example.org", ""},
        {"file:///etc/passwd", ""},
        {"javascript:alert(1)", ""},
        {"http://", ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.destination);
        EXPECT_EQ(DestinationUrl(c.destination).toString().toStdString(), c.url);
    }

    // base64 of "www.example.org?>" holds "+" and "/": percent-encoded.
    const QUrl submit = CategorySubmissionUrl("https://categ.example.com/submit", " www.example.org", "?>");
    // The leading space is trimmed before the parts are joined. The 17 bytes left make 24 base64
    // characters, the last of them a padding =, which appears in the query as %3D.
    EXPECT_EQ(submit.toString(QUrl::FullyEncoded).toStdString(),
              "https://categ.example.com/submit?url=d3d3LmV4YW1wbGUub3JnPz4%3D");
    // A submission address that isn't a web address gives an empty URL, as DestinationUrl does.
    EXPECT_TRUE(CategorySubmissionUrl("ftp://x", "a", "").isEmpty());

    // One-digit parts of the date and time show that the file name pads them to two digits.
    const QDateTime recorded(QDate(2026, 12, 3), QTime(10, 4, 5));
    EXPECT_EQ(PacketFileName("SN-0001", recorded), "SN-0001_2026-12-03_10-04-05_.dump");
    // Each slash becomes an underscore, so the serial number can't add a folder to the path; the
    // dots stay.
    EXPECT_EQ(PacketFileName("../etc/x", recorded), ".._etc_x_2026-12-03_10-04-05_.dump") << "stays in the folder";
    EXPECT_EQ(PathToQString(PacketFileName("Z\xfc" "rich-gw", recorded)), QStringLiteral(u"Z\u00FCrich-gw_2026-12-03_10-04-05_.dump"))
        << "the appliance's 8-bit name, as the file system names it";
}

} // namespace
