// The intrusion-prevention module's plugin lists as the objects module asks
// for them: with the library the lists are filled and the result is the
// export's; without it the lists stay as they were, the
// result is false and the program goes on.

#include "tests/modbind/HostRun.h"

#include <gmock/gmock.h>

namespace {

using ::testing::ElementsAre;

TEST(PluginListTest, TheModuleFillsTheListsAndItsResultIsPassedOn)
{
    const THostResult result = RunHost("pluginlist", {{"zelmod.so", "modbind_FakeFull.so"}});
    ASSERT_EQ(result.ExitCode, 0);
    EXPECT_THAT(LinesOf(result, "zelmod.so Plugin"),
                ElementsAre("zelmod.so PluginList session=1", "zelmod.so PluginListByProtocol session=1 protocol=UDP"));
    EXPECT_THAT(LinesOf(result, "host Plugin"),
                ElementsAre("host PluginList=1 kept,http,ftp", "host PluginListByProtocol=0 kept,dns"));
}

TEST(PluginListTest, WithoutTheModuleTheListsStayAndTheProgramGoesOn)
{
    const THostResult result = RunHost("pluginlist", {});
    ASSERT_EQ(result.ExitCode, 0) << "a missing library does not end the program";
    EXPECT_THAT(LinesOf(result, "host Plugin"),
                ElementsAre("host PluginList=0 kept", "host PluginListByProtocol=0 kept"));
}

} // namespace
