// The object base, the containers and the group membership rules, without an appliance.

#include "firewall/modules/src/model/OFWGroupV2.h"
#include "firewall/modules/src/model/OFWHostV2.h"
#include "firewall/modules/src/model/OFWNetworkV2.h"
#include "firewall/modules/src/model/OFWRangeV2.h"
#include "firewall/modules/src/model/OFWServiceGroupV2.h"
#include "firewall/modules/src/model/OFWServiceV2.h"
#include "firewall/modules/src/model/OFWUserGroupV2.h"

#include <gtest/gtest.h>

namespace {

// A setter moves the state only from unchanged to modified, and only when the value differs. New
// and deleted are kept, because an edit must not hide that the object has yet to be created or is
// to be removed.
TEST(ObjectBase, StateMarksOnlyUnchangedObjectsModified)
{
    TFWHostV2 host(nullptr, "web", false);
    EXPECT_EQ(host.State, fwsNEW);
    host.SetComment("changed");
    EXPECT_EQ(host.State, fwsNEW) << "a new object stays new";

    // The state is set by hand to stand for an object that matches the appliance, since a
    // constructed one starts as new.
    host.State = fwsUNCHANGED;
    host.SetComment("changed");
    EXPECT_EQ(host.State, fwsUNCHANGED) << "the same text changes nothing";
    host.SetName("www");
    EXPECT_EQ(host.State, fwsUNCHANGED) << "a rename is no modification";
    host.SetAddress("10.0.0.2");
    EXPECT_EQ(host.State, fwsMODIFIED);

    host.State = fwsDELETED;
    host.SetAddress("10.0.0.3");
    EXPECT_EQ(host.State, fwsDELETED);
}

// The image follows the scope in steps whose size depends on the local-first flag at the moment of
// the change: one without the flag, two with it. Entering and leaving under different flags
// therefore does not return to the starting image.
TEST(ObjectBase, ScopeMovesTheImageAndTheDisplayName)
{
    // Traced for the network: 9 when local, plus 1 on becoming global gives 10, then minus 2 under
    // local-first gives 8.
    TFWNetworkV2 network(nullptr, "lan", false);
    EXPECT_EQ(network.ImageIndex, 9);
    network.SetGlobal(true);
    EXPECT_EQ(network.GetDisplayName(), "Global_lan");
    EXPECT_EQ(network.ImageIndex, 10);
    network.SetLocalFirst(true);
    EXPECT_EQ(network.ImageIndex, 10) << "local-first leaves the image";
    network.SetGlobal(false);
    EXPECT_EQ(network.ImageIndex, 8) << "leaving the global scope with local-first subtracts 2";

    // Here the flag is set before both scope changes, so the two steps of 2 cancel out: 7 while
    // global, then 5.
    TFWHostV2 host(nullptr, "dns", false);
    host.SetLocalFirst(true);
    host.SetGlobal(true);
    EXPECT_EQ(host.ImageIndex, 7);
    host.SetGlobal(false);
    EXPECT_EQ(host.ImageIndex, 5);

    // An object constructed as global gets its image directly, 16 for services plus 2, without
    // passing through SetGlobal.
    TFWServiceV2 service(nullptr, "http", true);
    EXPECT_EQ(service.ImageIndex, 18);
    // This prefix test is case-sensitive, unlike IsReservedObjectName, which refuses the prefix in
    // any spelling.
    EXPECT_TRUE(IsGlobalObjectName("Global_x"));
    EXPECT_FALSE(IsGlobalObjectName("global_x"));
}

// The two pseudo objects answer the ordinary object calls without a session. Code that exports
// rows has to allow for the null that ToCSVItem returns here, and Commit reports success although
// there is nothing to send.
TEST(ObjectBase, PseudoObjects)
{
    EXPECT_EQ(ObjectAny().GetDisplayName(), "any");
    EXPECT_EQ(ObjectNone().GetName(), "<None>");
    EXPECT_EQ(ObjectNone().ImageIndex, 36);
    EXPECT_EQ(ObjectAny().ImageIndex, 37);
    EXPECT_TRUE(ObjectAny().Commit());
    EXPECT_EQ(ObjectNone().CheckUsage().Status, 1);
    EXPECT_EQ(ObjectAny().ToCSVItem(), nullptr);
    EXPECT_EQ(ObjectAny().State, 0);
}

TEST(ObjectBase, PatternsAreAnchoredWildcards)
{
    struct Case {
        const char* text;
        const char* pattern;
        bool matches;
    };
    // Brackets and parentheses reach the expression engine as they stand.
    const Case cases[] = {
        {"anything", "*", true}, {"web1", "web?", true}, {"web12", "web?", false}, {"10.0.0.1", "10.0.*", true},
        {"10a0b0c1", "10.0.0.1", false}, {"a+b", "a+b", true}, {"x1", "x(1)", true}, {"prefix-web", "web*", false},
        {"$1", "$?", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " ~ " + c.pattern);
        EXPECT_EQ(MatchesPattern(c.text, c.pattern), c.matches);
    }
    // An unclosed parenthesis must surface as the search error, so that callers have one exception
    // type to handle for a bad pattern.
    EXPECT_THROW(MatchesPattern("x", "(unclosed"), EObjectSearchError);
}

// Names are compared without regard to case, both when adding and when finding, so "Web" and "web"
// compete for one place.
TEST(ObjectContainers, SortedCaseInsensitiveWithPlaceholders)
{
    TFWHostsV2 hosts(nullptr);
    TFWHostV2* web = hosts.AddHost("Web", false);
    TFWHostV2* globalWeb = hosts.AddHost("web", true);
    ASSERT_EQ(hosts.Count(), 1) << "without a session a host shows its plain name, so the second is refused";
    EXPECT_EQ(hosts.FindByName("WEB", false), web);
    (void)globalWeb;

    TFWHostV2* placeholder = hosts.FindByName("ghost", true);
    ASSERT_NE(placeholder, nullptr);
    EXPECT_TRUE(placeholder->Virtual);
    EXPECT_EQ(hosts.Count(), 1) << "a placeholder is filed nowhere";
    EXPECT_EQ(hosts.FindByName("", true), nullptr);
    EXPECT_EQ(hosts.Local->Count(), 1);
    // Removing from the main container must also clear the scope container, or Local would go on
    // listing a host that the main list no longer has.
    EXPECT_TRUE(hosts.RemoveObject(*web));
    EXPECT_EQ(hosts.Count(), 0);
    EXPECT_EQ(hosts.Local->Count(), 0);
}

// One service appears in several containers at once: by protocol, by scope and by the two
// combined. A global UDP service is thus counted in UDP, Global and UDPGlobal and in none of the
// other five.
TEST(ObjectContainers, ServicesAreFiledByProtocolAndScope)
{
    TFWServicesV2 services(nullptr);
    TFWServiceV2* dns = services.AddService("dns", true);
    EXPECT_EQ(services.TCPGlobal.Count(), 1) << "a new service is TCP";
    dns->SetProtocol(1);
    // The protocol changed after the service was filed under TCP, so the containers are sorted
    // again before their counts are read.
    services.Refile();
    struct Case {
        const char* name;
        TFWServicesContainer* container;
        int count;
    };
    const Case cases[] = {{"UDP", &services.UDP, 1},         {"Global", &services.Global, 1},
                          {"UDPGlobal", &services.UDPGlobal, 1}, {"TCP", &services.TCP, 0},
                          {"Local", &services.Local, 0},     {"TCPGlobal", &services.TCPGlobal, 0},
                          {"UDPLocal", &services.UDPLocal, 0}, {"TCPLocal", &services.TCPLocal, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.container->Count(), c.count);
    }
    EXPECT_TRUE(services.RemoveObject(*dns));
    EXPECT_EQ(services.UDPGlobal.Count(), 0);
}

TEST(ObjectKinds, ServicePortsHintsAndRows)
{
    TFWServiceV2 service(nullptr, "rtp", false);
    service.State = fwsUNCHANGED;
    // The port is normalised before it is compared: "0" becomes empty, which equals the stored
    // value, so nothing has changed.
    service.SetToPort("0");
    EXPECT_EQ(service.State, fwsUNCHANGED) << "\"0\" is stored as empty";
    service.SetToPort("2000");
    service.SetToPort("0");
    EXPECT_EQ(service.GetToPort(), "");
    EXPECT_EQ(service.State, fwsMODIFIED);
    service.SetProtocolWord("UDP");
    EXPECT_EQ(service.GetProtocol(), 1);
    // An unknown protocol word is ignored, so the service stays UDP instead of falling back to a
    // default.
    service.SetProtocolWord("icmp");
    EXPECT_EQ(service.GetProtocol(), 1);
    EXPECT_FALSE(service.IsPortRange());
    // IsUdpWord accepts only the lower-case word, although SetProtocolWord took "UDP" above.
    EXPECT_TRUE(IsUdpWord("udp"));
    EXPECT_FALSE(IsUdpWord("UDP"));

    TFWRangeV2 range(nullptr, "pool", true);
    range.State = fwsUNCHANGED;
    range.SetBegin("10.0.0.1");
    // The state is reset so that the next check sees the effect of the second SetBegin alone.
    range.State = fwsUNCHANGED;
    range.SetBegin(" 10.0.0.1 ");
    EXPECT_EQ(range.GetBeginAddress(), "10.0.0.1");
    EXPECT_EQ(range.State, fwsMODIFIED) << "the given text is compared before trimming";
    const auto row = range.ToCSVItem();
    // The row carries the plain name "pool" even though the range is global, and an unset end
    // address leaves an empty column.
    EXPECT_EQ(row->Lines(), (std::vector<std::string>{"Range", "pool", "10.0.0.1", "", "", "-1"}));

    TFWHostV2 dummy(nullptr, "bcast", false);
    dummy.SetAddress("255.255.255.255");
    EXPECT_TRUE(dummy.IsDummyHost());
    // The broadcast address alone does not decide it: the same host stops being a dummy once its
    // resolve setting is 2.
    dummy.SetResolve(2);
    EXPECT_FALSE(dummy.IsDummyHost());
}

TEST(GroupMembers, AddAndRemoveKeepThePendingListsStraight)
{
    TFWHostV2 web(nullptr, "web", false);
    TFWHostV2 db(nullptr, "db", false);
    TFWServiceV2 http(nullptr, "http", false);
    TFWGroupV2 group(nullptr, "servers", false);
    // Marking the members as loaded lets the group work from its own lists, as there is no session
    // to read them from.
    group.MembersLoaded = true;
    group.State = fwsUNCHANGED;

    EXPECT_FALSE(group.AddMember(http)) << "a host group refuses a service";
    EXPECT_EQ(group.State, fwsMODIFIED) << "yet an unchanged group is marked modified";
    EXPECT_TRUE(group.AddMember(web));
    EXPECT_FALSE(group.AddMember(web)) << "already a member";
    EXPECT_TRUE(group.RemoveMember("web"));
    EXPECT_EQ(group.PendingItems().GetCount(), 0);
    EXPECT_EQ(group.PendingRemovals.Lines(), std::vector<std::string>{"web"}) << "a removed new member is also a pending removal";
    EXPECT_TRUE(group.AddMember(web));
    EXPECT_TRUE(group.PendingRemovals.Empty()) << "adding back cancels the removal";

    TFWServiceGroupV2 services(nullptr, "webs", false);
    services.MembersLoaded = true;
    EXPECT_TRUE(services.AddMember(http));
    EXPECT_FALSE(services.AddMember(http));
    EXPECT_TRUE(services.RemoveMember("http"));
    // A second removal reports false and leaves a single entry in the pending removals.
    EXPECT_FALSE(services.RemoveMember("http"));
    EXPECT_EQ(services.PendingRemovals.Lines(), std::vector<std::string>{"http"});
    (void)db;
}

TEST(GroupMembers, HintsSummariseFiveMembers)
{
    // The vector owns the hosts while the group is handed references. Being declared first, it
    // outlives the group, and its growth moves only the pointers, so the hosts stay where they
    // are.
    std::vector<std::unique_ptr<TFWHostV2>> hosts;
    TFWGroupV2 group(nullptr, "five", false);
    group.MembersLoaded = true;
    for (const char* name : {"a", "b", "c", "d", "e"}) {
        hosts.push_back(std::make_unique<TFWHostV2>(nullptr, name, false));
        group.AddMember(*hosts.back());
    }
    EXPECT_EQ(group.MemberSummary(), "a, b, c, d, e...");
    // After the four leading columns each member takes a column of its own, so the row's length
    // varies with the group.
    EXPECT_EQ(group.ToCSVItem()->Lines(), (std::vector<std::string>{"Group", "five", "", "0", "a", "b", "c", "d", "e"}));
    const TObjectPatterns star = CompilePatterns(TStringList{"*"});
    TFWGroupV2 empty(nullptr, "empty", false);
    empty.MembersLoaded = true;
    EXPECT_TRUE(empty.MemberMatchesAny(star)) << "\"*\" alone matches even an empty host group";
    // One matching member is enough, and each of the one-letter names fits "?".
    EXPECT_TRUE(group.MemberMatches(TObjectPattern("?")));
}

TEST(GroupMembers, DeepMembershipSurvivesACycle)
{
    TFWHostV2 web(nullptr, "web", false);
    TFWGroupV2 outer(nullptr, "outer", false);
    TFWGroupV2 inner(nullptr, "inner", false);
    outer.MembersLoaded = inner.MembersLoaded = true;
    outer.AddMember(inner);
    inner.AddMember(outer);
    EXPECT_FALSE(outer.HasMemberDeep("web"));
    // The host is added after a search has already failed, so the second search has to walk the
    // members afresh and not reuse the earlier answer.
    inner.AddMember(web);
    EXPECT_TRUE(outer.HasMemberDeep("web"));
}

TEST(UserGroupList, ModifiableGroupsAreNotReadOnly)
{
    TFWUserGroupsV2 groups(nullptr);
    // Each entry is a comma-separated list of key=value parts. Only modify=1 makes a group
    // changeable; modify=0 and a missing key both leave it read-only.
    groups.DecodeList(TStringList{"cn=a,ou=groups,modify=1,comment=Admins", "cn=b,ou=groups,modify=0", "cn=c,ou=groups"});
    ASSERT_EQ(groups.Count(), 3);
    EXPECT_FALSE(groups.Object(0)->ReadOnly);
    EXPECT_EQ(groups.Object(0)->GetDescription(), "Admins");
    EXPECT_EQ(groups.Object(0)->CN, "a");
    EXPECT_TRUE(groups.Object(1)->ReadOnly);
    EXPECT_TRUE(groups.Object(2)->ReadOnly) << "as for every other kind, a missing \"modify\" forbids changes";
}

} // namespace
