// The grid of the statistics and service logs of the database: the built-in
// layouts with their captions, the layouts kept in the settings and their
// reset, the ORDER BY of sorted columns and what a cell shows.

#include "logdesk/data/StatisticsGridLayout.h"

#include "commonlib/ZelConfig.h"
#include "logdesk/data/LogGridLayout.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// Kept layouts live in the user's settings, which outlast a test and are shared by the tests, so
// the key of each kind is erased before and after every test. Erasing before also clears what an
// interrupted run left behind.
class StatisticsGridLayoutTest : public ::testing::Test {
protected:
    void SetUp() override { EraseAll(); }
    void TearDown() override { EraseAll(); }
    static void EraseAll()
    {
        for (int type = 0; type < kLogTypeCount; ++type)
            TRegistry(LogLayoutKey(TLog(type)), HKEY_CURRENT_USER).EraseKey();
    }
};

// A missing column throws, which gtest reports as a failure of the running test; ASSERT cannot be
// used in a function that returns a value. The reference is the one layout hands out, so use it
// only while layout lives.
const TStatColumn& ColumnOf(const TStatGridLayout& layout, const std::string& name)
{
    const TStatColumn* column = layout.Column(name);
    if (!column)
        throw std::runtime_error("no column " + name + " in " + layout.Name);
    return *column;
}

TEST_F(StatisticsGridLayoutTest, EachKindsLayoutWithTheCaptionTableApplied)
{
    struct Case {
        TLog kind;
        const char* column;
        // Compared with its letter case: tlVpn has error where tlX_Vpn has Error, and the rows of
        // the cell test are looked up by that exact name.
        const char* field;
        const char* caption; // after the caption table
        bool shown;
        const char* band;
    };
    const Case cases[] = {
        {tlCount, "Coldate", "date", "Date", true, "Count"},
        {tlCount, "ColRule", "Rule", "Rule id", true, "Count"},
        {tlCount, "Colfw", "fw", "Firewall", false, "Count"},
        {tlCount, "ColLog_Time", "Log_Time", "Date-time", false, "Count"},
        {tlCount, "Coltimezone", "timezone", "Time zone", false, "Count"},
        {tlFilterStat, "ColSavedEvaluation", "SavedEvaluation", "Saved evaluation", true, "Filter stats"},
        {tlFilterStat, "ColConnMem", "ConnMem", "Connexion", true, "Memory"},
        {tlFilterStat, "ColTCPByteO", "TCPByteO", "Tcp out", true, "Bytes"},
        {tlFilterStat, "ColUDPConn", "UDPConn", "Udp", true, "Connections"},
        {tlFilterStat, "ColRule", "Rule", "Rule id", true, "Filtered"},
        {tlFilterStat, "ColPvmOverflow", "PvmOverflow", "Overflow", true, "Pvm"},
        {tlAuth, "luser", "user", "User", true, "Authentication"},
        {tlAuth, "Colsrc", "src", "Source", true, "Authentication"},
        {tlAuth, "Colmethod", "method", "Method", true, "Authentication"},
        {tlAuth, "error", "error", "Result", true, "Authentication"},
        {tlAuth, "Colline", "line", "Line", false, "Authentication"},
        {tlServer, "error", "error", "Result", true, "Server"},
        {tlServer, "Coladdress", "address", "Source", true, "Server"},
        {tlServer, "Colsessionid", "sessionid", "Session ID", true, "Server"},
        {tlServer, "msg", "msg", "Message", true, "Server"},
        {tlSystem, "ColUser", "user", "User", true, ""},
        {tlSystem, "ColLog_Time", "Log_Time", "Date-time", false, ""},
        {tlVpn, "ColError", "error", "Result", true, ""},
        {tlVpn, "Colcookie_i", "cookie_i", "cookie_i", true, ""},
        {tlVpn, "Colspi_out", "spi_out", "spi_out", true, ""},
        {tlVpn, "Colremotenet", "remotenet", "remotenet", true, ""},
        {tlVpn, "Colsrc", "src", "Source", true, ""},
        {tlX_Vpn, "ColError", "Error", "Result", true, ""},
        {tlX_Vpn, "Coldstportname", "dstportname", "Port name", true, ""},
        {tlX_Vpn, "Coltimezone", "timezone", "Time zone", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(LogKey(c.kind)) + " " + c.column);
        const std::optional<TStatGridLayout> layout = LoadStatLayout(c.kind);
        ASSERT_TRUE(layout);
        const TStatColumn& column = ColumnOf(*layout, c.column);
        EXPECT_EQ(column.Field, c.field);
        EXPECT_EQ(column.Caption, c.caption);
        EXPECT_EQ(column.Shown, c.shown);
        // Band is an index into Bands. The cast turns a negative one into a huge one, so at()
        // throws for it just as for one past the end.
        EXPECT_EQ(layout->Bands.at(size_t(column.Band)), c.band);
    }
    EXPECT_TRUE(ColumnOf(*BuiltInStatLayout(tlServer), "Coladdress").Memo);
    EXPECT_EQ(ColumnOf(*BuiltInStatLayout(tlServer), "error").Caption, "Status") << "before the caption table";

    // A map compares the names whatever the order of the layouts. dxDBGridLayoutNat carries
    // tlNone, yet asking for the layout of tlNone must not hand it out.
    std::map<std::string, TLog> names;
    for (const TStatGridLayout& layout : BuiltInStatLayouts())
        names[layout.Name] = layout.Kind;
    EXPECT_EQ(names, (std::map<std::string, TLog>{{"dxDBGridLayoutAuth", tlAuth},
                                                  {"dxDBGridLayoutCount", tlCount},
                                                  {"dxDBGridLayoutFilterStat", tlFilterStat},
                                                  {"dxDBGridLayoutNat", tlNone},
                                                  {"dxDBGridLayoutServer", tlServer},
                                                  {"dxDBGridLayoutSystem", tlSystem},
                                                  {"dxDBGridLayoutVpn", tlVpn},
                                                  {"dxDBGridLayoutX_Vpn", tlX_Vpn}}));
    EXPECT_FALSE(BuiltInStatLayout(tlAlarm)) << "the log grid's families have no statistics layout";
    EXPECT_FALSE(BuiltInStatLayout(tlNone)) << "the translation statistics are shown by no kind";
}

