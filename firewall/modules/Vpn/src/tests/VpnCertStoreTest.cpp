// The VPN certificate list and its operations: names, kinds, list answers,
// file clashes, and local files checked, converted and sent to an emulated
// appliance, with no copy left behind.

#include "firewall/modules/Vpn/src/OVPNCert.h"
#include "firewall/modules/Vpn/src/tests/VpnCertFiles.h"
#include "firewall/modules/src/tests/SessionHarness.h"

#include "commonlib/AnsiText.h"
#include "commonlib/StringList.h"
#include "compo/tests/MessageBoxAnswers.h"

#include <QDir>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace vpntest {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Lines = std::vector<std::string>;

std::unique_ptr<TCertificate> Entry(const std::string& name, TVPNCertKind kind, const TPath& file = {},
                                    const std::string& second = {})
{
    auto entry = std::make_unique<TCertificate>();
    entry->SetName(name);
    entry->CertKind = kind;
    entry->CertFile = file;
    entry->SecondFile = second;
    return entry;
}

TEST(VpnCertificateModel, InternalNamesFollowTheNameRule)
{
    const std::pair<const char*, const char*> cases[] = {
        {"My cert (1)", "My_cert__1_"},
        {"gw-1.example_x", "gw-1.example_x"},
        {"\xc9t\xe9 <a>=b#c,d", "Ete__a__b_c_d"},
        {"\x9f\xdd\xd0\xf1!", "YYDn_"},
    };
    for (const auto& [display, internal] : cases) {
        SCOPED_TRACE(display);
        TCertificate entry;
        entry.SetName(display);
        EXPECT_EQ(entry.DisplayName, display);
        EXPECT_EQ(entry.InternalName, internal);
    }
}

TEST(VpnCertificateModel, OneTableMapsTheVpnKindsToTheStoreKinds)
{
    EXPECT_EQ(StoreKindOf(TVPNCertKind::ckPrivateKey), ckPrivateKey);
    EXPECT_EQ(StoreKindOf(TVPNCertKind::ckPeer), ckCertificate);
    EXPECT_EQ(StoreKindOf(TVPNCertKind::ckCA), ckCA);
    const std::pair<const char*, TVPNCertKind> words[] = {
        {"cert", TVPNCertKind::ckPeer}, {"PRIVKEY", TVPNCertKind::ckPrivateKey}, {"ca", TVPNCertKind::ckCA},
        {"crl", TVPNCertKind::ckCA},    {"foo", TVPNCertKind::ckPrivateKey},
    };
    for (const auto& [word, kind] : words)
        EXPECT_EQ(VpnKindOfWord(word), kind) << word;
}

TEST(VpnCertificateModel, ListAnswersGiveOneEntryPerCertificateLine)
{
    TStringList answer;
    answer.SetTextStr("[ca]\nx_privkey=privkey,x\nx_crl=crl,x\na=cert\n b = foo , My b \nc=ca,Site CA,more\n\n"
                      "d=cert,peer d\n");
    TCertificatesList list;
    list.AddFromAnswer(answer);
    ASSERT_EQ(list.Count(), 3);
    const std::tuple<const char*, const char*, TVPNCertKind> expected[] = {
        {"My b", "My_b", TVPNCertKind::ckPrivateKey},
        {"Site CA", "Site_CA", TVPNCertKind::ckCA},
        {"peer d", "peer_d", TVPNCertKind::ckPeer},
    };
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(list.Item(i)->DisplayName, std::get<0>(expected[i]));
        EXPECT_EQ(list.Item(i)->InternalName, std::get<1>(expected[i]));
        EXPECT_EQ(list.Item(i)->CertKind, std::get<2>(expected[i]));
        EXPECT_TRUE(list.Item(i)->CertFile.empty());
    }
    EXPECT_TRUE(list.Contains("site ca"));
    EXPECT_EQ(list.Item(3), nullptr);
    list.Remove("SITE CA");
    EXPECT_FALSE(list.Contains("Site CA"));
}

