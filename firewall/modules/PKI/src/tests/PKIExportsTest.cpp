// The certificate authority module's exports called as a host calls them
// (the library loaded from the program folder), against the stateful
// emulator's "pki" and "certs" areas: each export's exact line at command
// versions 1 and current, the properties read, the authority's certificate
// and revocation list saved as served, the certificate requests, the request
// mails, the certificate store with its files, no pass phrase in any log, and
// the values that cannot travel refused by their field before anything is
// sent.

#include "firewall/modules/PKI/src/OCertificateCmd.h"
#include "firewall/modules/PKI/src/OPKICmd.h"
#include "firewall/modules/src/model/DefCertificate.h"
#include "firewall/modules/src/model/DefPKI.h"
#include "firewall/modules/src/tests/HostileValues.h"
#include "firewall/modules/src/tests/SessionHarness.h"

#include "tests/support/DebugLog.h"
#include "tests/support/Plugin.h"
#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"
#include "commonlib/MessageTable.h"
#include "compo/tests/MessageBoxAnswers.h"
#include "compo/tests/TestApp.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <functional>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;
using TSession = TFirewallSession*;
using std::string;

TestPlugin& Module()
{
    static TestPlugin module("pkimod.so");
    return module;
}

template <class Proc>
Proc Export(const char* name)
{
    return Module().Get<Proc>(name);
}

constexpr const char* kFresh = "[ca]\ninitialized=0\n";
constexpr const char* kReadyCa = "[ca]\ninitialized=1\no=Corp\n";
constexpr const char* kRequests = R"([request bob@corp]
cn=Bob
[request jimbob@corp]
cn=Jim Bob
[sendmail]
ca=off
user=on
)";
const std::string kReadyArea = std::string(kReadyCa) + kRequests;
const char* const kReady = kReadyArea.c_str();

bool Initialize(TSession s, int32_t caSize, int32_t userSize, int32_t caDays, int32_t crlDays, int32_t userDays,
                const string& points)
{
    using TProc = bool (*)(TSession, const string&, const string&, const string&, const string&, const string&,
                           const string&, int32_t, int32_t, int32_t, int32_t, int32_t, const string&);
    return Export<TProc>("PKIInitialize")(s, "Corp", "IT", "Paris", "IDF", "FR", "ca pass", caSize, userSize,
                                          caDays, crlDays, userDays, points);
}

class PKIExportsTest : public sessiontest::ApplianceSessionTest {
protected:
    void SetUp() override { TestApp(); }
    void Open(int commandVersion, const char* pki, const char* certs = "")
    {
        StartApplianceWithAreas(commandVersion, {{"pki.txt", pki}, {"certs.txt", certs}});
        session->EnableErrorMessages(true);
        mark = Received().size();
    }
    Lines Sent() { return ReceivedSince(mark); }
    // A field of the emulator's saved area.
    string Stored(const char* area, const string& key)
    {
        QTemporaryDir folder;
        string error;
        EXPECT_TRUE(emulator->saveState(folder.path().toStdString(), &error)) << error;
        QFile file(QDir(folder.path()).filePath(QString(area) + ".txt"));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        for (const QByteArray& line : file.readAll().split('\n'))
            if (line.startsWith(QByteArray::fromStdString(key + "=")))
                return line.mid(static_cast<qsizetype>(key.size()) + 1).toStdString();
        return {};
    }
    size_t mark = 0;
};

