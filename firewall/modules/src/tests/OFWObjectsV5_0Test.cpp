/*
 * Feeds small object files, group files and interface lists to TFWObjectConfig and compares what
 * it holds and what it writes back. The fixture fills one network before each of its tests, and
 * the configurations built on it take their reserved names and implicit objects from those
 * interfaces. Text goes in through the Decode methods, is changed by merges, imports, renames or
 * duplicate removal, and comes out through the Encode methods or as lists of names. Expected lists
 * are compared in order, so the order in which objects are added counts as much as their content.
 */
#include "firewall/modules/src/network/OFWObjectsV5_0.h"

#include "commonlib/MessageTable.h"

#include <gtest/gtest.h>

namespace OFWObjectsV5_0 {
namespace {

TStringList Lines(std::initializer_list<std::string> lines)
{
    return TStringList(lines);
}

// Ethernet0 "lan" 192.168.1.1/24 with an alias, an unnamed bridge, a dial-up
// "isp", a hidden interface and a loopback.
class ObjectConfigTest : public ::testing::Test {
protected:
    // The order of these calls fixes the order of the implicit objects, on which the expected name
    // lists depend. The interface lan must stay the first one, because a later test renames it
    // through GetItem(0).
    void SetUp() override
    {
        auto& list = network.Interfaces();
        auto* lan = list.AddRealInterface();
        lan->Identifier = "Ethernet0";
        lan->Name = "lan";
        lan->Comment = "inside";
        lan->SetAddress("192.168.1.1");
        lan->SetMask("255.255.255.0");
        // The second address gets objects of its own with a number at the end, Firewall_lan_1 and
        // Network_lan_1.
        lan->Addresses.Add("10.1.2.3", "255.255.0.0", "second");
        // Without a Name the bridge yields objects called plain "Firewall" and "Network", which
        // are not reserved names.
        auto* bridge = list.AddBridge();
        bridge->Identifier = "Bridge0";
        bridge->SetAddress("172.16.0.1");
        bridge->SetMask("255.255.0.0");
        auto* member = list.AddRealInterface();
        member->Identifier = "Ethernet1";
        member->Name = "dmz";
        // The link to the bridge is what lets the host "Firewall" be traced to a named interface,
        // dmz.
        member->Bridge = bridge;
        auto* dial = list.AddDialup();
        dial->Identifier = "Dialup0";
        dial->Name = "isp";
        auto* hidden = list.AddRealInterface();
        hidden->Identifier = "Ethernet2";
        hidden->Name = "hid";
        // The address set below would give a host and a network if the interface were not hidden;
        // no expected list contains them.
        hidden->Hidden = true;
        hidden->SetAddress("10.9.9.9");
        hidden->SetMask("255.0.0.0");
        auto* loop = list.AddLoopback();
        loop->Identifier = "Loopback0";
        loop->Name = "lo";
    }

    // Keeps the order of the objects, so a comparison with a list also checks their positions. The
    // pointers must not be null.
    std::vector<std::string> Names(const std::vector<TFWObject*>& objects) const
    {
        std::vector<std::string> names;
        for (const TFWObject* object : objects)
            names.push_back(object->Name);
        return names;
    }

