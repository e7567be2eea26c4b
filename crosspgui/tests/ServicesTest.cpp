/*
 * Checks how daemon lists are decoded from text answers, and how the container fetches them from
 * an emulated appliance. The plain tests decode straight into a list: decodeServices replaces its
 * entries, and decodeAntivirus then adds engine details to the ones already there, so the order of
 * the two matters. The container tests go through a refresh and look at the queries sent, the
 * resulting list and the change signal.
 */
#include "crosspgui/kinds/system/ClientServicesContainer.h"
#include "crosspgui/tests/SystemViewsFixture.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

// Keeps the list's order and the spelling of the names, so a comparison checks both along with the
// content.
QStringList namesOf(const Services& list)
{
    QStringList names;
    for (const Service& service : list)
        names << service.name();
    return names;
}

// One daemon per line: a name with its state, then optional cpu and uptime fields. The lines mix
// running, stopped, unknown and unreadable states, and include two running proxies and a stopped
// one for the grouping test.
const char* const Daemons = "SSHD=1 cpu=0.2 uptime=300\n"
                            "CustomD=1\n"
                            "LOGD=0 uptime=40\n"
                            "HTTPPROXY=1 cpu=3 uptime=50\n"
                            "FTPPROXY=0 uptime=0\n"
                            "SMTPPROXY=2 cpu=1 uptime=60\n"
                            "clamavd=1 uptime=5\n"
                            "aveserver=yes uptime=300\n";

} // namespace

TEST(Services, DecodesTheDaemonLinesWithOrWithoutTheirSection)
{
    for (const QString& header : {QString(), QStringLiteral("[service]\n"), QStringLiteral("[SERVICE]\n")}) {
        SCOPED_TRACE(header.toStdString());
        Services list;
        list.decodeServices(header + QString::fromLatin1(Daemons));
        ASSERT_EQ(namesOf(list), QStringList({"SSHD", "CustomD", "LOGD", "HTTPPROXY", "FTPPROXY", "SMTPPROXY",
                                              "clamavd", "aveserver"}));
        const Service& ssh = list.at(0);
        EXPECT_EQ(ssh.description(), "SSH server");
        EXPECT_TRUE(ssh.running());
        EXPECT_EQ(ssh.uptime(), 300);
        EXPECT_DOUBLE_EQ(ssh.cpuLoad(), 0.2);
        // Unknown daemons keep their name; no cpu or uptime: -1 and 0.
        EXPECT_EQ(list.at(1).description(), "CustomD");
        EXPECT_DOUBLE_EQ(list.at(1).cpuLoad(), -1.0);
        EXPECT_EQ(list.at(1).uptime(), 0);
        EXPECT_FALSE(list.at(2).running());
        EXPECT_TRUE(list.at(5).running());   // any state but 0
        EXPECT_EQ(list.at(6).description(), "Clamav antivirus");
        EXPECT_FALSE(list.at(7).running());   // not a number
    }
}

TEST(Services, EnginesAndLogDaemon)
{
    Services list;
    list.decodeServices(QString::fromLatin1(Daemons));
    // Found without regard to case: "logd" matches LOGD, the third line.
    EXPECT_EQ(list.indexOf("logd"), 2);
    EXPECT_EQ(list.indexOf("none"), -1);
    EXPECT_TRUE(list.antivirusRunning());
    // Only clamavd counts: the state "yes" of aveserver is not a number and reads as stopped, so
    // its 300 is left out.
    EXPECT_EQ(list.antivirusUptime(), 5);
    EXPECT_EQ(list.logServiceUptime(), 0);   // stopped

    list.decodeServices("clamavd=1 uptime=5\naveserver=1 uptime=300\nLOGD=1 uptime=40\n");
    // Now both engines run, with 5 and 300, and 5 is the answer.
    EXPECT_EQ(list.antivirusUptime(), 5);
    EXPECT_EQ(list.logServiceUptime(), 40);
    list.decodeServices("aveserver=0 uptime=300\n");
    EXPECT_FALSE(list.antivirusRunning());
    // The 300 of a stopped engine does not count.
    EXPECT_EQ(list.antivirusUptime(), 0);
    list.decodeServices("aveserver=1 uptime=300\n");
    EXPECT_EQ(list.antivirusUptime(), 300);

    list.decodeServices("clamavd=1 uptime=5\nSSHD=1\n");
    // Engines are matched to daemons by their Name, not by the section title: ClamAV fills in
    // clamavd. Kaspersky and "other" have no daemon in this list and are dropped.
    list.decodeAntivirus("[A]\nName=ClamAV\nVersion=0.103\nDateUpd=2024-05-01 06:00:00\nSelected=1\n"
                         "[B]\nName=Kaspersky\nVersion=8\n[C]\nName=other\nVersion=1\n");
    EXPECT_EQ(list.at(0).version(), "0.103");
    EXPECT_TRUE(list.at(0).selected());
    EXPECT_EQ(list.at(0).lastUpdate(), QDateTime(QDate(2024, 5, 1), QTime(6, 0)));
    EXPECT_TRUE(list.at(0).running());   // kept from the services answer
    EXPECT_TRUE(list.at(1).version().isEmpty());
    EXPECT_EQ(list.size(), 2);           // no entry for an engine not listed
}

