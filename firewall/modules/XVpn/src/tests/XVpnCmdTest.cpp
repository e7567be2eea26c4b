// The SSL VPN commands against the stateful emulator: the configuration read
// in each command version's form, only the differences sent in the order the
// appliance expects, the first failure ending the pass with the activation
// cancelled, a value that cannot travel refused by its field before anything
// is sent, and the reload export reached through the module's binding.

#include "firewall/modules/XVpn/src/tests/XvpnFixture.h"
#include "firewall/modules/src/bind/IXvpn.h"
#include "firewall/modules/src/tests/HostileValues.h"

#include <functional>

namespace {

using xvpntest::XvpnTest;

// Reduces a profile's server list to its names, in list order, so that one comparison covers
// content, order and count.
std::vector<std::string> Names(const TXVpnProfilePropertyServerList& list)
{
    std::vector<std::string> names;
    for (const auto& entry : list)
        names.push_back(entry->Name);
    return names;
}

// A new full-access server "vnc" on the terminal server.
TXVpnOtherServer* AddVncServer(TXVpnConfig& c)
{
    // The list keeps the entry and the returned pointer just lets a caller change single fields
    // afterwards. Host ts1 and service vnc exist among the fixture's objects, and client port
    // 11222 is the next one after the fixture's 11220 and 11221.
    TXVpnOtherServer* s = c.OtherServers.Add();
    s->Name = "vnc";
    s->Host = "ts1";
    s->Port = "vnc";
    s->ClientPort = 11222;
    return s;
}

TEST_F(XvpnTest, TheReadFillsTheConfigurationAndItsSnapshot)
{
    StartXvpnAppliance(7);
    TXVpnCmd command(session.get());
    TXVpnConfig config;
    ASSERT_TRUE(command.LoadConfig(config)) << Trace();
    // The read asks for the general configuration first, then for the list of profiles, then for
    // each listed profile by its DN, in the order of the list.
    EXPECT_EQ(Sent(), (std::vector<std::string>{"CONFIG XVPN SHOW", "CONFIG XVPN PROFILE LIST",
                          "CONFIG XVPN PROFILE SHOW \"cn=staff,ou=xvpn,o=corp\"",
                          "CONFIG XVPN PROFILE SHOW \"cn=guests,ou=xvpn,o=corp\""}));
    EXPECT_TRUE(config.HttpServerState);
    EXPECT_FALSE(config.XServerState);
    EXPECT_EQ(config.Advanced.HttpRewriteURL, "vpnmask");
    // The appliance holds both scripts in base64, c3RhcnQgeA== for this one, and the configuration
    // holds them decoded. SendConfig encodes them again.
    EXPECT_EQ(config.Advanced.XserverStartScript, "start x");
    EXPECT_EQ(config.Advanced.XserverEndScript, "stop x");
    // The limit comes from HttpServerAlias=24 in the fixture's MaxValue section and is kept in the
    // server list itself.
    EXPECT_EQ(config.HttpServers.MaxAliases, 24);
    ASSERT_EQ(config.HttpServers.size(), 2u);
    const TXVpnHttpServer& intranet = *config.HttpServers[0];
    EXPECT_EQ(intranet.Name, "intranet");
    EXPECT_EQ(intranet.Link, "Intranet of the head office");
    EXPECT_EQ(intranet.FwPort, 8001);
    ASSERT_EQ(intranet.Aliases.size(), 2u);
    EXPECT_EQ(intranet.Aliases[1]->Name, "10.0.0.5");
    const TXVpnHttpServer& mail = *config.HttpServers[1];
    EXPECT_TRUE(mail.Hidden);
    EXPECT_TRUE(mail.BasicAuth);
    EXPECT_EQ(mail.WhiteListUrls, "vpnssl_owa");
    ASSERT_EQ(config.OtherServers.size(), 2u);
    EXPECT_EQ(config.OtherServers[0]->Script, "mstsc /v:rdp");
    EXPECT_EQ(config.OtherServers[1]->ClientHost, "127.0.0.1") << "a part above 255";
    EXPECT_EQ(config.OtherServers[1]->ClientPort, 11221);
    ASSERT_EQ(config.Profiles.size(), 2u);
    EXPECT_EQ(config.Profiles[0]->Name, "staff");
    EXPECT_EQ(config.Profiles[0]->DN, "cn=staff,ou=xvpn,o=corp");
    // The fixture lists intranet;mail;gone for this profile, and no web server is called gone.
    EXPECT_EQ(Names(config.Profiles[0]->HttpServers), (std::vector<std::string>{"intranet", "mail"}))
        << "an unknown server is dropped";
    EXPECT_EQ(config.Profiles[0]->Description, "All staff");
    EXPECT_EQ(config.Access.Action, "Default");
    EXPECT_EQ(config.Access.Profile, "staff");
    ASSERT_NE(config.Snapshot, nullptr);
    // The snapshot is the state last known to be on the appliance, and SendConfig works out its
    // lines from the differences to it. Right after a read there must be none, or an untouched
    // configuration would send commands.
    EXPECT_FALSE(config.Differs(*config.Snapshot));
}

TEST_F(XvpnTest, OlderVersionsReadTheirOwnForms)
{
    {
        SCOPED_TRACE("version 2: no profiles");
        StartXvpnAppliance(2);
        TXVpnCmd command(session.get());
        TXVpnConfig config;
        ASSERT_TRUE(command.LoadConfig(config)) << Trace();
        EXPECT_EQ(Sent(), std::vector<std::string>{"CONFIG XVPN SHOW"});
        EXPECT_TRUE(config.Profiles.empty());
        // The fixture sets BasicAuth=1 for mail, so false here shows that the switch does not
        // reach the configuration in version 2.
        EXPECT_FALSE(config.HttpServers[1]->BasicAuth) << "no per-server switches before version 6";
        // Called by hand so that the next block can start an appliance of another version within
        // the same test. The framework calls TearDown once more at the end of a test, so it has to
        // bear being called again.
        TearDown();
    }
    {
        SCOPED_TRACE("version 4: the listed entries are values of pairs");
        StartXvpnAppliance(4);
        TXVpnCmd command(session.get());
        TXVpnConfig config;
        ASSERT_TRUE(command.LoadConfig(config)) << Trace();
        ASSERT_EQ(config.Profiles.size(), 2u);
        // The DN has to come out the same as in version 7, although the list has another form,
        // because later commands address the profile by it.
        EXPECT_EQ(config.Profiles[1]->DN, "cn=guests,ou=xvpn,o=corp");
        EXPECT_EQ(config.Profiles[1]->Name, "guests");
    }
}

TEST_F(XvpnTest, AFailedReadLeavesNoSnapshotAndNothingIsSent)
{
    // One refusal hits the first command of the read, the other the last one, when the servers and
    // the profile staff have already been read. A half-filled configuration must count as a failed
    // read just the same.
    const char* reads[] = {"CONFIG XVPN SHOW", "CONFIG XVPN PROFILE SHOW cn=guests,ou=xvpn,o=corp"};
    for (const char* read : reads) {
        SCOPED_TRACE(read);
        StartXvpnAppliance(7, ("[refuse read]\nwords=" + std::string(read) + "\n").c_str());
        TXVpnCmd command(session.get());
        TXVpnConfig config;
        // An old snapshot is put in place first, so the null pointer after the failure proves that
        // LoadConfig drops it. If it stayed, the next SendConfig would compare a partial read with
        // it and send the gaps as removals.
        config.Snapshot = std::make_unique<TXVpnConfig>();
        EXPECT_FALSE(command.LoadConfig(config));
        EXPECT_EQ(config.Snapshot, nullptr) << "the next opening reads again";
        // Moves the mark past the lines of the failed read, so that the next Sent() returns just
        // what SendConfig sends.
        Sent();
        // Without a snapshot there is nothing to compare with, so SendConfig reports failure and
        // leaves the appliance alone.
        EXPECT_FALSE(command.SendConfig(config));
        EXPECT_TRUE(Sent().empty());
        TearDown();
    }
}

TEST_F(XvpnTest, EditsSendExactlyTheirLinesInOrder)
{
    // One edit on a freshly read configuration of the given command version, with the complete
    // list of lines it must cause. The comparison is exact, so a surplus line, a missing one or a
    // changed order fails the row.
    struct Case {
        const char* what;
        int version;
        std::function<void(TXVpnConfig&)> edit;
        std::vector<std::string> sent;
    };
    // No port is set here, so port="http" in the expected lines comes from the default of a new
    // web server.
    const auto wiki = [](TXVpnConfig& c) {
        TXVpnHttpServer* s = c.HttpServers.Add();
        s->Name = "wiki";
        s->Host = "web1";
        s->Link = "Team wiki";
        s->Url = "wiki";
        s->Aliases.Add()->Name = "wiki.corp";
    };
    // The same server goes out in three forms: version 2 sends neither script nor citrix, version
    // 5 adds script, and version 6 adds citrix and chost as well. From version 5 on, the port of
    // an added server travels without quotes.
    const auto vnc = [](TXVpnConfig& c) { AddVncServer(c); };
    // Each part of the configuration that sends something closes with its own ACTIVATE. An edit
    // that touches two parts therefore expects two, as in the row that removes a server and turns
    // full access on.
    const Case cases[] = {
        {"nothing", 7, [](TXVpnConfig&) {}, {}},
        {"advanced, version 2", 2, [](TXVpnConfig& c) { c.Advanced.HttpRewriteURL = "mask2"; },
            {"CONFIG XVPN ADVANCED hide=\"mask2\" login=\"X-Login\"", "CONFIG XVPN ACTIVATE"}},
        {"advanced, version 5", 5, [](TXVpnConfig& c) { c.Advanced.BasicAuth = true; },
            {"CONFIG XVPN ADVANCED hide=\"vpnmask\" login=\"X-Login\" startscript=\"c3RhcnQgeA==\" "
             "endscript=\"c3RvcCB4\" checkcert=off basic_auth=on owa_compat=off",
                "CONFIG XVPN ACTIVATE"}},
        {"advanced, version 7", 7, [](TXVpnConfig& c) { c.Advanced.XserverEndScript = ""; },
            {"CONFIG XVPN ADVANCED hide=\"vpnmask\" login=\"X-Login\" startscript=\"c3RhcnQgeA==\" "
             "endscript=\"\" checkcert=off",
                "CONFIG XVPN ACTIVATE"}},
        {"web server added, version 2", 2, wiki,
            {"CONFIG XVPN SERVER HTTP ADD name=\"wiki\" host=\"web1\" link=\"Team wiki\" url=\"wiki\" port=\"http\"",
                "CONFIG XVPN SERVER HTTP ALIAS ADD name=\"wiki\" alias=\"wiki.corp\"", "CONFIG XVPN ACTIVATE"}},
        {"web server added, version 5", 5, wiki,
            {"CONFIG XVPN SERVER HTTP ADD name=\"wiki\" host=\"web1\" link=\"Team wiki\" url=\"wiki\" port=\"http\" "
             "hidden=0 whitelisturls=\"\"",
                "CONFIG XVPN SERVER HTTP ALIAS ADD name=\"wiki\" alias=\"wiki.corp\"", "CONFIG XVPN ACTIVATE"}},
        {"web server updated, version 6", 6, [](TXVpnConfig& c) { c.HttpServers[1]->Link = "Mail"; },
            {"CONFIG XVPN SERVER HTTP UPDATE name=\"mail\" host=\"mail\" link=\"Mail\" url=\"owa\" port=\"https\" "
             "hidden=1 whitelisturls=\"vpnssl_owa\" OwaCompatibility=1 BasicAuth=1",
                "CONFIG XVPN ACTIVATE"}},
        {"web server updated, version 7", 7, [](TXVpnConfig& c) { c.HttpServers[1]->Lotus = true; },
            {"CONFIG XVPN SERVER HTTP UPDATE name=\"mail\" host=\"mail\" link=\"Webmail\" url=\"owa\" port=\"https\" "
             "hidden=1 whitelisturls=\"vpnssl_owa\" OwaCompatibility=1 BasicAuth=1 Owa=0 lotus=1",
                "CONFIG XVPN ACTIVATE"}},
        {"aliases only", 7,
            [](TXVpnConfig& c) {
                c.HttpServers[0]->Aliases.erase(c.HttpServers[0]->Aliases.begin());
                c.HttpServers[0]->Aliases.Add()->Name = "www.corp";
            },
            {"CONFIG XVPN SERVER HTTP ALIAS REMOVE name=\"intranet\" alias=\"intranet.corp\"",
                "CONFIG XVPN SERVER HTTP ALIAS ADD name=\"intranet\" alias=\"www.corp\"", "CONFIG XVPN ACTIVATE"}},
        {"web server renamed", 7,
            [](TXVpnConfig& c) {
                // Servers are matched with the snapshot by name, so a new name means REMOVE of the
                // old server, ADD of the new one and both aliases sent again. The old name also
                // has to leave the profiles: staff keeps mail, while guests ends up with no web
                // server, which is sent as the property without a value.
                c.HttpServers[0]->Name = "portal";
                c.Profiles.RemoveHttpServer("intranet");
            },
            {"CONFIG XVPN SERVER HTTP REMOVE name=\"intranet\"",
                "CONFIG XVPN SERVER HTTP ADD name=\"portal\" host=\"web1\" link=\"Intranet of the head office\" "
                "url=\"portal/index.html\" port=\"http\" hidden=0 whitelisturls=\"\" OwaCompatibility=0 BasicAuth=0 "
                "Owa=0 lotus=0",
                "CONFIG XVPN SERVER HTTP ALIAS ADD name=\"portal\" alias=\"intranet.corp\"",
                "CONFIG XVPN SERVER HTTP ALIAS ADD name=\"portal\" alias=\"10.0.0.5\"", "CONFIG XVPN ACTIVATE",
                "CONFIG XVPN PROFILE UPDATE \"cn=staff,ou=xvpn,o=corp\" TavrikXvpn-server-http \"mail\"",
                "CONFIG XVPN PROFILE UPDATE \"cn=guests,ou=xvpn,o=corp\" TavrikXvpn-server-http",
                "CONFIG XVPN ACTIVATE"}},
        {"other server added, version 2", 2, vnc,
            {"CONFIG XVPN SERVER OTHER ADD name=\"vnc\" host=\"ts1\" port=\"vnc\" cport=11222", "CONFIG XVPN ACTIVATE"}},
        {"other server added, version 5", 5, vnc,
            {"CONFIG XVPN SERVER OTHER ADD name=\"vnc\" host=\"ts1\" port=vnc cport=11222 script=",
                "CONFIG XVPN ACTIVATE"}},
        {"other server updated, version 5", 5, [](TXVpnConfig& c) { c.OtherServers[0]->ClientPort = 11230; },
            {"CONFIG XVPN SERVER OTHER UPDATE name=\"rdp\" host=\"ts1\" port=\"rdp\" cport=11230 "
             "script=bXN0c2MgL3Y6cmRw",
                "CONFIG XVPN ACTIVATE"}},
        {"other server added, version 6", 6,
            [&](TXVpnConfig& c) {
                // The server just added is the last in the list, so back() on the next line
                // reaches it.
                vnc(c);
                c.OtherServers.back()->Citrix = true;
            },
            {"CONFIG XVPN SERVER OTHER ADD name=\"vnc\" host=\"ts1\" port=vnc cport=11222 script= citrix=1 "
             "chost=127.0.0.1",
                "CONFIG XVPN ACTIVATE"}},
        {"other server removed and full access on", 7,
            [](TXVpnConfig& c) {
                // Takes away ssh, the last server. The list change and the new state are separate
                // steps, each with its own activation.
                c.OtherServers.pop_back();
                c.XServerState = true;
            },
            {"CONFIG XVPN SERVER OTHER REMOVE name=\"ssh\"", "CONFIG XVPN ACTIVATE",
                "CONFIG XVPN SERVER OTHER STATE on", "CONFIG XVPN ACTIVATE"}},
        {"web access off, version 2", 2, [](TXVpnConfig& c) { c.HttpServerState = false; },
            {"CONFIG XVPN SERVER HTTP STATE off", "CONFIG XVPN STATE off", "CONFIG XVPN ACTIVATE"}},
        {"access to Pass", 7, [](TXVpnConfig& c) { c.Access = TXvpnAccess(); },
            {"CONFIG XVPN ACCESS action=Pass", "CONFIG XVPN ACTIVATE"}},
        {"access to another default profile", 7, [](TXVpnConfig& c) { c.Access.Profile = "guests"; },
            {"CONFIG XVPN ACCESS action=Default profile=\"guests\"", "CONFIG XVPN ACTIVATE"}},
        {"profile created", 7,
            [](TXVpnConfig& c) {
                // A new profile has no DN yet, so CREATE takes the bare name. The UPDATE lines
                // then use cn=admins,ou=xvpn,o=corp in version 7 and still the bare name in
                // version 4. The three properties are sent even when they are empty, here the web
                // servers and the description.
                TXVpnProfileProperty* p = c.Profiles.Add();
                p->Name = "admins";
                p->FullServers.AddName("rdp");
            },
            {"CONFIG XVPN PROFILE CREATE \"admins\"",
                "CONFIG XVPN PROFILE UPDATE \"cn=admins,ou=xvpn,o=corp\" TavrikXvpn-server-http",
                "CONFIG XVPN PROFILE UPDATE \"cn=admins,ou=xvpn,o=corp\" TavrikXvpn-server-full \"rdp\"",
                "CONFIG XVPN PROFILE UPDATE \"cn=admins,ou=xvpn,o=corp\" description", "CONFIG XVPN ACTIVATE"}},
        {"profile created, version 4", 4, [](TXVpnConfig& c) { c.Profiles.Add()->Name = "admins"; },
            {"CONFIG XVPN PROFILE CREATE \"admins\"", "CONFIG XVPN PROFILE UPDATE \"admins\" TavrikXvpn-server-http",
                "CONFIG XVPN PROFILE UPDATE \"admins\" TavrikXvpn-server-full",
                "CONFIG XVPN PROFILE UPDATE \"admins\" description", "CONFIG XVPN ACTIVATE"}},
        {"profile changed", 7,
            [](TXVpnConfig& c) {
                // guests already lists intranet, so the property goes out whole as "intranet;mail"
                // and not just with the added name. Its full-access list has not changed and sends
                // nothing.
                c.Profiles[1]->HttpServers.AddName("mail");
                c.Profiles[1]->Description = "Visitors";
            },
            {"CONFIG XVPN PROFILE UPDATE \"cn=guests,ou=xvpn,o=corp\" TavrikXvpn-server-http \"intranet;mail\"",
                "CONFIG XVPN PROFILE UPDATE \"cn=guests,ou=xvpn,o=corp\" description \"Visitors\"",
                "CONFIG XVPN ACTIVATE"}},
        {"profile removed", 7, [](TXVpnConfig& c) { c.Profiles.pop_back(); },
            {"CONFIG XVPN PROFILE REMOVE \"cn=guests,ou=xvpn,o=corp\"", "CONFIG XVPN ACTIVATE"}},
    };
    // Each row gets its own appliance, because the edits change the emulator's state and would
    // otherwise show up in the next row's read.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StartXvpnAppliance(c.version);
        TXVpnCmd command(session.get());
        TXVpnConfig config;
        Load(command, config);
        c.edit(config);
        EXPECT_TRUE(command.SendConfig(config)) << Trace();
        EXPECT_EQ(Sent(), c.sent);
        EXPECT_FALSE(config.Differs(*config.Snapshot)) << "the snapshot takes the accepted edit";
        // The second read fills an empty configuration from the appliance. A field that changed
        // here but was left out of the commands would show up as a difference, even if the
        // snapshot had taken it.
        TXVpnConfig reread;
        ASSERT_TRUE(command.LoadConfig(reread)) << Trace();
        EXPECT_FALSE(reread.Differs(config)) << "the appliance holds the edit";
        TearDown();
    }
}

