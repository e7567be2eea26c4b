// The wrappers through which the modules ask the directory, certificate
// authority and log modules: each hands the session and its arguments on and
// gives back the export's result and out values; without the log module the
// mail service question is false and the program goes on.

#include "tests/modbind/HostRun.h"

#include <gmock/gmock.h>

namespace {

using ::testing::ElementsAre;

TEST(IdentityWrappersTest, TheModulesGetTheSessionAndTheirArguments)
{
    const THostResult result = RunHost("identity",
        {{"ldapmod.so", "modbind_FakeFull.so"}, {"pkimod.so", "modbind_FakeFull.so"},
         {"logmod.so", "modbind_FakeFull.so"}});
    ASSERT_EQ(result.ExitCode, 0);
    std::vector<std::string> answers;
    for (const std::string& line : LinesOf(result, "host "))
        if (line.find('=') < line.find(' ', 5))
            answers.push_back(line);
    EXPECT_THAT(answers,
        ElementsAre("host Check=1", "host CheckEx=1 fake reason", "host LDAPInitialized=1", "host State=1 1",
            "host PKIInitialized=1", "host LogSMTPServerState=1 1"));
    EXPECT_THAT(LinesOf(result, "ldapmod.so C"), ElementsAre("ldapmod.so Check session=1 show=1",
                                                      "ldapmod.so CheckEx session=1 show=0 nowait=1"));
}

TEST(IdentityWrappersTest, WithoutTheLogModuleTheMailQuestionIsFalse)
{
    const THostResult result = RunHost("smtpstate", {});
    ASSERT_EQ(result.ExitCode, 0) << "a missing library does not end the program";
    EXPECT_THAT(LinesOf(result, "host LogSMTP"), ElementsAre("host LogSMTPServerState=0"));
}

} // namespace
