/*
 * Checks how host lines are parsed, how vulnerability summaries are merged into them, and how the
 * container asks for both. A traffic answer builds the list first; a summary answer then updates a
 * host found by address and moves it to the end, or adds an unknown one. The tests climb from a
 * single host over a list decoded in a thread to a container talking to an emulated appliance. Row
 * positions matter throughout, since merging reorders the list.
 */
#include "crosspgui/kinds/traffic/ClientHostsContainer.h"
#include "crosspgui/kinds/traffic/MonHosts.h"

#include "crosspgui/tests/DecodeInThread.h"
#include "crosspgui/tests/SystemViewsFixture.h"
#include "tests/appliance/MonitorHosts.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

using MonHostsTest = DecoderThreadTest;

// Keeps list order and duplicates, and gives an empty string for a host without address, so one
// comparison checks both content and order.
QStringList addressesOf(const MonHosts& hosts)
{
    QStringList addresses;
    for (const MonHost& host : hosts)
        addresses << host.address();
    return addresses;
}

} // namespace

TEST(MonHost, ReadsTheTrafficOfAHostLine)
{
    const MonHost host("name=pc1 addr=10.0.0.1 interface=in byte=5 throughput=100,200");
    EXPECT_EQ(host.name(), "pc1");
    EXPECT_EQ(host.interfaceName(), "in");
    EXPECT_EQ(host.bytesIn(), 5u);
    EXPECT_EQ(host.bytesOut(), 0u);
    EXPECT_EQ(host.throughputIn(), qMakePair(quint64(100), quint64(200)));
    EXPECT_EQ(host.throughputOut(), qMakePair(quint64(0), quint64(0)));
    struct Case {
        const char* value;
        quint64 first;
        quint64 second;
    };
    // Anything but two parts gives 0,0, as "100" and "1,2,3" show. With two parts each is read on
    // its own: in "x,7" the unreadable half becomes 0 and the 7 stays.
    const Case cases[] = {{"100", 0, 0}, {"1,2,3", 0, 0}, {",5", 0, 5}, {"x,7", 0, 7}, {"8,9", 8, 9}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(MonHost(QStringLiteral("addr=a throughput_out=%1").arg(c.value)).throughputOut(),
                  qMakePair(c.first, c.second));
    }
}

TEST(MonHost, MergesTheVulnerabilitySummary)
{
    MonHost host("name=pc1 addr=10.0.0.1 interface=in byte=5 throughput=0,0");
    // The line contradicts the host's name and address on purpose; neither may change, nor may the
    // byte count from the traffic line.
    host.mergeVulnerabilityLine("hostid=10.0.0.1 addr=10.9.9.9 name=other vuln=3 info=2 port=4 product=1 service=2 "
                                "lastEvent=\"2024-05-01 10:00:00\" os=Windows_XP osname=Windows detectedos=Win_2000");
    EXPECT_EQ(host.name(), "pc1");            // a name it had stays
    EXPECT_EQ(host.address(), "10.0.0.1");
    EXPECT_EQ(host.bytesIn(), 5u);
    EXPECT_EQ(host.vulnerabilityCount(), 3);
    EXPECT_EQ(host.os(), "Windows_XP");
    // Only the display text turns underscores into blanks; os() keeps the raw name.
    EXPECT_EQ(host.osText(), "Windows XP");
    EXPECT_EQ(host.detectedOsText(), "Win 2000");
    EXPECT_EQ(host.lastEvent(), QDateTime(QDate(2024, 5, 1), QTime(10, 0)));
    const QStringList tip = host.toolTip().split('\n');
    // The tip has a fixed number of lines, so the checks below can address them by position.
    ASSERT_EQ(tip.size(), 16);
    EXPECT_EQ(tip.at(0), "Address: 10.0.0.1");
    EXPECT_EQ(tip.at(2), "Vulnerabilities: 3");
    EXPECT_EQ(tip.at(9), "Os version: Windows XP");
    EXPECT_EQ(tip.at(14), "Throughput in: 0");
    // A key the line lacks resets its field.
    host.mergeVulnerabilityLine("hostid=10.0.0.1 vuln=1");
    EXPECT_EQ(host.informationCount(), 0);
    EXPECT_TRUE(host.os().isEmpty());
    EXPECT_FALSE(host.lastEvent().isValid());
}

