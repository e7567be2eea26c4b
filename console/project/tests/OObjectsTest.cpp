/*
 * Checks the project's object model: the tables of kinds and names, attribute lists, clients with
 * their status, client lists, and links between entities. Clients keep much of their data as named
 * text attributes, and the typed getters parse these at each call, so several tests set an
 * attribute and read it back through a getter. Lists hold bare pointers to entities that are
 * mostly owned elsewhere, and the tests on freeing, merging and linking pin down who frees what.
 * Status counters depend on the order of calls, so their tests read as one sequence.
 */
#include "console/project/OObjects.h"

#include "commonlib/Format.h"
#include "commonlib/MessageTable.h"
#include "firewall/modules/src/DefFirewall.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(OObjects, KindTable)
{
    struct Case {
        int kind;
        TEntityCategory category;
        bool managed;
    };
    // The category and the managed set are independent: kinds 0, 10 and 36 share a category, but
    // kind 10 is not managed.
    const Case cases[] = {
        {1, ecTavrik, true},     {0, ecOther, true},     {36, ecOther, true},   {10, ecOther, false},
        {34, ecOther, false},    {19, ecComputer, false}, {23, ecComputer, false}, {27, ecNetwork, false},
        {30, ecHardware, false}, {32, ecOther, false},   {42, ecOther, false},  {58, ecTavrik, true},
        {59, ecOther, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        EXPECT_EQ(KindCategory(c.kind), c.category);
        EXPECT_EQ(KindInSet(c.kind, ManagedApplianceKinds), c.managed);
    }
    EXPECT_EQ(KindCountInSet(ManagedApplianceKinds), 40);
    EXPECT_EQ(KindCountInSet(CategoryKinds[ecMany]), 0);
    // The set has bits above the last kind too. Counting must stop at ordinal 59, or the full set
    // would give more than 60.
    EXPECT_EQ(KindCountInSet(~TKindSet(0)), 60);   // only the ordinals 0 to 59 count
}

TEST(OObjects, KindsFromNames)
{
    struct Case {
        const char* text;
        int kind;
    };
    // Names match without regard to case, and more than one spelling can lead to the same kind, as
    // both forms of topology give 32. An empty or unknown name falls back to 59.
    const Case cases[] = {
        {"Topologie", 32},  {"topology", 32}, {"Relayer", 19}, {"relayer laptop", 20}, {"Hub/Switch", 27},
        {"Nothing", 59},    {"", 59},         {"TVU120 W", 14},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(KindFromStoredName(c.text), c.kind);
    }
    EXPECT_EQ(KindFromDisplayName(KindDisplayName(41)), 41);
    EXPECT_EQ(CategoryFromName("network"), ecNetwork);
    // An unknown category name is not reported: it silently becomes ecTavrik.
    EXPECT_EQ(CategoryFromName("unknown"), ecTavrik);

    EXPECT_EQ(KindFromProductModel("TVU70"), 11);
    EXPECT_EQ(KindFromProductModel("tvu70-w"), 12);        // the wireless edition's own kind
    EXPECT_EQ(KindFromProductModel("TVM200-W"), 51);       // a model without a wireless kind keeps its own
    EXPECT_EQ(KindFromProductModel("TVX30000"), 58);
    // An unknown product model gives 0, not the 59 that an unknown stored name gives, so the two
    // lookups need different checks.
    EXPECT_EQ(KindFromProductModel("unknown"), 0);
    EXPECT_EQ(LinkTypeFromColor({223, 177, 83}), ltWifi);
    // A colour that belongs to no known link type makes the link custom.
    EXPECT_EQ(LinkTypeFromColor({1, 2, 3}), ltCustom);
}

TEST(OObjects, AttributesCompareTrimmedNamesWithoutCase)
{
    TAttributList list;
    // The name is trimmed when stored. The second call finds it despite the other case, so it
    // replaces the value and keeps the first spelling.
    list.SetValue(" Serial ", "A1");
    list.SetValue("serial", "B2");
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.GetItem(0)->Name, "Serial");
    EXPECT_EQ(list.GetValue("SERIAL", "x"), "B2");
    EXPECT_EQ(list.GetValue("Model", "x"), "x");
    EXPECT_EQ(list.IndexOfName("  serial"), 0);

    TAttributList other;
    // Assign copies the items, so the changes to one list below do not reach the other.
    other.Assign(list);
    EXPECT_FALSE(list.Differs(other));
    other.SetValue("GMTDate", "2026-01-01");
    list.SetValue("GMTDate", "2025-01-01");
    EXPECT_FALSE(list.Differs(other));   // the appliance date always changes
    other.SetValue("serial", "b2");
    EXPECT_FALSE(list.Differs(other));   // values compare without case
    other.SetValue("Serial", "C3");
    EXPECT_TRUE(list.Differs(other));
    other.SetValue("Serial", "B2");
    other.SetValue("Model", "M");
    // Serial is equal again, so the extra Model alone makes the lists differ.
    EXPECT_TRUE(list.Differs(other));
    other.Remove("Model");
    list.Remove("Serial");
    list.SetValue("Firmware", "9.1");
    // Both lists hold GMTDate and one more item, Serial in one and Firmware in the other, so
    // comparing counts is not enough.
    EXPECT_TRUE(list.Differs(other));    // same count, one missing
}

