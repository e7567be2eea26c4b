// The appliance's options and log storage as the session reads them.

#include "firewall/modules/src/tests/SessionHarness.h"

namespace {

using sessiontest::ApplianceSessionTest;

class SystemDataTest : public ApplianceSessionTest {};

TEST_F(SystemDataTest, TheOptionAndLogDiskAnswersFillTheSystemData)
{
    // One appliance setup with the system data it must give and the exact commands the session may
    // send to get it.
    struct Case {
        const char* name;
        int commandVersion;
        appliance::Options options;
        TSystemData expected;
        std::vector<std::string> commands;
    };
    // Command versions 6 and 7 are asked for the options alone; 8 and 9 also for the log disks and
    // the log property.
    const std::vector<std::string> older{"SYSTEM OPTION"};
    const std::vector<std::string> newer{"SYSTEM OPTION", "SYSTEM LOGDISK LIST", "log property"};
    // In the first row the appliance has one disk, yet the expected count is 0, because the older
    // dialogue never asks for disks. The last option is a number of which only zero or not
    // matters: 3 and 1 both give a true HAOption.
    const Case cases[] = {
        {"older, everything", 7, {true, 1, true, true, 3}, {true, 0, false, true, true, true}, older},
        {"older, nothing", 6, {false, 0, false, false, 0}, {false, 0, false, false, false, false}, older},
        {"newer, two disks", 9, {true, 2, true, false, 0}, {true, 2, true, true, false, false}, newer},
        {"newer, no disk, no logs", 8, {false, 0, false, true, 1}, {false, 0, false, false, true, true}, newer},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartAppliance([&](appliance::Config& config) {
            config.commandVersion = c.commandVersion;
            config.options = c.options;
            config.logLines = 1;
        });
        ASSERT_TRUE(session->Connect()) << Trace();
        // Taken after Connect, so the commands of the login do not count among those compared
        // below.
        size_t mark = Received().size();
        ASSERT_TRUE(session->ReadSystemData());
        const TSystemData& d = session->SystemData;
        EXPECT_EQ(d.LogsPresent, c.expected.LogsPresent);
        EXPECT_EQ(d.LogDiskCount, c.expected.LogDiskCount);
        EXPECT_EQ(d.LogsOnDisk, c.expected.LogsOnDisk);
        EXPECT_EQ(d.VulnServicePresent, c.expected.VulnServicePresent);
        EXPECT_EQ(d.FtpProxyPresent, c.expected.FtpProxyPresent);
        EXPECT_EQ(d.HAOption, c.expected.HAOption);
        EXPECT_EQ(ReceivedSince(mark), c.commands);
        // Called by hand so that the next row can start a new appliance in the same test.
        // GoogleTest calls it once more after the last row, so TearDown must bear being run twice
        // in a row.
        TearDown();
    }
}

TEST_F(SystemDataTest, AFailedAnswerKeepsWhatWasRead)
{
    StartAppliance([](appliance::Config& config) {
        config.commandVersion = 9;
        config.faults = {{"SYSTEM LOGDISK LIST", appliance::FaultKind::Drop, 0}};
    });
    ASSERT_TRUE(session->Connect()) << Trace();
    // A value no answer would give here. If it is still 5 after the failed read, the dropped disk
    // answer did not overwrite the count.
    session->SystemData.LogDiskCount = 5;
    EXPECT_FALSE(session->ReadSystemData());
    EXPECT_EQ(session->SystemData.LogDiskCount, 5);
    EXPECT_FALSE(session->SystemData.FtpProxyPresent);
}

} // namespace
