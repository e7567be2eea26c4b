// The object model against an emulated appliance that keeps what it is told:
// what the model creates, changes and deletes is what it lists again, in the
// command forms of several command versions; what the appliance refuses
// fails the call, and a value that cannot travel is refused by its field
// before anything of the change is sent.

#include "firewall/modules/src/model/OFWObjectV2List.h"
#include "firewall/modules/src/tests/HostileValues.h"
#include "firewall/modules/src/tests/SessionHarness.h"

#include "commonlib/ZelConfig.h"

#include <functional>
#include <vector>

namespace {

using sessiontest::ApplianceSessionTest;

// The parameter is the command version the emulated appliance speaks, so each test below runs once
// per version listed at the end. SetUp starts a new appliance for each run, so changes made by one
// test do not reach another.
class ObjectStoreTest : public ApplianceSessionTest, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override
    {
        StartStatefulAppliance(GetParam());
        TTavrikConfiguration().SetDynamicLoading(false);
        // Messages have to be on, because the test of refused values counts them and reads the
        // field name from them.
        session->EnableErrorMessages(true);
    }

    // The object lists read again from the appliance.
    TFWObjectV2List& Reread()
    {
        TFWObjectV2List& objects = session->GetObjectList();
        // Drops what the model holds, so that later answers come from the appliance and not from
        // the objects just edited. Tests look their objects up anew after this instead of using
        // pointers from before.
        objects.Reset();
        return objects;
    }

    // Keeps the order of the list, which sorts without case: "Global_dns" comes before "gw" and
    // "both" before "Global_core".
    static std::string Names(TFWObjectSortedList& list)
    {
        std::string names;
        for (int i = 0; i < list.GetCount(); ++i)
            names += (names.empty() ? "" : ",") + list.GetItem(i)->GetDisplayName();
        return names;
    }
};

// Follows objects through their life and reads the lists again between the steps, so that what is
// compared is what the appliance has stored.
TEST_P(ObjectStoreTest, CreatedRenamedAndDeletedObjectsAreListedAgain)
{
    TFWObjectV2List& objects = Reread();
    ASSERT_EQ(Names(objects.GetHosts().Items), "Global_dns,gw,web");
    // The new host is filled in first and reaches the appliance with Commit.
    TFWHostV2* db = objects.GetHosts().AddHost("db", false);
    db->SetAddress("10.0.0.7");
    db->SetComment("data base");
    ASSERT_TRUE(db->Commit()) << Trace();
    TFWNetworkV2* dmz = objects.GetNetworks().AddNetwork("dmz", false);
    dmz->SetAddress("192.168.1.0");
    dmz->SetMask("24");
    ASSERT_TRUE(dmz->Commit()) << Trace();
    // The group comes after the host and the network have been committed, because the appliance
    // refuses a member it does not know.
    TFWGroupV2* both = objects.GetGroups().AddGroup("both", false);
    ASSERT_TRUE(both->AddMember(*db));
    ASSERT_TRUE(both->AddMember(*dmz));
    ASSERT_TRUE(both->Commit()) << Trace();

    // A rename: the object under its new name joins the group, the old one leaves and goes.
    TFWObjectV2List& second = Reread();
    EXPECT_EQ(Names(second.GetGroups().FindByName("both", false)->GetMembers()), "db,dmz");
    // There are two hosts with the same address for a while, as the new one must exist before it
    // can take the old one's place in the group.
    TFWHostV2* renamed = second.GetHosts().AddHost("store", false);
    renamed->SetAddress("10.0.0.7");
    ASSERT_TRUE(renamed->Commit()) << Trace();
    TFWGroupV2* group = second.GetGroups().FindByName("both", false);
    ASSERT_TRUE(group->RemoveMember("db"));
    ASSERT_TRUE(group->AddMember(*renamed));
    ASSERT_TRUE(group->Commit()) << Trace();
    // Works without force only because the group has already let go of "db"; a member of a group
    // would be refused.
    ASSERT_TRUE(second.GetHosts().FindByName("db", false)->Delete(false)) << Trace();

    TFWObjectV2List& third = Reread();
    EXPECT_EQ(Names(third.GetHosts().Items), "Global_dns,gw,store,web");
    TFWHostV2* store = third.GetHosts().FindByName("store", false);
    EXPECT_EQ(store->GetAddress(), "10.0.0.7");
    // Objects that no step touched must still have their old values.
    EXPECT_EQ(third.GetHosts().FindByName("web", false)->GetComment(), "web server");
    EXPECT_EQ(Names(third.GetNetworks().Items), "dmz,lan");
    EXPECT_EQ(third.GetNetworks().FindByName("dmz", false)->GetMask(), "24");
    EXPECT_EQ(Names(third.GetGroups().Items), "both,Global_core,mixed,servers");
    EXPECT_EQ(Names(third.GetGroups().FindByName("both", false)->GetMembers()), "dmz,store");
    EXPECT_EQ(Names(third.GetGroups().FindByName("servers", false)->GetMembers()), "Global_core,lan,web");
}

