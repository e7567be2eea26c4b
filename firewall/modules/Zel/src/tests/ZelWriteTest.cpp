// Sending what the administrator changed: each edit gives exactly its
// command lines at command versions 1, 3 and 7 and the appliance keeps it;
// an unchanged configuration sends nothing; refusals, a missing right and
// values that would add commands stop the sending.

#include "firewall/modules/Zel/src/tests/ZelDump.h"
#include "firewall/modules/Zel/src/tests/ZelFixture.h"

#include <gmock/gmock.h>

#include <functional>
#include <map>

namespace {

using namespace OZEL;
using testing::ElementsAre;
using testing::HasSubstr;
using zeltest::ZelTest;

// Chooses which TZELCmd call sends an edit; the switch in the test below maps the values to the
// upload methods. The alarm edit at version 1 uses Upload, because there the alarm lines come out
// of UploadConfig.
enum class Send { Upload, Alarms, Template, AutoConf, BlackList };

// One row of the table: a change to a freshly downloaded configuration and the exact lines that
// sending it must give. A version without its own entry in the lines falls back to entry 0, so a
// row needs either entry 0 or an entry for each version it runs at.
struct Edit {
    const char* name;
    std::vector<int> versions;
    std::function<void(TZELConfig&)> change;
    Send send;
    // The lines by command version; 0 for every version not listed.
    std::map<int, std::vector<std::string>> lines;
};

TPortProbeProperty* Probe(TZELConfig& c, int port, const char* proto)
{
    return c.PortProbes.Find(port, proto);
}

// The transport tells apart parameters of the same name in one plugin, such as the RequestBuffer
// of SIP over TCP and over UDP. The results are dereferenced without a test, so the plugin and the
// parameter must exist in the data the fixture serves.
TPluginParamItem* Param(TZELConfig& c, const char* plugin, const char* name, const char* transport = "")
{
    return c.Plugins.Find(plugin)->Params.Find(name, transport);
}

// One changed buffer resends the whole parameter set of the plugin. This line for version 3 has no
// DefaultPort, QueryBuffer or ArgumentBuffer, which the line for version 7 below carries. The
// double spaces count, since lines are compared whole.
const std::string kHttp3 = "CONFIG ZEL PLUGIN HTTP Config=01  State=1 Probe=1 ProbeClose=1 Log=0 Shoutcast=1 WebDav=0 "
                           " UrlBuffer=\"4096\" BodyBuffer=\"512\" CookieBuffer=\"100000\" HostBuffer=\"128\" "
                           "ContentTypeBuffer=\"128\" AuthorizationBuffer=\"128\" AllowOp=\"GET,POST\" DenyOp=\"\"";
const std::string kHttp7 = "CONFIG ZEL PLUGIN HTTP Config=01  State=1 Probe=1 ProbeClose=1 Log=0 Shoutcast=1 WebDav=0 "
                           " DefaultPort=\"http,http-alt\" UrlBuffer=\"4096\" BodyBuffer=\"512\" CookieBuffer=\"100000\" "
                           "HostBuffer=\"128\" ContentTypeBuffer=\"128\" AuthorizationBuffer=\"128\" AllowOp=\"GET,POST\" "
                           "DenyOp=\"\" QueryBuffer=\"1024\" ArgumentBuffer=\"512\"";

// Builds the SIP line of one transport; Messenger and RequestBuffer are what differs between the
// two expected lines. Editing the UDP buffer alone is expected to give both lines, TCP first with
// 1024 and then UDP with 4096.
std::string SipLine(const char* transport, const char* messenger, const char* request)
{
    return std::string("CONFIG ZEL PLUGIN SIP_") + transport + " Config=01  State=1 DefaultPort=\"sip\" Messenger="
        + messenger + " pint=1 RFC2976=1 RFC3262=1 RFC3265=1 RFC3311=1 RFC3428=1 RFC3515=1 RFC3903=1 RequestBuffer=\""
        + request + "\" HeaderBuffer=\"512\" SDPBuffer=\"512\" SessionTimeout=\"3600\" AllowOp=\"\" DenyOp=\"\" "
                    "MaxPendingRequest=\"8\"";
}

// The rows run from top to bottom against one appliance per version, so a row sees what earlier
// rows stored. Expected lines carry a whole group of settings: the nat row at version 1 gives a
// MISC line with ConnExpire and others around NatExpire=1200. A new row must not disturb values
// that later rows or the final read-back expect.
const Edit kEdits[] = {
    { "connection", { 3, 7 }, [](TZELConfig& c) { c.TCPDataTimeout = 7200; }, Send::Upload,
        { { 0, { "CONFIG ZEL CONN TCPDataTimeout=7200 TCPSmallWindowTimeout=15 UDPDataTimeout=90 SYNTimeout=25 "
                 "HalfCloseTimeout=300 ClosedTimeout=10 SkeletonTimeout=40 PurgeTimeout=45 Connlb=1 SeqRewrite=0 "
                 "SecureTCP=1 HalfOpen=1 MSSLimit=0 Config=01" } } } },
    { "icmp", { 3, 7 }, [](TZELConfig& c) { c.AutoIcmp = false; }, Send::Upload,
        { { 0, { "CONFIG ZEL ICMP AutoIcmp=0 StateTimeout=12 Config=01" } } } },
    { "init", { 1, 3, 7 }, [](TZELConfig& c) {
            // Two settings change together to show how the versions differ: 3 and 7 expect both in
            // one INIT line, version 1 expects DataTracking alone.
            c.DataTracking = true;
            c.PatternMatching = true;
        },
        Send::Upload,
        { { 0, { "CONFIG ZEL INIT DataTracking=1 PatternMatching=1" } }, { 1, { "CONFIG ZEL INIT DataTracking=1" } } } },
    { "stateful", { 3, 7 }, [](TZELConfig& c) { c.OutgoingProfile = "03"; }, Send::Upload,
        { { 0, { "CONFIG ZEL STATEFUL Reload=1 IncomingProfile=01 OutgoingProfile=03" } } } },
    { "user", { 3, 7 }, [](TZELConfig& c) { c.RemoveState = false; }, Send::Upload,
        { { 0, { "CONFIG ZEL USER RemoveState=0" } } } },
    { "nat", { 1, 3, 7 }, [](TZELConfig& c) { c.NatExpire = 1200; }, Send::Upload,
        { { 0, { "CONFIG ZEL NAT NatExpire=1200 NatOrder=1" } },
            { 1, { "CONFIG ZEL MISC ConnExpire=2400 NatExpire=1200 AutoIcmp=0 hostlb=1 connlb=0" } } } },
    { "fragment", { 1, 3, 7 }, [](TZELConfig& c) { c.FragLimit = 300; }, Send::Upload,
        { { 0, { "CONFIG ZEL FRAGMENT KeepFrag=0 FragLimit=300 StateTimeout=3" } },
            { 1, { "CONFIG ZEL IP KeepFrag=0 PortScanRate=10 FragLimit=300" } } } },
    { "host", { 3, 7 }, [](TZELConfig& c) { c.PortScanRate = 20; }, Send::Upload,
        { { 0, { "CONFIG ZEL HOST Hostlb=1 PortScanRate=20" } } } },
    { "tcp", { 1 }, [](TZELConfig& c) { c.MSSLimit = 1460; }, Send::Upload,
        { { 1, { "CONFIG ZEL TCP Reload=1 SeqRewrite=1 HalfOpen=0 MSSLimit=1460" } } } },
    { "probe added", { 1, 3, 7 },
        [](TZELConfig& c) {
            // Add returns the new entry inside the list, to be filled in place. No protocol is set
            // here, yet the expected line names 443/TCP, so the row also pins the protocol a new
            // entry starts with.
            TPortProbeProperty* probe = c.PortProbes.Add();
            probe->State = true;
            probe->Port = 443;
            probe->Category = 4;
            probe->Msg = "tls probe";
        },
        Send::Upload,
        { { 0, { "CONFIG ZEL PROBE ADD State=1 PortProto=443/TCP Category=4 Msg=\"tls probe\"" } },
            { 1, { "CONFIG ALARM PROBE ADD State=1 PortProto=443/TCP Category=4 Msg=\"tls probe\"" } } } },
    { "probe modified", { 1, 3, 7 }, [](TZELConfig& c) { Probe(c, 80, "TCP")->Msg = "web probe 2"; }, Send::Upload,
        { { 0, { "CONFIG ZEL PROBE MODIFY State=1 PortProto=80/TCP Category=2 Msg=\"web probe 2\"" } },
            { 1, { "CONFIG ALARM PROBE MODIFY State=1 PortProto=80/TCP Category=2 Msg=\"web probe 2\"" } } } },
    { "probe removed", { 1, 3, 7 }, [](TZELConfig& c) { c.PortProbes.Extract(Probe(c, 53, "udp")); }, Send::Upload,
        { { 0, { "CONFIG ZEL PROBE REMOVE PortProto=53/UDP" } }, { 1, { "CONFIG ALARM PROBE REMOVE PortProto=53/UDP" } } } },
    { "alarm with an e-mail", { 3, 7 }, [](TZELConfig& c) { c.Alarms.FindByNumber(1207)->Duration = 60; },
        Send::Alarms,
        { { 0, { "CONFIG ZEL ALARM MODIFY ID=1207 Action=pass Level=minor  Category=\"Web attacks\" Dump=0 New=1 "
                 "Config=01  Reaction=Email Duration=60 Count=5" } } } },
    { "alarm to the black list, for all profiles", { 3, 7 },
        [](TZELConfig& c) {
            TAlarmProperty* alarm = c.Alarms.FindByNumber(1208);
            alarm->Action = 1;
            // This is what turns Config=01 into Config=All in the expected line.
            alarm->Verified = VerifiedAll;
        },
        Send::Alarms,
        { { 0, { "CONFIG ZEL ALARM MODIFY ID=1208 Action=pass Level=minor  Category=\"Web attacks\" Dump=0 New=0 "
                 "Config=All  Reaction=Blacklist Duration=600" } } } },
    { "alarm of the older form", { 1 },
        [](TZELConfig& c) {
            // Action 1 must come out as pass and Level 2 as major. The upload adds its own CONFIG
            // ALARM ACTIVATE line here, apart from the CONFIG ZEL ACTIVATE that the test sends
            // after each row.
            c.Alarms.FindByNumber(12)->Action = 1;
            c.Alarms.FindByNumber(12)->Level = 2;
        },
        Send::Upload, { { 1, { "CONFIG ALARM ZEL ID=12 Action=pass Level=major", "CONFIG ALARM ACTIVATE" } } } },
    { "classification template", { 3, 7 }, [](TZELConfig&) {}, Send::Template,
        { { 0, { "CONFIG ZEL ALARM DEFAULT Classification=3 Template=\"high\"  Config=01" } } } },
    { "automatic configuration", { 3, 7 },
        [](TZELConfig& c) { c.Classifications.FindByNumber(7)->Template = 1; }, Send::AutoConf,
        { { 0, { "CONFIG ZEL ALARM AUTOCONF SET  Config=01 class=new Template=\"high\"",
                   "CONFIG ZEL ALARM AUTOCONF SET  Config=01 class=7 Template=\"medium\"",
                   "CONFIG ZEL ALARM AUTOCONF SET  Config=01 class=3 Template=pass,major,Dump" } } } },
    { "address added", { 3, 7 }, [](TZELConfig& c) { c.AddressList.Add()->Name1 = "intruder"; }, Send::BlackList,
        { { 0, { "CONFIG ZEL ADDRESSLIST ADD Type=BlackList Name1=\"intruder\"" } } } },
    { "address removed", { 3, 7 }, [](TZELConfig& c) { c.AddressList.RemoveEntry("attacker", ""); },
        Send::BlackList, { { 0, { "CONFIG ZEL ADDRESSLIST REMOVE Type=BlackList Name1=\"attacker\"" } } } },
    { "HTTP parameter", { 1, 3, 7 }, [](TZELConfig& c) { Param(c, "HTTP", "UrlBuffer")->Value = "4096"; },
        Send::Upload,
        { { 1, { "CONFIG ZEL PLUGIN HTTP  State=1 kazaa=1 Shoutcast=0 WebDav=1  UrlBuffer=\"4096\" BodyBuffer=\"1024\"" } },
            { 3, { kHttp3 } }, { 7, { kHttp7 } } } },
    { "FTP parameter", { 3, 7 }, [](TZELConfig& c) { Param(c, "FTP", "LineBuffer")->Value = "1000"; }, Send::Upload,
        { { 3, { "CONFIG ZEL PLUGIN FTP Config=01  State=1 rfc775=1 PassOnFail=1 LineBuffer=\"1000\" PassBuffer=\"32\" "
                 "PathBuffer=\"512\" SiteBuffer=\"512\" UserBuffer=\"32\" AllowOp=\"\" DenyOp=\"\"" } },
            { 7, { "CONFIG ZEL PLUGIN FTP Config=01  State=1 rfc775=1 PassOnFail=1 DefaultPort=\"ftp\" "
                   "LineBuffer=\"1000\" PassBuffer=\"32\" PathBuffer=\"512\" SiteBuffer=\"512\" UserBuffer=\"32\" "
                   "AllowOp=\"\" DenyOp=\"\"" } } } },
    { "DNS parameter", { 3, 7 }, [](TZELConfig& c) { Param(c, "DNS", "NameBuffer")->Value = "256"; }, Send::Upload,
        { { 3, { "CONFIG ZEL PLUGIN DNS Config=01  State=1 NameBuffer=\"256\" InternalDomain=\"corp.example\"" } },
            { 7, { "CONFIG ZEL PLUGIN DNS Config=01  State=1 DefaultPort=\"domain\" NameBuffer=\"256\" "
                   "InternalDomain=\"corp.example\"" } } } },
    { "SSL parameter", { 7 }, [](TZELConfig& c) { Param(c, "SSL", "CipherLevel")->Value = "8"; }, Send::Upload,
        { { 7, { "CONFIG ZEL PLUGIN SSL Config=01  State=0 AuthSSL=1 NoAuth=0 DefaultPort=\"https\" CipherLevel=\"8\" "
                 "PlainData=\"1\" BlockSkype=0" } } } },
    { "SIP parameter of one transport", { 7 },
        [](TZELConfig& c) { Param(c, "SIP", "RequestBuffer", "UDP")->Value = "4096"; }, Send::Upload,
        { { 7, { SipLine("TCP", "1", "1024"), SipLine("UDP", "0", "4096") } } } },
    { "RTP parameter", { 3, 7 }, [](TZELConfig& c) { Param(c, "RTP", "AllowCodec")->Value = "PCMU"; }, Send::Upload,
        { { 0, { "CONFIG ZEL PLUGIN RTP Config=01  State=1 AllowCodec=\"PCMU\"" } } } },
};

// Runs the table once per version. A row goes through download, change, send, comparison and
// activation; afterwards the configuration is read back, compared by pieces of its dump and sent
// unchanged, which must give no line.
TEST_F(ZelTest, EachEditSendsItsLinesThenTheActivationAndTheApplianceKeepsIt)
{
    for (int version : { 1, 3, 7 }) {
        SCOPED_TRACE(version);
        StartZel(version);
        // The calls at version 1 get no profile; those at versions 3 and 7 name the one of the
        // fixture.
        const TProfile* p = version == 1 ? nullptr : &profile;
        for (const Edit& edit : kEdits) {
            if (std::find(edit.versions.begin(), edit.versions.end(), version) == edit.versions.end())
                continue;
            SCOPED_TRACE(edit.name);
            // A new command object and a new download per row leave the row's own change as the
            // only difference from the appliance. With one shared configuration, earlier changes
            // could show up in the lines of later rows.
            TZELCmd cmd(session.get());
            TZELConfig config;
            ASSERT_TRUE(cmd.DownloadConfig(config, const_cast<TProfile*>(p)));
            // The last argument picks the classification: 3 gives the alarms dumped as 3/1207 and
            // 3/1208, 0 the one dumped as 0/12.
            ASSERT_TRUE(cmd.DownloadAlarms(config, p, version == 1 ? 0 : 3));
            ASSERT_TRUE(version < 3 || cmd.GetAutoConf(config, &profile));
            ASSERT_TRUE(version == 1 || cmd.DownloadAddressList(config, 1));
            // Since returns the lines sent after its previous call. This call drops those of the
            // downloads, so that the comparison below sees just the lines of the upload.
            Since();
            edit.change(config);
            bool sent = false;
            switch (edit.send) {
            case Send::Upload: sent = cmd.UploadConfig(config, p); break;
            case Send::Alarms: sent = cmd.UploadAlarms(config, false, p); break;
            case Send::Template: sent = cmd.SetAlarmTemplate(3, 2, p); break;
            case Send::AutoConf: sent = cmd.SetAutoConf(config, p); break;
            case Send::BlackList: sent = cmd.UploadAddressListOf(config, 1, false); break;
            }
            EXPECT_TRUE(sent) << Trace();
            // The HTTP row at version 3 takes its entry 3, the connection row its entry 0. A row
            // with neither makes at throw, which fails the test.
            const auto lines = edit.lines.count(version) ? edit.lines.at(version) : edit.lines.at(0);
            EXPECT_EQ(Since(), lines);
            EXPECT_TRUE(cmd.Activate());
            EXPECT_THAT(Since(), ElementsAre("CONFIG ZEL ACTIVATE"));
        }
        // Read again: the appliance kept every change; sending it unchanged sends nothing.
        TZELCmd cmd(session.get());
        TZELConfig config;
        ASSERT_TRUE(cmd.DownloadConfig(config, const_cast<TProfile*>(p)));
        ASSERT_TRUE(cmd.DownloadAlarms(config, p, version == 1 ? 0 : 3));
        const std::string dump = zeltest::Dump(config);
        for (const char* kept : { "Fragment keep=0 300", "Probe 80/TCP 1 2 web probe 2", "  UrlBuffer=4096" })
            EXPECT_THAT(dump, HasSubstr(kept));
        if (version == 1) {
            EXPECT_THAT(dump, HasSubstr("Alarm 0/12 pass major"));
            EXPECT_THAT(dump, HasSubstr("Conn 2400 10 120 20 480 20 30 60 mss=1460"));
        } else {
            for (const char* kept : { "Conn 7200 ", "Icmp auto=0", "Init tracking=1 patterns=1", "out=03", "User remove=0",
                     "Nat 1200", "scan=20", "Probe 443/TCP 1 4 tls probe", "Alarm 3/1207 pass minor Email 60/5",
                     "Alarm 3/1208 pass minor Blacklist 600/0 dump=0 verified=1", "  NameBuffer=256",
                     "  AllowCodec=PCMU " })
                EXPECT_THAT(dump, HasSubstr(kept));
            EXPECT_EQ(dump.find("53/UDP"), std::string::npos);
            ASSERT_TRUE(cmd.DownloadAddressList(config, 1));
            EXPECT_EQ(zeltest::DumpAddresses(config.AddressList), "Address scanner \nAddress intruder \n");
            Since();
            EXPECT_TRUE(cmd.UploadAddressListOf(config, 1, false));
            EXPECT_TRUE(Since().empty());
        }
        if (version == 7) {
            EXPECT_THAT(dump, HasSubstr("  UDP:RequestBuffer=4096"));
        }
        Since();
        // Nothing changed since the download, so neither call may send a line. Their results
        // differ, though: UploadConfig reports true when there is nothing to do, UploadAlarms
        // false.
        EXPECT_TRUE(cmd.UploadConfig(config, p));
        EXPECT_FALSE(cmd.UploadAlarms(config, true, p)) << "nothing differed";
        EXPECT_TRUE(Since().empty());
        // Ends this pass by hand so that the next one can call StartZel again. The test framework
        // calls TearDown once more after the body, so it has to bear being called twice.
        TearDown();
    }
}

} // namespace
