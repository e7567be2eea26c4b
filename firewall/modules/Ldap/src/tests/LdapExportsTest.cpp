// The directory module's exports called as a host calls them (the library
// loaded from the program folder), against the stateful emulator's "ldap"
// area: the check's results and reasons, whether a directory exists, its
// state, its settings with and without the mappable attributes and
// templates, and no directory password in any log.

#include "firewall/modules/src/model/OLdapCmd.h"
#include "firewall/modules/src/tests/SessionHarness.h"

#include "commonlib/MessageTable.h"
#include "tests/support/DebugLog.h"
#include "tests/support/Plugin.h"
#include "compo/tests/TestApp.h"

#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

TestPlugin& Module()
{
    // Loaded at the first use and kept for the whole run, so the function pointers taken from it
    // stay valid between cases.
    static TestPlugin module("ldapmod.so");
    return module;
}

// Proc must repeat the export's exact signature: the lookup goes by name alone and cannot notice a
// wrong type.
template <class Proc>
Proc Export(const char* name)
{
    return Module().Get<Proc>(name);
}

std::string Msg(int number)
{
    return GlobalTranslationContainer().GetMessage(number);
}

// The o and dc values are what the settings later show joined as the base DN "o=corp,dc=example".
constexpr const char* kInternal = "[directory]\nkind=internal\nState=1\no=corp\ndc=example\nMethod=SRP\n";
// An external directory with one mapping and two mappable attributes. Each "line=" entry under
// ldapmaps carries one line of the template file, which lets that file have section headers of its
// own.
constexpr const char* kExternal = R"([directory]
kind=external
State=0
Basedn=dc=corp,dc=example
Host=ldap1
Port=389
Auth=ssl
cacert=corp ca
Method=SRP_LDAP
[maps]
uid=sAMAccountName
[mappable]
attribute=uid
attribute=mail
[ldapmaps]
line=[ActiveDirectory]
line=uid=sAMAccountName
)";

class LdapExportsTest : public sessiontest::ApplianceSessionTest {
protected:
    // No appliance is started here: each case calls Open with the directory text it needs.
    void SetUp() override { TestApp(); }
    void Open(const std::string& area, int commandVersion = 9)
    {
        StartApplianceWithAreas(commandVersion, {{"ldap.txt", area.c_str()}});
        session->EnableErrorMessages(true);
        // Starting the session may itself show wait texts and send commands; clearing the first
        // and marking the second leaves just what the exports cause.
        Wait().texts.clear();
        mark = Received().size();
    }
    // The mark moves forward with each call, so a second call gives the lines sent since the
    // first.
    Lines Sent() { return ReceivedSince(mark); }
    sessiontest::TestWaitForm& Wait() { return static_cast<sessiontest::TestWaitForm&>(*session->WaitForm()); }
    size_t mark = 0;
};

// Each outcome is checked three times: CheckEx silent without a wait window, Check silent with
// one, then CheckEx allowed to show errors. The result must be the same each time; what changes is
// where the reason ends up.
TEST_F(LdapExportsTest, CheckCountsAnUnactivatedDirectoryAsAFailure)
{
    struct Case {
        const char* outcome;
        bool result;
        std::string message;
    };
    const Case cases[] = {
        {"ok", true, ""},
        {"notactivated", false, Msg(805)},
        {"unreachable-warning", false, Msg(806)},
        {"unreachable", false, Msg(806)},
        {"refused", false, "Directory check failed"},
    };
    using TCheckEx = bool (*)(TFirewallSession*, std::string&, bool, bool);
    using TCheck = bool (*)(TFirewallSession*, bool);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.outcome);
        Open(std::string(kInternal) + "[check]\noutcome=" + c.outcome + "\n");
        // A text that no outcome gives, so "ok" also proves that the check empties the message.
        std::string message = "before";
        EXPECT_EQ(Export<TCheckEx>("CheckEx")(session.get(), message, false, true), c.result);
        EXPECT_EQ(message, c.message);
        EXPECT_TRUE(Wait().texts.empty()) << "no wait window asked";
        EXPECT_EQ(Export<TCheck>("Check")(session.get(), false), c.result);
        // Check has no parameter for the wait window and leaves it on, which gives this one text;
        // level 0 means that the window was closed again.
        EXPECT_EQ(Wait().texts, Lines{Msg(1153)});
        EXPECT_EQ(Wait().level, 0);
        EXPECT_EQ(Sent(), (Lines{"CONFIG LDAP CHECK", "CONFIG LDAP CHECK"}));
        EXPECT_TRUE(ui.messages.empty()) << "nothing shown without show message";
        // Shown: only a refused command opens a box, its reason then leaves the message.
        message = "before";
        EXPECT_EQ(Export<TCheckEx>("CheckEx")(session.get(), message, true, true), c.result);
        // "unreachable-warning" has the same reason as "unreachable" but opens no box, so its text
        // stays in the message for the caller.
        const bool boxed = std::string(c.outcome) == "unreachable" || std::string(c.outcome) == "refused";
        EXPECT_EQ(ui.messages.size(), boxed ? 1u : 0u);
        if (boxed) {
            EXPECT_EQ(ui.messages[0].text, c.message);
        }
        EXPECT_EQ(message, boxed ? "" : c.message);
        // Open switched the session's error messages on, and a silent check must not leave them
        // off.
        EXPECT_TRUE(session->ErrorMessagesEnabled());
        // Each case needs a fresh appliance, so the loop closes it by hand; the recorded boxes are
        // emptied apart from that.
        TearDown();
        ui.messages.clear();
    }
}