TEST(VpnCertificateModel, FileClashesNameTheEntryThatUsesTheFile)
{
    TCertificatesList list;
    list.Add(Entry("gw", TVPNCertKind::ckPrivateKey, "/certs/gw.pem", "/keys/gw.key"));
    list.Add(Entry("peer", TVPNCertKind::ckPeer, "/other/peer.der"));
    list.Add(Entry("cyrillic", TVPNCertKind::ckPeer, "/home/\xd0\x94\xd0\xbc.der"));
    struct Case {
        const char* what;
        std::unique_ptr<TCertificate> entry;
        Lines messages;   // UTF-8: as they are shown
    };
    Case cases[] = {
        {"a certificate file of the same name in another folder",
         Entry("new", TVPNCertKind::ckPeer, "/tmp/PEER.der"),
         {"The certificate file PEER.der is already used by peer."}},
        {"a certificate named like another's key, stored with its folder",
         Entry("new", TVPNCertKind::ckPeer, "/up/gw.key"),
         {"The certificate file gw.key is already used by gw as a private key."}},
        {"a key named like another's key and certificate",
         Entry("new", TVPNCertKind::ckPrivateKey, "/x/new.pem", "/y/peer.der"),
         {"The private key file /y/peer.der is already used by peer."}},
        {"a certificate named outside the 8-bit page like another's",
         Entry("new", TVPNCertKind::ckPeer, "/tmp/\xd0\x94\xd0\xbc.der"),
         {"The certificate file \xd0\x94\xd0\xbc.der is already used by cyrillic."}},
        {"a certificate named outside the 8-bit page unlike the others",
         Entry("new", TVPNCertKind::ckPeer, "/tmp/\xd0\x90\xd0\xbd.der"), {}},
        {"a key in a folder named outside the page, named whole",
         Entry("new", TVPNCertKind::ckPrivateKey, "/x/new.pem", "/\xc5\x81\xc3\xb3" "d\xc5\xba/peer.der"),
         {"The private key file /\xc5\x81\xc3\xb3" "d\xc5\xba/peer.der is already used by peer."}},
        {"the entry's own name is not compared", Entry("gw", TVPNCertKind::ckPrivateKey, "/certs/gw.pem"), {}},
        {"different files", Entry("new", TVPNCertKind::ckPrivateKey, "/x/new.pem", "/x/new.key"), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Lines shown;
        for (const std::string& message : list.FileConflicts(*c.entry))
            shown.push_back(AnsiToQString(message).toStdString());
        EXPECT_EQ(shown, c.messages);
    }
}

TEST(VpnCertificateModel, OnlyFilesNotEndingInPemAreConverted)
{
    const std::tuple<const char*, bool, const char*> cases[] = {
        {"/a/peer.PEM", false, "/a/peer.PEM"},
        {"/a/peer.der", true, "/t/peer.pem"},
        {"/a/gw.cert.cer", true, "/t/gw.cert.pem"},
        {"/a/noext", true, "/t/noext.pem"},
    };
    for (const auto& [file, needed, target] : cases) {
        SCOPED_TRACE(file);
        EXPECT_EQ(PemTarget(file, "/t"), std::make_pair(needed, TPath(target)));
    }
}

constexpr const char* kStore = "[cert fw_cert]\ntype=privkey\n"
                               "[cert Site_CA]\ntype=ca\nlabel=Site CA\n"
                               "[cert Site_CA_crl]\ntype=crl\nlabel=Site CA\n"
                               "[cert nantes]\ntype=cert\n";

class VpnCertStoreTest : public sessiontest::ApplianceSessionTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(TVpnCertFiles::Get().Ready());
        ASSERT_TRUE(temporary.isValid());
        previousTemp = qgetenv("TMPDIR");
        qputenv("TMPDIR", temporary.path().toUtf8());
        StartApplianceAs(9, {{"certs.txt", kStore}, {"check.txt", ""}}, {}, 1);
        session->EnableErrorMessages(true);
        mark = Received().size();
    }
    void TearDown() override
    {
        qputenv("TMPDIR", previousTemp);
        ApplianceSessionTest::TearDown();
    }
    TPath File(const char* name) const { return TVpnCertFiles::Get().Path(name); }
    // The first line of each file uploaded since the last call.
    Lines UploadedHeads()
    {
        Lines heads;
        const auto uploads = emulator->uploads();
        for (size_t i = uploadMark; i < uploads.size(); ++i)
            heads.push_back(uploads[i].content.substr(0, uploads[i].content.find('\n')));
        uploadMark = uploads.size();
        return heads;
    }
    // No folder of an operation is left in the temporary folder.
    bool NoCopyLeft() const
    {
        const QStringList left = QDir(temporary.path()).entryList({"vpncert-*"}, QDir::AllEntries | QDir::Hidden);
        return left.isEmpty() || (ADD_FAILURE() << left.join(' ').toStdString(), false);
    }

    QTemporaryDir temporary;
    QByteArray previousTemp;
    size_t mark = 0, uploadMark = 0;
};