TEST_F(StatisticsGridLayoutTest, AKeptLayoutComesBackAndAnUnreadableOneGivesTheBuiltIn)
{
    TStatGridLayout layout = *BuiltInStatLayout(tlServer);
    // The first two columns move to the end, so the third built-in column, error, leads. The kept
    // order can then be told from the built-in one, which starts with Coldate.
    std::rotate(layout.Columns.begin(), layout.Columns.begin() + 2, layout.Columns.end());
    layout.Columns.front().Width = 140;
    layout.Columns.back().Shown = false;
    SaveStatLayout(layout);
    const TStatGridLayout loaded = *LoadStatLayout(tlServer);
    ASSERT_EQ(loaded.Columns.size(), layout.Columns.size());
    EXPECT_EQ(loaded.Columns.front().Name, "error");
    EXPECT_EQ(loaded.Columns.front().Width, 140);
    // The copy that was saved says Status, so the caption is not brought back from the settings
    // but comes from the caption table at load.
    EXPECT_EQ(loaded.Columns.front().Caption, "Result");
    EXPECT_FALSE(loaded.Columns.back().Shown);
    EXPECT_EQ(loaded.Columns.back().Name, layout.Columns.back().Name);
    EXPECT_FALSE(LoadStatLayout(tlCount)->Column("Colfw")->Shown) << "the other kinds keep their own";

    // The defects in turn: no entry at all, a negative last number, an unknown column, 2 as the
    // middle number, a column named twice. One defect is enough to drop the whole text: Coldate
    // must lead again even where the text begins with error.
    for (const char* kept : {"nonsense", "error:1:-5;", "Colunknown:1:0;", "error:2:0;", "error:1:0;error:1:0;"}) {
        SCOPED_TRACE(kept);
        TRegistry(LogLayoutKey(tlServer), HKEY_CURRENT_USER).WriteString("StatColumns", kept);
        const TStatGridLayout fallback = *LoadStatLayout(tlServer);
        EXPECT_EQ(fallback.Columns.front().Name, "Coldate");
        EXPECT_EQ(fallback.Columns.size(), BuiltInStatLayout(tlServer)->Columns.size());
    }
}

TEST_F(StatisticsGridLayoutTest, ResetKeepsTheBuiltInLayoutsOfFourKindsWithoutTheApplianceColumn)
{
    // Reversing puts Coldate last, so for tlServer and tlCount the first column tells whether the
    // reset took effect. Nothing is kept for tlFilterStat and tlAuth beforehand.
    for (TLog kind : {tlServer, tlCount, tlSystem}) {
        TStatGridLayout moved = *BuiltInStatLayout(kind);
        std::reverse(moved.Columns.begin(), moved.Columns.end());
        SaveStatLayout(moved);
    }
    EXPECT_EQ(ResetStatLayouts(), tlAuth);
    for (TLog kind : {tlServer, tlCount, tlFilterStat, tlAuth}) {
        SCOPED_TRACE(LogKey(kind));
        const TStatGridLayout reset = *LoadStatLayout(kind);
        EXPECT_EQ(reset.Columns.front().Name, "Coldate");
        EXPECT_FALSE(reset.Column("Colfw")->Shown);
    }
    // The reversed layout is still the kept one here, so the last built-in column leads.
    EXPECT_EQ(LoadStatLayout(tlSystem)->Columns.front().Name, "Coltimezone") << "the system layout is not reset";
}

