// The older appliances' global authentication settings: the line builders,
// and the exports Download and Upload called in the library as a host calls
// them, against the stateful emulator at command versions 1 and 2.

#include "firewall/modules/Authentification/src/OAuthenticationCmd.h"
#include "firewall/modules/src/CommandValue.h"
#include "firewall/modules/src/bind/IAuth.h"
#include "firewall/modules/Authentification/src/tests/AuthAreaTest.h"
#include "firewall/modules/src/tests/HostileValues.h"

#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"

#include <functional>

namespace {

using namespace OAuthentication;
using authtest::Module;
using TDownload = bool (*)(TFirewallSession*, TAuthProperties*);
using TUpload = bool (*)(TFirewallSession*, TAuthProperties*, bool);

// Combines the methods into a bit mask. Here amNone has a bit of its own, so Set({amNone}) differs
// from the empty set 0, although both are written as none.
constexpr TAuthenticationMethods Set(std::initializer_list<TAuthenticationMethod> methods)
{
    TAuthenticationMethods set = 0;
    for (TAuthenticationMethod m : methods)
        set |= MethodBit(m);
    return set;
}

TEST(AuthLines, MethodListAndLinesFollowTheirRules)
{
    struct Case {
        const char* what;
        // Each line is built while the table is initialised, so a builder that threw would end the
        // test before any case is compared.
        std::string line;
        const char* expected;
    };
    // The list follows the builder's order, not the caller's: {amRadius, amPlain} gives
    // plain,radius. The amNone bit overrides any other method, and userpriority is added only if
    // spnego is in the set. For the radius backup, an empty host and port mean removal and drop
    // the key as well, while an empty host with a port keeps the key but leaves the port out.
    const Case cases[] = {
        {"none wins", TZELCmdAuth::MethodList(Set({amNone, amPlain}), false), "none"},
        {"plain and radius", TZELCmdAuth::MethodList(Set({amRadius, amPlain}), false), "plain,radius"},
        {"priority after spnego", TZELCmdAuth::MethodList(Set({amKerberos, amSpnego}), true),
         "kerberos,spnego,userpriority"},
        {"priority needs spnego", TZELCmdAuth::MethodList(Set({amKerberos}), true), "kerberos"},
        {"empty set is none", TZELCmdAuth::MethodsLine(0, amNone, false), "CONFIG AUTH METHOD allowed=none"},
        {"default method", TZELCmdAuth::MethodsLine(Set({amRadius}), amRadius, false),
         "CONFIG AUTH METHOD allowed=radius default=radius"},
        {"time", TZELCmdAuth::TimeLine(900, 3600), "CONFIG AUTH TIME 900 3600"},
        {"backup removed", TZELCmdAuth::RadiusBackupLine("", "", "secret"), "CONFIG AUTH ALTRADIUS host= key="},
        {"backup without host keeps no port", TZELCmdAuth::RadiusBackupLine("", "radius", "k"),
         "CONFIG AUTH ALTRADIUS host= key=k"},
        {"kerberos bare", TZELCmdAuth::KerberosLine("", "", "kerberos", "", ""), "CONFIG AUTH KERBEROS"},
        {"kerberos full", TZELCmdAuth::KerberosLine("kdc", "EX.COM", "kerberos", "kdc2", "kerberos"),
         "CONFIG AUTH KERBEROS host=kdc domain=\"EX.COM\" port=kerberos bhost=kdc2 bport=kerberos "},
        {"ntlm backup keys always", *TZELCmdAuth::NtlmLine("dc", "DC1", "CORP", "", ""),
         "CONFIG AUTH NTLM host=dc netbios=DC1 domain=CORP bhost= bnetbios="},
        {"enrolment lower-cased", TZELCmdAuth::EnrolmentLine(wePki, true), "CONFIG AUTH ENROLMENT type=pki mail=on"},
        {"time range with calendar", TZELCmdAuth::TimeRangeLine(traBlock, "office"),
         "CONFIG AUTH TIMERANGE action=block DefaultCal=office"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.line, c.expected) << c.what;
    // A missing required field gives no line at all, which the caller can test for. The NTLM host
    // "..." counts as missing, just like an empty netbios name.
    EXPECT_FALSE(TZELCmdAuth::RadiusLine("", "radius", "k"));
    EXPECT_FALSE(TZELCmdAuth::NtlmLine("...", "DC1", "CORP", "", ""));
    EXPECT_FALSE(TZELCmdAuth::NtlmLine("dc", "", "CORP", "", ""));
    // A value that would break the command is a different matter from a missing one: it throws.
    // The line break would start a second command, and the quote would end the quoted principal
    // early.
    EXPECT_THROW(TZELCmdAuth::RadiusLine("h", "radius", "a\nCONFIG AUTH STATE OFF"), ECommandValueError);
    EXPECT_THROW(TZELCmdAuth::SpnegoLine("HTTP/\"x", "EX"), ECommandValueError);
}

TEST(AuthModel, DefaultsSetterAndRevert)
{
    TAuthProperties m;
    EXPECT_EQ(m.RadiusPort, "radius");
    EXPECT_EQ(m.KerberosPort, "kerberos");
    EXPECT_EQ(m.TimeRangeAction, traBlock);
    m.SetAuthDefault(amKerberos);
    m.SetAuthDefault(amSsl);   // not a default method: ignored
    EXPECT_EQ(m.DefaultMethod, amKerberos);
    // Written by hand in place of a download, which fills the Orig fields. Revert then copies them
    // over the current ones, replacing amKerberos by amNtlm.
    m.OrigNtlmHost = "dc";
    m.OrigDefaultMethod = amNtlm;
    m.SetRadiusKey("typed");
    m.SpnegoKeytab = "/tmp/k";
    m.Revert();
    EXPECT_EQ(m.NtlmHost, "dc");
    EXPECT_EQ(m.DefaultMethod, amNtlm);
    // Revert leaves a typed key and the keytab path as they are, so a caller who wants to drop
    // them has to do so separately.
    EXPECT_TRUE(m.RadiusKeyTyped);
    EXPECT_EQ(m.SpnegoKeytab, "/tmp/k");
    // The bare conversion throws on an unknown word. Download has to absorb such words itself, as
    // WordsOutsideTheirTablesGiveTheDefaults expects.
    EXPECT_THROW(StrToTTimeRangeAction("sometimes"), ETimeRangeActionConversionError);
    EXPECT_EQ(StrToTWebEnrolment("ldap"), weLdap);
}

// Calls the exports by name, so the two function types at the top must match the library's
// signatures without help from the compiler. The last argument of Upload says whether the time
// range may be sent and is true unless a test asks otherwise.
class AuthExportsTest : public authtest::AuthAreaTest {
protected:
    bool Download(TAuthProperties& model) { return Module().Get<TDownload>("Download")(session.get(), &model); }
    bool Upload(TAuthProperties& model, bool timeRange = true)
    {
        return Module().Get<TUpload>("Upload")(session.get(), &model, timeRange);
    }
};

TEST_F(AuthExportsTest, EachEditSendsItsLineAndReadsBack)
{
    struct Case {
        const char* what;
        std::function<void(TAuthProperties&)> edit;
        // Several lines are joined by "|" in the order they are sent, which lets one string
        // describe a case with two commands.
        const char* line;        // the line before the activation
        // Looks at the Orig fields, because those are what a download fills. The current fields
        // follow only after Revert.
        std::function<bool(const TAuthProperties&)> readBack;
    };
    const Case cases[] = {
        {"state", [](TAuthProperties& m) { m.State = true; }, "CONFIG AUTH STATE ON",
         [](const TAuthProperties& m) { return m.OrigState; }},
        {"methods and default",
         [](TAuthProperties& m) {
             // Radius is allowed and given a host and key in the same edit, so the METHOD line
             // comes first and the RADIUS line after it. The typed flag must be off in a new
             // download, since a key is never read back.
             m.Methods = Set({amPlain, amRadius});
             m.SetAuthDefault(amRadius);
             m.RadiusHost = "radius1";
             m.SetRadiusKey("s3cret");
         },
         "CONFIG AUTH METHOD allowed=plain,radius default=radius|CONFIG AUTH RADIUS host=radius1 port=radius key=s3cret",
         [](const TAuthProperties& m) {
             return m.OrigMethods == Set({amPlain, amRadius}) && m.OrigDefaultMethod == amRadius &&
                    m.OrigRadiusHost == "radius1" && !m.RadiusKeyTyped;
         }},
        {"durations", [](TAuthProperties& m) { m.MinTime = 60; m.MaxTime = 7200; }, "CONFIG AUTH TIME 60 7200",
         [](const TAuthProperties& m) { return m.OrigMinTime == 60 && m.OrigMaxTime == 7200; }},
        {"ntlm upper-cased on reading",
         [](TAuthProperties& m) {
             // The default radius set two cases earlier is still stored, so it is taken back to
             // amNone, and the METHOD line then has no default word. Names are sent as typed, dc1
             // and corp, and only reading turns them into DC1 and CORP.
             m.Methods = Set({amNtlm});
             m.SetAuthDefault(amNone);
             m.NtlmHost = "dc";
             m.NtlmNetbios = "dc1";
             m.NtlmDomain = "corp";
         },
         "CONFIG AUTH METHOD allowed=ntlm|CONFIG AUTH NTLM host=dc netbios=dc1 domain=corp bhost= bnetbios=",
         [](const TAuthProperties& m) { return m.OrigNtlmNetbios == "DC1" && m.OrigNtlmDomain == "CORP"; }},
        {"use dns", [](TAuthProperties& m) { m.UseDns = true; }, "CONFIG AUTH ADVANCED usedns=on",
         [](const TAuthProperties& m) { return m.OrigUseDns; }},
        {"enrolment", [](TAuthProperties& m) { m.WebEnrolment = weLdap; m.EnrolmentMail = true; },
         "CONFIG AUTH ENROLMENT type=ldap mail=on",
         [](const TAuthProperties& m) { return m.OrigWebEnrolment == weLdap && m.OrigEnrolmentMail; }},
        {"time range", [](TAuthProperties& m) { m.TimeRangeAction = traBlock; m.DefaultCalendar = "office"; },
         "CONFIG AUTH TIMERANGE action=block DefaultCal=office",
         [](const TAuthProperties& m) { return m.OrigTimeRangeAction == traBlock && m.OrigDefaultCalendar == "office"; }},
    };
    for (int version : {1, 2}) {
        Open(version);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + ", command version " + std::to_string(version));
            TAuthProperties model;
            ASSERT_TRUE(Download(model));
            // Brings the current fields level with what was just read. Without it the model would
            // still hold its constructor defaults, and those would count as edits in the upload.
            model.Revert();
            // Discards the commands of the download, so the next call returns those of the upload
            // only.
            Sent();
            c.edit(model);
            ASSERT_TRUE(Upload(model));
            std::string joined;
            // The range expression is evaluated once, so Sent is emptied a single time and the
            // loop walks over the list it returned.
            for (const std::string& line : Sent())
                joined += (joined.empty() ? "" : "|") + line;
            EXPECT_EQ(joined, std::string(c.line) + "|CONFIG AUTH ACTIVATE");
            TAuthProperties again;
            ASSERT_TRUE(Download(again));
            EXPECT_TRUE(c.readBack(again));
        }
        EXPECT_TRUE(ui.boxes.empty());
        // The next version needs a new emulator, as the settings made by the cases pile up in this
        // one.
        TearDown();
    }
}

