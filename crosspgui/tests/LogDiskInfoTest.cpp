/*
 * Feeds log property answers, as lines of key=value text, to LogDiskInfo::parse() and compares
 * what the getters then return. The first test runs a table of complete, partial and malformed
 * answers, each on a fresh object; the second parses twice on one object, so that leftovers of the
 * earlier answer would show.
 */
#include "crosspgui/kinds/system/LogDiskInfo.h"

#include <gtest/gtest.h>

TEST(LogDiskInfoTest, ReadsTheLogPropertyAnswer)
{
    struct Case {
        const char* body;
        bool state;
        bool syslog;
        quint64 diskSize;
        quint64 diskFree;
        // Sorted by character code, capitals first: alarm,filter,PVM comes back as PVM, alarm,
        // filter. The names keep that order.
        QStringList categories;
        QStringList names;
        // True in the rows that have both a nonzero state and a nonzero disk size, even with an
        // empty list.
        bool available;
    };
    // A section line and the case of the keys make no difference, State=2 counts as on, and
    // negative or unreadable numbers give 0.
    const Case cases[] = {
        { "", false, false, 0, 0, {}, {}, false },
        { "State=1\nSyslog=1\nDiskSize=80000000000\nDiskFree=1234\nList=alarm,filter,PVM\n", true, true, 80000000000ULL,
            1234, { "PVM", "alarm", "filter" }, { "Veyrac", "alarms", "filtering" }, true },
        { "[Result]\nState=1\nDiskSize=0\nList=web", true, false, 0, 0, { "web" }, { "web" }, false },
        { "[result]\nstate=0\ndisksize=100\nlist=SYSTEM,xvpn,Custom_1", false, false, 100, 0,
            { "Custom_1", "SYSTEM", "xvpn" }, { "Custom_1", "system events", "SSL VPN" }, false },
        // Empty pieces and codes that are no plain words never reach a "log info" command.
        { "State=1\nDiskSize=5\nList=", true, false, 5, 0, {}, {}, true },
        { "State=1\nDiskSize=5\nList=alarm,,web", true, false, 5, 0, { "alarm", "web" }, { "alarms", "web" }, true },
        { "State=2\nDiskSize=5\nList=alarm;QUIT,we b,vpn", true, false, 5, 0, { "vpn" }, { "IPSec VPN" }, true },
        { "State=x\nDiskSize=-3\nDiskFree=abc", false, false, 0, 0, {}, {}, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        LogDiskInfo info;
        info.parse(QString::fromLatin1(c.body));
        EXPECT_EQ(info.state(), c.state);
        EXPECT_EQ(info.syslog(), c.syslog);
        EXPECT_EQ(info.diskSize(), c.diskSize);
        EXPECT_EQ(info.diskFree(), c.diskFree);
        EXPECT_EQ(info.categories(), c.categories);
        EXPECT_EQ(info.categoryNames(), c.names);
        EXPECT_EQ(info.logsAvailable(), c.available);
    }
}

TEST(LogDiskInfoTest, ParseReplacesEveryField)
{
    LogDiskInfo info;
    info.parse("State=1\nSyslog=1\nDiskSize=9\nDiskFree=8\nList=alarm");
    info.parse("List=web");
    EXPECT_FALSE(info.state());
    EXPECT_FALSE(info.syslog());
    EXPECT_EQ(info.diskSize(), 0u);
    EXPECT_EQ(info.diskFree(), 0u);
    EXPECT_EQ(info.categories(), QStringList { "web" });
}
