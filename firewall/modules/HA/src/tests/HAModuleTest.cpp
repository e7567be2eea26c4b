// The high-availability module library through its binding, against an
// emulated appliance of a pair (and one alone): each export's command lines
// and the answers decoded by the matching reader.

#include "firewall/modules/src/bind/IHA.h"
#include "firewall/modules/src/network/OHA.h"
#include "firewall/modules/src/tests/SessionHarness.h"

#include "compo/tests/TestApp.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include <gmock/gmock.h>

namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;

// The emulated appliance's settings. SwapAllowed and Interface2 are left out on purpose of the
// checks below, which expect false and an empty string for them. Watchdog is read back through
// "SYSTEM WATCHDOG", not through the high-availability commands.
constexpr const char* kHA = R"(
[ha]
State=1
Sync=1
SyncAllowed=1
Initialized=1
Priority=3
PassiveUpdate=0
HeartbeatPeriod=2
HeartbeatLimit=5
HeartbeatFailoverPeriod=10
Interface1=Ethernet3
MasterAddress1=10.255.0.1
SlaveAddress1=10.255.0.2
ArpSend=1
ArpPeriod=30
Watchdog=60
OtherPartitionFirmware=9.0.2.0
)";

// SetUp prepares just the Qt application; each test calls Start itself, because it decides whether
// the appliance has a peer.
class HAModuleTest : public sessiontest::ApplianceSessionTest {
protected:
    void SetUp() override { TestApp(); }

    void Start(bool paired)
    {
        StartApplianceWithAreas(9, { { "ha.txt", kHA } }, [paired](appliance::Config& c) {
            // Left unset, haPeer makes an appliance that stands alone, and "HA INFO" then names no
            // peer.
            if (paired)
                c.haPeer = appliance::Config::HaPeer { "PEER0000000002", "9.1.0.0", "8.0.0.0" };
        });
        // Taken once the session is up, so that ReceivedSince(mark) lists the lines of the test's
        // own calls without those of the start.
        mark = Received().size();
    }

    size_t mark = 0;
};

TEST_F(HAModuleTest, InformationOfEitherApplianceAndThePeersProperties)
{
    Start(true);
    THAInformation own, peer;
    ASSERT_TRUE(IHA::HAInfo(session.get(), 0, &own)) << Trace();
    EXPECT_EQ(own.Serial, appliance::Config().serial);
    EXPECT_EQ(own.Firmware, "9.1.0.0");
    EXPECT_EQ(own.OtherPartitionFirmware, "9.0.2.0");
    int32_t state = 0;
    // Decodes the answer that HAInfo has just left in the session. The command list at the end of
    // the test confirms that this sends no line of its own.
    IHA::FillState(&state, session.get());
    EXPECT_EQ(state, 1);
    ASSERT_TRUE(IHA::HAInfo(session.get(), 1, &peer)) << Trace();
    EXPECT_EQ(peer.Serial, "PEER0000000002");
    EXPECT_EQ(peer.OtherPartitionFirmware, "8.0.0.0");
    THAPeer properties;
    ASSERT_TRUE(IHA::PeerProperties(session.get(), &properties));
    EXPECT_EQ(properties.Version, "9.1.0.0");
    EXPECT_THAT(ReceivedSince(mark), ElementsAre("HA INFO", "HA INFO PEER", "HA PEERPROPERTY"));
}

TEST_F(HAModuleTest, PropertiesAreReadAsCurrentAndAsLastRead)
{
    Start(true);
    THAProperties properties;
    // Set beforehand to show that reading the settings does not overwrite the password.
    properties.Password = "kept";
    ASSERT_TRUE(IHA::Properties(session.get(), &properties)) << Trace();
    EXPECT_THAT(ReceivedSince(mark), ElementsAre("CONFIG HA SHOW", "CONFIG HA STATE", "SYSTEM WATCHDOG"));
    EXPECT_TRUE(properties.State && properties.StateOld);
    EXPECT_TRUE(properties.Sync && properties.SyncOld && properties.SyncAllowed && !properties.SwapAllowed);
    EXPECT_EQ(properties.Priority, 3);
    EXPECT_EQ(properties.PriorityOld, 3);
    EXPECT_EQ(properties.HeartbeatFailoverPeriod, 10);
    EXPECT_EQ(properties.Interface1Old, "Ethernet3");
    EXPECT_EQ(properties.SlaveAddress1, "10.255.0.2");
    EXPECT_EQ(properties.Interface2, "");
    EXPECT_EQ(properties.ArpPeriod, 30);
    EXPECT_EQ(properties.WatchdogTimeout, 60);
    EXPECT_EQ(properties.WatchdogTimeoutOld, 60);
    EXPECT_EQ(properties.Password, "kept");
}