TEST_F(AuthExportsTest, HostileValuesAreRefusedByFieldBeforeAnythingIsSent)
{
    struct Field {
        const char* key; // named by the refusal
        std::function<void(TAuthProperties&, const std::string&)> set;
    };
    // Supplies an allowed method and a valid host, so that a refusal can only come from the value
    // under test. The host case calls it first and then overwrites the host.
    const auto radius = [](TAuthProperties& m) {
        m.Methods = Set({amRadius});
        m.RadiusHost = "radius1";
    };
    const Field words[] = {
        {"key", [&](TAuthProperties& m, const std::string& v) { radius(m); m.SetRadiusKey(v); }},
        {"host", [&](TAuthProperties& m, const std::string& v) { radius(m); m.RadiusHost = v; m.SetRadiusKey("k"); }},
        {"DefaultCal", [](TAuthProperties& m, const std::string& v) {
             m.TimeRangeAction = traBlock;
             m.DefaultCalendar = v;
         }},
    };
    // On these appliances the domain and the principal travel in quotes, so they are tried with
    // the values meant for quoted fields. The companion fields are filled with valid text.
    const Field quoted[] = {
        {"domain", [](TAuthProperties& m, const std::string& v) {
             m.Methods = Set({amKerberos});
             m.KerberosHost = "kdc";
             m.KerberosDomain = v;
         }},
        {"principal", [](TAuthProperties& m, const std::string& v) {
             m.Methods = Set({amSpnego});
             m.SpnegoPrincipal = v;
             m.SpnegoDomain = "EX.COM";
         }},
    };
    Open(2);
    // Downloads anew for each value and expects the refusal before the first command, even though
    // the edit also changes the allowed methods, which could have been sent.
    auto refused = [&](const Field& field, const std::string& value) {
        TAuthProperties model;
        ASSERT_TRUE(Download(model));
        Sent();
        // Without this the messages of earlier values would add up and the count of one would
        // fail.
        ui.messages.clear();
        field.set(model, value);
        EXPECT_FALSE(Upload(model));
        EXPECT_TRUE(Sent().empty()); // nothing of the change went out
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_TRUE(hostile::NamesField(ui.messages[0].text, field.key));
    };
    hostile::ForEach(words, hostile::Words(false), refused);
    hostile::ForEach(quoted, hostile::Quoted(), refused);
}