TEST_F(XvpnTest, TheFirstFailureEndsThePassAndCancelsTheActivation)
{
    // The refusal is bound to the name intranet as well as to the command, so it hits the first
    // line this edit sends.
    StartXvpnAppliance(7, "[refuse update]\nwords=CONFIG XVPN SERVER HTTP UPDATE\nname=intranet\n");
    session->EnableErrorMessages(true);
    TXVpnCmd command(session.get());
    TXVpnConfig config;
    Load(command, config);
    // The three edits follow one another in sending order: the server's own fields, its alias,
    // then the other server. With the first one refused, the alias and the other server must not
    // go out.
    config.HttpServers[0]->Link = "Intranet";
    config.HttpServers[0]->Aliases.Add()->Name = "www.corp";
    config.OtherServers[0]->ClientPort = 11230;
    EXPECT_FALSE(command.SendConfig(config));
    const std::vector<std::string> sent = Sent();
    // The exact count is asserted first because both elements are read by index below.
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].rfind("CONFIG XVPN SERVER HTTP UPDATE name=\"intranet\"", 0), 0u) << sent[0];
    EXPECT_EQ(sent[1], "CONFIG XVPN ACTIVATE CANCEL") << "no alias, no other server, no activation";
    EXPECT_FALSE(ui.boxes.empty() && ui.messages.empty()) << "the error is shown";
    // A refused change must not enter the snapshot. It would then no longer count as a difference,
    // and the next Send would leave it out without a word.
    EXPECT_EQ(config.Snapshot->HttpServers[0]->Link, "Intranet of the head office");
}

