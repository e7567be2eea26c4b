// The object model against the appliance emulator: lists, creations, updates,
// usage checks, deletions and memberships, with the exact lines the
// appliance receives, in the command forms of several command versions.

#include "firewall/modules/src/model/OFWObjectV2List.h"
#include "firewall/modules/src/model/OLdap.h"
#include "firewall/modules/src/tests/SessionHarness.h"

#include "commonlib/MessageTable.h"
#include "commonlib/ZelConfig.h"

namespace {

using sessiontest::ApplianceSessionTest;
using Lines = std::vector<std::string>;

class ObjectModelTest : public ApplianceSessionTest {
protected:
    void Open(int commandVersion)
    {
        StartAppliance([&](appliance::Config& c) { c.commandVersion = commandVersion; });
        ASSERT_TRUE(session->Connect()) << Trace();
        ASSERT_EQ(session->GetCommandVersion(), commandVersion);
        TTavrikConfiguration().SetDynamicLoading(false);
        session->EnableErrorMessages(true);
        Objects();
        mark_ = Received().size();
    }

    // The lines received since the last call (or since Open), keepalives aside.
    Lines Sent()
    {
        const Lines all = Received();
        Lines lines;
        for (size_t i = mark_; i < all.size(); ++i) {
            if (all[i] != "NOP")
                lines.push_back(all[i]);
        }
        mark_ = all.size();
        return lines;
    }

    // Of the lines since the last call, those that hold one of the words.
    Lines SentWith(std::initializer_list<std::string_view> words)
    {
        Lines picked;
        for (const std::string& line : Sent()) {
            for (std::string_view word : words) {
                if (line.find(word) != std::string::npos) {
                    picked.push_back(line);
                    break;
                }
            }
        }
        return picked;
    }

    TFWObjectV2List& Objects() { return session->GetObjectList(); }

    static std::string Names(TFWObjectSortedList& list)
    {
        std::string names;
        for (int i = 0; i < list.GetCount(); ++i)
            names += (names.empty() ? "" : ",") + list.GetItem(i)->GetDisplayName();
        return names;
    }