TEST_F(MonHostsTest, KnownHostsMoveToTheEndAndUnknownOnesAreAdded)
{
    MonHosts hosts;
    // The blank line is skipped and blanks around a line are ignored. Both lines for "a" are kept,
    // and so is the host without an address.
    ASSERT_TRUE(decodeInThread(hosts, "addr=a byte=1\n\n addr=b byte=2 \naddr=a byte=3\nname=noaddress\naddr=c\n",
                               MonHosts::HostAnswer));
    EXPECT_EQ(addressesOf(hosts), QStringList({"a", "b", "a", "", "c"}));
    // A host with an empty address is in the list, yet looking up "" must not find it.
    EXPECT_EQ(hosts.indexOfAddress(""), -1);
    // The first host of an address is updated and moved; a second line for
    // the same address then finds the other one.
    ASSERT_TRUE(decodeInThread(hosts,
                               "hostid=a vuln=1\nhostid=z addr=z name=new vuln=2\nhostid=b vuln=3\nhostid=a vuln=4\n"
                               "hostid=z vuln=5\nhostid= addr=e\nhostid=a vuln=6\n",
                               MonHosts::PvmAnswer));
    // Traced for "a": the first summary moves the byte=1 host behind "c", which leaves the byte=3
    // host first, so vuln=4 goes there. That host moves too, and vuln=6 reaches the byte=1 host
    // again, which ends up last.
    EXPECT_EQ(addressesOf(hosts), QStringList({"", "c", "b", "a", "z", "e", "a"}));
    EXPECT_EQ(hosts.at(3).bytesIn(), 3u);
    EXPECT_EQ(hosts.at(3).vulnerabilityCount(), 4);
    EXPECT_EQ(hosts.at(6).bytesIn(), 1u);
    EXPECT_EQ(hosts.at(6).vulnerabilityCount(), 6);
    // The second line for "z" has no name, and the one from the first line stays.
    EXPECT_EQ(hosts.at(4).name(), "new");
    EXPECT_EQ(hosts.at(4).vulnerabilityCount(), 5);
    EXPECT_TRUE(hosts.at(4).interfaceName().isEmpty());
    EXPECT_EQ(hosts.indexOfName("new"), 4);
    // The first host of an address is found.
    EXPECT_EQ(hosts.indexOfAddress("a"), 3);
    // With an empty hostid the address is taken from addr.
    EXPECT_EQ(hosts.indexOfAddress("e"), 5);
    EXPECT_TRUE(hosts.toolTip("nowhere").isEmpty());
    EXPECT_TRUE(hosts.toolTip("z").startsWith("Address: z\n"));
    hosts.clear();
    EXPECT_EQ(hosts.indexOfAddress("a"), -1);
}

namespace {

class HostsContainerTest : public SystemViewsFixture
{
protected:
    // The interfaces and users are refreshed here, so a test's own commands begin with those of
    // the hosts.
    void SetUp() override
    {
        SystemViewsFixture::SetUp();
        hosts = kind<ClientHostsContainer>(TrafficViews::HostsRow);
        ASSERT_TRUE(hosts);
        for (int row : {TrafficViews::InterfacesRow, TrafficViews::UsersRow})
            ASSERT_TRUE(refreshed(container->templateAt(row)));
    }
    // The hosts wait for the interfaces and the users.
    void installKinds() override { SystemViews::installTemplates(); }

    // Borrowed from the container and not deleted here.
    ClientHostsContainer* hosts = nullptr;
};

} // namespace

TEST_P(HostsContainerTest, AsksTheTrafficThenTheVulnerabilities)
{
    scenario().hosts().setCount(30);
    QSignalSpy changed(hosts, &ClientDataTemplate::dataChanged);
    const size_t before = mark();
    ASSERT_TRUE(refreshed(hosts));
    EXPECT_EQ(commandsSince(before), std::vector<std::string>({"monitor host", "monitor pvm host"}));
    const MonHosts& list = hosts->hosts();
    // 30 hosts from the traffic answer plus the printer, which only the summary answer names.
    ASSERT_EQ(list.size(), 31);
    // Every third host moved to the end with its summary; the printer is new.
    EXPECT_EQ(list.first().address(), QString::fromStdString(appliance::MonitorHosts::address(1)));
    EXPECT_EQ(list.last().name(), "printer");
    EXPECT_EQ(list.last().osText(), "Printer OS");
    const MonHost& known = list.at(list.indexOfAddress(QString::fromStdString(appliance::MonitorHosts::address(3))));
    // The traffic numbers must survive the merge with the summary.
    EXPECT_GT(known.bytesIn(), 0u);
    EXPECT_EQ(known.vulnerabilityCount(), 3);
    // The two answers together announce a single change.
    ASSERT_EQ(changed.size(), 1);
    EXPECT_TRUE(changed.at(0).at(0).toBool());

    struct Case {
        const char* refused;
        int shown;
    };
    // With the traffic refused, the summaries alone leave every third of the 30 hosts, which is
    // 10, plus the printer: 11. The list of the previous refresh must not linger.
    const Case cases[] = {
        {"monitor pvm host", 30},   // the hosts of the first answer all the same
        {"monitor host", 11},       // those the vulnerability manager knows
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.refused);
        scenario().refuse(c.refused, true);
        const size_t again = mark();
        ASSERT_TRUE(refreshed(hosts));
        // Refusing the first command must not keep the second from being sent.
        EXPECT_EQ(commandsSince(again), std::vector<std::string>({"monitor host", "monitor pvm host"}));
        EXPECT_EQ(hosts->hosts().size(), c.shown);
        // Lifted again so that the next case refuses its own command only.
        scenario().refuse(c.refused, false);
    }
}

INSTANTIATE_TEST_SUITE_P(CommandSets, HostsContainerTest, ::testing::Values(9));
