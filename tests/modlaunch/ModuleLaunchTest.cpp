// A module window whose settings cannot be read opens one way in every
// module: the appliance's refusal is shown and no window opens.

#include "firewall/modules/src/bind/IAutoUpdate.h"
#include "firewall/modules/src/bind/IDHCP.h"
#include "firewall/modules/src/bind/IDNS.h"
#include "firewall/modules/src/bind/IDynaDnS.h"
#include "firewall/modules/src/bind/INTP.h"
#include "firewall/modules/src/bind/INetwork.h"
#include "firewall/modules/src/bind/IQos.h"
#include "firewall/modules/src/bind/IVpn.h"
#include "firewall/modules/src/bind/Isnmp.h"
#include "firewall/modules/src/tests/SessionHarness.h"

#include "compo/ZelMessageDlg.h"
#include "compo/tests/TestApp.h"

#include <QDialog>
#include <QPushButton>
#include <QTextEdit>

#include <algorithm>
#include <functional>

namespace {

// Every modal window while it lives: a message box answered with OK and its
// text kept, any other window closed unseen and its name kept.
struct TModalWindows {
    TModalWindows() { Arm(); }
    // The armed callback captures this, so the timer still pending is deleted with the object; a
    // modal window opened later would otherwise call into a destroyed one. The QPointer reads null
    // once the timer is gone, and deleting null does nothing.
    ~TModalWindows() { delete pending.data(); }
    TModalWindows(const TModalWindows&) = delete;
    TModalWindows& operator=(const TModalWindows&) = delete;
    void Arm()
    {
        pending = AnswerNextModal([this](QWidget* modal) {
            // Rearmed before this window is answered, because closing it hands control back to the
            // launch, which may open another at once.
            Arm();
            // A message box is told by its class and returns early, so it never counts as an
            // opened window.
            if (auto* box = dynamic_cast<TForZelMessageDlg*>(modal)) {
                texts.push_back(box->LabMessage->toPlainText().toStdString());
                box->BitOk->click();
                return;
            }
            windows.push_back(modal->objectName().toStdString());
            if (auto* dialog = qobject_cast<QDialog*>(modal))
                dialog->reject();
        });
    }
    std::vector<std::string> texts, windows;
    QPointer<QTimer> pending;
};

class ModuleLaunchTest : public sessiontest::ApplianceSessionTest {};

TEST_F(ModuleLaunchTest, SettingsThatCannotBeReadShowTheRefusalAndOpenNoWindow)
{
    struct Case {
        const char* module;
        const char* firstRead; // the words the command the appliance refuses begins with
        std::function<void(TFirewallSession*)> launch;
    };
    const Case cases[] = {
        { "snmpmod", "CONFIG SNMP SHOW", [](TFirewallSession* s) { Isnmp::LaunchSnmpConfiguration(s); } },
        { "dhcpmod", "CONFIG DHCP HOST LIST", [](TFirewallSession* s) { IDHCP::LaunchDHCPConfiguration(s); } },
        { "ntpmod", "CONFIG NTP SHOW", [](TFirewallSession* s) { EXPECT_FALSE(INTP::LaunchNTPConfiguration(s)); } },
        { "dnsmod", "CONFIG DNS SHOW", [](TFirewallSession* s) { EXPECT_FALSE(IDNS::LaunchDNSConfiguration(s)); } },
        { "qosmod", "CONFIG OBJECT QOS DROP",
            [](TFirewallSession* s) { EXPECT_FALSE(IQos::LaunchQosConfiguration(s)); } },
        { "networkmod", "CONFIG NETWORK INTERFACE LIMIT SHOW",
            [](TFirewallSession* s) { EXPECT_FALSE(INetwork::NetworkConfiguration(s)); } },
        { "vpnmod pre-shared keys", "CONFIG KEY LIST",
            [](TFirewallSession* s) { EXPECT_FALSE(IVpn::PreSharedKeyConfiguration(s)); } },
        { "vpnmod PPTP", "CONFIG PPTP SHOW", [](TFirewallSession* s) { EXPECT_FALSE(IVpn::PPTPConfiguration(s)); } },
        { "ddnsmod", "CONFIG DDNSCLIENT LIST",
            [](TFirewallSession* s) { EXPECT_FALSE(IDynaDnS::LaunchDynaDNSConfig(s)); } },
        { "autoupdatemod", "CONFIG AUTOUPDATE LIST",
            [](TFirewallSession* s) { EXPECT_FALSE(IAutoUpdate::SetupAutoUpdateConfiguration(s)); } },
    };
    TestApp();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.module);
        const std::string refusal = std::string("[refuse read]\nwords=") + c.firstRead + "\n";
        StartApplianceWithAreas(9, { { "refusals.txt", refusal.c_str() } });
        session->EnableErrorMessages(true); // as the session pool leaves a session
        {
            TModalWindows modal;
            c.launch(session.get());
            // Lets events queued by the launch run, so that a window or message arriving after it
            // returned is counted too.
            sessiontest::RunEvents(20);
            EXPECT_TRUE(modal.windows.empty()) << testing::PrintToString(modal.windows);
            // A refusal can reach the user by three ways: a modal box, ui.boxes or ui.messages.
            // They are added up, so one text in modal.texts and another in ui.messages gives 2 and
            // fails.
            std::vector<std::string> shown = modal.texts;
            for (const sessiontest::TShown& box : ui.boxes)
                shown.push_back(box.text);
            for (const sessiontest::TShown& message : ui.messages)
                shown.push_back(message.text);
            // Fatal, since shown[0] is read next; it also ends the cases that follow.
            ASSERT_EQ(shown.size(), 1u) << testing::PrintToString(shown);
            EXPECT_NE(shown[0].find("Refused on demand"), std::string::npos) << shown[0];
        }
        const std::vector<std::string> received = Received();
        // rfind from position 0 matches only at the start of the line, so a command with further
        // arguments after firstRead still counts.
        EXPECT_TRUE(std::any_of(received.begin(), received.end(),
                                [&](const std::string& line) { return line.rfind(c.firstRead, 0) == 0; }))
            << "the read was asked";
        // The cases share one fixture, so a text left here would be counted again in the next
        // case.
        ui.boxes.clear();
        ui.messages.clear();
        // Called by hand to give each case an appliance of its own. gtest calls it once more after
        // the test body, so TearDown has to bear a repeated call.
        TearDown();
    }
}

} // namespace
