// The command lines of the object kinds, built without a session: kind x
// command version x scope x optional fields -> the exact line.

#include "firewall/modules/src/model/OFWGroupV2Cmd.h"
#include "firewall/modules/src/model/OFWHostV2Cmd.h"
#include "firewall/modules/src/model/OFWNetworkV2cmd.h"
#include "firewall/modules/src/model/OFWProtocolV2Cmd.h"
#include "firewall/modules/src/model/OFWRangeV2cmd.h"
#include "firewall/modules/src/model/OFWServiceGroupV2Cmd.h"
#include "firewall/modules/src/model/OFWServiceV2Cmd.h"
#include "firewall/modules/src/model/OFWUserGroupV2Cmd.h"
#include "firewall/modules/src/model/OFWUserV2Cmd.h"
#include "firewall/modules/src/tests/HostileValues.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

struct HostFields {
    const char* name;
    bool global;
    const char* address;
    // Code of the resolution word: the cases show 1 as static, 2 as dynamic and 3 as manual.
    uint8_t resolve = 1;
    // Code of the host type: 1 gives type=host, 2 type=router and 3 type=server. Only the older
    // form writes it; the lines for versions 8 and 9 have no type word.
    uint8_t type = 1;
    const char* mac = "";
    const char* color = "";
    // Reaches the line for global objects only. A local host with this flag set gives the same
    // line as one without it.
    bool localFirst = false;
    const char* comment = "";
};

// The null first argument stands where a session would be; building a line does not need one.
// Every setter is called, also with empty text, and the builder leaves out the words whose value
// is empty.
std::unique_ptr<TFWHostV2> makeHost(const HostFields& f)
{
    auto host = std::make_unique<TFWHostV2>(nullptr, f.name, f.global);
    host->SetAddress(f.address);
    host->SetResolve(f.resolve);
    host->SetHostType(f.type);
    host->SetMacAddress(f.mac);
    host->SetColor(f.color);
    host->SetLocalFirst(f.localFirst);
    host->SetComment(f.comment);
    return host;
}

std::string hostLine(const HostFields& f, uint8_t version)
{
    // The temporary host lives until the end of this full expression, so the reference stays valid
    // during the call, and the result is a string of its own.
    return TFWHostV2Cmd::BuildNewCommand(*makeHost(f), version);
}

// The mask is plain text and goes out as given, here as "24". An empty mask drops the mask= word
// at version 8 and the slash with the mask at version 7.
std::string networkLine(const char* name, bool global, const char* address, const char* mask, const char* color,
                        bool localFirst, const char* comment, uint8_t version)
{
    TFWNetworkV2 network(nullptr, name, global);
    network.SetAddress(address);
    network.SetMask(mask);
    network.SetColor(color);
    network.SetLocalFirst(localFirst);
    network.SetComment(comment);
    return TFWNetworkV2Cmd::BuildNewCommand(network, version);
}

std::string rangeLine(const char* name, bool global, const char* begin, const char* end, const char* color,
                      bool localFirst, const char* comment, uint8_t version)
{
    TFWRangeV2 range(nullptr, name, global);
    range.SetBegin(begin);
    range.SetEnd(end);
    range.SetColor(color);
    range.SetLocalFirst(localFirst);
    range.SetComment(comment);
    return TFWRangeV2Cmd::BuildNewCommand(range, version);
}

// Protocol 0 is written as tcp and 1 as udp. A toPort that is empty or "0" means a single port and
// adds no range. The plugin is written at version 7 but not at version 8, and localFirst does not
// show in the line even for a global service.
std::string serviceLine(const char* name, bool global, const char* port, const char* toPort, uint8_t protocol,
                        const char* plugin, const char* color, bool localFirst, const char* comment, uint8_t version)
{
    TFWServiceV2 service(nullptr, name, global);
    service.SetPort(port);
    service.SetToPort(toPort);
    service.SetProtocol(protocol);
    service.SetPlugin(plugin);
    service.SetColor(color);
    service.SetLocalFirst(localFirst);
    service.SetComment(comment);
    return TFWServiceV2Cmd::BuildNewCommand(service, version);
}

