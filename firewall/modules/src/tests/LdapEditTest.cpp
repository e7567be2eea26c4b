// What the directory commands send, against the stateful emulator's "ldap"
// area: each edit's exact line at the command versions that change it, the
// refusal of a value that would add a line, the state read, the mapping
// templates applied, and the upload of what differs from the settings read,
// refused whole by the field of a value that cannot travel.

#include "firewall/modules/src/model/OLdapCmd.h"
#include "firewall/modules/src/tests/HostileValues.h"
#include "firewall/modules/src/tests/SessionHarness.h"

#include <functional>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// Content of the emulator's directory area for an internal directory. StateIsReadFromTheAnswer
// replaces the text "State=1" in it, so that text has to stay in this spelling.
constexpr const char* kInternal = R"([directory]
kind=internal
State=1
o=corp
dc=example
Method=SRP
Hash=SSHA
firewallID=FW-0001
plain=0
serverkey=
)";

// The external counterpart. [maps] holds the mappings in force, [mappable] the attributes a
// mapping may name, and [ldapmaps] the lines of the downloadable templates. One template line has
// blanks around its parts, and the SETMAP expected from it has none.
constexpr const char* kExternal = R"([directory]
kind=external
State=1
Basedn=dc=corp,dc=example
Host=ldap1
Port=389
User=cn=admin
backuphost=ldap2
backupport=1389
Auth=Simple
UsersDn=ou=people
GroupsDn=ou=groups
confdn=ou=tavrik
usersfilter=
groupsfilter=
Method=SRP_LDAP
Hash=SHA
firewallID=FW-0002
[maps]
uid=sAMAccountName
mail=userPrincipalName
[mappable]
attribute=uid
attribute=mail
attribute=description
[ldapmaps]
line=[ActiveDirectory]
line=uid=sAMAccountName
line= mail = userPrincipalName
line=[OpenLDAP]
line=uid=uid
)";

// Unlike fixed answers, the area changes with the commands sent, so a test can edit the directory
// and read the result back.
class LdapEditTest : public sessiontest::ApplianceSessionTest {
protected:
    // The version decides which keys a command carries; the area is the directory the appliance
    // starts with.
    void Open(int commandVersion, const char* area)
    {
        StartApplianceWithAreas(commandVersion, {{"ldap.txt", area}});
        session->EnableErrorMessages(true);
        // Taken after the start, so that Sent() holds just the commands of the test. Tests that
        // download first move it again.
        mark = Received().size();
    }
    Lines Sent() { return ReceivedSince(mark); }
    size_t mark = 0;
};

