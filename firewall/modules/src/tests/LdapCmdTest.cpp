// What the objects module reads of the appliance's directory, against the
// emulator answering with the directory fixtures of each case: the check's
// results and reasons, the settings of an internal and an external
// directory, and the download with the mappable attributes and the maps file.

#include "firewall/modules/src/model/OLdapCmd.h"
#include "firewall/modules/src/tests/SessionHarness.h"

#include "commonlib/MessageTable.h"

#include <QDir>
#include <QFile>

#include <string>
#include <vector>

namespace {

using sessiontest::ApplianceSessionTest;
using Lines = std::vector<std::string>;

// Expected texts are looked up by number in the same message table, so a reworded message does not
// break the cases that name it.
std::string Msg(int number)
{
    return GlobalTranslationContainer().GetMessage(number);
}

// The base class holds the session, the appliance and the recorded user interface. A test calls
// Open first, since the session, the wait window and the mark are set up there.
class LdapCmdTest : public ApplianceSessionTest {
protected:
    // The shipped fixtures and the directory answers of the case.
    void Open(std::initializer_list<const char*> cases, int commandVersion = 9)
    {
        // Each Open builds a directory of its own. Assigning the new one destroys the previous
        // QTemporaryDir, which removes its files, so no answer of one case is left for the next.
        fixtures = std::make_unique<QTemporaryDir>();
        ASSERT_TRUE(fixtures->isValid());
        const QDir shipped(QString::fromStdString(appliance::ApplianceEmulator::defaultFixtures()));
        // QDir::Files lists plain files only. The answers in the "ldap" subdirectory are therefore
        // not copied here, and a case has to name the ones it wants.
        for (const QString& name : shipped.entryList(QDir::Files))
            ASSERT_TRUE(QFile::copy(shipped.filePath(name), fixtures->filePath(name)));
        // "check-ok" goes from ldap/check-ok.txt to zz-check-ok.txt. QFile::copy does not
        // overwrite and returns false when the target exists, so naming one answer twice fails the
        // assertion.
        for (const char* name : cases)
            ASSERT_TRUE(QFile::copy(shipped.filePath(QString("ldap/%1.txt").arg(name)),
                                    fixtures->filePath(QString("zz-%1.txt").arg(name))))
                << name;
        StartAppliance([&](appliance::Config& c) {
            c.fixtures = fixtures->path().toStdString();
            c.commandVersion = commandVersion;
        });
        ASSERT_TRUE(session->Connect()) << Trace();
        // Switched on before the command runs, so that the later test of ErrorMessagesEnabled
        // shows the command put the setting back.
        session->EnableErrorMessages(true);
        // The tests compare the whole list of wait texts, so it has to start empty once the
        // connection stands.
        static_cast<sessiontest::TestWaitForm&>(*session->WaitForm()).texts.clear();
        // Taken last, so that Sent() leaves out whatever went to the appliance while connecting.
        mark = Received().size();
    }
    Lines Sent() { return ReceivedSince(mark); }

    std::unique_ptr<QTemporaryDir> fixtures;
    size_t mark = 0;
};

TEST_F(LdapCmdTest, CheckTurnsTheAnswerIntoItsReason)
{
    struct Case {
        const char* fixture;
        bool notActivatedIsError;
        bool result;
        std::string message;
    };
    // The check-not-activated answer appears twice: it passes with the flag off and fails with
    // message 805 with it on. A failure without a text of its own falls back on message 806, as in
    // check-failed-bare, while check-refused expects a literal text.
    const Case cases[] = {
        {"check-ok", true, true, ""},
        {"check-not-activated", false, true, ""},
        {"check-not-activated", true, false, Msg(805)},
        {"check-unreachable-warning", false, false, Msg(806)},
        {"check-unreachable", false, false, Msg(806)},
        {"check-refused", false, false, "Directory check failed"},
        {"check-failed-bare", false, false, Msg(806)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.fixture) + (c.notActivatedIsError ? " (not activated is an error)" : ""));
        Open({c.fixture});
        TLdapCmd cmd(session.get());
        // Filled beforehand, so that a successful check has to empty the string and not merely
        // leave it alone.
        std::string message = "before";
        EXPECT_EQ(cmd.Check(message, c.notActivatedIsError, false, false), c.result);
        EXPECT_EQ(message, c.message);
        EXPECT_EQ(Sent(), Lines{"CONFIG LDAP CHECK"});
        EXPECT_TRUE(ui.boxes.empty()) << "the command layer shows nothing";
        EXPECT_TRUE(session->ErrorMessagesEnabled()) << "errors are shown again afterwards";
        auto& wait = static_cast<sessiontest::TestWaitForm&>(*session->WaitForm());
        // Exactly one wait text, and a level back at 0, in the failing cases too: whatever opens
        // the wait window must close it on each way out.
        EXPECT_EQ(wait.texts, Lines{Msg(1153)});
        EXPECT_EQ(wait.level, 0);
        // Ends the case's appliance so that the next Open starts from nothing. The framework calls
        // TearDown once more after the test body, so it has to bear being called twice.
        TearDown();
    }
}

TEST_F(LdapCmdTest, CheckShowsTheReasonWhenAsked)
{
    Open({"check-unreachable"});
    std::string message;
    // With the last two arguments true the reason goes to the user as one message and the caller's
    // string stays empty. In the test above, with both false, it is the other way round.
    EXPECT_FALSE(TLdapCmd(session.get()).Check(message, false, true, true));
    EXPECT_EQ(message, "");
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].kind, 1);
    EXPECT_EQ(ui.messages[0].text, Msg(806));
    EXPECT_TRUE(static_cast<sessiontest::TestWaitForm&>(*session->WaitForm()).texts.empty()) << "no wait window";
}