// The number is passed as text and stands behind protonumber= at version 8 and directly behind
// value= at version 7. Unlike a service, a global protocol does carry localfirst=1.
std::string protocolLine(const char* name, bool global, const char* number, const char* color, bool localFirst,
                         const char* comment, uint8_t version)
{
    TFWProtocolV2 protocol(nullptr, name, global);
    protocol.SetProtocolNumber(number);
    protocol.SetColor(color);
    protocol.SetLocalFirst(localFirst);
    protocol.SetComment(comment);
    return TFWProtocolV2Cmd::BuildNewCommand(protocol, version);
}

// In the older form the comment stays outside the comma list: it follows after a blank and in
// quotes, so commas in it cannot be taken for separators. The other optional fields are joined to
// value= in a fixed order, for example plugin before color.
TEST(ObjectCommandLines, CreationLinesPerKindVersionScopeAndFields)
{
    const HostFields web{"web", false, "10.0.0.1"};
    // A host with every optional field set, so both forms show the full order of the words:
    // resolve, mac, color, localfirst, comment, with type before resolve in the older form.
    const HostFields gw{"gw", true, "10.0.0.254", 2, 2, "00:11:22:33:44:55", "FF0000", true, "edge router"};
    // Differs from web in the flag alone, so the expected line, equal to that of web, shows that
    // the local scope suppresses it.
    HostFields localWithLocalFirst = web;
    localWithLocalFirst.localFirst = true;
    const HostFields manual{"srv", false, "10.0.0.5", 3, 3};

    struct Case {
        const char* what;
        // A function rather than a finished string, so the line is built inside the loop under its
        // trace, and an exception is reported with the name of its case. The host cases capture
        // the locals above by reference, which outlive the loop.
        std::function<std::string()> build;
        const char* line;
    };
    const Case cases[] = {
        {"host v8 local", [&] { return hostLine(web, 8); }, "CONFIG OBJECT HOST NEW name=\"web\" ip=10.0.0.1 resolve=static"},
        {"host v7 local", [&] { return hostLine(web, 7); },
         "CONFIG OBJECT HOST NEW name=\"web\" value=10.0.0.1,type=host,resolve=static"},
        {"host v9 global, every field", [&] { return hostLine(gw, 9); },
         "CONFIG GLOBAL OBJECT HOST NEW name=\"gw\" ip=10.0.0.254 resolve=dynamic mac=00:11:22:33:44:55 color=FF0000 "
         "localfirst=1 comment=\"edge router\""},
        {"host v2 global, every field", [&] { return hostLine(gw, 2); },
         "CONFIG GLOBAL OBJECT HOST NEW name=\"gw\" value=10.0.0.254,type=router,resolve=dynamic,"
         "mac=00:11:22:33:44:55,color=FF0000,localfirst=1 comment=\"edge router\""},
        {"host v8 local never sends localfirst", [&] { return hostLine(localWithLocalFirst, 8); },
         "CONFIG OBJECT HOST NEW name=\"web\" ip=10.0.0.1 resolve=static"},
        {"host v7 server, manual", [&] { return hostLine(manual, 7); },
         "CONFIG OBJECT HOST NEW name=\"srv\" value=10.0.0.5,type=server,resolve=manual"},
        {"host update", [&] { return hostLine(web, 8) + " update=1"; },
         "CONFIG OBJECT HOST NEW name=\"web\" ip=10.0.0.1 resolve=static update=1"},

        {"network v8 local", [] { return networkLine("lan", false, "10.0.0.0", "24", "", false, "", 8); },
         "CONFIG OBJECT NETWORK NEW name=\"lan\" ip=10.0.0.0 mask=24"},
        {"network v7 local", [] { return networkLine("lan", false, "10.0.0.0", "24", "", false, "", 7); },
         "CONFIG OBJECT NETWORK NEW name=\"lan\" value=10.0.0.0/24"},
        {"network v8 global without mask",
         [] { return networkLine("all", true, "0.0.0.0", "", "00FF00", true, "everything", 8); },
         "CONFIG GLOBAL OBJECT NETWORK NEW name=\"all\" ip=0.0.0.0 color=00FF00 localfirst=1 comment=\"everything\""},
        {"network v7 global without mask",
         [] { return networkLine("all", true, "0.0.0.0", "", "00FF00", true, "everything", 7); },
         "CONFIG GLOBAL OBJECT NETWORK NEW name=\"all\" value=0.0.0.0,color=00FF00,localfirst=1 comment=\"everything\""},

        {"range v8 local", [] { return rangeLine("pool", false, "10.0.0.10", "10.0.0.20", "", false, "", 8); },
         "CONFIG OBJECT HOST NEW name=\"pool\" begin=10.0.0.10 end=10.0.0.20"},
        {"range v7 local", [] { return rangeLine("pool", false, " 10.0.0.10 ", "10.0.0.20", "", false, "", 7); },
         "CONFIG OBJECT HOST NEW name=\"pool\" value=10.0.0.10:10.0.0.20"},
        {"range v8 global", [] { return rangeLine("dhcp", true, "10.1.0.1", "10.1.0.9", "AA00AA", true, "leases", 8); },
         "CONFIG GLOBAL OBJECT HOST NEW name=\"dhcp\" begin=10.1.0.1 end=10.1.0.9 color=AA00AA localfirst=1 "
         "comment=\"leases\""},
        {"range v3 global", [] { return rangeLine("dhcp", true, "10.1.0.1", "10.1.0.9", "AA00AA", true, "leases", 3); },
         "CONFIG GLOBAL OBJECT HOST NEW name=\"dhcp\" value=10.1.0.1:10.1.0.9,color=AA00AA,localfirst=1 "
         "comment=\"leases\""},

        {"service v8 tcp, toport 0", [] { return serviceLine("http", false, "80", "0", 0, "http", "", false, "", 8); },
         "CONFIG OBJECT SERVICE NEW name=\"http\" port=80 proto=tcp"},
        {"service v7 tcp with analyser", [] { return serviceLine("http", false, "80", "", 0, "http", "", false, "", 7); },
         "CONFIG OBJECT SERVICE NEW name=\"http\" value=80/tcp,plugin=http"},
        {"service v8 global udp range, local-first ignored",
         [] { return serviceLine("rtp", true, "1000", "2000", 1, "sip", "0000FF", true, "media", 8); },
         "CONFIG GLOBAL OBJECT SERVICE NEW name=\"rtp\" port=1000 toport=2000 proto=udp color=0000FF comment=\"media\""},
        {"service v7 global udp range",
         [] { return serviceLine("rtp", true, "1000", "2000", 1, "sip", "0000FF", true, "media", 7); },
         "CONFIG GLOBAL OBJECT SERVICE NEW name=\"rtp\" value=1000:2000/udp,plugin=sip,color=0000FF comment=\"media\""},

        {"protocol v8 local", [] { return protocolLine("gre", false, "47", "", false, "", 8); },
         "CONFIG OBJECT PROTOCOL NEW name=\"gre\" protonumber=47"},
        {"protocol v8 global local-first", [] { return protocolLine("gre", true, "47", "", true, "tunnels", 8); },
         "CONFIG GLOBAL OBJECT PROTOCOL NEW name=\"gre\" protonumber=47 localfirst=1 comment=\"tunnels\""},
        {"protocol v7 global local-first", [] { return protocolLine("gre", true, "47", "FFFF00", true, "", 7); },
         "CONFIG GLOBAL OBJECT PROTOCOL NEW name=\"gre\" value=47,color=FFFF00,localfirst=1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The left side is a std::string, so the text is compared and not the pointers. Blanks and
        // the case of letters count.
        EXPECT_EQ(c.build(), c.line);
    }
}

// From version 8 on, the kinds share one list command, and the scope becomes search=0 for local or
// search=1 for global. Before that the scope is the word GLOBAL and the kind a keyword. Hosts and
// ranges share HOST there, so their lists need a type to keep them apart. The protocol list is the
// one without a limit.
TEST(ObjectCommandLines, ListDeleteAndCheckLines)
{
    TFWHostV2 host(nullptr, "web", false);
    // Same name as the local host but in the global scope. Delete and check lines take the scope
    // from the object, while ListLine has no object and gets it as its first argument.
    TFWHostV2 globalHost(nullptr, "web", true);
    TFWNetworkV2 network(nullptr, "lan", false);
    // For ranges the plain delete line writes the name without quotes, whereas the other kinds
    // shown quote it. The check lines leave the name unquoted for all of them.
    TFWRangeV2 range(nullptr, "pool", true);
    TFWServiceV2 service(nullptr, "http", false);
    TFWProtocolV2 protocol(nullptr, "gre", true);
    struct Case {
        // Built while the table is filled, so an exception from any builder ends the test before
        // the first comparison. The values here are meant to be accepted.
        std::string line;
        const char* expected;
    };
    const Case cases[] = {
        {TFWHostV2Cmd::ListLine(false, 8), "config object list type=host start=0 limit=65535 search=0 searchfield=global"},
        {TFWHostV2Cmd::ListLine(true, 9), "config object list type=host start=0 limit=65535 search=1 searchfield=global"},
        {TFWHostV2Cmd::ListLine(false, 7), "CONFIG OBJECT HOST LIST type=host"},
        {TFWHostV2Cmd::ListLine(true, 7), "CONFIG GLOBAL OBJECT HOST LIST type=host"},
        {TFWNetworkV2Cmd::ListLine(true, 8), "config object list type=network start=0 limit=65535 search=1 searchfield=global"},
        {TFWNetworkV2Cmd::ListLine(false, 7), "CONFIG OBJECT NETWORK LIST"},
        {TFWRangeV2Cmd::ListLine(false, 8), "config object list type=range start=0 limit=65535 search=0 searchfield=global"},
        {TFWRangeV2Cmd::ListLine(true, 7), "CONFIG GLOBAL OBJECT HOST LIST TYPE=RANGE"},
        {TFWServiceV2Cmd::ListLine(false, 8), "config object list type=service start=0 limit=65535 search=0 searchfield=global"},
        {TFWServiceV2Cmd::ListLine(true, 2), "CONFIG GLOBAL OBJECT SERVICE LIST"},
        {TFWProtocolV2Cmd::ListLine(false, 8), "config object list type=protocol start=0 search=0 searchfield=global"},
        {TFWProtocolV2Cmd::ListLine(true, 7), "CONFIG GLOBAL OBJECT PROTOCOL LIST"},
        {TFWGroupV2Cmd::Lines().ListLine(false, 8), "config object list type=group start=0 limit=65535 search=0 searchfield=global"},
        {TFWGroupV2Cmd::Lines().ListLine(true, 7), "CONFIG GLOBAL OBJECT GROUP LIST"},
        {TFWServiceGroupV2Cmd::Lines().ListLine(true, 8),
         "config object list type=servicegroup start=0 limit=65535 search=1 searchfield=global"},
        {TFWServiceGroupV2Cmd::Lines().ListLine(false, 2), "CONFIG OBJECT SERVICEGROUP LIST"},
        {TFWServiceGroupV2Cmd::Lines().ShowAllLine(true), "CONFIG GLOBAL OBJECT SERVICEGROUP SHOW all"},

        {TFWHostV2Cmd::DeleteLine(host, false), "CONFIG OBJECT HOST DELETE name=\"web\""},
        {TFWHostV2Cmd::DeleteLine(globalHost, true), "CONFIG GLOBAL OBJECT HOST DELETE name=\"web\" force=1"},
        {TFWHostV2Cmd::CheckLine(globalHost), "CONFIG GLOBAL OBJECT HOST CHECK name=web"},
        {TFWNetworkV2Cmd::DeleteLine(network, true), "CONFIG OBJECT NETWORK DELETE name=\"lan\" force=1"},
        {TFWRangeV2Cmd::DeleteLine(range, false), "CONFIG GLOBAL OBJECT HOST DELETE name=pool"},
        {TFWRangeV2Cmd::CheckLine(range), "CONFIG GLOBAL OBJECT HOST CHECK name=pool"},
        {TFWServiceV2Cmd::DeleteLine(service, false), "CONFIG OBJECT SERVICE DELETE name=\"http\""},
        {TFWServiceV2Cmd::CheckLine(service), "CONFIG OBJECT SERVICE CHECK name=http"},
        {TFWProtocolV2Cmd::DeleteLine(protocol, true), "CONFIG GLOBAL OBJECT PROTOCOL DELETE name=\"gre\" force=1"},
        {TFWProtocolV2Cmd::CheckLine(protocol), "CONFIG GLOBAL OBJECT PROTOCOL CHECK name=gre"},
    };
    for (const Case& c : cases) {
        // The expected line doubles as the name of the case, since each one is different.
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(c.line, c.expected);
    }
}

// Groups and service groups use the same class of line builders; the two Lines() objects differ in
// the keyword, GROUP or SERVICEGROUP. Member names go out as they are given, so the caller
// supplies the Global_ prefix for a global member.
TEST(ObjectCommandLines, GroupLines)
{
    TFWGroupV2 group(nullptr, "servers", false);
    group.SetComment("farm");
    // The colour does not appear in the update line of this group; it is seen only in the creation
    // line, where the test appends it behind the head.
    group.SetColor("FF00FF");
    // A group without a comment. Its update line still carries comment="", so that an emptied
    // comment reaches the appliance too.
    TFWGroupV2 bare(nullptr, "edge", true);
    bare.SetLocalFirst(true);
    TFWServiceGroupV2 services(nullptr, "webs", true);
    // Set so that the result of NewHead shows that the head ends after the name: the comment is
    // not part of it and is left to the caller.
    services.SetComment("web");
    const TFWGroupCmdLines& g = TFWGroupV2Cmd::Lines();
    const TFWGroupCmdLines& s = TFWServiceGroupV2Cmd::Lines();
    struct Case {
        std::string line;
        const char* expected;
    };
    const Case cases[] = {
        {g.NewHead(group) + " comment=\"farm\",color=FF00FF", "CONFIG OBJECT GROUP NEW name=servers comment=\"farm\",color=FF00FF"},
        {g.UpdateLine(group), "CONFIG OBJECT GROUP new name=servers comment=\"farm\" update=1"},
        {g.UpdateLine(bare), "CONFIG GLOBAL OBJECT GROUP new name=edge comment=\"\" update=1"},
        {g.RemoveFromLine(group, "web"), "CONFIG OBJECT GROUP REMOVEFROM group=servers node=web"},
        {g.AddToLine(group, "Global_dns"), "CONFIG OBJECT GROUP ADDTO group=servers node=Global_dns"},
        {g.DeleteLine(bare, true), "CONFIG GLOBAL OBJECT GROUP DELETE name=\"edge\" force=1"},
        {g.CheckLine(group), "CONFIG OBJECT GROUP CHECK name=servers"},
        {g.ShowLine(bare), "CONFIG GLOBAL OBJECT GROUP SHOW name=edge"},
        {TFWGroupV2Cmd::MembersLine(group), "config object group show name=servers"},
        {TFWGroupV2Cmd::MembersLine(bare), "config global object group show name=edge"},
        {g.ShowAllLine(false), "CONFIG OBJECT GROUP SHOW all"},
        {s.NewHead(services), "CONFIG GLOBAL OBJECT SERVICEGROUP NEW name=webs"},
        {s.AddToLine(services, "http"), "CONFIG GLOBAL OBJECT SERVICEGROUP ADDTO group=webs node=http"},
        {s.DeleteLine(services, false), "CONFIG GLOBAL OBJECT SERVICEGROUP DELETE name=\"webs\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(c.line, c.expected);
    }
}

// DNs, names and values are put in quotes, but the attribute name in MOD and DEL and the search of
// USER LIST go out without them. PasswordLine leaves out method= and hash= when their arguments
// are empty.
TEST(ObjectCommandLines, DirectoryLines)
{
    // Holds commas, equals signs and no quotes. Inside quotes the first two are allowed, while an
    // unquoted group name with an equals sign is refused in a later test.
    const std::string dn = "uid=bob,ou=users,o=corp";
    struct Case {
        std::string line;
        const char* expected;
    };
    const Case cases[] = {
        {TFWUserV2Cmd::ShowLine(dn), "USER SHOW \"uid=bob,ou=users,o=corp\""},
        {TFWUserV2Cmd::CreateLine("bob", "Builder", "Bob"), "USER CREATE \"bob\" \"Builder\" \"Bob\""},
        {TFWUserV2Cmd::SetAttributeLine(dn, "mail", "bob@corp"), "USER UPDATE \"uid=bob,ou=users,o=corp\" MOD mail \"bob@corp\""},
        {TFWUserV2Cmd::RemoveAttributeLine(dn, "mail"), "USER UPDATE \"uid=bob,ou=users,o=corp\" DEL mail"},
        {TFWUserV2Cmd::PasswordLine(dn, "pw 1", "SRP", "SSHA"),
         "USER PASSWORD dn=\"uid=bob,ou=users,o=corp \" password=\"pw 1\" method=SRP hash=SSHA"},
        {TFWUserV2Cmd::PasswordLine(dn, "pw", "", ""), "USER PASSWORD dn=\"uid=bob,ou=users,o=corp \" password=\"pw\""},
        {TFWUserV2Cmd::CheckLine(dn), "USER CHECK name=\"uid=bob,ou=users,o=corp\""},
        {TFWUserV2Cmd::RemoveLine(dn), "USER REMOVE \"uid=bob,ou=users,o=corp\""},
        {TFWUserV2Cmd::ListLine("sn=B*"), "USER LIST sn=B*"},
        {TFWUserGroupV2Cmd::ShowLine("cn=staff,o=corp"), "USER GROUP SHOW \"cn=staff,o=corp\""},
        {TFWUserGroupV2Cmd::CreateLine("staff", dn), "USER GROUP CREATE \"staff\" \"uid=bob,ou=users,o=corp\""},
        {TFWUserGroupV2Cmd::AddUserLine("cn=staff,o=corp", dn),
         "USER GROUP ADDUSER \"cn=staff,o=corp\" \"uid=bob,ou=users,o=corp\""},
        {TFWUserGroupV2Cmd::DelUserLine("cn=staff,o=corp", dn),
         "USER GROUP DELUSER \"cn=staff,o=corp\" \"uid=bob,ou=users,o=corp\""},
        {TFWUserGroupV2Cmd::CheckLine("cn=staff,o=corp"), "USER GROUP CHECK name=\"cn=staff,o=corp\""},
        {TFWUserGroupV2Cmd::RemoveLine("cn=staff,o=corp"), "USER GROUP REMOVE \"cn=staff,o=corp\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(c.line, c.expected);
    }
}

// Each value holds a character that would end its own field at that place. What is refused
// therefore depends on the form: blanks and equals signs are harmless in a quoted name but not in
// an unquoted one.
TEST(ObjectCommandLines, ValuesThatWouldChangeTheCommandAreRefused)
{
    HostFields quote{"web", false, "10.0.0.1"};
    // The inner quote would close the comment early, and the rest would be read as further words
    // of the command.
    quote.comment = "say \"hi\"";
    // Without the refusal the name would end the line, and what follows the break would go out as
    // a command of its own.
    HostFields lineBreak{"web\r\nCONFIG OBJECT ACTIVATE", false, "10.0.0.1"};
    HostFields blankAddress{"web", false, "10.0.0.1 resolve=dynamic"};
    // The same attempt for version 7, where the comma parts the fields inside value=.
    HostFields commaAddress { "web", false, "10.0.0.1,resolve=dynamic" };
    struct Case {
        const char* what;
        // The call has to happen inside EXPECT_THROW, so the cases carry functions and not built
        // lines.
        std::function<std::string()> build;
    };
    const Case cases[] = {
        { "double quote in a quoted comment", [&] { return hostLine(quote, 8); } },
        { "line break in a name", [&] { return hostLine(lineBreak, 7); } },
        { "blank in an unquoted address", [&] { return hostLine(blankAddress, 8); } },
        { "comma in an unquoted address", [&] { return hostLine(commaAddress, 7); } },
        { "equals sign in an unquoted group name",
            [] { return TFWGroupV2Cmd::Lines().CheckLine(TFWGroupV2(nullptr, "a=b", false)); } },
        { "carriage return in a service port",
            [] { return serviceLine("s", false, "80\r", "", 0, "", "", false, "", 8); } },
        { "blank in an unquoted group name",
            [] { return TFWGroupV2Cmd::Lines().CheckLine(TFWGroupV2(nullptr, "a b", false)); } },
        { "quote in a DN", [] { return TFWUserV2Cmd::ShowLine("uid=\"x\""); } },
        { "line feed in a search", [] { return TFWUserV2Cmd::ListLine("sn=a\nUSER REMOVE x"); } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Only ECommandValueError passes. Another exception type, or a line that gets built, fails
        // the case.
        EXPECT_THROW(c.build(), ECommandValueError);
    }
}

// Every user and group builder listed is tried with one hostile argument at a time while the
// others stay valid, so the named field can only come from the argument under test.
TEST(ObjectCommandLines, UserAndGroupValuesThatCannotTravelAreRefusedByTheirField)
{
    const std::string dn = "uid=bob,ou=users,o=corp";
    struct Field {
        // For an attribute the expected name is the attribute itself, as in "mail". The same DN
        // argument counts as "User" in the user lines but as "Member" in the group lines.
        const char* key; // named by the refusal
        std::function<std::string(const std::string&)> build;
    };
    const Field fields[] = {
        { "User", [](const std::string& v) { return TFWUserV2Cmd::ShowLine(v); } },
        { "User", [](const std::string& v) { return TFWUserV2Cmd::RemoveLine(v); } },
        { "User", [](const std::string& v) { return TFWUserV2Cmd::CheckLine(v); } },
        { "User", [](const std::string& v) { return TFWUserV2Cmd::RemoveAttributeLine(v, "mail"); } },
        { "Login", [](const std::string& v) { return TFWUserV2Cmd::CreateLine(v, "Builder", "Bob"); } },
        { "Surname", [](const std::string& v) { return TFWUserV2Cmd::CreateLine("bob", v, "Bob"); } },
        { "Given name", [](const std::string& v) { return TFWUserV2Cmd::CreateLine("bob", "Builder", v); } },
        { "mail", [&](const std::string& v) { return TFWUserV2Cmd::SetAttributeLine(dn, "mail", v); } },
        { "Password", [&](const std::string& v) { return TFWUserV2Cmd::PasswordLine(dn, v, "", ""); } },
        { "Group", [&](const std::string& v) { return TFWUserGroupV2Cmd::CreateLine(v, dn); } },
        { "Member", [](const std::string& v) { return TFWUserGroupV2Cmd::CreateLine("staff", v); } },
        { "Group", [&](const std::string& v) { return TFWUserGroupV2Cmd::AddUserLine(v, dn); } },
        { "Member", [](const std::string& v) { return TFWUserGroupV2Cmd::DelUserLine("cn=staff,o=corp", v); } },
        { "Group", [](const std::string& v) { return TFWUserGroupV2Cmd::RemoveLine(v); } },
    };
    hostile::ForEach(fields, hostile::Quoted(), [](const Field& field, const std::string& value) {
        try {
            field.build(value);
            // Reached only when the builder returned a line. ADD_FAILURE does not throw, so the
            // handler below is not entered and the loop goes on.
            ADD_FAILURE() << "built";
        } catch (const ECommandValueError& e) {
            // The message must name the field, so that the user can tell which input to correct.
            EXPECT_TRUE(hostile::NamesField(e.what(), field.key));
            // One of the fields is a password, and a message that repeated the value would show
            // it. The check needs values that are not empty, because find returns 0 for an empty
            // string.
            EXPECT_EQ(std::string(e.what()).find(value), std::string::npos) << "the value stays out of the message";
        }
    });
}

} // namespace
