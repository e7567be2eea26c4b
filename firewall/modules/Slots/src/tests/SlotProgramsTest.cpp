// Weekly slot programs on a week calendar: the program line of each slot
// number, the lines read back into zones, and a period added with an end.

#include "firewall/modules/Slots/src/SlotPrograms.h"

#include "compo/WeekCalendar.h"
#include "compo/tests/TestApp.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

constexpr int Monday = 0, Tuesday = 1;

int At(int day, int hour, int minute)
{
    return day * kDayMinutes + hour * 60 + minute;
}

// (start, slot) of every zone, in start order.
std::vector<std::pair<int, int32_t>> Starts(const TCustomWeekCalendar& calendar)
{
    std::vector<std::pair<int, int32_t>> starts;
    for (int i = 0; i < calendar.Zones().Count(); ++i)
        starts.emplace_back(calendar.Zones().Item(i)->FirstTime, calendar.Zones().Item(i)->Tag);
    std::sort(starts.begin(), starts.end());
    return starts;
}

class SlotProgramsTest : public ::testing::Test {
protected:
    // The application comes before the calendar widget.
    bool applicationMade = (TestApp(), true);
    TCustomWeekCalendar calendar;
};

TEST_F(SlotProgramsTest, EachSlotNumberHasTheLineOfItsOwnStarts)
{
    AddSlotPeriod(calendar, 2, At(Tuesday, 8, 30), -1);
    EXPECT_EQ(SlotProgramLine(calendar.Zones(), 2), ";08:30;;;;;");
    EXPECT_EQ(SlotProgramLine(calendar.Zones(), 3), kEmptySlotProgram);
    // Starts of one day in time order, whatever order they were drawn in.
    AddSlotPeriod(calendar, 3, At(6, 23, 55), -1);
    AddSlotPeriod(calendar, 2, At(Tuesday, 18, 0), -1);
    AddSlotPeriod(calendar, 3, At(Tuesday, 12, 5), -1);
    EXPECT_EQ(SlotProgramLine(calendar.Zones(), 2), ";08:30,18:00;;;;;");
    EXPECT_EQ(SlotProgramLine(calendar.Zones(), 3), ";12:05;;;;;23:55");
}

TEST_F(SlotProgramsTest, ALineReadsBackIntoTheSameZones)
{
    const struct {
        const char* line;
        const char* written; // the line the zones give back
    } cases[] = {
        {";08:30;;;;;", ";08:30;;;;;"},
        {"07:00,19:30;;;;;09:00;", "07:00,19:30;;;;;09:00;"},
        // Entries without exactly one ":" or out of the day make no zone.
        {"00;08:30:00;25:00;8:5;;;", ";;;08:05;;;"},
        {";;;;;;", ";;;;;;"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        calendar.ClearZones();
        LoadSlotProgramLine(calendar, c.line, 4);
        EXPECT_EQ(SlotProgramLine(calendar.Zones(), 4), c.written);
    }
    // Neighbouring starts of one slot stay apart, also after another edit.
    calendar.ClearZones();
    LoadSlotProgramLine(calendar, "08:00,09:00;07:00;;;;;", 1);
    AddSlotPeriod(calendar, 2, 3 * kDayMinutes, -1);
    EXPECT_EQ(SlotProgramLine(calendar.Zones(), 1), "08:00,09:00;07:00;;;;;");
}

TEST_F(SlotProgramsTest, APeriodWithAnEndGivesTheSlotBackAtItsEnd)
{
    LoadSlotProgramLine(calendar, "00:00;;;;;;", 0);
    LoadSlotProgramLine(calendar, "08:00;;;;;;", 1);
    LoadSlotProgramLine(calendar, "18:00;;;;;;", 2);
    AddSlotPeriod(calendar, 3, At(Monday, 10, 0), At(Monday, 12, 0));
    EXPECT_EQ(Starts(calendar), (std::vector<std::pair<int, int32_t>>{{At(Monday, 0, 0), 0}, {At(Monday, 8, 0), 1},
                                    {At(Monday, 10, 0), 3}, {At(Monday, 12, 0), 1}, {At(Monday, 18, 0), 2}}));
    // A period over several switches drops them; the slot in force at its end goes on from there.
    AddSlotPeriod(calendar, 4, At(Monday, 9, 0), At(Monday, 19, 0));
    EXPECT_EQ(Starts(calendar), (std::vector<std::pair<int, int32_t>>{{At(Monday, 0, 0), 0}, {At(Monday, 8, 0), 1},
                                    {At(Monday, 9, 0), 4}, {At(Monday, 19, 0), 2}}));
}

} // namespace