// A plain Delete of a member fails and changes nothing. With force the appliance also takes the
// object out of its groups.
TEST_P(ObjectStoreTest, AnObjectInAGroupIsDeletedOnlyByForce)
{
    TFWObjectV2List& objects = Reread();
    TFWNetworkV2* lan = objects.GetNetworks().FindByName("lan", false);
    ASSERT_NE(lan, nullptr);
    EXPECT_FALSE(lan->Delete(false)) << "lan is a member of servers";
    EXPECT_EQ(Names(Reread().GetNetworks().Items), "lan");
    if (GetParam() < 3)
        return;   // "force=1" comes with command version 3
    TFWObjectV2List& again = Reread();
    // Asks which groups hold the object, which is what a caller needs to know before forcing the
    // deletion.
    const TFWObjectUsage usage = again.GetNetworks().FindByName("lan", false)->CheckUsage();
    EXPECT_EQ(usage.Groups.Lines(), std::vector<std::string>{"servers"});
    EXPECT_TRUE(again.GetNetworks().FindByName("lan", false)->Delete(true)) << Trace();
    TFWObjectV2List& after = Reread();
    EXPECT_EQ(after.GetNetworks().Count(), 0);
    // The group outlives its member and keeps the other two.
    EXPECT_EQ(Names(after.GetGroups().FindByName("servers", false)->GetMembers()), "Global_core,web");
}

// The same rules as for hosts and networks, on the service side: commit the member first, then the
// group, and delete a member only by force.
TEST_P(ObjectStoreTest, ServicesProtocolsAndServiceGroupsAreKeptToo)
{
    TFWObjectV2List& objects = Reread();
    ASSERT_EQ(Names(objects.GetServices().Items), "ftp,Global_dns,http");
    TFWServiceV2* rtp = objects.GetServices().AddService("rtp", false);
    // The two ports form a range, and the upper one is checked after reading it back.
    rtp->SetPort("1000");
    rtp->SetToPort("2000");
    rtp->SetProtocol(1);
    ASSERT_TRUE(rtp->Commit()) << Trace();
    TFWProtocolV2* esp = objects.GetProtocols().AddProtocol("esp", false);
    esp->SetProtocolNumber("50");
    ASSERT_TRUE(esp->Commit()) << Trace();
    TFWServiceGroupV2* voice = objects.GetServiceGroups().AddGroup("voice", false);
    ASSERT_TRUE(voice->AddMember(*rtp));
    ASSERT_TRUE(voice->Commit()) << Trace();

    TFWObjectV2List& again = Reread();
    EXPECT_EQ(Names(again.GetServices().Items), "ftp,Global_dns,http,rtp");
    TFWServiceV2* kept = again.GetServices().FindByName("rtp", false);
    EXPECT_EQ(kept->GetToPort(), "2000");
    EXPECT_EQ(kept->GetProtocol(), 1);
    EXPECT_EQ(again.GetProtocols().FindByName("esp", false)->GetProtocolNumber(), "50");
    EXPECT_EQ(Names(again.GetServiceGroups().FindByName("voice", false)->GetMembers()), "rtp");
    EXPECT_EQ(Names(again.GetServiceGroups().FindByName("webs", false)->GetMembers()), "Global_dns,http");
    EXPECT_FALSE(kept->Delete(false)) << "rtp is a member of voice";
    if (GetParam() < 3)
        return;
    EXPECT_TRUE(Reread().GetServices().FindByName("rtp", false)->Delete(true)) << Trace();
    // The group is still found after losing its one member; it is empty but not deleted.
    EXPECT_EQ(Names(Reread().GetServiceGroups().FindByName("voice", false)->GetMembers()), "");
}

