// The VLAN and bridge creation wizards on an emulated appliance: the name
// rule, the address page (the mask proposed from the address), the pages'
// checks with their messages, the VLAN's parent and bridge by the interface
// the wizard started from, the bridge's members chosen in the transfer
// lists, and the interface created on the appliance on the last page. With
// INTERFACE_PICTURES set, the pages are saved there as pictures
// (scripts/render-interface-frames.sh).

#include "firewall/modules/Network/src/FInterfaceWizards.h"
#include "firewall/modules/Network/src/ONetworkCmd.h"
#include "firewall/modules/Network/src/frTransfer.h"
#include "firewall/modules/src/network/OBridge.h"
#include "firewall/modules/src/network/OEthernet.h"
#include "firewall/modules/src/network/ONetwork.h"
#include "firewall/modules/src/network/OVLan.h"
#include "firewall/modules/src/tests/SessionHarness.h"

#include "compo/ZELIPEdit.h"
#include "compo/tests/MessageBoxAnswers.h"
#include "compo/tests/TestApp.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

#include <cstdlib>
#include <functional>

namespace {

constexpr const char* kNetwork = R"(
[interface Ethernet0]
Name=out
Address=192.168.1.1
Mask=255.255.255.0
[interface Ethernet1]
Name=dmz
Address=10.0.0.1
Mask=255.0.0.0
[interface Ethernet2]
Name=lab
Address=172.16.0.1
Mask=255.255.0.0
[interface Ethernet3]
Name=inside
Bridge=Bridge0
[interface Bridge0]
Name=br
Address=10.9.0.1
Mask=255.255.255.0
[interface Vlan0]
Name=voice
Physical=Ethernet3
Tag=42
Bridge=Bridge0
[interface Loopback0]
Name=lo
)";

using Lines = std::vector<std::string>;

class InterfaceWizardsTest : public sessiontest::ApplianceSessionTest {
protected:
    void Open()
    {
        StartApplianceAs(9, {{"network.txt", kNetwork}}, {}, 0x1003);
        ASSERT_TRUE(TNetworkCmd(session.get()).LoadInterfaces(session->GetNetworkConfig())) << Trace();
        mark = Received().size();
    }
    TNetworkConfig& Config() { return session->GetNetworkConfig(); }
    TInterface* Named(const char* name) { return Config().Interfaces().FindByName(name); }
    static void Settle() { sessiontest::RunEvents(30); }
    static void Picture(QWidget* widget, const char* name)
    {
        if (const char* folder = std::getenv("INTERFACE_PICTURES")) {
            Settle();
            ASSERT_TRUE(widget->grab().save(QDir(folder).filePath(name), "PNG"));
        }
    }
    static std::vector<QString> Next(TforCustomWizard& wizard)
    {
        TMessageBoxAnswers boxes;
        wizard.bNext->click();
        Settle();
        return boxes.texts;
    }

    size_t mark = 0;
};

TEST_F(InterfaceWizardsTest, TheVlanWizardCreatesAVlanOnTheChosenPort)
{
    Open();
    TVLan& vlan = *Config().Interfaces().AddVLan("Vlan1");
    TforVlanWizard wizard(session.get(), Config(), Named("dmz"), vlan);
    wizard.show();
    Settle();
    EXPECT_EQ(wizard.windowTitle(), "Vlan wizard");
    EXPECT_EQ(wizard.cbInterface->currentText(), "dmz [Ethernet1]");
    EXPECT_FALSE(wizard.cbInterface->isEnabled());
    // A name in use is refused before Next; typed blanks become "_".
    QTest::keyClicks(wizard.Identity->edName, "out");
    EXPECT_TRUE(wizard.Identity->lblExists->isVisible());
    EXPECT_FALSE(wizard.bNext->isEnabled());
    wizard.Identity->edName->clear();
    QTest::keyClicks(wizard.Identity->edName, "voice 2");
    EXPECT_EQ(wizard.Identity->edName->text(), "voice_2");
    EXPECT_TRUE(wizard.bNext->isEnabled());
    wizard.seTag->setValue(300);
    Picture(&wizard, "vlan-wizard-identity.png");
    EXPECT_EQ(Next(wizard), std::vector<QString>{});
    ASSERT_EQ(wizard.PageIndex(), 1);
    wizard.AddressPage->edAddress->SetIpAddress("10.5.0.1");
    EXPECT_EQ(wizard.AddressPage->edMask->GetIpAddress(), "255.0.0.0");
    Picture(&wizard, "vlan-wizard-address.png");
    Next(wizard);
    ASSERT_EQ(wizard.PageIndex(), 2);
    wizard.rbExternalYes->setChecked(true);
    Picture(&wizard, "vlan-wizard-interface.png");
    Next(wizard);
    EXPECT_EQ(wizard.result(), QDialog::Accepted);
    const Lines sent = ReceivedSince(mark);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].rfind("CONFIG NETWORK INTERFACE CREATE ifname=Vlan1 ", 0), 0u) << sent[0];
    EXPECT_EQ(vlan.Name, "voice_2");
    EXPECT_EQ(vlan.Tag, "300");
    EXPECT_FALSE(vlan.Protected);
    EXPECT_EQ(vlan.Physical, Named("dmz"));
    EXPECT_EQ(vlan.Bridge, nullptr);
    EXPECT_EQ(vlan.GetAddress(), "10.5.0.1");
    TNetworkConfig shown;
    ASSERT_TRUE(TNetworkCmd(session.get()).LoadInterfaces(shown));
    ASSERT_NE(shown.Interfaces().FindByName("voice_2"), nullptr);
}