    size_t mark_ = 0;
};

struct KindsCase {
    int version;
    Lines hostLists, hostWrites, networkLines, rangeLines, serviceLines, protocolLines;
};

class ObjectKindsTest : public ObjectModelTest, public ::testing::WithParamInterface<KindsCase> {};

TEST_P(ObjectKindsTest, ListsCreatesUpdatesChecksAndDeletesEveryKind)
{
    const KindsCase& c = GetParam();
    Open(c.version);
    EXPECT_TRUE(Sent().empty()) << "with DynamicLoading off the object list loaded nothing at first";

    TFWHostsV2& hosts = Objects().GetHosts();
    EXPECT_EQ(Sent(), c.hostLists);
    ASSERT_EQ(Names(hosts.Items), "Global_dns,gw,web");
    EXPECT_EQ(hosts.Global->Count(), 1);
    EXPECT_EQ(hosts.Local->Count(), 2);
    auto* dns = hosts.FindByName("global_DNS", false);
    ASSERT_NE(dns, nullptr);
    EXPECT_TRUE(dns->GetLocalFirst());
    EXPECT_EQ(dns->ImageIndex, 7);
    EXPECT_EQ(hosts.FindByName("dns", false), nullptr) << "a global host is not found by its plain name";
    auto* web = hosts.FindByName("web", false);
    auto* gw = hosts.FindByName("gw", false);
    ASSERT_TRUE(web && gw);
    EXPECT_EQ(web->GetComment(), "web server");
    EXPECT_EQ(gw->GetResolve(), 2);
    EXPECT_EQ(web->State, fwsUNCHANGED);

    TFWHostV2* mail = hosts.AddHost("mail", false);
    mail->SetAddress("10.0.0.25");
    mail->SetComment("relay");
    EXPECT_TRUE(mail->Commit());
    EXPECT_EQ(mail->State, fwsUNCHANGED);
    web->SetAddress("10.0.0.2");
    EXPECT_TRUE(web->Commit());
    dns->SetComment("resolver");
    EXPECT_TRUE(dns->Commit());
    EXPECT_TRUE(web->Commit()) << "an unchanged host sends nothing";

    const TFWObjectUsage used = web->CheckUsage();
    EXPECT_EQ(used.Status, 0);
    EXPECT_EQ(used.Configuration.Lines(), Lines{"filter slot 1 rule 3"});
    EXPECT_EQ(used.Groups.Lines(), Lines{"servers"});
    EXPECT_EQ(gw->CheckUsage().Status, 1);
    EXPECT_TRUE(gw->Delete(true));
    EXPECT_EQ(gw->State, fwsDELETED);
    EXPECT_EQ(Sent(), c.hostWrites);

    TFWNetworksV2& networks = Objects().GetNetworks();
    EXPECT_EQ(Names(networks.Items), "lan");
    EXPECT_EQ(networks.FindByName("lan", false)->GetMask(), "24");
    TFWNetworkV2* dmz = networks.AddNetwork("dmz", true);
    dmz->SetAddress("192.168.0.0");
    dmz->SetMask("24");
    EXPECT_TRUE(dmz->Commit());
    EXPECT_EQ(Sent(), c.networkLines);

    TFWRangesV2& ranges = Objects().GetRanges();
    EXPECT_EQ(ranges.Count(), 0) << "an answer without object lines gives an empty container";
    TFWRangeV2* pool = ranges.AddRange("pool", false);
    pool->SetBegin("10.0.0.10");
    pool->SetEnd("10.0.0.20");
    EXPECT_TRUE(pool->Commit());
    EXPECT_TRUE(pool->Delete(false));
    EXPECT_EQ(Sent(), c.rangeLines);

    TFWServicesV2& services = Objects().GetServices();
    EXPECT_EQ(Names(services.Items), "ftp,Global_dns,http");
    EXPECT_EQ(Names(services.UDPGlobal.Items), "Global_dns");
    EXPECT_EQ(services.FindByName("ftp", false)->GetPlugin(), "ftp");
    TFWServiceV2* rtp = services.AddService("rtp", false);
    rtp->SetPort("1000");
    rtp->SetToPort("2000");
    rtp->SetProtocol(1);
    EXPECT_TRUE(rtp->Commit());
    EXPECT_EQ(Sent(), c.serviceLines);

    TFWProtocolsV2& protocols = Objects().GetProtocols();
    EXPECT_EQ(protocols.FindByName("gre", false)->GetProtocolNumber(), "47");
    TFWProtocolV2* esp = protocols.AddProtocol("esp", false);
    esp->SetProtocolNumber("50");
    EXPECT_TRUE(esp->Commit());
    EXPECT_EQ(Sent(), c.protocolLines);

    EXPECT_EQ(Objects().FindObject("ANY", fwoHOST, false), &ObjectAny());
    EXPECT_EQ(Objects().FindObject("whatever", fwoNONE, false), &ObjectNone());
    EXPECT_EQ(Objects().FindObjectAnyKind("lan"), networks.FindByName("lan", false));
    EXPECT_TRUE(Sent().empty());
    EXPECT_TRUE(ui.boxes.empty() || c.version < 8) << "only the older global lists that the appliance lacks fail";
}

const KindsCase kKindsCases[] = {
    {9,
     {"config object list type=host start=0 limit=65535 search=0 searchfield=global",
      "config object list type=host start=0 limit=65535 search=1 searchfield=global"},
     {"CONFIG OBJECT HOST NEW name=\"mail\" ip=10.0.0.25 resolve=static comment=\"relay\"",
      "CONFIG OBJECT HOST NEW name=\"web\" ip=10.0.0.2 resolve=static comment=\"web server\" update=1",
      "CONFIG GLOBAL OBJECT HOST NEW name=\"dns\" ip=10.0.0.53 resolve=static localfirst=1 comment=\"resolver\" update=1",
      "CONFIG OBJECT HOST CHECK name=web", "CONFIG OBJECT HOST CHECK name=gw",
      "CONFIG OBJECT HOST DELETE name=\"gw\" force=1"},
     {"config object list type=network start=0 limit=65535 search=0 searchfield=global",
      "config object list type=network start=0 limit=65535 search=1 searchfield=global",
      "CONFIG GLOBAL OBJECT NETWORK NEW name=\"dmz\" ip=192.168.0.0 mask=24"},
     {"config object list type=range start=0 limit=65535 search=0 searchfield=global",
      "config object list type=range start=0 limit=65535 search=1 searchfield=global",
      "CONFIG OBJECT HOST NEW name=\"pool\" begin=10.0.0.10 end=10.0.0.20", "CONFIG OBJECT HOST DELETE name=pool"},
     {"config object list type=service start=0 limit=65535 search=0 searchfield=global",
      "config object list type=service start=0 limit=65535 search=1 searchfield=global",
      "CONFIG OBJECT SERVICE NEW name=\"rtp\" port=1000 toport=2000 proto=udp"},
     {"config object list type=protocol start=0 search=0 searchfield=global",
      "config object list type=protocol start=0 search=1 searchfield=global",
      "CONFIG OBJECT PROTOCOL NEW name=\"esp\" protonumber=50"}},
    {7,
     {"CONFIG OBJECT HOST LIST type=host", "CONFIG GLOBAL OBJECT HOST LIST type=host"},
     {"CONFIG OBJECT HOST NEW name=\"mail\" value=10.0.0.25,type=host,resolve=static comment=\"relay\"",
      "CONFIG OBJECT HOST NEW name=\"web\" value=10.0.0.2,type=host,resolve=static comment=\"web server\" update=1",
      "CONFIG GLOBAL OBJECT HOST NEW name=\"dns\" value=10.0.0.53,type=host,resolve=static,localfirst=1 "
      "comment=\"resolver\" update=1",
      "CONFIG OBJECT HOST CHECK name=web", "CONFIG OBJECT HOST CHECK name=gw",
      "CONFIG OBJECT HOST DELETE name=\"gw\" force=1"},
     {"CONFIG OBJECT NETWORK LIST", "CONFIG GLOBAL OBJECT NETWORK LIST",
      "CONFIG GLOBAL OBJECT NETWORK NEW name=\"dmz\" value=192.168.0.0/24"},
     {"CONFIG OBJECT HOST LIST TYPE=RANGE", "CONFIG GLOBAL OBJECT HOST LIST TYPE=RANGE",
      "CONFIG OBJECT HOST NEW name=\"pool\" value=10.0.0.10:10.0.0.20", "CONFIG OBJECT HOST DELETE name=pool"},
     {"CONFIG OBJECT SERVICE LIST", "CONFIG GLOBAL OBJECT SERVICE LIST",
      "CONFIG OBJECT SERVICE NEW name=\"rtp\" value=1000:2000/udp"},
     {"CONFIG OBJECT PROTOCOL LIST", "CONFIG GLOBAL OBJECT PROTOCOL LIST",
      "CONFIG OBJECT PROTOCOL NEW name=\"esp\" value=50"}},
};

INSTANTIATE_TEST_SUITE_P(CommandVersions, ObjectKindsTest, ::testing::ValuesIn(kKindsCases),
                         [](const auto& info) { return "version" + std::to_string(info.param.version); });

TEST_F(ObjectModelTest, UsageChecksNeedCommandVersionThree)
{
    Open(2);
    TFWHostV2* web = Objects().GetHosts().AddHost("web", false);
    Sent();
    EXPECT_EQ(web->CheckUsage().Status, 2);
    EXPECT_TRUE(Sent().empty());
}

TEST_F(ObjectModelTest, RefusedValuesSendNothingAndSayWhy)
{
    Open(9);
    TFWHostV2* host = Objects().GetHosts().AddHost("evil", false);
    host->SetAddress("10.0.0.9");
    host->SetComment("say \"hi\"\r\nCONFIG OBJECT ACTIVATE");
    Sent();
    EXPECT_FALSE(host->Commit());
    EXPECT_EQ(host->State, fwsNEW);
    EXPECT_TRUE(Sent().empty());
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].kind, 1);
}

