// The interface address dialog and the VLAN limit dialog on an emulated
// appliance: the address or DHCP settings stored, the checks that keep the
// dialog open, the limit clamped to the VLANs configured and the model's
// limit, the reboot question and what is sent. With INTERFACE_PICTURES set,
// the dialogs are saved there as pictures (scripts/render.sh interface-frames).

#include "firewall/modules/Network/src/FAdvanced.h"
#include "firewall/modules/Network/src/FInterfaceAddress.h"
#include "firewall/modules/Network/src/ONetworkCmd.h"
#include "firewall/modules/src/network/ONetwork.h"
#include "firewall/modules/src/tests/SessionHarness.h"

#include "compo/ZELIPEdit.h"
#include "compo/tests/MessageBoxAnswers.h"
#include "compo/tests/TestApp.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTest>

#include <cstdlib>
#include <functional>

namespace {

// Runs two dialogs with the event loop against a session whose network config holds their data.
// Open fills that config from this fixture; the tests then fill in widgets, press OK and look at
// whether the dialog is still open, what the config holds and which lines arrived after mark. The
// address dialog changes the interface it is given and sends nothing, while the limit dialog asks,
// sends and then stores. Four VLANs, a current limit of 32 and a model limit of 64 in the fixture
// stand behind the numbers expected below.
constexpr const char* kNetwork = R"(
[interface Ethernet0]
Name=out
Address=192.168.1.1
Mask=255.255.255.0
[interface Ethernet1]
Name=dmz
Bridge=Bridge0
[interface Bridge0]
Name=br
Address=10.0.0.1
Mask=255.0.0.0
[interface Vlan0]
Name=v1
Physical=Ethernet0
Tag=10
[interface Vlan1]
Name=v2
Physical=Ethernet0
Tag=11
[interface Vlan2]
Name=v3
Physical=Ethernet0
Tag=12
[interface Vlan3]
Name=v4
Physical=Ethernet0
Tag=13
[limits vlan]
ModelLimit=64
CurrentMax=32
NextMax=48
Step=16
)";

using Lines = std::vector<std::string>;

class NetworkDialogsTest : public sessiontest::ApplianceSessionTest {
protected:
    // Loads into the session's own config, because the limit dialog is given no config and has to
    // find the limits through the session. mark is set last, so the loading lines do not count.
    void Open(int version)
    {
        StartApplianceAs(version, {{"network.txt", kNetwork}}, {}, 0x1003);
        TNetworkCmd command(session.get());
        ASSERT_TRUE(command.LoadLimits(session->GetNetworkConfig())) << Trace();
        ASSERT_TRUE(command.LoadInterfaces(session->GetNetworkConfig())) << Trace();
        mark = Received().size();
    }
    static void Settle() { sessiontest::RunEvents(30); }
    static void Picture(QWidget* widget, const char* name)
    {
        // Without the variable this does nothing, so a normal run writes no files. With it,
        // pending events run first, so that the picture shows the dialog as it ends up.
        if (const char* folder = std::getenv("INTERFACE_PICTURES")) {
            Settle();
            ASSERT_TRUE(widget->grab().save(QDir(folder).filePath(name), "PNG"));
        }
    }
    TInterface& Named(const char* name) const { return *session->GetNetworkConfig().Interfaces().FindByName(name); }

    size_t mark = 0;
};

