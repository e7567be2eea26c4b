// The antivirus engine's state asked through the binding by a program that
// runs without the antivirus module: false, and the program goes on.

#include "tests/modbind/HostRun.h"

#include <gmock/gmock.h>

namespace {

using ::testing::ElementsAre;

TEST(AntivirusStateTest, WithoutTheAntivirusModuleTheEngineIsNotOn)
{
    const THostResult result = RunHost("avstate", {});
    ASSERT_EQ(result.ExitCode, 0) << "a missing library does not end the program";
    EXPECT_THAT(LinesOf(result, "host AV"), ElementsAre("host AVGetCurrentAvState=0"));
}

} // namespace