TEST(OObjects, NewClientAndItsAttributes)
{
    TClient client("fw");
    EXPECT_EQ(client.ObjectType(), 1);
    EXPECT_EQ(client.GetFirmwareVersion().GetAsString(), "0.0.0.0");
    EXPECT_EQ(client.GetCommandVersion(), 0);
    // -1 marks a check that has not been made, while 0 would be a date.
    EXPECT_EQ(client.SuperviseFirewallCheckDate, -1.0);
    EXPECT_TRUE(client.MonitoringOn);
    EXPECT_EQ(client.Status.SecurityStatus(), "0/100");
    EXPECT_EQ(client.GetBranding(), 0);

    client.Attributs().SetValue("CommandVersion", "seven");
    // A command version that is not a number reads as 0, the same as an absent one.
    EXPECT_EQ(client.GetCommandVersion(), 0);
    client.Attributs().SetValue("Branch", "Export1");
    client.Attributs().SetValue("Firmware", "8.0.2");
    // The same branch name gives 3 at firmware 8.0.2 and 6 at 8.0.3, so the result depends on both
    // attributes.
    EXPECT_EQ(client.GetBranch(), 3);
    client.Attributs().SetValue("Firmware", "8.0.3");
    EXPECT_EQ(client.GetBranch(), 6);   // generic from 8.0.3 on
    client.Attributs().SetValue("OEM", "Someone");
    // An absent OEM gives branding 0, but an unknown one throws, so callers must be ready for the
    // exception.
    EXPECT_THROW(client.GetBranding(), EConvertError);

    EXPECT_FALSE(client.CanConnect());   // no address
    client.SetAddress("10.0.0.1");
    EXPECT_TRUE(client.CanConnect());
    client.SetObjectType(kKindVpnClient);
    // The address alone is not enough: a VPN client cannot be connected to even when it has one.
    EXPECT_FALSE(client.CanConnect());
}

TEST(OObjects, HighAvailabilityState)
{
    // The HA attributes hold message texts, not codes, so the test takes them from the same
    // message table that the state is compared with.
    const TGlobalTranslationContainer& m = GlobalTranslationContainer();
    struct Case {
        int ha, status;   // message numbers, 0: absent
        uint8_t state;
    };
    // The error message adds hsError only when the state is available; with an unavailable one it
    // adds nothing.
    const Case cases[] = {
        {1473, 1483, hsAvailable | hsOn}, {1472, 1484, hsUnavailable | hsOff}, {1473, 2265, hsAvailable | hsError},
        {1472, 2265, hsUnavailable},      {0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ha);
        TClient client("fw");
        if (c.ha)
            client.Attributs().SetValue("HA", m.GetMessage(c.ha));
        if (c.status)
            client.Attributs().SetValue("HA Status", m.GetMessage(c.status));
        EXPECT_EQ(client.GetHAState(), c.state);
    }
}