TEST_F(AuthExportsTest, VersionOneLeavesOutItsMissingSettings)
{
    for (int version : {1, 2}) {
        SCOPED_TRACE(version);
        Open(version);
        TAuthProperties model;
        ASSERT_TRUE(Download(model));
        model.Revert();
        Sent();
        // Edits for both versions alike. Spnego itself is allowed at version 1 too; only its
        // principal and domain, and the password switch, have no command there.
        model.Methods = Set({amKerberos, amSpnego});
        model.KerberosHost = "kdc";
        model.KerberosDomain = "EX.COM";
        model.SpnegoPrincipal = "HTTP/fw";
        model.SpnegoDomain = "EX.COM";
        model.UpdatePassword = true;
        ASSERT_TRUE(Upload(model));
        std::vector<std::string> expected{"CONFIG AUTH METHOD allowed=kerberos,spnego",
                                          "CONFIG AUTH KERBEROS host=kdc domain=\"EX.COM\" port=kerberos"};
        // At version 1 these two lines are left out without an error: the upload succeeds and is
        // activated, so the caller is not told that part of the edit was dropped.
        if (version == 2) {
            expected.push_back("CONFIG AUTH SPNEGO principal=\"HTTP/fw\" domain=\"EX.COM\"");
            expected.push_back("CONFIG AUTH ADVANCED updpwd=on");
        }
        expected.push_back("CONFIG AUTH ACTIVATE");
        EXPECT_EQ(Sent(), expected);
        TearDown();
    }
}

