// Reading one profile's intrusion-prevention configuration from an emulated
// appliance at several command versions, and the decoders' handling of
// absent keys, unknown words and odd lines.

#include "firewall/modules/Zel/src/tests/ZelDump.h"
#include "firewall/modules/Zel/src/tests/ZelFixture.h"

#include "commonlib/ZelSection.h"

#include <gmock/gmock.h>

namespace {

using namespace OZEL;
using testing::ElementsAre;
using zeltest::ZelTest;

// Everything of profile 01: settings, probes, plugins, classifications and
// their templates, contexts; then the alarms of classifications 0 and 3 and
// the four address lists.
std::string ReadAll(TZELCmd& cmd, TProfile& profile)
{
    // Dump also writes the alarms held in the configuration, so it is called before the first
    // AlarmShow; otherwise alarms would appear in both parts of the text. A failed download is put
    // into the text and so shows up in the caller's comparison.
    TZELConfig config;
    std::string text = cmd.DownloadConfig(config, &profile) ? "" : "download failed\n";
    cmd.GetAutoConf(config, &profile);
    cmd.DownloadContexts(config);
    text += zeltest::Dump(config);
    // Each AlarmShow replaces the alarms of the one before, so they are dumped inside the loop.
    // Read first and dumped afterwards, only those of classification 3 would be left.
    for (int classification : { 0, 3 }) {
        EXPECT_TRUE(cmd.AlarmShow(config, classification, &profile));
        text += zeltest::DumpAlarms(config.Alarms);
    }
    // The kinds come as BlackList, BlackListExclude, WhiteList and WhiteListExclude. The last one
    // is empty on the appliance: its heading stands alone, which shows that the address of the
    // list before it is gone.
    for (TAddressListKind kind = 1; kind <= 4; ++kind) {
        const bool shown = cmd.AddressListShow(config, kind);
        text += std::string(AddressListKindWord(kind)) + (shown ? "\n" : " not read\n")
            + zeltest::DumpAddresses(config.AddressList);
    }
    return text;
}

// The settings of profile 01 as the fixture holds them (unset keys: the
// decoders' defaults) and what every version reads alike.
constexpr const char* kSettings = "Conn 3600 15 90 25 300 10 40 45 mss=0 seq=0 secure=1 half=1 lb=1\n"
                                  "Icmp auto=1 12\n"
                                  "Init tracking=1 patterns=0\n"
                                  "Stateful reload=1 in=01 out=02\n"
                                  "User remove=1\n"
                                  "Nat 900 order=1\n"
                                  "Fragment keep=0 200 3\n"
                                  "Host lb=1 scan=12\n"
                                  "Probe 80/TCP 1 2 web probe\n"
                                  "Probe 53/UDP 0 1 dns probe\n"
                                  "Probe 8080/tcp 1 2 proxy probe\n";

// An alarm starts with its classification and number, so 3/1207 is alarm 1207 of classification 3.
// Alarm 3/1208 has the action "quarantine", a word the decoder does not know and passes on as it
// stands.
constexpr const char* kAlarmsAndLists = "Alarm 0/1 block major None 0/0 dump=1 verified=1 sensible=0 [protocol] IP "
                                        "address spoofing\n"
                                        "Alarm 0/2 block major None 0/0 dump=0 verified=1 sensible=0 [protocol] "
                                        "Invalid TCP flags\n"
                                        "Alarm 3/1207 pass minor Email 30/5 dump=0 verified=0 sensible=2 [Web "
                                        "attacks] SQL injection attempt\n"
                                        "Alarm 3/1208 quarantine minor Blacklist 600/0 dump=0 verified=1 sensible=0 "
                                        "[Web attacks] Cross-site scripting\n"
                                        "BlackList\n"
                                        "Address attacker \n"
                                        "Address scanner \n"
                                        "BlackListExclude\n"
                                        "Address Global_core(global) dns\n"
                                        "WhiteList\n"
                                        "Address monitor \n"
                                        "WhiteListExclude\n";

// The lines are in the order of the names and not of the numbers, hence 7, 0, 3. The first gap is
// for Malware and the second for Web attacks.
constexpr const char* kClassifications = "Classification 7 Malware template=%s\n"
                                         "Classification 0 Protocol template=0\n"
                                         "Classification 3 Web attacks template=%s\n";

// The arguments come in the opposite order to the gaps in the text.
std::string Classifications(const std::string& web, const std::string& malware)
{
    std::string text = kClassifications;
    // Each replace fills the first gap still there, so malware has to go in before web; swapped,
    // each classification would get the other's template.
    text.replace(text.find("%s"), 2, malware);
    text.replace(text.find("%s"), 2, web);
    return text;
}

// Reads the same profile at versions 3, 6 and 7 and compares one long text per version. Settings,
// classifications, contexts, alarms and address lists are the same in all three; only the plugin
// part differs, and it is put together from the pieces below.
TEST_F(ZelTest, TheWholeProfileIsReadAtEachCommandVersion)
{
    // pass,major,dump: custom (4) with action 1, level 2, dump 1; block,minor: custom with level 1.
    const std::string autoconf = "NewAlarms 2\n" + Classifications("16908548", "65540");
    // Filled by DownloadContexts, a read of its own after the main download.
    const std::string contexts = "Context Client\nContext Server\n";
    // Version 3 has no DefaultPort for any plugin, and SSL has no parameters at all. The kind
    // tells how a value is edited: 0 is a number with its range in brackets and 1 is free text
    // without one. CookieBuffer shows that a value read from the appliance is not forced into its
    // range: 100000 stays although the maximum is 65535.
    const std::string http3 = "Http shoutcast=1 webdav=0 kazaa=1\n"
                              "Plugin HTTP state=1 probe=1 log=0 close=1\n"
                              "  UrlBuffer=2048 kind=0 [128,4096]\n"
                              "  BodyBuffer=512 kind=0 [128,4096]\n"
                              "  CookieBuffer=100000 kind=0 [128,65535]\n"
                              "  HostBuffer=128 kind=0 [128,4096]\n"
                              "  ContentTypeBuffer=128 kind=0 [128,4096]\n"
                              "  AuthorizationBuffer=128 kind=0 [128,4096]\n"
                              "  AllowOp=GET,POST kind=1 [,]\n"
                              "  DenyOp= kind=1 [,]\n"
                              "Plugin FTP state=1 rfc775=1 passonfail=1 close=0\n"
                              "  LineBuffer=900 kind=0 [10,2048]\n"
                              "  PassBuffer=32 kind=0 [10,2048]\n"
                              "  PathBuffer=512 kind=0 [10,2048]\n"
                              "  SiteBuffer=512 kind=0 [10,2048]\n"
                              "  UserBuffer=32 kind=0 [10,2048]\n"
                              "  AllowOp= kind=1 [,]\n"
                              "  DenyOp= kind=1 [,]\n"
                              "Plugin DNS state=1 close=0\n"
                              "  NameBuffer=512 kind=0 [10,2048]\n"
                              "  InternalDomain=corp.example kind=1 [,]\n"
                              "Plugin SSL state=0 authssl=1 noauth=0 close=0\n"
                              "Plugin SIP_TCP state=1 close=0\n"
                              "Plugin SIP_UDP state=1 close=0\n"
                              "Plugin RTP state=1 close=0\n"
                              "  AllowCodec=PCMU,PCMA kind=1 [,]\n";
    // Version 6 adds DefaultPort to HTTP, FTP, DNS and SSL, two more buffers to HTTP and three
    // further parameters to SSL. New kinds come with them: 2 is an on/off value, 3 a list of
    // services, 4 the cipher levels and 5 the data level. The range [1,31] of CipherLevel covers
    // five levels held as bits, so 24 is 8+16.
    const std::string http6 = "Http shoutcast=1 webdav=0 kazaa=1\n"
                              "Plugin HTTP state=1 probe=1 log=0 close=1\n"
                              "  DefaultPort=http,http-alt kind=3 [,]\n"
                              "  UrlBuffer=2048 kind=0 [128,4096]\n"
                              "  BodyBuffer=512 kind=0 [128,4096]\n"
                              "  CookieBuffer=100000 kind=0 [128,65535]\n"
                              "  HostBuffer=128 kind=0 [128,4096]\n"
                              "  ContentTypeBuffer=128 kind=0 [128,4096]\n"
                              "  AuthorizationBuffer=128 kind=0 [128,4096]\n"
                              "  AllowOp=GET,POST kind=1 [,]\n"
                              "  DenyOp= kind=1 [,]\n"
                              "  QueryBuffer=1024 kind=0 [128,4096]\n"
                              "  ArgumentBuffer=512 kind=0 [128,4096]\n"
                              "Plugin FTP state=1 rfc775=1 passonfail=1 close=0\n"
                              "  DefaultPort=ftp kind=3 [,]\n"
                              "  LineBuffer=900 kind=0 [10,2048]\n"
                              "  PassBuffer=32 kind=0 [10,2048]\n"
                              "  PathBuffer=512 kind=0 [10,2048]\n"
                              "  SiteBuffer=512 kind=0 [10,2048]\n"
                              "  UserBuffer=32 kind=0 [10,2048]\n"
                              "  AllowOp= kind=1 [,]\n"
                              "  DenyOp= kind=1 [,]\n"
                              "Plugin DNS state=1 close=0\n"
                              "  DefaultPort=domain kind=3 [,]\n"
                              "  NameBuffer=512 kind=0 [10,2048]\n"
                              "  InternalDomain=corp.example kind=1 [,]\n"
                              "Plugin SSL state=0 authssl=1 noauth=0 close=0\n"
                              "  DefaultPort=https kind=3 [,]\n"
                              "  CipherLevel=24 kind=4 [1,31]\n"
                              "  PlainData=1 kind=5 [1,3]\n"
                              "  BlockSkype=0 kind=2 [0,0]\n";
    // Up to version 6 each SIP transport is a plugin of its own, with the service as its one
    // parameter.
    const std::string sip6 = "Plugin SIP_TCP state=1 close=0\n"
                             "  DefaultPort=sip kind=3 [,]\n"
                             "Plugin SIP_UDP state=1 close=0\n"
                             "  DefaultPort=sip kind=3 [,]\n"
                             "Plugin RTP state=1 close=0\n"
                             "  AllowCodec=PCMU,PCMA kind=1 [,]\n";
    // Version 7 has one SIP plugin whose parameters carry their transport, so the same names
    // appear twice.
    std::string sip7 = "Plugin SIP state=1 close=0 per-transport\n";
    for (const char* transport : { "TCP", "UDP" }) {
        // Only RequestBuffer and Messenger differ between the transports. With equal values, a
        // decoder that mixed up TCP and UDP would go unnoticed.
        const std::string request = std::string(transport) == "TCP" ? "1024" : "2048";
        const std::string messenger = std::string(transport) == "TCP" ? "1" : "0";
        // Gives prefixes such as "  TCP:", so that a line reads "  TCP:RequestBuffer=1024 kind=0
        // [64,4096]".
        const std::string t = std::string("  ") + transport + ":";
        sip7 += t + "DefaultPort=sip kind=3 [,]\n" + t + "Messenger=" + messenger + " kind=2 [0,0]\n" + t
            + "pint=1 kind=2 [0,0]\n" + t + "RFC2976=1 kind=2 [0,0]\n" + t + "RFC3262=1 kind=2 [0,0]\n" + t
            + "RFC3265=1 kind=2 [0,0]\n" + t + "RFC3311=1 kind=2 [0,0]\n" + t + "RFC3428=1 kind=2 [0,0]\n" + t
            + "RFC3515=1 kind=2 [0,0]\n" + t + "RFC3903=1 kind=2 [0,0]\n" + t + "RequestBuffer=" + request
            + " kind=0 [64,4096]\n" + t + "HeaderBuffer=512 kind=0 [64,4096]\n" + t
            + "SDPBuffer=512 kind=0 [64,4096]\n" + t + "SessionTimeout=3600 kind=0 [60,604800]\n" + t
            + "AllowOp= kind=1 [,]\n" + t + "DenyOp= kind=1 [,]\n" + t + "MaxPendingRequest=8 kind=0 [1,512]\n";
    }
    sip7 += "Plugin RTP state=1 close=0\n  AllowCodec=PCMU,PCMA kind=1 [,]\n";
    struct Case {
        int version;
        std::string expected;
    };
    // RTP stands last at each version and is part of http3, sip6 and sip7, so those pieces cannot
    // be reordered freely.
    const Case cases[] = {
        { 3, kSettings + autoconf + contexts + http3 + kAlarmsAndLists },
        { 6, kSettings + autoconf + contexts + http6 + sip6 + kAlarmsAndLists },
        { 7, kSettings + autoconf + contexts + http6 + sip7 + kAlarmsAndLists },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        // Each round gets its own appliance at the wanted version, and the command object is made
        // afterwards because it takes the session that StartZel has set up.
        StartZel(c.version);
        TZELCmd cmd(session.get());
        EXPECT_EQ(ReadAll(cmd, profile), c.expected) << Trace();
        // Ends this round's session before the next StartZel. The framework calls TearDown once
        // more after the test, so here it runs more often than the rounds.
        TearDown();
    }
}

// At version 1 there are no profiles, address lists or automatic configuration, and some commands
// have other names. Calls for what is absent either fail or succeed without sending, and the list
// of commands at the end shows which were really sent.
TEST_F(ZelTest, CommandVersionOneReadsTheOlderForms)
{
    StartZel(1);
    TZELCmd cmd(session.get());
    TZELConfig config;
    // The third number of the Conn line below is still 77, which shows that decoding touches this
    // field only when the answer has the key.
    config.UDPDataTimeout = 77; // not in the older answer: kept
    ASSERT_TRUE(cmd.DownloadConfig(config, nullptr)) << Trace();
    EXPECT_TRUE(cmd.AlarmShow(config, 0, nullptr));
    // Refused before anything is sent, although a profile is given: no command for it stands in
    // the list at the end.
    EXPECT_FALSE(cmd.GetAutoConf(config, &profile)) << "no automatic configuration before command version 3";
    EXPECT_TRUE(cmd.DownloadContexts(config));
    // Unlike GetAutoConf, this reports success, so a caller that walks through all the lists is
    // not stopped on an old appliance.
    EXPECT_TRUE(cmd.AddressListAdd(TAddressListProperty {}, 1)) << "no address lists: nothing to send";
    // The HTTP plugin has only two buffers here and no probe or log setting. The alarm has no
    // group, which leaves the brackets empty.
    EXPECT_EQ(zeltest::Dump(config),
        "Conn 2400 10 77 20 480 20 30 60 mss=1400 seq=1 secure=0 half=0 lb=0\n"
        "Icmp auto=0 10\n"
        "Init tracking=0 patterns=1\n"
        "Stateful reload=1 in= out=\n"
        "User remove=0\n"
        "Nat 700 order=0\n"
        "Fragment keep=0 160 2\n"
        "Host lb=1 scan=10\n"
        "Probe 80/TCP 1 2 web probe\n"
        "Probe 53/UDP 0 1 dns probe\n"
        "Alarm 0/12 block minor None 0/0 dump=0 verified=1 sensible=0 [] Port scan\n"
        "NewAlarms 0\n"
        "Classification 0 Protocol template=0\n"
        "Http shoutcast=0 webdav=1 kazaa=1\n"
        "Plugin HTTP state=1 close=0\n"
        "  UrlBuffer=2048 kind=0 [128,4096]\n"
        "  BodyBuffer=1024 kind=0 [128,4096]\n");
    // Four commands for five calls that could send. Probes and alarms are asked for under CONFIG
    // ALARM here, where later versions use CONFIG ZEL, and DownloadContexts succeeds without a
    // command.
    EXPECT_THAT(Since(),
        ElementsAre("CONFIG ZEL SHOW", "CONFIG ALARM PROBE SHOW", "CONFIG ZEL PLUGIN SHOW", "CONFIG ALARM SHOW ZEL"));
}

// The profile's key goes out as Config=01; with a null profile the argument is left out altogether
// and not sent empty.
TEST_F(ZelTest, TheCommandsOfOneProfileCarryItsKey)
{
    StartZel(7);
    TZELCmd cmd(session.get());
    TZELConfig config;
    ASSERT_TRUE(cmd.DownloadConfig(config, &profile));
    EXPECT_TRUE(cmd.AlarmShow(config, 3, &profile));
    EXPECT_TRUE(cmd.AlarmShow(config, 3, nullptr));
    EXPECT_TRUE(cmd.Show(config, nullptr)) << "the older network window reads without a profile";
    // The first four lines come from DownloadConfig. Probes and the list of classifications belong
    // to the appliance and not to a profile, so their commands have no Config even though a
    // profile was given.
    EXPECT_THAT(Since(),
        ElementsAre("CONFIG ZEL SHOW Config=01", "CONFIG ZEL PROBE SHOW", "CONFIG ZEL PLUGIN SHOW Config=01",
            "CONFIG ZEL ALARM LIST Type=Classification", "CONFIG ZEL ALARM SHOW Config=01 Classification=3",
            "CONFIG ZEL ALARM SHOW Classification=3", "CONFIG ZEL SHOW"));
    EXPECT_FALSE(config.Changed);
    TProfile bad;
    // The blank would add an argument to the command and the line break would start a second one,
    // here a reset to the defaults. The key has to be checked before the command is put together.
    bad.Key = "01 Classification=9\nCONFIG ZEL DEFAULT";
    EXPECT_FALSE(cmd.Show(config, &bad)) << "a key that would add a command is refused";
    // Shows that the refusal comes before sending and is not the appliance's answer.
    EXPECT_TRUE(Since().empty());
}

// The reading goes step by step, and the probes come between the settings and the plugins.
// Breaking it there shows both that the rest is not asked for and that the clearing up is also
// done on the way out after a failure.
TEST_F(ZelTest, DownloadStopsAtTheFirstFailureAndHidesTheWaitWindow)
{
    StartZel(7, {}, { { "CONFIG ZEL PROBE SHOW", appliance::FaultKind::Drop, 0 } });
    TZELCmd cmd(session.get());
    TZELConfig config;
    // Set beforehand, so that false afterwards shows a failed download clears the mark too.
    config.Changed = true;
    EXPECT_FALSE(cmd.DownloadConfig(config, &profile));
    EXPECT_FALSE(config.Changed);
    EXPECT_FALSE(session->WaitForm()->IsVisible());
    const std::vector<std::string> sent = Since();
    // Looks for the plugin command because it is the step that follows the probes.
    EXPECT_TRUE(std::none_of(sent.begin(), sent.end(), [](const std::string& l) { return l.find("PLUGIN") != l.npos; }))
        << "nothing after the failed step";
}

// There are two sets of defaults: those of a new configuration object and those the decoder fills
// in for keys missing from an answer. They differ on purpose in this table; giving both the same
// values would change what is shown for an appliance that leaves a key out.
TEST(ZelDecode, AbsentKeysGiveTheDecodersDefaultsNotTheBuiltInValues)
{
    TZELConfig built;
    TZELConfig decoded;
    // An answer without any section stands for one in which all keys are missing.
    TZELCmd::DecodeShow(TSections {}, decoded);
    const auto bit = [](bool on) { return std::string(on ? "1" : "0"); };
    struct Row {
        const char* field;
        std::string builtIn;
        std::string absent;
        const char* expectedBuiltIn;
        const char* expectedAbsent;
    };
    // MSSLimit is 100 in a new object but becomes 0 once an answer without the key is decoded.
    // Each row checks both sides, so a change to either set is noticed.
    const Row rows[] = {
        { "AutoIcmp", bit(built.AutoIcmp), bit(decoded.AutoIcmp), "0", "1" },
        { "Connlb", bit(built.Connlb), bit(decoded.Connlb), "0", "1" },
        { "MSSLimit", std::to_string(built.MSSLimit), std::to_string(decoded.MSSLimit), "100", "0" },
        { "IncomingProfile", built.IncomingProfile, decoded.IncomingProfile, "", "00" },
        { "OutgoingProfile", built.OutgoingProfile, decoded.OutgoingProfile, "", "00" },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.field);
        EXPECT_EQ(row.builtIn, row.expectedBuiltIn);
        EXPECT_EQ(row.absent, row.expectedAbsent);
    }
}