TEST_F(LdapExportsTest, InitializedStateAndShow)
{
    using TInitialized = bool (*)(TFirewallSession*);
    using TState = bool (*)(TFirewallSession*, bool&);
    using TShow = bool (*)(TFirewallSession*, TLdapInfo*);

    // A section without a kind stands for an appliance that has no directory yet.
    Open("[directory]\n");
    EXPECT_FALSE(Export<TInitialized>("LDAPInitialized")(session.get()));
    EXPECT_TRUE(ui.messages.empty()) << "a missing directory shows nothing";
    EXPECT_TRUE(session->ErrorMessagesEnabled());
    TearDown();

    Open(kInternal);
    EXPECT_TRUE(Export<TInitialized>("LDAPInitialized")(session.get()));
    // Starts as false, so the true expected below has to come from the export.
    bool active = false;
    EXPECT_TRUE(Export<TState>("State")(session.get(), active));
    EXPECT_TRUE(active);
    TLdapInfo info;
    EXPECT_TRUE(Export<TShow>("LDAPShow")(session.get(), &info));
    EXPECT_TRUE(info.Read);
    EXPECT_EQ(info.BaseDN, "o=corp,dc=example");
    EXPECT_EQ(Sent(), (Lines{"CONFIG LDAP SHOW", "CONFIG LDAP STATE", "CONFIG LDAP SHOW"}));

    // Null arguments give false before any command is made.
    EXPECT_FALSE(Export<TInitialized>("LDAPInitialized")(nullptr));
    EXPECT_FALSE(Export<TShow>("LDAPShow")(session.get(), nullptr));
}

TEST_F(LdapExportsTest, DownloadConfigReadsTheAttributesAndTemplatesOfAnExternalDirectory)
{
    using TDownload = bool (*)(TFirewallSession*, TLdapInfo*, uint8_t);
    using TShow = bool (*)(TFirewallSession*, TLdapInfo*);
    Open(kExternal);
    TLdapInfo info;
    EXPECT_TRUE(Export<TDownload>("LDAPDownloadConfig")(session.get(), &info, 1));
    // The settings come first, then the list of mappable attributes, then the template file.
    EXPECT_EQ(Sent(), (Lines{"CONFIG LDAP SHOW", "CONFIG LDAP SETMAP", "CONFIG DOWNLOAD ldapmaps"}));
    EXPECT_TRUE(info.External);
    EXPECT_FALSE(info.Enabled);
    EXPECT_TRUE(info.ExternalDirectory.SSL);
    EXPECT_EQ(info.ExternalDirectory.CACertificate, "corp ca");
    EXPECT_EQ(Lines(info.MapNames.begin(), info.MapNames.end()), (Lines{"uid", "mail"}));
    EXPECT_EQ(info.ExternalDirectory.MapSections.ReadString("ActiveDirectory", "uid", ""), "sAMAccountName");
    EXPECT_EQ(Wait().texts, Lines{Msg(708)});

    // A fresh structure, so nothing left by the download can pass for what Show has read.
    TLdapInfo shown;
    EXPECT_TRUE(Export<TShow>("LDAPShow")(session.get(), &shown));
    EXPECT_EQ(Sent(), Lines{"CONFIG LDAP SHOW"}) << "neither attributes nor templates";
    EXPECT_TRUE(shown.MapNames.Empty());
    ASSERT_EQ(shown.ExternalDirectory.Mappings.size(), 1u);
    EXPECT_EQ(shown.ExternalDirectory.Mappings[0].Value, "sAMAccountName");
}

// Runs the three commands that carry a password and looks for each password in two places: the
// debug log and the emulator's masked record of the commands.
TEST_F(LdapExportsTest, NoDirectoryPasswordIsLogged)
{
    Open("[directory]\n");
    TLdapInfo external;
    external.ExternalDirectory.BaseDN = "dc=corp";
    external.ExternalDirectory.Host = "ldap1";
    external.Password = "bind pw";
    const std::string log = DebugLogOf("ldapmod_tests", [&] {
        TLdapCmd cmd(session.get());
        EXPECT_TRUE(cmd.Initialize("corp", "example", "init pw"));
        EXPECT_TRUE(cmd.SetPassword("admin pw"));
        EXPECT_TRUE(cmd.SetExternal(external));
    });
    // The commands must be present in the log first; in an empty log the missing passwords would
    // prove nothing.
    ASSERT_NE(log.find("CONFIG LDAP PASSWORD"), std::string::npos) << log;
    std::string masked;
    for (const auto& command : emulator->commands())
        masked += command.masked + "\n";
    ASSERT_NE(masked.find("CONFIG LDAP PASSWORD"), std::string::npos) << masked;
    for (const char* secret : {"init pw", "admin pw", "bind pw"}) {
        EXPECT_EQ(log.find(secret), std::string::npos) << secret;
        EXPECT_EQ(masked.find(secret), std::string::npos) << secret;
    }
}

} // namespace