TEST_F(AuthExportsTest, NothingChangedSendsNothingAndATimeRangeOnlyWhenAsked)
{
    Open(2);
    TAuthProperties model;
    ASSERT_TRUE(Download(model));
    model.Revert();
    Sent();
    EXPECT_TRUE(Upload(model));
    // An upload without changes succeeds and does not even activate.
    EXPECT_TRUE(Sent().empty());
    model.TimeRangeAction = traDefault;
    // With false the edited time range is held back, and as nothing else changed, no activation is
    // sent either. The result is still true.
    EXPECT_TRUE(Upload(model, false));
    EXPECT_TRUE(Sent().empty());
}

TEST_F(AuthExportsTest, AFailedStepStopsTheSequenceWithoutActivation)
{
    Open(2);
    TAuthProperties model;
    ASSERT_TRUE(Download(model));
    model.Revert();
    Sent();
    // The edits are chosen around the failing one: state and methods come before the radius step,
    // and the DNS switch after it.
    model.State = true;
    model.Methods = Set({amRadius});
    model.RadiusHost = "";   // fails without sending
    model.SetRadiusKey("k");
    model.UseDns = true;
    EXPECT_FALSE(Upload(model));
    // The missing radius host ends the sequence. The two lines already sent remain on the
    // appliance without being activated, and neither the ADVANCED line for UseDns nor the
    // activation follows.
    EXPECT_EQ(Sent(), (std::vector<std::string>{"CONFIG AUTH STATE ON", "CONFIG AUTH METHOD allowed=radius"}));

    model.RadiusHost = "r1";
    model.SetRadiusKey("k\r\nCONFIG AUTH DEFAULT");
    // Now the host is valid but the key holds a line break. This is found before the first
    // command, so this time not even the state and method lines go out.
    EXPECT_FALSE(Upload(model));
    EXPECT_TRUE(Sent().empty());   // refused before anything went out
    // The messages were not cleared in between, so a count of one also shows that the missing host
    // above was reported by the return value alone.
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].kind, 1);
}

TEST_F(AuthExportsTest, WordsOutsideTheirTablesGiveTheDefaults)
{
    // Three words that are not valid for their settings, next to a valid state that shows the rest
    // of the section is still read.
    Open(2, "[auth]\nCONFIG/EnrolFormType=Paper\nCONFIG/Timerange=sometimes\nCONFIG/default=ssl\nCONFIG/state=on\n");
    TAuthProperties model;
    ASSERT_TRUE(Download(model));
    EXPECT_EQ(model.OrigWebEnrolment, weNone);
    // The fallback when reading is traPass, not the traBlock that a newly constructed model starts
    // with.
    EXPECT_EQ(model.OrigTimeRangeAction, traPass);
    // The word ssl names a method, but not one that can be the default, so it is treated like an
    // unknown word.
    EXPECT_EQ(model.OrigDefaultMethod, amNone);
    EXPECT_TRUE(model.OrigState);
    // With no method stored, the result is the amNone bit and not an empty mask. Code that tests
    // for 0 would miss this case.
    EXPECT_EQ(model.OrigMethods, Set({amNone}));
}