// Values that would add a key of their own to an unquoted part of a creation
// line, or that do not have their field's form, in both command forms.
class RefusedFieldTest : public ObjectModelTest, public ::testing::WithParamInterface<int> { };

TEST_P(RefusedFieldTest, NothingReachesTheApplianceAndTheUserReadsTheField)
{
    Open(GetParam());
    struct Case {
        const char* field;
        std::function<TFWObjectV2*()> make;
    };
    const auto host = [this](const char* address, const char* mac, const char* colour) {
        TFWHostV2* made = Objects().GetHosts().AddHost("h", false);
        made->SetAddress(address);
        made->SetMacAddress(mac);
        made->SetColor(colour);
        return made;
    };
    const auto network = [this](const char* address, const char* mask) {
        TFWNetworkV2* made = Objects().GetNetworks().AddNetwork("n", false);
        made->SetAddress(address);
        made->SetMask(mask);
        return made;
    };
    const auto range = [this](const char* begin, const char* end) {
        TFWRangeV2* made = Objects().GetRanges().AddRange("r", false);
        made->SetBegin(begin);
        made->SetEnd(end);
        return made;
    };
    const auto service = [this](const char* port, const char* toPort, const char* colour) {
        TFWServiceV2* made = Objects().GetServices().AddService("s", false);
        made->SetPort(port);
        made->SetToPort(toPort);
        made->SetColor(colour);
        return made;
    };
    const auto protocol = [this](const char* number, const char* colour) {
        TFWProtocolV2* made = Objects().GetProtocols().AddProtocol("p", true);
        made->SetProtocolNumber(number);
        made->SetColor(colour);
        return made;
    };
    const Case cases[] = {
        { "IP address", [&] { return host("10.0.0.1,resolve=dynamic", "", ""); } },
        { "IP address", [&] { return host("10.0.0.1 resolve=dynamic", "", ""); } },
        { "IP address", [&] { return host("web.example", "", ""); } },
        { "MAC address", [&] { return host("10.0.0.1", "00:11,type=server", ""); } },
        { "MAC address", [&] { return host("10.0.0.1", "00:11:22:33:44", ""); } },
        { "Colour", [&] { return host("10.0.0.1", "", "FF0000,localfirst=1"); } },
        { "IP address", [&] { return network("10.0.0.0=1", "24"); } },
        { "Mask", [&] { return network("10.0.0.0", "24,color=00FF00"); } },
        { "Mask", [&] { return network("10.0.0.0", "33"); } },
        { "First address", [&] { return range("10.0.0.1:10.0.0.9", "10.0.0.20"); } },
        { "Last address", [&] { return range("10.0.0.10", "10.0.0.20,localfirst=1"); } },
        { "Port", [&] { return service("80,plugin=ftp", "", ""); } },
        { "Port", [&] { return service("65536", "", ""); } },
        { "Last port", [&] { return service("80", "90=1", ""); } },
        { "Colour", [&] { return service("80", "", "00FF00 comment=x"); } },
        { "Protocol number", [&] { return protocol("47,localfirst=1", ""); } },
        { "Colour", [&] { return protocol("47", "0000FF=1"); } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        TFWObjectV2* object = c.make();
        Sent();
        ui.messages.clear();
        EXPECT_FALSE(object->Commit());
        EXPECT_EQ(object->State, fwsNEW);
        EXPECT_TRUE(Sent().empty());
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(ui.messages[0].kind, 1);
        EXPECT_NE(ui.messages[0].text.find("\"" + std::string(c.field) + "\""), std::string::npos)
            << ui.messages[0].text;
    }
}

INSTANTIATE_TEST_SUITE_P(CommandVersions, RefusedFieldTest, ::testing::Values(7, 9),
    [](const auto& info) { return "version" + std::to_string(info.param); });

struct GroupCase {
    int version;
    Lines groupLines;         // the group lines of the load
    const char* groups;       // the groups read
    const char* group;        // a group whose members are looked at
    const char* members;      // its members after the load (or after the first read)
    const char* mixed;        // the members of mixed
    Lines onDemand;           // the lines of reading servers' members afterwards
    Lines commitNew;          // committing a new group with lan and web
};

class HostGroupTest : public ObjectModelTest, public ::testing::WithParamInterface<GroupCase> {};

TEST_P(HostGroupTest, MembersLoadInTheFormOfTheVersionAndNewGroupsSendTheirMembers)
{
    const GroupCase& c = GetParam();
    Open(c.version);
    TFWGroupsV2& groups = Objects().GetGroups();
    EXPECT_EQ(SentWith({"group", "GROUP"}), c.groupLines);
    ASSERT_EQ(Names(groups.Items), c.groups);
    TFWGroupV2* servers = groups.FindByName("servers", false);
    EXPECT_EQ(servers->GetComment(), "farm");
    EXPECT_EQ(servers->GetColor(), "FF00FF");
    EXPECT_EQ(Names(groups.FindByName(c.group, false)->GetMembers()), c.members);
    EXPECT_EQ(SentWith({"group", "GROUP"}), c.onDemand);
    EXPECT_EQ(Names(groups.FindByName("mixed", false)->GetMembers()), c.mixed);
    Sent();

    TFWHostV2* web = Objects().GetHosts().FindByName("web", false);
    TFWNetworkV2* lan = Objects().GetNetworks().FindByName("lan", false);
    TFWServiceV2* http = Objects().GetServices().FindByName("http", false);
    ASSERT_TRUE(web && lan && http);
    Sent();
    TFWGroupV2* edge = groups.AddGroup("edge", false);
    EXPECT_TRUE(edge->AddMember(*web));
    EXPECT_TRUE(edge->AddMember(*lan));
    EXPECT_FALSE(edge->AddMember(*http));
    EXPECT_TRUE(edge->Commit());
    EXPECT_EQ(Sent(), c.commitNew);
    EXPECT_EQ(edge->State, fwsUNCHANGED);
    EXPECT_EQ(edge->PendingItems().GetCount(), 0);
}

const GroupCase kGroupCases[] = {
    {9,
     {"config object list type=group start=0 limit=65535 search=0 searchfield=global",
      "config object group show name=mixed", "config object group show name=servers",
      "config object list type=group start=0 limit=65535 search=1 searchfield=global",
      "config global object group show name=core"},
     "Global_core,mixed,servers", "servers", "Global_core,lan,web", "Global_dns", {},
     {"CONFIG OBJECT GROUP NEW name=edge", "CONFIG OBJECT GROUP new name=edge comment=\"\" update=1",
      "CONFIG OBJECT GROUP ADDTO group=edge node=lan", "CONFIG OBJECT GROUP ADDTO group=edge node=web"}},
    {7,
     {"CONFIG OBJECT GROUP LIST", "CONFIG OBJECT GROUP SHOW all", "CONFIG GLOBAL OBJECT GROUP LIST",
      "CONFIG GLOBAL OBJECT GROUP SHOW all"},
     "Global_core,legacy,mixed,servers", "servers", "Global_core,lan,web", "Global_dns", {},
     {"CONFIG OBJECT GROUP NEW name=edge", "CONFIG OBJECT GROUP ADDTO group=edge node=lan",
      "CONFIG OBJECT GROUP ADDTO group=edge node=web"}},
    {2,
     {"CONFIG OBJECT GROUP LIST", "CONFIG GLOBAL OBJECT GROUP LIST"},
     "Global_core,legacy,mixed,servers", "legacy", "lan,web", "", {"CONFIG OBJECT GROUP SHOW name=legacy"},
     {"CONFIG OBJECT GROUP NEW name=edge", "CONFIG OBJECT GROUP ADDTO group=edge node=lan",
      "CONFIG OBJECT GROUP ADDTO group=edge node=web"}},
};

INSTANTIATE_TEST_SUITE_P(CommandVersions, HostGroupTest, ::testing::ValuesIn(kGroupCases),
                         [](const auto& info) { return "version" + std::to_string(info.param.version); });

TEST_F(ObjectModelTest, FailedHostGroupUpdateKeepsWhatTheApplianceDidNotApply)
{
    Open(9);
    TFWGroupsV2& groups = Objects().GetGroups();
    TFWHostV2* gw = Objects().GetHosts().FindByName("gw", false);
    TFWGroupV2* servers = groups.FindByName("servers", false);
    EXPECT_TRUE(servers->RemoveMember("lan"));
    EXPECT_TRUE(servers->AddMember(*gw));
    Sent();

    EXPECT_FALSE(servers->Commit());
    EXPECT_EQ(Sent(), (Lines{"CONFIG OBJECT GROUP new name=servers comment=\"farm\" update=1",
                             "CONFIG OBJECT GROUP REMOVEFROM group=servers node=lan",
                             "CONFIG OBJECT GROUP ADDTO group=servers node=gw"}));
    EXPECT_EQ(servers->State, fwsMODIFIED);
    EXPECT_TRUE(servers->PendingRemovals.Empty()) << "the appliance applied the removal";
    EXPECT_EQ(Names(servers->PendingItems()), "gw") << "the refused addition stays pending";
    EXPECT_EQ(Names(servers->GetMembers()), "Global_core,gw,web");

    EXPECT_FALSE(servers->Commit());
    EXPECT_EQ(Sent(), (Lines{"CONFIG OBJECT GROUP new name=servers comment=\"farm\" update=1",
                             "CONFIG OBJECT GROUP ADDTO group=servers node=gw"}))
        << "a retry sends what is still pending, not the removal again";

    TFWGroupV2* mixed = groups.FindByName("mixed", false);
    EXPECT_TRUE(mixed->RemoveMember("Global_dns"));
    EXPECT_TRUE(mixed->AddMember(*gw));
    EXPECT_FALSE(mixed->Commit());
    EXPECT_EQ(Sent(), (Lines{"CONFIG OBJECT GROUP new name=mixed comment=\"\" update=1",
                             "CONFIG OBJECT GROUP REMOVEFROM group=mixed node=Global_dns"}))
        << "a failed removal stops the additions";
    EXPECT_EQ(mixed->PendingRemovals.Lines(), Lines{"Global_dns"});
    EXPECT_EQ(Names(mixed->PendingItems()), "gw");
}

struct ServiceGroupCase {
    int version;
    Lines lines; // the service-group lines of the load and of the first member read
};

class ServiceGroupTest : public ObjectModelTest, public ::testing::WithParamInterface<ServiceGroupCase> {};

TEST_P(ServiceGroupTest, MembersLoadInTheFormOfTheVersion)
{
    const ServiceGroupCase& c = GetParam();
    Open(c.version);
    TFWServiceGroupsV2& groups = Objects().GetServiceGroups();
    TFWServiceGroupV2* webs = groups.FindByName("webs", false);
    ASSERT_NE(webs, nullptr);
    EXPECT_EQ(Names(webs->GetMembers()), "Global_dns,http");
    EXPECT_EQ(SentWith({"SERVICEGROUP", "servicegroup"}), c.lines);
    EXPECT_EQ(webs->GetHint(), "Name: webs\rValue: [dns, http]");

    TFWServiceGroupV2* mail = groups.AddGroup("mail", false);
    EXPECT_TRUE(mail->AddMember(*Objects().GetServices().FindByName("http", false)));
    EXPECT_TRUE(mail->AddMember(*Objects().GetServices().FindByName("ftp", false)));
    EXPECT_TRUE(mail->Commit());
    Lines expected{"CONFIG OBJECT SERVICEGROUP NEW name=mail"};
    if (c.version >= 8)
        expected.push_back("CONFIG OBJECT SERVICEGROUP new name=mail comment=\"\" update=1");
    expected.push_back("CONFIG OBJECT SERVICEGROUP ADDTO group=mail node=ftp");
    expected.push_back("CONFIG OBJECT SERVICEGROUP ADDTO group=mail node=http");
    EXPECT_EQ(Sent(), expected);
}

const ServiceGroupCase kServiceGroupCases[] = {
    {9,
     {"config object list type=servicegroup start=0 limit=65535 search=0 searchfield=global",
      "config object list type=servicegroup start=0 limit=65535 search=1 searchfield=global",
      "CONFIG OBJECT SERVICEGROUP SHOW name=webs"}},
    {5, {"CONFIG OBJECT SERVICEGROUP SHOW all", "CONFIG GLOBAL OBJECT SERVICEGROUP SHOW all"}},
    {2,
     {"CONFIG OBJECT SERVICEGROUP LIST", "CONFIG GLOBAL OBJECT SERVICEGROUP LIST",
      "CONFIG OBJECT SERVICEGROUP SHOW name=webs"}},
};

INSTANTIATE_TEST_SUITE_P(CommandVersions, ServiceGroupTest, ::testing::ValuesIn(kServiceGroupCases),
                         [](const auto& info) { return "version" + std::to_string(info.param.version); });

TEST_F(ObjectModelTest, NewUserIsCreatedThenItsAttributesRightsAccessAndPassword)
{
    Open(9);
    TFWUsersV2& users = Objects().GetUsers();
    EXPECT_TRUE(Sent().empty()) << "the user list sends nothing";
    TFWUserV2* carl = users.AddUser();
    carl->SetUid("carl");
    carl->SetSurname("Clerk");
    carl->SetGivenName("Carl");
    carl->SetMail("carl@corp");
    carl->SetRights(0x4 | 0x80000);
    carl->SetAllowPPTP(true);
    carl->SetAllowIPsec(true);
    carl->SetPPTPPassword("pptp-pw");
    carl->SetAuthMethod(3);
    carl->SetHashMethod(4);
    carl->SetPassword("Secret1");
    EXPECT_TRUE(carl->Commit());
    const std::string dn = "\"uid=carl,ou=users,o=corp\"";
    EXPECT_EQ(Sent(), (Lines{"USER CREATE \"carl\" \"Clerk\" \"Carl\"", "USER UPDATE " + dn + " MOD mail \"carl@corp\"",
                             "USER UPDATE " + dn + " MOD TavrikAllowed-access \"pptp,ipsec\"",
                             "USER UPDATE " + dn + " MOD TavrikAuth-pptp-password \"pptp-pw\"",
                             "USER UPDATE " + dn + " MOD TavrikAllowed-manage \"base,zel\"",
                             "USER PASSWORD dn=\"uid=carl,ou=users,o=corp \" password=\"Secret1\" method=SRP hash=SSHA"}));
    for (const auto& command : emulator->commands()) {
        EXPECT_EQ(command.masked.find("pptp-pw"), std::string::npos) << command.masked;
        EXPECT_EQ(command.masked.find("Secret1"), std::string::npos) << command.masked;
    }
    EXPECT_EQ(carl->DN, "uid=carl,ou=users,o=corp");
    EXPECT_EQ(carl->GetDisplayName(), carl->DN);
    EXPECT_EQ(carl->State, fwsUNCHANGED);
    EXPECT_TRUE(carl->Commit()) << "nothing left to send";
    EXPECT_TRUE(Sent().empty());
}

TEST_F(ObjectModelTest, ModifiedUserReadsItsDetailsAndRemovesAnEmptiedAttribute)
{
    Open(9);
    std::unique_ptr<TFWUserV2> bob = Objects().GetUsers().UserByDN("uid=bob,ou=users,o=corp");
    EXPECT_EQ(bob->GetMail(), "bob@corp");
    EXPECT_TRUE(bob->GetAllowPPTP());
    EXPECT_FALSE(bob->GetAllowSSLVPN());
    EXPECT_EQ(bob->GetAuthMethod(), 3);
    EXPECT_EQ(bob->GetAdminRights(), TFWUserRights(0x1 | 0x4 | 0x100));
    EXPECT_EQ(bob->State, fwsUNCHANGED) << "reading the details marks nothing";
    bob->SetMail("");
    bob->SetRights(0x1 | 0x2);
    EXPECT_TRUE(bob->Commit());
    const std::string dn = "\"uid=bob,ou=users,o=corp\"";
    EXPECT_EQ(Sent(), (Lines{"USER SHOW " + dn, "USER UPDATE " + dn + " DEL mail",
                             "USER UPDATE " + dn + " MOD TavrikAllowed-manage \"modify,admin\""}));
    EXPECT_TRUE(ui.boxes.empty()) << "an absent attribute is removed silently";
}

TEST_F(ObjectModelTest, NewUserWithoutADnInTheAnswerGoesNoFurther)
{
    Open(9);
    TFWUserV2* user = Objects().GetUsers().AddUser();
    user->SetUid("nodn");
    user->SetMail("nodn@corp");
    EXPECT_FALSE(user->Commit());
    EXPECT_EQ(Sent(), Lines{"USER CREATE \"nodn\" \"\" \"\""}) << "no command may target a wrong DN";
    EXPECT_EQ(user->State, fwsNEW);
    EXPECT_TRUE(user->DN.empty());
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].kind, 1);
}