TEST_F(LdapEditTest, EachEditSendsItsExactLine)
{
    // An empty list of sent lines has two meanings, told apart by the result: false is a refusal
    // before anything goes out, true means there was nothing to send.
    struct Case {
        const char* what;
        int version;
        std::function<bool(TLdapCmd&)> edit;
        bool result;
        Lines sent;
    };
    // Every optional part is filled in here, and the copies below each take something away, so a
    // key missing from their lines comes from that one difference.
    TLdapInfo external;
    external.ExternalDirectory.BaseDN = "dc=corp,dc=example";
    external.ExternalDirectory.Host = "ldap1";
    external.ExternalDirectory.Port = 636;
    external.ExternalDirectory.BackupHost = "ldap2";
    external.ExternalDirectory.BackupPort = 1636;
    external.ExternalDirectory.User = "cn=admin,dc=corp";
    external.Password = "bind pw";
    external.ExternalDirectory.SSL = true;
    external.ExternalDirectory.CACertificate = "corp ca";
    external.ExternalDirectory.ApplianceCA = "cn=fw-ca";
    external.ExternalDirectory.UsersDN = "ou=people";
    external.ExternalDirectory.CNAsDN = true;
    external.ExternalDirectory.ProtectedCharacters = ",+";
    // The backup port and the CA certificate stay set on purpose: without a backup host and
    // without SSL, neither backupport nor cacert may appear in the line.
    TLdapInfo plain = external;
    plain.Password.clear();
    plain.ExternalDirectory.User.clear();
    plain.ExternalDirectory.BackupHost.clear();
    plain.ExternalDirectory.SSL = false;
    plain.ExternalDirectory.ApplianceCA.clear();
    TLdapInfo noBackupPort = external;
    // Zero stands for no port of its own: the line is expected to carry the main port,
    // backupport=636, not 0.
    noBackupPort.ExternalDirectory.BackupPort = 0;
    TLdapInfo noHost = external;
    noHost.ExternalDirectory.Host.clear();

    // Empty names and filters are still sent as "" in this part, while an empty Fwca is left out.
    // That is why the plain case spells out its own ending.
    const std::string externalTail = R"( Fwca="cn=fw-ca" UsersDn="ou=people" GroupsDn="" confdn="" usersfilter="" groupsfilter="")";
    // The Update rows pin when the identifier travels: not at version 1, at version 2 even while
    // initializing, at version 3 not while initializing. An Update left without any key would be a
    // bare command, so it succeeds and sends nothing. cndn and ProtectChars are expected at
    // version 9 and absent at version 4.
    const Case cases[] = {
        {"initialize", 9, [](TLdapCmd& c) { return c.Initialize("corp", "example", "pa ss"); }, true,
         {R"(CONFIG LDAP INITIALIZE o="corp" dc="example" Password="pa ss")"}},
        {"initialize with an empty password", 9, [](TLdapCmd& c) { return c.Initialize("corp", "example", ""); },
         true, {R"(CONFIG LDAP INITIALIZE o="corp" dc="example" Password="")"}},
        {"initialize without organisation", 9, [](TLdapCmd& c) { return c.Initialize("", "example", "p"); }, false,
         {}},
        {"external with backup, ssl and version 5 keys", 9, [&](TLdapCmd& c) { return c.SetExternal(external); },
         true,
         {R"(CONFIG LDAP EXTERNAL Basedn="dc=corp,dc=example" Host="ldap1" Port=636 User="cn=admin,dc=corp")"
          R"( backuphost="ldap2" backupport=1636 Password="bind pw" Auth=ssl cacert="corp ca")"
          + externalTail + R"( cndn=1 ProtectChars=",+")"}},
        {"external: the main port for a backup server without its own", 4,
         [&](TLdapCmd& c) { return c.SetExternal(noBackupPort); }, true,
         {R"(CONFIG LDAP EXTERNAL Basedn="dc=corp,dc=example" Host="ldap1" Port=636 User="cn=admin,dc=corp")"
          R"( backuphost="ldap2" backupport=636 Password="bind pw" Auth=ssl cacert="corp ca")" + externalTail}},
        {"external, plain and without login", 4, [&](TLdapCmd& c) { return c.SetExternal(plain); }, true,
         {R"(CONFIG LDAP EXTERNAL Basedn="dc=corp,dc=example" Host="ldap1" Port=636 Auth=Simple)"
          R"( UsersDn="ou=people" GroupsDn="" confdn="" usersfilter="" groupsfilter="")"}},
        {"external without host", 9, [&](TLdapCmd& c) { return c.SetExternal(noHost); }, false, {}},
        {"update, version 1: no identifier", 1,
         [](TLdapCmd& c) { return c.Update("SRP", "SSHA", "", "FW-1", false, false); }, true,
         {"CONFIG LDAP UPDATE Method=SRP Hash=SSHA"}},
        {"update, version 2: the identifier also when initializing", 2,
         [](TLdapCmd& c) { return c.Update("SRP", "", "cn=ca", "FW-1", true, true); }, true,
         {R"(CONFIG LDAP UPDATE Method=SRP Fwca="cn=ca" firewallID="FW-1")"}},
        {"update, version 3 initializing: no identifier", 3,
         [](TLdapCmd& c) { return c.Update("", "SHA", "", "FW-1", false, true); }, true,
         {"CONFIG LDAP UPDATE Hash=SHA"}},
        {"update, version 3", 3, [](TLdapCmd& c) { return c.Update("", "", "", "FW 1", false, false); }, true,
         {R"(CONFIG LDAP UPDATE firewallID="FW 1")"}},
        {"update that would be bare", 1, [](TLdapCmd& c) { return c.Update("", "", "", "FW-1", false, false); },
         true, {}},
        {"public access", 9, [](TLdapCmd& c) { return c.SetPublic(true, "srv key"); }, true,
         {R"(CONFIG LDAP PUBLIC plain=1 serverkey="srv key")"}},
        {"public access off", 9, [](TLdapCmd& c) { return c.SetPublic(false, ""); }, true,
         {R"(CONFIG LDAP PUBLIC plain=0 serverkey="")"}},
        {"password", 9, [](TLdapCmd& c) { return c.SetPassword("s3 cret"); }, true,
         {R"(CONFIG LDAP PASSWORD "s3 cret")"}},
        {"empty password", 9, [](TLdapCmd& c) { return c.SetPassword(""); }, false, {}},
        {"mapping", 9, [](TLdapCmd& c) { return c.SetMap("description", "info text"); }, true,
         {R"(CONFIG LDAP SETMAP description="info text")"}},
        {"mapping without name", 9, [](TLdapCmd& c) { return c.SetMap("", "x"); }, false, {}},
        {"one mapping deleted", 9, [](TLdapCmd& c) { return c.DeleteMap("uid"); }, true, {"CONFIG LDAP DELMAP uid"}},
        {"every mapping deleted", 9, [](TLdapCmd& c) { return c.DeleteMap(""); }, true, {"CONFIG LDAP DELMAP"}},
        {"state", 9, [](TLdapCmd& c) { return c.SetState(false); }, true, {"CONFIG LDAP STATE 0"}},
        {"a line break never adds a command", 9,
         [](TLdapCmd& c) { return c.Initialize("corp\nCONFIG LDAP STATE 0", "example", "p"); }, false, {}},
        {"a quote never closes a value", 9, [](TLdapCmd& c) { return c.SetPassword("a\" State=0"); }, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a fresh appliance at its own version, so an edit such as DELMAP cannot
        // reach the next case. The command object is made afterwards because it takes the new
        // session.
        Open(c.version, kExternal);
        TLdapCmd cmd(session.get());
        EXPECT_EQ(c.edit(cmd), c.result);
        // The whole list is compared, so an additional line fails the case as much as a wrong one.
        EXPECT_EQ(Sent(), c.sent);
        TearDown();
    }
}

TEST_F(LdapEditTest, StateIsReadFromTheAnswer)
{
    for (const char* state : {"1", "0"}) {
        SCOPED_TRACE(state);
        std::string area = kInternal;
        // The 7 is the length of "State=1", so exactly that text is swapped for the state of this
        // round.
        area.replace(area.find("State=1"), 7, std::string("State=") + state);
        Open(9, area.c_str());
        // Starts as the opposite of the expected answer: false for "1", true for "0". A GetState
        // that leaves the variable alone fails both rounds.
        bool active = std::string(state) == "0";
        EXPECT_TRUE(TLdapCmd(session.get()).GetState(active));
        EXPECT_EQ(active, std::string(state) == "1");
        // Without an argument STATE is a question; with 0 or 1 it sets the state.
        EXPECT_EQ(Sent(), Lines{"CONFIG LDAP STATE"});
        TearDown();
    }
}

TEST_F(LdapEditTest, TheTemplateOfTheDirectoryTypeReplacesTheMappings)
{
    struct Case {
        const char* type;
        Lines setMaps;
    };
    // "activedirectory" finds the section [ActiveDirectory], so the type is matched without regard
    // to case. "Unknown" has no section: the call still succeeds, and the directory ends up
    // without mappings.
    const Case cases[] = {
        {"activedirectory",
         {R"(CONFIG LDAP SETMAP uid="sAMAccountName")", R"(CONFIG LDAP SETMAP mail="userPrincipalName")"}},
        {"OpenLDAP", {R"(CONFIG LDAP SETMAP uid="uid")"}},
        {"Unknown", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        Open(9, kExternal);
        EXPECT_TRUE(TLdapCmd(session.get()).RestoreMaps(c.type));
        // The old mappings go before the template is fetched, then one SETMAP follows for each
        // line of the section, in the order of the file.
        Lines expected{"CONFIG LDAP DELMAP", "CONFIG DOWNLOAD ldapmaps"};
        expected.insert(expected.end(), c.setMaps.begin(), c.setMaps.end());
        EXPECT_EQ(Sent(), expected);
        // Read back through a new command object, so the count comes from the appliance: two
        // mappings, one, and none for the three types.
        TLdapInfo info;
        ASSERT_TRUE(TLdapCmd(session.get()).Show(info));
        EXPECT_EQ(info.ExternalDirectory.Mappings.size(), c.setMaps.size());
        TearDown();
    }
}

TEST_F(LdapEditTest, UploadSendsWhatDiffersFromTheSettingsRead)
{
    struct Case {
        const char* what;
        const char* area;
        std::function<void(TLdapInfo&)> edit;
        Lines sent;
    };
    // The EXTERNAL line is put together from this start, the login and backup part that a row
    // changes, and the structure below. A change to one setting is expected to send the whole line
    // again, with the values that were read.
    const std::string connection = R"(CONFIG LDAP EXTERNAL Basedn="dc=corp,dc=example" Host="ldap1" Port=389)";
    const std::string structure = R"( Auth=Simple UsersDn="ou=people" GroupsDn="ou=groups" confdn="ou=tavrik")"
                                  R"( usersfilter="" groupsfilter="")";
    const Lines maps{R"(CONFIG LDAP SETMAP uid="sAMAccountName")", R"(CONFIG LDAP SETMAP mail="userPrincipalName")"};
    // The first list is taken by value and extended, so the shared maps list stays as it is for
    // the other rows.
    auto then = [](Lines first, const Lines& rest) {
        first.insert(first.end(), rest.begin(), rest.end());
        return first;
    };
    // Each row that sends anything ends with the STATE line. A changed connection is followed by
    // UPDATE and by all mappings; a removed mapping is deleted by name, and the remaining one is
    // set again. A method differing only in case counts as unchanged.
    const Case cases[] = {
        {"nothing changed", kInternal, [](TLdapInfo&) {}, {}},
        {"only the identifier of the appliance's own directory", kInternal,
         [](TLdapInfo& i) { i.ApplianceId = "FW-9"; },
         {"CONFIG LDAP UPDATE Method=SRP Hash=SSHA", "CONFIG LDAP STATE 1"}},
        {"method in another case only", kInternal, [](TLdapInfo& i) { i.Method = "srp"; }, {}},
        {"public access", kInternal, [](TLdapInfo& i) { i.Internal.ServerKey = "web"; },
         {R"(CONFIG LDAP PUBLIC plain=0 serverkey="web")", "CONFIG LDAP STATE 1"}},
        {"switched off", kInternal, [](TLdapInfo& i) { i.Enabled = false; }, {"CONFIG LDAP STATE 0"}},
        {"the backup port alone", kExternal, [](TLdapInfo& i) { i.ExternalDirectory.BackupPort = 1636; },
         then({connection + R"( User="cn=admin" backuphost="ldap2" backupport=1636)" + structure,
               "CONFIG LDAP UPDATE Method=SRP_LDAP Hash=SHA Fwca=\"\""},
              then(maps, {"CONFIG LDAP STATE 1"}))},
        {"a mapping removed", kExternal,
         [](TLdapInfo& i) { i.ExternalDirectory.Mappings.erase(i.ExternalDirectory.Mappings.begin()); },
         {"CONFIG LDAP DELMAP uid", R"(CONFIG LDAP SETMAP mail="userPrincipalName")", "CONFIG LDAP STATE 1"}},
        {"the login emptied drops the password", kExternal,
         [](TLdapInfo& i) {
             // A password without a login has no use in the command: although one is set here,
             // neither User nor Password may appear in the expected line.
             i.ExternalDirectory.User.clear();
             i.Password = "old";
         },
         then({connection + R"( backuphost="ldap2" backupport=1389)" + structure,
               "CONFIG LDAP UPDATE Method=SRP_LDAP Hash=SHA Fwca=\"\""},
              then(maps, {"CONFIG LDAP STATE 1"}))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Version 1 keeps the identifier and the version 5 keys out of the expected lines. The
        // identifier row shows the effect: the change still triggers an UPDATE, but the line does
        // not carry it.
        Open(1, c.area);
        // Download and upload have to go through the same object, because the upload compares with
        // the settings that object read last.
        TLdapCmd cmd(session.get());
        TLdapInfo info;
        ASSERT_TRUE(cmd.DownloadConfig(info, false)) << Trace();
        // Moved past the commands of the download, so that Sent() shows the upload alone.
        mark = Received().size();
        c.edit(info);
        EXPECT_TRUE(cmd.Upload(info, false));
        EXPECT_EQ(Sent(), c.sent);
        auto& wait = static_cast<sessiontest::TestWaitForm&>(*session->WaitForm());
        // The upload leaves no wait window open, also when it finds nothing to send.
        EXPECT_EQ(wait.level, 0);
        TearDown();
    }
}

TEST_F(LdapEditTest, AFailedStepStopsTheUpload)
{
    Open(1, kExternal);
    TLdapCmd cmd(session.get());
    TLdapInfo info;
    ASSERT_TRUE(cmd.DownloadConfig(info, false));
    mark = Received().size();
    // The area does not list "unknown" as mappable, so the appliance refuses it. Added at the end,
    // it comes after commands that succeed, which makes this a failure in the middle of the
    // upload.
    info.ExternalDirectory.Mappings.push_back({"unknown", "x"});
    EXPECT_FALSE(cmd.Upload(info, false));
    const Lines sent = Sent();
    // Fatal, because back() on an empty list is undefined.
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.back(), R"(CONFIG LDAP SETMAP unknown="x")") << "the state line is not sent";
    // A refusal by the appliance arrives in ui.boxes. Values refused before sending are looked for
    // in ui.messages instead.
    EXPECT_EQ(ui.boxes.size(), 1u) << "the appliance's refusal is shown";
}

TEST_F(LdapEditTest, TheExternalDirectoryReadsBackAsSent)
{
    Open(9, kExternal);
    TLdapInfo info;
    ASSERT_TRUE(TLdapCmd(session.get()).Show(info));
    EXPECT_TRUE(info.External);
    // The backup port differs from the main port 389, so a mix-up of the two, or a fallback to the
    // main one, would show.
    EXPECT_EQ(info.ExternalDirectory.BackupPort, 1389);
    ASSERT_EQ(info.ExternalDirectory.Mappings.size(), 2u);
    EXPECT_EQ(info.ExternalDirectory.Mappings[1].Name, "mail");
    EXPECT_EQ(info.ExternalDirectory.Mappings[1].Value, "userPrincipalName");
}

TEST_F(LdapEditTest, HostileValuesAreRefusedByFieldAndQuotedValuesTravelWhole)
{
    // hostile::ForEach reads the member key for its trace, so a field type handed to it needs one
    // of that name.
    struct Field {
        const char* key; // named by the refusal
        const char* area;
        std::function<void(TLdapInfo&, const std::string&)> edit;
    };
    using V = const std::string&;
    // These travel without quotes, so a blank or "=" inside them would already change the command.
    // For a mapping it is the attribute's name that goes bare.
    const Field words[] = {
        {"Method", kInternal, [](TLdapInfo& i, V v) { i.Method = v; }},
        {"Hash", kExternal, [](TLdapInfo& i, V v) { i.Hash = v; }},
        {"attribute", kExternal, [](TLdapInfo& i, V v) { i.ExternalDirectory.Mappings.push_back({v, "x"}); }},
    };
    // Between quotes, blanks and "=" are harmless, so the shorter list of values applies. The
    // value of a mapping is reported under its attribute, hence "mail" for the second mapping of
    // the external area.
    const Field quoted[] = {
        {"serverkey", kInternal, [](TLdapInfo& i, V v) { i.Internal.ServerKey = v; }},
        {"firewallID", kInternal, [](TLdapInfo& i, V v) { i.ApplianceId = v; }},
        {"Basedn", kExternal, [](TLdapInfo& i, V v) { i.ExternalDirectory.BaseDN = v; }},
        {"Host", kExternal, [](TLdapInfo& i, V v) { i.ExternalDirectory.Host = v; }},
        {"User", kExternal, [](TLdapInfo& i, V v) { i.ExternalDirectory.User = v; }},
        {"backuphost", kExternal, [](TLdapInfo& i, V v) { i.ExternalDirectory.BackupHost = v; }},
        {"Password", kExternal, [](TLdapInfo& i, V v) { i.Password = v; }},
        {"cacert", kExternal,
         [](TLdapInfo& i, V v) {
             // The certificate is part of the line only with SSL, so without this the value would
             // not be used and nothing would be refused.
             i.ExternalDirectory.SSL = true;
             i.ExternalDirectory.CACertificate = v;
         }},
        {"Fwca", kExternal, [](TLdapInfo& i, V v) { i.ExternalDirectory.ApplianceCA = v; }},
        {"UsersDn", kExternal, [](TLdapInfo& i, V v) { i.ExternalDirectory.UsersDN = v; }},
        {"GroupsDn", kExternal, [](TLdapInfo& i, V v) { i.ExternalDirectory.GroupsDN = v; }},
        {"confdn", kExternal, [](TLdapInfo& i, V v) { i.ExternalDirectory.ConfigurationDN = v; }},
        {"usersfilter", kExternal, [](TLdapInfo& i, V v) { i.ExternalDirectory.UsersFilter = v; }},
        {"groupsfilter", kExternal, [](TLdapInfo& i, V v) { i.ExternalDirectory.GroupsFilter = v; }},
        {"ProtectChars", kExternal, [](TLdapInfo& i, V v) { i.ExternalDirectory.ProtectedCharacters = v; }},
        {"mail", kExternal, [](TLdapInfo& i, V v) { i.ExternalDirectory.Mappings[1].Value = v; }},
    };
    // Runs once for each pair of field and value, each time on a new appliance. TearDown comes
    // first to end the previous round; in the first round nothing has been opened yet, and it has
    // to bear that too.
    auto refused = [&](const Field& field, const std::string& value) {
        TearDown();
        Open(9, field.area);
        TLdapCmd cmd(session.get());
        TLdapInfo info;
        ASSERT_TRUE(cmd.DownloadConfig(info, false)) << Trace();
        mark = Received().size();
        // This change alone would send STATE 0. With it in place, an empty Sent() proves that the
        // upload is refused as a whole and does not merely skip the bad value.
        info.Enabled = false; // the state goes last
        field.edit(info, value);
        ui.messages.clear();
        EXPECT_FALSE(cmd.Upload(info, false));
        // Checking each value just before its own command would not pass: commands ahead of it
        // would already be out. All values have to be checked before the first line is sent.
        EXPECT_EQ(Sent(), Lines{});
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_TRUE(hostile::NamesField(ui.messages[0].text, field.key));
        // The message names the field alone, so a line break or a password does not end up on the
        // screen.
        EXPECT_EQ(ui.messages[0].text.find(value), std::string::npos) << "the value stays out of the message";
    };
    hostile::ForEach(words, hostile::Words(false), refused);
    hostile::ForEach(quoted, hostile::Quoted(), refused);

    // The builders that no upload calls refuse the same way.
    struct Builder {
        // Named key for the same reason as above. Each builder brings its own values, because the
        // attribute of DELMAP goes bare while the others are quoted.
        const char* key;
        std::vector<std::string> values;
        std::function<bool(TLdapCmd&, V)> send;
    };
    // Password is listed twice because two different commands carry it, INITIALIZE and PASSWORD,
    // and each has to check it.
    const Builder builders[] = {
        {"o", hostile::Quoted(), [](TLdapCmd& c, V v) { return c.Initialize(v, "example", "p"); }},
        {"dc", hostile::Quoted(), [](TLdapCmd& c, V v) { return c.Initialize("corp", v, "p"); }},
        {"Password", hostile::Quoted(), [](TLdapCmd& c, V v) { return c.Initialize("corp", "example", v); }},
        {"Password", hostile::Quoted(), [](TLdapCmd& c, V v) { return c.SetPassword(v); }},
        {"attribute", hostile::Words(false), [](TLdapCmd& c, V v) { return c.DeleteMap(v); }},
    };
    // The last round of refused left an appliance running. One new appliance is enough for all
    // builders, since a refused value sends nothing and so changes nothing on it.
    TearDown();
    Open(9, kExternal);
    TLdapCmd cmd(session.get());
    // ForEach wants a list of fields, so the builder is wrapped as a list of one and paired with
    // its own values.
    for (const Builder& builder : builders)
        hostile::ForEach(std::vector<Builder>{builder}, builder.values, [&](const Builder&, V value) {
            ui.messages.clear();
            EXPECT_FALSE(builder.send(cmd, value));
            // The mark is not moved between the values, so this covers everything sent since Open,
            // not just the latest call.
            EXPECT_EQ(Sent(), Lines{});
            ASSERT_EQ(ui.messages.size(), 1u);
            EXPECT_TRUE(hostile::NamesField(ui.messages[0].text, builder.key));
        });

    // Blanks, "=" and "," stay inside the quotes and read back whole.
    TLdapInfo info;
    // The same command object now reads the settings, which the upload below needs for its
    // comparison.
    ASSERT_TRUE(cmd.DownloadConfig(info, false)) << Trace();
    // Holds a blank, "=" and a comma, which would break a bare word or a list item. Each field
    // gets a prefix of its own, so two fields swapped on the way would be noticed.
    const std::string travels = "a b=c,d";
    info.ExternalDirectory.BaseDN = "dc " + travels;
    info.ExternalDirectory.User = "cn " + travels;
    info.ExternalDirectory.UsersDN = "ou " + travels;
    info.ExternalDirectory.UsersFilter = "(f " + travels + ")";
    info.ExternalDirectory.Mappings[1].Value = "m " + travels;
    ASSERT_TRUE(cmd.Upload(info, false)) << Trace();
    // A fresh object, so that the values compared below can come only from the appliance's answer
    // and not from what was uploaded.
    TLdapInfo back;
    ASSERT_TRUE(cmd.Show(back)) << Trace();
    EXPECT_EQ(back.ExternalDirectory.BaseDN, "dc " + travels);
    EXPECT_EQ(back.ExternalDirectory.User, "cn " + travels);
    EXPECT_EQ(back.ExternalDirectory.UsersDN, "ou " + travels);
    EXPECT_EQ(back.ExternalDirectory.UsersFilter, "(f " + travels + ")");
    // The count also shows that the "=" and the comma inside the value did not split one mapping
    // into two.
    ASSERT_EQ(back.ExternalDirectory.Mappings.size(), 2u);
    EXPECT_EQ(back.ExternalDirectory.Mappings[1].Value, "m " + travels);
}

} // namespace
