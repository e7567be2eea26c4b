/*
 * Checks how many minutes a weekly schedule still allows from a given moment, and how a schedule
 * text is brought into sorted form. A schedule has seven fields from Monday to Sunday, parted by
 * semicolons, each with ranges parted by commas. The count runs without a break from the moment to
 * the first gap, or to the horizon if that comes sooner.
 */
#include "securechannel/schedule.h"

#include "TestUtil.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

using sctest::Owned;
using sctest::str;

namespace {

class ScheduleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // at() builds its moments in UTC, so local time must be UTC too for the hours in a
        // schedule to match them.
        setenv("TZ", "UTC0", 1);
        tzset();
    }
    // A moment of the week of Monday 2024-01-01 (day 0 = Monday).
    static time_t at(int day, int hour, int minute)
    {
        struct tm tm = {};
        // Years count from 1900, so 124 is 2024. Day 6 gives 7 January, the Sunday.
        tm.tm_year = 124;
        tm.tm_mday = 1 + day;
        tm.tm_hour = hour;
        tm.tm_min = minute;
        return timegm(&tm);
    }
};

} // namespace

TEST_F(ScheduleTest, TimeAllowed)
{
    struct Case {
        const char* schedule;
        int day, hour, minute;
        uint32_t horizon;
        uint32_t minutes;
    };
    const char* office = "08:00-12:00,14:00-18:00;;;;;;";
    const char* evening = "20:00-24:00;00:00-02:00;;;;;";
    const char* full = "00:00-24:00;00:00-24:00;;;;;";
    const char* always = "00:00-24:00;00:00-24:00;00:00-24:00;00:00-24:00;00:00-24:00;00:00-24:00;00:00-24:00";
    // From 10:30 the office range has 90 minutes left: a horizon of 60 caps them, and one of 600
    // does not add the afternoon behind the gap. Ranges that meet at midnight join, so 23:00 on
    // Monday gives 60 + 120 = 180. The largest horizon is a week, 7 * 24 * 60 = 10080.
    const Case cases[] = {
        { office, 0, 10, 30, 60, 60 },
        { office, 0, 10, 30, 600, 90 },
        { office, 0, 13, 0, 60, 0 },
        { office, 0, 12, 0, 60, 0 }, // the end minute is inside, and nothing is left of it
        { office, 1, 10, 30, 60, 0 }, // Tuesday is empty
        { office, 0, 8, 0, 0, 0 },
        { evening, 0, 23, 0, 300, 180 },
        { evening, 0, 23, 0, 30, 30 },
        { evening, 1, 1, 0, 300, 60 },
        { full, 0, 12, 0, 2000, 2000 },
        { full, 0, 12, 0, 10080, 2160 }, // Wednesday does not start at midnight
        { always, 0, 0, 0, 10080, 10080 },
        { always, 6, 23, 59, 10080, 10080 }, // Sunday wraps to Monday
        { "10:00-11:00;;;;;;08:00-24:00", 6, 23, 0, 300, 60 },
        { ";;;;;;22:00-24:00", 6, 23, 0, 300, 60 },
        { "12:00-11:00,09:00-10:00;;;;;;", 0, 9, 30, 60, 30 }, // a bad range is left out
        { "09:00-10:00;;;;;", 0, 9, 30, 60, TIME_ALLOWED_ERROR }, // six fields
        { "09:00-10:00;;;;;;;extra", 0, 9, 30, 60, 30 },
        { office, 0, 10, 30, 10081, TIME_ALLOWED_ERROR },
        { "09:00:59-10:00:00;;;;;;", 0, 9, 30, 600, 30 }, // text after a second ':' is ignored
        { "9:0-10:0;;;;;;", 0, 9, 30, 600, 30 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
            << c.schedule << " day " << c.day << " " << c.hour << ":" << c.minute << " horizon " << c.horizon);
        time_t t = at(c.day, c.hour, c.minute);
        EXPECT_EQ(time_allowed(c.schedule, &t, c.horizon), c.minutes);
    }
    EXPECT_EQ(time_allowed(nullptr, nullptr, 10), TIME_ALLOWED_ERROR);
    // A missing time alone is no error. The minutes are not compared.
    EXPECT_NE(time_allowed(always, nullptr, 10), TIME_ALLOWED_ERROR);
}

TEST_F(ScheduleTest, SortTimestrMergesAndNormalises)
{
    struct Case {
        const char* schedule;
        const char* sorted;
    };
    // Ends are inclusive minutes, so 09:59 and 10:00 join while 09:58 leaves a gap. Ranges that
    // run backwards or start after 24:00 are dropped, and hours get two digits.
    const Case cases[] = {
        { "10:00-12:00,11:00-13:00;;;;;;", "10:00-13:00;;;;;;" },
        { "08:00-09:59,10:00-11:00;;;;;;", "08:00-11:00;;;;;;" },
        { "08:00-09:58,10:00-11:00;;;;;;", "08:00-09:58,10:00-11:00;;;;;;" },
        { "14:00-18:00, 8:00-12:00;;;;;;0:0-24:00", "08:00-12:00,14:00-18:00;;;;;;00:00-24:00" },
        { "12:00-11:00,24:30-24:40,25:00-26:00,1:00-2:00;;;;;;", "01:00-02:00;;;;;;" },
        { "10:00-11:00,09:00-12:00;;;;;;", "09:00-12:00;;;;;;" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.schedule);
        EXPECT_EQ(str(Owned(time_sort_timestr(c.schedule))), c.sorted);
    }
    // Five semicolons make only six fields, which is refused.
    EXPECT_EQ(time_sort_timestr(";;;;;"), nullptr);

    // Only twenty ranges of a day are read.
    std::string many;
    // Makes 22 half-hour ranges with half-hour gaps, so none merge and each counts towards the
    // limit.
    for (int h = 0; h < 22; ++h)
        many += (h ? "," : "") + std::to_string(h) + ":00-" + std::to_string(h) + ":30";
    Owned sorted(time_sort_timestr((many + ";;;;;;").c_str()));
    std::string text = str(sorted);
    // The range from 19:00 is the twentieth, counting from 0:00. The semicolon shows that it ends
    // Monday's field.
    EXPECT_NE(text.find("19:00-19:30;"), std::string::npos);
    EXPECT_EQ(text.find("20:00"), std::string::npos);
}
