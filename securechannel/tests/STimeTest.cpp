/*
 * Checks differences of second and microsecond pairs, timeouts against the present time, and dates
 * as text and as broken-down times. The difference and date functions return 0 for success and 1
 * for refusal, while the limit test answers 0, 1 or -1 for bad arguments. Tests of local time use
 * CalendarTest, which fixes the time zone first so that the expected texts hold on any machine.
 */
#include "securechannel/stime.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

TEST(STime, DiffBorrowsMicroseconds)
{
    struct Case {
        stime_t a, b;
        int rc;
        stime_t d;
    };
    // In the first case 200000 - 700000 is negative, so a second is borrowed: 1200000 - 700000 =
    // 500000, and 10 - 9 - 1 = 0 seconds. A negative difference is refused.
    const Case cases[] = {
        { { 10, 200000 }, { 9, 700000 }, 0, { 0, 500000 } }, { { 10, 700000 }, { 9, 200000 }, 0, { 1, 500000 } },
        { { 5, 0 }, { 5, 0 }, 0, { 0, 0 } }, { { 9, 700000 }, { 10, 200000 }, 1, { 0, 0 } }, // a before b
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.a.sec);
        // Starts with values no case expects, so the zeros of a refusal must have been written by
        // the call.
        stime_t d = { 77, 77 };
        EXPECT_EQ(stime_diff(&c.a, &c.b, &d), c.rc);
        EXPECT_EQ(d.sec, c.d.sec);
        EXPECT_EQ(d.usec, c.d.usec);
    }
    stime_t d = { 1, 1 };
    EXPECT_EQ(stime_diff(nullptr, &cases[0].b, &d), 1);
    EXPECT_EQ(d.sec, 0);
}

TEST(STime, DiffIsBiggerIsStrictAndSymmetric)
{
    struct Case {
        stime_t a, b;
        int64_t seconds, microseconds;
        int bigger;
    };
    // The limit is the sum of both parts: 0 seconds and 2500000 microseconds are 2.5 seconds,
    // which 2.0 stays under and 2.6 exceeds. A negative part gives -1, even for equal times.
    const Case cases[] = {
        { { 105, 0 }, { 100, 0 }, 5, 0, 0 }, // exactly the limit
        { { 105, 1 }, { 100, 0 }, 5, 0, 1 }, // just after
        { { 100, 0 }, { 105, 1 }, 5, 0, 1 }, // order does not matter
        { { 101, 500000 }, { 100, 0 }, 1, 500000, 0 },
        { { 101, 500001 }, { 100, 0 }, 1, 500000, 1 },
        { { 102, 0 }, { 100, 0 }, 0, 2500000, 0 }, // microseconds carried into seconds
        { { 102, 600000 }, { 100, 0 }, 0, 2500000, 1 },
        { { 100, 0 }, { 100, 0 }, -1, 0, -1 },
        { { 100, 0 }, { 100, 0 }, 0, -1, -1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(
            ::testing::Message() << c.a.sec << "." << c.a.usec << " limit " << c.seconds << "/" << c.microseconds);
        EXPECT_EQ(stime_diff_is_bigger(&c.a, &c.b, c.seconds, c.microseconds), c.bigger);
    }
    EXPECT_EQ(stime_diff_is_bigger(nullptr, &cases[0].b, 1, 0), -1);
}

TEST(STime, TimeoutAgainstNow)
{
    stime_t now;
    ASSERT_EQ(stime_get(&now), 0);
    EXPECT_GE(now.usec, 0);
    EXPECT_LT(now.usec, 1000000);
    EXPECT_EQ(stime_is_timeout(now, 60, 0), 0);
    stime_t old = now;
    // Ten seconds back against a limit of five leaves a wide margin, so a slow machine cannot
    // change the result.
    old.sec -= 10;
    EXPECT_EQ(stime_is_timeout(old, 5, 0), 1);
    EXPECT_GT(time_get_boot(), 0);
}

class CalendarTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // In this notation CET-1 means one hour east of Greenwich. The summer time rules are
        // written out, so no zone database is needed; tzset() makes the C library take up the
        // change.
        setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
        tzset();
    }
};

