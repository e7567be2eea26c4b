/*
 * Connects a session to an appliance emulator whose administrator must change the password at
 * login, and checks what the user is asked, what status is reported and which password the
 * emulator ends up with. The main window takes part through the callbacks it installs on the
 * thread list and the pool. Connect does not return until the login is settled, so a repeating
 * timer plays the user in the password entry. A second test calls the window's password question
 * directly, without a thread.
 */
#include "console/shell/FMain.h"

#include "commonlib/MessageTable.h"
#include "compo/FPassword.h"
#include "compo/ZelMessageDlg.h"
#include "console/shell/tests/ShellTestApp.h"
#include "firewall/modules/src/OConnectClient.h"
#include "firewall/modules/src/OFirewallSession.h"
#include "firewall/modules/src/OSessionPool.h"
#include "tests/appliance/ApplianceEmulator.h"
#include "tests/support/SealibTrust.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// An appliance that demands a new administrator password at login, reached
// through the main window's session callbacks.
TEST(AdminPassword, TheAppliancesDemandIsAskedOfTheUserOnlyInInteractiveSessions)
{
    struct Case {
        const char* name;
        bool silent;
        const char* entered;   // null: the user cancels the entry
        bool connected;
        TConnectionStatus status;   // reported by the thread
        const char* passwordAfter;
        bool informed;   // message 1204 shown
    };
    // Cancelling and silence both leave "admin" in place but report different statuses:
    // PasswordChangeAborted after a refused entry, PasswordMustChange when nobody could be asked.
    const Case cases[] = {
        {"confirmed", false, "n3wSecret", true, ConnectionStatus::Authenticated, "n3wSecret", true},
        {"cancelled", false, nullptr, false, ConnectionStatus::PasswordChangeAborted, "admin", false},
        {"silent", true, nullptr, false, ConnectionStatus::PasswordMustChange, "admin", false},
    };
    App();
    const TGlobalTranslationContainer& messages = GlobalTranslationContainer();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        appliance::Config config;
        config.fixtures = appliance::ApplianceEmulator::defaultFixtures();
        appliance::User admin("admin", "admin");
        admin.mustChangePassword = true;
        config.users = {admin};
        appliance::ApplianceEmulator emulator(config);
        std::string error;
        ASSERT_TRUE(emulator.start(&error)) << error;
        ASSERT_TRUE(TrustEmulatorInSealib(emulator.ca()));

        TforMain main(true);
        TTCPClientList threads;
        TSessionList pool(&threads);
        main.InstallSessionCallbacks(threads, pool);
        // The serial question is answered yes, so that it does not hold up the login.
        main.AskSerial = [](const std::string&, bool) { return true; };
        std::vector<std::string> shown;
        main.ShowMessage = [&](const std::string& text, uint8_t kind) {
            EXPECT_EQ(kind, kMessageInformation);
            shown.push_back(text);
        };
        // Counts the entries seen. Each is accepted or rejected on the tick that finds it, so one
        // dialog counts once.
        int asked = 0;
        QTimer answer;   // the password entry, once it is up
        QObject::connect(&answer, &QTimer::timeout, [&] {
            auto* dialog = dynamic_cast<TdlgPassword*>(QApplication::activeModalWidget());
            // Nothing modal is up yet, or it is another window; the next tick looks again.
            if (dialog == nullptr)
                return;
            ++asked;
            EXPECT_EQ(dialog->windowTitle().toStdString(), messages.GetMessage(654));
            EXPECT_TRUE(dialog->Confirm);
            EXPECT_EQ(dialog->MinLength, 8);
            if (c.entered == nullptr) {
                dialog->reject();
                return;
            }
            // Both fields are filled because the entry asks for confirmation. "n3wSecret" has nine
            // characters, above the minimum of eight.
            QTest::keyClicks(dialog->ePassword1, c.entered);
            QTest::keyClicks(dialog->ePassword2, c.entered);
            dialog->btOK->click();
        });
        answer.start(20);

        TFirewallSession session(&threads, emulator.address(), "admin", "admin",
            TSessionOptions { .NoMessages = true, .WaitWindowEnabled = false });
        session.Port = emulator.port();
        session.SetTimeOut(TTimeOutKind::Read, 10);
        session.SetTimeOut(TTimeOutKind::Connect, 10);
        session.Silent = c.silent;
        std::vector<TConnectionStatus> statuses;
        // The statuses are collected as they come, and the check below only asks that the expected
        // one is among them.
        session.OnStatusChanged = [&](TTcpClientItem*, TConnectionStatus status, const std::string&) {
            statuses.push_back(status);
        };
        EXPECT_EQ(session.Connect(), c.connected);
        answer.stop();
        // An assertion rather than an expectation, since the next line goes through the pointer.
        ASSERT_NE(session.Thread(), nullptr);
        EXPECT_EQ(session.Thread()->IsSilent(), c.silent);
        EXPECT_NE(std::find(statuses.begin(), statuses.end(), c.status), statuses.end());
        EXPECT_EQ(asked, c.silent ? 0 : 1);
        EXPECT_EQ(emulator.password("admin"), c.passwordAfter);
        // The whole list is compared, so message 1204 must come exactly once after a change, and
        // no message may appear in the other cases.
        EXPECT_EQ(shown, c.informed ? std::vector<std::string>{messages.GetMessage(1204)} : std::vector<std::string>{});
        session.Disconnect();
    }
}

TEST(AdminPassword, NoThreadGivesAnEmptyPasswordAndGoesOn)
{
    App();
    TforMain main(true);
    // Starts non-empty so that a call that left the string alone would fail the test.
    std::string password = "old";
    EXPECT_TRUE(main.AskNewAdminPassword(nullptr, password));
    EXPECT_TRUE(password.empty());
}

} // namespace
