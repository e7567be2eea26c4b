// Renamed firmware-5 objects carried into the filter slots of an emulated
// appliance at command version 1: the slots naming an old name are rewritten
// and uploaded, the others left alone, and the other rule kinds told as not
// carried.

#include "firewall/modules/ObjectsDB/src/ORulesRefreshV5.h"
#include "firewall/modules/src/network/OFWObjectsV5_0.h"
#include "firewall/modules/src/rules/OFilterV5_0.h"
#include "firewall/modules/src/tests/SessionHarness.h"

#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

TEST(RulesRefreshV5, ARenameChangesTheFieldsOfItsKindOnly)
{
    struct Case {
        uint8_t kind;
        const char *oldName, *newName;
        bool changed;
        Lines fields; // source, destination, source port ("any" by default), destination port, protocol
    };
    const Case cases[] = {
        {3, "WEB", "www", true, {"www", "srv", "any", "http", "gre"}},
        {3, "srv", "db", true, {"web", "db", "any", "http", "gre"}},
        {4, "http", "web-http", true, {"web", "srv", "any", "web-http", "gre"}},
        {5, "gre", "ipip", true, {"web", "srv", "any", "http", "ipip"}},
        {4, "web", "x", false, {"web", "srv", "any", "http", "gre"}}, // a host's name is no service
        {3, "we", "x", false, {"web", "srv", "any", "http", "gre"}},  // whole names only
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.oldName) + " -> " + c.newName);
        OFilterV5_0::TFilterRule rule;
        rule.SourceObject = "web";
        rule.DestinationObject = "srv";
        rule.DestinationPort = "http";
        rule.Protocol = "gre";
        OFWObjectsV5_0::TDoubleName pair;
        pair.Kind = c.kind;
        pair.OldName = c.oldName;
        pair.NewName = c.newName;
        EXPECT_EQ(RenameInFilterRule(pair, rule), c.changed);
        EXPECT_EQ((Lines{rule.SourceObject, rule.DestinationObject, rule.SourcePort, rule.DestinationPort, rule.Protocol}),
                  c.fields);
    }
}

constexpr const char* kSlots = R"(
[filter 1]
name=Office
line=[Filter]
line=pass from web to srv port http
[filter 2]
name=Lab
line=[Filter]
line=block from lab to any
[filter]
active=1
)";

class RulesRefreshV5Test : public sessiontest::ApplianceSessionTest {};

TEST_F(RulesRefreshV5Test, OnlyTheSlotsNamingAnOldNameAreRewrittenAndUploaded)
{
    StartApplianceWithAreas(1, {{"slots.txt", kSlots}});
    OFWObjectsV5_0::TDoubleNameList renames;
    renames.AddPair("web", "www", 3);
    renames.AddPair("http", "web-http", 4);
    TRulesRefresh refresh(session.get());
    TRuleKinds changed = 0;
    size_t mark = Received().size();
    refresh.Refresh(renames, 15, changed);
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(refresh.UpdatedSlots, std::vector<int32_t>{1});
    EXPECT_EQ(refresh.NotCarried, 14) << "address translation, URL and VPN rules are not carried";
    Lines uploads;
    for (const std::string& line : ReceivedSince(mark))
        if (line.find("UPLOAD") != std::string::npos || line.find("ACTIVATE") != std::string::npos)
            uploads.push_back(line);
    EXPECT_EQ(uploads, Lines{"CONFIG SLOT UPLOAD \"filter\" 1 \"Office\""}) << "one upload, no activation";
    // The appliance now holds the new names.
    OFilterV5_0::TFilterConfig config(session.get());
    std::string name;
    ASSERT_TRUE(config.LoadSlot(1, nullptr, name));
    ASSERT_EQ(config.Count(), 1);
    EXPECT_EQ(config.GetRule(0)->SourceObject, "www");
    EXPECT_EQ(config.GetRule(0)->DestinationPort, "web-http");
    EXPECT_EQ(name, "Office");

    // Without filter kinds, or without renames, nothing is read.
    mark = Received().size();
    refresh.Refresh(renames, 14, changed);
    refresh.Refresh(OFWObjectsV5_0::TDoubleNameList(), 15, changed);
    EXPECT_TRUE(ReceivedSince(mark).empty());
}

} // namespace