TEST_F(AuthExportsTest, SharedKeysAreStoredButNeverReadBackNorLogged)
{
    Open(2);
    TAuthProperties model;
    ASSERT_TRUE(Download(model));
    model.Revert();
    model.Methods = Set({amRadius});
    model.RadiusHost = "r1";
    model.RadiusBackupHost = "r2";
    model.RadiusBackupPort = "radius";
    // The keys go through their setters, which also mark them as typed. A downloaded key is empty,
    // so that mark is what tells a new key from one that was merely not read back.
    model.SetRadiusKey("mainSecret");
    model.SetRadiusBackupKey("backupSecret");
    ASSERT_TRUE(Upload(model));
    TAuthProperties again;
    ASSERT_TRUE(Download(again));
    EXPECT_EQ(again.OrigRadiusBackupHost, "r2");
    EXPECT_TRUE(again.RadiusKey.empty());
    // Finding both keys in the store gives the later searches of the log their meaning: the keys
    // did travel, and still were not logged.
    const std::string stored = StoredArea();
    EXPECT_NE(stored.find("mainSecret"), std::string::npos);
    EXPECT_NE(stored.find("backupSecret"), std::string::npos);
    const std::string logged = Logged();
    // Proves that the command itself was logged, so the missing secrets are not due to a missing
    // line.
    EXPECT_NE(logged.find("CONFIG AUTH RADIUS host=r1"), std::string::npos);
    EXPECT_EQ(logged.find("mainSecret"), std::string::npos);
    EXPECT_EQ(logged.find("backupSecret"), std::string::npos);
}

TEST_F(AuthExportsTest, TheKeytabTravelsAsItsBytes)
{
    Open(2);
    QTemporaryDir folder;
    const QString path = folder.filePath("http.keytab");
    // The explicit length keeps the zero bytes, and the line break and high bytes would reveal any
    // handling as text.
    const QByteArray bytes("\x05\x02\x00\x00\r\n\xff\xfe", 8);
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    TAuthProperties model;
    ASSERT_TRUE(Download(model));
    model.Revert();
    Sent();
    model.Methods = Set({amSpnego});
    model.SpnegoKeytab = QStringToPath(path);
    ASSERT_TRUE(Upload(model));
    // The file is sent after the METHOD line and before the activation. No SPNEGO line appears,
    // because principal and domain were not edited.
    EXPECT_EQ(Sent(), (std::vector<std::string>{"CONFIG AUTH METHOD allowed=spnego", "CONFIG UPLOAD keytab",
                                                "CONFIG AUTH ACTIVATE"}));
    EXPECT_NE(StoredArea().find("file/keytab=050200000d0afffe"), std::string::npos);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The upload only reads the user's file; its content has to be unchanged afterwards.
    EXPECT_EQ(file.readAll(), bytes);

    model.Revert();
    // Revert does not clear the keytab path, so it is replaced here by one that does not exist.
    model.SpnegoKeytab = QStringToPath(folder.filePath("missing.keytab"));
    EXPECT_TRUE(Upload(model));   // a missing keytab is skipped
}

TEST_F(AuthExportsTest, TheProgramsWrappersReachTheExports)
{
    Open(2);
    TAuthProperties model;
    ASSERT_TRUE(IAuth::Download(session.get(), &model));
    model.Revert();
    Sent();
    model.State = true;
    // Only the way through the wrapper is checked, so a single switch is enough to tell that both
    // calls arrived.
    ASSERT_TRUE(IAuth::Upload(session.get(), &model, true));
    EXPECT_EQ(Sent(), (std::vector<std::string>{"CONFIG AUTH STATE ON", "CONFIG AUTH ACTIVATE"}));
}

TEST_F(AuthExportsTest, WithoutSessionNothingIsSent)
{
    // No emulator is opened: with a null session both exports have to return false before they use
    // the model or a connection.
    TAuthProperties model;
    EXPECT_FALSE(Module().Get<TDownload>("Download")(nullptr, &model));
    EXPECT_FALSE(Module().Get<TUpload>("Upload")(nullptr, &model, true));
}

} // namespace
