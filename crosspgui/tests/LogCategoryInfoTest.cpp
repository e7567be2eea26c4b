/*
 * Feeds "log info" answers to LogCategoryInfo::parse() and compares each value read, including the
 * defaults for missing or unreadable ones.
 */
#include "crosspgui/kinds/system/LogCategoryInfo.h"

#include <gtest/gtest.h>

TEST(LogCategoryInfoTest, ReadsTheLogInfoAnswer)
{
    struct Case {
        const char* body;
        quint64 lines;
        quint64 size;
        int maxSize;
        QDateTime start;
        QDateTime end;
    };
    // The line count is the largest unsigned 64-bit number, which a signed or narrower reading
    // would lose. The two dates differ in their separator, a space and a T. The last case has its
    // section and size key in lower case, so names must match in any case.
    const Case cases[] = {
        { "", 0, 0, 0, {}, {} },
        { "[LogInfo]\nLine=18446744073709551615\nSize=42\nMaxSize=30\nStart=2026-01-02 03:04:05\n"
          "End=2026-12-31T23:59:58",
            18446744073709551615ULL, 42, 30, QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5)),
            QDateTime(QDate(2026, 12, 31), QTime(23, 59, 58)) },
        // Keys outside the section are not read; bad values give the defaults.
        { "Line=5\n[loginfo]\nsize=7\nMaxSize=big\nStart=yesterday", 0, 7, 0, {}, {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        LogCategoryInfo info;
        info.parse(QString::fromLatin1(c.body));
        EXPECT_EQ(info.lines(), c.lines);
        EXPECT_EQ(info.size(), c.size);
        EXPECT_EQ(info.maxSize(), c.maxSize);
        EXPECT_EQ(info.start(), c.start);
        EXPECT_EQ(info.end(), c.end);
    }
}
