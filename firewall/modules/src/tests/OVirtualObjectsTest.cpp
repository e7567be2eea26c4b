/*
 * Checks the snapshot of an appliance's object base and how rule slots cut it down to the objects
 * they use. The fixture connects a session to an emulated appliance and loads a
 * TVirtualObjectsList from the session's object list. Tests then look objects up, ask for the
 * groups around them, or let filter, NAT and URL configurations collect what their rules name.
 * Names and Left turn the result into short text, so that one comparison covers a whole snapshot.
 */
#include "firewall/modules/src/rules/OVirtualObjects.h"

#include "firewall/modules/src/model/OFWObjectV2List.h"
#include "firewall/modules/src/rules/OFilter.h"
#include "firewall/modules/src/rules/ONat.h"
#include "firewall/modules/src/rules/OUrl.h"
#include "firewall/modules/src/tests/SessionHarness.h"

#include "commonlib/ZelConfig.h"

#include <algorithm>

namespace {

std::string Names(const TVirtualObjectList& list)
{
    std::vector<std::string> names;
    for (const TVirtualObject* item : list)
        names.push_back(item ? item->DisplayName : "<none>");
    std::sort(names.begin(), names.end());
    std::string text;
    for (const std::string& name : names)
        text += (text.empty() ? "" : ",") + name;
    return text;
}

// The counts of hosts, networks, services, host groups and service groups
// left, then the names of every snapshot left.
std::string Left(const TVirtualObjectsList& snapshot)
{
    // Holds borrowed pointers; the snapshot keeps ownership and outlives this list.
    TVirtualObjectList all;
    // Generic because the lists of the snapshot hold different element types.
    auto add = [&all](const auto& list) {
        for (const auto& item : list)
            all.push_back(item.get());
    };
    add(snapshot.Hosts);
    add(snapshot.Ranges);
    add(snapshot.Networks);
    add(snapshot.Services);
    add(snapshot.Protocols);
    add(snapshot.HostGroups);
    add(snapshot.ServiceGroups);
    // One number per kind with nothing between them, so the text is easy to read only while each
    // count is below ten. Ranges and protocols have no digit and show up just among the names.
    // "11100" means one host, one network, one service and no groups.
    return std::to_string(snapshot.Hosts.size()) + std::to_string(snapshot.Networks.size())
        + std::to_string(snapshot.Services.size()) + std::to_string(snapshot.HostGroups.size())
        + std::to_string(snapshot.ServiceGroups.size()) + ":" + Names(all);
}

class VirtualObjectsTest : public sessiontest::ApplianceSessionTest {
protected:
    void SetUp() override
    {
        StartAppliance();
        // A fatal failure in SetUp keeps the test body from running, so the tests may rely on a
        // connected session.
        ASSERT_TRUE(session->Connect()) << Trace();
        // Set before the snapshot is loaded from the session's lists.
        TTavrikConfiguration().SetDynamicLoading(false);
        snapshot.Load(session->GetObjectList(), false);
    }
    TVirtualObjectsList snapshot;
};

// Lookups ignore the case of the name and return the snapshot's own objects, which is why pointers
// can be compared below.
TEST_F(VirtualObjectsTest, SnapshotOfTheObjectBaseWithNestedGroups)
{
    ASSERT_NE(snapshot.FindHost("web"), nullptr);
    EXPECT_EQ(snapshot.FindHost("WEB")->Address, "10.0.0.1");
    EXPECT_EQ(snapshot.FindHost("Global_dns")->Global, true);
    TVirtualGroup* servers = snapshot.FindHostGroup("servers");
    TVirtualGroup* core = snapshot.FindHostGroup("Global_core");
    ASSERT_NE(servers, nullptr);
    ASSERT_NE(core, nullptr);
    EXPECT_EQ(Names(servers->Members), "Global_core,lan,web");
    EXPECT_EQ(servers->Members.size(), 3u);
    // The nested group is the very object that FindHostGroup returns, listed once, and not a copy
    // or an expansion into its hosts.
    EXPECT_EQ(std::count(servers->Members.begin(), servers->Members.end(), core), 1);
    EXPECT_EQ(Names(snapshot.FindServiceGroup("webs")->Members), "Global_dns,http");
    // The two general lookups search across kinds, here finding a network and a service group, and
    // give the same object as the specific lookup.
    EXPECT_EQ(snapshot.FindAddressObject("lan"), snapshot.FindNetwork("lan"));
    EXPECT_EQ(snapshot.FindServiceObject("webs"), snapshot.FindServiceGroup("webs"));

    TVirtualObjectList holders;
    // The search goes upwards through nesting: the host is in Global_core, which is in servers, so
    // servers is reported although it holds the host only indirectly.
    EXPECT_TRUE(snapshot.GetContainingGroups(snapshot.FindHost("Global_dns"), holders));
    EXPECT_EQ(Names(holders), "Global_core,mixed,servers");
    // The same list is passed again and ends up with "webs" alone, so a call replaces earlier
    // results and does not add to them.
    EXPECT_TRUE(snapshot.GetContainingGroups(snapshot.FindService("http"), holders));
    EXPECT_EQ(Names(holders), "webs");
    // False tells that no group holds the object.
    EXPECT_FALSE(snapshot.GetContainingGroups(snapshot.FindHost("gw"), holders));
}

// Use spreads downwards from a group to its members, not upwards to the groups around it.
TEST_F(VirtualObjectsTest, ReducedToExactlyTheUsedSetThroughNestedGroups)
{
    // The group core holds the host dns: both stay; the groups that hold core
    // (servers) are not used and go, with everything else.
    snapshot.KeepUsed({ snapshot.FindHostGroup("Global_core") });
    EXPECT_EQ(Left(snapshot), "10010:Global_core,Global_dns");
}

// CollectObjects leaves in the snapshot just what the rules of a slot need, including members of
// the groups they name.
TEST_F(VirtualObjectsTest, RuleSlotsCollectTheObjectsTheyUse)
{
    struct Case {
        const char* name;
        std::function<void(TVirtualObjectsList&)> collect;
        const char* left;
    };
    // In the filter case, servers brings Global_core, lan and web, Global_core brings the host
    // Global_dns, and webs brings the services Global_dns and http. With gw that makes three
    // hosts, one network, two services, two host groups and one service group: "31221". Global_dns
    // appears twice because a host and a service share the name. The words "any", "eth0", "alice"
    // and "adult" and the unreadable line add nothing.
    const Case cases[] = {
        { "filter",
            [this](TVirtualObjectsList& s) {
                TFilterConfig config;
                config.DecodeSlotText(
                    { "[Filter]", "pass route gw from servers to any port webs", "unknown words" }, 9, session.get());
                config.CollectObjects(s);
            },
            "31221:Global_core,Global_dns,Global_dns,gw,http,lan,servers,web,webs" },
        { "nat",
            [](TVirtualObjectsList& s) {
                TNatConfig config;
                config.DecodeSlotText({ "[NAT]", "map eth0 lan port http -> gw" });
                config.CollectObjects(s);
            },
            "11100:gw,http,lan" },
        { "url",
            [](TVirtualObjectsList& s) {
                TUrlConfig config;
                config.DecodeSlotText({ "[Rules]", "alice@mixed,adult=Block" });
                config.CollectObjects(s);
            },
            "10010:Global_dns,mixed" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Collecting removes objects, so each case needs a freshly loaded snapshot, and the
        // fixture's own is left alone.
        TVirtualObjectsList copy;
        copy.Load(session->GetObjectList(), false);
        c.collect(copy);
        EXPECT_EQ(Left(copy), c.left);
    }
}

// The two lines differ only in the port object. With the service group webs the given "tcp" is
// replaced by "group" on reading, while the single service http keeps it.
TEST_F(VirtualObjectsTest, ADestinationPortNamingAServiceGroupWritesNoProtocol)
{
    TFilterConfig config;
    config.DecodeSlotText(
        { "[Filter]", "pass proto tcp from any to web port webs", "pass proto tcp from any to web port http" }, 9,
        session.get());
    ASSERT_EQ(config.Count(), 2);
    EXPECT_EQ(config.GetRule(0)->Protocol, "group");
    EXPECT_EQ(config.GetRule(1)->Protocol, "tcp");
    TStringList out;
    config.GetRule(0)->WriteTo(out, 9);
    // "proto tcp" is gone from the written line, and the blank at the end is part of the expected
    // text.
    EXPECT_EQ(out[0], "pass from any to web port webs ");
}

} // namespace
