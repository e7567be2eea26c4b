// What stops a sending: a missing modify right (reported, nothing sent, no
// activation), the appliance's refusal (the first failure is the result and
// nothing follows it) and values that would add arguments or commands.

#include "firewall/modules/Zel/src/tests/ZelFixture.h"
#include "firewall/modules/src/tests/HostileValues.h"

#include <gmock/gmock.h>

namespace {

using namespace OZEL;
using testing::ElementsAre;
using testing::HasSubstr;
using zeltest::ZelTest;

// Each sending is wrapped in a lambda, so one loop can demand the same three things of all of
// them: a false result, no command received and exactly one message.
TEST_F(ZelTest, WithoutTheModifyRightNothingIsSentAndTheRightIsReported)
{
    StartZel(7, { "admin", "zel" });
    // Precondition of the whole test: the account got only the two rights listed above, so bit 1
    // is absent from the session level. With that bit set, the refusals below could not be put
    // down to the right.
    ASSERT_FALSE(session->GetSessionLevel() & 1);
    TZELCmd cmd(session.get());
    TZELConfig config;
    ASSERT_TRUE(cmd.DownloadConfig(config, &profile)) << "reading needs no modify right";
    // The result is dropped on purpose. The call moves the mark past the download's commands, so
    // the next Since() returns only what came later.
    Since();
    // The two edits give the upload something to send. With an unchanged configuration, an empty
    // Since() would prove nothing about the right.
    config.TCPDataTimeout = 10;
    config.NatExpire = 10;
    struct Case {
        const char* name;
        std::function<bool()> send;
    };
    const TAnswerHandler handler = [](TTcpClientItem*, void*, int32_t, const std::string&, const std::string&,
                                       TResponseCategory) {};
    // The lambdas capture by reference and run only in the loop, after the edits. Two of them
    // dereference the HTTP plugin and the first probe, which is why the download above has to
    // succeed first.
    const Case cases[] = {
        { "upload", [&] { return cmd.UploadConfig(config, &profile); } },
        { "activation", [&] { return cmd.Activate(); } },
        { "queued activation", [&] { return cmd.Activate(&handler); } },
        { "initialisation with activation", [&] { return cmd.SetInit(config, true); } },
        { "plugin defaults", [&] { return cmd.RestorePluginDefaults(*config.Plugins.Find("HTTP"), &profile); } },
        { "probe", [&] { return cmd.AddPortProbe(*config.PortProbes.GetItem(0)); } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui.messages.clear();
        EXPECT_FALSE(c.send());
        EXPECT_TRUE(Since().empty());
        // A fatal check, because the next line reads messages[0] and must not do so on an empty
        // list.
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_THAT(ui.messages[0].text, HasSubstr("privileges"));
    }
}

TEST_F(ZelTest, TheFirstRefusalIsTheResultAndNothingFollowsIt)
{
    StartZel(7);
    TZELCmd cmd(session.get());
    TZELConfig config;
    ASSERT_TRUE(cmd.DownloadConfig(config, &profile));
    Since();
    config.IcmpStateTimeout = 12; // unchanged
    config.OutgoingProfile = "07"; // no such profile: refused
    config.NatExpire = 1500;       // a later group
    config.PortProbes.Add()->Port = 25;
    EXPECT_FALSE(cmd.UploadConfig(config, &profile));
    // One command for three edits: the stateful group goes before the NatExpire group and the new
    // probe, so the refusal of profile 07 leaves both unsent. IncomingProfile=01 travels along
    // although only the outgoing profile was edited, as the two belong to one command.
    EXPECT_THAT(Since(), ElementsAre("CONFIG ZEL STATEFUL Reload=1 IncomingProfile=01 OutgoingProfile=07"));

    // Initialisation with activation: a refused INIT is not activated.
    config.DataTracking = false;
    EXPECT_TRUE(cmd.SetInit(config, true));
    EXPECT_THAT(Since(), ElementsAre("CONFIG ZEL INIT DataTracking=0 PatternMatching=0", "CONFIG ZEL ACTIVATE"));
    // Called by hand to end the first appliance before another is started with a fault. GoogleTest
    // calls TearDown() again after the test body, so it must bear a second run. A new TZELCmd is
    // then made, because cmd was built on the earlier session.
    TearDown();
    StartZel(7, {}, { { "CONFIG ZEL INIT*", appliance::FaultKind::Drop, 0 } });
    TZELCmd dropped(session.get());
    EXPECT_FALSE(dropped.SetInit(config, true));
    const std::vector<std::string> sent = Since();
    // Only the absence of the activation is checked; what else was received around the dropped
    // INIT is left open.
    EXPECT_TRUE(std::none_of(sent.begin(), sent.end(), [](const std::string& l) { return l == "CONFIG ZEL ACTIVATE"; }));
}

TEST_F(ZelTest, ValuesThatWouldAddCommandsAreRefusedNamingTheirField)
{
    StartZel(7);
    TZELCmd cmd(session.get());
    TZELConfig config;
    ASSERT_TRUE(cmd.DownloadConfig(config, &profile));
    ASSERT_TRUE(cmd.DownloadAlarms(config, &profile, 3));
    Since();
    struct Case {
        const char* field;
        std::function<bool()> send;
    };
    TPortProbeProperty probe;
    // Inside Msg="..." the quote would close the value early and leave State=0 as an argument of
    // its own.
    probe.Msg = "probe\" State=0";
    TAlarmProperty alarm = *config.Alarms.GetItem(0);
    // The line break would end the alarm command, and the rest would arrive as a second command,
    // CONFIG ZEL DEFAULT.
    alarm.Category = "Web\r\nCONFIG ZEL DEFAULT";
    TAddressListProperty entry;
    // Name1 is valid, so the refusal has to name Name2 and not merely the first field of the
    // entry.
    entry.Name1 = "web";
    entry.Name2 = "db\nCONFIG ZEL DEFAULT";
    TPluginProperty http;
    http.Assign(*config.Plugins.Find("HTTP"));
    http.Params.Find("AllowOp", "")->Value = "GET\nCONFIG ZEL DEFAULT";
    TZELConfig stateful;
    stateful.Assign(config);
    // "01" is a valid profile key; the trailing line break alone must be enough for the refusal.
    stateful.IncomingProfile = "01\n";
    TProfileList profiles;
    ASSERT_TRUE(cmd.GetProfileList(profiles));
    profiles.GetItem(2)->Name = "relays\nCONFIG ZEL DEFAULT";
    // A profile key read back with a blank would add an argument of its own.
    TProfileList keyed;
    ASSERT_TRUE(cmd.GetProfileList(keyed));
    keyed.GetItem(1)->Key = "01 config=02";
    // RenameProfiles() passes over names that have not changed, so without a new name the bad key
    // would never be reached.
    keyed.GetItem(1)->Name = "renamed";
    const Case cases[] = {
        { "Msg", [&] { return cmd.AddPortProbe(probe); } },
        { "Category", [&] { return cmd.SetAlarm(alarm, &profile); } },
        { "Name2", [&] { return cmd.AddressListAdd(entry, 1); } },
        { "AllowOp", [&] { return cmd.SetPlugin(http, config, &profile); } },
        { "IncomingProfile", [&] { return cmd.SetStateful(stateful); } },
        { "Profile name", [&] { return cmd.RenameProfiles(profiles); } },
        { "Profile", [&] { return cmd.RenameProfiles(keyed); } },
    };
    // Needed again because the two GetProfileList() calls above also sent commands, which would
    // fail the first case.
    Since();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        ui.messages.clear();
        EXPECT_FALSE(c.send());
        EXPECT_TRUE(Since().empty());
        ASSERT_EQ(ui.messages.size(), 1u);
        // The colon separates the last two cases: a message with "Profile name: " does not contain
        // "Profile: ", so a refusal that blames the name cannot pass for one that blames the key.
        EXPECT_THAT(ui.messages[0].text, HasSubstr(std::string(c.field) + ": "));
    }
}

TEST_F(ZelTest, HostileValuesAreRefusedByFieldAndQuotedValuesTravelWhole)
{
    StartZel(7);
    TZELCmd cmd(session.get());
    TZELConfig config;
    ASSERT_TRUE(cmd.DownloadConfig(config, &profile));
    ASSERT_TRUE(cmd.DownloadAlarms(config, &profile, 3));
    struct Field {
        const char* key; // named by the refusal
        std::function<bool(const std::string&)> send;
    };
    // These values stand bare in the command, as in PortProto=25/TCP or IncomingProfile=01, where
    // a blank already ends the value. Each lambda sets one field to the given value and leaves the
    // others valid, so the refusal can only concern that field.
    const Field words[] = {
        { "Proto",
            [&](const std::string& v) {
                TPortProbeProperty probe;
                probe.Port = 25;
                probe.Proto = v;
                return cmd.AddPortProbe(probe);
            } },
        { "IncomingProfile",
            [&](const std::string& v) {
                TZELConfig edited;
                // Each call edits a fresh configuration, since the lambda runs once for every
                // value tried and config must stay as downloaded for the other fields.
                edited.Assign(config);
                edited.IncomingProfile = v;
                return cmd.SetStateful(edited);
            } },
        { "OutgoingProfile",
            [&](const std::string& v) {
                TZELConfig edited;
                edited.Assign(config);
                edited.OutgoingProfile = v;
                return cmd.SetStateful(edited);
            } },
        { "Profile",
            [&](const std::string& v) {
                TProfile other;
                other.Assign(profile);
                other.Key = v;
                return cmd.RestoreDefaults(&other);
            } },
        { "IncomingProfile",
            [&](const std::string& v) {
                TZELConfig edited;
                edited.Assign(config);
                edited.TCPDataTimeout = 10; // its group would go first
                edited.IncomingProfile = v;
                // This demands that UploadConfig() checks the values before it sends the first
                // group. If IncomingProfile were checked only when its own turn came, the
                // TCPDataTimeout command would already have been received and Since() would not be
                // empty.
                return cmd.UploadConfig(edited, &profile);
            } },
        { "Parameter",
            [&](const std::string& v) {
                TPluginProperty http;
                http.Assign(*config.Plugins.Find("HTTP"));
                // The parameter is looked up under its real name and then renamed. As the name
                // itself is the bad value, the refusal says "Parameter" instead of quoting it.
                http.Params.Find("AllowOp", "")->Name = v;
                return cmd.SetPlugin(http, config, &profile);
            } },
    };
    // These values are sent between quotes, so blanks, "=" and "," are allowed in them, unlike in
    // the bare words above.
    const Field quoted[] = {
        { "Msg",
            [&](const std::string& v) {
                TPortProbeProperty probe;
                probe.Port = 25;
                probe.Msg = v;
                return cmd.AddPortProbe(probe);
            } },
        { "Msg",
            [&](const std::string& v) {
                TZELConfig edited;
                edited.Assign(config);
                edited.TCPDataTimeout = 10; // its group would go first
                TPortProbeProperty* probe = edited.PortProbes.Add();
                probe->Port = 25;
                probe->Msg = v;
                // The same demand as for the bare words: the bad message sits in a new probe, yet
                // the timeout group that goes ahead of it must not be sent either.
                return cmd.UploadConfig(edited, &profile);
            } },
        { "Category",
            [&](const std::string& v) {
                TAlarmProperty alarm = *config.Alarms.GetItem(0);
                alarm.Category = v;
                return cmd.SetAlarm(alarm, &profile);
            } },
        { "Name1",
            [&](const std::string& v) {
                TAddressListProperty entry;
                entry.Name1 = v;
                return cmd.AddressListAdd(entry, 1);
            } },
        { "AllowOp",
            [&](const std::string& v) {
                TPluginProperty http;
                http.Assign(*config.Plugins.Find("HTTP"));
                http.Params.Find("AllowOp", "")->Value = v;
                return cmd.SetPlugin(http, config, &profile);
            } },
    };
    Since();
    // ASSERT_EQ leaves only this lambda, so a failed value does not keep the remaining ones from
    // being tried. It also requires that the lambda returns void.
    auto refused = [&](const Field& field, const std::string& value) {
        ui.messages.clear();
        EXPECT_FALSE(field.send(value));
        EXPECT_TRUE(Since().empty());
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_TRUE(hostile::NamesField(ui.messages[0].text, field.key));
    };
    hostile::ForEach(words, hostile::Words(false), refused);
    hostile::ForEach(quoted, hostile::Quoted(), refused);
    // Blanks, "=" and "," stay inside a quoted message and read back whole.
    ASSERT_TRUE(quoted[0].send("smtp, banner=x y")) << Trace();
    // The lambda sets only Port and Msg; State=0, TCP and Category=0 are what a newly made probe
    // sends.
    EXPECT_THAT(Since(), ElementsAre("CONFIG ZEL PROBE ADD State=0 PortProto=25/TCP Category=0 Msg=\"smtp, banner=x y\""));
    TZELConfig reread;
    ASSERT_TRUE(cmd.DownloadConfig(reread, &profile));
    const TPortProbeProperty* added = nullptr;
    // The probe is found by port and protocol, so the test does not depend on where the appliance
    // lists it.
    for (int i = 0; i < reread.PortProbes.Count(); ++i)
        if (reread.PortProbes.GetItem(i)->SameProbe(25, "TCP"))
            added = reread.PortProbes.GetItem(i);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->Msg, "smtp, banner=x y");
}

