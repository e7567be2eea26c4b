// The log grid's layouts: the base layout, the eight families' defaults,
// and a family's layout kept in the settings.

#include "logdesk/data/LogGridLayout.h"

#include "commonlib/ZelConfig.h"

#include <gtest/gtest.h>

namespace {

// The layouts live in the user's settings and not in the fixture. They are erased before each
// test, so that none from an earlier run is read, and again after it.
class LogGridLayoutTest : public ::testing::Test {
protected:
    void SetUp() override { EraseAll(); }
    void TearDown() override { EraseAll(); }
    static void EraseAll()
    {
        for (int type = 0; type < kLogTypeCount; ++type)
            TRegistry(LogLayoutKey(TLog(type)), HKEY_CURRENT_USER).EraseKey();
    }
};

TEST_F(LogGridLayoutTest, TheBaseLayoutAndTheBands)
{
    EXPECT_EQ(LogBandCaptions().size(), size_t(kLogBandCount));
    EXPECT_EQ(LogBandCaptions()[0], "Lines - date");
    EXPECT_EQ(LogBandCaptions()[11], "Translation (NAT)");
    const TLogGridLayout design = DesignLayout();
    // The design layout has one column for each field of the dictionary. The base layout is then
    // checked for the columns it moves to other bands, reorders or hides.
    ASSERT_EQ(design.Columns.size(), LogFields().size());
    EXPECT_EQ(design.Column("srcname")->Band, 3);
    EXPECT_EQ(design.Column("spamlevel")->Band, 6);
    EXPECT_FALSE(design.Column("alarmid")->Shown) << "hidden before any layout";

    const TLogGridLayout base = BaseLayout();
    EXPECT_EQ(base.Columns.front().Field, "user") << "User first";
    EXPECT_FALSE(base.BandShown[8]);
    EXPECT_EQ(base.Column("spamlevel")->Band, 7) << "moved to band 7";
    EXPECT_EQ(base.Column("rulename")->Band, 6) << "moved to band 6";
    EXPECT_EQ(base.Column("AlarmHelp")->Band, 6);
    EXPECT_EQ(base.Column("Packet")->Band, 0);
    for (const char* shown : {"line", "date", "time", "ruleid", "ipproto", "srcname", "dstportname", "sent", "msg",
                              "op", "confid"})
        EXPECT_TRUE(base.IsVisible(shown)) << shown;
    for (const char* hidden : {"fw", "pri", "Log_Time", "srcif", "proto", "src", "dst", "alarmid", "virus", "vulnid",
                               "caller", "AlarmHelp", "Packet"})
        EXPECT_FALSE(base.IsVisible(hidden)) << hidden;
    // A family without a default layout of its own gets as many columns as the base layout.
    EXPECT_EQ(DefaultLayout(tlWebClipp).Columns.size(), base.Columns.size());
}

TEST_F(LogGridLayoutTest, EachFamilysDefaultLayout)
{
    // A family's expected layout. The string has one character for each band, 1 for shown:
    // "1001111100011" shows bands 0, 3 to 7, 11 and 12 and hides 1, 2 and 8 to 10. The field lists
    // are samples and do not name each column.
    struct Case {
        TLog type;
        const char* bands; // shown bands, 0 to 12
        std::vector<const char*> visible, hidden;
    };
    const Case cases[] = {
        {tlSMTP, "1001111100011", {"user", "spamlevel", "virus", "sent", "msg"}, {"srcportname", "rcvd", "ruleid", "dstportname", "ipproto"}},
        {tlPop, "1001111100010", {"user", "action", "spamlevel", "virus"}, {"srcportname", "sent", "duration", "ruleid", "result", "arg"}},
        {tlFTP, "1001111100010", {"user", "action", "virus", "rcvd"}, {"srcportname", "sent", "spamlevel", "result"}},
        {tlSSL, "1001111000011", {"srcportname", "sent", "duration", "action", "ruleid"}, {"user", "result", "spamlevel", "virus", "ipproto"}},
        {tlConnection, "1011110000110", {"sent", "rcvd", "duration", "dstname", "confid"}, {"msg", "action", "op", "srcif"}},
        {tlAlarm, "1111101000110", {"pri", "srcifname", "alarmid", "confid", "repeat", "class", "classification", "msg", "AlarmHelp", "Packet"}, {"sent", "op"}},
        {tlFilter, "1011101000110", {"rulename", "slotlevel", "action", "Packet"}, {"msg", "sent", "srcifname"}},
        {tlPvm, "1011001110000", {"proto", "ipproto", "vulnid", "severity", "detail", "msg"}, {"op", "ruleid", "groupid", "action", "dstname", "confid"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(LogKey(c.type));
        const TLogGridLayout layout = DefaultLayout(c.type);
        std::string bands;
        for (bool shown : layout.BandShown)
            bands += shown ? '1' : '0';
        EXPECT_EQ(bands, c.bands);
        for (const char* field : c.visible)
            EXPECT_TRUE(layout.IsVisible(field)) << field;
        for (const char* field : c.hidden)
            EXPECT_FALSE(layout.IsVisible(field)) << field;
        for (const TLogColumnLayout& column : layout.Columns)
            if (!layout.BandShown[size_t(column.Band)]) {
                // The column's own flag has to be off. It is not enough that the column is out of
                // sight because its band is hidden.
                EXPECT_FALSE(column.Shown) << column.Field << ": a hidden band hides its columns";
            }
    }
}

TEST_F(LogGridLayoutTest, AChangedLayoutIsKeptAndTheDefaultsOnlyReplaceItWhenForced)
{
    EXPECT_EQ(LogLayoutKey(tlSMTP), "\\Software\\Tavrik\\Logdesk\\Grille\\Logsmtp");
    EXPECT_EQ(LogLayoutKey(tlNone), "\\Software\\Tavrik\\Logdesk\\Grille\\Log");
    // Without force, defaults are written for families that have no stored layout. The settings
    // were just erased, so each family with a default gets one here.
    ApplyDefaultLayouts(false);
    for (TLog type : FamiliesWithDefaultLayout())
        EXPECT_TRUE(LogLayoutExists(type)) << LogKey(type);
    EXPECT_FALSE(LogLayoutExists(tlWebClipp));

    TLogGridLayout changed = DefaultLayout(tlSMTP);
    changed.Column("msg")->Shown = false;
    changed.Column("sent")->Width = 77;
    changed.Grouped = {"srcname", "date"};
    // Moves the column of index 5 to the front and shifts the first five by one place, so that a
    // layout read back in the default order would be noticed.
    std::rotate(changed.Columns.begin(), changed.Columns.begin() + 5, changed.Columns.begin() + 6);
    SaveLogLayout(tlSMTP, changed);
    // The same layout is stored for a family without defaults, to see below that even a forced
    // reset leaves it alone.
    SaveLogLayout(tlWebClipp, changed);
    // Both layouts exist by now, so this call must change nothing. The checks after it read the
    // changed values back from the settings.
    ApplyDefaultLayouts(false);
    std::optional<TLogGridLayout> read = LoadLogLayout(tlSMTP);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->Columns.front().Field, changed.Columns.front().Field);
    EXPECT_FALSE(read->IsVisible("msg"));
    EXPECT_EQ(read->Column("sent")->Width, 77);
    EXPECT_EQ(read->BandShown, changed.BandShown);
    EXPECT_EQ(read->Grouped, changed.Grouped);

    // With force, the stored layout of a family with defaults is overwritten: the message column
    // is shown again and the grouping is gone.
    ApplyDefaultLayouts(true);
    read = LoadLogLayout(tlSMTP);
    ASSERT_TRUE(read);
    EXPECT_TRUE(read->IsVisible("msg")) << "reset";
    EXPECT_TRUE(read->Grouped.empty()) << "the defaults group nothing";
    ASSERT_TRUE(LoadLogLayout(tlWebClipp));
    EXPECT_FALSE(LoadLogLayout(tlWebClipp)->IsVisible("msg")) << "a family without defaults keeps its own";
}

TEST_F(LogGridLayoutTest, ADamagedLayoutIsNotRead)
{
    // A column is stored as field, band, shown flag and width, closed by a semicolon. In turn
    // these are an entry cut short, an unknown field, a band beyond the 13, a flag that is neither
    // 0 nor 1, a width that is no number, and a column given twice.
    const char* damaged[] = {"msg:6:1", "nosuch:0:1:0;", "msg:99:1:0;", "msg:6:2:0;", "msg:6:1:x;", "msg:6:1:0;msg:6:1:0;"};
    for (const char* text : damaged) {
        SCOPED_TRACE(text);
        TRegistry key(LogLayoutKey(tlAlarm), HKEY_CURRENT_USER);
        key.WriteString("Columns", text);
        // The bands are valid with 13 characters, so the columns alone decide that the layout is
        // refused.
        key.WriteString("Bands", "1111111111111");
        EXPECT_FALSE(LoadLogLayout(tlAlarm));
    }
    TRegistry key(LogLayoutKey(tlAlarm), HKEY_CURRENT_USER);
    key.WriteString("Columns", "msg:6:0:0;");
    // The columns are good now and the bands have 3 characters instead of 13. Either value alone
    // can make the whole layout unreadable.
    key.WriteString("Bands", "111");
    EXPECT_FALSE(LoadLogLayout(tlAlarm)) << "bands of another count";
    key.WriteString("Bands", "1111111111111");
    const std::optional<TLogGridLayout> read = LoadLogLayout(tlAlarm);
    ASSERT_TRUE(read);
    // A stored column comes first in the stored order, and fields the text does not name are added
    // after it. So a short list still gives a full layout.
    EXPECT_EQ(read->Columns.front().Field, "msg");
    EXPECT_EQ(read->Columns.size(), LogFields().size()) << "the others in their design state";
    EXPECT_TRUE(read->Grouped.empty()) << "a layout saved without groups groups nothing";

    // Grouped by an unknown column, one without data or one column twice: not read.
    for (const char* groups : {"nosuch;", "Packet;", "msg;msg;"}) {
        SCOPED_TRACE(groups);
        // Columns and bands are still the valid ones written above, so a refusal comes from the
        // groups alone.
        key.WriteString("Groups", groups);
        EXPECT_FALSE(LoadLogLayout(tlAlarm));
    }
}

} // namespace