TEST_F(NetworkDialogsTest, TheAddressDialogStoresWhatItChecked)
{
    const struct Case {
        const char* name;
        int version;
        std::function<void(TforInterfaceAddress&)> fill;
        bool closed;
        const char* focus; // when left open
        std::function<void(const TInterface&)> check;
    } cases[] = {
        {"a fixed address", 7,
         [](TforInterfaceAddress& d) {
             // An address with its mask is stored as it stands. The next case leaves the mask out,
             // and then the address is not stored either.
             d.edAddress->SetIpAddress("10.1.2.3");
             d.edMask->SetIpAddress("255.255.0.0");
         },
         true, "",
         [](const TInterface& i) {
             EXPECT_FALSE(i.IsDHCP());
             EXPECT_EQ(i.GetAddress(), "10.1.2.3");
             EXPECT_EQ(i.GetMask(), "255.255.0.0");
         }},
        {"no mask", 7, [](TforInterfaceAddress& d) { d.edAddress->SetIpAddress("10.1.2.3"); }, false, "edMask",
         [](const TInterface& i) { EXPECT_EQ(i.GetAddress(), ""); }},
        {"DHCP before command set 6", 5,
         [](TforInterfaceAddress& d) {
             d.rbDHCP->setChecked(true);
             // The blanks test the trimming: the host name is stored as edge.
             d.edHostname->setText(" edge ");
             d.edLeaseTime->setText("900");
             d.cbDefaultRoute->setChecked(true);
         },
         true, "",
         [](const TInterface& i) {
             EXPECT_TRUE(i.IsDHCP());
             EXPECT_EQ(i.GetDHCPHostName(), "edge");
             EXPECT_EQ(i.GetDHCPLeaseTime(), 900);
             EXPECT_TRUE(i.GetDHCPRequestGW());
         }},
        {"DHCP at command set 7 keeps the default route", 7,
         [](TforInterfaceAddress& d) {
             // The box is hidden at version 7 but can still be ticked by code. Ticking it shows
             // that its state is not stored there, while version 5 above stores it.
             EXPECT_TRUE(d.cbDefaultRoute->isHidden());
             d.rbDHCP->setChecked(true);
             d.cbDefaultRoute->setChecked(true);
         },
         true, "", [](const TInterface& i) { EXPECT_FALSE(i.GetDHCPRequestGW()); }},
        {"DHCP without a lease time", 7,
         [](TforInterfaceAddress& d) {
             // A failed check stores nothing at all: the interface is not even switched to DHCP.
             d.rbDHCP->setChecked(true);
             d.edLeaseTime->clear();
         },
         false, "edLeaseTime", [](const TInterface& i) { EXPECT_FALSE(i.IsDHCP()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Open(c.version);
        TInterface& dmz = Named("dmz");
        // In the fixture dmz is a bridge member without an address. One empty entry gives the
        // dialog something to fill in, and if it is still empty afterwards, nothing was stored.
        dmz.Addresses.Clear();
        dmz.Addresses.Add();
        TforInterfaceAddress dialog(session.get(), dmz);
        dialog.show();
        Settle();
        EXPECT_EQ(dialog.windowTitle(), "dmz [Ethernet1]");
        c.fill(dialog);
        EXPECT_EQ(dialog.edAddress->isEnabled(), dialog.rbAddress->isChecked());
        EXPECT_EQ(dialog.edHostname->isEnabled(), dialog.rbDHCP->isChecked());
        // Version 5 occurs in one case, the DHCP one, so the picture is taken once.
        if (c.version == 5)
            Picture(&dialog, "interface-address-dialog.png");
        dialog.bOK->click();
        Settle();
        EXPECT_EQ(dialog.isVisible(), !c.closed);
        if (!c.closed) {
            ASSERT_NE(dialog.focusWidget(), nullptr);
            QWidget* focus = dialog.focusWidget();
            // The focus can sit on a child inside a compound field, so the search climbs the
            // parents until the name fits. Running out of parents leaves null, which fails the
            // check below.
            while (focus && focus->objectName() != c.focus)
                focus = focus->parentWidget();
            EXPECT_NE(focus, nullptr);
        }
        c.check(dmz);
        EXPECT_EQ(ReceivedSince(mark), Lines{});
        TearDown();
    }
}

TEST_F(NetworkDialogsTest, TheVlanLimitIsClampedAndSentAfterTheRebootQuestion)
{
    const std::string set = "CONFIG NETWORK INTERFACE LIMIT SET type=vlan currentmax=";
    // The number is brought into the range 4 to 64 before it is sent: 100 becomes 64, while 2 and
    // an empty field become 4. 32 is the current limit, so the dialog closes as cancelled without
    // a question; 48 with the answer no sends nothing and stays open.
    const struct Case {
        const char* name;
        const char* typed;
        std::vector<bool> answers;
        Lines sent;
        int questions;
        int result; // -1: left open
    } cases[] = {
        {"above the model's limit", "100", {true}, {set + "64"}, 1, mrOk},
        {"below the VLANs configured", "2", {true}, {set + "4"}, 1, mrOk},
        {"empty: the VLANs configured", "", {true}, {set + "4"}, 1, mrOk},
        {"unchanged", "32", {}, {}, 0, mrCancel},
        {"the question answered no", "48", {false}, {}, 1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Open(7);
        TforAdvanced dialog(session.get(), false);
        dialog.show();
        Settle();
        // The slider runs from the number of VLANs configured to the model's limit and starts at
        // CurrentMax; NextMax, 48, plays no part in it.
        EXPECT_EQ(dialog.tbVLAN->minimum(), 4);
        EXPECT_EQ(dialog.tbVLAN->maximum(), 64);
        EXPECT_EQ(dialog.tbVLAN->value(), 32);
        EXPECT_EQ(dialog.edCurrentMax->text(), "32");
        EXPECT_EQ(dialog.lblMax->text(), "/64");
        if (std::string(c.typed) == "48")
            Picture(&dialog, "vlan-limit-dialog.png");
        dialog.edCurrentMax->clear();
        // An empty string types nothing, so that case goes on with the cleared field.
        QTest::keyClicks(dialog.edCurrentMax, c.typed);
        TMessageBoxAnswers boxes;
        boxes.script = c.answers;
        dialog.bOK->click();
        Settle();
        EXPECT_EQ(int(boxes.texts.size()), c.questions);
        EXPECT_EQ(ReceivedSince(mark), c.sent);
        EXPECT_EQ(dialog.isVisible() ? -1 : dialog.result(), c.result);
        if (c.result == mrOk) {
            // The prefix is cut off the expected line to get the number: "64" remains in the first
            // case. The config has to hold the clamped value that was sent, not the 100 that was
            // typed.
            EXPECT_EQ(session->GetNetworkConfig().Interfaces().VlanLimits.CurrentMax,
                      std::stoi(c.sent.front().substr(set.size())));
        }
        TearDown();
    }
}

TEST_F(NetworkDialogsTest, TheRebootQuestionSaysPendingChangesAreDiscarded)
{
    const struct {
        bool pending;
        QString question;
    } cases[] = {
        {false, "To validate this action, your firewall will need to be rebooted and your network configuration "
                "screen closed, do you really want to continue?"},
        {true, "To validate this action, your firewall will need to be rebooted and your network configuration "
               "screen closed, do you really want to continue?\nThe interface changes that are not activated yet "
               "will be discarded."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pending);
        Open(7);
        // The second argument says whether interface changes are pending; true adds the sentence
        // about discarding them to the question.
        TforAdvanced dialog(session.get(), c.pending);
        dialog.show();
        Settle();
        // A value other than the current 32 is needed, since an unchanged limit closes the dialog
        // without a question. The edit field follows the slider.
        dialog.tbVLAN->setValue(40);
        EXPECT_EQ(dialog.edCurrentMax->text(), "40");
        TMessageBoxAnswers boxes(false);
        dialog.bOK->click();
        Settle();
        EXPECT_EQ(boxes.texts, std::vector<QString>{c.question});
        EXPECT_EQ(ReceivedSince(mark), Lines{});
        TearDown();
    }
}

TEST_F(NetworkDialogsTest, ARefusedLimitClosesAsAborted)
{
    Open(7);
    // The dialog clamps by this value, the appliance by its own 64. Raised to 80 before the dialog
    // is built, it lets 70 through the clamp, so that the refusal comes from the appliance.
    session->GetNetworkConfig().Interfaces().VlanLimits.ModelLimit = 80; // above what the appliance allows
    TforAdvanced dialog(session.get(), false);
    dialog.show();
    Settle();
    dialog.edCurrentMax->setText("70");
    TMessageBoxAnswers boxes;
    dialog.bOK->click();
    Settle();
    EXPECT_EQ(ReceivedSince(mark), Lines{"CONFIG NETWORK INTERFACE LIMIT SET type=vlan currentmax=70"});
    EXPECT_EQ(dialog.result(), mrAbort);
    // The model follows what the appliance accepted, so the old limit stays after a refusal.
    EXPECT_EQ(session->GetNetworkConfig().Interfaces().VlanLimits.CurrentMax, 32);
}

} // namespace
