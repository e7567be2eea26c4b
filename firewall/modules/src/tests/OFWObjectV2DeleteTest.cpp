// Deleting objects of every kind on an appliance (the emulator's configuration
// store on loopback): the lines it receives per command version, with and
// without force, and what a refused delete leaves behind.

#include "firewall/modules/src/model/OFWObjectV2List.h"
#include "firewall/modules/src/tests/SessionHarness.h"

#include "commonlib/ZelConfig.h"

#include <QFile>
#include <QTemporaryDir>

#include <functional>

namespace {

using sessiontest::ApplianceSessionTest;
using Lines = std::vector<std::string>;

// Every kind lives in the store; the service group webs holds the global dns.
constexpr const char* kObjects = R"(
[host web]
ip=10.0.0.1
[host old]
ip=10.0.0.9
[range pool]
begin=10.0.0.10
end=10.0.0.20
[network wan]
ip=192.0.2.0
mask=24
[group servers]
member=web
[group spare]
[service http]
port=80
proto=tcp
[global service dns]
port=53
proto=udp
[protocol gre]
protonumber=47
[servicegroup webs]
member=Global_dns
)";

class ObjectDeleteTest : public ApplianceSessionTest {
protected:
    void Open(int commandVersion)
    {
        StartApplianceWithAreas(commandVersion, {{"objects.txt", kObjects}});
        TTavrikConfiguration().SetDynamicLoading(false);
        session->EnableErrorMessages(true);
    }

    TFWObjectV2List& Objects() { return session->GetObjectList(); }

    // The delete lines received since the last call.
    Lines Deletes()
    {
        const Lines all = Received();
        Lines deletes;
        for (size_t i = mark_; i < all.size(); ++i) {
            if (all[i].find(" DELETE ") != std::string::npos)
                deletes.push_back(all[i]);
        }
        mark_ = all.size();
        return deletes;
    }

    // Whether the group holds the member as the appliance lists it now.
    bool ApplianceGroupHolds(const std::string& group, const std::string& member)
    {
        Objects().Reset();
        TFWGroupV2* found = Objects().GetGroups().FindByName(group, false);
        return found && found->HasMember(member);
    }

    size_t mark_ = 0;
};

struct DeleteCase {
    int version;
    bool force;
};

class DeleteEveryKindTest : public ObjectDeleteTest, public ::testing::WithParamInterface<DeleteCase> {};