    // Configurations hold a pointer to this member and see later changes to it. They are locals of
    // the test bodies, so they are gone before the fixture is.
    ONetworkV5_0::TNetworkConfig network;
};

TEST_F(ObjectConfigTest, ObjectFileLinesToObjectsAndBack)
{
    // The lines read, and the lines that writing the decoded objects must give.
    struct Case {
        std::vector<std::string> file;
        std::vector<std::string> written;
    };
    // Entries that cannot be used vanish without an error. "Firewall_lan", "Firewall_lanx" and
    // "Network_isp_2" start with a prefix plus an interface name and are reserved, while plain
    // "Firewall" stays. A network needs exactly one address and one mask, so "bad" and "worse" go;
    // "broken" has no protocol, and "ssh" is an implicit service. A protocol number that is not
    // numeric is kept as 0, so "odd=x" is written as "odd=0". Sections without objects are not
    // written.
    const Case cases[] = {
        {{"[Host]", "web=10.0.0.80\t# the web server", "mail=10.0.0.25", "any=1.1.1.1", "Firewall_lan=1.2.3.4",
          "Firewall_lanx=1.2.3.5", "Network_isp_2=1.2.3.6", "Firewall=10.0.0.1", "", "[Network]",
          "office=10.0.0.0/255.255.255.0", "bad=10.0.0.0", "worse=10.0.0.0/255.0.0.0/8", "", "[Service]",
          "http=80/tcp", "proxy=8080/tcp,httpplugin\t# with a plugin", "broken=80", "ssh=22/tcp", "", "[Protocol]",
          "ospf=89", "odd=x"},
         {"[Host]", "web=10.0.0.80\t# the web server", "mail=10.0.0.25", "Firewall=10.0.0.1", "", "[Network]",
          "office=10.0.0.0/255.255.255.0", "", "[Service]", "http=80/tcp", "proxy=8080/tcp,httpplugin\t# with a plugin",
          "", "[Protocol]", "ospf=89", "odd=0"}},
        {{"[Protocol]", "ospf=89"}, {"[Protocol]", "ospf=89"}},
        {{}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.empty() ? "empty" : c.file.front() + " ...");
        TFWObjectConfig config(&network);
        TStringList file;
        for (const std::string& line : c.file)
            file.Add(line);
        // With false no implicit objects are added, so the written file shows just what came from
        // the lines.
        config.DecodeObjectFile(file, false, 1300);
        TStringList written;
        for (const std::string& line : c.written)
            written.Add(line);
        EXPECT_EQ(config.EncodeObjectFile().Lines(), written.Lines());
    }

    TFWObjectConfig config(&network);
    config.DecodeObjectFile(Lines({"[Host]", "web=10.0.0.80\t# the web server", "[Service]",
                                   "proxy=8080/tcp,httpplugin", "[Protocol]", "odd=x"}),
                            false, 1300);
    // The checks below index the first element of each list, so the test has to stop here if an
    // object is missing.
    ASSERT_EQ(config.Count(), 3);
    EXPECT_EQ(config.Hosts()[0]->Comment, "the web server");
    EXPECT_EQ(config.Hosts()[0]->ID, 0);
    EXPECT_EQ(config.Services()[0]->Port, "8080");
    EXPECT_EQ(config.Services()[0]->Protocol, "tcp");
    EXPECT_TRUE(config.Services()[0]->HasPlugin);
    EXPECT_EQ(config.Services()[0]->Plugin, "httpplugin");
    // One counter numbers the objects of all kinds in file order: the host has 0, the service 1
    // and the protocol 2, which leaves NextId at 3.
    EXPECT_EQ(config.Services()[0]->ID, 1);
    EXPECT_EQ(config.Protocols()[0]->Number, 0);
    EXPECT_EQ(config.NextId, 3);

    // An object takes one line of the file, so a comment with a line break could not be read back.
    // Encoding throws instead of writing it.
    config.Hosts()[0]->Comment = "two\r\nlines";
    EXPECT_THROW(config.EncodeObjectFile(), std::invalid_argument);
}

TEST_F(ObjectConfigTest, ImplicitObjectsStayOutOfTheObjectFile)
{
    TFWObjectConfig config(&network);
    // With true the implicit objects are created as well, before the entries of the file get their
    // numbers.
    config.DecodeObjectFile(Lines({"[Host]", "web=10.0.0.80", "Firewall_lan=1.2.3.4"}), true, 1300);
    // The entry in the file does not override the implicit host: the address is that of the
    // interface, not 1.2.3.4.
    EXPECT_EQ(config.FindHost("Firewall_lan")->Address, "192.168.1.1");
    // Four hosts, three networks, seven services and seven protocols take the numbers 0 to 20, so
    // the first host from the file gets 21.
    EXPECT_EQ(config.FindHost("web")->ID, 21); // after the implicit objects
    // Hosts of the unnamed bridge are no reserved names, so they are written.
    EXPECT_EQ(config.EncodeObjectFile().Lines(),
              (std::vector<std::string>{"[Host]", "Firewall=172.16.0.1", "web=10.0.0.80", "", "[Network]",
                                        "Network=172.16.0.0/255.255.0.0"}));
}

TEST_F(ObjectConfigTest, GroupFilesKeepEmptyGroups)
{
    TFWObjectConfig config(&network);
    // A comment on a group header belongs to the group. The one after the member "mail" is cut
    // off, and it is missing when the groups are written again.
    const TStringList file = Lines({"[servers]\t# all of them", "web", "mail # the mail host", "", "[empty]\t# none yet",
                                    "", "[last]", "web"});
    // The lines do not say what kind of group they hold, so the caller has to pass it.
    config.DecodeGroupFile(file, okHostGroup);
    ASSERT_EQ(config.HostGroups().size(), 3u);
    const TFWGroup* servers = config.HostGroups()[0];
    EXPECT_EQ(servers->Comment, "all of them");
    EXPECT_EQ(servers->Members.Lines(), (std::vector<std::string>{"web", "mail"}));
    // A header followed directly by a blank line still makes a group.
    EXPECT_EQ(config.HostGroups()[1]->Members.Count(), 0);
    EXPECT_EQ(config.HostGroups()[2]->ID, 2);
    EXPECT_EQ(config.EncodeGroupFile(okHostGroup).Lines(),
              (std::vector<std::string>{"[servers]\t# all of them", "web", "mail", "", "[empty]\t# none yet", "",
                                        "[last]", "web"}));
    // A kind without groups gives no lines at all, not even a blank one.
    EXPECT_EQ(config.EncodeGroupFile(okServiceGroup).Count(), 0);

    // Written and read again, the empty group is still there.
    TFWObjectConfig reread(&network);
    reread.DecodeGroupFile(config.EncodeGroupFile(okHostGroup), okHostGroup);
    EXPECT_EQ(Names(reread.ObjectsOfKind(okHostGroup)), (std::vector<std::string>{"servers", "empty", "last"}));
}

TEST_F(ObjectConfigTest, ImplicitObjectsComeFromTheInterfaces)
{
    TFWObjectConfig config(&network);
    config.AddImplicitObjects(4300);
    // The names follow the interface order, with the additional address right after the main one.
    // The bridge member dmz, the hidden interface and the loopback give no host.
    EXPECT_EQ(Names(config.ObjectsOfKind(okHost)),
              (std::vector<std::string>{"Firewall_lan", "Firewall_lan_1", "Firewall", "Firewall_isp"}));
    // The dial-up interface is missing here, although it has a host in the list above.
    EXPECT_EQ(Names(config.ObjectsOfKind(okNetwork)),
              (std::vector<std::string>{"Network_lan", "Network_lan_1", "Network"}));
    EXPECT_EQ(config.Hosts()[0]->Address, "192.168.1.1");
    EXPECT_EQ(config.Hosts()[0]->Comment, "inside");
    EXPECT_EQ(config.Hosts()[1]->Address, "10.1.2.3");
    EXPECT_EQ(config.Hosts()[1]->Comment, "second");
    EXPECT_EQ(config.Hosts()[3]->Address, "0.0.0.0");
    EXPECT_EQ(config.Networks()[0]->Address, "192.168.1.0");
    EXPECT_EQ(config.Networks()[1]->Address, "10.1.0.0");
    EXPECT_EQ(config.Networks()[1]->Mask, "255.255.0.0");
    EXPECT_EQ(config.Networks()[2]->Address, "172.16.0.0");
    EXPECT_EQ(Names(config.ObjectsOfKind(okService)),
              (std::vector<std::string>{"ssh", "isakmp", "firewall_srv", "firewall_auth", "ephemeral_tcp",
                                        "ephemeral_udp", "ephemeral_fw"}));
    // The argument of AddImplicitObjects ends up as the port of this service.
    EXPECT_EQ(config.FindService("firewall_srv")->Port, "4300");
    EXPECT_EQ(config.FindService("ephemeral_fw")->Port, "20000:59999");
    // The comment is compared through the message table, so the check holds whatever text the
    // table has for 214.
    EXPECT_EQ(config.FindService("ssh")->Comment, GlobalTranslationContainer().GetMessage(214));
    EXPECT_EQ(config.FindProtocol("vpn-esp")->Number, 50);
    EXPECT_EQ(config.Protocols().size(), 7u);
    // In a configuration that was empty before, number and position agree across all kinds, from 0
    // to 20.
    for (int i = 0; i < config.Count(); ++i)
        EXPECT_EQ(config.GetItem(i)->ID, i);

    // Case is ignored, and any text may follow the interface name: "firewall_LAN_whatever" is
    // reserved because it begins with "Firewall_lan".
    EXPECT_TRUE(config.IsReservedAddressName("firewall_LAN_whatever"));
    EXPECT_TRUE(config.IsReservedAddressName("Broadcast"));
    EXPECT_FALSE(config.IsReservedAddressName("Firewall"));
    EXPECT_FALSE(config.IsReservedAddressName("Network"));
    EXPECT_TRUE(TFWObjectConfig::HasImplicitPrefix("network_x"));
    // The answer is spelled as the interface is, not as the caller wrote it.
    EXPECT_EQ(config.InterfaceOfImplicitHost("Firewall_LAN"), "lan");
    // Plain "Firewall" belongs to the bridge without a name, so the name of its member is
    // returned.
    EXPECT_EQ(config.InterfaceOfImplicitHost("Firewall"), "dmz");
    // No interface is called "dialup"; the part after the prefix then comes back as it stands.
    EXPECT_EQ(config.InterfaceOfImplicitHost("Firewall_dialup"), "dialup");

    TFWHost* inside = config.AddHost();
    inside->Name = "printer";
    inside->Address = "192.168.1.40";
    EXPECT_EQ(config.InterfaceOfAddressObject("printer", "none"), "lan");
    EXPECT_EQ(config.InterfaceOfAddressObject("Firewall_lan", "none"), "lan");
    EXPECT_EQ(config.InterfaceOfAddressObject("ssh", "none"), "none");

    // Both changes are made before the rebuild to show that implicit hosts are created anew from
    // the interfaces: the edited comment is lost, and the name follows the renamed interface.
    config.Hosts()[0]->Comment = "edited";
    network.Interfaces().GetItem(0)->Name = "inner";
    config.RebuildImplicitAddressObjects();
    EXPECT_EQ(config.FindHost("Firewall_lan"), nullptr);
    EXPECT_EQ(config.FindHost("Firewall_inner")->Comment, "inside");
    // Hosts that were not derived from an interface survive the rebuild.
    EXPECT_NE(config.FindHost("printer"), nullptr);
    // Still seven, so the services were neither removed nor added a second time.
    EXPECT_EQ(config.Services().size(), 7u);
}

TEST_F(ObjectConfigTest, MergeOptions)
{
    TFWObjectConfig source(&network);
    source.DecodeObjectFile(Lines({"[Host]", "web=10.0.0.80", "mail=10.0.0.25", "[Service]", "http=80/tcp"}), false,
                            1300);
    // The group names a service and, on purpose, a host. The import at the end of the test must
    // follow just the service.
    auto* group = source.AddServiceGroup();
    group->Name = "webservices";
    group->Members.Add("http");
    group->Members.Add("web");
    auto* target = new TFWObjectConfig(&network);
    std::unique_ptr<TFWObjectConfig> owner(target);
    (void)owner;

    struct Case {
        const char* what;
        int options;
        // A set of bits, one for each object kind, at the position given by the kind's value.
        uint32_t kinds;
        std::vector<std::string> hosts;
        const char* webAddress;
    };
    // Objects that the target already holds keep their places and new ones go to the end, hence
    // web, old, mail. Deleting takes out "old", which the source lacks. A kind outside the mask is
    // left alone even with both options set, so the last case keeps the hosts and the old address
    // of web.
    const Case cases[] = {
        {"overwrite keeps what only the target holds", kMergeOverwrite, kAllKinds, {"web", "old", "mail"}, "10.0.0.80"},
        {"delete missing first", kMergeOverwrite | kMergeDeleteMissing, kAllKinds, {"web", "mail"}, "10.0.0.80"},
        {"without overwrite an object keeps its fields", 0, kAllKinds, {"web", "old", "mail"}, "192.168.0.80"},
        {"only service kinds", kMergeOverwrite | kMergeDeleteMissing, (1u << okService) | (1u << okServiceGroup),
         {"web", "old"}, "192.168.0.80"},
    };
    // Each case starts from a new target, because a merge changes it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TFWObjectConfig config(&network);
        config.DecodeObjectFile(Lines({"[Host]", "web=192.168.0.80", "old=192.168.0.1"}), false, 1300);
        std::string error;
        EXPECT_TRUE(config.Merge(source, c.options, c.kinds, &error));
        EXPECT_EQ(Names(config.ObjectsOfKind(okHost)), c.hosts);
        EXPECT_EQ(config.FindHost("web")->Address, c.webAddress);
        // The group and its service are new to the target and inside every mask, so they arrive in
        // all cases, even without the overwrite option.
        ASSERT_NE(config.FindServiceGroup("webservices"), nullptr);
        EXPECT_NE(config.FindService("http"), nullptr);
    }

