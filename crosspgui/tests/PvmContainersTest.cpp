#include "crosspgui/kinds/pvm/ClientHostsByPvmIdContainer.h"
#include "crosspgui/kinds/pvm/ClientHostsBySoftwareContainer.h"
#include "crosspgui/kinds/pvm/ClientPvmDataContainer.h"
#include "crosspgui/kinds/pvm/ClientPvmHostContainer.h"
#include "crosspgui/kinds/pvm/PvmTexts.h"
#include "crosspgui/kinds/pvm/PvmViews.h"
#include "crosspgui/tests/SystemViewsFixture.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <set>

namespace {

using appliance::MonitorPvm;

constexpr int SessionsRow = 1;

// One emulated appliance of the command set of the parameter whose
// vulnerability manager watches 11 hosts (every third of 30, and a printer).
class PvmContainersTest : public SystemViewsFixture
{
protected:
    void SetUp() override
    {
        SystemViewsFixture::SetUp();
        scenario().hosts().setCount(30);
        pvmData = PvmViews::pvmDataContainer(client());
        vulnHosts = PvmViews::vulnHostsContainer(client());
        infoHosts = PvmViews::infoHostsContainer(client());
        softwareHosts = PvmViews::softwareHostsContainer(client());
        hostDetails = PvmViews::pvmHostContainer(client());
        ASSERT_TRUE(pvmData && vulnHosts && infoHosts && softwareHosts && hostDetails);
    }
    void TearDown() override
    {
        SystemViewsFixture::TearDown();
        PvmViews::removeTemplates();
    }
    void installKinds() override
    {
        SystemViewsFixture::installKinds();
        TrafficViews::installTemplates();
        PvmViews::installTemplates();
    }
    // Waits until the kind is idle again after an on-demand ask.
    static bool settled(const ClientDataTemplate* kind)
    {
        return QTest::qWaitFor([&] { return !kind->isBusy() && !kind->isDecoding(); }, 20000);
    }
    // The commands that an ask sent.
    template <typename Ask>
    std::vector<std::string> sentBy(const ClientDataTemplate* kind, Ask ask)
    {
        const size_t from = mark();
        ask();
        EXPECT_TRUE(settled(kind));
        // A second wait lets a refresh started by a retry run too.
        QTest::qWait(50);
        EXPECT_TRUE(settled(kind));
        return commandsSince(from);
    }
    bool fedChain() { return fed({SessionsRow, SystemViews::FwRow}) && refreshed(pvmData); }

    ClientPvmDataContainer* pvmData = nullptr;
    ClientHostsByPvmIdContainer* vulnHosts = nullptr;
    ClientHostsByPvmIdContainer* infoHosts = nullptr;
    ClientHostsBySoftwareContainer* softwareHosts = nullptr;
    ClientPvmHostContainer* hostDetails = nullptr;
};

using Commands = std::vector<std::string>;

} // namespace

// The chain asks the software only from command set 7; what is shown is
// what the appliance's manager reports.
TEST_P(PvmContainersTest, OneRefreshAsksTheChainOfTheCommandSet)
{
    ASSERT_TRUE(fed({SessionsRow, SystemViews::FwRow}));
    const size_t from = mark();
    ASSERT_TRUE(refreshed(pvmData));
    Commands expected = {"config pvm state", "monitor pvm stat", "monitor pvm vuln", "monitor pvm info"};
    if (GetParam() >= 7)
        expected.insert(expected.end(), {"monitor pvm service", "monitor pvm product", "monitor pvm os"});
    EXPECT_EQ(commandsSince(from), expected);
    EXPECT_TRUE(pvmData->isFed());
    EXPECT_TRUE(pvmData->isServiceEnabled());

    const VulnList& vulns = pvmData->vulnList();
    ASSERT_EQ(vulns.size(), MonitorPvm::VulnCount);
    EXPECT_EQ(vulns.at(0).id, MonitorPvm::FirstVulnId);
    EXPECT_EQ(vulns.at(0).name, "HTTP server buffer overflow (2019)");
    EXPECT_EQ(vulns.lowCount, 60);
    EXPECT_EQ(vulns.moderateCount, 60);
    EXPECT_EQ(vulns.highCount, 60);
    EXPECT_EQ(vulns.criticalCount, 60);
    EXPECT_EQ(vulns.remoteCount, 160);
    int affected = 0;
    for (const Vuln& v : vulns)
        affected += v.affectedHosts;
    EXPECT_EQ(affected, 11 * 4);
    EXPECT_EQ(pvmData->infoList().size(), MonitorPvm::InfoCount);
    EXPECT_EQ(pvmData->stats().vulns.total, MonitorPvm::VulnCount);
    EXPECT_EQ(pvmData->stats().quarterHosts, 11);
    EXPECT_EQ(pvmData->stats().infos.less7d, 17);

    // Services, then products, then operating systems.
    QStringList software;
    for (const PvmSoftware& s : pvmData->softwareList())
        software << QStringLiteral("%1 %2 %3").arg(s.type).arg(s.displayName).arg(s.count);
    const QStringList expectedSoftware
        = GetParam() < 7 ? QStringList()
                         : QStringList{"1 Apache httpd 5", "1 OpenSSH 4", "1 Postfix smtpd 4", "1 MariaDB 4",
                                       "1 BIND named 5", "2 Firefox 3", "2 Thunderbird 3", "2 LibreOffice 3",
                                       "2 VLC media player 2", "0 Windows 10 3", "0 Debian 12 3", "0 FreeBSD 13 2",
                                       "0 macOS 14 3"};
    EXPECT_EQ(software, expectedSoftware);
}

