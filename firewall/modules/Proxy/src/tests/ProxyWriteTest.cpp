// The proxy configuration sent back to the emulator: for each edit exactly
// the lines that carry what changed, then one activation; nothing for no
// change; the FTP send stopping at a refusal and cancelling the activation;
// refused values that leave nothing on the wire and name their field;
// quoted values that travel whole; profile renames and
// resets. After each accepted send a new download reads the edited state
// back: the same edit then finds nothing to send.

#include "firewall/modules/Proxy/src/tests/ProxyFixture.h"
#include "firewall/modules/src/tests/HostileValues.h"

#include <functional>

namespace {

using proxytest::ProxyTest;
using proxytest::TModel;

using Lines = std::vector<std::string>;

// Closes an accepted upload. The expected lists are compared whole, so it must come last and once,
// and it must be absent when nothing changed.
const std::string kActivate = "CONFIG PROXY ACTIVATE";
// Takes the place of the activation when the appliance refuses an FTP line or an added
// redirection: the lines accepted before it are dropped as well.
const std::string kCancel = "CONFIG PROXY ACTIVATE CANCEL";

// One table drives uploads of all four protocols. Every case gets a fresh appliance and download,
// so its expected lines come from its own edit and no case depends on the one before.
TEST_F(ProxyTest, AnUploadSendsWhatChangedThenTheActivation)
{
    // An aggregate whose last two members have defaults: a case that is accepted and reads back
    // stops after its lines, and one that sets readBack has to spell out result before it.
    struct Case {
        const char* what;
        int version;
        std::function<void(TModel&)> edit;
        Lines sent;
        // What Upload must return. It is false where the appliance refuses a line, and stays true
        // where a value is merely left out of the line.
        bool result = true;
        // Turned off where the same edit on a new download is not expected to fall silent. At
        // command version 6, for instance, the ADVANCED line has no multiuser word, so the
        // appliance is not told of that edit and a new download would differ from it again.
        bool readBack = true;
    };
    // These helpers return references into the model, so a case changes the very properties that
    // Upload compares. The explicit return type matters: without it the lambda would return a copy
    // and the edit would be lost.
    auto http = [](TModel& m, int i) -> TProxyHTTPProperty& { return *m.httpList.Items(i); };
    auto smtp = [](TModel& m) -> TProxySMTPProperty& { return *m.smtpList.Items(0); };
    auto pop3 = [](TModel& m) -> TProxyPop3Property& { return *m.pop3List.Items(0); };
    auto ftp = [](TModel& m, int i) -> TProxyFtpProperty& { return *m.ftpConfig.Items(i); };
    // The order of the expected lines is part of the check: a missing, extra or moved line fails
    // the case. One changed value resends the whole line it belongs to, so unchanged words such as
    // qos=5000000000 appear beside it.
    const Case cases[] = {
        { "nothing", 7, [](TModel&) {}, {} },
        { "HTTP check of the encoding only", 7, [&](TModel& m) { http(m, 0).CheckEncoding = false; },
            { "CONFIG PROXY HTTP ADVANCED config=00 webdav=on qos=5000000000 PartialDownload=filter CheckEncoding=off multiuser=1",
                kActivate } },
        { "HTTP multi-user at command version 6", 6, [&](TModel& m) { http(m, 0).MultiUser = false; },
            { "CONFIG PROXY HTTP ADVANCED config=00 webdav=on qos=5000000000 PartialDownload=filter CheckEncoding=on",
                kActivate },
            true, false },
        { "HTTP external host cleared", 7, [&](TModel& m) { http(m, 1).ProxyName = ""; },
            { "CONFIG PROXY HTTP EXTERNAL config=01 none", kActivate } },
        { "HTTP external host without port", 7, [&](TModel& m) { http(m, 1).ProxyPort = "  "; },
            { "CONFIG PROXY HTTP EXTERNAL config=01 none", kActivate }, true, false },
        { "HTTP external proxy and its authentication", 7, [&](TModel& m) {
              // The blanks around the host are trimmed before sending: " upstream " travels as
              // host=upstream. The port is not edited, yet it goes along because host, port and
              // Auth share one EXTERNAL line.
              http(m, 0).ProxyName = " upstream ";
              http(m, 0).ProxyAuth = false; },
            { "CONFIG PROXY HTTP EXTERNAL config=00 host=upstream port=http_proxy Auth=off", kActivate }, true, false },
        { "HTTP X-Stop port alone", 7, [&](TModel& m) { http(m, 1).XStopPort = "xstop2"; },
            { "CONFIG PROXY HTTP XSTOP config=01 host=\"xstop\" port=\"xstop2\"", kActivate } },
        { "HTTP state, page, antivirus, limits, ports and ICAP", 7, [&](TModel& m) {
              // The state belongs to the proxy and not to a profile, so its line has no config
              // word and comes first, followed by the page and then the profiles in index order.
              m.httpList.State = false;
              // The page travels by an upload command. The expected list holds that command alone,
              // not the three lines of the page.
              m.httpList.BlockPage = { "<html>", "<p>Not here</p>", "</html>" };
              http(m, 0).OnInfectedPolicy = kPolicyBlock;
              // The percentage is turned into a size before it is sent: 50 gives size=20000 here,
              // while the same 50 gives size=1000 in the FTP case below, so the scale depends on
              // the protocol.
              http(m, 0).SetSizePercent(50);
              http(m, 0).MaxDataSize = 4096;
              // The ports are joined by commas into a single word, portlist=443,8080. The case
              // with blanks further down shows that entries are trimmed and blank ones dropped.
              http(m, 0).ConnectPort = { "443", "8080" };
              // With the IP flag cleared the line still says Auth=LDAP, the method that stays set
              // on this profile. The other ICAP words are repeated unchanged.
              http(m, 1).Reqmod.IPAuth = false;
              // Filled by position: state, host, port, service, then two authentication flags.
              // With the first flag off and the second on, the line ends in Auth=IP.
              http(m, 1).Respmod = { true, "icap2", "1345", "respmod", false, true }; },
            { "CONFIG PROXY HTTP STATE off", "CONFIG UPLOAD httpproxy_blockpage",
                "CONFIG PROXY HTTP ANTIVIRUS config=00 checkvirus=on OnFailedPolicy=Pass OnInfectedPolicy=Block",
                "CONFIG PROXY HTTP POSTPROC config=00 policy=Block size=20000",
                "CONFIG PROXY HTTP LIMIT config=00 maxdata=4096",
                "CONFIG PROXY HTTP CONNECT config=00 state=on portlist=443,8080",
                "CONFIG PROXY HTTP REQMOD config=01 state=on host=icap1 port=1344 service=reqmod Auth=LDAP",
                "CONFIG PROXY HTTP RESPMOD config=01 state=on host=icap2 port=1345 service=respmod Auth=IP", kActivate } },
        { "HTTP refused limit: the rest is activated, the result false", 7, [&](TModel& m) {
              // A valid change beside a refused one. HTTP does not stop or cancel at a refusal:
              // the ADVANCED line is still activated and the refusal shows only in the false
              // result. FTP behaves the other way round, as its refused second line shows.
              http(m, 0).WebDav = false;
              // HTTP sends the negative limit as it stands and leaves the refusal to the
              // appliance, whereas the SMTP cases below leave a negative limit out of the line.
              http(m, 0).MaxDataSize = -1; },
            { "CONFIG PROXY HTTP ADVANCED config=00 webdav=off qos=5000000000 PartialDownload=filter CheckEncoding=on multiuser=1",
                "CONFIG PROXY HTTP LIMIT config=00 maxdata=-1", kActivate },
            false, false },
        { "HTTP connect ports with blanks", 7, [&](TModel& m) { http(m, 0).ConnectPort = { " 443", " ", "8080 " }; },
            { "CONFIG PROXY HTTP CONNECT config=00 state=on portlist=443,8080", kActivate }, true, false },
        { "SMTP banner, advanced, antivirus, post-processing", 7, [&](TModel& m) {
              // Four edits that land in four different lines, sent in the fixed order banner,
              // advanced, antivirus, post-processing. Each line also carries its unedited words,
              // such as CheckSpam=on beside the new qos.
              smtp(m).WelcomeMsgFiltering = false;
              smtp(m).SetQoS(200);
              smtp(m).CheckVirus = false;
              smtp(m).PostprocessingPolicy = kPolicyBlock; },
            { "CONFIG PROXY smtp BANNER config=00 off", "CONFIG PROXY smtp ADVANCED config=00 qos=200 CheckSpam=on",
                "CONFIG PROXY smtp ANTIVIRUS config=00 checkvirus=off OnFailedPolicy=Block OnInfectedPolicy=Pass",
                "CONFIG PROXY smtp POSTPROC config=00 policy=Block Size=4000", kActivate } },
        { "SMTP antivirus at command version 6", 6, [&](TModel& m) { smtp(m).OnFailedPolicy = kPolicyPass; },
            { "CONFIG PROXY smtp ANTIVIRUS config=00 checkvirus=on OnFailedPolicy=Pass", kActivate } },
        { "SMTP command in another letter case", 7, [&](TModel& m) { smtp(m).CmdList = { "HELO=pass", "VRFY=Block", "EXPN=Filter" }; },
            {}, true, false },
        { "SMTP command action", 7, [&](TModel& m) { smtp(m).CmdList = { "HELO=Pass", "VRFY=Pass", "EXPN=Filter", "ETRN=Block" }; },
            { "CONFIG PROXY smtp CMD config=00 VRFY Pass", "CONFIG PROXY smtp CMD config=00 ETRN Block", kActivate } },
        { "SMTP external host in another letter case", 7, [&](TModel& m) { smtp(m).ProxyName = "Relay"; },
            { "CONFIG PROXY smtp EXTERNAL config=00 host=Relay port=smtp", kActivate } },
        { "SMTP extra commands", 7, [&](TModel& m) { smtp(m).ExtraCmdList = { "XCLIENT", "XFORWARD" }; },
            { "CONFIG PROXY SMTP EXTRACMD REMOVE config=00 XCLIENT", "CONFIG PROXY SMTP EXTRACMD ADD config=00 XCLIENT",
                "CONFIG PROXY SMTP EXTRACMD ADD config=00 XFORWARD", kActivate } },
        { "SMTP authorised servers", 7, [&](TModel& m) {
              // The SMTP server list is replaced and not merged: after the state line, both old
              // servers are removed and then both new ones added. That is why mx1.example.net,
              // present before and after, appears in a REMOVE and in an ADD.
              smtp(m).AuthorizedServerListState = false;
              smtp(m).AuthorizedServerList = { "mx1.example.net", "mx3.example.net" }; },
            { "CONFIG PROXY smtp SERVER STATE config=00 off", "CONFIG PROXY smtp SERVER REMOVE config=00 mx1.example.net",
                "CONFIG PROXY smtp SERVER REMOVE config=00 mx2.example.net",
                "CONFIG PROXY smtp SERVER ADD config=00 mx1.example.net",
                "CONFIG PROXY smtp SERVER ADD config=00 mx3.example.net", kActivate } },
        { "SMTP limits 100 and 0", 7, [&](TModel& m) {
              // Zero is a real value and is sent as MaxData=0; it must not be mistaken for a limit
              // that is not set. The two blanks after config=00 in the expected line are meant,
              // since lines are compared character by character.
              smtp(m).MaxRecipient = 100;
              smtp(m).MaxDataSize = 0; },
            { "CONFIG PROXY SMTP LIMIT config=00  MaxRcpt=100 MaxData=0", kActivate } },
        { "SMTP negative recipient limit", 7, [&](TModel& m) { smtp(m).MaxRecipient = -1; },
            { "CONFIG PROXY SMTP LIMIT config=00  MaxData=10240", kActivate }, true, false },
        { "SMTP both limits negative", 7, [&](TModel& m) {
              // A negative limit is left out of the LIMIT line. With both left out no line
              // remains, so there is no activation either, and the upload still counts as
              // successful.
              smtp(m).MaxRecipient = -1;
              smtp(m).MaxDataSize = -1; },
            {}, true, false },
        { "SMTP state", 7, [](TModel& m) { m.smtpList.State = false; }, { "CONFIG PROXY smtp STATE off", kActivate } },
        { "POP3 external host in another letter case", 7, [&](TModel& m) { pop3(m).ProxyName = "POP-RELAY"; }, {}, true, false },
        { "POP3 commands in another letter case", 7, [&](TModel& m) { pop3(m).CmdList = { "user=pass", "APOP=Block" }; }, {}, true, false },
        { "POP3 servers and state", 7, [&](TModel& m) {
              // The state line goes before the server lines. The list is replaced as for SMTP:
              // pop.example.net is removed and added again although it stays.
              m.pop3List.State = true;
              pop3(m).AuthorizedServerList = { "pop.example.net", "pop2.example.net" }; },
            { "CONFIG PROXY pop3 STATE on", "CONFIG PROXY pop3 SERVER REMOVE config=00 pop.example.net",
                "CONFIG PROXY pop3 SERVER ADD config=00 pop.example.net",
                "CONFIG PROXY pop3 SERVER ADD config=00 pop2.example.net", kActivate } },
        { "FTP profile renamed alone", 7, [](TModel& m) { m.ftp.GetItem(1)->Name = "Incoming"; },
            { "CONFIG PROXY FTP RENAME config=01 name=\"Incoming\"", "CONFIG PROXY FTP STATE on", kActivate } },
        { "FTP settings, commands, lists and modes", 7, [&](TModel& m) {
              // Edits spread over one FTP profile, to fix the order of its lines. Unlike HTTP and
              // SMTP, an FTP upload that has something to send also repeats the state, CONFIG
              // PROXY FTP STATE on, just before the activation.
              TProxyFtpProperty& p = ftp(m, 0);
              p.BindAddr = "10.0.0.2";
              p.Banner = true;
              // Entry 0 of the write commands is STOR and entry 1 of the other commands is CWD, as
              // the expected CMD lines show. The two groups are sent apart, with the antivirus
              // line between them.
              p.WriteCommands.Items[0].Action = kFtpActionPass;
              p.Antivirus.OnFailedPolicy = kPolicyBlock;
              p.Commands.Items[1].Action = kFtpActionBlock;
              // FTP lists send differences: XSITE is new and is added, then XDUP, no longer
              // listed, is removed. In the white list below, ftp.example.net is kept and so causes
              // no line; only ftp2.example.net is added.
              p.ExtraCommands.Items = { "XSITE" };
              p.WhiteList.Items = { "ftp.example.net", "ftp2.example.net" };
              p.BypassList.State = true;
              // Both modes share one MODE line, so changing the two of them yields a single
              // command.
              p.ClientMode = kFtpModeAny;
              p.ServerMode = kFtpModeAny; },
            { "CONFIG PROXY FTP ADVANCED config=00 bindaddr=10.0.0.2", "CONFIG PROXY FTP BANNER config=00 on",
                "CONFIG PROXY FTP CMD config=00 STOR pass",
                "CONFIG PROXY FTP ANTIVIRUS config=00 CheckVirus=on OnInfectedPolicy=Block OnFailedPolicy=Block",
                "CONFIG PROXY FTP CMD config=00 CWD block", "CONFIG PROXY FTP EXTRACMD ADD config=00 XSITE",
                "CONFIG PROXY FTP EXTRACMD REMOVE config=00 XDUP",
                "CONFIG PROXY FTP SERVER ADD config=00 ftp2.example.net", "CONFIG PROXY FTP BYPASS STATE config=00 on",
                "CONFIG PROXY FTP MODE config=00 clientMode=Any serverMode=Any", "CONFIG PROXY FTP STATE on",
                kActivate } },
        { "FTP analysis size", 7, [&](TModel& m) { ftp(m, 0).Antivirus.SetSizePercent(50); },
            { "CONFIG PROXY FTP POSTPROC config=00 Policy=Pass size=1000", "CONFIG PROXY FTP STATE on", kActivate } },
        { "FTP write commands blocked as a group", 7, [&](TModel& m) {
              // Blocking the write commands as a group sends one MODIFY Block line in place of a
              // line for each command. The action changed on the next line is therefore not sent
              // while the group is blocked.
              ftp(m, 0).CmdModify = true;
              ftp(m, 0).WriteCommands.Items[1].Action = kFtpActionPass; },
            { "CONFIG PROXY FTP CMD config=00 MODIFY Block", "CONFIG PROXY FTP STATE on", kActivate }, true, false },
        { "FTP refused second line", 7, [&](TModel& m) {
              // The rename is accepted, the bind address after it is refused. The upload then
              // sends nothing more except the cancel, so the rename must not take effect either.
              m.ftp.GetItem(1)->Name = "Incoming";
              ftp(m, 0).BindAddr = "not-an-address";
              // In the settings case BANNER follows ADVANCED. Its absence from the expected lines
              // here is what proves that the upload stopped at the refusal.
              ftp(m, 0).Banner = true; },
            { "CONFIG PROXY FTP RENAME config=01 name=\"Incoming\"", "CONFIG PROXY FTP ADVANCED config=00 bindaddr=not-an-address",
                kCancel },
            false, false },
        { "FTP state", 7, [](TModel& m) { m.ftpConfig.State = false; }, { "CONFIG PROXY FTP STATE off", kActivate } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StartAndDownload(c.version);
        // A failed ASSERT inside StartAndDownload returns from that function alone. Without this
        // check the loop would go on and dereference a downloader or model that may not be there.
        ASSERT_FALSE(HasFatalFailure());
        TZELProxyCmd& command = *downloader;
        TModel& model = *downloaded;
        c.edit(model);
        EXPECT_EQ(model.Upload(command), c.result);
        EXPECT_EQ(ProxyLines(), c.sent);
        if (c.readBack) {
            // A second model read from the same appliance, so the comparison rests on what the
            // appliance now holds and not on what the first model remembers.
            TModel again;
            ASSERT_TRUE(again.Download(command));
            // The download has itself put proxy lines on the wire. They are passed over here so
            // that the next ProxyLines holds what the second upload sent and nothing else.
            Skip();
            // If the first upload was stored, repeating the edit sets values that are already
            // there, and the upload must find no difference.
            c.edit(again);
            EXPECT_TRUE(again.Upload(command));
            EXPECT_EQ(ProxyLines(), Lines {}) << "the edited state is read back";
        }
        // Called by hand so that the next case starts from nothing. The framework calls it once
        // more after the test body, so TearDown has to bear a second call; when an ASSERT leaves
        // the loop early, that later call does the cleaning.
        TearDown();
    }
}

// The table above checks that the cancel is sent; this test checks its effect, by asking the
// appliance for the profile names afterwards.
TEST_F(ProxyTest, ARefusedFtpLineCancelsWhatWasPending)
{
    StartAndDownload(7);
    ASSERT_FALSE(HasFatalFailure());
    TZELProxyCmd& command = *downloader;
    TModel& model = *downloaded;
    // This line is accepted first and waits for the activation. Without something pending, the
    // cancel would have nothing to undo and the test would prove nothing.
    model.ftp.GetItem(1)->Name = "Incoming";
    model.ftpConfig.Items(0)->BindAddr = "not-an-address";
    EXPECT_FALSE(command.UploadFTPConfig(model.ftpConfig));
    // A fresh list filled from the appliance: the model still holds "Incoming" and could not show
    // whether the rename was dropped.
    TProfileList ftp;
    ASSERT_TRUE(command.LoadFtpProfiles(ftp));
    EXPECT_EQ(ftp.GetItem(1)->Name, "Uploads") << "the rename was cancelled";
}

// These values would change the meaning of the line that carries them, so they are refused before
// sending and not by the appliance. Where a case also makes a valid change, that change must stay
// unsent too.
TEST_F(ProxyTest, AValueThatCannotTravelLeavesTheUploadUnsent)
{
    struct Case {
        const char* what;
        std::function<bool(TZELProxyCmd&, TModel&)> upload;
    };
    const Case cases[] = {
        { "HTTP ICAP host with a line break", [](TZELProxyCmd& c, TModel& m) {
              // A valid change whose line would go out before the profile lines. That nothing is
              // sent shows the values are checked ahead of the first line, not as each line comes
              // up.
              m.httpList.State = false;
              // Sent as it stands, the line break would end the REQMOD command and turn the rest
              // of the host into a command of its own.
              m.httpList.Items(0)->Reqmod.Host = "icap\r\nCONFIG PROXY HTTP DEFAULT config=00";
              return c.UploadHTTPConfig(m.httpList); } },
        { "HTTP X-Stop host with a double quote", [](TZELProxyCmd& c, TModel& m) {
              // The X-Stop host travels between double quotes, so a quote inside it would close
              // the value early: the text would read as host="x" port="1" followed by the real
              // port.
              m.httpList.Items(0)->XStopName = "x\" port=\"1";
              m.httpList.Items(0)->XStopPort = "13111";
              return c.UploadHTTPConfig(m.httpList); } },
        { "SMTP server with a line break", [](TZELProxyCmd& c, TModel& m) {
              m.smtpList.State = false;
              // A line feed without a carriage return is enough for a refusal; the rule sender
              // below tries the carriage return alone.
              m.smtpList.Items(0)->AuthorizedServerList.Add("mx\nQUIT");
              return c.UploadSMTPConfig(m.smtpList); } },
        { "SMTP rule sender with a line break", [](TZELProxyCmd& c, TModel& m) {
              auto rule = std::make_unique<TSmtpRule>();
              rule->From = "a@b\r";
              // The list takes over the rule through the move, so rule is empty from here on and
              // must not be used again.
              m.smtpList.Items(0)->Rules.Append(std::move(rule));
              return c.UploadSMTPConfig(m.smtpList); } },
        { "FTP profile name with a double quote", [](TZELProxyCmd& c, TModel& m) {
              m.ftp.GetItem(0)->Name = "say \"hi\"";
              m.ftpConfig.State = false;
              return c.UploadFTPConfig(m.ftpConfig); } },
        { "HTTP profile name with a double quote", [](TZELProxyCmd& c, TModel& m) {
              m.http.GetItem(1)->Name = "a\"b";
              return c.RenameHttpProfiles(m.http); } },
        { "redirection comment with a line break", [](TZELProxyCmd& c, TModel& m) {
              // Starts from a copy of the redirections as read, which makes sure entry 0 exists
              // and leaves the comment as the one difference.
              m.global->RedirectedPortList = m.global->RedirectedPortListOld;
              m.global->RedirectedPortList[0].Comment = "one\ntwo";
              return c.UploadGlobalConfig(*m.global, m.http, m.smtp, m.pop3, m.ftp); } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StartAndDownload(7);
        ASSERT_FALSE(HasFatalFailure());
        TZELProxyCmd& command = *downloader;
        TModel& model = *downloaded;
        // Counted after the download, so messages shown while starting do not matter: the refusal
        // must add exactly one.
        const size_t shown = ui.messages.size();
        EXPECT_FALSE(c.upload(command, model));
        EXPECT_EQ(ProxyLines(), Lines {});
        EXPECT_EQ(ui.messages.size(), shown + 1) << "the refused value is shown";
        TearDown();
    }
}

// Runs lists of unsuitable values through one field after another, and checks that the message
// names the field. The end of the test is the counterpart: characters that look special but are
// allowed inside quotes must arrive unchanged.
TEST_F(ProxyTest, HostileValuesAreRefusedByFieldAndQuotedValuesTravelWhole)
{
    struct Field {
        const char* key; // named by the refusal
        std::function<bool(TZELProxyCmd&, TModel&, const std::string&)> upload;
    };
    // Fields sent as bare words, without quotes around them. They are tried with another set of
    // values than the quoted fields, because a bare word and a quoted value do not accept the same
    // characters.
    const Field words[] = {
        { "host", [](TZELProxyCmd& c, TModel& m, const std::string& v) {
              m.httpList.Items(0)->Reqmod.Host = v;
              return c.UploadHTTPConfig(m.httpList); } },
        { "server", [](TZELProxyCmd& c, TModel& m, const std::string& v) {
              m.smtpList.Items(0)->AuthorizedServerList.Add(v);
              return c.UploadSMTPConfig(m.smtpList); } },
        { "extra command", [](TZELProxyCmd& c, TModel& m, const std::string& v) {
              m.smtpList.Items(0)->ExtraCmdList.Add(v);
              return c.UploadSMTPConfig(m.smtpList); } },
        { "from", [](TZELProxyCmd& c, TModel& m, const std::string& v) {
              auto rule = std::make_unique<TSmtpRule>();
              rule->From = v;
              m.smtpList.Items(0)->Rules.Append(std::move(rule));
              return c.UploadSMTPConfig(m.smtpList); } },
        { "bindaddr", [](TZELProxyCmd& c, TModel& m, const std::string& v) {
              m.ftpConfig.Items(0)->BindAddr = v;
              return c.UploadFTPConfig(m.ftpConfig); } },
    };
    // The order matters: the last part of the test uses entry 0 as the FTP profile name.
    const Field quoted[] = {
        { "name", [](TZELProxyCmd& c, TModel& m, const std::string& v) {
              m.ftp.GetItem(0)->Name = v;
              return c.UploadFTPConfig(m.ftpConfig); } },
        { "comment", [](TZELProxyCmd& c, TModel& m, const std::string& v) {
              m.global->RedirectedPortList = m.global->RedirectedPortListOld;
              m.global->RedirectedPortList[0].Comment = v;
              return c.UploadGlobalConfig(*m.global, m.http, m.smtp, m.pop3, m.ftp); } },
    };
    // One field with one value on a fresh appliance. The ASSERT macros leave this lambda only, not
    // the test, which is also why it must return nothing.
    auto refused = [&](const Field& field, const std::string& value) {
        StartAndDownload(7);
        ASSERT_FALSE(HasFatalFailure());
        const size_t shown = ui.messages.size();
        EXPECT_FALSE(field.upload(*downloader, *downloaded, value));
        EXPECT_EQ(ProxyLines(), Lines {});
        // Must be an ASSERT: the next line reads the last message, and there might be none if the
        // refusal was not shown.
        ASSERT_EQ(ui.messages.size(), shown + 1) << "the refused value is shown";
        EXPECT_TRUE(hostile::NamesField(ui.messages.back().text, field.key));
        TearDown();
    };
    hostile::ForEach(words, hostile::Words(false), refused);
    hostile::ForEach(quoted, hostile::Quoted(), refused);
    // Blanks, "=" and "," stay inside a quoted value and read back whole.
    StartAndDownload(7);
    ASSERT_FALSE(HasFatalFailure());
    // A blank, a comma and an equals sign would each be open to misreading in a bare word. Inside
    // the quotes they are plain text, so the upload must accept them.
    EXPECT_TRUE(quoted[0].upload(*downloader, *downloaded, "Files, main=2"));
    const Lines sent = ProxyLines();
    // Guards the access to the first line below. The rename is the first line of an FTP upload, so
    // sent[0] is the one to compare.
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent[0], "CONFIG PROXY FTP RENAME config=00 name=\"Files, main=2\"");
    TProfileList ftp;
    ASSERT_TRUE(downloader->LoadFtpProfiles(ftp));
    EXPECT_EQ(ftp.GetItem(0)->Name, "Files, main=2");
}

// A profile's new name with letters of the page beyond ASCII reaches the
// appliance in the page's bytes, as the profile list is read, and reads back
// whole: the same for the FTP upload as for the renames of the other proxies.
TEST_F(ProxyTest, AProfileNameOfThePageTravelsInItsBytesAndReadsBack)
{
    // A hex escape takes in every hex digit that follows it. It ends here because "t" is not one;
    // a letter from a to f in that place would become part of the escape and change the byte.
    const std::string name = "Ch\xe2teau \x80";
    // The protocol name also builds the expected line, so it must be spelt as the RENAME command
    // spells it.
    struct Case {
        const char* protocol;
        // Used twice, to set the name in the first model and to find it in the second one, so it
        // has to return the list itself and not a copy.
        std::function<TProfileList&(TModel&)> profiles;
        std::function<bool(TZELProxyCmd&, TModel&)> send;
    };
    const Case cases[] = {
        { "HTTP", [](TModel& m) -> TProfileList& { return m.http; },
            [](TZELProxyCmd& c, TModel& m) { return c.RenameHttpProfiles(m.http); } },
        { "SMTP", [](TModel& m) -> TProfileList& { return m.smtp; },
            [](TZELProxyCmd& c, TModel& m) { return c.RenameSmtpProfiles(m.smtp); } },
        { "POP3", [](TModel& m) -> TProfileList& { return m.pop3; },
            [](TZELProxyCmd& c, TModel& m) { return c.RenamePop3Profiles(m.pop3); } },
        { "FTP", [](TModel& m) -> TProfileList& { return m.ftp; },
            [](TZELProxyCmd& c, TModel& m) { return c.UploadFTPConfig(m.ftpConfig); } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.protocol);
        StartAndDownload(7);
        ASSERT_FALSE(HasFatalFailure());
        c.profiles(*downloaded).GetItem(0)->Name = name;
        EXPECT_TRUE(c.send(*downloader, *downloaded)) << Trace();
        const Lines sent = ProxyLines();
        ASSERT_FALSE(sent.empty());
        // Compared byte for byte: a name converted to another encoding on its way out would differ
        // here even if it looked the same on the screen.
        EXPECT_EQ(sent[0], std::string("CONFIG PROXY ") + c.protocol + " RENAME config=00 name=\"" + name + "\"");
        TModel again;
        ASSERT_TRUE(again.Download(*downloader)) << Trace();
        EXPECT_EQ(c.profiles(again).GetItem(0)->Name, name);
        TearDown();
    }
}

// Renames send one line for each changed name and no activation. A reset sends DEFAULT, activates
// it, and then reads the profile again so that the model matches the appliance.
TEST_F(ProxyTest, ProfileRenamesAndResets)
{
    struct Case {
        const char* what;
        std::function<bool(TZELProxyCmd&, TModel&)> run;
        Lines sent;
        // Looks at the model that was passed to run, to see that the call brought it up to date
        // without a new download.
        std::function<void(TModel&)> check;
    };
    const Case cases[] = {
        { "no name changed", [](TZELProxyCmd& c, TModel& m) { return c.RenameSmtpProfiles(m.smtp); }, {},
            [](TModel&) {} },
        { "two HTTP names", [](TZELProxyCmd& c, TModel& m) {
              // Profiles 1 and 3 are renamed out of several, and the lines carry config=01 and
              // config=03: the index is written with two digits, and unchanged profiles are
              // skipped.
              m.http.GetItem(1)->Name = "Staff room";
              m.http.GetItem(3)->Name = "Guests";
              return c.RenameHttpProfiles(m.http); },
            { "CONFIG PROXY HTTP RENAME config=01 name=\"Staff room\"", "CONFIG PROXY HTTP RENAME config=03 name=\"Guests\"" },
            [](TModel& m) {
                // After a successful rename the new names count as the reference, so a second call
                // would have nothing to send.
                EXPECT_FALSE(m.http.IsModified());
                EXPECT_EQ(m.http.GetItem(1)->Name, "Staff room");
                EXPECT_EQ(m.http.GetItem(3)->Name, "Guests");
            } },
        { "a POP3 name", [](TZELProxyCmd& c, TModel& m) {
              m.pop3.GetItem(0)->Name = "Boxes";
              return c.RenamePop3Profiles(m.pop3); },
            { "CONFIG PROXY POP3 RENAME config=00 name=\"Boxes\"" },
            [](TModel& m) { EXPECT_EQ(m.pop3.GetItem(0)->Name, "Boxes"); } },
        { "HTTP reset", [](TZELProxyCmd& c, TModel& m) { return c.ResetHttpProfile(*m.httpList.Items(1)); },
            { "CONFIG PROXY HTTP DEFAULT config=01", kActivate, "CONFIG PROXY HTTP SHOW config=01" },
            [](TModel& m) {
                const TProxyHTTPProperty& p = *m.httpList.Items(1);
                EXPECT_EQ(p.ProxyName, "");
                EXPECT_FALSE(p.Reqmod.State);
                EXPECT_TRUE(p.CheckEncoding);
                // The reference must be renewed with the property. If it kept the old host, the
                // next upload would see a difference that the user never made.
                EXPECT_EQ(p.RefProperty->ProxyName, "") << "the reference read again";
                // A reset returns the settings to their defaults but leaves the profile its name.
                EXPECT_EQ(m.http.GetItem(1)->Name, "Staff");
            } },
        { "SMTP reset", [](TZELProxyCmd& c, TModel& m) { return c.ResetSmtpProfile(*m.smtpList.Items(0)); },
            { "CONFIG PROXY smtp DEFAULT config=00", kActivate, "CONFIG PROXY smtp SHOW config=00",
                "CONFIG PROXY SMTP EXTRACMD LIST config=00", "CONFIG PROXY smtp SERVER STATE config=00",
                "CONFIG PROXY smtp SERVER LIST config=00", "CONFIG PROXY SMTP FILTER LIST config=00" },
            [](TModel& m) {
                const TProxySMTPProperty& p = *m.smtpList.Items(0);
                EXPECT_EQ(p.MaxRecipient, 100);
                EXPECT_EQ(p.Rules.Count(), 0);
                // The appliance reports no command actions after the reset, so the old entries
                // must be cleared and not left beside the values read again.
                EXPECT_TRUE(p.CmdList.Empty());
                EXPECT_EQ(p.RefProperty->MaxRecipient, 100);
            } },
        { "POP3 reset", [](TZELProxyCmd& c, TModel& m) { return c.ResetPop3Profile(*m.pop3List.Items(0)); },
            { "CONFIG PROXY pop3 DEFAULT config=00", kActivate, "CONFIG PROXY pop3 SHOW config=00",
                "CONFIG PROXY pop3 SERVER STATE config=00", "CONFIG PROXY pop3 SERVER LIST config=00" },
            [](TModel& m) { EXPECT_EQ(m.pop3List.Items(0)->ProxyName, ""); } },
        { "FTP reset", [](TZELProxyCmd& c, TModel& m) { return c.ResetFtpProfile(*m.ftpConfig.Items(0)); },
            { "CONFIG PROXY FTP DEFAULT config=00", kActivate, "CONFIG PROXY FTP SHOW config=00",
                "CONFIG PROXY FTP CMD config=00 MODIFY", "CONFIG PROXY FTP BANNER config=00",
                "CONFIG PROXY FTP EXTRACMD LIST config=00", "CONFIG PROXY FTP SERVER STATE config=00",
                "CONFIG PROXY FTP SERVER LIST config=00", "CONFIG PROXY FTP BYPASS STATE config=00",
                "CONFIG PROXY FTP BYPASS LIST config=00", "CONFIG PROXY FTP MODE config=00" },
            [](TModel& m) {
                const TProxyFtpProperty& p = *m.ftpConfig.Items(0);
                EXPECT_EQ(p.BindAddr, "");
                EXPECT_TRUE(p.Banner);
                EXPECT_TRUE(p.CmdModify);
                EXPECT_TRUE(p.Commands.Items.empty());
                EXPECT_EQ(p.ClientMode, kFtpModeAny);
            } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StartAndDownload(7);
        ASSERT_FALSE(HasFatalFailure());
        TZELProxyCmd& command = *downloader;
        TModel& model = *downloaded;
        EXPECT_TRUE(c.run(command, model));
        EXPECT_EQ(ProxyLines(), c.sent);
        c.check(model);
        TModel again;
        ASSERT_TRUE(again.Download(command));
        // Compares the names in the model with those the appliance holds, for the four profiles of
        // HTTP and POP3, so a rename that changed only the model would be noticed.
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(again.http.GetItem(i)->Name, model.http.GetItem(i)->Name);
            EXPECT_EQ(again.pop3.GetItem(i)->Name, model.pop3.GetItem(i)->Name);
        }
        TearDown();
    }
}

// Redirections are not sent as differences. Once the list differs, all the old ones are removed,
// the wanted ones added in their order, and the whole activated.
TEST_F(ProxyTest, TheRedirectionsAreReplacedAndActivated)
{
    struct Case {
        const char* what;
        std::function<void(TModel&)> edit;
        Lines sent;
        // False has two meanings here: there was nothing to send, or an addition was refused. The
        // expected lines tell them apart.
        bool result;
        size_t readCount;   // the redirections read afterwards
    };
    // The four redirections of the download in the order they were read. The REMOVE lines carry
    // bare values and no comment, whereas the ADD lines quote the values and add the comment if
    // there is one.
    const Lines removeAll { "CONFIG PROXY REDIRECT REMOVE config=01 proto=http port=8080 ifname=in",
        "CONFIG PROXY REDIRECT REMOVE config=00 proto=http_explicit port=3128 ifname=dmz",
        "CONFIG PROXY REDIRECT REMOVE config=00 proto=smtp port=25 ifname=out",
        "CONFIG PROXY REDIRECT REMOVE config=01 proto=ftp port=21 ifname=in" };
    auto with = [&](Lines more) {
        // Works on a copy, so removeAll stays as it is for the other cases.
        Lines lines = removeAll;
        lines.insert(lines.end(), more.begin(), more.end());
        return lines;
    };
    const Case cases[] = {
        { "no change", [](TModel& m) { m.global->RedirectedPortList = m.global->RedirectedPortListOld; }, {}, false, 4 },
        { "the same in another order", [](TModel& m) {
              // The assignment copies the old list and list then refers to the copy, so the swap
              // leaves RedirectedPortListOld alone and the order is the sole difference.
              auto& list = m.global->RedirectedPortList = m.global->RedirectedPortListOld;
              std::swap(list[0], list[1]); },
            with({ "CONFIG PROXY REDIRECT ADD config=00 proto=\"http_explicit\" port=\"3128\" ifname=\"dmz\"",
                "CONFIG PROXY REDIRECT ADD config=01 proto=\"http\" port=\"8080\" ifname=\"in\" comment=\"first\"",
                "CONFIG PROXY REDIRECT ADD config=00 proto=\"smtp\" port=\"25\" ifname=\"out\"",
                "CONFIG PROXY REDIRECT ADD config=01 proto=\"ftp\" port=\"21\" ifname=\"in\" comment=\"files#old\"",
                kActivate }),
            true, 4 },
        { "one removed, one added", [](TModel& m) {
              auto& list = m.global->RedirectedPortList = m.global->RedirectedPortListOld;
              // Drops the first three of four and keeps the FTP one; with the POP3 one added
              // below, 4 - 3 + 1 gives the 2 redirections read afterwards.
              list.erase(list.begin(), list.begin() + 3);
              // The blanks around the interface and the comment are trimmed: " in " and " mail "
              // are sent as "in" and "mail".
              list.push_back({ kRedirectPop3, 110, " in ", m.pop3.GetItem(0), " mail " }); },
            with({ "CONFIG PROXY REDIRECT ADD config=01 proto=\"ftp\" port=\"21\" ifname=\"in\" comment=\"files#old\"",
                "CONFIG PROXY REDIRECT ADD config=00 proto=\"pop3\" port=\"110\" ifname=\"in\" comment=\"mail\"",
                kActivate }),
            true, 2 },
        { "a refused addition cancels", [](TModel& m) {
              // The port is above 65535 and the appliance refuses it after the four removals have
              // been accepted. The cancel brings those back, so four are read afterwards, and the
              // LIST line renews the reference.
              m.global->RedirectedPortList = { { kRedirectSmtp, 70000, "out", m.smtp.GetItem(0), "" } }; },
            with({ "CONFIG PROXY REDIRECT ADD config=00 proto=\"smtp\" port=\"70000\" ifname=\"out\"", kCancel,
                "CONFIG PROXY REDIRECT LIST" }),
            false, 4 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StartAndDownload(7);
        ASSERT_FALSE(HasFatalFailure());
        TZELProxyCmd& command = *downloader;
        TModel& model = *downloaded;
        c.edit(model);
        EXPECT_EQ(command.UploadGlobalConfig(*model.global, model.http, model.smtp, model.pop3, model.ftp), c.result);
        EXPECT_EQ(ProxyLines(), c.sent);
        TModel again;
        ASSERT_TRUE(command.DownloadGlobalConfig(again.http, again.smtp, again.pop3, again.ftp, again.global));
        // The count comes from the appliance through a separate model, so it shows what was really
        // activated or kept.
        EXPECT_EQ(again.global->RedirectedPortListOld.size(), c.readCount);
        if (c.result) {
            // The reference is replaced by what the appliance now reports, and its size must then
            // equal that of the list that was sent: 4 after the reordering, 2 after the exchange.
            model.global->RedirectedPortListOld = again.global->RedirectedPortListOld;
            EXPECT_EQ(model.global->RedirectedPortListOld.size(), model.global->RedirectedPortList.size());
        } else {
            // Holds for both false cases: with no change the reference was not touched, and after
            // the cancel it still counts the four restored redirections, not the one that was
            // refused.
            EXPECT_EQ(model.global->RedirectedPortListOld.size(), 4u) << "the reference is what the appliance holds";
        }
        TearDown();
    }
}

} // namespace