TEST(OObjects, AlarmCountersAndStatusTexts)
{
    TClientStatus status;
    // The counters need a known boot date to count from; the end of this sequence shows the result
    // without one.
    status.BootDate = 46000.5;
    status.SetCurrentMajorId(10);
    EXPECT_EQ(status.NewMajorAlarms(), 0);   // first identifier: the reference
    status.SetCurrentMajorId(15);
    // Identifiers run upwards, so the count is the current one less the reference: 15 - 10 = 5.
    EXPECT_EQ(status.NewMajorAlarms(), 5);
    EXPECT_EQ(status.UnackedMajorAlarms(), 5);
    // An identifier below the earlier ones means the appliance started its numbering again. It
    // becomes the new reference, or the difference would be negative.
    status.SetCurrentMajorId(3);             // numbering restarted
    EXPECT_EQ(status.MajorReference(), 3);
    EXPECT_EQ(status.NewMajorAlarms(), 0);
    EXPECT_EQ(status.UnackedMajorAlarms(), 0);
    status.SetCurrentMajorId(9);
    // The identifier 9 stands 6 above the reference 3; acknowledging moves the mark up to it, so
    // nothing is left open.
    status.Acknowledge();
    EXPECT_EQ(status.UnackedMajorAlarms(), 0);
    status.Reset();
    EXPECT_EQ(status.UnackedMajorAlarms(), 0);   // no reference: nothing unacknowledged
    status.SetCurrentMinorId(4);
    status.BootDate = 0;
    status.SetCurrentMinorId(8);
    EXPECT_EQ(status.UnackedMinorAlarms(), 0);   // unknown boot date

    struct Case {
        const char* text;
        int32_t level;
        TStatusDetail detail;
    };
    // The detail is the rounded percentage and then the level: 3 of 7 is 42.86, so 43. The level
    // alone is still read when the total is zero, negative or followed by a third part, but the
    // detail is then zero. Without a slash both are zero.
    const Case cases[] = {
        {"3/7", 3, {43, 3}}, {"/7", 0, {0, 0}}, {"12", 0, {0, 0}}, {"x/4", 0, {0, 0}},
        {"2/0", 2, {0, 0}},  {"1/2/3", 1, {0, 0}}, {"5/-1", 5, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        status.SetSecurityStatus(c.text);
        EXPECT_EQ(status.SecurityLevel(), c.level);
        EXPECT_EQ(ParseStatusDetail(c.text), c.detail);
    }
}

// Supplies a client list tied to a model list, and clients that differ only in the fields the
// lookups use.
struct ClientFixture : ::testing::Test {
    // Sets the fields before adding the client to the list. The fixture owns the client, and the
    // pointer returned stays valid because the vector holds unique_ptrs, not the clients
    // themselves.
    TClient* Make(const char* name, const char* address, const char* serial, double date)
    {
        owned.push_back(std::make_unique<TClient>(name));
        TClient* client = owned.back().get();
        client->SetAddress(address);
        client->SetSerial(serial);
        client->LastGetInfosDate = date;
        list.Add(client);
        return client;
    }
    // Must be declared before the list, which is given its address.
    TFirewallModelList models;
    TClientList list{&models};
    std::vector<std::unique_ptr<TClient>> owned;
};

TEST_F(ClientFixture, LookUps)
{
    TClient* a = Make("fw", "10.0.0.1", "S1", 1);
    TClient* b = Make("FW", "10.0.0.2", "S1", 3);
    TClient* c = Make("fw", "10.0.0.3", "S2", 3);
    a->ID = 4;
    // With false the first match in list order wins; with true, as below, the one whose
    // information was collected last. Both b and c have date 3, so b, added earlier, is taken.
    EXPECT_EQ(list.FindByName("Fw", false), a);
    EXPECT_EQ(list.FindByName("fw", true), b);   // latest collection, first of equals
    EXPECT_EQ(list.FindByName("none", true), nullptr);
    EXPECT_EQ(list.FindByAddress("10.0.0.3", false), c);
    EXPECT_EQ(list.FindBySerial("s1", true), b);
    // A match on both serial and address beats a newer client that has only the serial.
    EXPECT_EQ(list.FindBySerialAndAddress("S1", "10.0.0.1", true), a);
    // When the address matches nobody, the serial alone decides, and the flag picks among its
    // clients as in the other lookups.
    EXPECT_EQ(list.FindBySerialAndAddress("S1", "10.9.9.9", false), a);   // one of the serial's
    EXPECT_EQ(list.FindBySerialAndAddress("S1", "", true), b);
    // The address alone is not enough: without the serial nothing is found.
    EXPECT_EQ(list.FindBySerialAndAddress("S9", "10.0.0.1", true), nullptr);
    EXPECT_EQ(list.FindByID(4), a);
    EXPECT_EQ(list.FindByID(5), nullptr);
    std::vector<TClient*> found;
    EXPECT_TRUE(list.ListBySerial("S1", found));
    EXPECT_EQ(found, (std::vector<TClient*>{a, b}));
    EXPECT_FALSE(list.ListByAddress("10.1.1.1", found));
    a->SetLogin("Admin");
    EXPECT_EQ(list.FindByLogin("10.0.0.1", "admin"), a);

    // The result tells whether something changed, so repeating the same call gives false.
    EXPECT_TRUE(list.SetSerialForAddress("10.0.0.2", "S7"));
    EXPECT_FALSE(list.SetSerialForAddress("10.0.0.2", "S7"));
    EXPECT_EQ(b->GetSerial(), "S7");
}

TEST_F(ClientFixture, ProductModelsFollowTheProjectList)
{
    TClient* a = Make("a", "", "", 0);
    a->Attributs().SetValue("ProductModel", "TVS20");
    TClient* b = Make("b", "", "", 0);   // added before it had a model
    b->Attributs().SetValue("ProductModel", "TVM100");
    // Models are collected when a client is added, and Make adds it before the attribute is set,
    // so the list is still empty.
    EXPECT_EQ(models.Count(), 0);
    // The second argument makes this client ghosted.
    TClient other("c", true);
    other.Attributs().SetValue("ProductModel", "TV50");
    TClientList extra;
    extra.Add(a);
    extra.Add(&other);
    list.Merge(extra, false, true);   // a is in already, the ghosted client skipped
    EXPECT_EQ(list.Count(), 2);
    // The merge collects the models of the clients already in the list too, sorted by name: TVM100
    // comes first although its client was added second.
    EXPECT_EQ(models.Names(), (std::vector<std::string>{"TVM100", "TVS20"}));
    // With the last argument false the ghosted client is taken as well, and its model becomes the
    // third.
    list.Merge(extra, false, false);
    EXPECT_EQ(list.Count(), 3);
    EXPECT_EQ(models.Count(), 3);
}

TEST(OObjects, LinksOnBothEnds)
{
    auto a = std::make_unique<TCockpitStation>("a");
    auto b = std::make_unique<TEntity>(26, "router");
    // Linking the same pair again, even from the other end, adds nothing. Both entities hold the
    // very same link object, as the pointer comparisons below show.
    a->Link(b.get());
    b->Link(a.get());
    EXPECT_EQ(a->Links().Count(), 1);
    EXPECT_EQ(b->Links().Count(), 1);
    EXPECT_TRUE(b->IsLinked(a.get()));
    EXPECT_EQ(b->Links().FindByDestination(b.get()), a->Links().GetItem(0));
    EXPECT_EQ(b->Links().FindByObject(a.get()), a->Links().GetItem(0));
    // Unlinking from one end clears both, whichever end made the link.
    b->Unlink(a.get());
    EXPECT_EQ(a->Links().Count(), 0);
    EXPECT_EQ(b->Links().Count(), 0);

    auto c = std::make_unique<TEntity>(31, "note");
    a->Link(c.get());
    b->Link(c.get());
    // The entity's destructor has to remove its links from the other ends, or a and b would keep
    // pointers to freed memory.
    c.reset();   // a freed entity leaves no link behind
    EXPECT_EQ(a->Links().Count(), 0);
    EXPECT_EQ(b->Links().Count(), 0);
}

TEST(OObjects, FreeByCategoriesKeepsTheCategoriesAsked)
{
    TClient client("fw");
    TClient older("old");
    older.SetObjectType(0);   // an older model: in no category
    TEntityList list;
    list.Add(&client);
    list.Add(&older);
    // These four entities have no other owner: the call below must free them. The two clients are
    // on the stack and must survive it, since freeing them would be an error.
    list.Add(new TCockpitStation("station"));
    list.Add(new TEntity(26, "router"));
    list.Add(new TEntity(kKindNote, "note"));
    list.Add(new TTopologyEntity("placeholder"));
    // The argument is a mask with one bit for each category to keep, not a category number.
    list.FreeByCategories(1u << ecTavrik);
    EXPECT_EQ(list.Items(), (std::vector<TEntity*>{&client, &older}));
}

TEST(OObjects, PropertiesMacrosAndDump)
{
    TClient client("fw");
    // Names match without regard to case, and each value comes in as text that is converted to the
    // property's own type.
    for (const auto& [name, value] : std::vector<std::pair<const char*, const char*>>{
             {"password", "secret"}, {"Serial", "S9"}, {"CUSTOM2", "c2"}, {"SuperviseFirewallValidBackup", "1"},
             {"MonitoringOn", "false"}, {"SuperviseFirewallCheckDate", "46000.25"}, {"City", "Lyon"}})
        EXPECT_TRUE(client.SetProperty(name, value)) << name;
    // An unknown name is reported by the result, while a known name with a value that does not
    // convert throws.
    EXPECT_FALSE(client.SetProperty("Unknown", "x"));
    EXPECT_THROW(client.SetProperty("MonitoringOn", "perhaps"), EConvertError);
    EXPECT_TRUE(client.SuperviseFirewallValidBackup);
    EXPECT_FALSE(client.MonitoringOn);
    EXPECT_EQ(client.SuperviseFirewallCheckDate, 46000.25);
    EXPECT_EQ(client.GetSerial(), "S9");
    EXPECT_EQ(client.GetPropertyNames().Count(), 20);

    EXPECT_EQ(client.GetMacroValue("$password$", "-"), "secret");
    EXPECT_EQ(client.GetMacroValue("$Custom2$", "-"), "c2");
    EXPECT_EQ(client.GetMacroValue("$CITY$", "-"), "Lyon");
    // In a macro a true flag reads "-1" and a false one "0", not the "1" or "false" accepted when
    // setting it.
    EXPECT_EQ(client.GetMacroValue("$SuperviseFirewallValidBackup$", "-"), "-1");
    EXPECT_EQ(client.GetMacroValue("$MonitoringOn$", "-"), "0");
    // An unknown macro gives the second argument back.
    EXPECT_EQ(client.GetMacroValue("$OTHER$", "-"), "-");

    TEntityList list;
    list.Add(&client);
    TStringList lines;
    list.Debug(0, lines);
    const std::string text = lines.Text();
    // The dump is meant for reading and passing on, so the password must appear as a fixed mask
    // and nowhere in plain form.
    EXPECT_EQ(text.find("secret"), std::string::npos);
    EXPECT_NE(text.find("__ Password ________ `*****`"), std::string::npos) << text;
    // The heading is filled with dashes to 80 characters.
    EXPECT_EQ(lines[0].size(), 80u);
    EXPECT_EQ(lines[0].rfind("TEntityList.Debug  ---", 0), 0u);
}

TEST(OObjects, ClearAndAssign)
{
    TClient source("fw");
    source.SetAddress("10.0.0.1");
    source.SetPassword("pw");
    source.City = "Rome";
    source.SetTaskFlag(3, true);
    source.ModifiedFiles.Add("filter");
    source.SetObjectType(13);
    source.Attributs().SetValue("Serial", "S1");
    // Created as ghosted, to show that Assign leaves this flag as it was in the target while
    // replacing the name, kind, attributes and modified files.
    TClient copy("other", true);
    copy.Assign(source);
    EXPECT_EQ(copy.Name(), "fw");
    EXPECT_EQ(copy.ObjectType(), 13);
    EXPECT_EQ(copy.City, "Rome");
    EXPECT_EQ(copy.GetSerial(), "S1");
    EXPECT_EQ(copy.ModifiedFiles.Count(), 1);
    EXPECT_TRUE(copy.Ghosted);
    EXPECT_FALSE(copy.GetTaskFlag(3));   // task flags are not copied

    // Clear empties the name, password and task flags but is not a full reset, so a cleared client
    // can still be reached.
    source.Clear();
    EXPECT_EQ(source.Name(), "");
    EXPECT_EQ(source.Password(), "");
    EXPECT_EQ(source.Address(), "10.0.0.1");   // kept
    EXPECT_FALSE(source.GetTaskFlag(3));

    TTopologyEntity placeholder("p");
    placeholder.TopologyID = 4;
    TTopologyEntity other("q");
    other.Assign(placeholder);
    EXPECT_EQ(other.TopologyID, 4);
    other.Clear();
    // -1 means no topology, so Clear must not leave 0, which could pass for an identifier.
    EXPECT_EQ(other.TopologyID, -1);
}

} // namespace