TEST_F(StatisticsGridLayoutTest, TheOrderByHoldsOnlyKnownFieldsInTheirOrder)
{
    // Stands for the fields that can be sorted by; a column it refuses is left out together with
    // its direction and comma.
    const auto known = [](std::string_view field) { return field != "Counted" && field != "nonsense"; };
    struct Case {
        const char* name;
        TLog kind;
        std::vector<TSortColumn> sorted;
        const char* clause;
    };
    // The flag of a TSortColumn means descending. date and user come out quoted, the other names
    // here in lower case. PostgreSQL reads a bare user as the current role, so without the quotes
    // the rows would be sorted by a constant. The clause starts with a space, ready to follow a
    // query, and is empty when no field is left.
    const Case cases[] = {
        {"date up", tlCount, {{"date", false}}, " ORDER BY \"date\""},
        {"date down", tlCount, {{"date", true}}, " ORDER BY \"date\" DESC"},
        {"the user key's expression", tlAuth, {{"user", true}, {"error", false}}, " ORDER BY \"user\" DESC, error"},
        {"a statistics column", tlFilterStat, {{"TCPByteI", true}}, " ORDER BY tcpbytei DESC"},
        {"an unknown first column leaves no comma", tlCount, {{"Counted", false}, {"Rule", true}},
         " ORDER BY rule DESC"},
        {"an unknown last column leaves no comma", tlCount, {{"Rule", false}, {"nonsense", true}}, " ORDER BY rule"},
        {"nothing known", tlCount, {{"Counted", false}}, ""},
        {"nothing sorted", tlCount, {}, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BuildStatOrderBy(c.kind, c.sorted, known), c.clause) << c.name;
}

TEST_F(StatisticsGridLayoutTest, CellsShowCodesAndTimeStampsAsTheKindPaintsThem)
{
    // none is an invalid QColor, the sign for a cell without a background of its own.
    const QColor red(240, 136, 126), yellow(255, 255, 160), none;
    struct Case {
        const char* name;
        // The same code reads differently by kind: 1 is Last for tlServer, a yellow Warning for
        // tlVpn and a red Syntax error for tlX_Vpn. Text that is not a number shows as ok under
        // tlAuth but stays as it is under tlVpn, and a null status under tlAuth shows as empty.
        TLog kind;
        const char* column; // of the kind's layout
        // Values are raw bytes: valid UTF-8 is decoded, while a lone \xe9 is shown as the 8-bit
        // character. One literal below is split after \xa9 because the next letter, a, is a hex
        // digit and would join the escape.
        std::map<std::string, std::string> row;
        TTimeDisplay mode;
        QString text;
        QColor background;
    };
    // A line of an appliance an hour ahead of GMT: its date and time on its
    // own clock, its stamp in GMT.
    const std::map<std::string, std::string> stamp{
        {"date", "2008-01-01"}, {"time", "11:00:00"}, {"Log_Time", "2008-01-01 10:00:00"}, {"timezone", "100"}};
    // Takes the row by value, so stamp stays unchanged for the other cases.
    auto with = [](std::map<std::string, std::string> row, const char* field, const char* value) {
        row[field] = value;
        return row;
    };
    // timezone is signed hours and minutes without a separator: 100 is +1:00, -530 is -5:30. date
    // and time are on the appliance's clock, so GMT is 11:00 - 1:00 = 10:00, or 11:00 + 5:30 =
    // 16:30 for -530; with 1200 it is 23:00 of the day before, and the date cell follows. Log_Time
    // is already GMT and gets the offset added for appliance time. Station time is GMT plus 2:30:
    // 12:30, or 13:30 when a missing zone leaves 11:00 as GMT.
    const Case cases[] = {
        {"server status 1", tlServer, "error", {{"error", "1"}}, tdAppliance, "Last", none},
        {"server status 2", tlServer, "error", {{"error", "2"}}, tdAppliance, "Failed", red},
        {"server status 3", tlServer, "error", {{"error", "3"}}, tdAppliance, "Auth failed", red},
        {"server status 4", tlServer, "error", {{"error", "4"}}, tdAppliance, "Level denied", yellow},
        {"server status 7", tlServer, "error", {{"error", "7"}}, tdAppliance, "Cookie failed", yellow},
        {"server status 0", tlServer, "error", {{"error", "0"}}, tdAppliance, "ok", none},
        {"authentication status text", tlAuth, "error", {{"error", "x"}}, tdAppliance, "ok", none},
        {"authentication status null", tlAuth, "error", {}, tdAppliance, "", none},
        {"IPsec warning", tlVpn, "ColError", {{"error", "1"}}, tdAppliance, "Warning", yellow},
        {"IPsec error", tlVpn, "ColError", {{"error", "2"}}, tdAppliance, "Error", red},
        {"IPsec info", tlVpn, "ColError", {{"error", "0"}}, tdAppliance, "Info", none},
        {"IPsec not a number", tlVpn, "ColError", {{"error", "n/a"}}, tdAppliance, "n/a", none},
        {"SSL success", tlX_Vpn, "ColError", {{"Error", "0"}}, tdAppliance, "Success", none},
        {"SSL auth failure", tlX_Vpn, "ColError", {{"Error", "2"}}, tdAppliance, "Authentication failed", yellow},
        {"SSL syntax error", tlX_Vpn, "ColError", {{"Error", "1"}}, tdAppliance, "Syntax error", red},
        {"recorded at, appliance time", tlSystem, "ColLog_Time", stamp, tdAppliance, "2008-01-01 11:00:00", none},
        {"recorded at, GMT", tlSystem, "ColLog_Time", stamp, tdGmt, "2008-01-01 10:00:00", none},
        {"recorded at, station time", tlSystem, "ColLog_Time", stamp, tdStation, "2008-01-01 12:30:00", none},
        {"time, appliance time", tlServer, "Coltime", stamp, tdAppliance, "11:00:00", none},
        {"time, GMT", tlServer, "Coltime", stamp, tdGmt, "10:00:00", none},
        {"time, station time", tlServer, "Coltime", stamp, tdStation, "12:30:00", none},
        {"date, appliance time", tlServer, "Coldate", stamp, tdAppliance, "2008-01-01", none},
        {"five and a half hours behind", tlServer, "Coltime", with(stamp, "timezone", "-530"), tdGmt,
         "16:30:00", none},
        {"the date moves with the time", tlServer, "Coldate", with(stamp, "timezone", "1200"), tdGmt,
         "2007-12-31", none},
        {"no time zone is GMT", tlServer, "Coltime", with(stamp, "timezone", ""), tdStation, "13:30:00", none},
        {"a user in UTF-8", tlAuth, "luser", {{"user", "b\xc3\xa9" "atrice"}}, tdAppliance, QString::fromUtf8("b\u00E9atrice"), none},
        {"a message in UTF-8", tlSystem, "ColMsg", {{"msg", "caf\xc3\xa9"}}, tdAppliance, QString::fromUtf8("caf\u00E9"), none},
        {"not UTF-8 stays", tlSystem, "ColMsg", {{"msg", "caf\xe9"}}, tdAppliance, QString::fromUtf8("caf\u00E9"), none},
        {"a user outside the code page", tlAuth, "luser",
         {{"user", "\xd0\x94\xd0\xbc\xd0\xb8\xd1\x82\xd1\x80\xd0\xb8\xd0\xb9"}}, tdAppliance,
         QString::fromUtf8("\u0414\u043C\u0438\u0442\u0440\u0438\u0439"), none},
        {"a source is shown as it is", tlSystem, "Colsrc", {{"src", "10.0.0.1"}}, tdAppliance, "10.0.0.1", none},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<TStatGridLayout> layout = BuiltInStatLayout(c.kind);
        ASSERT_TRUE(layout);
        TStatRowContext row;
        row.Kind = c.kind;
        row.TimeMode = c.mode;
        // In minutes ahead of GMT: 150 is 2:30.
        row.StationOffset = 150;
        // Captures the case by reference, so row must not be used after this iteration. A field
        // absent from the map is a null, and so is an empty timezone, which lets a case describe a
        // line without a zone; other empty texts are passed on as text.
        row.Value = [&c](std::string_view field) -> std::optional<std::string> {
            const auto it = c.row.find(std::string(field));
            if (it == c.row.end() || (field == "timezone" && it->second.empty()))
                return std::nullopt;
            return it->second;
        };
        const TStatCellLook look = RenderStatCell(ColumnOf(*layout, c.column), row);
        EXPECT_EQ(look.Text, c.text);
        EXPECT_EQ(look.Background, c.background);
    }
}

} // namespace
