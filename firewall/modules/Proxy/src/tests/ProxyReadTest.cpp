// The proxy configuration read from the emulator at command versions 6 and
// 7: one download per protocol and the general one fill the model and its
// reference copies, with the defaults of absent keys, the HTTP port defaults
// from the service objects and the redirection lines as the appliance
// writes them.

#include "firewall/modules/Proxy/src/tests/ProxyFixture.h"

#include <functional>

namespace {

using proxytest::ProxyTest;
using proxytest::TModel;

// Joins the lines with a bar so that a whole list compares as one string; an empty list gives an
// empty string. The bar depends on the text so far, so an empty line at the very front leaves no
// trace.
std::string Text(const TStringList& list)
{
    std::string text;
    for (const std::string& line : list)
        text += (text.empty() ? "" : "|") + line;
    return text;
}

// Writes an entry as protocol, port, interface, profile key and comment, with brackets that make
// an empty interface or comment visible. An entry without a profile shows "-" in place of the key.
std::string Redirect(const TRedirectedPort& r)
{
    return std::to_string(r.Proto) + " " + std::to_string(r.Port) + " [" + r.IfName + "] "
        + (r.Profile ? r.Profile->Key : "-") + " [" + r.Comment + "]";
}

// Writes each rule as its state, action, sender and recipient, so order and content are checked in
// one comparison.
std::string Rules(const TSmtpRuleList& rules)
{
    std::string text;
    for (int i = 0; i < rules.Count(); ++i) {
        const TSmtpRule& r = *rules.Rule(i);
        text += (i ? "|" : "") + std::string(r.Enabled ? "on " : "off ") + SmtpActionWord(r.Action) + " " + r.From
            + " " + r.To;
    }
    return text;
}

// Downloads the whole configuration and compares it field by field. Every value is turned into
// text, which lets flags, numbers and lists share one table.
TEST_F(ProxyTest, TheDownloadsFillTheModelAtVersions6And7)
{
    struct Field {
        const char* what;
        std::function<std::string(const TModel&)> value;
        // The expected text at each version. The two columns part in just two rows, the infected
        // policies of HTTP and SMTP, where version 6 ends with 1 and version 7 with 0.
        std::string v6, v7;
    };
    // Returns a reader for profile i. The index is captured by value because the outer call has
    // ended by the time the reader runs.
    auto http = [](int i) { return [i](const TModel& m) { return m.httpList.Items(i); }; };
    auto ftp0 = [](const TModel& m) { return m.ftpConfig.Items(0); };
    // Several values often stand side by side without a separator. "1120481" is WebDav 1, partial
    // download 1, a data size of 2048 and proxy authentication 1; "100125" for POP3 is a rate of
    // 100, enabled, and 25 %. The HTTP rate of 5000000000 is larger than 32 bits can hold, so it
    // would come out wrong if it were cut on the way. In "440" the FTP configuration and its
    // reference have four items each and do not differ.
    const Field fields[] = {
        { "profiles", [](const TModel& m) { return m.http.GetItem(1)->GetCaption() + "|" + m.smtp.GetItem(0)->GetCaption() + "|" + m.http.GetItem(2)->GetCaption(); },
            "01: Staff|00: Mail in|02: ", "01: Staff|00: Mail in|02: " },
        { "states", [](const TModel& m) { return std::to_string(m.httpList.State) + std::to_string(m.smtpList.OldState) + std::to_string(m.pop3List.State) + std::to_string(m.ftpConfig.State); },
            "1101", "1101" },
        { "block page", [](const TModel& m) { return Text(m.httpList.BlockPage) + "=" + Text(m.httpList.OldBlockPage); },
            "<html><body>|<h1>Blocked</h1>|</body></html>=<html><body>|<h1>Blocked</h1>|</body></html>",
            "<html><body>|<h1>Blocked</h1>|</body></html>=<html><body>|<h1>Blocked</h1>|</body></html>" },
        { "HTTP antivirus, infected policy from 7", [&](const TModel& m) { auto p = http(0)(m); return std::to_string(p->CheckVirus) + std::to_string(p->OnFailedPolicy) + std::to_string(p->OnInfectedPolicy); },
            "101", "100" },
        { "HTTP unknown policy word", [&](const TModel& m) { return std::to_string(http(1)(m)->OnFailedPolicy); }, "1", "1" },
        { "HTTP size percent", [&](const TModel& m) { return std::to_string(http(0)(m)->GetSizePercent()); }, "25", "25" },
        { "HTTP 64-bit QoS", [&](const TModel& m) { auto p = http(0)(m); return std::to_string(p->QoS) + std::to_string(p->QoSEnabled); },
            "50000000001", "50000000001" },
        { "HTTP advanced", [&](const TModel& m) { auto p = http(0)(m); return std::to_string(p->WebDav) + std::to_string(p->PartialDownload) + std::to_string(p->MaxDataSize) + std::to_string(p->ProxyAuth); },
            "1120481", "1120481" },
        { "HTTP multiuser", [&](const TModel& m) { return std::to_string(http(0)(m)->MultiUser); }, "1", "1" },
        { "HTTP connect ports, empty pieces dropped", [&](const TModel& m) { auto p = http(0)(m); return std::to_string(p->Connect) + Text(p->ConnectPort); },
            "1443|8443|563", "1443|8443|563" },
        { "HTTP absent CheckEncoding reads true", [&](const TModel& m) { return std::to_string(http(0)(m)->CheckEncoding) + std::to_string(http(1)(m)->CheckEncoding); },
            "10", "10" },
        { "HTTP port defaults from the services", [&](const TModel& m) { auto p = http(0)(m); return p->ProxyName + "|" + p->ProxyPort + "|" + p->XStopName + "|" + p->XStopPort; },
            "|http_proxy||Global_xstop_default", "|http_proxy||Global_xstop_default" },
        { "HTTP ports given", [&](const TModel& m) { auto p = http(1)(m); return p->ProxyName + "|" + p->ProxyPort + "|" + p->XStopName + "|" + p->XStopPort; },
            "upstream|http|xstop|xstop_port", "upstream|http|xstop|xstop_port" },
        { "HTTP ICAP", [&](const TModel& m) { const TIcapConfig& i = http(1)(m)->Reqmod; return std::to_string(i.State) + i.Host + ":" + i.Port + "/" + i.Service + std::to_string(i.LdapAuth) + std::to_string(i.IPAuth) + std::to_string(http(1)(m)->Respmod.State); },
            "1icap1:1344/reqmod110", "1icap1:1344/reqmod110" },
        { "SMTP settings", [](const TModel& m) { auto p = m.smtpList.Items(0); return std::to_string(p->WelcomeMsgFiltering) + std::to_string(p->CheckSpam) + std::to_string(p->PostprocessingPolicy) + std::to_string(p->GetSizePercent()) + p->ProxyName + ":" + p->ProxyPort; },
            "11010relay:smtp", "11010relay:smtp" },
        { "SMTP infected policy from 7", [](const TModel& m) { return std::to_string(m.smtpList.Items(0)->OnInfectedPolicy); }, "1", "0" },
        { "SMTP limits; absent recipients read 0", [](const TModel& m) { return std::to_string(m.smtpList.Items(0)->MaxRecipient) + "/" + std::to_string(m.smtpList.Items(0)->MaxDataSize) + " " + std::to_string(m.smtpList.Items(1)->MaxRecipient); },
            "50/10240 0", "50/10240 0" },
        { "SMTP commands without blanks", [](const TModel& m) { return Text(m.smtpList.Items(0)->CmdList); }, "HELO=Pass|VRFY=Block|EXPN=Filter", "HELO=Pass|VRFY=Block|EXPN=Filter" },
        { "SMTP lists", [](const TModel& m) { auto p = m.smtpList.Items(0); return Text(p->ExtraCmdList) + " " + std::to_string(p->AuthorizedServerListState) + Text(p->AuthorizedServerList); },
            "XCLIENT 1mx1.example.net|mx2.example.net", "XCLIENT 1mx1.example.net|mx2.example.net" },
        { "SMTP rules", [](const TModel& m) { return Rules(m.smtpList.Items(0)->Rules); },
            "on pass *@example.net *@*|on block spam@* *@*|off pass none boss@example.net",
            "on pass *@example.net *@*|on block spam@* *@*|off pass none boss@example.net" },
        { "SMTP reference", [](const TModel& m) { auto p = m.smtpList.Items(0); return Rules(p->RefProperty->Rules) + " " + Text(p->RefProperty->CmdList); },
            "on pass *@example.net *@*|on block spam@* *@*|off pass none boss@example.net HELO=Pass|VRFY=Block|EXPN=Filter",
            "on pass *@example.net *@*|on block spam@* *@*|off pass none boss@example.net HELO=Pass|VRFY=Block|EXPN=Filter" },
        { "POP3", [](const TModel& m) { auto p = m.pop3List.Items(0); return std::to_string(p->QoS) + std::to_string(p->QoSEnabled) + std::to_string(p->GetSizePercent()) + Text(p->CmdList) + " " + Text(p->AuthorizedServerList) + std::to_string(p->AuthorizedServerListState); },
            "100125USER=Pass|APOP=Block pop.example.net0", "100125USER=Pass|APOP=Block pop.example.net0" },
        { "FTP settings", [&](const TModel& m) { auto p = ftp0(m); return p->BindAddr + " " + std::to_string(p->Banner) + std::to_string(p->CmdModify) + std::to_string(p->ClientMode) + std::to_string(p->ServerMode); },
            "10.0.0.1 0010", "10.0.0.1 0010" },
        { "FTP antivirus", [&](const TModel& m) { const auto& a = ftp0(m)->Antivirus; return std::to_string(a.CheckVirus) + std::to_string(a.OnInfectedPolicy) + std::to_string(a.OnFailedPolicy) + std::to_string(a.Policy) + std::to_string(a.GetSizePercent()); },
            "110025", "110025" },
        { "FTP commands: write ones apart, unknown action blocks", [&](const TModel& m) {
              std::string text;
              // Lists the ordinary commands, then the write commands, with a slash after each
              // group, so a command filed in the wrong group fails even if its action is right.
              for (const auto* list : { &ftp0(m)->Commands, &ftp0(m)->WriteCommands }) {
                  for (const auto& item : list->Items)
                      text += item.Command + "=" + std::to_string(item.Action) + " ";
                  text += "/ ";
              }
              return text; },
            "RETR=2 CWD=2 SITE=0 / STOR=1 DELE=0 / ", "RETR=2 CWD=2 SITE=0 / STOR=1 DELE=0 / " },
        { "FTP lists", [&](const TModel& m) { auto p = ftp0(m); return Text(p->ExtraCommands.Items) + " " + std::to_string(p->WhiteList.State) + Text(p->WhiteList.Items) + " " + std::to_string(p->BypassList.State) + Text(p->BypassList.Items); },
            "XDUP 1ftp.example.net 0mirror.example.net", "XDUP 1ftp.example.net 0mirror.example.net" },
        { "FTP reference", [](const TModel& m) { return std::to_string(m.ftpConfig.Count()) + std::to_string(m.ftpConfig.Reference->Count()) + std::to_string(m.ftpConfig.Differs(*m.ftpConfig.Reference)); },
            "440", "440" },
        { "redirections: comment, blanks, explicit HTTP, a second #", [](const TModel& m) {
              std::string text;
              // The lines read from the appliance land in the Old list. The other list is still
              // empty after the download, which is the 0 at the end of the expected text.
              for (const TRedirectedPort& r : m.global->RedirectedPortListOld)
                  text += Redirect(r) + "; ";
              return text + std::to_string(m.global->RedirectedPortList.size()); },
            "0 8080 [in] 01 [first]; 1 3128 [dmz] 00 []; 2 25 [out] 00 []; 4 21 [in] 01 [files#old]; 0",
            "0 8080 [in] 01 [first]; 1 3128 [dmz] 00 []; 2 25 [out] 00 []; 4 21 [in] 01 [files#old]; 0" },
    };
    for (int version : { 6, 7 }) {
        SCOPED_TRACE(version);
        // Each version gets its own appliance, session and model, so nothing read at 6 can pass
        // for a value read at 7.
        StartProxyAppliance(version);
        TZELProxyCmd command(session.get());
        TModel model;
        // Stops at a failed download, since the fields below would read an incomplete model; the
        // trace then shows the exchange.
        ASSERT_TRUE(model.Download(command)) << Trace();
        for (const Field& field : fields) {
            SCOPED_TRACE(field.what);
            EXPECT_EQ(field.value(model), version == 6 ? field.v6 : field.v7);
        }
        // A download that succeeds must stay quiet, with neither messages nor boxes.
        EXPECT_TRUE(ui.messages.empty() && ui.boxes.empty());
        // Ends this appliance before the next is started. The test framework calls TearDown once
        // more after the body, so it has to stand being called twice.
        TearDown();
    }
}

// Pins the exact lines and their order for one profile of each kind. The comparison is literal, so
// a change between "smtp" and "SMTP" in a command fails as well.
TEST_F(ProxyTest, EachDownloadSendsItsQueriesInOrder)
{
    StartProxyAppliance(7);
    TZELProxyCmd command(session.get());
    TModel model;
    // The profile lists come first, and Skip then passes over their lines, so the expectations
    // below hold the queries of a single profile alone.
    ASSERT_TRUE(command.LoadPop3Profiles(model.pop3));
    ASSERT_TRUE(command.LoadSmtpProfiles(model.smtp));
    ASSERT_TRUE(command.LoadFtpProfiles(model.ftp));
    Skip();
    ASSERT_TRUE(command.DownloadPop3Profile(*model.pop3List.Items(0)));
    // The parentheses around the vector are needed because the macro would otherwise split its
    // arguments at the commas between the strings.
    EXPECT_EQ(ProxyLines(), (std::vector<std::string> { "CONFIG PROXY pop3 SHOW config=00",
        "CONFIG PROXY pop3 SERVER STATE config=00", "CONFIG PROXY pop3 SERVER LIST config=00" }));
    // The second profile is used here, so config=01 shows that the number follows the profile and
    // is not fixed.
    ASSERT_TRUE(command.DownloadSmtpProfile(*model.smtpList.Items(1)));
    EXPECT_EQ(ProxyLines(), (std::vector<std::string> { "CONFIG PROXY smtp SHOW config=01",
        "CONFIG PROXY SMTP EXTRACMD LIST config=01", "CONFIG PROXY smtp SERVER STATE config=01",
        "CONFIG PROXY smtp SERVER LIST config=01", "CONFIG PROXY SMTP FILTER LIST config=01" }));
    // A property built straight on a profile, outside the FTP configuration, is enough for this
    // download. It takes nine queries, one for each part of the FTP settings.
    TProxyFtpProperty ftp(model.ftp.GetItem(0));
    ASSERT_TRUE(command.DownloadFtpProfile(ftp));
    EXPECT_EQ(ProxyLines(), (std::vector<std::string> { "CONFIG PROXY FTP SHOW config=00",
        "CONFIG PROXY FTP CMD config=00 MODIFY", "CONFIG PROXY FTP BANNER config=00",
        "CONFIG PROXY FTP EXTRACMD LIST config=00", "CONFIG PROXY FTP SERVER STATE config=00",
        "CONFIG PROXY FTP SERVER LIST config=00", "CONFIG PROXY FTP BYPASS STATE config=00",
        "CONFIG PROXY FTP BYPASS LIST config=00", "CONFIG PROXY FTP MODE config=00" }));
}

// The model always has four profiles. A fifth section is ignored, and where sections are missing
// the remaining places keep their position as the key, "02" and "03", with an empty name.
TEST_F(ProxyTest, TheProfileListsTakeTheFirstFourSections)
{
    struct Case {
        const char* what;
        std::string profiles;
        std::vector<std::string> captions;
        // The time is a count of days with the time of day as the fraction: 03:04:05 is 11045 of
        // 86400 seconds, or .127835648. A time that cannot be read gives 0.
        double firstTime;
    };
    const std::string five = "[profile http 00]\nname=a\nlastMod=2026-01-02 03:04:05\n[profile http 01]\nname=b\n"
                             "[profile http 02]\nname=c\n[profile http 03]\nname=d\n[profile http 04]\nname=e\n";
    const Case cases[] = {
        { "five sections", five, { "00: a", "01: b", "02: c", "03: d" }, 46024.127835648 },
        { "two sections", "[profile http 10]\nname=x\nlastMod=bad\n[profile http 11]\nname=y\n",
            { "10: x", "11: y", "02: ", "03: " }, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StartProxyAppliance(7, c.profiles);
        TZELProxyCmd command(session.get());
        TProfileList profiles;
        // An edit made before the load has to be overwritten by what the appliance sends, and must
        // not leave the profile marked as modified.
        profiles.GetItem(0)->Name = "edited";
        ASSERT_TRUE(command.LoadHttpProfiles(profiles));
        for (int i = 0; i < profiles.Count(); ++i)
            EXPECT_EQ(profiles.GetItem(i)->GetCaption(), c.captions[i]);
        // The tolerance of 1e-6 day is under a tenth of a second, so an error of one second would
        // still be caught.
        EXPECT_NEAR(profiles.GetItem(0)->LastModified, c.firstTime, 1e-6);
        EXPECT_FALSE(profiles.IsModified()) << "every profile is committed";
        TearDown();
    }
}

TEST_F(ProxyTest, ThePortDefaultsAreEmptyWithoutTheServices)
{
    // The services here contain "http" but neither of the two that supply the HTTP port defaults,
    // http_proxy and Global_xstop_default. The name of a service is then not made up: both ports
    // stay empty.
    StartProxyAppliance(7, proxytest::kProxy, {}, "[service http]\nport=80\nproto=tcp\n");
    TZELProxyCmd command(session.get());
    TModel model;
    ASSERT_TRUE(command.LoadHttpProfiles(model.http));
    ASSERT_TRUE(command.DownloadHttpProfile(*model.httpList.Items(0)));
    EXPECT_EQ(model.httpList.Items(0)->ProxyPort, "");
    EXPECT_EQ(model.httpList.Items(0)->XStopPort, "");
}

// Each case puts one line in place of the first redirection and checks both the result of the
// download and the entry it leaves behind.
TEST_F(ProxyTest, RedirectionLinesOfEveryForm)
{
    struct Case {
        const char* line;
        // Whether the download as a whole succeeds; a single line that cannot be used makes it
        // fail.
        bool read;
        std::string redirect;
    };
    // Everything after the first # is comment, commas included. An unknown protocol word is read
    // as 0 and a port that is not a number as -1, and both lines still count as read. A line of
    // three fields or a bare comment fails with no entry to compare. A profile key that matches
    // none, 07, fails too, yet leaves an entry without a profile.
    const Case cases[] = {
        { "http,8080,,01", true, "0 8080 [] 01 []" },
        { "pop3,110,in,00#mail, with commas", true, "3 110 [in] 00 [mail, with commas]" },
        { "gopher,70,in,00", true, "0 70 [in] 00 []" },
        { "ftp,twenty-one,in,01", true, "4 -1 [in] 01 []" },
        { "#comment", false, "" },
        { "smtp,25,out", false, "" },
        { "smtp,25,out,07", false, "2 25 [out] - []" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        std::string proxy = proxytest::kProxy;
        // 26 is the length of the text being replaced, "line=http,8080,in,01#first". The two must
        // be changed together, or part of the old line would stay behind. If the text is not
        // found, replace throws std::out_of_range.
        proxy.replace(proxy.find("line=http,8080,in,01#first"), 26, std::string("line=") + c.line);
        StartProxyAppliance(6, proxy);
        TZELProxyCmd command(session.get());
        TModel model;
        EXPECT_EQ(command.DownloadGlobalConfig(model.http, model.smtp, model.pop3, model.ftp, model.global), c.read);
        // The object must exist even after a failed download, as the entry for key 07 is read from
        // it.
        ASSERT_TRUE(model.global);
        if (!c.redirect.empty()) {
            // Guards the access to the first entry, which is undefined on an empty list.
            ASSERT_FALSE(model.global->RedirectedPortListOld.empty());
            EXPECT_EQ(Redirect(model.global->RedirectedPortListOld[0]), c.redirect);
        }
        TearDown();
    }
}

// The state is the first thing asked for. When it is refused the download gives up at once: no
// profile is queried, the call returns false and the state stays off.
TEST_F(ProxyTest, ARefusedStateEndsTheMailDownload)
{
    StartProxyAppliance(7, proxytest::kProxy, "CONFIG PROXY smtp STATE");
    TZELProxyCmd command(session.get());
    TModel model;
    // Loaded before Skip, so that the one line expected below belongs to the download itself.
    ASSERT_TRUE(command.LoadSmtpProfiles(model.smtp));
    Skip();
    EXPECT_FALSE(command.DownloadSMTPConfig(model.smtpList));
    EXPECT_EQ(ProxyLines(), (std::vector<std::string> { "CONFIG PROXY smtp STATE" }));
    EXPECT_FALSE(model.smtpList.State);
}

} // namespace
