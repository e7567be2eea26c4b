// The peers and traffic ends of firmware-5 appliances (command version 1)
// chosen in the objects module's firmware-5 host choice, through the
// objects binding, against the emulator: the tunnel editor's peer and the
// wizard's end points; the wizard's host for a proposed peer.

#include "firewall/modules/Vpn/src/FVPNWiz.h"
#include "firewall/modules/Vpn/src/tests/VpnEditorFixture.h"

#include "firewall/modules/src/OCmdDomain.h"
#include "firewall/modules/src/bind/IObjectsDB.h"
#include "firewall/modules/src/network/OFWObjectsV5_0.h"
#include "firewall/modules/src/network/OInterfacesV5_0.h"
#include "firewall/modules/src/network/ONetworkV5_0.h"

#include "compo/BasicForm.h"
#include "compo/ZELObjectBtn.h"
#include "compo/tests/MessageBoxAnswers.h"
#include "compo/tests/TestApp.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTreeWidget>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace vpntest {
namespace {

// Builds the slot file: a global list, then three sections for each tunnel, the second and third
// with the suffixes _1_1 and _2_1. The tunnels differ just in their number and Name. Both start
// with the peer web, so choosing mail or Any is a visible change.
std::vector<std::string> TwoTunnels()
{
    std::vector<std::string> lines = {"[Global]", "Tunnels=Tunnel_1,Tunnel_2", ""};
    for (const std::string n : {"1", "2"})
        for (const std::string& line : std::vector<std::string>{"[Tunnel_" + n + "]", "Name=Site " + n, "Method=PSK",
                 "Mode=MAIN", "Lifetime=3600", "CheckMode=Claim", "ResponderOnly=0", "AdvancedMode=0",
                 "dpd_mode=passive", "Src=Firewall_lan", "Peer=web", "State=1", "", "[Tunnel_" + n + "_1_1]", "Dh=2",
                 "Hash=1/160", "Enc=1/128", "", "[Tunnel_" + n + "_2_1]", "Mode=ESP,TUNNEL", "Auth=1/160",
                 "Enc=1/256", "Dh=2", "Lifetime=3600", "Src=office", "Dst=web", "keepalive=0", ""})
            lines.push_back(line);
    return lines;
}

// The algorithms of an older appliance, beside the shipped files.
const std::string kFilesV1 = kAlgorithms + R"(
[algorithm v1]
line=[Hash]
line=1=hmac-md5,1,1,128
line=2=hmac-sha1,1,1,160
line=[Encryption]
line=7=aes,1,1,128-256/64
[vpntunnel v1]
line=[Global]
line=Tunnels=Tunnel_1
line=[Tunnel_1]
line=Name=Roaming users
line=Mode=AGGRESSIVE
)";

// Chooses the row named so on the page shown (the host page first) and
// confirms, reporting whether the Any row was offered.
void ChooseInPicker(QWidget* picker, const QString& row, bool* anyOffered)
{
    auto* grid = picker->findChild<QTreeWidget*>("grHost");
    ASSERT_TRUE(grid);
    picker->findChild<QTabWidget*>("pcMain")->setCurrentWidget(picker->findChild<QWidget*>("tsHost"));
    *anyOffered = false;
    // The loop runs to the end even after the row is found, because the Any row may come later and
    // its presence is reported too.
    for (int i = 0; i < grid->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = grid->topLevelItem(i);
        *anyOffered = *anyOffered || item->text(0) == "<Any>";
        if (item->text(0) == row)
            grid->setCurrentItem(item);
    }
    // A name that matches no row leaves the selection where it was, and this comparison then
    // reports it.
    EXPECT_EQ(grid->currentItem()->text(0), row);
    // The click ends the modal dialog, which lets the button click that opened it return to the
    // test.
    static_cast<TforBasic*>(picker)->bOK->click();
}

class VpnHostChoiceV5Test : public VpnEditorTest {};

