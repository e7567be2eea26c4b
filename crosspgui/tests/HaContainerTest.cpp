/*
 * Checks how high-availability answers become records and texts, and which commands the container
 * sends to get them. The first two tests decode answer texts directly, in the older and the
 * cluster format. The others log in to an emulated appliance, refresh its properties and then the
 * high-availability kind, and compare the commands received, the published record and the signal.
 * That order matters, because the properties decide whether anything is asked. The first argument
 * of dataChanged tells whether the refresh published something.
 */
#include "crosspgui/data/ClientDataContainer.h"
#include "crosspgui/data/ClientIdManager.h"
#include "crosspgui/kinds/system/ClientHAContainer.h"
#include "crosspgui/kinds/system/HA.h"
#include "crosspgui/kinds/system/HAV2.h"
#include "crosspgui/kinds/system/SystemViews.h"
#include "crosspgui/tests/DecodeInThread.h"
#include "crosspgui/tests/EmulatedAppliances.h"
#include "crosspgui/tests/TrafficViewsFixture.h"
#include "tests/appliance/MonitorScenario.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using HaRecordsTest = DecoderThreadTest;

TEST_F(HaRecordsTest, OlderRecordsAndTheirTexts)
{
    HA ha;
    ASSERT_TRUE(decodeInThread(ha, "[Result]\nState=Passive\nQuality=80\n", HA::Info));
    // A missing heartbeat is decoded as 3, which reads "Unreachable", and not as 0, which would
    // read "Ok".
    EXPECT_EQ(ha.localInfo.heartbeat, 3);   // not given
    EXPECT_EQ(heartbeatText(ha.localInfo.heartbeat), "Unreachable");
    EXPECT_EQ(haStateText(ha.localInfo), "Passive");
    // Decoded into the same object on purpose: each answer fills its own part, so the quality of
    // 80 must survive this one.
    ASSERT_TRUE(decodeInThread(ha, "[global]\nsendarpperiod=30\nInitialized=1\n", HA::ConfigShow));
    EXPECT_EQ(ha.global.sendArpPeriod, 30);
    EXPECT_TRUE(ha.global.initialized);
    EXPECT_EQ(ha.localInfo.quality, 80);   // another answer's part is kept

    struct Case {
        int heartbeat;
        const char* text;
    };
    // Values outside the known range, 4 and -1, give an empty text.
    for (const Case& c : {Case{0, "Ok"}, Case{2, "Critical"}, Case{4, ""}, Case{-1, ""}})
        EXPECT_EQ(heartbeatText(c.heartbeat), c.text) << c.heartbeat;
    HAPeerProperty peer;
    // An empty version and exactly "N/A" count as no backup. The comparison minds letter case, so
    // "n/a" is shown as it came.
    for (const auto& [version, shown] : {std::pair{"", "<None>"}, {"N/A", "<None>"}, {"n/a", "n/a"}, {"7.1", "7.1"}}) {
        peer.backupVersion = version;
        EXPECT_EQ(backupVersionText(peer), shown) << version;
    }
    EXPECT_EQ(haStateText(HAInfo()), "Active");
    peer.active = "BACKUP";
    EXPECT_EQ(partitionText(peer), "Backup");
}

