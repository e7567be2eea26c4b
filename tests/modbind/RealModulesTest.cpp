// The shared InitModule steps with the real objects and filter module
// libraries in place of the fakes: the same host lines as with the fakes.

#include "tests/modbind/HostRun.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::ElementsAre;

TEST(RealModulesTest, FiltermodAdoptsTheHostAndBindsObjectsmodOnce)
{
    const THostResult result = RunHost("shared",
        { { "filtermod.so", "filtermod.so" }, { "natmod.so", "modbind_FakeShared.so" },
            { "objectsmod.so", "objectsmod.so" } },
        "# areas\n\n   \n  # indented comment\n0A1=Filter area\n");
    ASSERT_EQ(result.ExitCode, 0);
    // objectsmod is bound once (one hour-glass load), by filtermod's InitModule;
    // the holder was adopted and the English section names read.
    EXPECT_THAT(LinesOf(result, "host "),
        ElementsAre("host cursor hourglass", "host cursor default", "host holder=1", "host area=Filter area"));
}

TEST(RealModulesTest, ObjectsmodLoadsOnceWithEveryExportOfItsBinding)
{
    const THostResult result = RunHost("all",
        { { "objectsmod.so", "objectsmod.so" }, { "filtermod.so", "filtermod.so" } });
    // The loaders after IFilter find no library of theirs: the program stops there with its message.
    EXPECT_EQ(result.ExitCode, 10);
    EXPECT_THAT(LinesOf(result, "host I"), ElementsAre("host IObjectsDB", "host IFilter", "host INat"));
    EXPECT_TRUE(LinesOf(result, "host message kind=0").empty()) << "no export is missing";
}

TEST(RealModulesTest, VpnmodGivesTheTunnelEditorAsItsSlotHandler)
{
    const THostResult result
        = RunHost("vpnslot", { { "vpnmod.so", "vpnmod.so" }, { "objectsmod.so", "objectsmod.so" } });
    ASSERT_EQ(result.ExitCode, 0);
    EXPECT_TRUE(LinesOf(result, "host message").empty()) << "every export of the binding is mapped";
    EXPECT_THAT(LinesOf(result, "host GetSlotHandler"), ElementsAre("host GetSlotHandler=1 kind=2 VPN slot selection"));
}

TEST(ObjectsSelectTest, ShownUnderTheHourGlassAndTheWaitWindowThatAlwaysEnd)
{
    const THostResult select = RunHost("select", { { "objectsmod.so", "modbind_FakeFull.so" } });
    ASSERT_EQ(select.ExitCode, 0);
    // The module is bound inside the prepared call, on its first use.
    // (The last line is the session's own end.)
    EXPECT_THAT(select.Lines,
        ElementsAre("host cursor hourglass", "host wait show",
            "objectsmod.so InitModule objectsdb=0 table=1 repository=1 application=1 flags=00 screen=1",
            "objectsmod.so ObjectSelect session=1 request=1", "host wait hide force=1", "host cursor default",
            "host select=1", "host wait hide force=1"));
    // The real module's window through this wrapper: objectsmod_tests (ObjectDBWindowTest).
}

TEST(RealModulesTest, DirectoryAndAuthorityModulesAnswerThroughTheirBindings)
{
    // Without a connection every question is answered no; no export the
    // bindings need is missing and the program goes on.
    const THostResult result = RunHost("identity",
        { { "ldapmod.so", "ldapmod.so" }, { "pkimod.so", "pkimod.so" }, { "objectsmod.so", "objectsmod.so" } });
    ASSERT_EQ(result.ExitCode, 0);
    EXPECT_THAT(LinesOf(result, "host LDAPInitialized"), ElementsAre("host LDAPInitialized=0"));
    EXPECT_THAT(LinesOf(result, "host State"), ElementsAre("host State=0 0"));
    EXPECT_THAT(LinesOf(result, "host PKIInitialized"), ElementsAre("host PKIInitialized=0"));
    EXPECT_THAT(LinesOf(result, "host LogSMTPServerState"), ElementsAre("host LogSMTPServerState=0 0"));
    EXPECT_TRUE(LinesOf(result, "host message kind=0").empty()) << "no export is missing";
}
