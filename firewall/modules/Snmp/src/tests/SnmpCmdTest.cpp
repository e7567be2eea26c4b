// The SNMP agent commands against the stateful emulator: the settings read
// (with the algorithm defaults), only the differences sent in order with the
// activation always last, the version rules of the v3 user and the alarm
// forwarding, the required reads, and values that cannot add arguments,
// refused by their field.

#include "firewall/modules/Snmp/src/OSnmpCmd.h"
#include "firewall/modules/Snmp/src/tests/SnmpFixture.h"
#include "firewall/modules/src/tests/HostileValues.h"

#include <functional>

namespace {

using snmptest::SnmpTest;

// The emulator answers from the fixture's text, so the values expected here are those of kSnmp.
// Three versions are tried because the reads sent and the alarm settings depend on the command
// set.
TEST_F(SnmpTest, LoadReadsTheSettingsTheTrapsAndFromVersion7TheAlarms)
{
    for (int version : {5, 6, 7}) {
        SCOPED_TRACE(version);
        StartSnmpAppliance(version);
        TSnmpCmd command(session.get());
        TSnmpProperty p;
        ASSERT_TRUE(command.Load(p)) << Trace();
        // The comparison is exact: the general settings first, then the trap lists by version. An
        // extra, missing or reordered read fails it.
        std::vector<std::string> sent{"CONFIG SNMP SHOW", "CONFIG SNMP TRAP V1 SHOW", "CONFIG SNMP TRAP V2 SHOW",
                                      "CONFIG SNMP TRAP V3 SHOW"};
        // Alarm forwarding is read from command set 7 on, and it sits in the log configuration,
        // hence a CONFIG LOG command.
        if (version > 6)
            sent.push_back("CONFIG LOG SHOW");
        // ReceivedSince moves mark on to the end of what it returns, so a later call sees new
        // lines alone.
        EXPECT_EQ(ReceivedSince(mark), sent);
        EXPECT_TRUE(p.Enabled);
        EXPECT_FALSE(p.AuthTrapEnabled);
        EXPECT_EQ(p.Community, "pub lic");
        EXPECT_EQ(p.UserName, "monitor");
        EXPECT_EQ(p.AuthType, "MD5"); // none given
        // The fixture gives no PrivType for the user either. A missing one loads as AES even with
        // version 5, where the window shows DES instead.
        EXPECT_EQ(p.PrivType, "AES");
        EXPECT_EQ(p.PrivPass, "priv-pass-1");
        EXPECT_EQ(p.Location, "Server room 2");
        EXPECT_EQ(p.Contact, "noc@example.net");
        ASSERT_EQ(p.TrapsV1.Count(), 2u);
        EXPECT_EQ(*p.TrapsV1.Items(1), (TtrapV1Property{"nms2", "traps2", 1162}));
        // An index past the end yields null rather than failing; with two v1 traps the valid
        // indexes are 0 and 1.
        EXPECT_EQ(p.TrapsV1.Items(2), nullptr);
        ASSERT_EQ(p.TrapsV2.Count(), 1u);
        EXPECT_EQ(*p.TrapsV2.Items(0), (TtrapV2Property{"nms3", "traps3", 162}));
        ASSERT_EQ(p.TrapsV3.Count(), 1u);
        EXPECT_EQ(*p.TrapsV3.Items(0), (TtrapV3Property{"nms4", 162, "SHA", "trap-auth-1", "watcher", "80001F8880",
                                                        "authPriv", "DES", "trap-priv-1"}));
        // With versions 5 and 6 this stays false although the fixture has state=1 under [SnmpZEL],
        // because nothing read it.
        EXPECT_EQ(p.ZelAlarms, version > 6);
        EXPECT_FALSE(p.ZelSendMinor);
        // Reference is the baseline for the differences. Right after a load it has to equal the
        // loaded settings, or untouched settings would count as edits.
        EXPECT_EQ(command.Reference(), p);
        // The next round starts its own appliance, so the running one is ended here. GoogleTest
        // calls TearDown once more after the body, so it has to bear a second call.
        TearDown();
    }
}

// Each case loads, edits, applies and compares the exact lines, then reads the appliance back
// through a second command object. The reread is adjusted only where a value was not sent.
TEST_F(SnmpTest, ApplySendsOnlyTheDifferencesThenTheActivation)
{
    struct Case {
        const char* what;
        int version;
        std::function<void(TSnmpProperty&)> edit;
        std::vector<std::string> sent;
    };
    // Trap destinations are keyed by host: a new port on nms1 is one MODIFY, while another host
    // name is a REMOVE of the old and an ADD of the new. With no edit at all the activation is
    // still sent.
    const Case cases[] = {
        {"nothing", 7, [](TSnmpProperty&) {}, {"CONFIG SNMP ACTIVATE"}},
        {"v1 port", 5, [](TSnmpProperty& p) { p.TrapsV1.Items(0)->Port = 2162; },
         {"CONFIG SNMP TRAP V1 MODIFY host=nms1 community=\"traps1\" Port=2162", "CONFIG SNMP ACTIVATE"}},
        {"v1 host", 5,
         [](TSnmpProperty& p) {
             p.TrapsV1.Delete(0);
             p.TrapsV1.Add({"nms9", "traps1", 162});
         },
         {"CONFIG SNMP TRAP V1 REMOVE host=nms1", "CONFIG SNMP TRAP V1 ADD host=nms9 community=\"traps1\" Port=162",
          "CONFIG SNMP ACTIVATE"}},
        {"state, community, system, auth trap", 6,
         [](TSnmpProperty& p) {
             // Only the contact changes, yet the SYSTEM line repeats the location because one
             // command carries both. An emptied community is sent as an empty quoted value instead
             // of being left out.
             p.Enabled = false;
             p.Community = "";
             p.Contact = "ops team";
             p.AuthTrapEnabled = true;
         },
         {"CONFIG SNMP STATE off", "CONFIG SNMP ACCESS COMMUNITY community=\"\"",
          "CONFIG SNMP SYSTEM location=\"Server room 2\" contact=\"ops team\"", "CONFIG SNMP TRAP AUTH on",
          "CONFIG SNMP ACTIVATE"}},
        {"v3 user with privacy, version 5", 5, [](TSnmpProperty& p) { p.AuthType = "SHA"; },
         {"CONFIG SNMP ACCESS USERV3 username=monitor authtype=SHA AuthPass=\"auth-pass-1\" PrivPass=\"priv-pass-1\"",
          "CONFIG SNMP ACTIVATE"}},
        {"v3 user with privacy, version 6", 6, [](TSnmpProperty& p) { p.PrivType = "DES"; },
         {"CONFIG SNMP ACCESS USERV3 username=monitor authtype=MD5 AuthPass=\"auth-pass-1\" PrivType=DES "
          "PrivPass=\"priv-pass-1\"",
          "CONFIG SNMP ACTIVATE"}},
        {"v3 user without privacy", 6, [](TSnmpProperty& p) { p.PrivPass = ""; },
         {"CONFIG SNMP ACCESS USERV3 username=monitor authtype=MD5 AuthPass=\"auth-pass-1\"", "CONFIG SNMP ACTIVATE"}},
        {"v3 user removed", 6, [](TSnmpProperty& p) { p.AuthPass = ""; },
         {"CONFIG SNMP ACCESS USERV3 CLEAR", "CONFIG SNMP ACTIVATE"}},
        {"v3 traps by level", 6,
         [](TSnmpProperty& p) {
             // Both traps have all their fields filled. At authNoPriv the privacy fields must not
             // appear in the line, and at noAuthNoPriv the authentication fields drop out as well.
             p.TrapsV3.Add({"nms5", 162, "MD5", "trap-auth-2", "w2", "80001F8881", "authNoPriv", "AES", "x-priv"});
             p.TrapsV3.Add({"nms6", 10162, "MD5", "x-auth", "w3", "80001F8882", "noAuthNoPriv", "AES", "x-priv"});
         },
         {"CONFIG SNMP TRAP V3 ADD host=nms5 Port=162 SecurityName=w2 engineID=80001F8881 SecurityLevel=authNoPriv "
          "authtype=MD5 AuthPass=\"trap-auth-2\"",
          "CONFIG SNMP TRAP V3 ADD host=nms6 Port=10162 SecurityName=w3 engineID=80001F8882 "
          "SecurityLevel=noAuthNoPriv",
          "CONFIG SNMP ACTIVATE"}},
        {"remove one, add another", 5,
         [](TSnmpProperty& p) {
             // The list holds one trap before and after, so a comparison by position would give a
             // MODIFY. Matching by host gives a REMOVE of nms3 and an ADD of nms7.
             p.TrapsV2.Delete(0);
             p.TrapsV2.Add({"nms7", "t7", 162});
         },
         {"CONFIG SNMP TRAP V2 REMOVE host=nms3", "CONFIG SNMP TRAP V2 ADD host=nms7 community=\"t7\" Port=162",
          "CONFIG SNMP ACTIVATE"}},
        {"alarm forwarding, version 7", 7,
         [](TSnmpProperty& p) {
             // The forwarding lines follow the SNMP activation and need a CONFIG LOG ACTIVATE of
             // their own. The zel state is already on; its line repeats state=1 although just
             // SendMinor goes from 0 to 1.
             p.ZelSendMinor = true;
             p.SysEventAlarms = true;
         },
         {"CONFIG SNMP ACTIVATE", "CONFIG LOG COMMUNICATION SNMP event=zel state=1 SendMinor=1",
          "CONFIG LOG COMMUNICATION SNMP event=sysevent state=1 SendMinor=0", "CONFIG LOG ACTIVATE"}},
        {"alarm forwarding, version 6", 6, [](TSnmpProperty& p) { p.SysEventAlarms = true; },
         {"CONFIG SNMP ACTIVATE"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StartSnmpAppliance(c.version);
        TSnmpCmd command(session.get());
        // Loaded moves mark past the lines of the load, so the comparison below sees what Apply
        // sent and nothing else.
        TSnmpProperty edited = Loaded(command);
        c.edit(edited);
        EXPECT_TRUE(command.Apply(edited)) << Trace();
        EXPECT_EQ(ReceivedSince(mark), c.sent);
        // What the appliance holds now reads back as edited.
        TSnmpCmd again(session.get());
        // A new command object has no baseline yet, so these values come from the appliance and
        // not from what Apply remembered.
        TSnmpProperty reread;
        ASSERT_TRUE(again.Load(reread)) << Trace();
        // What was not sent reads back as the appliance's default or as before.
        if (c.version < 6)
            reread.PrivType = edited.PrivType; // not sent below command set 6
        // PrivType travels with the user's privacy passphrase. Without that passphrase, or with
        // the whole user cleared, it is not sent, so the edited value is taken over to keep it
        // from counting as a difference.
        if (edited.PrivPass.empty() || edited.AuthPass.empty())
            reread.PrivType = edited.PrivType;
        // An empty authentication passphrase sends CLEAR, which drops the whole user, while the
        // edited settings still hold the name monitor and priv-pass-1.
        if (edited.AuthPass.empty()) {
            reread.AuthPass = edited.AuthPass;
            reread.UserName = edited.UserName;
            reread.PrivPass = edited.PrivPass;
        }
        TSnmpProperty expected;
        expected.Assign(edited);
        for (size_t i = 0; i < expected.TrapsV3.Count(); ++i) {
            // The arguments a level does not use are not sent.
            TtrapV3Property& t = *expected.TrapsV3.Items(i);
            // The traps are paired by position, which needs the appliance to list them in the
            // order of the edited settings. For nms5 at authNoPriv the reread trap then takes over
            // AES and x-priv.
            TtrapV3Property& r = *reread.TrapsV3.Items(i);
            if (t.SecurityLevel != "authPriv")
                r.PrivType = t.PrivType, r.PrivPass = t.PrivPass;
            if (t.SecurityLevel == "noAuthNoPriv")
                r.AuthType = t.AuthType, r.AuthPass = t.AuthPass;
        }
        // Below command set 7 alarm edits are not sent. The version 6 case sets SysEventAlarms,
        // sends just the activation and reads back false, so the flags are cleared in the copy and
        // not in the edited settings.
        if (c.version < 7)
            expected.ZelAlarms = expected.ZelSendMinor = expected.SysEventAlarms = expected.SysEventSendMinor = false;
        EXPECT_EQ(reread, expected);
        TearDown();
    }
}

TEST_F(SnmpTest, AFailedCommandEndsTheSendingWithoutActivation)
{
    StartSnmpAppliance(5);
    TSnmpCmd command(session.get());
    TSnmpProperty edited = Loaded(command);
    edited.TrapsV2.Delete(0);
    edited.TrapsV2.Add({"nms8", "t8", 0}); // the appliance refuses port 0
    edited.TrapsV2.Add({"nms9", "t9", 162});
    // The v2 lines go before the v3 ones, so this removal is still unsent when port 0 is refused;
    // it shows that the stop holds across the trap lists.
    edited.TrapsV3.Delete(0);
    EXPECT_FALSE(command.Apply(edited));
    EXPECT_EQ(ReceivedSince(mark), (std::vector<std::string>{"CONFIG SNMP TRAP V2 REMOVE host=nms3",
                                                             "CONFIG SNMP TRAP V2 ADD host=nms8 community=\"t8\" Port=0"}));
    // The removal that succeeded is not sent again.
    edited.TrapsV2.Items(0)->Port = 162;
    // The baseline follows the commands the appliance accepted. The refused nms8 is not part of it
    // and goes out as an ADD again, not as a MODIFY; the lines held back the first time follow,
    // then the activation.
    EXPECT_TRUE(command.Apply(edited)) << Trace();
    EXPECT_EQ(ReceivedSince(mark),
              (std::vector<std::string>{"CONFIG SNMP TRAP V2 ADD host=nms8 community=\"t8\" Port=162",
                                        "CONFIG SNMP TRAP V2 ADD host=nms9 community=\"t9\" Port=162",
                                        "CONFIG SNMP TRAP V3 REMOVE host=nms4", "CONFIG SNMP ACTIVATE"}));
}

TEST_F(SnmpTest, ARequiredReadThatFailsFailsTheLoadAndNothingIsApplied)
{
    // The v3 trap list is not among these reads, because a load goes on without it.
    for (const char* read : {"CONFIG SNMP SHOW", "CONFIG SNMP TRAP V1 SHOW", "CONFIG SNMP TRAP V2 SHOW"}) {
        SCOPED_TRACE(read);
        StartSnmpAppliance(6, read);
        TSnmpCmd command(session.get());
        TSnmpProperty property;
        EXPECT_FALSE(command.Load(property));
        // Even when the general settings were read before a trap list failed, none of them reach
        // the caller: a half-filled property could pass for a complete one.
        EXPECT_EQ(property, TSnmpProperty());
        ReceivedSince(mark);
        // Applying the window's defaults would switch the agent off and remove every trap.
        EXPECT_FALSE(command.Apply(property));
        // Without a complete load there is no baseline to compare with, so Apply fails before its
        // first line, the activation included.
        EXPECT_TRUE(ReceivedSince(mark).empty());
        TearDown();
    }
}

TEST_F(SnmpTest, AV3TrapListThatCannotBeReadIsLeftAlone)
{
    StartSnmpAppliance(7, "CONFIG SNMP TRAP V3 SHOW");
    TSnmpCmd command(session.get());
    TSnmpProperty edited;
    ASSERT_TRUE(command.Load(edited));
    // TrapsV3Read tells the empty list of a failed read from that of an appliance without v3
    // traps.
    EXPECT_FALSE(command.TrapsV3Read());
    EXPECT_EQ(edited.TrapsV3.Count(), 0u);
    EXPECT_EQ(edited.Community, "pub lic");
    ReceivedSince(mark);
    // The appliance still holds a trap on nms4. Compared with the unread, empty list this one
    // would be sent as an ADD, so Apply passes over the v3 differences and goes on to the
    // activation.
    edited.TrapsV3.Add({"nms4", 162, "MD5", "trap-auth-9", "w", "80001F8880", "authNoPriv", "AES", ""});
    EXPECT_TRUE(command.Apply(edited)) << Trace();
    EXPECT_EQ(ReceivedSince(mark), (std::vector<std::string>{"CONFIG SNMP ACTIVATE"}));
}

TEST_F(SnmpTest, AValueThatWouldAddArgumentsIsNotSent)
{
    struct Case {
        const char* what;
        std::function<void(TSnmpProperty&)> edit;
    };
    // A quote would close a quoted value early, a line break would end the command and begin
    // another, and a blank would split an unquoted word such as a host or user name.
    const Case cases[] = {
        {"community with a quote", [](TSnmpProperty& p) { p.Community = "a\" b=c"; }},
        {"community with a line break", [](TSnmpProperty& p) { p.Community = "a\r\nCONFIG SNMP STATE off"; }},
        {"user name with a blank", [](TSnmpProperty& p) { p.UserName = "a b=c"; }},
        {"passphrase with a quote", [](TSnmpProperty& p) { p.AuthPass = "pass\"word"; }},
        {"contact with a quote", [](TSnmpProperty& p) { p.Contact = "ops\" x=1"; }},
        {"trap host with a blank", [](TSnmpProperty& p) { p.TrapsV1.Add({"a b=c", "t", 162}); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StartSnmpAppliance(6);
        TSnmpCmd command(session.get());
        TSnmpProperty edited = Loaded(command);
        c.edit(edited);
        EXPECT_FALSE(command.Apply(edited));
        // Nothing at all is received, not even the activation, so the refusal comes before the
        // first line and leaves the appliance as it was.
        EXPECT_TRUE(ReceivedSince(mark).empty());
        TearDown();
    }
}

TEST_F(SnmpTest, HostileValuesAreRefusedByFieldAndQuotedValuesTravelWhole)
{
    struct Field {
        const char* key; // named by the refusal
        std::function<void(TSnmpProperty&, const std::string&)> edit;
    };
    // These go into the command without quotes, where a blank already ends the value. The v3
    // entries change nms4, whose level authPriv makes its privacy type part of the command.
    const Field words[] = {
        { "username", [](TSnmpProperty& p, const std::string& v) { p.UserName = v; } },
        { "authtype", [](TSnmpProperty& p, const std::string& v) { p.AuthType = v; } },
        { "PrivType", [](TSnmpProperty& p, const std::string& v) { p.PrivType = v; } },
        { "host",
            [](TSnmpProperty& p, const std::string& v) {
                p.TrapsV1.Add({ v, "t", 162 });
            } },
        { "host",
            [](TSnmpProperty& p, const std::string& v) {
                p.TrapsV2.Add({ v, "t", 162 });
            } },
        { "SecurityName", [](TSnmpProperty& p, const std::string& v) { p.TrapsV3.Items(0)->SecurityName = v; } },
        { "engineID", [](TSnmpProperty& p, const std::string& v) { p.TrapsV3.Items(0)->EngineID = v; } },
        { "PrivType", [](TSnmpProperty& p, const std::string& v) { p.TrapsV3.Items(0)->PrivType = v; } },
    };
    const Field quoted[] = {
        { "community", [](TSnmpProperty& p, const std::string& v) { p.Community = v; } },
        { "contact", [](TSnmpProperty& p, const std::string& v) { p.Contact = v; } },
        { "AuthPass", [](TSnmpProperty& p, const std::string& v) { p.TrapsV3.Items(0)->AuthPass = v; } },
    };
    StartSnmpAppliance(7);
    // A new command is loaded for every value, so an earlier refusal leaves nothing behind. One
    // appliance serves them all because no edit reaches it.
    auto refused = [&](const Field& field, const std::string& value) {
        TSnmpCmd command(session.get());
        TSnmpProperty edited = Loaded(command);
        // This is a valid difference ahead of the bad one. If values were checked line by line
        // while sending, CONFIG SNMP STATE off would be received before the refusal.
        edited.Enabled = false; // its line would go first
        field.edit(edited, value);
        ui.messages.clear();
        EXPECT_FALSE(command.Apply(edited));
        EXPECT_TRUE(ReceivedSince(mark).empty()) << Trace();
        // A fatal assertion returns from this lambda alone: ui.messages[0] is not touched when
        // there is no message, and the next value is still tried.
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_TRUE(hostile::NamesField(ui.messages[0].text, field.key));
    };
    hostile::ForEach(words, hostile::Words(true), refused);
    hostile::ForEach(quoted, hostile::Quoted(), refused);
    // Blanks, "=" and "," stay inside a quoted value and read back whole.
    TSnmpCmd command(session.get());
    TSnmpProperty edited = Loaded(command);
    edited.Contact = "ops, night=2";
    ASSERT_TRUE(command.Apply(edited)) << Trace();
    EXPECT_EQ(ReceivedSince(mark),
        (std::vector<std::string> { "CONFIG SNMP SYSTEM location=\"Server room 2\" "
                                    "contact=\"ops, night=2\"",
            "CONFIG SNMP ACTIVATE" }));
    TSnmpCmd again(session.get());
    EXPECT_EQ(Loaded(again).Contact, "ops, night=2");
}

TEST_F(SnmpTest, CommunitiesAndPassphrasesStayOutOfTheLogs)
{
    StartSnmpAppliance(6);
    TSnmpCmd command(session.get());
    TSnmpProperty edited = Loaded(command);
    // None of the five new values contains another, so a hit in the log points at one field:
    // n3wcommunity, for example, is not found inside n3wtrapcommunity.
    edited.Community = "n3wcommunity";
    edited.AuthPass = "n3wauthpass";
    edited.TrapsV1.Add({"nms9", "n3wtrapcommunity", 162});
    edited.TrapsV3.Add({"nms5", 162, "MD5", "n3wtrapauth", "w", "80001F8881", "authPriv", "AES", "n3wtrappriv"});
    ASSERT_TRUE(command.Apply(edited)) << Trace();
    TSnmpProperty reread;
    ASSERT_TRUE(TSnmpCmd(session.get()).Load(reread));
    // EmulatorLog joins the masked form of the commands received, so the access, user and trap
    // lines are all searched at once.
    const std::string log = EmulatorLog();
    for (const char* secret : {"n3wcommunity", "n3wauthpass", "n3wtrapcommunity", "n3wtrapauth", "n3wtrappriv"})
        EXPECT_EQ(log.find(secret), std::string::npos) << secret << "\n" << log;
}

} // namespace
