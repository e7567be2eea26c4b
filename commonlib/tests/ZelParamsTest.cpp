/*
 * Covers access to the command line and deep copies of address and port range lists. The parameter
 * tests replace the command line with their own list, then walk it with a cursor that
 * GetFirstParam resets and GetNextParam advances. The range tests copy a list, change the source
 * and check that the copy stays as it was.
 */
#include "commonlib/ZelIPRange.h"
#include "commonlib/ZelParams.h"
#include "commonlib/ZelPortRange.h"

#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

TEST(ZelParams, ReadsTheProcessCommandLine)
{
    // Compares the file name without its directory, so renaming the test program breaks this.
    EXPECT_EQ(QFileInfo(QString::fromStdString(ParamStr(0))).fileName(), "commonlib_tests");
}

TEST(ZelParams, CursorWalksSwitches)
{
    SetCommandLineParams({"--manager", "/a", "-L", "/-p", "-", "b"});
    std::vector<std::string> seen;
    std::string param;
    // The loop must go by the result, not by the text: a lone "-" gives an empty parameter that
    // still counts.
    for (bool more = GetFirstParam(param, true); more; more = GetNextParam(param, true))
        seen.push_back(param);
    EXPECT_EQ(seen, (std::vector<std::string>{"MANAGER", "A", "L", "P", "", "B"}));
    // Asking again past the end stays false and leaves the text empty.
    for (int i = 0; i < 2; ++i) {
        EXPECT_FALSE(GetNextParam(param, false));
        EXPECT_EQ(param, "");
    }
    // Parameters count from 1, and an index past the sixth gives an empty string.
    EXPECT_EQ(GetParam(1, false), "manager");
    EXPECT_EQ(GetParam(7, false), "");

    SetCommandLineParams({"A", "B"});
    EXPECT_TRUE(GetFirstParam(param, false));
    EXPECT_EQ(param, "A");
    EXPECT_TRUE(GetNextParam(param, false));
    EXPECT_EQ(param, "B");
    EXPECT_FALSE(GetNextParam(param, false));
    EXPECT_EQ(param, "");

    SetCommandLineParams({});
    param = "old";
    EXPECT_FALSE(GetFirstParam(param, false));
    EXPECT_EQ(param, "");
}

TEST(ZelRanges, AssignCopiesIndependently)
{
    TIPRangeList source, target;
    TIPRange* range = source.Add();
    range->Low = "10.0.0.1";
    range->High = "10.0.0.9";
    source.Add()->Low = "host";
    // This entry must vanish: Assign replaces the target, so the count is 2 and not 3.
    target.Add();
    target.Assign(source);
    ASSERT_EQ(target.Count(), 2);
    EXPECT_EQ(target.GetItem(0)->High, "10.0.0.9");
    EXPECT_EQ(target.GetItem(1)->Low, "host");
    // Changed after the copy, to show that the two lists share no range objects.
    range->Low = "changed";
    EXPECT_EQ(target.GetItem(0)->Low, "10.0.0.1");
    target.Assign(TIPRangeList());
    EXPECT_EQ(target.Count(), 0);

    TServiceRangeManager ports, copy;
    TPortRange* tcp = ports.TcpPorts.Add();
    tcp->Low = 80;
    tcp->High = 88;
    ports.UdpPorts.Add()->Low = 53;
    copy.Assign(ports);
    tcp->High = 1;
    EXPECT_EQ(copy.TcpPorts.GetItem(0)->High, 88);
    EXPECT_EQ(copy.UdpPorts.GetItem(0)->Low, 53);
    EXPECT_EQ(copy.UdpPorts.GetItem(0)->High, 0);
    copy.Clear();
    EXPECT_EQ(copy.TcpPorts.Count() + copy.UdpPorts.Count(), 0);
}

} // namespace
