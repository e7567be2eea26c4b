// Renamed firmware-5 objects and interfaces carried into the filter and
// address translation slots of an emulated appliance at command version 1:
// the slots naming an old name are rewritten and uploaded, the others left
// alone, and the other rule kinds told as not carried.

#include "firewall/modules/ObjectsDB/src/ORulesRefreshV5.h"
#include "firewall/modules/src/network/OFWObjectsV5_0.h"
#include "firewall/modules/src/rules/OFilterV5_0.h"
#include "firewall/modules/src/rules/ONatV5_0.h"
#include "firewall/modules/src/tests/SessionHarness.h"

#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// Checks renames at two levels: first on single rules held in memory, then through a whole refresh
// against the emulated appliance. The table tests build a fresh rule and one rename pair per case,
// and compare both the returned flag and every listed field, so a change in the wrong field fails
// too. The session test starts from the slot text below, runs the refresh, and looks at its
// results, the commands received and the slots loaded back.
TEST(RulesRefreshV5, ARenameChangesTheFieldsOfItsKindOnly)
{
    struct Case {
        uint8_t kind;
        const char *oldName, *newName;
        bool changed;
        Lines fields; // source, destination, source port ("any" by default), destination port, protocol, interface
        const char* source = "web";
        const char* destination = "srv";
    };
    // Kinds 0, 1 and 2 rename interfaces, 3 addresses, 4 services and 5 protocols. Names match
    // whole and without regard to case. For an interface, the name is also replaced inside its
    // Network_ and Firewall_ objects, keeping the prefix as written and any numbered ending:
    // "firewall_INSIDE" becomes "firewall_lan2", and "Firewall_inside_1" becomes
    // "Firewall_lan2_1". "Network_insider" stays, since "inside" is only part of the name there.
    const Case cases[] = {
        {0, "IN", "lan2", true, {"web", "srv", "any", "http", "gre", "lan2"}},
        {2, "in", "bridge_lan", true, {"web", "srv", "any", "http", "gre", "bridge_lan"}},
        {3, "in", "x", false, {"web", "srv", "any", "http", "gre", "in"}}, // an interface is no address object
        {3, "WEB", "www", true, {"www", "srv", "any", "http", "gre", "in"}},
        {3, "srv", "db", true, {"web", "db", "any", "http", "gre", "in"}},
        {4, "http", "web-http", true, {"web", "srv", "any", "web-http", "gre", "in"}},
        {5, "gre", "ipip", true, {"web", "srv", "any", "http", "ipip", "in"}},
        {4, "web", "x", false, {"web", "srv", "any", "http", "gre", "in"}}, // a host's name is no service
        {3, "we", "x", false, {"web", "srv", "any", "http", "gre", "in"}},  // whole names only
        // An interface's own objects follow its name; an address object of that name does not.
        {0, "inside", "lan2", true, {"Network_lan2", "firewall_lan2", "any", "http", "gre", "in"}, "Network_inside",
         "firewall_INSIDE"},
        {1, "inside", "lan2", true, {"Firewall_lan2_1", "srv", "any", "http", "gre", "in"}, "Firewall_inside_1"},
        {0, "inside", "lan2", false, {"Network_insider", "inside", "any", "http", "gre", "in"}, "Network_insider",
         "inside"},
        {3, "inside", "lan2", false, {"Network_inside", "srv", "any", "http", "gre", "in"}, "Network_inside"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.oldName) + " -> " + c.newName);
        OFilterV5_0::TFilterRule rule;
        rule.SourceObject = c.source;
        rule.DestinationObject = c.destination;
        rule.DestinationPort = "http";
        rule.Protocol = "gre";
        // Fixed for all cases, so the "inside" rows also show that an interface called "in" is not
        // taken for a match.
        rule.Interface = "in";
        OFWObjectsV5_0::TDoubleName pair;
        pair.Kind = c.kind;
        pair.OldName = c.oldName;
        pair.NewName = c.newName;
        EXPECT_EQ(RenameInFilterRule(pair, rule), c.changed);
        EXPECT_EQ((Lines{rule.SourceObject, rule.DestinationObject, rule.SourcePort, rule.DestinationPort, rule.Protocol,
                         rule.Interface}),
                  c.fields);
    }
}