TEST_F(HaRecordsTest, ClusterRecordsAndTheirWords)
{
    // The words are bits, with "all" as 15, and letter case does not matter. A list such as
    // "Hosts,Users" is not split: it is an unknown word and gives 0, not 6.
    struct Forward {
        const char* word;
        int flags;
    };
    for (const Forward& f : {Forward{"all", 15}, Forward{"Hosts", 2}, Forward{"USERS", 4}, Forward{"SIP", 8},
                             Forward{"None", 0}, Forward{"Hosts,Users", 0}})
        EXPECT_EQ(haForwardFromText(f.word), f.flags) << f.word;

    HAV2 cluster;
    // Sections other than [CLUSTER] become members, in the order of the answer. The three differ
    // in reply, mode and the form of the state, so that each rule below has its own member.
    ASSERT_TRUE(decodeInThread(cluster,
                               "[CLUSTER]\nFileSyncPossible=1\n[fw-a]\nreply=1\nmode=Active\nstate=WAITING PEER\n"
                               "[fw-b]\nreply=0\nmode=passive\n[fw-c]\nreply=1\nmode=passive\nstate=1\nlink=Faulty\n",
                               HAV2::Info));
    EXPECT_TRUE(cluster.property.fileSyncPossible);
    EXPECT_EQ(cluster.property.memberNames(), QStringList({"fw-a", "fw-b", "fw-c"}));
    const HAClusterMember& a = cluster.property.members.at(0);
    EXPECT_EQ(a.state, MemberWaitingPeer);
    EXPECT_EQ(a.stateText(), "Waiting peer");
    EXPECT_EQ(a.link.status, LinkUnknown);   // no "link"
    EXPECT_EQ(a.link.statusText(), "Unknown");
    const HAClusterMember& b = cluster.property.members.at(1);
    EXPECT_FALSE(b.reachable);
    EXPECT_EQ(b.mode, ModeUnknown);   // an unreachable member keeps the defaults
    // fw-b comes first and says passive too, but it did not reply, so its mode was not taken over
    // and the search goes on to fw-c.
    EXPECT_EQ(cluster.property.memberWithMode(ModePassive).name, "fw-c");
    EXPECT_EQ(cluster.property.members.at(2).state, MemberNone);   // a number is no word
    HAClusterMember starting;
    starting.state = MemberStarting;
    EXPECT_EQ(starting.stateText(), "starting");
    EXPECT_EQ(cluster.property.members.at(2).link.statusText(), "Faulty");
    EXPECT_TRUE(cluster.property.hasActiveMember());

    // The weight is found in two steps: [Communication] names the interface, dmz2, and [Weights]
    // holds the value under that name, 3.
    ASSERT_TRUE(decodeInThread(cluster, "[Global]\ninitialized=1\n[Communication]\ninterface=dmz2\n[Weights]\ndmz2=3\n",
                               HAV2::ConfigShow));
    EXPECT_TRUE(cluster.settings.initialized);
    EXPECT_EQ(cluster.settings.interfaceWeight, 3);
    EXPECT_EQ(cluster.settings.interface2Weight, 0);   // no second interface
}

namespace {

// Emulated appliances of several command sets with a high-availability
// state, the system views' kinds installed.
class HaContainerTest : public TrafficViewsFixture
{
protected:
    // The base class sets up first, then its kinds are taken out and the system views' installed.
    // The tests fetch kinds by the row numbers of SystemViews.
    void SetUp() override
    {
        TrafficViewsFixture::SetUp();
        TrafficViews::removeTemplates();
        SystemViews::installTemplates();
    }
    void TearDown() override
    {
        // The base class is torn down first, while the templates are still installed.
        TrafficViewsFixture::TearDown();
        SystemViews::removeTemplates();
    }
    static ClientId client(int index)
    {
        return ClientId(EmulatedAppliances::address(index), EmulatedAppliances::serialOf(index));
    }
    // True means that the refresh was accepted and has ended, not that it succeeded; a refused
    // command also ends here with true. Both flags are awaited, as decoding is watched apart from
    // being busy. The event loop runs during the wait, for at most 20 seconds.
    static bool refreshed(ClientDataTemplate* kind)
    {
        return kind && kind->forceRefreshInfos(true)
            && QTest::qWaitFor([&] { return !kind->isBusy() && !kind->isDecoding(); }, 20000);
    }
    // The appliance of index, logged in, its properties fed.
    ClientHAContainer* started(int index, int version, const std::function<void(appliance::MonitorScenario&)>& set,
                               const std::vector<appliance::Fault>& faults = {})
    {
        // The command version decides which chain of commands the container uses. Faults must be
        // given here, with the configuration, whereas the scenario is adjusted only after the
        // login.
        emulator = appliances.add(index, [&](appliance::Config& c) {
            c.monitorSize = 1;
            c.commandVersion = version;
            c.faults = faults;
        });
        // Each failure on the way returns null, which the tests assert on before going further.
        if (!emulator || appliances.login(index, 0x3) < 0)
            return nullptr;
        set(*emulator->monitor());
        // The properties come before the high-availability kind: with HighAvail at "0" in them,
        // the container later sends nothing.
        const ClientDataContainer* container = ClientDataManager::instance()->container(client(index), false);
        if (!container || !refreshed(container->templateAt(SystemViews::PropertiesRow)))
            return nullptr;
        return qobject_cast<ClientHAContainer*>(container->templateAt(SystemViews::HaRow));
    }
    // The starting point is a count of lines taken earlier. Only lines that begin with "ha " or
    // "config ha" are kept, so commands of other kinds do not disturb the comparison.
    std::vector<std::string> haCommandsSince(size_t from) const
    {
        std::vector<std::string> lines;
        const std::vector<std::string> all = EmulatedAppliances::linesOf(*emulator);
        for (size_t i = from; i < all.size(); ++i) {
            if (all[i].rfind("ha ", 0) == 0 || all[i].rfind("config ha", 0) == 0)
                lines.push_back(all[i]);
        }
        return lines;
    }

