// The wrapper that removes a user's certificate request before the user is
// removed: with the PKI module it hands the session and the text on; without
// the library the program goes on and the result is false.

#include "tests/modbind/HostRun.h"

#include <gmock/gmock.h>

namespace {

using ::testing::ElementsAre;

TEST(PKIRequestRemoveTest, TheModuleGetsTheSessionAndTheText)
{
    const THostResult result = RunHost("pkirequest", {{"pkimod.so", "modbind_FakeFull.so"}});
    ASSERT_EQ(result.ExitCode, 0);
    EXPECT_THAT(LinesOf(result, "pkimod.so PKIRequest"),
                ElementsAre("pkimod.so PKIRequestRemoveIfExists session=1 text=bob@corp"));
    EXPECT_THAT(LinesOf(result, "host PKI"), ElementsAre("host PKIRequestRemoveIfExists=1"));
    EXPECT_THAT(LinesOf(result, "host cursor"), ElementsAre("host cursor hourglass", "host cursor default"));
}

TEST(PKIRequestRemoveTest, WithoutTheModuleTheResultIsFalseAndTheProgramGoesOn)
{
    const THostResult result = RunHost("pkirequest", {});
    ASSERT_EQ(result.ExitCode, 0) << "a missing library does not end the program";
    EXPECT_THAT(LinesOf(result, "host PKI"), ElementsAre("host PKIRequestRemoveIfExists=0"));
    EXPECT_THAT(LinesOf(result, "host cursor"), ElementsAre("host cursor hourglass", "host cursor default"));
}

} // namespace