TEST_F(XvpnTest, AnAcceptedServerListStaysInTheSnapshotWhenALaterStepFails)
{
    // Here the web server's update passes and the failure comes one part later, at the full-access
    // server.
    StartXvpnAppliance(7, "[refuse update]\nwords=CONFIG XVPN SERVER OTHER UPDATE\n");
    TXVpnCmd command(session.get());
    TXVpnConfig config;
    Load(command, config);
    config.HttpServers[1]->Url = "owa2";
    config.OtherServers[0]->ClientPort = 11230;
    EXPECT_FALSE(command.SendConfig(config));
    EXPECT_EQ(Sent().back(), "CONFIG XVPN ACTIVATE CANCEL");
    // The snapshot moves on part by part. The web servers were accepted and show owa2, while the
    // refused server keeps its old client port 11220, although the pass as a whole failed.
    EXPECT_EQ(config.Snapshot->HttpServers[1]->Url, "owa2");
    EXPECT_EQ(config.Snapshot->OtherServers[0]->ClientPort, 11220);
    // The refusal is still in force, so this Send fails as well. What counts is its first line: it
    // starts at the full-access server, with no repeated update of mail. The earlier Sent() has
    // already moved the mark, so front() belongs to this pass.
    EXPECT_FALSE(command.SendConfig(config));
    EXPECT_EQ(Sent().front(), "CONFIG XVPN SERVER OTHER UPDATE name=\"rdp\" host=\"ts1\" port=\"rdp\" cport=11230 "
                              "script=bXN0c2MgL3Y6cmRw citrix=0 chost=127.0.0.1")
        << "the next Send goes on from the accepted web servers";
}