TEST_F(CalendarTest, DatesAsText)
{
    struct Case {
        time_t t;
        const char* gmt;
        const char* local;
        const char* sortable;
    };
    // 86399 is the last second of the day in GMT but already the next day locally. The July date
    // is two hours ahead instead of one.
    const Case cases[] = {
        { 0, "1970-01-01 00:00:00", "1970-01-01 01:00:00", "19700101000000" },
        { 86399, "1970-01-01 23:59:59", "1970-01-02 00:59:59", "19700101235959" },
        { 1593561600, "2020-07-01 00:00:00", "2020-07-01 02:00:00", "20200701000000" }, // summer time
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gmt);
        char buf[32];
        EXPECT_EQ(date_get_gmt(&c.t, buf, sizeof buf), 0);
        EXPECT_STREQ(buf, c.gmt);
        EXPECT_EQ(date_get_local(&c.t, buf, sizeof buf), 0);
        EXPECT_STREQ(buf, c.local);
        EXPECT_EQ(date_get_gmt_sortable(&c.t, buf, sizeof buf), 0);
        EXPECT_STREQ(buf, c.sortable);
    }
    char buf[20];
    time_t zero = 0;
    // The room must include the terminating zero: 14 digits need 15 bytes, and the 19 characters
    // of the other form need 20. Text that does not fit is refused, not cut.
    EXPECT_EQ(date_get_gmt_sortable(&zero, buf, 14), 1);
    EXPECT_EQ(date_get_gmt_sortable(&zero, buf, 15), 0);
    EXPECT_EQ(date_get_gmt(&zero, buf, 19), 1);
    EXPECT_EQ(date_get_gmt(&zero, buf, 20), 0);
    EXPECT_EQ(date_get_gmt(&zero, nullptr, 20), 1);
    EXPECT_EQ(date_get_local_now(buf, sizeof buf), 0);
    EXPECT_EQ(std::string(buf).size(), 19u);
    EXPECT_EQ(date_get_gmt_now(buf, 10), 1);
}

TEST_F(CalendarTest, BrokenDownTimes)
{
    time_t summer = 1593561600;
    struct tm tm;
    ASSERT_EQ(time_get_calendar_gmt(&summer, &tm), &tm);
    EXPECT_EQ(tm.tm_hour, 0);
    EXPECT_EQ(tm.tm_isdst, 0);
    ASSERT_EQ(time_get_calendar_localtime(&summer, &tm), &tm);
    EXPECT_EQ(tm.tm_hour, 2);
    EXPECT_EQ(tm.tm_isdst, 1);
    EXPECT_EQ(time_get_calendar_gmt(&summer, nullptr), nullptr);

    char text[32];
    struct tm local;
    ASSERT_EQ(date_get_local_tm(&summer, text, sizeof text, &local), 0);
    // Months count from 0 and weekdays from Sunday, so 6 is July and 3 is Wednesday.
    EXPECT_EQ(local.tm_mon, 6);
    EXPECT_EQ(local.tm_wday, 3);

    char dump[200];
    time_t zero = 0;
    time_get_calendar_gmt(&zero, &tm);
    time_dump_tm(&tm, dump, sizeof dump);
    EXPECT_STREQ(dump, "tm_sec=0 tm_min=0 tm_hour=0 tm_mday=1 tm_mon=0 tm_year=70 tm_wday=4 tm_yday=0 tm_isdst=0");
    // Unlike the date functions, the dump is cut to its room: six characters and the terminating
    // zero.
    time_dump_tm(&tm, dump, 7);
    EXPECT_STREQ(dump, "tm_sec");

    time_t now = 0;
    EXPECT_EQ(time_get(&now), now);
    EXPECT_GT(now, 1600000000);
}
