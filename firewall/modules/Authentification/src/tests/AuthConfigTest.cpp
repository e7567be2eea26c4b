// The current appliances' per-category authentication settings: the model's
// snapshot rules, the line builders, and the exports DownloadAuthConfig and
// UploadAuthConfig called in the library as a host calls them, against the
// stateful emulator at command versions 5, 6 and 7.

#include "firewall/modules/Authentification/src/OAuthCmd.h"
#include "firewall/modules/src/CommandValue.h"
#include "firewall/modules/src/bind/IAuth.h"
#include "firewall/modules/Authentification/src/tests/AuthAreaTest.h"
#include "firewall/modules/src/tests/HostileValues.h"

#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"

#include <functional>

namespace {

using namespace OAuth;
using authtest::Module;
using TExport = bool (*)(TFirewallSession*, TAuth*);

// Folds the listed methods into one bit mask, so neither the order of the list nor a repeated
// method matters: Set({amSrp, amPlain}) equals Set({amPlain, amSrp}). An empty list gives 0, which
// the line builder prints as allowed=none.
constexpr TAuthMethods Set(std::initializer_list<TAuthMethod> methods)
{
    TAuthMethods set = 0;
    for (TAuthMethod m : methods)
        set |= MethodBit(m);
    return set;
}

TEST(AuthConfigModel, ClearSnapshotAndEquals)
{
    // This model is snapshotted while still cleared and later becomes the target of Assign, which
    // is why its references can be expected to hold cleared values at the end of the test.
    TAuth auth;
    auth.Clear();
    // Cleared values matter because lines are built from differences to the snapshot: setting
    // TimeRange.Action to traBlock right after Clear and Snapshot is no change at all and gives no
    // line.
    EXPECT_EQ(auth.Internal.Password.UpdatePassword, ppCan);
    EXPECT_EQ(auth.External.TimeRange.Action, traBlock);
    // One call on the whole model also refreshes the references held by Internal and External. The
    // last two checks go through those nested Reference objects, not through auth.Reference.
    auth.Snapshot();
    EXPECT_TRUE(auth.Radius.Equals(auth.Reference->Radius));
    EXPECT_TRUE(auth.Internal.Password.Equals(auth.Internal.Reference->Password));
    EXPECT_TRUE(auth.External.TimeRange.Equals(auth.External.Reference->TimeRange));

    struct Case {
        const char* what;
        // Runs after the snapshot, so whatever it touches is a difference that the comparison
        // either has to notice or, for the keytab path, has to ignore.
        std::function<void(TAuth&)> edit;
        std::function<bool(const TAuth&)> equal;   // the edited part against its reference
        bool expected;
    };
    const Case cases[] = {
        {"keytab path is not compared", [](TAuth& a) { a.SPNEGO.KeytabFile = "/tmp/http.keytab"; },
         [](const TAuth& a) { return a.SPNEGO.Equals(a.Reference->SPNEGO); }, true},
        {"principal is", [](TAuth& a) { a.SPNEGO.Principal = "HTTP/fw"; },
         [](const TAuth& a) { return a.SPNEGO.Equals(a.Reference->SPNEGO); }, false},
        {"CA order matters",
         [](TAuth& a) { a.WebPortal.CACustom = {"Sub", "Root"}; },
         [](const TAuth& a) { return a.WebPortal.Equals(a.Reference->WebPortal); }, false},
        {"names compare case-sensitively", [](TAuth& a) { a.Kerberos.Domain = "ex.com"; },
         [](const TAuth& a) { return a.Kerberos.Equals(a.Reference->Kerberos); }, false},
        {"an interface against its own reference", [](TAuth& a) { a.External.Wpad = true; },
         [](const TAuth& a) { return a.External.Wpad == a.External.Reference->Wpad; }, false},
    };
    // A fresh model for each case keeps one edit from showing up as a difference in the next.
    for (const Case& c : cases) {
        TAuth a;
        // These values have to be in the snapshot. The CA case turns {"Root", "Sub"} into {"Sub",
        // "Root"}, the same names in another order, and the Kerberos case turns EX.COM into
        // ex.com. A comparison that sorted the names or ignored case would call both equal and
        // fail here.
        a.WebPortal.CACustom = {"Root", "Sub"};
        a.Kerberos.Domain = "EX.COM";
        a.Snapshot();
        c.edit(a);
        EXPECT_EQ(c.equal(a), c.expected) << c.what;
    }

    // Assign takes over the current values, the path of the proxy file included, but leaves the
    // target's references alone. The copied values therefore count as edits against the target's
    // own last snapshot, which is what a later upload needs to find them.
    TAuth source;
    source.Radius.Host = "radius1";
    source.Internal.Wpad = true;
    source.PacFile = "/tmp/wpad.dat";
    auth.Assign(source);
    EXPECT_EQ(auth.Radius.Host, "radius1");
    EXPECT_TRUE(auth.Internal.Wpad);
    EXPECT_EQ(auth.PacFile, "/tmp/wpad.dat");
    EXPECT_TRUE(auth.Reference->Radius.Host.empty());   // snapshots untouched
    EXPECT_FALSE(auth.Internal.Reference->Wpad);

    // A model made by CreateBare cannot be snapshotted, and the attempt raises an assertion
    // instead of passing silently.
    EXPECT_THROW(TAuth::CreateBare()->Snapshot(), EAuthAssertion);
    // Spnego may be among the allowed methods but not the default one. The setter rejects it with
    // an assertion, while the same value arriving from an appliance is read as amNone without an
    // error.
    EXPECT_THROW(auth.Internal.Methods.SetDefaultMethod(amSpnego), EAuthAssertion);
    // The second argument is the fallback for an unknown word: "smartcard" gives back amPlain.
    // Known words match whatever their case. An empty redirect word is not unknown: it means
    // rmNone, so the fallback rmOther is not used.
    EXPECT_EQ(KeywordToAuthMethod("KERBEROS", amNone), amKerberos);
    EXPECT_EQ(KeywordToAuthMethod("smartcard", amPlain), amPlain);
    EXPECT_EQ(KeywordToRedirectMethod("", rmOther), rmNone);
    EXPECT_EQ(KeywordToPasswordPolicy("must", ppNo), ppMust);
}

// The lines of one interface category edited from a cleared snapshot.
std::vector<std::string> InterfaceLines(const std::function<void(TInterface&)>& edit, int version, int category = 0)
{
    TInterface i;
    i.Clear();
    // Set before the snapshot, so the two methods are no edit themselves. They still appear as
    // allowed="srp,plain" in the cases that change another part of the METHOD line, which shows
    // that this line repeats the allowed list whenever it is sent.
    i.Methods.Allowed = Set({amSrp, amPlain});
    i.Snapshot();
    // The edit has to come after the snapshot, since InterfaceLines reports only what differs from
    // it. An edit that changes nothing would give an empty list.
    edit(i);
    return TZELAuthCmd::InterfaceLines(category, i, version);
}

TEST(AuthConfigLines, MethodListAndVersionGatedLines)
{
    struct Case {
        const char* what;
        // Already built when the table is initialised, because each entry calls the helper in
        // place. An exception from a builder would therefore end the test before the first
        // comparison.
        std::vector<std::string> lines;
        std::vector<std::string> expected;
    };
    // Three rules show up in these cases. The version decides whether a setting is written: wpad
    // needs 7, and the enrolment mail is a switch at 5 but a group name at 6. Some words travel
    // together, such as min and max with ssotime. A calendar is written only next to
    // action=Default; with Block, changing it still sends the line, but without defaultcal.
    const Case cases[] = {
        {"default only", InterfaceLines([](TInterface& i) { i.Methods.SetDefaultMethod(amKerberos); }, 7),
         {"CONFIG AUTH INTERFACE METHOD config=0  allowed=\"srp,plain\" default=kerberos"}},
        {"no method is none", InterfaceLines([](TInterface& i) { i.Methods.Allowed = 0; }, 7, 1),
         {"CONFIG AUTH INTERFACE METHOD config=1  allowed=none"}},
        {"every method in bit order",
         InterfaceLines([](TInterface& i) { i.Methods.Allowed = 0x1ff; }, 7),
         {"CONFIG AUTH INTERFACE METHOD config=0  allowed=\"ssl,transparentssl,srp,radius,ntlm,kerberos,spnego,plain\""}},
        {"proxy redirect", InterfaceLines([](TInterface& i) { i.Methods.ProxyRedirect = rmSpnego; }, 7),
         {"CONFIG AUTH INTERFACE METHOD config=0  allowed=\"srp,plain\" proxyredirect=spnego"}},
        {"proxy redirect back to none",
         [] {
             // The helper above cannot put a redirect into the snapshot, so this case builds its
             // own interface. The change from rmSrp to rmNone is enough to send the METHOD line,
             // yet rmNone adds no proxyredirect word. Nothing was allowed here, hence
             // allowed=none.
             TInterface i;
             i.Methods.ProxyRedirect = rmSrp;
             i.Snapshot();
             i.Methods.ProxyRedirect = rmNone;
             return TZELAuthCmd::InterfaceLines(0, i, 7);
         }(),
         {"CONFIG AUTH INTERFACE METHOD config=0  allowed=none"}},
        {"ssotime keeps min and max", InterfaceLines([](TInterface& i) { i.Time.SsoTime = 600; }, 7),
         {"CONFIG AUTH INTERFACE TIME config=0  min=0 max=0 ssotime=600"}},
        {"state in one step", InterfaceLines([](TInterface& i) { i.AuthState = true; }, 7, 1),
         {"CONFIG AUTH INTERFACE STATE config=1 state=on"}},
        {"wpad from version 7", InterfaceLines([](TInterface& i) { i.Wpad = true; }, 7),
         {"CONFIG AUTH INTERFACE ADVANCED config=0  wpad=on"}},
        {"no wpad at version 6", InterfaceLines([](TInterface& i) { i.Wpad = true; }, 6), {}},
        {"mail group from version 6",
         InterfaceLines([](TInterface& i) { i.Enrolment.MailGroup = "help desk"; i.Enrolment.Mail = true; }, 6),
         {"CONFIG AUTH INTERFACE ENROLMENT config=0  mailgroup=\"help desk\""}},
        {"mail below version 6",
         InterfaceLines([](TInterface& i) { i.Enrolment.MailGroup = "help desk"; i.Enrolment.Mail = true; }, 5),
         {"CONFIG AUTH INTERFACE ENROLMENT config=0  mail=on"}},
        {"calendar only with the default action",
         InterfaceLines([](TInterface& i) { i.TimeRange.CalendarId = "office"; }, 7),
         {"CONFIG AUTH INTERFACE TIMERANGE config=0  action=Block"}},
        {"calendar with the default action",
         InterfaceLines([](TInterface& i) { i.TimeRange = {traDefault, "office"}; }, 7),
         {"CONFIG AUTH INTERFACE TIMERANGE config=0  action=Default defaultcal=office"}},
        {"session options and password",
         InterfaceLines([](TInterface& i) {
             // The two edits belong to different groups and so give two lines, each with only its
             // changed word: the other session options and the password policy stay out.
             i.Advanced.UseCookie = cmTime;
             i.Password.PasswordExpire = 90;
         }, 7),
         {"CONFIG AUTH INTERFACE ADVANCED config=0  usecookie=Time", "CONFIG AUTH INTERFACE PASSWORD config=0  pwdexpire=90"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.lines, c.expected) << c.what;

    // A name with a blank or an equals sign gets quotes of its own inside the quotes of the whole
    // list, while a plain name stays bare. "Root CA" and "O=Corp" are therefore wrapped and Sub is
    // not, and the list opens with two quotes in a row.
    EXPECT_EQ(TZELAuthCmd::CAList({"Root CA", "Sub", "O=Corp"}), "\"\"Root CA\",Sub,\"O=Corp\"\"");
    // A name the list could not carry whole is refused, naming the field.
    for (const std::string& name : {std::string("Root\nCA"), std::string("A\"B"), std::string("a\tb"), std::string()}) {
        SCOPED_TRACE(name);
        // Caught by hand because the text of the exception is checked too: it has to name the
        // certificate authority field, so that the user knows which entry to correct. The valid
        // "Sub" in front shows that one bad name refuses the whole list.
        try {
            TZELAuthCmd::CAList({"Sub", name});
            // Reached only when CAList returned normally. Without this line a name that was
            // wrongly accepted would pass the test unnoticed.
            ADD_FAILURE() << "not refused";
        } catch (const ECommandValueError& e) {
            EXPECT_TRUE(hostile::NamesField(e.what(), "Certificate authority"));
        }
    }
    // The calendar name travels without quotes, so a line break in it would start a second
    // command. The builder throws instead of cutting or escaping the name.
    EXPECT_THROW(InterfaceLines([](TInterface& i) { i.TimeRange = {traDefault, "x\r\nCONFIG AUTH DEFAULT"}; }, 7),
                 ECommandValueError);
}

TEST(AuthConfigLines, GlobalPiecesFollowWhatChanged)
{
    struct Case {
        const char* what;
        std::function<void(TAuth&)> edit;
        std::vector<std::string> expected;
    };
    // Radius has a primary and a backup piece, sent independently: a new BackupHost gives only
    // bhost, bkey and bport, with an empty bkey and the snapshotted port. A changed word brings
    // its whole piece along, so a new key repeats host and port. NTLM differs, as its backup is
    // sent together with the primary piece.
    const Case cases[] = {
        {"radius backup alone", [](TAuth& a) { a.Radius.BackupHost = "r2"; },
         {"CONFIG AUTH RADIUS  bhost=r2 bkey= bport=radius"}},
        {"radius key", [](TAuth& a) { a.Radius.Key = "s3"; },
         {"CONFIG AUTH RADIUS  host=r1 key=s3 port=radius"}},
        {"ntlm backup brings the primary piece", [](TAuth& a) { a.NTLM.BackupHost = "dc2"; },
         {"CONFIG AUTH NTLM  host=dc netbios=DC1 domain=CORP bhost=dc2 bnetbios="}},
        {"kerberos primary alone", [](TAuth& a) { a.Kerberos.Host = "kdc2"; },
         {"CONFIG AUTH KERBEROS  domain=EX.COM host=kdc2 port=kerberos"}},
        {"switches that changed", [](TAuth& a) { a.Advanced.UseDNS = true; a.Advanced.Anonymised = true; },
         {"CONFIG AUTH ADVANCED  anonymised=on usedns=on"}},
        {"certificate and CA list",
         [](TAuth& a) { a.WebPortal.Certificate = "portal"; a.WebPortal.CACustom = {"Root CA", "Sub"}; },
         {"CONFIG AUTH HTTPS  certificate=\"portal\" ca_custom=\"\"Root CA\",Sub\""}},
        {"crl timeout", [](TAuth& a) { a.SSL.CRLTimeout = 3600; }, {"CONFIG AUTH SSL  crltimeout=3600"}},
        {"spnego", [](TAuth& a) { a.SPNEGO.Domain = "EX.COM"; }, {"CONFIG AUTH SPNEGO  principal= domain=EX.COM"}},
        {"nothing", [](TAuth&) {}, {}},
    };
    for (const Case& c : cases) {
        TAuth a;
        // The members are filled by position: host, port, key, then backup port, backup key and
        // backup host. Both ports are part of the snapshot, which is why they turn up in the
        // expected lines although no case edits them.
        a.Radius = {"r1", "radius", "", "radius", "", ""};
        a.NTLM = {"dc", "DC1", "", "CORP", ""};
        a.Kerberos = {"EX.COM", "", "kdc", "", "kerberos"};
        a.Snapshot();
        c.edit(a);
        EXPECT_EQ(TZELAuthCmd::GlobalLines(a), c.expected) << c.what;
    }
}

// Reaches the functions by their exported names, the way a host does. The compiler cannot compare
// TExport with the real function behind a name, so a change to the signature of either export has
// to be repeated in that alias.
class AuthConfigExportsTest : public authtest::AuthAreaTest {
protected:
    bool Download(TAuth& auth) { return Module().Get<TExport>("DownloadAuthConfig")(session.get(), &auth); }
    bool Upload(TAuth& auth) { return Module().Get<TExport>("UploadAuthConfig")(session.get(), &auth); }
};

TEST_F(AuthConfigExportsTest, EachEditSendsItsLinesAndReadsBack)
{
    struct Case {
        const char* what;
        std::function<void(TAuth&)> edit;
        // Compared in order, so this also fixes the sequence of the lines: global ones before
        // those of the categories, and within a category METHOD before STATE, whatever the order
        // of the edits.
        std::vector<std::string> lines;   // before the activation
        std::function<bool(const TAuth&)> readBack;
        // Lowest command version at which the case makes sense. The default 0 runs it at all three
        // versions; the proxy file switch is set to 7, because below that no line would be sent
        // for it.
        int fromVersion = 0;
    };
    const Case cases[] = {
        {"advanced switches", [](TAuth& a) { a.Advanced.RealBind = true; a.Advanced.UserPriority = true; },
         {"CONFIG AUTH ADVANCED  realbind=on userpriority=on"},
         [](const TAuth& a) { return a.Advanced.RealBind && a.Advanced.UserPriority && !a.Advanced.UseDNS; }},
        {"portal certificate and CA lists",
         [](TAuth& a) {
             // The blank inside the certificate name must survive the trip, while the CA names
             // without blanks are joined by a comma inside one pair of quotes. CAVerify belongs to
             // SSL and so gives a line of its own.
             a.WebPortal.Certificate = "portal cert";
             a.WebPortal.CACustom = {"RootCA", "SubCA"};
             a.SSL.CAVerify = {"Users"};
         },
         {"CONFIG AUTH HTTPS  certificate=\"portal cert\" ca_custom=\"RootCA,SubCA\"",
          "CONFIG AUTH SSL  ca_verify=\"Users\""},
         [](const TAuth& a) {
             return a.WebPortal.Certificate == "portal cert" &&
                    a.WebPortal.CACustom == std::vector<std::string>{"RootCA", "SubCA"} &&
                    a.SSL.CAVerify == std::vector<std::string>{"Users"};
         }},
        {"radius servers",
         [](TAuth& a) { a.Radius = {"radius1", "radius", "s3cret", "radius", "b4ckup", "radius2"}; },
         {"CONFIG AUTH RADIUS  host=radius1 key=s3cret port=radius bhost=radius2 bkey=b4ckup bport=radius"},
         [](const TAuth& a) {
             // Both hosts come back but both keys are expected empty. An empty key in a downloaded
             // model therefore does not mean that the appliance has none.
             return a.Radius.Host == "radius1" && a.Radius.BackupHost == "radius2" && a.Radius.Key.empty() &&
                    a.Radius.BackupKey.empty();
         }},
        {"ntlm and kerberos",
         [](TAuth& a) {
             a.NTLM = {"dc", "DC1", "", "CORP", ""};
             a.Kerberos = {"EX.COM", "", "kdc", "", "kerberos"};
         },
         {"CONFIG AUTH NTLM  host=dc netbios=DC1 domain=CORP", "CONFIG AUTH KERBEROS  domain=EX.COM host=kdc port=kerberos"},
         [](const TAuth& a) { return a.NTLM.NetbiosName == "DC1" && a.Kerberos.Port == "kerberos"; }},
        {"category state and methods",
         [](TAuth& a) {
             // External is category 1 on the wire and Internal is category 0. The read back also
             // checks that Internal stayed off, which would catch a mix-up of the two numbers.
             a.External.AuthState = true;
             a.External.Methods.Allowed = Set({amSrp, amPlain, amSpnego});
             a.External.Methods.SetDefaultMethod(amPlain);
             a.External.Methods.ProxyRedirect = rmSpnego;
         },
         {"CONFIG AUTH INTERFACE METHOD config=1  allowed=\"srp,spnego,plain\" default=plain proxyredirect=spnego",
          "CONFIG AUTH INTERFACE STATE config=1 state=on"},
         [](const TAuth& a) {
             return a.External.AuthState && a.External.Methods.Allowed == Set({amSrp, amPlain, amSpnego}) &&
                    a.External.Methods.DefaultMethod == amPlain && a.External.Methods.ProxyRedirect == rmSpnego &&
                    !a.Internal.AuthState;
         }},
        {"durations, password, session and time range",
         [](TAuth& a) {
             // Filled by position: minimum, maximum and single sign-on time. The edits start with
             // the times, yet the ADVANCED and PASSWORD lines come first, because the builder
             // follows its own order.
             a.Internal.Time = {60, 7200, 300};
             a.Internal.Password = {ppMust, 90};
             a.Internal.Advanced = {true, cmSession, true};
             a.Internal.TimeRange = {traDefault, "office"};
         },
         {"CONFIG AUTH INTERFACE ADVANCED config=0  multipleuser=on usecookie=Session onlyonelogin=on",
          "CONFIG AUTH INTERFACE PASSWORD config=0  updpwd=Must pwdexpire=90",
          "CONFIG AUTH INTERFACE TIME config=0  min=60 max=7200 ssotime=300",
          "CONFIG AUTH INTERFACE TIMERANGE config=0  action=Default defaultcal=office"},
         [](const TAuth& a) {
             const TInterface& i = a.Internal;
             return i.Time.MaxTime == 7200 && i.Time.SsoTime == 300 && i.Password.UpdatePassword == ppMust &&
                    i.Password.PasswordExpire == 90 && i.Advanced.UseCookie == cmSession &&
                    i.TimeRange.Action == traDefault && i.TimeRange.CalendarId == "office";
         }},
        {"publishing the proxy file", [](TAuth& a) { a.External.Wpad = true; },
         {"CONFIG AUTH INTERFACE ADVANCED config=1  wpad=on"}, [](const TAuth& a) { return a.External.Wpad; }, 7},
    };
    for (int version : {5, 6, 7}) {
        // The emulator is opened once per version, not once per case, so settings pile up from
        // case to case. Each case has to download first: its expected lines hold only if the model
        // starts from what the earlier cases left behind.
        Open(version);
        for (const Case& c : cases) {
            if (version < c.fromVersion)
                continue;
            SCOPED_TRACE(std::string(c.what) + ", command version " + std::to_string(version));
            TAuth auth;
            ASSERT_TRUE(Download(auth));
            // Sent hands over the recorded commands and starts afresh. Called here for that effect
            // alone, it drops the commands of the download, so that the later comparison sees just
            // those of the upload.
            Sent();
            c.edit(auth);
            ASSERT_TRUE(Upload(auth));
            std::vector<std::string> expected = c.lines;
            // A single activation closes the upload, however many lines went before it.
            expected.push_back("CONFIG AUTH ACTIVATE");
            EXPECT_EQ(Sent(), expected);
            // A successful upload takes a new snapshot of the model, so a second upload of the
            // same object would find no difference to send.
            EXPECT_TRUE(TZELAuthCmd::GlobalLines(auth).empty());   // snapshotted
            // Reads into a new object, so the check sees what the appliance stored and not what
            // the edit left in memory.
            TAuth again;
            ASSERT_TRUE(Download(again));
            EXPECT_TRUE(c.readBack(again));
        }
        EXPECT_TRUE(ui.boxes.empty());
        // Closes this version's emulator before the next Open. The framework calls TearDown once
        // more after the test body, so it has to cope with being run twice.
        TearDown();
    }
}

TEST_F(AuthConfigExportsTest, EnrolmentMailFollowsTheCommandVersion)
{
    for (int version : {5, 6}) {
        SCOPED_TRACE(version);
        Open(version);
        TAuth auth;
        ASSERT_TRUE(Download(auth));
        Sent();
        // Switch and group name are both set, and the command version alone decides which one is
        // written: 5 sends mail=on and drops the name, 6 sends mailgroup="helpdesk" and drops the
        // switch.
        auth.Internal.Enrolment = {etLdap, true, "helpdesk"};
        ASSERT_TRUE(Upload(auth));
        EXPECT_EQ(Sent(), (std::vector<std::string>{version == 5
                                                        ? "CONFIG AUTH INTERFACE ENROLMENT config=0  type=ldap mail=on"
                                                        : "CONFIG AUTH INTERFACE ENROLMENT config=0  type=ldap mailgroup=\"helpdesk\"",
                                                    "CONFIG AUTH ACTIVATE"}));
        TAuth again;
        ASSERT_TRUE(Download(again));
        EXPECT_EQ(again.Internal.Enrolment.FormType, etLdap);
        // Both sides of the comparison become text, so that one check serves both versions: the
        // switch as "on" or "off" at 5, the group name itself at 6. The field that was not sent is
        // not looked at.
        EXPECT_EQ(version == 5 ? std::string(again.Internal.Enrolment.Mail ? "on" : "off")
                               : again.Internal.Enrolment.MailGroup,
                  version == 5 ? "on" : "helpdesk");
        TearDown();
    }
}

TEST_F(AuthConfigExportsTest, NothingChangedSendsNothingButTheKeytabActivates)
{
    Open(7);
    TAuth auth;
    ASSERT_TRUE(Download(auth));
    Sent();
    EXPECT_TRUE(Upload(auth));
    // Not even the activation is sent. An unchanged model costs no command, and the upload still
    // reports success.
    EXPECT_TRUE(Sent().empty());

    QTemporaryDir folder;
    const QString path = folder.filePath("http.keytab");
    // The length is given because the bytes contain zeros, at which a plain C string would end.
    // The line break and the two high bytes would change if the file were ever treated as text.
    const QByteArray bytes("\x05\x02\x00\x00\r\n\xff\xfe", 8);
    {
        // The inner block destroys the QFile, and with it flushes and closes the file, before the
        // upload opens the same path.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // Snapshots do not compare this path, so a keytab never counts as a change. The path alone
    // triggers the transfer, and it stays set after an upload.
    auth.SPNEGO.KeytabFile = QStringToPath(path);
    for (int round = 0; round < 2; ++round) {   // on every upload, changed or not
        ASSERT_TRUE(Upload(auth));
        EXPECT_EQ(Sent(), (std::vector<std::string>{"CONFIG UPLOAD keytab", "CONFIG AUTH ACTIVATE"}));
    }
    EXPECT_NE(StoredArea().find("file/keytab=050200000d0afffe"), std::string::npos);
}

TEST_F(AuthConfigExportsTest, TheProxyFileTravelsInUtf8FromVersion7)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("wpad.dat");
    // Windows-1252: "é" and "€", no final line break.
    const QByteArray local("function FindProxyForURL(url, host) {\r\n  return \"DIRECT\"; // caf\xe9 \x80\r\n}");
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(local);
    }
    for (int version : {6, 7}) {
        SCOPED_TRACE(version);
        Open(version);
        TAuth auth;
        ASSERT_TRUE(Download(auth));
        Sent();
        // The path is set at both versions. At 6 the upload succeeds but sends neither the file
        // nor an activation, so nothing tells the caller that it was left out.
        auth.PacFile = QStringToPath(path);
        ASSERT_TRUE(Upload(auth));
        if (version == 6) {
            EXPECT_TRUE(Sent().empty());
            TearDown();
            continue;
        }
        EXPECT_EQ(Sent(), (std::vector<std::string>{"CONFIG UPLOAD wpad.dat", "CONFIG AUTH ACTIVATE"}));
        QTemporaryDir back;
        const TPath fetched = QStringToPath(back.filePath("wpad.dat"));
        // Fetches the stored file through the command class rather than the exports, to see the
        // bytes as they lie on the appliance.
        TZELAuthCmd command(session.get());
        ASSERT_TRUE(command.ConfigDownloadToFile("wpad.dat", fetched, 0));
        QFile file(PathToQString(fetched));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // The byte e9 has become c3 a9 and the byte 80 has become e2 82 ac. Everything else is the
        // same: the line breaks stay CR LF, and no break is added at the end.
        EXPECT_EQ(file.readAll().toStdString(),
                  "function FindProxyForURL(url, host) {\r\n  return \"DIRECT\"; // caf\xc3\xa9 \xe2\x82\xac\r\n}");
        // The conversion must work on a copy: the user's own file keeps its local encoding.
        QFile original(path);
        ASSERT_TRUE(original.open(QIODevice::ReadOnly));
        EXPECT_EQ(original.readAll(), local);
        TearDown();
    }
}

TEST_F(AuthConfigExportsTest, AFailedStepStillRunsTheOthersWithoutSnapshot)
{
    Open(7);
    TAuth auth;
    ASSERT_TRUE(Download(auth));
    Sent();
    // The edits are spread over a global line and both categories, so that steps lie before and
    // after the one that fails.
    auth.SSL.CAVerify = {"Users"};
    auth.Internal.Time.MinTime = 30;
    auth.External.Methods.SetDefaultMethod(amSrp);
    auth.Internal.TimeRange.Action = traPass;
    // The emulator refuses a negative duration.
    auth.Internal.Time.MaxTime = -1;
    // The TIME line is refused, yet the time range, the other category and the activation still
    // follow. False therefore means that at least one step failed, not that the appliance is
    // unchanged.
    EXPECT_FALSE(Upload(auth));
    EXPECT_EQ(Sent(), (std::vector<std::string>{"CONFIG AUTH SSL  ca_verify=\"Users\"",
                                                "CONFIG AUTH INTERFACE TIME config=0  min=30 max=-1",
                                                "CONFIG AUTH INTERFACE TIMERANGE config=0  action=Pass",
                                                "CONFIG AUTH INTERFACE METHOD config=1  allowed=none default=srp",
                                                "CONFIG AUTH ACTIVATE"}));
    // Without a snapshot every edit still counts as pending, so a repeated upload sends the
    // accepted lines again along with the failed one.
    EXPECT_FALSE(TZELAuthCmd::GlobalLines(auth).empty());   // not snapshotted

    // Unlike a refusal by the appliance, a value that cannot be written stops the whole upload.
    // The edits from above are still pending and valid, but none of them is sent either.
    auth.Radius.Key = "k\r\nCONFIG AUTH DEFAULT";
    EXPECT_FALSE(Upload(auth));
    EXPECT_TRUE(Sent().empty());   // refused before anything went out
    ASSERT_FALSE(ui.messages.empty());
    EXPECT_EQ(ui.messages.back().kind, 1);
}

TEST_F(AuthConfigExportsTest, HostileValuesAreRefusedByFieldAndQuotedValuesTravelWhole)
{
    struct Field {
        const char* key; // named by the refusal
        std::function<void(TAuth&, const std::string&)> set;
    };
    // These values are written without quotes. Each setter fills the other fields it needs with
    // valid words, so that the refusal can only concern the field under test.
    const Field words[] = {
        { "key",
            [](TAuth& a, const std::string& v) {
                a.Radius = { "r1", "radius", v, "", "", "" };
            } },
        { "host",
            [](TAuth& a, const std::string& v) {
                a.Radius = { v, "radius", "k1", "", "", "" };
            } },
        { "domain",
            [](TAuth& a, const std::string& v) {
                a.Kerberos = { v, "", "kdc", "", "kerberos" };
            } },
        { "principal",
            [](TAuth& a, const std::string& v) {
                a.SPNEGO.Principal = v;
                a.SPNEGO.Domain = "EX.COM";
            } },
    };
    const Field quoted[] = {
        { "certificate", [](TAuth& a, const std::string& v) { a.WebPortal.Certificate = v; } },
    };
    Open(7);
    // Starts from a fresh download for each value, so no earlier bad value lingers in the model. A
    // failing ASSERT leaves only this lambda, and the loop that calls it goes on with the next
    // value.
    auto refused = [&](const Field& field, const std::string& value) {
        TAuth auth;
        ASSERT_TRUE(Download(auth));
        Sent();
        // Emptied so that the count below covers this upload alone: one refusal has to give
        // exactly one message.
        ui.messages.clear();
        field.set(auth, value);
        EXPECT_FALSE(Upload(auth));
        EXPECT_TRUE(Sent().empty()); // nothing of the change went out
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_TRUE(hostile::NamesField(ui.messages[0].text, field.key));
    };
    hostile::ForEach(words, hostile::Words(false), refused);
    hostile::ForEach(quoted, hostile::Quoted(), refused);
    // Blanks, "=" and "," stay inside a quoted value and read back whole.
    TAuth auth;
    ASSERT_TRUE(Download(auth));
    Sent();
    // The counterpart of the refusals: these characters would split or end a bare word, but
    // between quotes they are ordinary text and have to be accepted.
    auth.WebPortal.Certificate = "portal, main cert=2";
    ASSERT_TRUE(Upload(auth));
    EXPECT_EQ(Sent(),
        (std::vector<std::string> {
            "CONFIG AUTH HTTPS  certificate=\"portal, main cert=2\"", "CONFIG AUTH ACTIVATE" }));
    TAuth again;
    ASSERT_TRUE(Download(again));
    EXPECT_EQ(again.WebPortal.Certificate, "portal, main cert=2");
}

TEST_F(AuthConfigExportsTest, AForbiddenDefaultIsReadAsNone)
{
    // The appliance itself reports a default that the model does not accept.
    Open(7, "[interface 0]\ndefault=spnego\nspnego=on\nstate=on\n");
    TAuth auth;
    ASSERT_TRUE(Download(auth));
    EXPECT_EQ(auth.Internal.Methods.DefaultMethod, amNone);
    // Only the default is dropped: spnego stays allowed and the state is still read, so one
    // unusable word does not spoil the rest of the category.
    EXPECT_EQ(auth.Internal.Methods.Allowed, Set({amSpnego}));
    EXPECT_TRUE(auth.Internal.AuthState);
}

TEST_F(AuthConfigExportsTest, AFailedCategoryShowLeavesItCleared)
{
    // Both categories have stored values, but the answer for category 1 is malformed, so its 60
    // and 30 must not reach the model.
    Open(7, "[interface 0]\nmintime=120\n[interface 1]\nmintime=60\nPwdExpire=30\n", [](appliance::Config& c) {
        c.faults.push_back({"CONFIG AUTH INTERFACE SHOW config=1", appliance::FaultKind::Malformed, 0});
    });
    TAuth auth;
    // A leftover from earlier use of the model. Expecting 0 below proves that the category was
    // cleared: neither this 5 nor the stored 60 may remain.
    auth.External.Time.MinTime = 5;
    EXPECT_FALSE(Download(auth));
    EXPECT_EQ(auth.Internal.Time.MinTime, 120);
    EXPECT_EQ(auth.External.Time.MinTime, 0);
    EXPECT_EQ(auth.External.Password.PasswordExpire, 0);
    // Internal was read in full, yet its reference is still at 0. A download that fails in one
    // part takes no snapshot at all, not even for the part that worked.
    EXPECT_EQ(auth.Internal.Reference->Time.MinTime, 0);   // no snapshot
}

TEST_F(AuthConfigExportsTest, SharedKeysAreStoredButNeverReadBackNorLogged)
{
    Open(7);
    TAuth auth;
    ASSERT_TRUE(Download(auth));
    auth.Radius = {"r1", "radius", "mainSecret", "radius", "backupSecret", "r2"};
    ASSERT_TRUE(Upload(auth));
    TAuth again;
    ASSERT_TRUE(Download(again));
    EXPECT_EQ(again.Radius.BackupHost, "r2");
    EXPECT_TRUE(again.Radius.Key.empty());
    // The keys have to be found in the appliance's store, otherwise their absence from the model
    // and the log would prove nothing.
    const std::string stored = StoredArea();
    EXPECT_NE(stored.find("mainSecret"), std::string::npos);
    EXPECT_NE(stored.find("backupSecret"), std::string::npos);
    const std::string logged = Logged();
    // Shows that the RADIUS line did reach the log. Only then do the two searches for the secrets
    // mean that they were kept out of it.
    EXPECT_NE(logged.find("CONFIG AUTH RADIUS  host=r1"), std::string::npos);
    EXPECT_EQ(logged.find("mainSecret"), std::string::npos);
    EXPECT_EQ(logged.find("backupSecret"), std::string::npos);
}

TEST_F(AuthConfigExportsTest, OneCategoryAloneAndTheDefaults)
{
    Open(7);
    TZELAuthCmd command(session.get());
    EXPECT_EQ(command.GetDomain(), 19);
    TAuth auth;
    ASSERT_TRUE(command.Download(auth));
    Sent();
    // An edit to the category that is not uploaded. No line for config=0 may appear, since
    // UploadInterface looks only at the category it is given.
    auth.Internal.AuthState = true;
    auth.External.Password.UpdatePassword = ppNo;
    auth.External.Methods.Allowed = Set({amRadius});
    ASSERT_TRUE(command.UploadInterface(1, auth.External));
    // No activation follows here, unlike the export, so a caller of UploadInterface has to
    // activate the change itself.
    EXPECT_EQ(Sent(), (std::vector<std::string>{"CONFIG AUTH INTERFACE METHOD config=1  allowed=\"radius\"",
                                                "CONFIG AUTH INTERFACE PASSWORD config=1  updpwd=No"}));
    ASSERT_TRUE(command.RestoreDefault());
    TAuth again;
    ASSERT_TRUE(command.Download(again));
    EXPECT_EQ(again.External.Methods.Allowed, 0);
    EXPECT_EQ(again.External.Password.UpdatePassword, ppCan);
    // A cleared model holds 0 here, so 3600 can only have come from the appliance after the reset.
    EXPECT_EQ(again.Internal.Time.MaxTime, 3600);
}

TEST_F(AuthConfigExportsTest, TheProgramsWrappersReachTheExports)
{
    Open(6);
    TAuth auth;
    // The wrappers take the same arguments as the exports. Version 6 is enough, because only the
    // route is under test.
    ASSERT_TRUE(IAuth::DownloadAuthConfig(session.get(), &auth));
    Sent();
    auth.Internal.Enrolment.FormType = etPki;
    ASSERT_TRUE(IAuth::UploadAuthConfig(session.get(), &auth));
    EXPECT_EQ(Sent(), (std::vector<std::string>{"CONFIG AUTH INTERFACE ENROLMENT config=0  type=pki",
                                                "CONFIG AUTH ACTIVATE"}));
}

TEST_F(AuthConfigExportsTest, WithoutSessionOrModelNothingIsSent)
{
    TAuth auth;
    // Called before Open, so no session exists yet. A null session has to give false and not a
    // crash.
    EXPECT_FALSE(Module().Get<TExport>("DownloadAuthConfig")(nullptr, &auth));
    EXPECT_FALSE(Module().Get<TExport>("UploadAuthConfig")(nullptr, &auth));
    // Opened only now, so that in the next two calls the missing model is the sole reason to fail.
    Open(7);
    EXPECT_FALSE(Module().Get<TExport>("DownloadAuthConfig")(session.get(), nullptr));
    EXPECT_FALSE(Module().Get<TExport>("UploadAuthConfig")(session.get(), nullptr));
    EXPECT_TRUE(Sent().empty());
}

} // namespace
