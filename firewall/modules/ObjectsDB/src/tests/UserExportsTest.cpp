// The user exports of the objects database module, called as another module
// calls them, against the appliance emulator at command versions 1 and 5:
// the exact lines of both builders, the answers they decode, the refusals of
// a removal and the certificate download.

#include "firewall/modules/ObjectsDB/src/UserExports.h"
#include "firewall/modules/src/tests/SessionHarness.h"

#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"
#include "commonlib/ZelSection.h"
#include "tests/support/DebugLog.h"
#include "tests/support/Plugin.h"

#include <QDir>
#include <QTemporaryDir>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

namespace {

using sessiontest::ApplianceSessionTest;

// The static local loads the module at the first use and keeps it for the whole test program, so
// the tests share one loaded copy and whatever state it holds.
TestPlugin& Module()
{
    static TestPlugin module("objectsmod.so");
    return module;
}

// Looks the symbol up by its name in the loaded module and takes its type from the header's
// declaration. A call thus goes through the exported entry, as another module's would, and a
// changed signature shows at compile time.
#define EXPORT(name) Module().Get<decltype(&name)>(#name)

const std::string kBob = "uid=bob,ou=users,o=corp";
const std::string kStaff = "cn=staff,ou=groups,o=corp";

// One export with a ready-made call. The result of the call isn't part of the row, because the
// tests built on it compare only the line sent.
struct Row {
    std::string name;
    std::function<bool(TFirewallSession*)> call;
    std::string atVersion1;
    std::string aboveVersion1;
};

// Every user export but the certificate download (below), with the lines it
// sends at command version 1 and above it.
std::vector<Row> Rows()
{
    const std::string bob = "\"" + kBob + "\"";
    const std::string staff = "\"" + kStaff + "\"";
    std::vector<Row> rows;
    // One operation of both builders: the V5 export sends the first form at every version.
    auto both = [&](const std::string& name, auto call5, auto call, const std::string& first,
                    const std::string& later) {
        // Adds two rows. The V5 row has the first form in both columns, while the plain export
        // switches to the later form above version 1. For UserPassword that means positional
        // arguments at version 1 and dn= and password= above it.
        rows.push_back({name + "V5", call5, first, first});
        rows.push_back({name, call, first, later});
    };
    auto same = [&](const std::string& name, auto call5, auto call, const std::string& line) {
        // For commands with a single form: both columns and both exports get the same line.
        both(name, call5, call, line, line);
    };
// Expands to two lambdas with a comma between them, which fill the call5 and call parameters at
// once. They capture nothing, so the arguments may be literals or namespace constants such as
// kBob, but not the local quoted strings.
#define BOTH(name, ...)                                                                                                \
    [](TFirewallSession* s) { return EXPORT(name##V5)(s, __VA_ARGS__); },                                             \
        [](TFirewallSession* s) { return EXPORT(name)(s, __VA_ARGS__); }
// A form of its own for exports that take just the session, because BOTH would leave a comma with
// nothing after it.
#define BOTH0(name)                                                                                                    \
    [](TFirewallSession* s) { return EXPORT(name##V5)(s); }, [](TFirewallSession* s) { return EXPORT(name)(s); }
    same("UserCreate", BOTH(UserCreate, kBob, "Builder", "Bob"), "USER CREATE " + bob + " \"Builder\" \"Bob\"");
    same("UserShow", BOTH(UserShow, kBob, nullptr), "USER SHOW " + bob);
    // The two list exports get different arguments, so they are added one by one. Filter key 3
    // selects mail, and key 0 means no filter, which makes the export drop the text "ignored".
    rows.push_back({"UserListV5", [](TFirewallSession* s) { return EXPORT(UserListV5)(s, 3, "b*", nullptr); },
                    "USER LIST mail=\"b*\"", "USER LIST mail=\"b*\""});
    rows.push_back({"UserList", [](TFirewallSession* s) { return EXPORT(UserList)(s, 0, "ignored", nullptr); },
                    "USER LIST", "USER LIST"});
    // Verb 1 is written as mod. The attribute name goes out unquoted and in the case given, the
    // value in quotes.
    same("UserUpdate", BOTH(UserUpdate, kBob, 1, "MAIL", "bob@corp"), "USER UPDATE " + bob + " mod MAIL \"bob@corp\"");
    both("UserPassword", BOTH(UserPassword, kBob, "s3cret"), "USER PASSWORD " + bob + " \"s3cret\"",
         "USER PASSWORD dn=" + bob + " password=\"s3cret\"");
    same("UserRemove", BOTH(UserRemove, kBob), "USER REMOVE " + bob);
    same("UserGroupCreate", BOTH(UserGroupCreate, "staff", kBob), "USER GROUP CREATE \"staff\" " + bob);
    same("UserGroupDescription", BOTH(UserGroupDescription, kStaff, "All staff"),
         "USER GROUP DESCRIPTION " + staff + " \"All staff\"");
    same("UserGroupRemove", BOTH(UserGroupRemove, kStaff), "USER GROUP REMOVE " + staff);
    same("UserGroupAddUser", BOTH(UserGroupAddUser, kStaff, kBob), "USER GROUP ADDUSER " + staff + " " + bob);
    same("UserGroupDelUser", BOTH(UserGroupDelUser, kStaff, kBob), "USER GROUP DELUSER " + staff + " " + bob);
    same("UserGroupList", BOTH(UserGroupList, "s*", nullptr), "USER GROUP LIST \"s*\"");
    same("UserGroupShow", BOTH(UserGroupShow, kStaff, nullptr), "USER GROUP SHOW " + staff);
    same("UserRequestList", BOTH0(UserRequestList), "USER REQUEST LIST");
    same("UserRequestShow", BOTH(UserRequestShow, "7", nullptr), "USER REQUEST SHOW \"7\"");
    same("UserRequestApprove", BOTH(UserRequestApprove, "7"), "USER REQUEST APPROVED \"7\"");
    same("UserRequestRemove", BOTH(UserRequestRemove, "7"), "USER REQUEST REMOVE \"7\"");
    // This command names its arguments at version 1 too, so it belongs to the single-form group.
    same("UserRequestUpdate", BOTH(UserRequestUpdate, "7", "mail", "carl@corp"),
         "USER REQUEST UPDATE id=\"7\" token=\"mail\" value=\"carl@corp\"");
    same("UserCertificateShow", BOTH(UserCertificateShow, kBob, nullptr), "USER CERTIFICATE SHOW " + bob);
    same("UserCertificateRevoke", BOTH(UserCertificateRevoke, kBob), "USER CERTIFICATE REVOKE " + bob);
    // Takes no user: the word any stands where the DN would be.
    same("UserCertificateRevokeAll", BOTH0(UserCertificateRevokeAll), "USER CERTIFICATE REVOKE any");
    both("UserCertificateSign", BOTH(UserCertificateSign, kBob, "ca pass"),
         "USER CERTIFICATE SIGN " + bob + " \"ca pass\"", "USER CERTIFICATE SIGN dn=" + bob + " password=\"ca pass\"");
    both("UserCertificateCreateRequest", BOTH(UserCertificateCreateRequest, kBob),
         "USER CERTIFICATE CREATE " + bob + " CSR", "USER CERTIFICATE CREATE dn=" + bob + " type=CSR");
    // The container's password follows the type, bare at version 1 and as password= above it.
    both("UserCertificateCreatePKCS12", BOTH(UserCertificateCreatePKCS12, kBob, "p12pw"),
         "USER CERTIFICATE CREATE " + bob + " P12 \"p12pw\"",
         "USER CERTIFICATE CREATE dn=" + bob + " type=P12 password=\"p12pw\"");
#undef BOTH
#undef BOTH0
    // For exports that exist only as V5. Their line doesn't depend on the version, so it fills
    // both columns.
    auto only5 = [&](const char* name, std::function<bool(TFirewallSession*)> call, const std::string& line) {
        rows.push_back({name, std::move(call), line, line});
    };
    only5("UserUpdateOptionsV5",
          [](TFirewallSession* s) { return EXPORT(UserUpdateOptionsV5)(s, kBob, "", "", "Builder of things"); },
          "USER UPDATE " + bob + " mod Description \"Builder of things\"");
    only5("UserPasswordWithMethodV5",
          [](TFirewallSession* s) { return EXPORT(UserPasswordWithMethodV5)(s, kBob, "pw", 3); },
          "USER PASSWORD " + bob + " \"pw\" SRP");
    // Method 4 becomes SRP_LDAP and hash 0 the word NONE. The guard cases show the other side:
    // method 3 drops the hash, and method 0 drops both words.
    only5("UserPasswordWithMethodAndHashV5",
          [](TFirewallSession* s) { return EXPORT(UserPasswordWithMethodAndHashV5)(s, kBob, "pw", 4, 0); },
          "USER PASSWORD " + bob + " \"pw\" SRP_LDAP NONE");
    return rows;
}

class UserExportsTest : public ApplianceSessionTest {
protected:
    // Starts the emulator at the given version and connects. The ASSERT leaves only this method,
    // so a test goes on after a failed connection.
    void Start(int commandVersion)
    {
        StartAppliance([commandVersion](appliance::Config& c) { c.commandVersion = commandVersion; });
        ASSERT_TRUE(session->Connect()) << Trace();
        session->EnableErrorMessages(true); // as the session pool leaves a session
    }
    // What the export sent, or "<nothing>".
    std::string Sent(const std::function<bool(TFirewallSession*)>& call)
    {
        // Counts the lines before the call to tell a refusal from a command: if the count hasn't
        // grown, the export turned the input down itself. If a call sends several lines, only the
        // last is returned. The call's own result is ignored.
        const size_t before = Received().size();
        call(session.get());
        const std::vector<std::string> lines = Received();
        return lines.size() > before ? lines.back() : "<nothing>";
    }
};

// The list is run in full over one session. Rows that remove bob don't disturb later ones, since
// what is compared is the line sent and not its success.
TEST_F(UserExportsTest, EveryExportSendsItsLineAtVersion1)
{
    Start(1);
    for (const Row& row : Rows()) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(Sent(row.call), row.atVersion1);
    }
}

// Version 5 stands for everything above 1. The V5 rows still expect the first form here, and that
// is where the two builders differ.
TEST_F(UserExportsTest, EveryExportSendsItsLineAboveVersion1)
{
    Start(5);
    for (const Row& row : Rows()) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(Sent(row.call), row.aboveVersion1);
    }
}

// Covers the words chosen for numeric codes and the input refused without contacting the
// appliance. The session stays the same throughout, so a refusal has to leave it usable for the
// next case.
TEST_F(UserExportsTest, VocabularyAndGuards)
{
    Start(1);
    struct Case {
        const char* what;
        std::function<bool(TFirewallSession*)> call;
        std::string line; // "<nothing>": refused before sending
    };
    const std::string bob = "\"" + kBob + "\"";
    // The limits lie between a code used somewhere in these tests and the next one refused: filter
    // key 4 works and 5 doesn't, verb 2 works and 3 doesn't. Quotes and line breaks are refused
    // because the command is one line with quoted arguments: x" "y would read as two arguments,
    // and a line break would start a second command.
    const Case cases[] = {
        {"del ignores the value",
         [](TFirewallSession* s) { return EXPORT(UserUpdateV5)(s, kBob, 2, "TavrikAllowed-hour", "x"); },
         "USER UPDATE " + bob + " del TavrikAllowed-hour"},
        {"an empty value is one blank",
         [](TFirewallSession* s) { return EXPORT(UserUpdate)(s, kBob, 1, "MAIL", ""); },
         "USER UPDATE " + bob + " mod MAIL \" \""},
        {"method 0: no word",
         [](TFirewallSession* s) { return EXPORT(UserPasswordWithMethodAndHashV5)(s, kBob, "pw", 0, 3); },
         "USER PASSWORD " + bob + " \"pw\""},
        {"PLAIN takes its hash",
         [](TFirewallSession* s) { return EXPORT(UserPasswordWithMethodAndHashV5)(s, kBob, "pw", 1, 4); },
         "USER PASSWORD " + bob + " \"pw\" PLAIN SSHA"},
        {"SRP takes no hash",
         [](TFirewallSession* s) { return EXPORT(UserPasswordWithMethodAndHashV5)(s, kBob, "pw", 3, 4); },
         "USER PASSWORD " + bob + " \"pw\" SRP"},
        {"method 0 with method only",
         [](TFirewallSession* s) { return EXPORT(UserPasswordWithMethodV5)(s, kBob, "pw", 0); },
         "USER PASSWORD " + bob + " \"pw\""},
        {"list by uid", [](TFirewallSession* s) { return EXPORT(UserList)(s, 2, "b*", nullptr); },
         "USER LIST uid=\"b*\""},
        {"no first name", [](TFirewallSession* s) { return EXPORT(UserCreate)(s, "ann", "Archer", ""); },
         "USER CREATE \"ann\" \"Archer\""},
        {"empty key", [](TFirewallSession* s) { return EXPORT(UserShow)(s, "", nullptr); }, "<nothing>"},
        {"no last name", [](TFirewallSession* s) { return EXPORT(UserCreateV5)(s, "ann", "", ""); }, "<nothing>"},
        {"no member", [](TFirewallSession* s) { return EXPORT(UserGroupCreate)(s, "staff", ""); }, "<nothing>"},
        {"no pattern", [](TFirewallSession* s) { return EXPORT(UserGroupList)(s, "", nullptr); }, "<nothing>"},
        {"no description", [](TFirewallSession* s) { return EXPORT(UserGroupDescription)(s, kStaff, ""); },
         "<nothing>"},
        {"verb out of range", [](TFirewallSession* s) { return EXPORT(UserUpdate)(s, kBob, 3, "MAIL", "x"); },
         "<nothing>"},
        {"filter key out of range", [](TFirewallSession* s) { return EXPORT(UserList)(s, 5, "b", nullptr); },
         "<nothing>"},
        {"method out of range",
         [](TFirewallSession* s) { return EXPORT(UserPasswordWithMethodV5)(s, kBob, "pw", 8); }, "<nothing>"},
        {"hash out of range",
         [](TFirewallSession* s) { return EXPORT(UserPasswordWithMethodAndHashV5)(s, kBob, "pw", 1, 6); },
         "<nothing>"},
        {"a quote in a password", [](TFirewallSession* s) { return EXPORT(UserPassword)(s, kBob, "a\"b"); },
         "<nothing>"},
        {"a quote in the CA pass phrase",
         [](TFirewallSession* s) { return EXPORT(UserCertificateSign)(s, kBob, "x\" \"y"); }, "<nothing>"},
        {"a line break in an attribute",
         [](TFirewallSession* s) { return EXPORT(UserUpdate)(s, kBob, 2, "MAIL\nUSER REMOVE x", ""); },
         "<nothing>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Sent(c.call), c.line);
    }
}

// Checks the way back: what the exports put into the caller's lists, sections and request
// structure. Plain and V5 exports are mixed, so both are seen to decode a version 1 answer.
TEST_F(UserExportsTest, AnswersReachTheCaller)
{
    Start(1);
    TStringList show;
    ASSERT_TRUE(EXPORT(UserShow)(session.get(), kBob, &show));
    // UserShow hands over the raw lines of the answer, and it is the caller who reads them as
    // sections and keys.
    TSections user;
    user.AddStrings(show);
    EXPECT_EQ(user.ReadString("User", "TavrikAuth-method", "", false), "SRP");

    TSections users;
    // The list export fills sections directly, one named after the DN of each user found, so a
    // user is looked up by section name and -1 means absent.
    ASSERT_TRUE(EXPORT(UserListV5)(session.get(), 4, "*", &users));
    EXPECT_NE(users.IndexOf("uid=bob,ou=users,o=corp"), -1);

    TStringList members;
    ASSERT_TRUE(EXPORT(UserGroupShow)(session.get(), kStaff, &members));
    TSections group;
    group.AddStrings(members);
    EXPECT_EQ(group.ReadString("Result", "member", "", false), "uid=bob,ou=users,o=corp");

    TUserRequest request;
    ASSERT_TRUE(EXPORT(UserRequestShowV5)(session.get(), "7", &request));
    // The id arrives as a number although the request was asked for with the text "7".
    EXPECT_EQ(request.RequestId, 7);
    EXPECT_EQ(request.LastName, "Carter");
    EXPECT_EQ(request.FirstName, "Carl");
    EXPECT_EQ(request.Mail, "carl@corp");
    EXPECT_EQ(request.Description, "Field office");
    EXPECT_EQ(request.Phone, "555 0107");
    EXPECT_EQ(request.Password, "req-secret");
    EXPECT_EQ(request.Login, "carl");
    EXPECT_EQ(request.RequestType, "P12");

    // The structure is given a value beforehand to show that a failed request doesn't clear or
    // half fill what the caller passed in.
    TUserRequest untouched;
    untouched.LastName = "kept";
    EXPECT_FALSE(EXPORT(UserRequestShow)(session.get(), "8", &untouched));
    EXPECT_EQ(untouched.LastName, "kept");

    TStringList certificate;
    ASSERT_TRUE(EXPORT(UserCertificateShowV5)(session.get(), kBob, &certificate));
    TSections cert;
    cert.AddStrings(certificate);
    EXPECT_EQ(cert.ReadString("Global", "Subject", "", false), "/O=corp/CN=bob");
}

// Each step builds on the one before, so this needs the emulator that remembers: carl is created
// by his short name, then added to the group by the full DN the directory gave him, and the
// group's answer must list him.
TEST_F(UserExportsTest, TheDirectoryOfAVersion1ApplianceTakesThePositionalForms)
{
    StartStatefulAppliance(1);
    session->EnableErrorMessages(true);
    EXPECT_TRUE(EXPORT(UserPasswordWithMethodV5)(session.get(), kBob, "n3w", 3)) << Trace();
    EXPECT_TRUE(EXPORT(UserCreateV5)(session.get(), "carl", "Carter", "Carl")) << Trace();
    EXPECT_TRUE(EXPORT(UserGroupAddUserV5)(session.get(), kStaff, "uid=carl,ou=users,o=corp")) << Trace();
    TStringList members;
    ASSERT_TRUE(EXPORT(UserGroupShowV5)(session.get(), kStaff, &members));
    // The whole line is compared, quotes and number included; carl is expected as member_2 because
    // staff already has a member.
    EXPECT_NE(members.IndexOf("member_2=\"uid=carl,ou=users,o=corp\""), -1) << members.Text();
    // Checked before the deliberate failure, so that the single box counted below can only come
    // from the unknown user.
    EXPECT_TRUE(ui.boxes.empty());
    EXPECT_FALSE(EXPORT(UserPassword)(session.get(), "uid=nobody,o=corp", "x"));
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_NE(ui.boxes[0].text.find("Invalid password change"), std::string::npos);
}

// The two refusals reach the user by different ways: the last member of a group gives a message of
// kind 2 and no box, the protected user a box and no message. Each half therefore checks that the
// other way stayed silent.
TEST_F(UserExportsTest, RemovalRefusalsShowOneMessage)
{
    Start(1);
    EXPECT_FALSE(EXPORT(UserRemoveV5)(session.get(), "uid=last,ou=users,o=corp"));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].kind, 2);
    EXPECT_NE(ui.messages[0].text.find("last of his group"), std::string::npos);
    EXPECT_TRUE(ui.boxes.empty());

    // Only the messages need clearing, since the boxes were just found empty.
    ui.messages.clear();
    EXPECT_FALSE(EXPORT(UserRemove)(session.get(), "uid=root,ou=users,o=corp"));
    EXPECT_TRUE(ui.messages.empty());
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_NE(ui.boxes[0].text.find("User is protected"), std::string::npos);
}

TEST_F(UserExportsTest, TheDebugLogMasksTheSecrets)
{
    Start(1);
    // Collects what is logged while the callback runs. Sent is used here merely to make the calls,
    // and its result is dropped.
    const std::string log = DebugLogOf("objectsmod_tests", [this] {
        Sent([](TFirewallSession* s) { return EXPORT(UserPasswordV5)(s, kBob, "s3cret"); });
        Sent([](TFirewallSession* s) { return EXPORT(UserCertificateSign)(s, kBob, "ca pass"); });
        Sent([](TFirewallSession* s) { return EXPORT(UserCertificateCreatePKCS12V5)(s, kBob, "p12pw"); });
    });
    // Comes first and is an ASSERT, because in an empty log the search for the secrets would find
    // nothing and pass without proving anything.
    ASSERT_NE(log.find("USER CERTIFICATE"), std::string::npos) << log;
    // The mask has one star per character: six for s3cret, seven for "ca pass" with its blank, and
    // five for p12pw.
    EXPECT_NE(log.find("USER PASSWORD \"" + kBob + "\" \"******\""), std::string::npos);
    EXPECT_NE(log.find("USER CERTIFICATE SIGN \"" + kBob + "\" \"*******\""), std::string::npos);
    EXPECT_NE(log.find("P12 \"*****\""), std::string::npos);
    // Searches the whole log, so a secret is also noticed outside the masked command lines.
    for (const char* secret : {"s3cret", "ca pass", "p12pw"})
        EXPECT_EQ(log.find(secret), std::string::npos) << secret;
}

TEST_F(UserExportsTest, CertificateDownloadWritesAPrivateFile)
{
    Start(5);
    QTemporaryDir folder;
    // Named with an accented letter.
    const std::string root = folder.path().toStdString() + "/";
    // The container comes first and the plain certificate second; the check of the last command
    // after the loop depends on this order.
    for (bool pkcs12 : {true, false}) {
        SCOPED_TRACE(pkcs12 ? "PKCS#12" : "certificate");
        // The two escaped bytes are the UTF-8 form of the accented letter. The dot after them
        // matters, as a hex escape would swallow any hex digit that followed directly.
        const std::string name = pkcs12 ? "bob \xc3\xa9.p12" : "bob \xc3\xa9.der";
        const std::string file = root + (pkcs12 ? "bob \xc3\xa9.p12" : "bob \xc3\xa9.der");
        // The path is put together from Qt's folder and the raw name, while the file is read back
        // by its plain bytes. The two meet only if the name reaches the disk unchanged.
        ASSERT_TRUE(EXPORT(UserCertificateGet)(session.get(), kBob, QStringToPath(folder.path()) / name, pkcs12))
            << Trace();
        std::ifstream in(file, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // The emulator's container begins with the ten characters PKCS12-bob. For the certificate
        // one byte is enough: "0" is 0x30, the sequence tag that opens a DER certificate.
        EXPECT_EQ(bytes.substr(0, pkcs12 ? 10 : 1), pkcs12 ? "PKCS12-bob" : "0");
        // Compared for equality, so the owner may read and write and no other permission bit may
        // be set.
        EXPECT_EQ(std::filesystem::status(file).permissions() & std::filesystem::perms::all,
                  std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    }
    // The last round asked for the certificate, hence CERT. The command is positional although the
    // appliance runs at version 5.
    EXPECT_EQ(Received().back(), "USER CERTIFICATE GET \"" + kBob + "\" CERT");
    // Nothing left beside them.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
}

} // namespace