TEST_P(DeleteEveryKindTest, SendsTheKindsDeleteLineAndLeavesTheContainer)
{
    const DeleteCase& p = GetParam();
    Open(p.version);
    struct Kind {
        TFWObjectType kind;
        const char* name;
        const char* line;
    };
    const Kind kinds[] = {
        {fwoHOST, "old", "CONFIG OBJECT HOST DELETE name=\"old\""},
        {fwoRANGE, "pool", "CONFIG OBJECT HOST DELETE name=pool"},
        {fwoNETWORK, "wan", "CONFIG OBJECT NETWORK DELETE name=\"wan\""},
        {fwoPROTOCOL, "gre", "CONFIG OBJECT PROTOCOL DELETE name=\"gre\""},
        {fwoSERVICE, "http", "CONFIG OBJECT SERVICE DELETE name=\"http\""},
        {fwoGROUP, "spare", "CONFIG OBJECT GROUP DELETE name=\"spare\""},
        {fwoSERVICEGROUP, "webs", "CONFIG OBJECT SERVICEGROUP DELETE name=\"webs\""},
    };
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.name);
        TFWObjectV2* object = Objects().FindObject(k.name, k.kind, false);
        ASSERT_NE(object, nullptr);
        Deletes();
        EXPECT_TRUE(Objects().DeleteObject(*object, true, p.force)) << Trace();
        EXPECT_EQ(Deletes(), Lines{std::string(k.line) + (p.force ? " force=1" : "")});
        EXPECT_EQ(object->State, fwsDELETED);
        EXPECT_EQ(Objects().FindObject(k.name, k.kind, false), nullptr);
    }
    EXPECT_TRUE(ui.boxes.empty());

    // The appliance no longer lists the kinds its store keeps.
    Objects().Reset();
    for (const Kind& k : kinds) {
        if (k.kind == fwoHOST || k.kind == fwoRANGE || k.kind == fwoNETWORK || k.kind == fwoGROUP) {
            SCOPED_TRACE(k.name);
            EXPECT_EQ(Objects().FindObject(k.name, k.kind, false), nullptr);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(CommandVersions, DeleteEveryKindTest,
                         ::testing::Values(DeleteCase{2, false}, DeleteCase{9, false}, DeleteCase{9, true}),
                         [](const auto& info) {
                             return "version" + std::to_string(info.param.version) + (info.param.force ? "Forced" : "");
                         });

class RefusedDeleteTest : public ObjectDeleteTest, public ::testing::WithParamInterface<int> {};

TEST_P(RefusedDeleteTest, LeavesTheObjectItsStateAndItsGroups)
{
    Open(GetParam());
    TFWHostsV2& hosts = Objects().GetHosts();
    TFWHostV2* web = hosts.FindByName("web", false);
    ASSERT_NE(web, nullptr);
    Deletes();

    // A member of a host group is not deleted through the list: nothing is sent.
    EXPECT_FALSE(Objects().DeleteObject(*web, true, false));
    EXPECT_TRUE(Deletes().empty());

    // The appliance refuses to delete what a group holds.
    EXPECT_FALSE(web->Delete(false));
    EXPECT_EQ(Deletes(), Lines{"CONFIG OBJECT HOST DELETE name=\"web\""});
    EXPECT_EQ(web->State, fwsUNCHANGED);
    EXPECT_EQ(hosts.FindByName("web", false), web);
    EXPECT_EQ(ui.boxes.size(), 1u) << "the refusal is shown";

    // An object the appliance does not have (deleted by someone else) stays filed as it was.
    TFWHostV2* ghost = hosts.AddHost("ghost", false);
    ghost->SetAddress("10.0.0.66");
    ghost->State = fwsMODIFIED;
    EXPECT_FALSE(Objects().DeleteObject(*ghost, true, false));
    EXPECT_EQ(Deletes(), Lines{"CONFIG OBJECT HOST DELETE name=\"ghost\""});
    EXPECT_EQ(ghost->State, fwsMODIFIED);
    EXPECT_EQ(hosts.FindByName("ghost", false), ghost);
    EXPECT_EQ(hosts.Local->FindItem("ghost"), ghost);

    // A read-only object, and one never sent.
    TFWHostV2* fixed = hosts.AddHost("fixed", false);
    fixed->ReadOnly = true;
    fixed->State = fwsUNCHANGED;
    EXPECT_FALSE(Objects().DeleteObject(*fixed, true, false));
    TFWHostV2* draft = hosts.AddHost("draft", false);
    EXPECT_TRUE(Objects().DeleteObject(*draft, true, false));
    EXPECT_EQ(draft->State, fwsDELETED);
    EXPECT_EQ(hosts.FindByName("draft", false), nullptr);
    EXPECT_TRUE(Deletes().empty());

    EXPECT_TRUE(ApplianceGroupHolds("servers", "web"));
}

INSTANTIATE_TEST_SUITE_P(CommandVersions, RefusedDeleteTest, ::testing::Values(2, 9),
                         [](const auto& info) { return "version" + std::to_string(info.param); });

TEST_F(ObjectDeleteTest, ARefusedServiceStaysInItsServiceGroup)
{
    Open(9);
    TFWServicesV2& services = Objects().GetServices();
    TFWServiceV2* dns = services.FindByName("Global_dns", false);
    ASSERT_NE(dns, nullptr);
    TFWServiceGroupV2* webs = Objects().GetServiceGroups().FindByName("webs", false);
    ASSERT_NE(webs, nullptr);
    ASSERT_TRUE(webs->HasMember("Global_dns"));
    Deletes();

    // Service groups do not keep a service from being sent: the appliance refuses.
    EXPECT_FALSE(Objects().DeleteObject(*dns, true, false));
    EXPECT_EQ(Deletes(), Lines{"CONFIG GLOBAL OBJECT SERVICE DELETE name=\"dns\""});
    EXPECT_EQ(dns->State, fwsUNCHANGED);
    EXPECT_EQ(services.FindByName("Global_dns", false), dns);
    EXPECT_TRUE(webs->HasMember("Global_dns"));

    EXPECT_TRUE(Objects().DeleteObject(*dns, true, true));
    EXPECT_EQ(Deletes(), Lines{"CONFIG GLOBAL OBJECT SERVICE DELETE name=\"dns\" force=1"});
    EXPECT_EQ(dns->State, fwsDELETED);
    EXPECT_EQ(services.FindByName("Global_dns", false), nullptr);
}

TEST_F(ObjectDeleteTest, ForcedDeleteTakesTheObjectOutOfItsGroups)
{
    Open(9);
    TFWHostV2* web = Objects().GetHosts().FindByName("web", false);
    ASSERT_NE(web, nullptr);
    Deletes();
    EXPECT_TRUE(web->Delete(true));
    EXPECT_EQ(Deletes(), Lines{"CONFIG OBJECT HOST DELETE name=\"web\" force=1"});
    EXPECT_EQ(web->State, fwsDELETED);
    EXPECT_FALSE(ApplianceGroupHolds("servers", "web"));
}

} // namespace

namespace {

TEST_F(ObjectDeleteTest, CommitAllSendsEveryContainerAlsoAfterARefusal)
{
    Open(9);
    TFWHostsV2& hosts = Objects().GetHosts();
    TFWHostV2* ghost = hosts.AddHost("ghost", false); // changed here, deleted on the appliance meanwhile
    ghost->SetAddress("10.0.0.66");
    ghost->State = fwsMODIFIED;
    TFWHostV2* fresh = hosts.AddHost("mail", false);
    fresh->SetAddress("10.0.0.25");
    TFWNetworkV2* dmz = Objects().GetNetworks().AddNetwork("dmz", false);
    dmz->SetAddress("192.168.0.0");
    dmz->SetMask("24");
    TFWNetworkV2* wan = Objects().GetNetworks().FindByName("wan", false);
    ASSERT_NE(wan, nullptr);
    wan->SetComment("uplink");
    const size_t before = Received().size();

    EXPECT_FALSE(Objects().CommitAll()) << "one host was refused";
    Lines sent;
    for (size_t i = before; i < Received().size(); ++i)
        sent.push_back(Received()[i]);
    EXPECT_EQ(sent, (Lines{"CONFIG OBJECT HOST NEW name=\"ghost\" ip=10.0.0.66 resolve=static update=1",
                           "CONFIG OBJECT HOST NEW name=\"mail\" ip=10.0.0.25 resolve=static",
                           "CONFIG OBJECT NETWORK NEW name=\"dmz\" ip=192.168.0.0 mask=24",
                           "CONFIG OBJECT NETWORK NEW name=\"wan\" ip=192.0.2.0 mask=24 comment=\"uplink\" update=1"}));
    EXPECT_EQ(fresh->State, fwsUNCHANGED);
    EXPECT_EQ(ghost->State, fwsMODIFIED);
    EXPECT_EQ(dmz->State, fwsUNCHANGED);
    EXPECT_EQ(wan->State, fwsUNCHANGED);
    EXPECT_FALSE(Objects().CommitAll()) << "the refused host is still pending";
}

} // namespace