TEST_F(LdapCmdTest, ShowReadsTheInternalDirectory)
{
    struct Case {
        const char* fixture;
        bool enabled;
        std::string base, method;
        bool access, plain;
        std::string key;
    };
    // The rows differ in state, base, method, plain access and server key, so a field that is not
    // read and keeps one fixed value fails in at least one of them.
    const Case cases[] = {
        {"show-internal", true, "o=corp,dc=example", "SRP", true, true, ""},
        {"show-internal-basedn", false, "o=shop,dc=branch", "PLAIN", true, false, "k3y"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fixture);
        Open({c.fixture});
        TLdapInfo info;
        ASSERT_TRUE(TLdapCmd(session.get()).Show(info));
        EXPECT_TRUE(info.Read);
        EXPECT_FALSE(info.External);
        EXPECT_EQ(info.Enabled, c.enabled);
        EXPECT_EQ(info.BaseDN, c.base);
        EXPECT_EQ(info.Method, c.method);
        EXPECT_EQ(info.Internal.AccessEnabled, c.access);
        EXPECT_EQ(info.Internal.PlainAccess, c.plain);
        EXPECT_EQ(info.Internal.ServerKey, c.key);
        TearDown();
    }
}

TEST_F(LdapCmdTest, ShowReadsTheExternalDirectoryWithItsMaps)
{
    // Both versions read the same answer. At 9 the last two settings are taken from it; at 4 they
    // stay false and empty, because they count from version 5 on.
    for (int version : {9, 4}) {
        SCOPED_TRACE("command version " + std::to_string(version));
        Open({"show-external"}, version);
        TLdapInfo info;
        ASSERT_TRUE(TLdapCmd(session.get()).Show(info));
        const TLdapExternal& e = info.ExternalDirectory;
        EXPECT_TRUE(info.Read);
        EXPECT_TRUE(info.External);
        EXPECT_TRUE(info.Enabled);
        EXPECT_EQ(info.BaseDN, "dc=corp,dc=example");
        EXPECT_EQ(info.Method, "SRP_LDAP");
        EXPECT_EQ(info.Hash, "SHA");
        EXPECT_EQ(info.ApplianceId, "FW-0002");
        EXPECT_EQ(e.Host, "ldap.corp.example");
        EXPECT_EQ(e.BackupHost, "ldap2.corp.example");
        EXPECT_EQ(e.Port, 636);
        EXPECT_EQ(e.BackupPort, 1636);
        EXPECT_TRUE(e.SSL);
        EXPECT_EQ(e.ApplianceCA, "cn=fw-ca");
        EXPECT_EQ(e.ConfigurationDN, "ou=tavrik");
        EXPECT_EQ(e.UsersFilter, "(objectClass=person)");
        // Fatal on purpose: the lines below index the list, which is undefined when it is shorter.
        ASSERT_EQ(e.Mappings.size(), 3u);
        EXPECT_EQ(e.Mappings[0].Name, "uid");
        EXPECT_EQ(e.Mappings[0].Value, "sAMAccountName");
        EXPECT_EQ(e.Mappings[1].Name, "mail") << "pieces are trimmed";
        EXPECT_EQ(e.Mappings[1].Value, "userPrincipalName");
        EXPECT_EQ(e.Mappings[2].Value, "a=b") << "a value keeps its own equals sign";
        EXPECT_EQ(e.CNAsDN, version >= 5);
        EXPECT_EQ(e.ProtectedCharacters, version >= 5 ? ",+" : "");
        TearDown();
    }
}

TEST_F(LdapCmdTest, DownloadReadsMappableAttributesAndTheMapsFile)
{
    Open({"show-external", "setmap"});
    TLdapCmd cmd(session.get());
    TLdapInfo info;
    // One command object serves the whole test, because LastRead() is asked of it further down.
    ASSERT_TRUE(cmd.DownloadConfig(info, true)) << Trace();
    // The order is part of the expectation: settings first, then the bare SETMAP that lists the
    // mappable attributes, then the maps file. The extra parentheses keep the macro from splitting
    // the list at its commas.
    EXPECT_EQ(Sent(), (Lines{"CONFIG LDAP SHOW", "CONFIG LDAP SETMAP", "CONFIG DOWNLOAD ldapmaps"}));
    EXPECT_EQ(Lines(info.MapNames.begin(), info.MapNames.end()), (Lines{"uid", "mail", "description"}));
    // The last argument is the default, so a missing section or key would give an empty string and
    // fail here.
    EXPECT_EQ(info.ExternalDirectory.MapSections.ReadString("Map", "uid", ""), "login");
    EXPECT_EQ(cmd.LastRead().ExternalDirectory.Host, "ldap.corp.example");
    EXPECT_TRUE(session->ErrorMessagesEnabled());
    auto& wait = static_cast<sessiontest::TestWaitForm&>(*session->WaitForm());
    EXPECT_EQ(wait.texts, Lines{Msg(708)});
    EXPECT_EQ(wait.level, 0);
}

TEST_F(LdapCmdTest, AFailedShowLeavesTheSettingsUnread)
{
    Open({});
    TLdapInfo info;
    // Preset to true, so that the failed read has to reset it. No directory answer was copied for
    // this case, and nothing may follow the SHOW that fails.
    info.Read = true;
    EXPECT_FALSE(TLdapCmd(session.get()).DownloadConfig(info, false));
    EXPECT_FALSE(info.Read);
    EXPECT_EQ(Sent(), Lines{"CONFIG LDAP SHOW"});
    EXPECT_TRUE(ui.boxes.empty()) << "the download is silent";
}

} // namespace