TEST_F(VpnHostChoiceV5Test, ThePeerIsChosenAmongTheFirmware5HostsAndAnyMakesTheTunnelAnonymous)
{
    struct Case {
        const char* what;
        QString row;
        std::string caption;
        int anonymous;
    };
    const Case cases[] = {
        {"a host", "mail", "mail", 0},
        {"any", "<Any>", "<Any>", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh appliance and session for each case keep the first case's peer out of the
        // second.
        TearDown();
        Start(1, TwoTunnels(), {}, kFilesV1);
        auto form = std::make_unique<TVPNDynForm>(session.get(), 3);
        TStringList text;
        for (const std::string& line : TwoTunnels())
            text.Add(line);
        // The form gets the same lines the appliance was started with, and it gets them before
        // Prepare.
        form->LoadSlot(text);
        {
            // This recorder lives just for the block, so texts shown while preparing do not count
            // among those of the choice below. The text in the failure message is looked up only
            // when the assertion fails, as gtest evaluates streamed values only then.
            TMessageBoxAnswers prepared(true, true);
            ASSERT_TRUE(form->Prepare()) << (prepared.texts.empty() ? "" : prepared.texts[0].toStdString()) << Trace();
        }
        // The object base and the tunnels' local end, as the console holds them.
        ASSERT_TRUE(IObjectsDB::ObjectsDBLoadV5(session.get(), &session->GetObjectConfigV5(), true));
        auto* lan = session->GetNetworkConfigV5().Interfaces().AddRealInterface();
        lan->Name = "lan";
        lan->Addresses.Add("192.168.1.1", "255.255.255.0", "");
        TMessageBoxAnswers boxes(true, true);
        // Rows count from 0, so item 1 is the second tunnel, the one read back as Tunnel_2 further
        // down.
        form->TreeViewVPN->setCurrentItem(form->TreeViewVPN->topLevelItem(1));
        bool anyOffered = false;
        // The answer has to be in place before the click, since the click opens a modal dialog and
        // does not return until it is closed.
        AnswerModalNamed("dlgHostObjectSelect", [&](QWidget* picker) { ChooseInPicker(picker, c.row, &anyOffered); });
        form->bbPeer->Click();
        EXPECT_TRUE(anyOffered);
        EXPECT_EQ(form->bbPeer->text().toStdString(), c.caption);
        EXPECT_EQ(form->bbPeer->Object() != nullptr, c.anonymous == 1) << "a firmware-5 host is a caption alone";
        // Any moves four things together: the tunnel counts as anonymous, the button holds an
        // object, responder-only is ticked and the slot stores "any" rather than the caption
        // "<Any>". A host such as mail leaves the count at 0 and the box clear, and is stored
        // under its own name.
        EXPECT_EQ(form->AnonymousCount(), c.anonymous);
        EXPECT_EQ(form->cbResponderOnly->isChecked(), c.anonymous == 1);
        EXPECT_EQ(form->Working().ReadString("Tunnel_2", "Peer", ""), c.anonymous ? "any" : "mail");
        EXPECT_TRUE(boxes.texts.empty()) << boxes.texts.front().toStdString();
    }
}

TEST_F(VpnHostChoiceV5Test, TheWizardsEndPointsComeFromTheFirmware5Choice)
{
    Start(1, TwoTunnels(), {}, kFilesV1);
    TVpnWizardInput input;
    input.TunnelNames = {"Site 1"};
    TforVPNWizard wizard(session.get(), input);
    // Starts as true so that the false expected at the end can come only from the picker having
    // been opened and searched.
    bool anyOffered = true;
    AnswerModalNamed("dlgHostObjectSelect", [&](QWidget* picker) { ChooseInPicker(picker, "mail", &anyOffered); });
    wizard.bPeerDst->Click();
    EXPECT_EQ(wizard.bPeerDst->text().toStdString(), "mail");
    EXPECT_EQ(wizard.bPeerDst->Object(), nullptr);
    EXPECT_FALSE(anyOffered) << "no Any outside the advanced mode";
}

// The appliance's object file, kept by the emulator so that an upload changes what it answers.
const char* const kObjectFileArea = "[file]\nline=[Host]\nline=web=192.168.1.80\nline=mail=192.168.1.25\n"
                                    "line=\nline=[Network]\nline=office=192.168.1.0/255.255.255.0\n";

// Starts a firmware-5 appliance with an object file that uploads can change, and opens a wizard
// that needs just its finish. StartV1 has to run before Open, which adds an interface to the
// running session's network configuration.
class VpnProposedPeerV5Test : public VpnEditorTest {
protected:
    void StartV1()
    {
        Start(1, TwoTunnels(), {}, kFilesV1, {{"objectfile.txt", kObjectFileArea}});
        // With error messages enabled, a refusal by the appliance reaches the recorded boxes,
        // where Shown picks it up.
        session->EnableErrorMessages(true);
    }
    // A wizard for a proposed peer whose every other choice passes the checks.
    std::unique_ptr<TforVPNWizard> Open(const std::string& peerCaption, const std::string& address)
    {
        auto* lan = session->GetNetworkConfigV5().Interfaces().AddRealInterface();
        lan->Name = "lan";
        lan->Addresses.Add("192.168.1.1", "255.255.255.0", "");
        TVpnWizardInput input;
        input.TunnelNames = {"Site 1"};
        input.HasProposedPeer = true;
        input.ProposedPeerAddress = address;
        auto wizard = std::make_unique<TforVPNWizard>(session.get(), input);
        // The fields are filled after the wizard is shown and its pending events have run, so
        // nothing done on showing can overwrite them.
        wizard->show();
        QApplication::processEvents();
        wizard->edTunnelName->setText("Rennes");
        // The proposed host comes in two parts: its name is the caption of this button, and its
        // address travels in the wizard input.
        wizard->bPeer->SetDefaultCaption(peerCaption);
        wizard->bPeerSrc->SetDefaultCaption("office");
        wizard->bPeerDst->SetDefaultCaption("mail");
        return wizard;
    }
    // The texts of the boxes shown by the command layer and by the wizard since shown.
    std::vector<std::string> Shown(size_t shown, const TMessageBoxAnswers& boxes) const
    {
        std::vector<std::string> texts;
        // Boxes before the index belong to earlier steps and are skipped. The command layer's
        // texts come first in the result, whatever the order on screen.
        for (size_t i = shown; i < ui.boxes.size(); ++i)
            texts.push_back(ui.boxes[i].text);
        for (const QString& text : boxes.texts)
            texts.push_back(text.toStdString());
        return texts;
    }
};

// Finishing takes two calls. The first finds no host with the proposed address, writes one to the
// appliance and returns false; the second finds that host and returns true with its name as the
// peer.
TEST_F(VpnProposedPeerV5Test, TheHostGoesIntoTheAppliancesObjectFileBeforeTheTunnel)
{
    StartV1();
    auto w = Open("rennes_gw", "203.0.113.9");
    // Set after the wizard is open, so that the lines looked at below come from the finish alone.
    mark = Received().size();
    {
        TMessageBoxAnswers boxes;
        EXPECT_FALSE(w->CheckFinish()) << "the first finish creates the host";
        EXPECT_THAT(Shown(ui.boxes.size(), boxes), ::testing::IsEmpty());
    }
    std::vector<std::string> files;
    // Other traffic, such as downloads, is left out; what counts is that the upload comes before
    // the activation and that each happens once.
    for (const std::string& line : Since())
        if (line.rfind("CONFIG UPLOAD", 0) == 0 || line.rfind("CONFIG ACTIVATE", 0) == 0)
            files.push_back(line);
    EXPECT_THAT(files, ::testing::ElementsAre("CONFIG UPLOAD object", "CONFIG ACTIVATE object"));
    // The button now shows the address in place of the name rennes_gw, while the result still
    // carries the name.
    EXPECT_EQ(w->bPeer->text().toStdString(), "203.0.113.9");
    EXPECT_EQ(w->pcWizard->currentWidget(), w->tsTunnelSA);

    // A separate configuration is loaded from the appliance, so finding the host here proves the
    // upload and not merely a change to the session's own base.
    OFWObjectsV5_0::TFWObjectConfig appliance(&session->GetNetworkConfigV5());
    ASSERT_TRUE(IObjectsDB::ObjectsDBLoadV5(session.get(), &appliance, false));
    ASSERT_NE(appliance.FindHost("rennes_gw"), nullptr) << "the appliance holds the host";
    EXPECT_EQ(appliance.FindHost("rennes_gw")->Address, "203.0.113.9");
    EXPECT_NE(appliance.FindHost("mail"), nullptr) << "and its other hosts";

    TMessageBoxAnswers boxes;
    EXPECT_TRUE(w->CheckFinish()) << "the second finds it by its address";
    EXPECT_THAT(boxes.texts, ::testing::IsEmpty());
    EXPECT_EQ(w->Result().Peer, "rennes_gw");
    // Counted over all lines received, so the second finish has uploaded nothing more.
    EXPECT_EQ(ReceivedStartingWith("CONFIG UPLOAD object").size(), 1u);
}

TEST_F(VpnProposedPeerV5Test, AKnownAddressIsTakenAndARefusedHostKeepsTheWizardOpen)
{
    struct Case {
        const char* what;
        std::string caption, address;
        bool modifyRight;
        bool passes;
        const char* shown; // empty: nothing
    };
    const Case cases[] = {
        {"the address of a host", "ignored", "192.168.1.25", true, true, ""},
        {"a name in use", "web", "203.0.113.9", true, false, "The name already exist!"},
        {"a name the file cannot hold", "rennes gw", "203.0.113.9", true, false, "Invalid host name"},
        {"a name the appliance keeps", "Firewall_dmz", "203.0.113.9", true, false, "Invalid host name"},
        {"a refused file", "rennes_gw", "203.0.113.9", false, false, "Modify level needed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        StartV1();
        if (!c.modifyRight) {
            // Giving up the modify right before the finish makes the appliance itself refuse the
            // file, which is where the expected text comes from.
            ASSERT_TRUE(TCommandDomain(session.get()).SendCommand("MODIFY OFF"));
        }
        auto w = Open(c.caption, c.address);
        // Taken after the wizard is open, so only boxes shown by the finish are compared.
        const size_t shown = ui.boxes.size();
        TMessageBoxAnswers boxes;
        EXPECT_EQ(w->CheckFinish(), c.passes);
        const std::vector<std::string> texts = Shown(shown, boxes);
        if (*c.shown)
            EXPECT_THAT(texts, ::testing::ElementsAre(::testing::HasSubstr(c.shown)));
        else
            EXPECT_THAT(texts, ::testing::IsEmpty());
        if (c.passes) {
            EXPECT_EQ(w->Result().Peer, "mail");
            continue;
        }
        EXPECT_EQ(w->pcWizard->currentWidget(), w->tsTunnelSA);
        // The last case matters most here: the name was acceptable, yet after the refused upload
        // the host must not stay in the session's base, or it would list a host the appliance
        // lacks.
        EXPECT_EQ(session->GetObjectConfigV5().FindHost("rennes_gw"), nullptr) << "the base keeps the appliance's hosts";
        EXPECT_EQ(ReceivedStartingWith("CONFIG ACTIVATE object").size(), 0u);
    }
}

} // namespace
} // namespace vpntest