// The same kind rules applied to translation rules, where one rename may reach several fields at
// once: a service changes both ports, and an interface changes its derived objects in source,
// destination and mapped address.
TEST(RulesRefreshV5, ARenameChangesTheTranslationFieldsOfItsKindOnly)
{
    struct Case {
        uint8_t kind;
        const char *oldName, *newName;
        bool changed;
        Lines fields; // interface, source, destination, mapped address, port, mapped port
        const char* source = "lab";
        const char* destination = "web";
        const char* mapped = "out_addr";
    };
    // The kind 5 row uses "http", which both port fields hold, to prove that the kind and not the
    // text alone decides. In the last row three address fields change while the interface "in"
    // stays.
    const Case cases[] = {
        {0, "in", "lan2", true, {"lan2", "lab", "web", "out_addr", "http", "http"}},
        {1, "IN", "voice", true, {"voice", "lab", "web", "out_addr", "http", "http"}},
        {3, "lab", "office", true, {"in", "office", "web", "out_addr", "http", "http"}},
        {3, "out_addr", "wan_addr", true, {"in", "lab", "web", "wan_addr", "http", "http"}},
        {4, "http", "web-http", true, {"in", "lab", "web", "out_addr", "web-http", "web-http"}},
        {5, "http", "x", false, {"in", "lab", "web", "out_addr", "http", "http"}}, // no protocol field
        {0, "lab", "x", false, {"in", "lab", "web", "out_addr", "http", "http"}},  // an address is no interface
        {0, "inside", "lan2", true, {"in", "Network_lan2", "Firewall_lan2", "Firewall_lan2", "http", "http"},
         "Network_inside", "Firewall_inside", "Firewall_inside"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.oldName) + " -> " + c.newName);
        ONatV5_0::TNatRule rule;
        rule.Interface = "in";
        rule.Source = c.source;
        rule.Destination = c.destination;
        rule.MappedAddress = c.mapped;
        rule.Port = "http";
        rule.MappedPort = "http";
        OFWObjectsV5_0::TDoubleName pair;
        pair.Kind = c.kind;
        pair.OldName = c.oldName;
        pair.NewName = c.newName;
        EXPECT_EQ(RenameInNatRule(pair, rule), c.changed);
        EXPECT_EQ((Lines{rule.Interface, rule.Source, rule.Destination, rule.MappedAddress, rule.Port, rule.MappedPort}),
                  c.fields);
    }
}

// Only slot 1 of each kind names "web", and only filter slot 1 names "http"; the slots called Lab
// mention neither, so they must not be uploaded. Filter slot 1 is also the active one, which gives
// the check for activation commands something to catch.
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
[nat 1]
name=Out
line=[NAT]
line=map out web -> out_addr
[nat 2]
name=Lab
line=[NAT]
line=map out lab -> out_addr
)";

class RulesRefreshV5Test : public sessiontest::ApplianceSessionTest {};

TEST_F(RulesRefreshV5Test, OnlyTheSlotsNamingAnOldNameAreRewrittenAndUploaded)
{
    StartApplianceWithAreas(1, {{"slots.txt", kSlots}});
    OFWObjectsV5_0::TDoubleNameList renames;
    // The order is old name, new name, kind, with the same kind numbers as in the tables above: 3
    // for an address and 4 for a service.
    renames.AddPair("web", "www", 3);
    renames.AddPair("http", "web-http", 4);
    TRulesRefresh refresh(session.get());
    TRuleKinds changed = 0;
    // Taken after the session has started, so that only commands sent by the refresh are counted.
    size_t mark = Received().size();
    // The mask 15 asks for all four kinds: filter 1, translation 2, URL 4 and VPN 8.
    refresh.Refresh(renames, 15, changed);
    // Filter 1 plus translation 2: both kinds had a slot rewritten.
    EXPECT_EQ(changed, 3);
    // The list holds bare slot numbers without their kind, so the same number may appear twice and
    // only the order tells them apart.
    EXPECT_EQ(refresh.UpdatedSlots, (std::vector<int32_t>{1, 1})) << "filter slot 1, then translation slot 1";
    // What is left of the request once filter and translation are taken out: 15 - 3 = 12.
    EXPECT_EQ(refresh.NotCarried, 12) << "URL and VPN rules are not carried";
    Lines uploads;
    // Other commands may be received during the refresh, so only uploads and activations are kept
    // for the comparison.
    for (const std::string& line : ReceivedSince(mark))
        if (line.find("UPLOAD") != std::string::npos || line.find("ACTIVATE") != std::string::npos)
            uploads.push_back(line);
    EXPECT_EQ(uploads, (Lines{"CONFIG SLOT UPLOAD \"filter\" 1 \"Office\"", "CONFIG SLOT UPLOAD \"nat\" 1 \"Out\""}))
        << "one upload per slot that changed, no activation";
    // The appliance now holds the new names.
    OFilterV5_0::TFilterConfig config(session.get());
    std::string name;
    ASSERT_TRUE(config.LoadSlot(1, nullptr, name));
    // Must stop the test on failure, because GetRule(0) below needs a rule to be there.
    ASSERT_EQ(config.Count(), 1);
    EXPECT_EQ(config.GetRule(0)->SourceObject, "www");
    EXPECT_EQ(config.GetRule(0)->DestinationPort, "web-http");
    EXPECT_EQ(name, "Office");
    ONatV5_0::TNatConfig translation(session.get());
    ASSERT_TRUE(translation.LoadSlot(1, nullptr, name));
    ASSERT_EQ(translation.Count(), 1);
    EXPECT_EQ(translation.GetRule(0)->Source, "www");

    // Without filter and translation kinds, or without renames, nothing is read.
    mark = Received().size();
    // 12 leaves only URL and VPN, so there is nothing to carry even though the renames are still
    // given.
    refresh.Refresh(renames, 12, changed);
    // The opposite case: all kinds are asked for, but the rename list is empty.
    refresh.Refresh(OFWObjectsV5_0::TDoubleNameList(), 15, changed);
    // The mark was set before both calls, so this one check covers them together.
    EXPECT_TRUE(ReceivedSince(mark).empty());
    // The same object reported 12 earlier, so the value describes the latest call and is not added
    // up over calls.
    EXPECT_EQ(refresh.NotCarried, 0) << "without renames no rule keeps an old name";
}

} // namespace