// A manager that is off, or whose state is refused, ends the refresh at once
// and is shown disabled; a refused answer later in the chain ends it with
// everything shown kept, never as "no vulnerabilities".
TEST_P(PvmContainersTest, AnEndedChainKeepsWhatIsShown)
{
    ASSERT_TRUE(fedChain());
    struct Case {
        const char* what;
        bool enabled;
        const char* refused;
        Commands sent;
        bool enabledAfter;
    };
    const Case cases[] = {
        {"manager off", false, nullptr, {"config pvm state"}, false},
        {"state refused", true, "config pvm state", {"config pvm state"}, false},
        {"statistics refused", true, "monitor pvm stat", {"config pvm state", "monitor pvm stat"}, true},
        {"vulnerabilities refused", true, "monitor pvm vuln",
         {"config pvm state", "monitor pvm stat", "monitor pvm vuln"}, true},
        {"events refused", true, "monitor pvm info",
         {"config pvm state", "monitor pvm stat", "monitor pvm vuln", "monitor pvm info"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        scenario().pvm().setEnabled(c.enabled);
        if (c.refused)
            scenario().refuse(c.refused, true);
        QSignalSpy changed(pvmData, &ClientDataTemplate::dataChanged);
        const size_t from = mark();
        ASSERT_TRUE(refreshed(pvmData));
        EXPECT_EQ(commandsSince(from), c.sent);
        EXPECT_EQ(pvmData->isServiceEnabled(), c.enabledAfter);
        EXPECT_EQ(pvmData->vulnList().size(), MonitorPvm::VulnCount);
        EXPECT_EQ(pvmData->vulnList().criticalCount, 60);
        EXPECT_EQ(pvmData->infoList().size(), MonitorPvm::InfoCount);
        EXPECT_EQ(pvmData->stats().vulns.total, MonitorPvm::VulnCount);
        ASSERT_EQ(changed.size(), 1);
        if (c.refused)
            scenario().refuse(c.refused, false);
        // The next refresh shows the manager running again.
        scenario().pvm().setEnabled(true);
        ASSERT_TRUE(refreshed(pvmData));
        EXPECT_TRUE(pvmData->isServiceEnabled());
    }

    // A new connection empties the lists; the counters stay until the next answers.
    pvmData->resetLastRefresh();
    EXPECT_TRUE(pvmData->vulnList().isEmpty());
    EXPECT_TRUE(pvmData->infoList().isEmpty());
    EXPECT_EQ(pvmData->vulnList().criticalCount, 60);
    EXPECT_EQ(pvmData->stats().vulns.total, MonitorPvm::VulnCount);
}

// The hosts of a finding or a software are asked once, then read from the
// kept lists; names of more than one word and empty asks send nothing.
TEST_P(PvmContainersTest, HostListsOnDemand)
{
    const int vuln = MonitorPvm::FirstVulnId + 7;   // the second watched host's first vulnerability
    EXPECT_EQ(sentBy(vulnHosts, [&] { EXPECT_TRUE(vulnHosts->setPvmId(vuln)); }),
              Commands({"monitor pvm hostbypvmid pvmid=1007"}));
    const HostsByPvmId* hosts = vulnHosts->hosts(vuln);
    ASSERT_TRUE(hosts);
    ASSERT_EQ(hosts->size(), 2);
    EXPECT_EQ(hosts->at(0).hostId, "10.0.0.3");
    EXPECT_EQ(hosts->at(1).hostId, "10.0.0.12");
    EXPECT_EQ(hosts->at(0).port, "22");
    EXPECT_EQ(hosts->at(0).protocol, "tcp");
    EXPECT_EQ(hosts->at(0).type, GetParam() >= 7 ? ServerSoftware : ClientSoftware);
    EXPECT_EQ(hosts->at(0).displaySoftware, GetParam() >= 7 ? "OpenSSH" : "");
    EXPECT_EQ(sentBy(vulnHosts, [&] { EXPECT_TRUE(vulnHosts->setPvmId(vuln)); }), Commands());
    EXPECT_EQ(vulnHosts->hosts(vuln), hosts);
    // A forced refresh reads the same list anew.
    EXPECT_EQ(sentBy(vulnHosts, [&] { vulnHosts->forceRefreshInfos(true); }),
              Commands({"monitor pvm hostbypvmid pvmid=1007"}));
    EXPECT_EQ(vulnHosts->hosts(vuln), hosts);
    EXPECT_EQ(sentBy(vulnHosts, [&] { vulnHosts->setPvmId(-1); }), Commands());
    // The information events have their own container of the same kind.
    EXPECT_EQ(sentBy(infoHosts, [&] { infoHosts->setPvmId(MonitorPvm::FirstInfoId + 3); }),
              Commands({"monitor pvm hostbypvmid pvmid=5003"}));
    EXPECT_EQ(infoHosts->hosts(MonitorPvm::FirstInfoId + 3)->size(), 1);
    EXPECT_EQ(vulnHosts->hosts(MonitorPvm::FirstInfoId + 3), nullptr);

    struct Case {
        const char* name;
        int type;
        Commands sent;
        int hosts;   // -1: no list
    };
    const Case cases[] = {
        {"Debian_12", OsSoftware, {"monitor pvm hostbyos osname=Debian_12"}, 3},
        {"Firefox", ClientSoftware, {"monitor pvm hostbyproduct productname=Firefox"}, 3},
        {"Apache_httpd", ServerSoftware, {"monitor pvm hostbyservice servicename=Apache_httpd"}, 5},
        {"Apache_httpd", ServerSoftware, {}, 5},   // kept
        {"Apache_httpd", OsSoftware, {"monitor pvm hostbyos osname=Apache_httpd"}, 0},
        {"", ServerSoftware, {}, -1},
        {"Apache httpd", ServerSoftware, {}, -1},
        {"name=x", ClientSoftware, {}, -1},
        {"Debian_12\r\nmonitor flush state", OsSoftware, {}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(sentBy(softwareHosts, [&] { softwareHosts->setSoftware(c.name, c.type); }), c.sent);
        const HostsBySoftware* list = softwareHosts->hosts(c.name, c.type);
        EXPECT_EQ(list ? int(list->size()) : -1, c.hosts);
    }
    EXPECT_EQ(softwareHosts->hosts("Debian_12", OsSoftware)->at(0).type, OsSoftware);
    EXPECT_EQ(softwareHosts->hosts("Firefox", ClientSoftware)->at(0).typeText, "Client");
}

// A host's details by command set, kept until the appliance no longer knows
// the host: it answers 03800500 for it, or its host list lacks it.
TEST_P(PvmContainersTest, HostDetailsAndTheirEnd)
{
    ASSERT_TRUE(fed({TrafficViews::InterfacesRow, TrafficViews::UsersRow, TrafficViews::HostsRow}));
    EXPECT_EQ(sentBy(hostDetails, [&] { EXPECT_TRUE(hostDetails->setHostId("10.0.0.3")); }),
              Commands({"monitor pvm hostdata hostid=10.0.0.3"}));
    const PvmHost& host = hostDetails->host("10.0.0.3");
    ASSERT_TRUE(host.isValid());
    EXPECT_EQ(host.name, "host3");
    EXPECT_EQ(host.commandVersion, GetParam());
    EXPECT_EQ(host.vulnerabilities().size(), 4);
    EXPECT_EQ(host.infos().size(), 2);
    // A row per product from command set 7, then one per service.
    EXPECT_EQ(host.softwares().size(), GetParam() >= 7 ? 3 : 2);
    // Before, the vulnerabilities of a product count under no row.
    int counted = 0;
    for (const PvmHostSoftware& s : host.softwares())
        counted += s.vulnCount;
    EXPECT_EQ(counted, GetParam() >= 7 ? 4 : 2);

    ASSERT_TRUE(settled(hostDetails));
    EXPECT_EQ(sentBy(hostDetails, [&] { hostDetails->setHostId("10.0.0.27"); }),
              Commands({"monitor pvm hostdata hostid=10.0.0.27"}));
    EXPECT_TRUE(hostDetails->host("10.0.0.27").isValid());
    EXPECT_EQ(sentBy(hostDetails, [&] { hostDetails->setHostId("10.250.0.9"); }),
              Commands({"monitor pvm hostdata hostid=10.250.0.9"}));

    // The appliance forgets the hosts from 10.0.0.18 on: the host asked again goes at once...
    scenario().hosts().setCount(18);
    QSignalSpy changed(hostDetails, &ClientDataTemplate::dataChanged);
    EXPECT_EQ(sentBy(hostDetails, [&] { hostDetails->setHostId("10.0.0.27"); }),
              Commands({"monitor pvm hostdata hostid=10.0.0.27"}));
    EXPECT_FALSE(hostDetails->host("10.0.0.27").isValid());
    ASSERT_EQ(changed.size(), 1);
    EXPECT_TRUE(changed.at(0).at(0).toBool());
    // ... the others with the next host list (the printer stays in it).
    EXPECT_TRUE(hostDetails->host("10.0.0.3").isValid());
    ASSERT_TRUE(fed({TrafficViews::HostsRow}));
    EXPECT_TRUE(hostDetails->host("10.0.0.3").isValid());
    EXPECT_TRUE(hostDetails->host("10.250.0.9").isValid());
    scenario().hosts().setCount(3);
    ASSERT_TRUE(fed({TrafficViews::HostsRow}));
    EXPECT_FALSE(hostDetails->host("10.0.0.3").isValid());
    EXPECT_TRUE(hostDetails->host("10.250.0.9").isValid());
    EXPECT_EQ(sentBy(hostDetails, [&] { hostDetails->setHostId(QString()); }), Commands());
}

// The kept lists are bounded by the settings, the least recently asked
// going first, never the one a view shows.
TEST_P(PvmContainersTest, KeptListsAreBounded)
{
    sources->params.memoryLimits.maxCachedPvmLists = 2;
    for (int offset : {0, 7, 14})
        ASSERT_EQ(sentBy(vulnHosts, [&] { vulnHosts->setPvmId(MonitorPvm::FirstVulnId + offset); }).size(), 1u);
    EXPECT_FALSE(vulnHosts->hosts(MonitorPvm::FirstVulnId));
    EXPECT_TRUE(vulnHosts->hosts(MonitorPvm::FirstVulnId + 7));
    EXPECT_TRUE(vulnHosts->hosts(MonitorPvm::FirstVulnId + 14));

    sources->params.memoryLimits.maxCachedPvmLists = 0;
    ASSERT_EQ(sentBy(softwareHosts, [&] { softwareHosts->setSoftware("Debian_12", OsSoftware); }).size(), 1u);
    ASSERT_EQ(sentBy(softwareHosts, [&] { softwareHosts->setSoftware("FreeBSD_13", OsSoftware); }).size(), 1u);
    EXPECT_FALSE(softwareHosts->hosts("Debian_12", OsSoftware));
    EXPECT_TRUE(softwareHosts->hosts("FreeBSD_13", OsSoftware));
}

// The three containers of kind 26 each announce their changes with it.
TEST_P(PvmContainersTest, EveryContainerOfKind26AnnouncesItsChanges)
{
    std::set<const ClientDataTemplate*> announced;
    QObject watcher;
    QObject::connect(ClientDataManager::instance(), &ClientDataManager::dataChanged, &watcher,
                     [&](const ClientDataContainer*, const ClientDataTemplate* t, bool) {
                         if (t->kind() == 26)
                             announced.insert(t);
                     });
    vulnHosts->setPvmId(MonitorPvm::FirstVulnId);
    infoHosts->setPvmId(MonitorPvm::FirstInfoId);
    softwareHosts->setSoftware("OpenSSH", ServerSoftware);
    EXPECT_TRUE(settled(vulnHosts) && settled(infoHosts) && settled(softwareHosts));
    EXPECT_EQ(announced, (std::set<const ClientDataTemplate*>{vulnHosts, infoHosts, softwareHosts}));
    EXPECT_NE(vulnHosts, infoHosts);
}

INSTANTIATE_TEST_SUITE_P(CommandSets, PvmContainersTest, ::testing::Values(6, 7, 8));