// A refusal must come before anything is sent, since a change made of several commands would
// otherwise be left half done on the appliance.
TEST_P(ObjectStoreTest, HostileValuesAreRefusedByFieldAndQuotedValuesTravelWhole)
{
    using Edit = std::function<bool(TFWObjectV2List&, const std::string&)>;
    struct Field {
        const char* key; // named by the refusal
        Edit send;
    };
    // Fields whose values travel as bare words. They are tried with a different set of values than
    // the quoted fields below, where blanks and signs are allowed.
    std::vector<Field> words = {
        { "Name", [](TFWObjectV2List& o, const std::string& v) { return o.GetGroups().AddGroup(v, false)->Commit(); } },
        { "Member",
            [](TFWObjectV2List& o, const std::string& v) {
                TFWGroupV2* group = o.GetGroups().AddGroup("fresh", false);
                // The group's name and its first member are fine and only the second member is
                // not. Neither the group nor "web" may be sent before the refusal.
                return group->AddMember(*o.GetHosts().FindByName("web", false))
                    && group->AddMember(*o.GetHosts().AddHost(v, false)) && group->Commit();
            } },
    };
    // A range as the appliance listed it, deleted.
    words.push_back({ "Name", [](TFWObjectV2List& o, const std::string& v) {
                         TFWRangeV2* range = o.GetRanges().AddRange(v, false);
                         range->State = fwsUNCHANGED;
                         return range->Delete(false);
                     } });
    // Usage can be asked from command version 3 on, so version 2 leaves this field out.
    if (GetParam() >= 3)
        words.push_back({ "Name", [](TFWObjectV2List& o, const std::string& v) {
                             // CheckUsage gives no success flag, so the edit returns false itself.
                             // What counts in this case is that nothing was sent and that the
                             // message names the field.
                             o.GetHosts().AddHost(v, false)->CheckUsage();
                             return false;
                         } });
    // Of the versions tested, 5 and 2 include this field.
    if (GetParam() < 8)
        words.push_back({ "Analyser", [](TFWObjectV2List& o, const std::string& v) {
                             TFWServiceV2* service = o.GetServices().AddService("probe", false);
                             service->SetPort("8080");
                             service->SetPlugin(v);
                             return service->Commit();
                         } });
    const Field quoted[] = {
        { "Comment",
            [](TFWObjectV2List& o, const std::string& v) {
                TFWHostV2* host = o.GetHosts().AddHost("db", false);
                // A valid address, so that the comment is the one thing that can be refused.
                host->SetAddress("10.0.0.7");
                host->SetComment(v);
                return host->Commit();
            } },
        { "Name",
            [](TFWObjectV2List& o, const std::string& v) {
                TFWHostV2* host = o.GetHosts().AddHost(v, false);
                host->SetAddress("10.0.0.7");
                return host->Commit();
            } },
    };
    // A fatal check in here ends just this call, and the loop over fields and values goes on.
    auto refused = [&](const Field& field, const std::string& value) {
        TFWObjectV2List& objects = Reread();
        ASSERT_EQ(Names(objects.GetHosts().Items), "Global_dns,gw,web");
        // Touches the lists an edit will use, so that any commands needed to read them are sent
        // before the mark and are not taken for part of the change.
        objects.GetGroups().Count();
        objects.GetRanges().Count();
        objects.GetServices().Count();
        // Commands received from here on belong to the edit, and there must be none.
        size_t mark = Received().size();
        ui.messages.clear();
        EXPECT_FALSE(field.send(objects, value));
        EXPECT_EQ(ReceivedSince(mark), std::vector<std::string> {});
        // Exactly one message: none would leave the user without a reason, and several would
        // report the same value repeatedly. The check is fatal because the first message is read
        // next.
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_TRUE(hostile::NamesField(ui.messages[0].text, field.key));
    };
    hostile::ForEach(words, hostile::Words(true), refused);
    hostile::ForEach(quoted, hostile::Quoted(), refused);
    // Blanks, "=" and "," stay inside a quoted comment and read back whole.
    ASSERT_TRUE(quoted[0].send(Reread(), "data, main=2")) << Trace();
    EXPECT_EQ(Reread().GetHosts().FindByName("db", false)->GetComment(), "data, main=2");
}

// Shows that the emulated appliance is strict, without which the successful commits in the other
// tests would prove little.
TEST_P(ObjectStoreTest, UnknownCommandsAndMalformedValuesAreRefused)
{
    // Each line has one thing wrong: an unknown action, an address part of 300, an unknown
    // argument, a name already taken, a mask above 32, a member that does not exist, a host in a
    // service group, a protocol number above 255, a quote left open, and no known command at all.
    const char* lines[] = {
        "CONFIG OBJECT HOST FROBNICATE name=web",
        "CONFIG OBJECT HOST NEW name=\"bad\" ip=10.0.0.300",
        "CONFIG OBJECT HOST NEW name=\"bad\" ip=10.0.0.3 colour=FF0000",
        "CONFIG OBJECT HOST NEW name=\"web\" ip=10.0.0.3",
        "CONFIG OBJECT NETWORK NEW name=\"wide\" ip=10.0.0.0 mask=33",
        "CONFIG OBJECT GROUP ADDTO group=servers node=nothing",
        "CONFIG OBJECT SERVICEGROUP ADDTO group=webs node=web",
        "CONFIG OBJECT PROTOCOL NEW name=\"big\" protonumber=300",
        "CONFIG OBJECT HOST NEW name=\"open",
        "NO SUCH COMMAND",
    };
    for (const char* line : lines) {
        SCOPED_TRACE(line);
        EXPECT_FALSE(session->ExecuteCommand(line, nullptr));
    }
    // None of the refused lines may have left a host behind.
    EXPECT_EQ(Names(Reread().GetHosts().Items), "Global_dns,gw,web");
}

// The versions are chosen on both sides of the branches above: 2 lacks forced deletion and the
// usage check, 5 and 2 have the "Analyser" field, and 8 and 9 do not. The name generator makes a
// failure show as "version5" and not as an index.
INSTANTIATE_TEST_SUITE_P(CommandVersions, ObjectStoreTest, ::testing::Values(9, 8, 5, 2),
                         [](const auto& info) { return "version" + std::to_string(info.param); });

} // namespace
