#include "crosspgui/kinds/system/FwInfo.h"

#include <gtest/gtest.h>

namespace {

const QDateTime noon(QDate(2026, 6, 15), QTime(12, 0));

QDateTime utc(int hour, int minute)
{
    return QDateTime(QDate(2026, 6, 15), QTime(hour, minute), Qt::UTC);
}

} // namespace

TEST(FwInfoTest, UtcTimeFromTheOffset)
{
    struct Case {
        const char* offset;
        QDateTime utcTime; // null: nothing computed
    };
    const Case cases[] = {
        { "UTC+01:00", utc(11, 0) },
        { "UTC-05:30", utc(17, 30) },
        { "GMT+00:00", utc(12, 0) },
        { "UTC+13:45", QDateTime(QDate(2026, 6, 14), QTime(22, 15), Qt::UTC) },
        { "UTC+1:00", {} },
        { "+01:00", {} },
        { "", {} },
        { "UTC+aa:00", {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offset);
        FwInfo info;
        info.setFirewallTime(noon, QString::fromLatin1(c.offset));
        EXPECT_EQ(info.utcOffset(), QString::fromLatin1(c.offset));
        EXPECT_EQ(info.firewallTime(), noon);
        EXPECT_EQ(info.utcTime(), c.utcTime);
        if (c.utcTime.isValid()) {
            EXPECT_EQ(info.utcTime().timeSpec(), Qt::UTC);
            EXPECT_NEAR(info.clockSkew(), c.utcTime.secsTo(QDateTime::currentDateTimeUtc()), 2);
        } else {
            EXPECT_EQ(info.clockSkew(), 0);
        }
    }
}

TEST(FwInfoTest, AnUnusableOffsetOrTimeKeepsThePreviousValues)
{
    FwInfo info;
    EXPECT_TRUE(info.timeZone().isEmpty());
    EXPECT_TRUE(info.firewallTime().isNull());
    EXPECT_EQ(info.clockSkew(), 0);

    info.setFirewallTime(noon, "UTC+02:00");
    const QDateTime computed = info.utcTime();
    const int skew = info.clockSkew();
    ASSERT_EQ(computed, utc(10, 0));

    // An empty offset with a new time keeps the offset; a six-character one changes nothing.
    info.setFirewallTime(noon.addSecs(60), QString());
    EXPECT_EQ(info.utcOffset(), "UTC+02:00");
    EXPECT_EQ(info.utcTime(), utc(10, 1));
    info.setUtcOffset("+02:00");
    EXPECT_EQ(info.utcOffset(), "+02:00");
    EXPECT_EQ(info.utcTime(), utc(10, 1));
    info.setFirewallTime(QDateTime(), QString());
    EXPECT_EQ(info.utcTime(), utc(10, 1));
    EXPECT_NEAR(info.clockSkew(), skew - 60, 2);
}

TEST(FwInfoTest, CurrentFirewallTimeFollowsTheWorkstationClock)
{
    // An appliance an hour ahead of UTC whose clock is 90 s late: right after
    // its report the estimate is the reported time less one second.
    const QDateTime late = QDateTime::currentDateTimeUtc().addSecs(3600 - 90);
    const QDateTime applianceLocal(late.date(), late.time());
    FwInfo info;
    info.setFirewallTime(applianceLocal, "UTC+01:00");
    EXPECT_NEAR(info.clockSkew(), 90, 2);
    EXPECT_NEAR(applianceLocal.secsTo(info.currentFirewallTime()), -1, 1);

    // Never computed: the reported time less one second.
    FwInfo unknown;
    unknown.setFirewallTime(noon, "bad");
    EXPECT_EQ(unknown.currentFirewallTime(), noon.addSecs(-1));
}