TEST(Services, NewerListsGroupTheRunningProxies)
{
    ServicesV2 list;
    list.decodeServices(QString::fromLatin1(Daemons));
    // HTTPPROXY and SMTPPROXY run, so one PROXIES entry at the end replaces them; the stopped
    // FTPPROXY keeps its own. Eight lines become 8 - 2 + 1 = 7 entries.
    ASSERT_EQ(namesOf(list),
              QStringList({"SSHD", "CustomD", "LOGD", "FTPPROXY", "clamavd", "aveserver", "PROXIES"}));
    const Service& proxies = list.last();
    EXPECT_TRUE(proxies.running());
    // Uptimes of 50 and 60 give 50 and loads of 3 and 1 give 3, so neither figure is a sum.
    EXPECT_EQ(proxies.uptime(), 50);
    EXPECT_DOUBLE_EQ(proxies.cpuLoad(), 3.0);
    EXPECT_EQ(proxies.description(), "Proxie(s) (HTTP, SMTP)");

    list.decodeServices("HTTPPROXY=0\nSSHD=1\n");
    // With no proxy running there is no PROXIES entry at all.
    EXPECT_EQ(namesOf(list), QStringList({"HTTPPROXY", "SSHD"}));
}

namespace {

class ServicesContainerTest : public SystemViewsFixture
{
protected:
    void SetUp() override
    {
        SystemViewsFixture::SetUp();
        services = kind<ClientServicesContainer>(SystemViews::ServicesRow);
        ASSERT_TRUE(services);
    }
    // Hides the fixture's function of the same name, so the qualified call is needed to reach it.
    bool refreshed() { return SystemViewsFixture::refreshed(services); }
    // The monitor commands the emulator has received since the test began, in order. Searching
    // backwards from position 0 can match just the start of a line, which leaves out other
    // commands.
    std::vector<std::string> queries() const
    {
        std::vector<std::string> lines;
        for (const std::string& line : EmulatedAppliances::linesOf(*emulator)) {
            if (line.rfind("monitor ", 0) == 0)
                lines.push_back(line);
        }
        return lines;
    }

    ClientServicesContainer* services = nullptr;
};

} // namespace

TEST_P(ServicesContainerTest, AsksTheDaemonsThenTheEngines)
{
    const bool grouped = GetParam() >= 9;
    // Attached before the refresh, so its signal is counted.
    QSignalSpy changed(services, &ClientDataTemplate::dataChanged);
    // A bare answer gets its section: the list is the same.
    emulator->monitor()->setBareServices(!grouped);
    ASSERT_TRUE(refreshed());
    EXPECT_EQ(queries(), std::vector<std::string>({"monitor services", "monitor antivirus"}));
    const Services& list = *services->services();
    // Grouping turns two running proxies into one entry, hence one row less.
    EXPECT_EQ(list.size(), grouped ? 8 : 9);
    EXPECT_EQ(list.indexOf("PROXIES") >= 0, grouped);
    EXPECT_EQ(list.indexOf("HTTPPROXY") >= 0, !grouped);
    const int clamav = list.indexOf("clamavd");
    ASSERT_GE(clamav, 0);
    EXPECT_EQ(list.at(clamav).version(), "0.103.8");
    EXPECT_TRUE(list.at(clamav).selected());
    EXPECT_TRUE(list.antivirusRunning());
    EXPECT_EQ(list.antivirusUptime(), 7200);
    EXPECT_EQ(list.logServiceUptime(), 3600);
    // Two queries, but a single signal once both answers are in.
    ASSERT_EQ(changed.size(), 1);
    EXPECT_TRUE(changed.at(0).at(0).toBool());

    // The uptimes grow from query to query; a restarted log daemon starts at 0.
    emulator->monitor()->restartLogDaemon();
    ASSERT_TRUE(refreshed());
    // 180 more than the 7200 of the first refresh, while the restarted log daemon is back at 0.
    EXPECT_EQ(services->services()->antivirusUptime(), 7380);
    EXPECT_EQ(services->services()->logServiceUptime(), 0);
}

TEST_P(ServicesContainerTest, AFailedAnswerKeepsTheDisplayedList)
{
    ASSERT_TRUE(refreshed());
    const qsizetype shown = services->services()->size();
    for (const char* refused : {"monitor antivirus", "monitor services"}) {
        SCOPED_TRACE(refused);
        emulator->monitor()->refuse(refused, true);
        QSignalSpy changed(services, &ClientDataTemplate::dataChanged);
        // The refresh still counts as done and signals once; what a refusal changes is that the
        // old list stays.
        ASSERT_TRUE(refreshed());
        ASSERT_EQ(changed.size(), 1);
        EXPECT_EQ(services->services()->size(), shown);
        // The uptime of the first refresh: a newer answer would have raised it.
        EXPECT_EQ(services->services()->logServiceUptime(), 3600);
        // Lifted again, so that the next round refuses one command alone.
        emulator->monitor()->refuse(refused, false);
    }
    // Two queries for the good refresh, two when the antivirus query is refused, and one when the
    // services query is: after that refusal the engines are not asked for.
    EXPECT_EQ(queries(), std::vector<std::string>({"monitor services", "monitor antivirus", "monitor services",
                                                   "monitor antivirus", "monitor services"}));
}

INSTANTIATE_TEST_SUITE_P(CommandSets, ServicesContainerTest, ::testing::Values(7, 9));
