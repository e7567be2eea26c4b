// The log, mail setup and mail-policy module libraries against the emulated
// appliance: the alert mail switch, the mail group names, and their
// read-only windows.

#include "firewall/modules/src/bind/ILog.h"
#include "firewall/modules/src/bind/IDongle.h"
#include "firewall/modules/src/bind/IMailSetup.h"
#include "firewall/modules/src/tests/SessionHarness.h"

#include "compo/tests/TestApp.h"
#include "tests/support/Plugin.h"

#include <QPlainTextEdit>
#include <QPushButton>

#include <gmock/gmock.h>

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

class LogMailModulesTest : public sessiontest::ApplianceSessionTest {
protected:
    void SetUp() override { TestApp(); }
    // Count of commands received before the call under test, so that the connection's own commands
    // stay out of the comparison.
    size_t mark = 0;
};

TEST_F(LogMailModulesTest, TheAlertMailSwitch)
{
    struct Case {
        const char* what;
        const char* log; // the store's log area, or none: the fixtures answer
        bool result;
        bool active;
    };
    const Case cases[] = {
        { "on, as the fixtures tell", nullptr, true, true },
        { "off", "[communication]\nSmtpState=0\n", true, false },
        { "on", "[communication]\nSmtpState=1\nSmtpServer=relay\n", true, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.log)
            StartApplianceWithAreas(7, { { "log.txt", c.log } });
        else {
            // The plain start leaves connecting to the test, and the export is called on the open
            // session.
            StartAppliance();
            ASSERT_TRUE(session->Connect());
        }
        mark = Received().size();
        // Starting from the opposite of the expected value proves that the call wrote the flag:
        // the "off" case passes in true and must get false back.
        bool active = !c.active;
        EXPECT_EQ(ILog::LogSMTPServerState(session.get(), active), c.result) << Trace();
        EXPECT_EQ(active, c.active);
        EXPECT_THAT(ReceivedSince(mark), ElementsAre("CONFIG LOG SHOW COMMUNICATION"));
        // Ends this case's appliance before the next one starts. The framework calls TearDown once
        // more after the body, so it must bear repeated calls.
        TearDown();
    }
    // A malformed answer must make the command fail. The flag starts as true, so a fallback to the
    // default false would be noticed.
    StartAppliance([](appliance::Config& config) {
        config.faults.push_back({ "CONFIG LOG SHOW COMMUNICATION", appliance::FaultKind::Malformed, 0 });
    });
    ASSERT_TRUE(session->Connect());
    bool active = true;
    EXPECT_FALSE(ILog::LogSMTPServerState(session.get(), active));
    EXPECT_TRUE(active);
}

TEST_F(LogMailModulesTest, TheMailGroupNamesOnePerLine)
{
    // The second group has no member and a space in its name: both names must come out whole, and
    // the member line must not.
    StartApplianceWithAreas(9, { { "mail.txt", "[group admins]\nmember=a@example.com\n[group night shift]\n" } });
    mark = Received().size();
    // The export is found by its name at run time, so the compiler can't check the signature given
    // here against the library's.
    TestPlugin library("mailpolicymod.so");
    auto load = library.Get<bool (*)(TFirewallSession*, std::string&)>("LoadMailGroupsAsString");
    // Old content shows that the names replace the text rather than being added to it.
    std::string text = "stale";
    ASSERT_TRUE(load(session.get(), text)) << Trace();
    EXPECT_EQ(text, "admins\r\nnight shift\r\n");
    EXPECT_THAT(ReceivedSince(mark), ElementsAre("CONFIG COMMUNICATION EMAIL GROUP LIST"));
}

TEST_F(LogMailModulesTest, TheWindowsShowTheAnswersAndChangeNothing)
{
    StartAppliance();
    ASSERT_TRUE(session->Connect());
    mark = Received().size();
    struct Case {
        const char* caption;
        std::function<bool(TFirewallSession*)> launch;
        const char* shown;
        const char* sent;
    };
    const Case cases[] = {
        { "Log configuration", [](TFirewallSession* s) { return ILog::LogConfiguration(s); }, "SmtpState=1",
            "CONFIG LOG SHOW COMMUNICATION" },
        { "Mail configuration", [](TFirewallSession* s) { return IMailSetup::LaunchMailConfiguration(s); },
            "[Group operators]", "CONFIG COMMUNICATION EMAIL GROUP LIST" },
        { "Secure configuration", [](TFirewallSession* s) { return IDongle::DongleConf(s); }, "", nullptr },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        QString caption, text;
        // The answer is set up before the launch, which blocks until the window closes. The texts
        // are copied inside the callback, while the window still exists.
        AnswerNextModal([&](QWidget* modal) {
            caption = modal->windowTitle();
            text = modal->findChild<QPlainTextEdit*>("mmAnswers")->toPlainText();
            modal->findChild<QPushButton*>("bCancel")->click();
        });
        // Closing the window with bCancel makes each launch give false.
        EXPECT_FALSE(c.launch(session.get()));
        EXPECT_EQ(caption, c.caption);
        EXPECT_THAT(text.toStdString(), HasSubstr(c.shown));
        if (c.sent)
            EXPECT_THAT(ReceivedSince(mark), ElementsAre(c.sent));
        else
            EXPECT_TRUE(ReceivedSince(mark).empty());
    }
}

} // namespace
