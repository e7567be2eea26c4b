// The firmware-5 object and group files (uploads end their lines with LF) through the objects database
// module's exports, against the emulator of a command-version-1 appliance.

#include "firewall/modules/ObjectsDB/src/ObjectFileExports.h"
#include "firewall/modules/src/tests/SessionHarness.h"

#include "tests/support/Plugin.h"

#include <functional>

namespace {

using namespace OFWObjectsV5_0;
using sessiontest::ApplianceSessionTest;

// One library handle serves the whole file, made on first use.
TestPlugin& Module()
{
    static TestPlugin module("objectsmod.so");
    return module;
}

// Takes the function type from the declaration in ObjectFileExports.h and the symbol from the same
// word turned into a string. A signature changed in the header is followed here by itself. The
// operand of decltype is not evaluated, so the test needs no link to the function, but the name
// must not be overloaded.
#define EXPORT(name) Module().Get<decltype(&name)>(#name)

class ObjectFilesTest : public ApplianceSessionTest {
protected:
    // Faults have to be passed in here, because they are part of the configuration the emulator
    // starts with. Each names the command it spoils, so the other commands are answered normally.
    void Start(std::vector<appliance::Fault> faults = {})
    {
        StartAppliance([&](appliance::Config& c) {
            c.commandVersion = 1;
            c.faults = faults;
        });
        ASSERT_TRUE(session->Connect()) << Trace();
        session->EnableErrorMessages(true);
    }
    // Lists the names in the container's own order, which the decoding test also checks against
    // the identifiers.
    std::vector<std::string> Names(const TFWObjectConfig& objects) const
    {
        std::vector<std::string> names;
        for (int i = 0; i < objects.Count(); ++i)
            names.push_back(objects.GetItem(i)->Name);
        return names;
    }
};

TEST_F(ObjectFilesTest, LoadDecodesTheBuiltInObjectsFirstThenTheFiles)
{
    Start();
    TFWObjectConfig& objects = session->GetObjectConfigV5();
    // The last argument asks for the built-in objects in front of those from the files; the other
    // tests pass false.
    ASSERT_TRUE(EXPORT(ObjectsDBLoadV5)(session.get(), &objects, true)) << Trace();
    const std::vector<std::string> lines = Received();
    // Connecting has already sent commands of its own, so only the last four lines belong to the
    // load.
    const std::vector<std::string> sent(lines.end() - 4, lines.end());
    EXPECT_EQ(sent, (std::vector<std::string>{"CONFIG DOWNLOAD object", "CONFIG DOWNLOAD hostgroup",
                                              "CONFIG DOWNLOAD networkgroup", "CONFIG DOWNLOAD servicegroup"}));
    TFWService* srv = objects.FindService("firewall_srv");
    ASSERT_TRUE(srv);
    // The built-in service carries the port this session is connected to, here the one the
    // emulator listens on, kept as text.
    EXPECT_EQ(srv->Port, std::to_string(emulator->port()));
    ASSERT_TRUE(objects.FindHost("web"));
    EXPECT_EQ(objects.FindHost("web")->Comment, "the web server");
    // The built-ins have the lowest identifiers.
    EXPECT_LT(srv->ID, objects.FindHost("web")->ID);
    // The emulator's object file has ospf as its only protocol, so gre can only be a built-in.
    EXPECT_LT(objects.FindProtocol("gre")->ID, objects.FindHost("web")->ID);
    ASSERT_TRUE(objects.FindHostGroup("servers"));
    EXPECT_EQ(objects.FindHostGroup("servers")->Comment, "every server");
    ASSERT_TRUE(objects.FindNetworkGroup("sites"));
    // The host found above is also called web. Names are looked up within a kind, so the two do
    // not collide.
    ASSERT_TRUE(objects.FindServiceGroup("web"));
}

TEST_F(ObjectFilesTest, DecodingTakesTheLinesItCanUse)
{
    Start();
    struct Case {
        const char* what;
        TStringList lines;
        std::vector<std::string> names; // in identifier order
    };
    // In the second row, bad has one slash too many and web has no protocol, so both are dropped,
    // while x stays although its number is not numeric. In the third, the names any, broadcast,
    // Firewall_dialup, ssh and tcp are reserved. The prefix alone is not: the save test keeps
    // Firewall_lan.
    const Case cases[] = {
        {"one of each, identifiers in file order",
         {"[Host]", "a=10.0.0.1", "[Network]", "n=10.0.0.0/255.0.0.0", "[Service]", "s=80/tcp", "[Protocol]", "p=89"},
         {"a", "n", "s", "p"}},
        {"malformed lines skipped",
         {"[Network]", "bad=1.0.0.0/255.0.0.0/8", "[Service]", "web=80", "ok=81/tcp,ftp", "[Protocol]", "x=abc"},
         {"ok", "x"}},
        {"reserved names skipped, section names in any case",
         {"[host]", "any=1.1.1.1", "broadcast=2.2.2.2", "Firewall_dialup=3.3.3.3", "kept=4.4.4.4", "[Service]",
          "ssh=22/tcp", "[Protocol]", "tcp=6"},
         {"kept"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each row starts from an empty base, so its identifiers begin at 0.
        TFWObjectConfig objects(nullptr);
        EXPORT(DecodeObjectsV5)(session.get(), &objects, c.lines, false);
        EXPECT_EQ(Names(objects), c.names);
        // A skipped line uses up no identifier: in the second row ok gets 0 and x gets 1, although
        // two lines were dropped.
        for (int i = 0; i < objects.Count(); ++i)
            EXPECT_EQ(objects.GetItem(i)->ID, i);
    }
    TFWObjectConfig objects(nullptr);
    // The text after the comma becomes the plugin, and a port range stays one string with its
    // colon.
    EXPORT(DecodeObjectsV5)(session.get(), &objects, {"[Service]", "ok=81/tcp,ftp", "range=20000:59999/udp"}, false);
    ASSERT_TRUE(objects.FindService("ok"));
    EXPECT_EQ(objects.FindService("ok")->Plugin, "ftp");
    EXPECT_TRUE(objects.FindService("ok")->HasPlugin);
    EXPECT_EQ(objects.FindService("range")->Port, "20000:59999");

    // A tab and # start a comment on a header or member line, and it is not part of the name. The
    // empty line does not close the group: range still joins g, which makes two members. The
    // service ok may belong to both g and h.
    EXPORT(DecodeObjectGroupsV5)(session.get(), &objects, {"[g]\t# the g", "ok\t# a member", "", "range", "[h]", "ok"},
                                 okServiceGroup);
    ASSERT_TRUE(objects.FindServiceGroup("g"));
    EXPECT_EQ(objects.FindServiceGroup("g")->Comment, "the g");
    EXPECT_EQ(objects.FindServiceGroup("g")->Members.Count(), 2);
    EXPECT_TRUE(objects.FindServiceGroup("h"));
}

TEST_F(ObjectFilesTest, SaveUploadsTheFourFilesAsTheyWereLoaded)
{
    Start();
    TFWObjectConfig objects(nullptr);
    ASSERT_TRUE(EXPORT(ObjectsDBLoadV5)(session.get(), &objects, false));
    ASSERT_TRUE(EXPORT(ObjectsDBSaveV5)(session.get(), &objects)) << Trace();
    // The texts are compared whole, so the layout counts: a tab before each comment, one empty
    // line between sections or groups and none at the end. Entries keep the order they were loaded
    // in, with Firewall_lan between web and mail, and are not sorted.
    const std::map<std::string, std::string> expected{
        {"object", "[Host]\nweb=192.168.1.80\t# the web server\nFirewall_lan=192.168.1.1\nmail=192.168.1.25\n\n"
                   "[Network]\noffice=192.168.1.0/255.255.255.0\n\n[Service]\nhttp=80/tcp\n"
                   "proxy=8080/tcp,httpplugin\n\n[Protocol]\nospf=89\n"},
        {"hostgroup", "[servers]\t# every server\nweb\nmail\n\n[nested]\nservers\nFirewall_lan\n"},
        {"networkgroup", "[sites]\t# every site\noffice\n"},
        {"servicegroup", "[web]\nhttp\nproxy\n"},
    };
    for (const auto& [file, text] : expected) {
        SCOPED_TRACE(file);
        // Checked first because the next line dereferences the result.
        ASSERT_TRUE(emulator->file(file));
        EXPECT_EQ(*emulator->file(file), text);
    }
    const std::vector<std::string> lines = Received();
    // The service group file is the last of the four, and its activation closes the save.
    EXPECT_EQ(lines.back(), "CONFIG ACTIVATE servicegroup");
}

TEST_F(ObjectFilesTest, KeelgateAppliancesKeepTheirGroupFilesOut)
{
    Start();
    // The tag is set on the session after it has connected, and both the load and the save below
    // go by it.
    session->ProductTag = "Keelgate";
    TFWObjectConfig objects(nullptr);
    ASSERT_TRUE(EXPORT(ObjectsDBLoadV5)(session.get(), &objects, false));
    EXPECT_EQ(Received().back(), "CONFIG DOWNLOAD object");
    EXPECT_TRUE(objects.HostGroups().empty());
    ASSERT_TRUE(EXPORT(ObjectsDBSaveV5)(session.get(), &objects));
    const std::vector<std::string> lines = Received();
    // The save ends with the object file's own upload and activation, so no group file follows it.
    EXPECT_EQ(std::vector<std::string>(lines.end() - 2, lines.end()),
              (std::vector<std::string>{"CONFIG UPLOAD object", "CONFIG ACTIVATE object"}));
}

TEST_F(ObjectFilesTest, AFailedGroupDownloadFailsTheLoadAndKeepsTheBase)
{
    // The fault hits the third of the four downloads, when the object and host group files have
    // already arrived.
    Start({{"CONFIG DOWNLOAD networkgroup", appliance::FaultKind::Malformed, 0}});
    TFWObjectConfig objects(nullptr);
    objects.AddHostGroup()->Name = "kept";
    EXPECT_FALSE(EXPORT(ObjectsDBLoadV5)(session.get(), &objects, false));
    // Nothing from the two files already received may show up in the base; the group that was
    // there before the load is all it holds.
    EXPECT_EQ(Names(objects), std::vector<std::string>{"kept"});
    // The load stops at the failure and does not go on to the fourth file.
    EXPECT_NE(Received().back(), "CONFIG DOWNLOAD servicegroup");
}

TEST_F(ObjectFilesTest, AFailedUploadEndsTheSave)
{
    // Only the upload command is spoiled, so the load that fills the base still succeeds. The host
    // group file is the second one saved.
    Start({{"CONFIG UPLOAD hostgroup", appliance::FaultKind::Malformed, 0}});
    TFWObjectConfig objects(nullptr);
    ASSERT_TRUE(EXPORT(ObjectsDBLoadV5)(session.get(), &objects, false));
    EXPECT_FALSE(EXPORT(ObjectsDBSaveV5)(session.get(), &objects));
    // The save must stop at the refused upload: that file is not activated, and the two files
    // behind it are not sent.
    for (const std::string& line : Received()) {
        EXPECT_NE(line, "CONFIG ACTIVATE hostgroup");
        EXPECT_NE(line, "CONFIG UPLOAD networkgroup");
        EXPECT_NE(line, "CONFIG UPLOAD servicegroup");
    }
}

TEST_F(ObjectFilesTest, CallbacksCarryTheFileCommandIdentifiers)
{
    Start();
    TFWObjectConfig objects(nullptr);
    ASSERT_TRUE(EXPORT(ObjectsDBLoadV5)(session.get(), &objects, false));
    std::vector<std::pair<int32_t, std::string>> answers;
    // The handler writes into answers by reference, so answers is declared first and outlives the
    // queued commands.
    const TAnswerHandler record = [&](TTcpClientItem*, void*, int32_t tag, const std::string& command,
                                      const std::string&, TResponseCategory) { answers.push_back({tag, command}); };
    using TQueue = std::function<bool()>;
    // Each number is the offset expected in the answer's tag. The sequence goes from 4 to 6; no
    // call here has 5.
    const std::vector<std::pair<int32_t, TQueue>> calls{
        {1, [&] { return EXPORT(LoadObjectsCallbackV5)(session.get(), record); }},
        {2, [&] { return EXPORT(LoadHostGroupsCallbackV5)(session.get(), record); }},
        {3, [&] { return EXPORT(LoadNetworkGroupsCallbackV5)(session.get(), record); }},
        {4, [&] { return EXPORT(LoadServiceGroupsCallbackV5)(session.get(), record); }},
        {6, [&] { return EXPORT(SaveObjectsCallbackV5)(session.get(), &objects, record); }},
        {7, [&] { return EXPORT(SaveHostGroupsCallbackV5)(session.get(), &objects, record); }},
        {8, [&] { return EXPORT(SaveNetworkGroupsCallbackV5)(session.get(), &objects, record); }},
        {9, [&] { return EXPORT(SaveServiceGroupsCallbackV5)(session.get(), &objects, record); }},
        {10, [&] { return EXPORT(ActivateObjectsCallbackV5)(session.get(), record); }},
        {11, [&] { return EXPORT(ActivateHostGroupsCallbackV5)(session.get(), record); }},
        {12, [&] { return EXPORT(ActivateNetworkGroupsCallbackV5)(session.get(), record); }},
        {13, [&] { return EXPORT(ActivateServiceGroupsCallbackV5)(session.get(), record); }},
    };
    // The order must match the numbering of the calls, since the index is worked out from n below.
    const char* files[] = {"object", "hostgroup", "networkgroup", "servicegroup"};
    for (const auto& [n, call] : calls) {
        SCOPED_TRACE(n);
        // Emptied before the call, as the wait below ends as soon as answers holds something.
        answers.clear();
        ASSERT_TRUE(call());
        // The call's true only says that the command was queued. The answer reaches the handler
        // while events run.
        ASSERT_TRUE(sessiontest::RunEventsUntil([&] { return !answers.empty(); }));
        // The tag is 40960 + n, for example 40966 for SaveObjectsCallbackV5.
        EXPECT_EQ(answers[0].first, 10 * 4096 + n);
        const std::string verb = n < 5 ? "DOWNLOAD " : n < 10 ? "UPLOAD " : "ACTIVATE ";
        // Each verb covers four numbers in file order. For n = 8 the verb is UPLOAD and the index
        // 8 - 6 = 2, networkgroup; for n = 11 it is ACTIVATE and 11 - 10 = 1, hostgroup.
        EXPECT_EQ(answers[0].second, "CONFIG " + verb + files[(n < 5 ? n - 1 : n < 10 ? n - 6 : n - 10)]);
    }
}

} // namespace