    EmulatedAppliances appliances;
    // The appliance that started() added last; null until then.
    appliance::ApplianceEmulator* emulator = nullptr;
};

} // namespace

// The chain by command set and by what the appliance answers.
TEST_F(HaContainerTest, EachCommandSetAsksItsChain)
{
    using Set = std::function<void(appliance::MonitorScenario&)>;
    struct Case {
        const char* what;
        int version;
        Set set;
        std::vector<std::string> sent;
    };
    // Each step may end the chain: not activated stops it after "ha state", not initialized after
    // "config ha show", a needed reboot after "ha peerproperty". An absent peer does not stop it,
    // and "ha info peer" is still asked.
    const std::vector<std::string> olderChain = {"ha state", "config ha show", "ha peerproperty", "ha info",
                                                 "ha info peer"};
    const Case cases[] = {
        {"older, all there", 7, [](appliance::MonitorScenario&) {}, olderChain},
        {"not activated", 7, [](appliance::MonitorScenario& s) { s.ha().setActivated(false); }, {"ha state"}},
        {"not initialized", 7, [](appliance::MonitorScenario& s) { s.ha().setInitialized(false); },
         {"ha state", "config ha show"}},
        {"reboot needed", 7, [](appliance::MonitorScenario& s) { s.ha().setRebootNeeded(true); },
         {"ha state", "config ha show", "ha peerproperty"}},
        {"peer away", 7, [](appliance::MonitorScenario& s) { s.ha().setPeerPresent(false); }, olderChain},
        {"cluster", 8, [](appliance::MonitorScenario&) {}, {"config ha show", "ha info", "ha checksync"}},
        {"cluster not initialized", 9, [](appliance::MonitorScenario& s) { s.ha().setInitialized(false); },
         {"config ha show"}},
        {"no high availability", 9,
         [](appliance::MonitorScenario& s) { s.properties().setProperty("HighAvail", "0"); }, {}},
    };
    // Each case gets an appliance of its own, with another address and serial number, because
    // those of earlier cases stay in the emulator set.
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ClientHAContainer* ha = started(index, c.version, c.set);
        ASSERT_TRUE(ha);
        QSignalSpy changed(ha, &ClientDataTemplate::dataChanged);
        // Taken after the login and the properties, so that only the commands of the refresh below
        // are compared.
        const size_t from = EmulatedAppliances::linesOf(*emulator).size();
        ASSERT_TRUE(refreshed(ha));
        EXPECT_EQ(haCommandsSince(from), c.sent);
        ASSERT_EQ(changed.size(), 1);
        // A chain that ends early because of the appliance's state still publishes a record. Only
        // the case that sends no command reports false.
        EXPECT_EQ(changed.at(0).at(0).toBool(), !c.sent.empty());
        ++index;
    }
}

TEST_F(HaContainerTest, TheOlderRecordIsPublishedWithThePeers)
{
    ClientHAContainer* ha = started(0, 7, [](appliance::MonitorScenario&) {});
    ASSERT_TRUE(ha);
    ASSERT_TRUE(refreshed(ha));
    EXPECT_TRUE(ha->ha().running);
    EXPECT_TRUE(ha->ha().activated);
    EXPECT_EQ(ha->ha().communication.masterIp, "10.255.0.1");
    EXPECT_EQ(ha->ha().global.sendArpPeriod, 30);
    EXPECT_EQ(ha->ha().peerProperty.systemId, "U50XXA0000002");
    EXPECT_TRUE(ha->ha().peerInfo.present);
    EXPECT_EQ(haStateText(ha->ha().peerInfo), "Passive");
    // The appliance's own serial number is listed together with the peer's.
    EXPECT_EQ(ClientIdManager::instance()->haPeers(client(0)),
              QStringList({EmulatedAppliances::serialOf(0), "U50XXA0000002"}));

    emulator->monitor()->ha().setPeerPresent(false);
    // An absent peer is a result and not a failure: the refresh publishes a record with only the
    // peer's info marked as not present.
    ASSERT_TRUE(refreshed(ha));
    EXPECT_FALSE(ha->ha().peerInfo.present);
    EXPECT_EQ(ha->ha().peerProperty.systemId, "U50XXA0000002");   // the rest filled

    // Not activated: the record says so, nothing else.
    emulator->monitor()->ha().setActivated(false);
    ASSERT_TRUE(refreshed(ha));
    EXPECT_FALSE(ha->ha().running);
    EXPECT_FALSE(ha->ha().activated);
    EXPECT_TRUE(ha->ha().global.initialized);
    // The peer's properties from the previous refresh are gone, so the new record replaces the old
    // one and is not merged into it.
    EXPECT_TRUE(ha->ha().peerProperty.systemId.isEmpty());

    // A refused step keeps what is shown.
    emulator->monitor()->ha().setActivated(true);
    // A full record is needed first; the refusal below is then checked against values known to be
    // shown.
    ASSERT_TRUE(refreshed(ha));
    // The fourth command of the chain is refused, after three good answers. Those are not
    // published by themselves, and the signal reports false.
    emulator->monitor()->refuse("ha info", true);
    QSignalSpy changed(ha, &ClientDataTemplate::dataChanged);
    ASSERT_TRUE(refreshed(ha));
    ASSERT_EQ(changed.size(), 1);
    EXPECT_FALSE(changed.at(0).at(0).toBool());
    EXPECT_TRUE(ha->ha().activated);
    EXPECT_EQ(ha->ha().peerProperty.systemId, "U50XXA0000002");
}