TEST_F(XvpnTest, ARefusedTextNamesItsFieldAndNothingIsSent)
{
    // field is the text the shown message has to contain, so that the user can tell which input to
    // correct.
    struct Case {
        const char* field;
        std::function<void(TXVpnConfig&)> edit;
    };
    const Case cases[] = {
        {"link", [](TXVpnConfig& c) { c.HttpServers[0]->Link = "say \"hi\""; }},
        {"alias", [](TXVpnConfig& c) { c.HttpServers[0]->Aliases.Add()->Name = "a\r\nCONFIG XVPN STATE off"; }},
        {"description", [](TXVpnConfig& c) { c.Profiles[0]->Description = "x\" description=\"y"; }},
        {"port",
            [](TXVpnConfig& c) {
                // The port of a new server travels without quotes in version 7, so a blank would
                // end the value and cport=1 would be read as a parameter of its own. The double
                // quotes and the line break in the other rows would end a quoted value or the
                // command line in the same way.
                TXVpnOtherServer* s = c.OtherServers.Add();
                s->Name = "vnc";
                s->Host = "ts1";
                s->Port = "rdp cport=1";
            }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        StartXvpnAppliance(7);
        TXVpnCmd command(session.get());
        TXVpnConfig config;
        Load(command, config);
        c.edit(config);
        EXPECT_FALSE(command.SendConfig(config));
        // No CANCEL is expected either, because the refusal comes before the first command and
        // nothing has been started on the appliance.
        EXPECT_EQ(Sent(), std::vector<std::string>{}) << "nothing to cancel either";
        ASSERT_FALSE(ui.messages.empty());
        EXPECT_NE(ui.messages.front().text.find(c.field), std::string::npos) << ui.messages.front().text;
        TearDown();
        // Cleared so that front() in the next round is that round's own message.
        ui.messages.clear();
    }
}

TEST_F(XvpnTest, HostileValuesAreRefusedByFieldAndQuotedValuesTravelWhole)
{
    // One input to fill with a hostile value. edit puts the value in place, and key is the
    // parameter name that the refusal has to mention.
    struct Field {
        const char* key; // named by the refusal
        std::function<void(TXVpnConfig&, const std::string&)> edit;
    };
    using V = const std::string&;
    // A new server is needed for the bare port: ADD sends port=vnc, while UPDATE of an existing
    // server sends port="rdp".
    const auto newOther = AddVncServer;
    // These values travel without quotes, so they are tried with the hostile words.
    const Field words[] = {
        {"port", [&](TXVpnConfig& c, V v) { newOther(c)->Port = v; }},
        {"chost", [&](TXVpnConfig& c, V v) { newOther(c)->ClientHost = v; }},
        {"action", [](TXVpnConfig& c, V v) { c.Access.Action = v; }},
    };
    // These values travel inside double quotes, so they are tried with the set for quoted text.
    // The key port appears here for a web server and for an existing full-access server, whose
    // UPDATE quotes it.
    const Field quoted[] = {
        {"hide", [](TXVpnConfig& c, V v) { c.Advanced.HttpRewriteURL = v; }},
        {"login", [](TXVpnConfig& c, V v) { c.Advanced.HttpHeaderLoginTag = v; }},
        {"name", [](TXVpnConfig& c, V v) { c.HttpServers.Add()->Name = v; }},
        {"host", [](TXVpnConfig& c, V v) { c.HttpServers[0]->Host = v; }},
        {"link", [](TXVpnConfig& c, V v) { c.HttpServers[0]->Link = v; }},
        {"url", [](TXVpnConfig& c, V v) { c.HttpServers[0]->Url = v; }},
        {"port", [](TXVpnConfig& c, V v) { c.HttpServers[0]->Port = v; }},
        {"whitelisturls", [](TXVpnConfig& c, V v) { c.HttpServers[1]->WhiteListUrls = v; }},
        {"alias", [](TXVpnConfig& c, V v) { c.HttpServers[0]->Aliases.Add()->Name = v; }},
        {"name", [&](TXVpnConfig& c, V v) { newOther(c)->Name = v; }},
        {"host", [](TXVpnConfig& c, V v) { c.OtherServers[0]->Host = v; }},
        {"port", [](TXVpnConfig& c, V v) { c.OtherServers[0]->Port = v; }},
        {"name", [](TXVpnConfig& c, V v) { c.Profiles.Add()->Name = v; }},
        {"description", [](TXVpnConfig& c, V v) { c.Profiles[1]->Description = v; }},
        {"profile", [](TXVpnConfig& c, V v) { c.Access.Profile = v; }},
    };
    // Runs one field with one value against an appliance of its own. TearDown comes first, to end
    // the appliance of the round before; the first call even comes before any start in this test.
    auto refused = [&](const Field& field, V value) {
        TearDown();
        StartXvpnAppliance(7);
        TXVpnCmd command(session.get());
        TXVpnConfig config;
        Load(command, config);
        // The parts that go first change as well.
        config.HttpServerState = !config.HttpServerState;
        // With these two valid changes in place, an empty Sent() shows that the whole edit is
        // checked before the first line goes out, and not each line just before it is sent.
        config.Advanced.CheckClientCert = !config.Advanced.CheckClientCert;
        field.edit(config, value);
        ui.messages.clear();
        EXPECT_FALSE(command.SendConfig(config));
        EXPECT_EQ(Sent(), std::vector<std::string>{});
        // Exactly one message is expected: the first refused field ends the check, and a second
        // message would hide which input is meant. The count also guards the index on the next
        // line.
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_TRUE(hostile::NamesField(ui.messages[0].text, field.key));
    };
    hostile::ForEach(words, hostile::Words(false), refused);
    hostile::ForEach(quoted, hostile::Quoted(), refused);

    // Blanks, "=" and "," stay inside the quotes and read back whole.
    TearDown();
    StartXvpnAppliance(7);
    TXVpnCmd command(session.get());
    TXVpnConfig config;
    Load(command, config);
    // Each of the four fields puts its own word in front of this text, so a value that lands in
    // the wrong field fails the comparison too.
    const std::string travels = "a b=c,d";
    config.HttpServers[0]->Link = "link " + travels;
    config.HttpServers[0]->Url = "url " + travels;
    config.OtherServers[0]->Host = "host " + travels;
    config.Profiles[1]->Description = "text " + travels;
    ASSERT_TRUE(command.SendConfig(config)) << Trace();
    TXVpnConfig back;
    // Reads into a new configuration, so the values compared come from the appliance and not from
    // the edited object.
    Load(command, back);
    EXPECT_EQ(back.HttpServers[0]->Link, "link " + travels);
    EXPECT_EQ(back.HttpServers[0]->Url, "url " + travels);
    EXPECT_EQ(back.OtherServers[0]->Host, "host " + travels);
    EXPECT_EQ(back.Profiles[1]->Description, "text " + travels);
}

TEST_F(XvpnTest, TheReloadExportFillsTheSessionsConfiguration)
{
    StartXvpnAppliance(7);
    // A reference to the session's own object: the export has to fill it in place, and the checks
    // below look at that same object.
    TXVpnConfig& config = session->GetXVpnConfig();
    ASSERT_TRUE(IXvpn::GetXvpConfig(session.get(), &config)) << Trace();
    ASSERT_NE(config.Snapshot, nullptr);
    EXPECT_EQ(config.HttpServers.size(), 2u);
    EXPECT_EQ(config.Profiles.size(), 2u);
    // The export tests the configuration pointer before it starts a command, so null gives false.
    EXPECT_FALSE(IXvpn::GetXvpConfig(session.get(), nullptr));
}

} // namespace