// The words are kept as words and not forced into a fixed set, so an action from a newer appliance
// survives reading.
TEST(ZelDecode, AlarmWordsReadWithoutCaseAndUnknownWordsStay)
{
    struct Case {
        const char* line;
        const char* action;
        const char* level;
    };
    // Known words are brought to small letters. A missing action counts as pass and a missing
    // level as ignore.
    const Case cases[] = {
        { "ID=1 Action=block Level=minor", "block", "minor" },
        { "ID=1 Action=Block Level=Major", "block", "major" },
        { "ID=1 Action=PASS Level=IGNORE", "pass", "ignore" },
        { "ID=1", "pass", "ignore" },
        { "ID=1 Action=quarantine Level=critical", "quarantine", "critical" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        TZELConfig config;
        // The line does not name its classification; the caller passes the one it asked for, here
        // 3, and it is put on each alarm.
        TZELCmd::DecodeAlarms(TStringList { c.line }, config, 3);
        ASSERT_EQ(config.Alarms.Count(), 1);
        EXPECT_EQ(config.Alarms.GetItem(0)->ActionWord(), c.action);
        EXPECT_EQ(config.Alarms.GetItem(0)->LevelWord(), c.level);
        EXPECT_EQ(config.Alarms.GetItem(0)->Classification, 3);
    }
}

// A bad line is skipped without ending the reading, so the good lines after it still count.
TEST(ZelDecode, ClassificationLinesWithoutNumberOrEqualSignAreLeftOut)
{
    TZELConfig config;
    // Two lines survive. "x=named" has no number and "4=" no name, the blanks around " 1 = attacks
    // " are trimmed, and "3=again" loses to the earlier "3=web".
    TZELCmd::DecodeClassifications(TStringList { "3=web", "no equal sign", "x=named", "4=", " 1 = attacks ", "3=again" },
        config);
    ASSERT_EQ(config.Classifications.Count(), 2);
    // "attacks" comes first although "web" was read before it: the list is sorted.
    EXPECT_EQ(config.Classifications.GetItem(0)->Name, "attacks");
    EXPECT_EQ(config.Classifications.GetItem(1)->Name, "web");
}

// A template is either a named one, kept as a small number, or a custom one packed byte by byte: 4
// in the lowest byte, then action, level and dump. Action 1, level 2 with dump gives 4 + 1*256 +
// 2*65536 + 1*16777216 = 16908548, the number expected for Web attacks in the profile test.
TEST(ZelDecode, AlarmTemplates)
{
    struct Case {
        const char* text;
        int32_t packed;
        const char* written;
    };
    // Named templates are written in quotes and custom ones without. Unknown words fall back to
    // block and ignore, and a missing level to ignore. Writing does not always give back what was
    // read: "block,ignore,dump" keeps its dump bit when packed but is written without Dump.
    const Case cases[] = {
        { "", 0, "Template=\"low\"" },
        { "High", 2, "Template=\"high\"" },
        { "internet", 3, "Template=\"internet\"" },
        { "pass,major,dump", PackAlarmTemplate(4, 1, 2, true), "Template=pass,major,Dump" },
        { "block,ignore,dump", PackAlarmTemplate(4, 0, 0, true), "Template=block,ignore" },
        { "pass", PackAlarmTemplate(4, 1, 0, false), "Template=pass,ignore" },
        { "nonsense,worse", PackAlarmTemplate(4, 0, 0, false), "Template=block,ignore" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(TZELCmd::ParseAlarmTemplate(c.text), c.packed);
        EXPECT_EQ(TZELCmd::FormatAlarmTemplate(c.packed), c.written);
    }
}

// The decoders work on plain lists of lines and need no appliance, so the oldest forms can be
// tested by hand-written answers.
TEST(ZelDecode, PluginsOfTheFirmwareGenerations)
{
    const TStringList dns { "[DNS]", "State=1", "NameBuffer=abc" };
    TZELConfig config;
    // Without a session the version is taken as 0, for which DNS has no parameters. The plugin
    // itself is kept, and the odd value of NameBuffer is never looked at.
    TZELCmd::DecodePlugins(nullptr, dns, config);
    ASSERT_EQ(config.Plugins.Count(), 1);
    EXPECT_EQ(config.Plugins.GetItem(0)->Params.Count(), 0) << "no session: command version 0";
    // The blank line gives no probe. A probe without Proto is TCP and one without State is on, and
    // the quotes around a message are not part of it.
    TZELCmd::DecodePortProbes(TStringList { "Port=25", "  ", "State=0 Port=110 Proto=tcp Msg=\"pop probe\"" }, config);
    ASSERT_EQ(config.PortProbes.Count(), 2);
    EXPECT_EQ(config.PortProbes.GetItem(0)->Proto, "TCP");
    EXPECT_TRUE(config.PortProbes.GetItem(0)->State);
    EXPECT_EQ(config.PortProbes.GetItem(1)->Msg, "pop probe");
}

} // namespace