TEST_F(ObjectModelTest, UserGroupsCreateWithTheirFirstMemberThenAddAndRemoveTheOthers)
{
    Open(9);
    session->GetLdapInfo().Enabled = true;
    TFWUserGroupsV2& groups = Objects().GetUserGroups();
    ASSERT_EQ(groups.Count(), 1);
    TFWUserGroupV2* staff = groups.Object(0);
    EXPECT_EQ(staff->GetDisplayName(), "cn=staff,ou=groups,o=corp");
    EXPECT_EQ(staff->GetMembers().Lines(), (Lines{"uid=bob,ou=users,o=corp", "uid=ann,ou=users,o=corp"}));
    EXPECT_EQ(Sent(), (Lines{"USER GROUP LIST", "USER GROUP SHOW \"cn=staff,ou=groups,o=corp\""}));

    TFWUserGroupV2* devs = groups.AddUserGroup("devs");
    EXPECT_FALSE(devs->Commit()) << "a new group without a member sends nothing";
    EXPECT_TRUE(Sent().empty());
    std::unique_ptr<TFWUserV2> bob = staff->MemberUser("uid=bob,ou=users,o=corp");
    std::unique_ptr<TFWUserV2> ann = staff->MemberUser("uid=ann,ou=users,o=corp");
    EXPECT_TRUE(devs->AddMember(*bob));
    EXPECT_TRUE(devs->AddMember(*ann));
    EXPECT_FALSE(devs->AddMember(*ann));
    EXPECT_TRUE(devs->Commit());
    EXPECT_EQ(devs->GetDisplayName(), "cn=devs,ou=groups,o=corp");
    EXPECT_EQ(devs->CN, "devs");
    EXPECT_TRUE(staff->RemoveMember("uid=ann,ou=users,o=corp"));
    EXPECT_TRUE(staff->Commit());
    EXPECT_EQ(Sent(), (Lines{"USER GROUP CREATE \"devs\" \"uid=bob,ou=users,o=corp\"",
                             "USER GROUP ADDUSER \"cn=devs,ou=groups,o=corp\" \"uid=ann,ou=users,o=corp\"",
                             "USER GROUP DELUSER \"cn=staff,ou=groups,o=corp\" \"uid=ann,ou=users,o=corp\""}));
    EXPECT_EQ(groups.Count(), 2);
}