TEST_F(InterfaceWizardsTest, AVlanStartedFromABridgeJoinsIt)
{
    const struct {
        const char* context;
    } cases[] = {{"br"}, {"voice"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.context);
        Open();
        TVLan& vlan = *Config().Interfaces().AddVLan("Vlan1");
        TforVlanWizard wizard(session.get(), Config(), Named(c.context), vlan);
        wizard.show();
        Settle();
        wizard.Identity->edName->setText("phones");
        Next(wizard);
        if (std::string(c.context) == "br") {
            EXPECT_EQ(wizard.PageIndex(), 2); // no address for a bridge's VLAN
        } else {
            ASSERT_EQ(wizard.PageIndex(), 1);
            wizard.AddressPage->rbDHCP->setChecked(true);
            Next(wizard);
        }
        wizard.cbInterface->setCurrentIndex(0);
        Next(wizard);
        EXPECT_EQ(wizard.result(), QDialog::Accepted) << Trace();
        EXPECT_EQ(vlan.Bridge, Named("br"));
        EXPECT_EQ(vlan.Addresses.Count(), 0);
        TearDown();
    }
}

TEST_F(InterfaceWizardsTest, EachPageChecksItsFields)
{
    const struct Case {
        const char* name;
        std::function<void(TforVlanWizard&)> fill;
        int page; // where the wizard stays
        std::vector<QString> messages;
    } cases[] = {
        {"no name", [](TforVlanWizard&) {}, 0, {"Invalid name !"}},
        {"no address",
         [](TforVlanWizard& w) { w.Identity->edName->setText("phones"); }, 1, {"Invalid address!"}},
        {"no mask",
         [](TforVlanWizard& w) {
             w.Identity->edName->setText("phones");
             w.AddressPage->edAddress->SetIpAddress("10.5.0.1");
             w.AddressPage->edMask->SetIpAddress("");
         },
         1, {"Invalid netmask!"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Open();
        TVLan& vlan = *Config().Interfaces().AddVLan("Vlan1");
        TforVlanWizard wizard(session.get(), Config(), Named("dmz"), vlan);
        wizard.show();
        Settle();
        c.fill(wizard);
        std::vector<QString> messages;
        for (int before = -1; wizard.PageIndex() != before && wizard.isVisible();) {
            before = wizard.PageIndex();
            for (const QString& text : Next(wizard))
                messages.push_back(text);
        }
        EXPECT_EQ(messages, c.messages);
        EXPECT_EQ(wizard.PageIndex(), c.page);
        EXPECT_EQ(ReceivedSince(mark), Lines{});
        TearDown();
    }
}

TEST_F(InterfaceWizardsTest, TheBridgeWizardNeedsTwoMembers)
{
    Open();
    TBridge& bridge = *Config().Interfaces().AddBridge("Bridge1");
    std::vector<TInterface*> members;
    TforBridgeWizard wizard(session.get(), Config(), members, bridge);
    wizard.show();
    Settle();
    wizard.Identity->edName->setText("lanbridge");
    Next(wizard);
    wizard.AddressPage->edAddress->SetIpAddress("192.168.50.1");
    Next(wizard);
    ASSERT_EQ(wizard.PageIndex(), 2);
    TfrmTransfer& t = *wizard.frmTransfer;
    QStringList offered;
    for (int i = 0; i < t.lvLeft->count(); ++i)
        offered << t.lvLeft->item(i)->text();
    // Loopbacks are never offered; Ethernet ports and named VLANs are.
    EXPECT_EQ(offered, (QStringList{"out", "dmz", "lab", "inside", "voice"}));
    EXPECT_EQ(t.lvLeft->currentRow(), 0);
    t.lvLeft->item(1)->setSelected(true);
    t.lvLeft->setCurrentRow(1);
    t.bToTheRight->click();
    EXPECT_EQ(t.lvLeft->currentItem()->text(), "lab");
    EXPECT_EQ(Next(wizard), std::vector<QString>{"You must choose at least two interfaces to put in the bridge!"});
    EXPECT_EQ(wizard.result(), 0);
    t.bToTheRight->click();
    Picture(&wizard, "bridge-wizard-interfaces.png");
    Next(wizard);
    EXPECT_EQ(wizard.result(), QDialog::Accepted);
    const Lines sent = ReceivedSince(mark);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_NE(sent[0].find("Interfaces=Ethernet1,Ethernet2"), std::string::npos) << sent[0];
    EXPECT_EQ(members, (std::vector<TInterface*>{Named("dmz"), Named("lab")}));
    EXPECT_EQ(bridge.Name, "lanbridge");
    EXPECT_EQ(bridge.GetMask(), "255.255.255.0");
    // Moved back, an item is named after its interface again.
    t.lvRight->setCurrentRow(0);
    t.lvRight->item(0)->setSelected(true);
    t.bToTheLeft->click();
    EXPECT_EQ(t.lvLeft->item(t.lvLeft->count() - 1)->text(), "dmz");
}

} // namespace