TEST_F(ZelTest, AnUnknownAlarmWordGoesBackAsItCame)
{
    StartZel(7);
    TZELCmd cmd(session.get());
    TZELConfig config;
    ASSERT_TRUE(cmd.DownloadAlarms(config, &profile, 3));
    TAlarmProperty* alarm = config.Alarms.FindByNumber(1208);
    ASSERT_NE(alarm, nullptr);
    // Only the duration is edited. The action word "quarantine" was not touched, so it must appear
    // in the command unaltered and not be replaced by a known action.
    alarm->Duration = 900;
    EXPECT_THAT(cmd.AlarmCommand(*alarm, &profile), HasSubstr("ID=1208 Action=quarantine Level=minor "));
}

TEST_F(ZelTest, PluginDefaultsAreRestoredPerTransport)
{
    StartZel(7);
    TZELCmd cmd(session.get());
    TZELConfig config;
    ASSERT_TRUE(cmd.DownloadConfig(config, &profile));
    Since();
    EXPECT_TRUE(cmd.RestorePluginDefaults(*config.Plugins.Find("SIP"), &profile));
    EXPECT_TRUE(cmd.RestorePluginDefaults(*config.Plugins.Find("HTTP"), &profile));
    // SIP is held per transport, so one call sends two commands, with _TCP and _UDP added to the
    // name. HTTP has no transport and sends its bare name once.
    EXPECT_THAT(Since(),
        ElementsAre("CONFIG ZEL PLUGIN DEFAULT Config=01 Restore=\"SIP_TCP\"",
            "CONFIG ZEL PLUGIN DEFAULT Config=01 Restore=\"SIP_UDP\"", "CONFIG ZEL PLUGIN DEFAULT Config=01 Restore=\"HTTP\""));
    // The defaults are the appliance's own, so the plugins are read again before their values are
    // compared. ParamValue() takes the transport as its second argument, empty for HTTP.
    ASSERT_TRUE(cmd.DownloadPlugins(config, &profile));
    EXPECT_EQ(config.Plugins.Find("HTTP")->ParamValue("UrlBuffer", ""), "1024");
    EXPECT_EQ(config.Plugins.Find("SIP")->ParamValue("RequestBuffer", "UDP"), "512");
    TPluginProperty unknown;
    unknown.Name = "POP3";
    EXPECT_FALSE(cmd.RestorePluginDefaults(unknown, &profile)) << "the appliance refuses it";
}