TEST_F(ObjectModelTest, LoadAllReadsEveryContainerButUsersOnce)
{
    Open(9);
    TTavrikConfiguration().SetDynamicLoading(true);
    Objects().ResetAndLoad();
    const Lines first = Sent();
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(std::count_if(first.begin(), first.end(), [](const std::string& l) { return l.starts_with("USER "); }), 0);
    EXPECT_TRUE(Objects().LoadAll(false));
    EXPECT_TRUE(Sent().empty()) << "without Force nothing is read again";
    Objects().LoadAll(true);
    EXPECT_EQ(Sent().size(), first.size());
}

} // namespace

namespace {

TEST_F(ObjectModelTest, DirectorySearchSendsOneListPerLetterAndReportsARefusal)
{
    Open(9);
    TFWUsersV2& users = Objects().GetUsers();
    users.Filter.Surname() = "[ab]";
    users.SearchUsers(false, true);
    EXPECT_TRUE(Sent().empty()) << "nothing is asked of a disabled directory";

    session->GetLdapInfo().Enabled = true;
    users.SearchUsers(false, true);
    EXPECT_EQ(Sent(), (Lines{"USER LIST sn=a*", "USER LIST sn=b*"}));
    ASSERT_EQ(users.Found.size(), 4u);
    EXPECT_EQ(users.Found[1]->DN, "uid=bob,ou=users,o=corp");
    EXPECT_FALSE(users.Found[1]->DetailsLoaded);
    EXPECT_FALSE(users.Found.Refused);

    users.Filter.Surname() = "Z";
    users.SearchUsers(true, true);
    EXPECT_EQ(Sent(), Lines{"USER LIST sn=Z*"});
    EXPECT_TRUE(users.Found.Refused);
    ASSERT_FALSE(ui.messages.empty());
    EXPECT_EQ(ui.messages.back().text, GlobalTranslationContainer().GetMessage(1852));
}

TEST_F(ObjectModelTest, ARefusedAttributeRemovalFailsTheCommit)
{
    Open(9);
    std::unique_ptr<TFWUserV2> bob = Objects().GetUsers().UserByDN("uid=bob,ou=users,o=corp");
    bob->SetDescription("x");
    bob->SetDescription("");
    EXPECT_FALSE(bob->Commit());
    EXPECT_EQ(Sent().back(), "USER UPDATE \"uid=bob,ou=users,o=corp\" DEL description");
    EXPECT_TRUE(bob->DescriptionChanged) << "the change stays to be sent again";
    EXPECT_EQ(bob->State, fwsMODIFIED);
    EXPECT_FALSE(ui.boxes.empty()) << "the appliance's error is shown";
}

TEST_F(ObjectModelTest, RemovingTheOnlyMemberEverywhereDeletesTheGroup)
{
    Open(9);
    session->GetLdapInfo().Enabled = true;
    TFWUserGroupsV2& groups = Objects().GetUserGroups();
    TFWUserGroupV2* staff = groups.Object(0);
    staff->GetMembers();
    TFWUserGroupV2* solo = groups.AddUserGroup("cn=solo,ou=groups,o=corp");
    solo->State = fwsUNCHANGED;
    solo->MembersLoaded = true;
    solo->Members.Add("uid=ann,ou=users,o=corp");
    Sent();
    EXPECT_TRUE(groups.RemoveMemberEverywhere("uid=ann,ou=users,o=corp", true));
    EXPECT_EQ(Sent(), (Lines{"USER GROUP REMOVE \"cn=solo,ou=groups,o=corp\"",
                             "USER GROUP DELUSER \"cn=staff,ou=groups,o=corp\" \"uid=ann,ou=users,o=corp\""}));
    EXPECT_EQ(solo->State, fwsDELETED);
    EXPECT_TRUE(Objects().Activate());
    EXPECT_EQ(Sent(), Lines{"CONFIG OBJECT ACTIVATE"});
}

} // namespace