TEST_F(HaContainerTest, TheClusterIsPublishedWithItsMembersAsPeers)
{
    ClientHAContainer* ha = started(0, 9, [](appliance::MonitorScenario&) {});
    ASSERT_TRUE(ha);
    ASSERT_TRUE(refreshed(ha));
    const HAV2& cluster = ha->haV2();
    EXPECT_TRUE(cluster.settings.initialized);
    EXPECT_EQ(cluster.settings.forward, int(ForwardHosts));
    EXPECT_EQ(cluster.settings.interfaceWeight, 2);
    EXPECT_TRUE(cluster.settings.sync);
    EXPECT_EQ(cluster.settings.lastConfigSync, QDateTime(QDate(2026, 12, 1), QTime(2, 0)));
    ASSERT_EQ(cluster.property.members.size(), 3);
    EXPECT_EQ(cluster.property.memberWithMode(ModeActive).version, "9.1.2");
    EXPECT_EQ(cluster.property.members.at(1).stateText(), "Waiting peer");
    EXPECT_EQ(cluster.property.members.at(0).backupLink.status, int(LinkFailing));
    // Registered once each, whatever the letter case.
    ClientIdManager::instance()->addHaPeers(client(0), {"U50XXA0000002"});
    // The serial number added in capitals is recognised as the one already there, and the spelling
    // registered first, in small letters, stays.
    EXPECT_EQ(ClientIdManager::instance()->haPeers(client(0)),
              QStringList({"U50XXA0000001", "u50xxa0000002", "U50XXA0000003"}));

    // Since command set 9 a failed answer is no record of defaults.
    emulator->monitor()->refuse("ha checksync", true);
    QSignalSpy changed(ha, &ClientDataTemplate::dataChanged);
    ASSERT_TRUE(refreshed(ha));
    ASSERT_EQ(changed.size(), 1);
    EXPECT_FALSE(changed.at(0).at(0).toBool());
    EXPECT_EQ(ha->haV2().property.members.size(), 3);
    EXPECT_TRUE(ha->haV2().settings.sync);
}

// An answer that never comes ends the chain at the refresh time-out: the
// record shown stays and the kind is free for the next refresh.
TEST_F(HaContainerTest, ALostAnswerEndsTheChainAtTheTimeOut)
{
    // The fault sits on the last command of the older chain, so four answers have arrived when the
    // wait begins.
    ClientHAContainer* ha = started(0, 7, [](appliance::MonitorScenario&) {},
                                    {{"ha info peer", appliance::FaultKind::NeverAnswer, 0}});
    ASSERT_TRUE(ha);
    // Shortened only after started(), so the login and the properties run with the usual limit. It
    // has to expire before refreshed() gives up its own wait of 20 seconds.
    sources->params.connLimits.refreshTimeout = 1;
    QSignalSpy changed(ha, &ClientDataTemplate::dataChanged);
    ASSERT_TRUE(refreshed(ha));
    ASSERT_EQ(changed.size(), 1);
    EXPECT_FALSE(changed.at(0).at(0).toBool());
    // No refresh had published before, so this is still the default value, although "ha state" was
    // answered.
    EXPECT_FALSE(ha->ha().activated);   // nothing published
    // Shows that the chain got as far as its last step and did not end earlier for another reason.
    EXPECT_EQ(haCommandsSince(0).back(), "ha info peer");
    EXPECT_FALSE(ha->isBusy());
}