    // A service group brings its services, not a host that it names.
    TFWObjectConfig empty(&network);
    // Asking for the members brings "http" along. The member list itself is copied whole, so it
    // still has two names although no host "web" exists in the target.
    EXPECT_TRUE(empty.ImportObject(*group, source, true));
    EXPECT_EQ(Names(empty.ObjectsOfKind(okService)), std::vector<std::string>{"http"});
    EXPECT_TRUE(empty.Hosts().empty());
    EXPECT_EQ(empty.FindServiceGroup("webservices")->Members.Count(), 2);
}

TEST_F(ObjectConfigTest, ImportingAGroupThatContainsItselfEnds)
{
    TFWObjectConfig source(&network);
    source.DecodeObjectFile(Lines({"[Host]", "web=10.0.0.80"}), false, 1300);
    // Two kinds of loop: outer and inner contain each other, and self names itself directly.
    source.DecodeGroupFile(Lines({"[outer]", "inner", "web", "[inner]", "outer", "[self]", "self"}), okHostGroup);

    struct Case {
        const char* group;
        const char* error;
    };
    // The message spells out the path from the imported group back to itself.
    const Case cases[] = {
        {"outer", "The group \"outer\" contains itself (outer > inner > outer)."},
        {"self", "The group \"self\" contains itself (self > self)."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.group);
        TFWObjectConfig target(&network);
        std::string error;
        // Without a check for groups already on the path, following the members would not end.
        EXPECT_FALSE(target.ImportObject(*source.FindHostGroup(c.group), source, true, &error));
        EXPECT_EQ(error, c.error);
    }
    TFWObjectConfig target(&network);
    std::string error;
    // The source holds two loops, but the message tells of the first one found.
    EXPECT_FALSE(target.Merge(source, kMergeOverwrite, kAllKinds, &error));
    EXPECT_EQ(error, "The group \"outer\" contains itself (outer > inner > outer).");
    EXPECT_TRUE(target.IsEqual(source)); // everything was imported all the same
}

TEST_F(ObjectConfigTest, RenamesProduceTheRenameList)
{
    TFWObjectConfig before(&network);
    before.DecodeObjectFile(Lines({"[Host]", "web=10.0.0.80", "mail=10.0.0.25", "[Service]", "http=80/tcp",
                                   "[Protocol]", "ospf=89"}),
                            false, 1300);
    before.DecodeGroupFile(Lines({"[webs]", "http"}), okServiceGroup);
    // The clone equals its original, numbers included, so the two can be matched after the names
    // have changed.
    auto edited = before.Clone();
    EXPECT_TRUE(edited->IsEqual(before));
    edited->FindHost("web")->Name = "www";
    edited->FindService("http")->Name = "web_http";
    edited->FindProtocol("ospf")->Name = "routing";
    // The group takes the name that the service has just given up. Pairing old and new objects by
    // name would mix them up here.
    edited->FindServiceGroup("webs")->Name = "http";
    // A deleted object is no rename, so five changes give four entries.
    edited->Delete(edited->FindHost("mail"));
    TDoubleNameList list;
    edited->BuildRenameList(list, before);
    ASSERT_EQ(list.Count(), 4);
    // The entries come as host, service, protocol, service group. Services and service groups
    // share the kind 4.
    const struct {
        const char* oldName;
        const char* newName;
        uint8_t kind;
    } expected[] = {{"web", "www", 3}, {"http", "web_http", 4}, {"ospf", "routing", 5}, {"webs", "http", 4}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(list.GetItem(i)->OldName, expected[i].oldName);
        EXPECT_EQ(list.GetItem(i)->NewName, expected[i].newName);
        EXPECT_EQ(list.GetItem(i)->Kind, expected[i].kind);
    }

    // The parts of an implicit name and the result of renaming the interface lan to wan in it.
    struct Split {
        const char* name;
        const char* prefix;
        const char* interfaceName;
        int number;
        const char* renamed; // lan -> wan
    };
    // A number counts as such only with digits after the last underscore; "Firewall_lan_" has
    // none, so its interface is "lan_" and the number is -1. A rename needs the whole interface
    // part to match, ignoring case, so "lanx" and "my_lan_x" stay. Prefix and number are kept as
    // written: "network_LAN_3" becomes "network_wan_3".
    const Split splits[] = {
        {"Firewall_lan", "Firewall", "lan", -1, "Firewall_wan"},
        {"Firewall_lan_2", "Firewall", "lan", 2, "Firewall_wan_2"},
        {"Network_lan", "Network", "lan", -1, "Network_wan"},
        {"Firewall_lanx", "Firewall", "lanx", -1, "Firewall_lanx"},
        {"network_LAN_3", "network", "LAN", 3, "network_wan_3"},
        {"Firewall_my_lan_x", "Firewall", "my_lan_x", -1, "Firewall_my_lan_x"},
        {"Firewall_lan_", "Firewall", "lan_", -1, "Firewall_lan_"},
        {"Host_lan", "", "", -1, "Host_lan"},
        {"Firewall", "", "", -1, "Firewall"},
    };
    for (const Split& s : splits) {
        SCOPED_TRACE(s.name);
        std::string prefix, interfaceName;
        // Starts at a value that no case expects, so a missing assignment shows up.
        int number = 0;
        TFWObjectConfig::SplitImplicitName(s.name, prefix, interfaceName, number);
        EXPECT_EQ(prefix, s.prefix);
        EXPECT_EQ(interfaceName, s.interfaceName);
        EXPECT_EQ(number, s.number);
        EXPECT_EQ(TFWObjectConfig::RenameImplicitName(s.name, "lan", "wan"), s.renamed);
    }
    // A name that is no implicit name stays, also for an empty old name.
    EXPECT_EQ(TFWObjectConfig::RenameImplicitName("printer", "", "wan"), "printer");
}

TEST_F(ObjectConfigTest, ComparisonDuplicatesAndNames)
{
    TFWObjectConfig a(&network), b(&network);
    a.DecodeObjectFile(Lines({"[Host]", "web=10.0.0.80", "mail=10.0.0.25"}), false, 1300);
    auto* mail = b.AddHost();
    mail->Name = "MAIL";
    mail->Address = "10.0.0.25";
    // Numbers take part in the comparison. These are the ones that decoding gave the same hosts in
    // the other configuration, web 0 and mail 1.
    mail->ID = 1;
    auto* web = b.AddHost();
    web->Name = "web";
    web->Address = "10.0.0.80";
    web->ID = 0;
    EXPECT_TRUE(a.IsEqual(b)); // other order, name case ignored
    web->ID = 7;
    EXPECT_FALSE(a.IsEqual(b));

    TFWHost host;
    TFWNetwork net;
    EXPECT_FALSE(host.IsEqual(net));
    // Assigning from another kind of object takes over the kind too.
    net.Assign(host);
    EXPECT_EQ(net.Kind, okHost);

    // "Web" repeats a host name in other case and goes; the service "web" stays, because names are
    // compared within a kind.
    a.AddHost()->Name = "Web";
    a.AddService()->Name = "web";
    a.RemoveDuplicateNames();
    EXPECT_EQ(Names(a.ObjectsOfKind(okHost)), (std::vector<std::string>{"web", "mail"}));
    EXPECT_EQ(a.Services().size(), 1u);
    // Without a protocol the port alone decides; a protocol that is given has to match as well.
    EXPECT_EQ(a.FindServiceByPort("", std::nullopt), a.Services()[0]);
    EXPECT_EQ(a.FindServiceByPort("", std::string_view("udp")), nullptr);

    struct Name {
        const char* text;
        const char* sanitized;
    };
    // Unusable characters become underscores and leading underscores are cut. The test for a
    // leading digit looks at the text as it came in: "1st" gets "obj_" in front, while "_1x"
    // merely loses its underscore. An empty text becomes "obj_".
    const Name names[] = {{"", "obj_"},           {"1st", "obj_1st"},       {"__x", "x"},
                          {"a b#c<d=e>f", "a_b_c_d_e_f"}, {"caf\xE9", "cafe"}, {"x/y", "x_y"},
                          {"1st host", "obj_1st_host"}, {"__a#b", "a_b"}, {"me@home", "me_home"},
                          {"_1x", "1x"}, {"a-b.c_d", "a-b.c_d"}};
    for (const Name& n : names) {
        SCOPED_TRACE(n.text);
        std::string text = n.text;
        MakeValidObjectName(text);
        EXPECT_EQ(text, n.sanitized);
    }
    EXPECT_TRUE(IsReservedServiceName("Firewall_Srv"));
    EXPECT_TRUE(IsReservedProtocolName("GRE"));
    EXPECT_FALSE(IsReservedProtocolName("ospf"));
    EXPECT_TRUE(IsImplicitNetworkName("network_LAN", "lan"));
}

TEST_F(ObjectConfigTest, DuplicateNamesLeaveEachKindAndSparedGroups)
{
    struct Case {
        const char* what;
        std::vector<std::string> hosts, keptHosts;
    };
    const Case cases[] = {
        {"case ignored", {"A", "a", "B"}, {"A", "B"}},
        {"first of each name stays", {"x", "y", "X", "Y", "x"}, {"x", "y"}},
        {"no duplicates", {"one", "two"}, {"one", "two"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Removing duplicates needs no interfaces, so the configuration works here without a
        // network.
        TFWObjectConfig config(nullptr);
        for (const std::string& name : c.hosts)
            config.AddHost()->Name = name;
        config.AddNetwork()->Name = "A"; // another kind keeps its own names
        config.AddHostGroup()->Name = "g";
        config.AddHostGroup()->Name = "G";
        config.RemoveDuplicateNames();
        EXPECT_EQ(Names(config.ObjectsOfKind(okHost)), c.keptHosts);
        EXPECT_EQ(config.Networks().size(), 1u);
        EXPECT_EQ(config.HostGroups().size(), 2u) << "groups are not touched";
        // The three others are one network and two host groups.
        EXPECT_EQ(config.Count(), int(c.keptHosts.size()) + 3);
    }
    EXPECT_TRUE(IsFirewallObjectName("firewall_lan"));
    EXPECT_FALSE(IsFirewallObjectName("Firewall"));
    EXPECT_TRUE(IsNetworkObjectName("NETWORK_dmz"));
    // The underscore is part of the prefix, so a word that merely begins with "Network" does not
    // count.
    EXPECT_FALSE(TFWObjectConfig::HasImplicitPrefix("Networks"));
}

// Reserved names are found by their beginning. An interface "in" therefore also takes
// "Firewall_internal_server", which starts with "Firewall_in", while "Firewall_out" stays free.
TEST(ObjectConfigNamesTest, ShortInterfaceNamesReserveEveryLongerName)
{
    ONetworkV5_0::TNetworkConfig network;
    network.Interfaces().AddRealInterface()->Name = "in";
    TFWObjectConfig config(&network);
    EXPECT_TRUE(config.IsReservedAddressName("Firewall_internal_server"));
    EXPECT_TRUE(config.IsReservedAddressName("Network_in"));
    EXPECT_FALSE(config.IsReservedAddressName("Firewall_out"));
}

} // namespace
} // namespace OFWObjectsV5_0
