// The hour grid, offscreen: the strict reading of the hours text, its
// writing, and hours switched with the mouse and the keyboard.

#include "firewall/modules/ObjectsDB/src/CalendarGrid.h"

#include <QTest>

#include <gtest/gtest.h>

#include <string>

namespace {

// Both tests judge the grid by its saved text: one field per day, hours in ascending order,
// neighbouring hours joined into one range. The first loads texts into a grid that already has an
// hour on, which shows whether a refused text changed anything. The second sends mouse and key
// events to cells, where row 0 and column 0 are labels, so hour h of day d is the cell (1 + h, 1 +
// d). Its steps build on each other: each expected text includes what the earlier clicks left.
const std::string kFullWeek = "00:00-24:00;00:00-24:00;00:00-24:00;00:00-24:00;00:00-24:00;00:00-24:00;00:00-24:00";

TEST(CalendarGrid, ReadsOnlyWholeAscendingHours)
{
    struct Case {
        std::string text;
        bool accepted;
        std::string saved; // when accepted
    };
    // Touching ranges are accepted and joined: 08:00-10:00,10:00-12:00 is saved as 08:00-12:00.
    // Overlapping, descending and empty ranges are refused. Six separators are the minimum, and
    // whatever follows a seventh is ignored.
    const Case cases[] = {
        {";;;;;;", true, ";;;;;;"},
        {kFullWeek, true, kFullWeek},
        {"08:00-10:00,10:00-12:00;;;;;;", true, "08:00-12:00;;;;;;"},
        {" 08 : 00 - 12 : 00 ;;;;;;", true, "08:00-12:00;;;;;;"},
        {"08:00-12:00;;;;;;;more", true, "08:00-12:00;;;;;;"},
        {"08:30-12:00;;;;;;", false, ""},
        {"12:00-08:00;;;;;;", false, ""},
        {"08:00-25:00;;;;;;", false, ""},
        {"24:00-24:00;;;;;;", false, ""},
        {"08:00-12:00,11:00-13:00;;;;;;", false, ""},
        {"14:00-16:00,08:00-09:00;;;;;;", false, ""},
        {";;;;;", false, ""},
        {"08-12;;;;;;", false, ""},
        {"08:00-12:00x;;;;;;", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TTavrikCalendarGrid grid;
        // The arguments are hour, then day: this switches on 03:00-04:00 of the last day.
        grid.SetHour(3, 6, true);
        EXPECT_EQ(grid.LoadFromHoursText(c.text), c.accepted);
        EXPECT_EQ(grid.SaveToHoursText(), c.accepted ? c.saved : ";;;;;;03:00-04:00")
            << "a refused text leaves the grid as it was";
    }
}

TEST(CalendarGrid, MouseAndKeysSwitchHours)
{
    TTavrikCalendarGrid grid;
    grid.show();
    auto centre = [&](int column, int row) { return grid.CellRect(column, row).center(); };
    ASSERT_TRUE(grid.LoadFromHoursText("09:00-10:00;;;;;;"));

    // Painting: every cell the mouse passes takes the inverse of the pressed one.
    QTest::mousePress(&grid, Qt::LeftButton, {}, centre(1 + 8, 1));
    QTest::mouseMove(&grid, centre(1 + 9, 1));
    QTest::mouseMove(&grid, centre(1 + 11, 1));
    QTest::mouseRelease(&grid, Qt::LeftButton, {}, centre(1 + 11, 1));
    EXPECT_EQ(grid.SaveToHoursText(), "08:00-10:00,11:00-12:00;;;;;;")
        << "08h and 11h switched on, 09h left on";

    QTest::mouseClick(&grid, Qt::LeftButton, {}, centre(0, 3));
    EXPECT_EQ(grid.SaveToHoursText(), "08:00-10:00,11:00-12:00;;00:00-24:00;;;;") << "a day label inverts its day";
    // Day 2 is fully on from the click before, so it loses its last hour and reads 00:00-23:00,
    // while the other days gain 23:00-24:00.
    QTest::mouseClick(&grid, Qt::LeftButton, {}, centre(1 + 23, 0));
    EXPECT_EQ(grid.SaveToHoursText(),
              "08:00-10:00,11:00-12:00,23:00-24:00;23:00-24:00;00:00-23:00;23:00-24:00;23:00-24:00;23:00-24:00;"
              "23:00-24:00")
        << "an hour label inverts that hour on every day";
    const std::string before = grid.SaveToHoursText();
    QTest::mouseClick(&grid, Qt::LeftButton, {}, centre(0, 0));
    QTest::mouseClick(&grid, Qt::LeftButton, {}, centre(0, 0));
    EXPECT_EQ(grid.SaveToHoursText(), before) << "the corner inverts all, twice gives the start back";

    ASSERT_TRUE(grid.LoadFromHoursText(";;;;;;"));
    // The click also makes 00h of the first day the current cell, from which the two arrow keys
    // move on.
    QTest::mouseClick(&grid, Qt::LeftButton, {}, centre(1, 1));
    EXPECT_TRUE(grid.IsHourOn(0, 0));
    QTest::keyClick(&grid, Qt::Key_Right);
    QTest::keyClick(&grid, Qt::Key_Down);
    EXPECT_TRUE(grid.IsHourOn(1, 0));
    EXPECT_TRUE(grid.IsHourOn(1, 1)) << "every cell the keyboard arrives on is inverted";
}

} // namespace