TEST_F(PKIExportsTest, EachExportSendsItsLine)
{
    struct Case {
        const char* what;
        const char* area;
        std::function<bool(TSession)> call;
        bool result;
        Lines v1, current;  // the lines at command version 1 and 9
    };
    using TUpdate = bool (*)(TSession, int32_t, int32_t, int32_t);
    using TRemove = bool (*)(TSession, const string&, bool);
    using TText = bool (*)(TSession, const string&);
    using TTwo = bool (*)(TSession, const string&, const string&);
    const string six = R"(CA INITIALIZE o="Corp" ou="IT" l="Paris" st="IDF" c="FR" password="ca pass")";
    const string numbers = " casize=2048 usersize=1024 cadays=3650 crldays=30 userdays=365";
    const string points = R"( crldp="http://a/ca.crl|http://b/ca.crl")";
    const Case cases[] = {
        {"initialize with nothing else", kFresh, [](TSession s) { return Initialize(s, 0, 0, 0, 0, 0, "   "); },
         true, {six}, {six + " serial=1"}},
        {"initialize with every value", kFresh,
         [](TSession s) { return Initialize(s, 2048, 1024, 3650, 30, 365, "http://a/ca.crl|http://b/ca.crl"); },
         true, {six + numbers + points}, {six + " serial=1" + numbers + points}},
        {"update of one value", kReady, [](TSession s) { return Export<TUpdate>("PKIUpdate")(s, 0, 30, 0); }, true,
         {"CA UPDATE crldays=30"}, {"CA UPDATE crldays=30"}},
        {"update of nothing", kReady, [](TSession s) { return Export<TUpdate>("PKIUpdate")(s, 0, 0, -1); }, false,
         {}, {}},
        {"forced removal", kReady, [](TSession s) { return Export<TRemove>("PKIRemove")(s, "", true); }, true,
         {"CA REMOVE force=1"}, {"CA REMOVE force=1"}},
        {"removal with the pass phrase", kReady,
         [](TSession s) { return Export<TRemove>("PKIRemove")(s, "ca pass", false); }, true,
         {R"(CA REMOVE password="ca pass")"}, {R"(CA REMOVE password="ca pass")"}},
        {"revocation list", kReady, [](TSession s) { return Export<TText>("PKICRLCreate")(s, "ca pass"); }, true,
         {R"(CA CRL CREATE "ca pass")"}, {R"(CA CRL CREATE "ca pass")"}},
        {"request signed", kReady,
         [](TSession s) { return Export<TTwo>("PKIRequestApprove")(s, "bob@corp", "ca pass"); }, true,
         {R"(CA REQUEST SIGN "bob@corp" "ca pass")"}, {R"(CA REQUEST SIGN mail="bob@corp" password="ca pass")"}},
        {"request removed", kReady, [](TSession s) { return Export<TText>("PKIRequestRemove")(s, "bob@corp"); },
         true, {R"(CA REQUEST REMOVE "bob@corp")"}, {R"(CA REQUEST REMOVE "bob@corp")"}},
        {"a pass phrase with a quote is refused", kReady,
         [](TSession s) { return Export<TText>("PKICRLCreate")(s, "a\" b"); }, false, {}, {}},
        {"no session", kReady, [](TSession) { return Export<TText>("PKICRLCreate")(nullptr, "x"); }, false, {}, {}},
    };
    for (int version : {1, 9}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(string(c.what) + " at command version " + std::to_string(version));
            Open(version, c.area);
            EXPECT_EQ(c.call(session.get()), c.result) << Trace();
            EXPECT_EQ(Sent(), version == 1 ? c.v1 : c.current);
            TearDown();
        }
    }
}

TEST_F(PKIExportsTest, PropertiesReadTheKeySizeLists)
{
    struct Case {
        const char* sizes;
        std::vector<int32_t> read;
    };
    const Case cases[] = {
        {"512,1024,2048", {512, 1024, 2048}},
        {"", {}},
        {"1024,x", {1024, 0}},
    };
    using TProperties = bool (*)(TSession, TPKIProperties*);
    using TInitialized = bool (*)(TSession);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sizes);
        Open(9, (kReadyCa + ("CaKeySize=" + string(c.sizes) + "\nDefaultCrlDays=45\n") + kRequests).c_str());
        TPKIProperties properties;
        properties.UserKeySizes = {1};
        ASSERT_TRUE(Export<TProperties>("PKIProperties")(session.get(), &properties));
        EXPECT_TRUE(properties.Initialized);
        EXPECT_EQ(properties.CaKeySizes, c.read);
        EXPECT_EQ(properties.UserKeySizes, (std::vector<int32_t>{1024, 2048}));
        EXPECT_EQ(properties.DefaultCrlDays, 45);
        EXPECT_EQ(properties.DefaultUserDays, 365);
        EXPECT_TRUE(Export<TInitialized>("PKIInitialized")(session.get()));
        TearDown();
    }
    // An appliance without the authority's commands: an error, the record as it was.
    StartApplianceWithAreas(9, {{"objects.txt", ""}});
    TPKIProperties kept;
    kept.CaKeySizes = {4096};
    EXPECT_FALSE(Export<TProperties>("PKIProperties")(session.get(), &kept));
    EXPECT_EQ(kept.CaKeySizes, std::vector<int32_t>{4096});
    EXPECT_FALSE(Export<TInitialized>("PKIInitialized")(session.get()));
}