// Each case pairs a call with its result and the exact lines it may send. Alone, synchronising
// succeeds after "HA INFO", whereas the halt is still sent and it is the appliance that refuses
// it.
TEST_F(HAModuleTest, SynchronisationAndHaltOnlyWithAPeer)
{
    struct Case {
        const char* what;
        bool paired;
        std::function<bool(TFirewallSession*)> call;
        bool result;
        std::vector<std::string> sent;
    };
    const Case cases[] = {
        { "synchronised with its peer", true, [](TFirewallSession* s) { return IHA::HASynchronize(s); }, true,
            { "HA INFO", "HA SYNC" } },
        { "alone: nothing to synchronise", false, [](TFirewallSession* s) { return IHA::HASynchronize(s); }, true,
            { "HA INFO" } },
        { "the peer halted", true, [](TFirewallSession* s) { return IHA::HAHalt(s); }, true, { "HA HALT" } },
        { "no peer to halt", false, [](TFirewallSession* s) { return IHA::HAHalt(s); }, false, { "HA HALT" } },
        { "high availability runs", true, [](TFirewallSession* s) {
             // Called by its export name through the binding, so this string must match the
             // exported function.
             return IHA::Binding().Call<bool>("HARunning", false, kNoPreparation, s, nullptr, s);
         },
            true, { "CONFIG HA SHOW" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Start(c.paired);
        EXPECT_EQ(c.call(session.get()), c.result) << Trace();
        EXPECT_THAT(ReceivedSince(mark), ElementsAreArray(c.sent));
        // Called by hand so that the next case can start a fresh appliance. The framework calls it
        // once more after the last case, so five starts meet six calls and TearDown must bear
        // being repeated.
        TearDown();
    }
}

TEST_F(HAModuleTest, QueuedCommandsCarryTheirIdentifiers)
{
    Start(true);
    // Identifiers are the command domain times 4096 plus the command's number: 15 * 4096 = 61440,
    // so "CONFIG HA STATE", number 4, arrives with tag 61444.
    const int32_t ha = 15 * 4096;
    std::vector<int32_t> tags;
    THAInformation peer; // decoded by the handler, as the console's tasks do
    // The handler is passed by address and captures tags and peer by reference, so all three must
    // stay alive until the last queued answer has come in.
    const TAnswerHandler handler = [&](TTcpClientItem*, void*, int32_t tag, const std::string&, const std::string&,
                                       TResponseCategory) {
        tags.push_back(tag);
        // Tag 61454 is the "HA PEERPROPERTY" answer. It is decoded here, during its own delivery,
        // because the answers to two further commands follow it.
        if (tag == ha + 14)
            IHA::FillHaInfoVersion(session.get(), &peer);
    };
    ASSERT_TRUE(IHA::StateGet(session.get(), &handler));
    ASSERT_TRUE(IHA::HAInfoCallback(session.get(), 1, &handler));
    ASSERT_TRUE(IHA::HAInfoCallback(session.get(), 0, &handler));
    ASSERT_TRUE(IHA::PeerPropertiesCallback(session.get(), &handler));
    ASSERT_TRUE(IHA::Synchronize(session.get(), &handler));
    ASSERT_TRUE(IHA::PassiveUpdateCallBack(session.get(), 1, &handler));
    // The queued answers are delivered by the event loop; without running it the handler would not
    // see all six.
    ASSERT_TRUE(sessiontest::RunEventsUntil([&] { return tags.size() == 6; })) << Trace();
    EXPECT_THAT(tags, ElementsAre(ha + 4, ha + 12, ha + 13, ha + 14, ha + 10, ha + 16));
    EXPECT_THAT(ReceivedSince(mark),
        ElementsAre("CONFIG HA STATE", "HA INFO PEER", "HA INFO", "HA PEERPROPERTY", "HA SYNC",
            "CONFIG HA PASSIVEUPDATE state=1"));
    EXPECT_EQ(peer.Serial, appliance::Config().serial + "P");
    EXPECT_EQ(peer.Firmware, "9.1.0.0");
    EXPECT_EQ(peer.OtherPartitionFirmware, "9.0.2.0");
}

TEST_F(HAModuleTest, TheInformationWindowShowsTheAnswersAndChangesNothing)
{
    Start(true);
    QString caption, text;
    // Must be set up before the launch, which does not return until the modal window is closed.
    AnswerNextModal([&](QWidget* modal) {
        caption = modal->windowTitle();
        text = modal->findChild<QPlainTextEdit*>("mmAnswers")->toPlainText();
        modal->findChild<QPushButton*>("bCancel")->click();
    });
    // Starts non-empty so that the later check proves the export cleared it.
    std::string dropped = "x";
    EXPECT_FALSE(IHA::LaunchHighAvailabilitySetup(session.get(), nullptr, &dropped));
    EXPECT_EQ(caption, "High availability");
    EXPECT_THAT(text.toStdString(), HasSubstr("Peer=PEER0000000002"));
    EXPECT_THAT(text.toStdString(), HasSubstr("Interface1=Ethernet3"));
    EXPECT_EQ(dropped, "");
    EXPECT_THAT(ReceivedSince(mark), ElementsAre("HA INFO", "CONFIG HA SHOW"));
}

TEST_F(HAModuleTest, TheShutdownChoice)
{
    TestApp();
    // The names are the object names set by the form's constructor; the null entry stands for
    // cancelling, which must give 0.
    const std::pair<const char*, int32_t> cases[] = { { "rbThis", 1 }, { "rbPeer", 2 }, { "rbBoth", 3 }, { nullptr, 0 } };
    for (const auto& [choice, expected] : cases) {
        // The init-capture makes an ordinary copy, since a structured binding cannot be captured
        // by name before C++20.
        AnswerNextModal([choice = choice](QWidget* modal) {
            if (!choice) {
                modal->findChild<QPushButton*>("bCancel")->click();
                return;
            }
            // For rbThis this clicks the button that is already checked; an exclusive radio button
            // stays checked, so the result is still 1.
            modal->findChild<QRadioButton*>(choice)->click();
            modal->findChild<QPushButton*>("bOK")->click();
        });
        EXPECT_EQ(IHA::ShutDown(), expected) << (choice ? choice : "cancelled");
    }
}

} // namespace