TEST_F(VpnCertStoreTest, LoadReadsTheThreeListsIntoEntries)
{
    TCertificatesList list;
    TVPNCertStore store(session.get(), list);
    EXPECT_TRUE(store.Load());
    EXPECT_EQ(ReceivedSince(mark), (Lines{"CONFIG CERT LIST cert", "CONFIG CERT LIST privkey", "CONFIG CERT LIST ca"}));
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(list.Item(0)->DisplayName, "nantes");
    EXPECT_EQ(list.Item(1)->DisplayName, "fw_cert");
    EXPECT_EQ(list.Item(2)->DisplayName, "Site CA");
    EXPECT_EQ(list.Item(2)->CertKind, TVPNCertKind::ckCA);
}

TEST_F(VpnCertStoreTest, LocalFilesAreCheckedConvertedAndSent)
{
    const char* const kCert = "-----BEGIN CERTIFICATE-----";
    const char* const kKey = "-----BEGIN PRIVATE KEY-----";
    const char* const kCrl = "-----BEGIN X509 CRL-----";
    struct Case {
        const char* what;
        TVPNCertKind kind;
        const char* name;
        const char* file;
        const char* second;
        std::vector<bool> answers;
        bool sent;
        Lines commands;
        Lines uploads;
        Lines messages;
    };
    const Case cases[] = {
        {"a PEM peer is sent as it is", TVPNCertKind::ckPeer, "peer pem", "user.pem", "", {}, true,
         {R"(CONFIG CERT ADD name="peer_pem" type=cert)"}, {kCert}, {}},
        {"a DER peer goes as PEM", TVPNCertKind::ckPeer, "peer der", "user.der", "", {}, true,
         {R"(CONFIG CERT ADD name="peer_der" type=cert)"}, {kCert}, {}},
        {"a DER certificate and key go converted in one command", TVPNCertKind::ckPrivateKey, "gw", "user.der",
         "user.key.der", {}, true, {R"(CONFIG CERT ADD name="gw" type=privkey)"}, {kCert, kKey}, {}},
        {"an authority and its DER list, after the question", TVPNCertKind::ckCA, "Corp CA", "ca.pem",
         "ca.crl.der", {true}, true,
         {R"(CONFIG CERT ADD name="Corp_CA" type=ca)", R"(CONFIG CERT ADD name="Corp_CA_crl" type=crl)"},
         {kCert, kCrl},
         {"This certificate contains an authority certificate. Do you want to trust all certificates created with "
          "this CA ?"}},
        {"an authority refused at the question", TVPNCertKind::ckCA, "Other CA", "ca.pem", "", {false}, false, {},
         {},
         {"This certificate contains an authority certificate. Do you want to trust all certificates created with "
          "this CA ?"}},
        {"an authority already trusted", TVPNCertKind::ckCA, "Site CA", "ca.pem", "", {true}, false,
         {R"(CONFIG CERT ADD name="Site_CA" type=ca)"}, {},
         {"This certificate contains an authority certificate. Do you want to trust all certificates created with "
          "this CA ?",
          "The CA is already trusted by the firewall."}},
        {"a certificate file that does not exist", TVPNCertKind::ckPeer, "gone", "absent.pem", "", {}, false, {},
         {}, {}},
        {"a key that is no key", TVPNCertKind::ckPrivateKey, "bad key", "user.pem", "notes.txt", {}, false, {}, {},
         {"Certificate error -6. This certificate may be of unknown format."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TCertificatesList list;
        TVPNCertStore store(session.get(), list);
        auto entry = Entry(c.name, c.kind, File(c.file), *c.second ? File(c.second).Bytes() : std::string());
        TMessageBoxAnswers boxes;
        boxes.script = c.answers;
        EXPECT_EQ(store.SendEntry(*entry), c.sent);
        EXPECT_EQ(ReceivedSince(mark), c.commands);
        EXPECT_EQ(UploadedHeads(), c.uploads);
        std::vector<std::string> texts;
        for (const QString& text : boxes.texts)
            texts.push_back(text.toStdString());
        EXPECT_EQ(texts, c.messages);
        EXPECT_TRUE(NoCopyLeft());
    }
}

TEST_F(VpnCertStoreTest, ContainersAreUnpackedIntoEntries)
{
    struct Case {
        const char* what;
        const char* file;
        const char* password;
        Lines commands;
        Lines entries;
        Lines messages;
    };
    const std::string trust = "This certificate contains an authority certificate. Do you want to trust all "
                              "certificates created with this CA ?";
    const Case cases[] = {
        {"the user's certificate with its key, then the authority", "bundle.p12", TVpnCertFiles::kContainerPassword,
         {R"(CONFIG CERT ADD name="roaming" type=privkey)", R"(CONFIG CERT ADD name="roaming_2" type=ca)"},
         {"roaming", "roaming_2"}, {trust}},
        {"a wrong password", "bundle.p12", "wrong", {}, {}, {"Password isn't valid for this PKCS#12."}},
        {"a truncated container", "truncated.p12", TVpnCertFiles::kContainerPassword, {}, {},
         {"This file is not a PKCS#12 container."}},
        {"a certificate instead of a container", "user.pem", "x", {}, {}, {"This file is not a PKCS#12 container."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TCertificatesList list;
        TVPNCertStore store(session.get(), list);
        auto container = Entry("roaming", TVPNCertKind::ckPKCS12, File(c.file), c.password);
        TMessageBoxAnswers boxes;
        store.AddEntry(*container);
        EXPECT_EQ(ReceivedSince(mark), c.commands);
        Lines names;
        for (int i = 0; i < list.Count(); ++i)
            names.push_back(list.Item(i)->DisplayName);
        EXPECT_EQ(names, c.entries);
        std::vector<std::string> texts;
        for (const QString& text : boxes.texts)
            texts.push_back(text.toStdString());
        EXPECT_EQ(texts, c.messages);
        EXPECT_TRUE(NoCopyLeft());
    }
}

TEST_F(VpnCertStoreTest, ClashingFilesAreReportedAndNothingIsSent)
{
    TCertificatesList list;
    list.Add(Entry("peer", TVPNCertKind::ckPeer, "/elsewhere/user.pem"));
    TVPNCertStore store(session.get(), list);
    TMessageBoxAnswers boxes;
    store.AddEntry(*Entry("again", TVPNCertKind::ckPeer, File("user.pem")));
    EXPECT_THAT(boxes.texts, ElementsAre(QString("The certificate file user.pem is already used by peer.")));
    EXPECT_THAT(ReceivedSince(mark), IsEmpty());
    EXPECT_EQ(list.Count(), 1);
}

TEST_F(VpnCertStoreTest, RevocationListsAreReplacedAndRemoved)
{
    TCertificatesList list;
    TVPNCertStore store(session.get(), list);
    auto authority = Entry("Site CA", TVPNCertKind::ckCA);
    {
        TMessageBoxAnswers boxes;
        store.ReplaceCrl(*authority, File("notes.txt"));
        EXPECT_THAT(boxes.texts, ElementsAre(QString("Certificate Revocation List expected.")));
        EXPECT_THAT(ReceivedSince(mark), IsEmpty());
    }
    store.ReplaceCrl(*authority, File("ca.crl"));
    EXPECT_EQ(ReceivedSince(mark),
              (Lines{"CONFIG CERT REMOVE Site_CA_crl", R"(CONFIG CERT ADD name="Site_CA_crl" type=crl)"}));
    EXPECT_TRUE(store.RemoveCrl(*authority));
    // No list on the appliance: nothing to tell.
    TMessageBoxAnswers boxes;
    EXPECT_FALSE(store.RemoveCrl(*authority));
    EXPECT_THAT(boxes.texts, IsEmpty());
    EXPECT_THAT(ui.messages, IsEmpty());
    EXPECT_TRUE(NoCopyLeft());
}

} // namespace
} // namespace vpntest