TEST_F(PKIExportsTest, CertificateAndRevocationListAreSavedAsServed)
{
    using TFile = bool (*)(TSession, const TPath&);
    using TLines = bool (*)(TSession, TStringList*);
    Open(9, kFresh);
    ASSERT_TRUE(Initialize(session.get(), 0, 0, 0, 0, 0, ""));
    QTemporaryDir folder;
    const TPath certificate = QStringToPath(folder.filePath("ca.pem"));
    const TPath crl = QStringToPath(folder.filePath("ca.crl"));
    ASSERT_TRUE(Export<TFile>("PKIGetCACertificate")(session.get(), certificate));
    ASSERT_TRUE(Export<TFile>("PKICRLGet")(session.get(), crl));
    auto read = [](const TPath& name) {
        QFile file(PathToQString(name));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    };
    EXPECT_EQ(read(certificate).toHex().toStdString(), Stored("pki", "certificate"));
    EXPECT_TRUE(read(certificate).startsWith("-----BEGIN CERTIFICATE-----"));
    EXPECT_EQ(read(crl).toHex().toStdString(), Stored("pki", "crl"));
    EXPECT_EQ(static_cast<unsigned char>(read(crl).at(0)), 0x30) << "a DER sequence";
    TStringList shown;
    EXPECT_TRUE(Export<TLines>("PKIShowCACertificate")(session.get(), &shown));
    EXPECT_TRUE(Export<TLines>("PKICRLShow")(session.get(), &shown));
    EXPECT_TRUE(Export<TLines>("PKIShowConfiguration")(session.get(), &shown));
    EXPECT_NE(shown.IndexOf("ou=IT"), -1);
    EXPECT_EQ(ReceivedStartingWith("CA SHOW"), (Lines{"CA SHOW", "CA SHOW CONF"}));
}

TEST_F(PKIExportsTest, RequestsAreListedShownAndRemovedByTheirMail)
{
    using TSessionOnly = bool (*)(TSession);
    using TShow = bool (*)(TSession, const string&, TStringList*);
    using TText = bool (*)(TSession, const string&);
    Open(9, kReady);
    EXPECT_TRUE(Export<TSessionOnly>("PKIRequestList")(session.get()));
    EXPECT_EQ(session->LastAnswerSections().ReadSectionLines("Requests").Count(), 2);
    TStringList lines;
    EXPECT_TRUE(Export<TShow>("PKIRequestShow")(session.get(), "jimbob@corp", &lines));
    EXPECT_NE(lines.IndexOf("cn=Jim Bob"), -1);
    mark = Received().size();
    // Only the request of that very mail goes, not one whose mail holds it.
    EXPECT_TRUE(Export<TText>("PKIRequestRemoveIfExists")(session.get(), "bob@corp"));
    EXPECT_EQ(Sent(), (Lines{"CA PROPERTY", "CA REQUEST LIST", R"(CA REQUEST REMOVE "bob@corp")"}));
    EXPECT_FALSE(Export<TText>("PKIRequestRemoveIfExists")(session.get(), "bob@corp"));
    EXPECT_EQ(Sent(), (Lines{"CA PROPERTY", "CA REQUEST LIST"}));
    EXPECT_TRUE(ui.boxes.empty()) << "the listing is silent";
    EXPECT_FALSE(Export<TText>("PKIRequestRemove")(session.get(), "nobody@corp"));
    EXPECT_EQ(ui.boxes.size(), 1u) << "a refused removal is shown";
    TearDown();

    Open(9, kFresh);
    EXPECT_FALSE(Export<TText>("PKIRequestRemoveIfExists")(nullptr, "bob@corp"));
    EXPECT_FALSE(Export<TText>("PKIRequestRemoveIfExists")(session.get(), "bob@corp"));
    EXPECT_EQ(Sent(), Lines{"CA PROPERTY"}) << "no authority, nothing removed";
}

TEST_F(PKIExportsTest, RequestMailSwitchesReadTheirStateBack)
{
    Open(9, kReady);
    TPKICmd cmd(session.get());
    EXPECT_FALSE(cmd.GetRequestMail());
    EXPECT_TRUE(cmd.GetUserRequestMail());
    EXPECT_TRUE(cmd.SetRequestMail(true));
    EXPECT_FALSE(cmd.SetUserRequestMail(false));
    EXPECT_EQ(Sent(), (Lines{"CA REQUEST SENDMAIL", "USER REQUEST SENDMAIL", "CA REQUEST SENDMAIL on",
                             "CA REQUEST SENDMAIL", "USER REQUEST SENDMAIL off", "USER REQUEST SENDMAIL"}));
}

