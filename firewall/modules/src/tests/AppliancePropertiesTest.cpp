// The appliance's properties as the session keeps them from its property answer.

#include "firewall/modules/src/tests/SessionHarness.h"

namespace {

using sessiontest::ApplianceSessionTest;

// The fixture adds nothing of its own. The subclass gives these tests a suite name, while the
// session and the emulator come from the harness.
class AppliancePropertiesTest : public ApplianceSessionTest {};

TEST_F(AppliancePropertiesTest, ThePropertyAnswerFillsTheSessionsProperties)
{
    StartStatefulAppliance(9);
    // The default equals the value expected after the answer, so the later check of Type cannot
    // show by itself that the answer was read. The other fields show that.
    EXPECT_EQ(session->Properties.Type, "Firewall") << "the default before the answer";
    ASSERT_TRUE(session->ReadApplianceProperties());
    const TApplianceProperties& p = session->Properties;
    EXPECT_EQ(p.Ethernet, 4);
    EXPECT_EQ(p.VLAN, 128);
    EXPECT_EQ(p.Dialup, 8);
    EXPECT_EQ(p.Serial, 0);
    EXPECT_EQ(p.Loopback, 2);
    EXPECT_TRUE(p.HADialup);
    EXPECT_EQ(p.Type, "Firewall");
    EXPECT_EQ(p.SerialNumber, emulator->config().serial);
    EXPECT_EQ(p.Name, "emulated");
    EXPECT_EQ(p.FirmwareVersion, "9.1.0");
    EXPECT_FALSE(p.HAMember);
    EXPECT_TRUE(p.Watchdog);
    EXPECT_TRUE(p.Led);
    EXPECT_TRUE(p.Clone);
    // back() is the last line the appliance received, so no other command may follow this one
    // during the read.
    EXPECT_EQ(Received().back(), "SYSTEM PROPERTY");
}

TEST_F(AppliancePropertiesTest, AnApplianceWithoutWatchdogLedsOrBackupPartitionSaysSo)
{
    // The options are changed before the session connects, and StartAppliance leaves connecting to
    // the test.
    StartAppliance([](appliance::Config& config) {
        config.options.watchdog = false;
        config.options.led = false;
        config.options.clone = false;
    });
    ASSERT_TRUE(session->Connect()) << Trace();
    ASSERT_TRUE(session->ReadApplianceProperties());
    EXPECT_FALSE(session->Properties.Watchdog);
    EXPECT_FALSE(session->Properties.Led);
    EXPECT_FALSE(session->Properties.Clone);
}

} // namespace
