/*
 * Pins the exact texts the formatters produce for durations, sizes, colours, hex numbers and
 * dates. Most tests walk a table of inputs and expected texts, with the input as trace so that a
 * failure names its row. The relative dates are worked out from the current time and the system
 * locale, so their expected texts are built the same way instead of being written out.
 */
#include "crosspgui/common/Formatters.h"

#include <QColor>

#include <gtest/gtest.h>

TEST(Formatters, Durations)
{
    struct Case {
        quint32 seconds;
        const char* expected;
    };
    // A unit is used only once its value is exceeded: 60 stays "60s" and 3600 "60m", while 61
    // becomes "1m 1s". Parts that are zero are left out, so 3601 gives "1h 1s"; 90061 is 86400 +
    // 3600 + 60 + 1.
    const Case cases[] = {{0, "0"},      {59, "59s"},      {60, "60s"},  {61, "1m 1s"},
                          {120, "2m"},   {3600, "60m"},    {3601, "1h 1s"}, {86400, "24h"},
                          {604800, "7d"}, {90061, "1d 1h 1m 1s"}, {1209601, "2w 1s"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(formatDuration(c.seconds, "0"), c.expected);
    }
    EXPECT_EQ(formatDurationInt(-5, "zero"), "zero");
    EXPECT_EQ(formatDurationLong(61, "0"), "1m 1s");
}

TEST(Formatters, PreciseDurations)
{
    struct Case {
        double seconds;
        const char* expected;
    };
    // Seconds are rounded to whole milliseconds first, so 1.9996 becomes 2000 ms and thus "2s".
    // Milliseconds are padded to three digits, and a minus sign stands once, in front of the whole
    // text.
    const Case cases[] = {{0, ""},          {0.25, "250ms"}, {61.5, "1m 1s 500ms"}, {-1.5, "-1s 500ms"},
                          {3, "3s"},        {0.05, "050ms"}, {1.9996, "2s"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(formatDurationPrecise(c.seconds, ""), c.expected);
    }
}

TEST(Formatters, ByteAndBitCounts)
{
    struct Case {
        quint64 count;
        const char* bytes;
        const char* bits;
    };
    // Bytes step by 1024 and bits by 1000. Decimals are cut after two places, not rounded: 2047 /
    // 1024 = 1.999 gives "1,99", and 2047 bits give "2,04". Trailing zeros are dropped, and giga
    // is the largest unit.
    const Case cases[] = {
        {0, "0", "0"},
        {999, "999 B", "999 b"},
        {1000, "1000 B", "1 Kb"},
        {1023, "1023 B", "1,02 Kb"},
        {1024, "1 KB", "1,02 Kb"},
        {1100, "1,07 KB", "1,1 Kb"},
        {1500, "1,46 KB", "1,5 Kb"},
        {1536, "1,5 KB", "1,53 Kb"},
        {2047, "1,99 KB", "2,04 Kb"},
        {1000000, "976,56 KB", "1 Mb"},
        {1048576, "1 MB", "1,04 Mb"},
        {2097151, "1,99 MB", "2,09 Mb"},
        {1073741824, "1 GB", "1,07 Gb"},
        {2147483647, "1,99 GB", "2,14 Gb"}, // a fraction that rounds up to a whole unit
        {1099511627776ull, "1024 GB", "1099,51 Gb"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        EXPECT_EQ(formatBytes(c.count), c.bytes);
        EXPECT_EQ(formatBits(c.count), c.bits);
    }
}

TEST(Formatters, ColouredHexAndSpaces)
{
    EXPECT_EQ(formatColored("a<b & \"c\">", QColor(255, 102, 0)),
              "<FONT COLOR=\"#ff6600\">a&lt;b &amp; &quot;c&quot;&gt;</FONT>");
    EXPECT_EQ(formatColored("", Qt::red), "");
    EXPECT_EQ(formatHex(255), "0xff");
    // Padded to an even number of digits: fff has three, so a zero is put in front.
    EXPECT_EQ(formatHex(4095), "0x0fff");
    EXPECT_EQ(formatHex(0), "0x00");
    EXPECT_EQ(removeSpaces(" a b\tc\n"), "abc");
}

TEST(Formatters, DateTexts)
{
    const QDateTime moment(QDate(2024, 2, 29), QTime(13, 14, 15));
    EXPECT_EQ(dateTimeToText(moment), "2024-02-29 13:14:15");
    EXPECT_EQ(dateTimeToText(QDateTime()), "");
    EXPECT_EQ(dateToText(QDate(2024, 2, 29)), "2024-02-29");
    EXPECT_EQ(textToDateTime("2024-02-29 13:14:15"), moment);
    EXPECT_EQ(textToDateTime("2024-02-29T13:14:15"), moment);
    EXPECT_FALSE(textToDateTime("").isValid());
    EXPECT_FALSE(textToDateTime("2024-13-01 00:00:00").isValid());
    EXPECT_EQ(textToDate("2024-02-29"), QDate(2024, 2, 29));
}

TEST(Formatters, RelativeDates)
{
    const QDateTime now = QDateTime::currentDateTime();
    const QTime noon(12, 0);
    const QString time = QLocale::system().toString(noon, QLocale::ShortFormat);
    EXPECT_EQ(formatDate(QDateTime(now.date(), noon)), time);
    EXPECT_EQ(formatDate(QDateTime(now.date().addDays(-1), noon)), "Yesterday at " + time);
    EXPECT_EQ(formatDate(QDateTime(now.date().addDays(1), noon)), "Tomorrow at " + time);
    const QDateTime older(now.date().addDays(-10), noon);
    EXPECT_EQ(formatDate(older), QLocale::system().toString(older, QLocale::ShortFormat));

    EXPECT_EQ(formatTimeDistance(now.addSecs(-61)), "1m 1s");
    // 3700 seconds are 1h 1m 40s, but the clock moves on during the test, so only the hour is
    // compared.
    EXPECT_EQ(formatTimeDistance(now.addSecs(3700)).left(2), "1h"); // the future counts too
    const qint64 windowAge = alarmWindowStart().secsTo(QDateTime::currentDateTime());
    // The window starts 16 minutes (960 seconds) back; one more second is allowed because the
    // clock is read twice.
    EXPECT_GE(windowAge, 960);
    EXPECT_LE(windowAge, 961);
}