TEST_F(PKIExportsTest, TheStoreTakesOneFileOrACertificateWithItsKey)
{
    using TAdd = bool (*)(TSession, TCertificateKind, const string&, const TPath&, const TPath&);
    using TName = bool (*)(TSession, const string&);
    using TList = bool (*)(TSession, TCertificateKind, TStringList*);
    using TShow = bool (*)(TSession, const string&, TStringList*);
    using TSessionOnly = bool (*)(TSession);
    Open(9, kReady, "[cert old]\ntype=ca\nsize=1\n");
    QTemporaryDir folder;
    auto write = [&](const QString& name, const QByteArray& content) {
        QFile file(folder.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        return QStringToPath(file.fileName());
    };
    const TPath crl = write("list.crl", QByteArray("\x30\x82\x01\x00 crl", 9));
    const TPath certificate = write("vpn.pem", "-----BEGIN CERTIFICATE-----\nMIIB\n");
    const TPath key = write("vpn.key", "-----BEGIN PRIVATE KEY-----\nMIIE\n");
    // Names that hold line breaks and letters the 8-bit page lacks (valid on this system).
    const TPath brokenCertificate
        = write(QStringLiteral(u"\u0441\u0435\u0440\u0442\n\u0414\u043C\u0438\u0442\u0440\u0438\u0439.pem"),
                "-----BEGIN CERTIFICATE-----\nMIIC\n");
    const TPath brokenKey
        = write(QStringLiteral(u"\u043A\u043B\u044E\u0447\r\nQUIT.key"), "-----BEGIN PRIVATE KEY-----\nMIIF\n");
    const QString missingKey = folder.filePath(QStringLiteral(u"\u043A\u043B\u044E\u0447 \u0141\u00F3d\u017A.key"));
    struct Case {
        const char* what;
        std::function<bool(TSession)> call;
        bool result;
        Lines sent;
        std::vector<QByteArray> files;
        QString answer = {};   // the answer it leaves, as the user sees it; empty: not checked
    };
    const Case cases[] = {
        {"a revocation list", [&](TSession s) { return Export<TAdd>("CertificateAdd")(s, ckCRL, "corp crl", crl, TPath()); },
         true, {R"(CONFIG CERT ADD name="corp crl" type=crl)"}, {QByteArray("\x30\x82\x01\x00 crl", 9)}},
        {"a certificate with its key",
         [&](TSession s) { return Export<TAdd>("CertificateAdd")(s, ckPrivateKey, "vpn", certificate, key); }, true,
         {R"(CONFIG CERT ADD name="vpn" type=privkey)"},
         {"-----BEGIN CERTIFICATE-----\nMIIB\n", "-----BEGIN PRIVATE KEY-----\nMIIE\n"}},
        {"a certificate with its key, both named with line breaks",
         [&](TSession s) {
             return Export<TAdd>("CertificateAdd")(s, ckPrivateKey, "vpn2", brokenCertificate, brokenKey);
         },
         true, {R"(CONFIG CERT ADD name="vpn2" type=privkey)"},
         {"-----BEGIN CERTIFICATE-----\nMIIC\n", "-----BEGIN PRIVATE KEY-----\nMIIF\n"}},
        // Refused before the appliance is asked, the missing file named whole.
        {"a certificate whose key file is missing",
         [&](TSession s) {
             return Export<TAdd>("CertificateAdd")(s, ckPrivateKey, "vpn3", certificate,
                                                   QStringToPath(missingKey));
         },
         false, {}, {}, missingKey},
        {"a certificate ignores a key file",
         [&](TSession s) { return Export<TAdd>("CertificateAdd")(s, ckCertificate, "peer", certificate, key); },
         true, {R"(CONFIG CERT ADD name="peer" type=cert)"}, {"-----BEGIN CERTIFICATE-----\nMIIB\n"}},
        {"a missing file",
         [&](TSession s) { return Export<TAdd>("CertificateAdd")(s, ckCA, "x", QStringToPath(folder.filePath("none")), TPath()); },
         false, {}, {}},
        {"no name", [&](TSession s) { return Export<TAdd>("CertificateAdd")(s, ckCA, "", crl, TPath()); }, false, {}, {}},
        {"list of CA certificates",
         [](TSession s) {
             TStringList lines;
             return Export<TList>("CertificateList")(s, ckCA, &lines) && lines.IndexOf("old=ca,old") != -1;
         },
         true, {"CONFIG CERT LIST ca"}, {}},
        {"show", [](TSession s) { TStringList l; return Export<TShow>("CertificateShow")(s, "old", &l); }, true,
         {"CONFIG CERT SHOW old"}, {}},
        {"show without name", [](TSession s) { TStringList l; return Export<TShow>("CertificateShow")(s, "", &l); },
         false, {}, {}},
        {"remove", [](TSession s) { return Export<TName>("CertificateRemove")(s, "old"); }, true,
         {"CONFIG CERT REMOVE old"}, {}},
        {"remove without name", [](TSession s) { return Export<TName>("CertificateRemove")(s, ""); }, false, {}, {}},
        {"internal certificate", [](TSession s) { return Export<TName>("CertificateInternal")(s, "fw cert"); }, true,
         {R"(CONFIG CERT INTERNAL create "fw cert")"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const size_t uploads = emulator->uploads().size();
        EXPECT_EQ(c.call(session.get()), c.result) << Trace();
        EXPECT_EQ(Sent(), c.sent);
        std::vector<QByteArray> files;
        for (size_t i = uploads; i < emulator->uploads().size(); ++i)
            files.push_back(QByteArray::fromStdString(emulator->uploads()[i].content));
        EXPECT_EQ(files, c.files);
        if (!c.answer.isEmpty())
            EXPECT_EQ(AnsiToQString(session->GetLastAnswer()), c.answer);
    }
    // A name with a blank goes quoted, and the store finds it either way.
    TStringList lines;
    EXPECT_TRUE(Export<TShow>("CertificateShow")(session.get(), "corp crl", &lines));
    EXPECT_NE(lines.IndexOf("type=crl"), -1);
    EXPECT_TRUE(Export<TName>("CertificateRemove")(session.get(), "corp crl"));
    EXPECT_TRUE(Export<TSessionOnly>("CertificateInternalRevoke")(session.get()));
    EXPECT_EQ(Sent(), (Lines{R"(CONFIG CERT SHOW "corp crl")", R"(CONFIG CERT REMOVE "corp crl")",
                             "CONFIG CERT INTERNAL revoke"}));
    EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(PKIExportsTest, HostileValuesAreRefusedByFieldAndQuotedValuesTravelWhole)
{
    Open(9, kReady, "[cert old]\ntype=ca\nsize=1\n");
    QTemporaryDir folder;
    QFile pem(folder.filePath("vpn.pem"));
    ASSERT_TRUE(pem.open(QIODevice::WriteOnly));
    pem.write("-----BEGIN CERTIFICATE-----\nMIIB\n");
    pem.close();
    const string file = QStringToPath(pem.fileName()).Bytes();
    TPKICmd pki(session.get());
    TCertificateCmd store(session.get());
    using V = const string&;
    struct Builder {
        const char* key; // named by the refusal
        std::vector<string> values;
        std::function<bool(V)> send;
    };
    const auto initialize = [&](int field) {
        return [&, field](V v) {
            string values[7] = {"Corp", "IT", "Paris", "IDF", "FR", "ca pass", "http://crl"};
            values[field] = v;
            return pki.Initialize(values[0], values[1], values[2], values[3], values[4], values[5], 2048, 1024, 3650,
                                  30, 365, values[6], "SN-1");
        };
    };
    // A name that goes out bare or between quotes: whatever no quote can hold.
    std::vector<string> either = hostile::Quoted();
    either.push_back("a\tb");
    const Builder builders[] = {
        {"o", hostile::Quoted(), initialize(0)},
        {"ou", hostile::Quoted(), initialize(1)},
        {"l", hostile::Quoted(), initialize(2)},
        {"st", hostile::Quoted(), initialize(3)},
        {"c", hostile::Quoted(), initialize(4)},
        {"password", hostile::Quoted(), initialize(5)},
        {"crldp", hostile::Quoted(), initialize(6)},
        {"serial", hostile::Words(false),
         [&](V v) { return pki.Initialize("Corp", "IT", "Paris", "IDF", "FR", "p", 0, 0, 0, 0, 0, "", v); }},
        {"password", hostile::Quoted(), [&](V v) { return pki.Remove(v, false); }},
        {"password", hostile::Quoted(), [&](V v) { return pki.CreateCRL(v); }},
        {"mail", hostile::Quoted(), [&](V v) { TStringList l; return pki.ShowRequest(v, l); }},
        {"mail", hostile::Quoted(), [&](V v) { return pki.RemoveRequest(v); }},
        {"mail", hostile::Quoted(), [&](V v) { return pki.SignRequest(v, "p"); }},
        {"password", hostile::Quoted(), [&](V v) { return pki.SignRequest("bob@corp", v); }},
        {"name", hostile::Quoted(), [&](V v) { return store.Add(ckCA, v, file, ""); }},
        {"name", hostile::Quoted(), [&](V v) { return store.CreateInternal(v); }},
        {"name", either, [&](V v) { TStringList l; return store.Show(v, l); }},
        {"name", either, [&](V v) { return store.Remove(v); }},
    };
    for (const Builder& builder : builders)
        hostile::ForEach(std::vector<Builder>{builder}, builder.values, [&](const Builder&, V value) {
            ui.messages.clear();
            const size_t uploads = emulator->uploads().size();
            EXPECT_FALSE(builder.send(value));
            EXPECT_EQ(Sent(), Lines{});
            EXPECT_EQ(emulator->uploads().size(), uploads);
            ASSERT_EQ(ui.messages.size(), 1u);
            EXPECT_TRUE(hostile::NamesField(ui.messages[0].text, builder.key));
            EXPECT_EQ(ui.messages[0].text.find(value), string::npos) << "the value stays out of the message";
        });

    // Blanks, "=" and "," stay inside the quotes and are kept whole.
    TearDown();
    Open(9, kFresh);
    TPKICmd fresh(session.get());
    ASSERT_TRUE(fresh.Initialize("Corp a b=c,d", "IT x=y", "Paris", "IDF", "FR", "ca pass", 0, 0, 0, 0, 0,
                                 "http://crl/a b", "SN-1"))
        << Trace();
    EXPECT_EQ(Stored("pki", "o"), "Corp a b=c,d");
    EXPECT_EQ(Stored("pki", "ou"), "IT x=y");
    EXPECT_EQ(Stored("pki", "crldp"), "http://crl/a b");
}

TEST_F(PKIExportsTest, NoPassPhraseIsLogged)
{
    Open(1, kFresh);
    using TTwo = bool (*)(TSession, const string&, const string&);
    using TText = bool (*)(TSession, const string&);
    using TRemove = bool (*)(TSession, const string&, bool);
    const string log = DebugLogOf("pkimod_tests", [&] {
        EXPECT_TRUE(Initialize(session.get(), 0, 0, 0, 0, 0, ""));
        EXPECT_TRUE(Export<TText>("PKICRLCreate")(session.get(), "crl pass"));
        EXPECT_FALSE(Export<TTwo>("PKIRequestApprove")(session.get(), "nobody@corp", "sign pass"));
        EXPECT_TRUE(Export<TRemove>("PKIRemove")(session.get(), "remove pass", false));
    });
    ASSERT_NE(log.find("CA CRL CREATE"), std::string::npos) << log;
    string masked;
    for (const auto& command : emulator->commands())
        masked += command.masked + "\n";
    ASSERT_NE(masked.find("CA REQUEST SIGN"), std::string::npos) << masked;
    for (const char* secret : {"ca pass", "crl pass", "sign pass", "remove pass"}) {
        EXPECT_EQ(log.find(secret), std::string::npos) << secret;
        EXPECT_EQ(masked.find(secret), std::string::npos) << secret;
    }
}

} // namespace

namespace {

TEST_F(PKIExportsTest, TheWindowExportsShowNothingWithoutAuthorityNorDirectory)
{
    using TLaunch = bool (*)(TSession);
    using TList = bool (*)(TSession, int32_t);
    Open(9, kFresh);
    TMessageBoxAnswers answers(false);
    EXPECT_FALSE(Export<TList>("LaunchRequestList")(session.get(), 1));
    EXPECT_EQ(answers.texts, std::vector<QString>{QString::fromStdString(
                                 GlobalTranslationContainer().GetMessage(838))});
    EXPECT_FALSE(Export<TLaunch>("LaunchPKIConfiguration")(session.get())) << "the directory question declined";
    EXPECT_TRUE(ReceivedStartingWith("CA INITIALIZE").empty());
}

} // namespace