TEST_F(ZelTest, ProfilesAreListedAndRenamed)
{
    StartZel(7);
    TZELCmd cmd(session.get());
    TProfileList profiles;
    ASSERT_TRUE(cmd.GetProfileList(profiles));
    std::vector<std::string> captions;
    for (int i = 0; i < profiles.Count(); ++i)
        captions.push_back(profiles.GetItem(i)->GetCaption());
    EXPECT_THAT(captions, ElementsAre("00: default", "01: web servers", "02: mail relays", "03: strict"));
    EXPECT_GT(profiles.GetItem(1)->LastModified, profiles.GetItem(0)->LastModified);
    EXPECT_EQ(profiles.GetItem(2)->LastModified, 0);
    Since();
    EXPECT_TRUE(cmd.RenameProfiles(profiles)) << "nothing renamed";
    profiles.GetItem(1)->Name = "web and proxy servers";
    profiles.GetItem(3)->Name = "lab";
    EXPECT_TRUE(cmd.RenameProfiles(profiles));
    // This list also covers the first RenameProfiles() call: had it sent anything for the
    // unchanged names, more than two commands would stand here.
    EXPECT_THAT(Since(),
        ElementsAre("CONFIG ZEL RENAME config=01 name=\"web and proxy servers\"", "CONFIG ZEL RENAME config=03 name=\"lab\""));
    EXPECT_TRUE(cmd.RenameProfiles(profiles));
    EXPECT_TRUE(Since().empty()) << "the saved copies follow a rename";
    TProfileList again;
    ASSERT_TRUE(cmd.GetProfileList(again));
    EXPECT_EQ(again.GetItem(1)->Name, "web and proxy servers");

    // A refused rename ends the renames, its text shown; the next rename
    // sends every changed name again.
    again.GetItem(0)->Key = "09";
    again.GetItem(0)->Name = "gone";
    again.GetItem(2)->Name = "relays";
    Since();
    session->EnableErrorMessages(true); // as the session pool leaves a session
    ui.boxes.clear();
    EXPECT_FALSE(cmd.RenameProfiles(again));
    EXPECT_THAT(Since(), ElementsAre("CONFIG ZEL RENAME config=09 name=\"gone\""));
    // The appliance's own refusal is shown in ui.boxes, whereas missing rights and bad values are
    // reported in ui.messages.
    EXPECT_THAT(ui.boxes, ElementsAre(testing::Field(&sessiontest::TShown::text, HasSubstr("No profile 09"))));
    again.GetItem(0)->Key = "00";
    EXPECT_TRUE(cmd.RenameProfiles(again));
    // The refused name was not taken over as saved, so "gone" still counts as changed and goes out
    // again, ahead of "relays" in list order.
    EXPECT_THAT(Since(), ElementsAre("CONFIG ZEL RENAME config=00 name=\"gone\"", "CONFIG ZEL RENAME config=02 name=\"relays\""));
}

TEST(ZelProfiles, DecodingKeepsTheFirstFourSections)
{
    struct Case {
        const char* answer;
        std::vector<std::string> captions;
    };
    // Sections fill the four places in order and bring their own keys: [10] and [11] take places 0
    // and 1, while places 2 and 3 get their index as key and an empty name. A fifth section, [04],
    // is dropped.
    const Case cases[] = {
        { "[00]\nname=a\n[01]\nname=b\n[02]\n[03]\nname=d\n[04]\nname=e\n", { "00: a", "01: b", "02: ", "03: d" } },
        { "[10]\nname=x\n[11]\nname=y\n", { "10: x", "11: y", "02: ", "03: " } },
        { "", { "00: ", "01: ", "02: ", "03: " } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        TProfileList profiles;
        // A leftover name that decoding has to clear: the second and third cases expect "03: "
        // with nothing after it.
        profiles.GetItem(3)->Name = "old";
        profiles.Decode(c.answer);
        std::vector<std::string> captions;
        for (int i = 0; i < profiles.Count(); ++i) {
            captions.push_back(profiles.GetItem(i)->GetCaption());
            // The saved name must equal the decoded one; otherwise RenameProfiles() would take a
            // freshly read list for an edited one.
            EXPECT_EQ(profiles.GetItem(i)->Saved()->Name, profiles.GetItem(i)->Name);
        }
        EXPECT_EQ(captions, c.captions);
    }
    TCustomProfileList list;
    // A new list already holds its four profiles. Adding a fifth throws, and the count stays at 4.
    EXPECT_THROW(list.Add(std::make_unique<TProfile>()), EProfileList);
    EXPECT_EQ(list.Count(), 4);
    TProfileList numbered;
    EXPECT_EQ(numbered.IndexOfNumber(2), 2);
    EXPECT_EQ(numbered.IndexOfNumber(7), -1);
}

TEST_F(ZelTest, CommandVersionOneHasNoProfiles)
{
    StartZel(1);
    TZELCmd cmd(session.get());
    TProfileList profiles;
    // With this command version the call must succeed without touching the list. Decoding an empty
    // answer would have wiped this name.
    profiles.GetItem(1)->Name = "kept";
    EXPECT_TRUE(cmd.GetProfileList(profiles));
    EXPECT_EQ(profiles.GetItem(1)->Name, "kept");
    TZELConfig config;
    EXPECT_TRUE(cmd.SetMisc(config));
    EXPECT_TRUE(cmd.SetAlarmTemplate(3, 2, &profile));
    // One check for three calls: only SetMisc() sent a command, while GetProfileList() and
    // SetAlarmTemplate() returned true without sending. The values are those of a new TZELConfig,
    // as nothing was downloaded into it.
    EXPECT_THAT(Since(), ElementsAre("CONFIG ZEL MISC ConnExpire=1800 NatExpire=600 AutoIcmp=0 hostlb=0 connlb=0"));
    TearDown();
    StartZel(3);
    TZELCmd current(session.get());
    EXPECT_TRUE(current.SetMisc(config)) << "only the older form has it";
    EXPECT_TRUE(Since().empty());
}

} // namespace
