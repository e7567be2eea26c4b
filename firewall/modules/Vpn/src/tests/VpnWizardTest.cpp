// The tunnel creation wizard on an emulated appliance: its template list,
// its finish checks with their messages and pages, the host it creates for a
// proposed peer, and what it returns.

#include "firewall/modules/Vpn/src/FVPNWiz.h"
#include "firewall/modules/Vpn/src/tests/VpnEditorFixture.h"

#include "firewall/modules/src/bind/INetwork.h"
#include "firewall/modules/src/model/OFWHostV2.h"
#include "firewall/modules/src/network/ONetwork.h"
#include "firewall/modules/src/model/OFWObjectV2List.h"
#include "firewall/modules/src/model/OFWObjectV2Select.h"

#include "compo/ZELObjectBtn.h"
#include "compo/tests/MessageBoxAnswers.h"
#include "compo/tests/TestApp.h"

#include <QApplication>
#include <QDir>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

namespace vpntest {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Shared ground for the wizard tests. Each test starts an emulated appliance with Start, builds a
// wizard with Open, brings it into a valid state with Fill and then spoils or varies one thing.
// CheckFinish and Result are called directly, so a test reaches the finish checks without paging
// through the wizard.
class VpnWizardTest : public VpnEditorTest {
protected:
    // Returns a wizard that is really shown and has had its events processed; Qt reports a child
    // as visible only when its parents are shown, so visibility checks depend on this. The
    // interfaces are read only while the list is empty, so opening several wizards in one session
    // loads them once.
    std::unique_ptr<TforVPNWizard> Open(const TVpnWizardInput& input)
    {
        // The editor reads the interfaces before it runs the wizard.
        if (session->GetNetworkConfig().Interfaces().GetCount() == 0)
            INetwork::NetworkLoad(session.get(), &session->GetNetworkConfig(), nullptr);
        // The wizard gets a raw session pointer, so it has to be destroyed before the session
        // goes. Tests keep it in a local of the loop body or the test for that reason.
        auto wizard = std::make_unique<TforVPNWizard>(session.get(), input);
        wizard->show();
        QApplication::processEvents();
        return wizard;
    }
    static TVpnWizardInput Input()
    {
        // "Lyon" is the name the duplicate check later collides with, and Fill uses "Rennes"
        // because it is not in this list.
        TVpnWizardInput input;
        input.TunnelNames = {"Paris", "Lyon"};
        input.TemplateNames = {"Roaming users"};
        return input;
    }
    TFWObjectV2* Object(const char* name) { return session->GetObjectList().FindObjectAnyKind(name); }
    // A tunnel that passes every check: peer gw, from lan to web.
    void Fill(TforVPNWizard& w)
    {
        // Interface, method and advanced mode stay as the wizard set them. Call this before a
        // test's own change, since it overwrites the name, the peer and both ends.
        w.edTunnelName->setText("Rennes");
        w.bPeer->SetObject(Object("gw"));
        w.bPeerSrc->SetObject(Object("lan"));
        w.bPeerDst->SetObject(Object("web"));
    }
};

TEST_F(VpnWizardTest, TheTemplateListShowsOnlyWithAChoice)
{
    // One row gives the appliance version and the templates passed in, then the expected entries
    // of the list, whether it shows, and the template number in the result.
    struct Case {
        int version;
        std::vector<std::string> templates;
        QStringList entries;
        bool shown;
        int chosen;
    };
    // Version 6 gets no "Bypass" entry, so one template leaves nothing to choose and the list is
    // hidden. Versions 7 and 9 add "Bypass" after the given templates, which makes even a single
    // template a choice. The result names template 1 in all three rows, also when the list is
    // hidden.
    const Case cases[] = {
        {6, {"Roaming users"}, {"Roaming users"}, false, 1},
        {7, {"Roaming users"}, {"Roaming users", "Bypass"}, true, 1},
        {9, {"Roaming users", "Sites"}, {"Roaming users", "Sites", "Bypass"}, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        // Every pass needs an appliance of another version, so the previous one is torn down by
        // hand. TearDown must therefore cope with a call before this body has started anything,
        // and with GoogleTest calling it once more at the end.
        TearDown();
        Start(c.version);
        TVpnWizardInput input = Input();
        input.TemplateNames = c.templates;
        auto w = Open(input);
        QStringList entries;
        for (int i = 0; i < w->cbTemplates->count(); ++i)
            entries << w->cbTemplates->itemText(i);
        EXPECT_EQ(entries, c.entries);
        EXPECT_EQ(w->cbTemplates->isVisible(), c.shown);
        EXPECT_EQ(w->lblSelectTemplate->isVisible(), c.shown);
        EXPECT_EQ(w->Result().Template, c.chosen);
        EXPECT_EQ(w->Result().Method, "PSK");
    }
}

// All cases share one appliance, but each opens its own wizard, so a change made for one case
// can't leak into the next.
TEST_F(VpnWizardTest, EachFinishCheckShowsItsMessageOnItsPage)
{
    Start();
    struct Case {
        const char* what;
        std::function<void(TforVPNWizard&)> change;
        bool anonymousAllowed;
        QString message;
        // A pointer to member, because no wizard exists yet when the table is built; it is
        // resolved against the wizard of each pass.
        QWidget* TforVPNWizard::*page;
    };
    // Leaves the peer button with a caption but no object. The word "interface" is a marker: it is
    // replaced by the text of the current interface when the change runs, as that text is not
    // known while the table is built.
    const auto peerNamed = [](const std::string& caption) {
        return [caption](TforVPNWizard& w) {
            w.bPeer->SetObject(nullptr);
            w.bPeer->SetDefaultCaption(caption == "interface" ? w.cbInterfaces->currentText().toStdString() : caption);
        };
    };
    // Advanced mode goes on before "<Any>" is looked up. findText returns -1 for a missing entry,
    // and index -1 clears the selection, which would bring up the "no interface" message instead
    // of the one expected.
    const auto advancedAnyInterface = [](TforVPNWizard& w) {
        w.CbAdvancedMode->setChecked(true);
        w.cbInterfaces->setCurrentIndex(w.cbInterfaces->findText("<Any>"));
    };
    // Each row departs from Fill in what it needs to trigger exactly one message. For example,
    // Fill sets the remote end to web, so putting web in the local end as well makes both ends the
    // same. A name of two blanks counts as empty.
    const Case cases[] = {
        {"a name in use", [](TforVPNWizard& w) { w.edTunnelName->setText("Lyon"); }, true,
         "The name already exist!", &TforVPNWizard::tsTunnelName},
        {"an empty name", [](TforVPNWizard& w) { w.edTunnelName->setText("  "); }, true, "The name cannot be empty.",
         &TforVPNWizard::tsTunnelName},
        {"no interface", [](TforVPNWizard& w) { w.cbInterfaces->setCurrentIndex(-1); }, true,
         "You must select the local firewall interface", &TforVPNWizard::tsTunnelSA},
        {"the peer named like the interface", peerNamed("interface"), true, "'Local' and 'Peer' are identical!",
         &TforVPNWizard::tsTunnelSA},
        {"a peer without object", peerNamed("nowhere"), true, "You must choose a peer.", &TforVPNWizard::tsTunnelSA},
        {"no local end", [](TforVPNWizard& w) { w.bPeerSrc->SetObject(nullptr); }, true,
         "You must choose a local host.", &TforVPNWizard::tsTunnelPeers},
        {"no remote end", [](TforVPNWizard& w) { w.bPeerDst->SetObject(nullptr); }, true,
         "You must choose a remote host.", &TforVPNWizard::tsTunnelPeers},
        {"the same ends", [this](TforVPNWizard& w) { w.bPeerSrc->SetObject(Object("web")); }, true,
         "'Peers' are identical!", &TforVPNWizard::tsTunnelPeers},
        {"any local end outside advanced mode", [](TforVPNWizard& w) { ShowAnyObject(w.bPeerSrc); }, true,
         "'Any' in local is not allowed!", &TforVPNWizard::tsTunnelPeers},
        {"any remote end with a named peer", [](TforVPNWizard& w) { ShowAnyObject(w.bPeerDst); }, true,
         "'Any' in remote host is not allowed!", &TforVPNWizard::tsTunnelPeers},
        {"a second anonymous tunnel", [](TforVPNWizard& w) { ShowAnyObject(w.bPeer); }, false,
         "Anonymous tunnel is not allowed.", &TforVPNWizard::tsTunnelSA},
        {"a group as remote end from any interface",
         [this, advancedAnyInterface](TforVPNWizard& w) {
             // With "<Any>" as the interface the group servers is refused as remote end, although
             // the Bypass test accepts the same group.
             advancedAnyInterface(w);
             w.bPeerDst->SetObject(Object("servers"));
         },
         true, "Groups are not allowed as remote if <any> in local", &TforVPNWizard::tsTunnelPeers},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TVpnWizardInput input = Input();
        input.AnonymousAllowed = c.anonymousAllowed;
        auto w = Open(input);
        Fill(*w);
        c.change(*w);
        // Created after the change, so the texts compared below come from CheckFinish.
        TMessageBoxAnswers boxes;
        EXPECT_FALSE(w->CheckFinish());
        EXPECT_THAT(boxes.texts, ElementsAre(c.message));
        // The test never turns a page itself, so for the later pages this shows that CheckFinish
        // moved the wizard to the field at fault. The wizard is dereferenced first because
        // unique_ptr has no ->* operator.
        EXPECT_EQ(w->pcWizard->currentWidget(), (*w).*c.page);
    }
    // The counterpart to the table: Fill without a change passes silently, so the refusals above
    // come from the changes and not from the starting state.
    auto w = Open(Input());
    Fill(*w);
    TMessageBoxAnswers boxes;
    EXPECT_TRUE(w->CheckFinish());
    EXPECT_THAT(boxes.texts, IsEmpty());
    const TVpnWizardResult r = w->Result();
    EXPECT_EQ(r.Name, "Rennes");
    EXPECT_EQ(r.Method, "PSK");
    // Fill does not touch the interface box, so the local side is expected to be its first entry.
    EXPECT_EQ(r.Local, w->cbInterfaces->itemText(0).toStdString());
    EXPECT_EQ(r.Peer, "gw");
    EXPECT_EQ(r.LocalEnd, "lan");
    EXPECT_EQ(r.RemoteEnd, "web");
}

// The group stands as the local end here. Exactly one message is expected, so no other check may
// speak up beside it.
TEST_F(VpnWizardTest, AnAnonymousTunnelOnVersion3RefusesGroupEnds)
{
    Start(3);
    auto w = Open(Input());
    Fill(*w);
    ShowAnyObject(w->bPeer);
    w->bPeerSrc->SetObject(Object("servers"));
    TMessageBoxAnswers boxes;
    EXPECT_FALSE(w->CheckFinish());
    EXPECT_THAT(boxes.texts, ElementsAre(QString("Group object are not allowed for anonymous tunnel")));
    EXPECT_EQ(w->pcWizard->currentWidget(), w->tsTunnelPeers);
}

// Two conditions have to hold together for "Any" as local end: advanced mode and one of the two
// dynamic methods.
TEST_F(VpnWizardTest, AnyAsLocalEndOnlyInAdvancedModeWithADynamicMethod)
{
    Start();
    struct Case {
        const char* what;
        bool advanced;
        QRadioButton* TforVPNWizard::*method;
        bool accepted;
    };
    // The first two rows meet both conditions. The third lacks advanced mode, the fourth has it
    // but uses manual keys, so each refusal can be put down to a single condition.
    const Case cases[] = {
        {"advanced, pre-shared keys", true, &TforVPNWizard::rbDynPSK, true},
        {"advanced, certificates", true, &TforVPNWizard::rbDynPKI, true},
        {"not advanced", false, &TforVPNWizard::rbDynPSK, false},
        {"manual keys", true, &TforVPNWizard::rbStatic, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto w = Open(Input());
        Fill(*w);
        ((*w).*c.method)->setChecked(true);
        // The method above is set with setChecked, which does not emit clicked as click() does;
        // the question asked on a click has its own test below.
        w->CbAdvancedMode->setChecked(c.advanced);
        ShowAnyObject(w->bPeerSrc);
        TMessageBoxAnswers boxes;
        EXPECT_EQ(w->CheckFinish(), c.accepted);
        // Ties the message to the outcome: acceptance has to be silent, and a refusal has to say
        // something, whatever its wording.
        EXPECT_EQ(boxes.texts.empty(), c.accepted);
    }
}

// Finishing takes two calls here. The first sends the new host to the appliance and returns false
// without a message; the second finds the host and lets the wizard finish.
TEST_F(VpnWizardTest, AProposedPeerGetsItsHostOnTheApplianceBeforeTheTunnel)
{
    Start();
    TVpnWizardInput input = Input();
    input.HasProposedPeer = true;
    input.ProposedPeerAddress = "192.0.2.7";
    auto w = Open(input);
    Fill(*w);
    // With no object set, the caption supplies the name of the host to create, and the input
    // supplies its address.
    w->bPeer->SetObject(nullptr);
    w->bPeer->SetDefaultCaption("rennes_gw");
    // Marks the end of the traffic caused by starting and opening, so that Since covers what
    // CheckFinish sends.
    mark = Received().size();
    {
        // The inner block ends this collector before the second one is created, so each finish is
        // judged on its own messages.
        TMessageBoxAnswers boxes;
        EXPECT_FALSE(w->CheckFinish()) << "the first finish creates the host";
        EXPECT_THAT(boxes.texts, IsEmpty());
    }
    EXPECT_THAT(Since(), ElementsAre(::testing::StartsWith("CONFIG OBJECT HOST NEW name=\"rennes_gw\"")));
    EXPECT_EQ(w->pcWizard->currentWidget(), w->tsTunnelSA);
    TMessageBoxAnswers boxes;
    EXPECT_TRUE(w->CheckFinish()) << "the second finds it by its address";
    EXPECT_THAT(boxes.texts, IsEmpty());
    EXPECT_EQ(w->Result().Peer, "rennes_gw");
    // Empties the local list first, so the lookup can't be satisfied by the entry the wizard left
    // there and has to reflect what the appliance holds.
    session->GetObjectList().Reset();
    auto* host = dynamic_cast<TFWHostV2*>(session->GetObjectList().FindObject("rennes_gw", fwoHOST, false));
    ASSERT_NE(host, nullptr) << "the appliance holds the host";
    EXPECT_EQ(host->GetAddress(), "192.0.2.7");
}

// Both refusals must leave the wizard on the peer's page and the object list as the appliance has
// it.
TEST_F(VpnWizardTest, ARefusedHostKeepsTheWizardOpen)
{
    Start();
    TVpnWizardInput input = Input();
    input.HasProposedPeer = true;
    input.ProposedPeerAddress = "192.0.2.7";
    struct Case {
        const char* caption;
        std::string message;
    };
    // The first caption belongs to an existing host, the second contains a space.
    const Case cases[] = {
        {"web", "The name already exist!"},
        {"rennes gw", "Invalid name rennes gw"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        auto w = Open(input);
        Fill(*w);
        w->bPeer->SetObject(nullptr);
        w->bPeer->SetDefaultCaption(c.caption);
        // ui.boxes keeps growing over the cases, so its size is noted and only later entries are
        // read.
        const size_t shown = ui.boxes.size();
        TMessageBoxAnswers boxes;
        EXPECT_FALSE(w->CheckFinish());
        // A refusal may be reported through the fixture's ui or through a message box. Both
        // sources are joined, and together they must hold exactly one text.
        std::vector<std::string> texts;
        for (size_t i = shown; i < ui.boxes.size(); ++i)
            texts.push_back(ui.boxes[i].text);
        for (const QString& text : boxes.texts)
            texts.push_back(text.toStdString());
        EXPECT_THAT(texts, ElementsAre(::testing::HasSubstr(c.message)));
        EXPECT_EQ(w->pcWizard->currentWidget(), w->tsTunnelSA);
        auto* web = dynamic_cast<TFWHostV2*>(session->GetObjectList().FindObject("web", fwoHOST, false));
        ASSERT_NE(web, nullptr);
        EXPECT_EQ(web->GetAddress(), "10.0.0.1") << "the model keeps the appliance's host";
    }
    EXPECT_EQ(session->GetObjectList().FindObject("rennes gw", fwoHOST, false), nullptr)
        << "a refused host leaves the model";
}

TEST_F(VpnWizardTest, AManualTunnelIsConfirmedFirst)
{
    Start();
    // The first value is the scripted answer to the question, the second whether the manual method
    // ends up selected.
    const std::pair<bool, bool> cases[] = {{true, true}, {false, false}};
    for (const auto& [answer, manual] : cases) {
        SCOPED_TRACE(answer);
        auto w = Open(Input());
        TMessageBoxAnswers boxes;
        boxes.script = {answer};
        // click() acts like a user and emits clicked, which setChecked would not.
        w->rbStatic->click();
        // An assertion that stops the test, since the next line reads the first text.
        ASSERT_EQ(boxes.texts.size(), 1u);
        EXPECT_TRUE(boxes.texts[0].contains("Manual tunnels are obsolete.")) << boxes.texts[0].toStdString();
        EXPECT_EQ(w->rbStatic->isChecked(), manual);
        // Answering no puts the selection back on pre-shared keys and keeps the advanced box
        // available.
        EXPECT_EQ(w->rbDynPSK->isChecked(), !manual);
        // isHidden reads the widget's own state. isVisible would also be false whenever the page
        // holding the box is not the current one.
        EXPECT_EQ(w->CbAdvancedMode->isHidden(), manual);
        EXPECT_EQ(w->Result().Method, manual ? "MANUAL" : "PSK");
    }
}

// Choosing "Bypass" changes the path in both directions: Next leads from the name straight to the
// ends, and Previous leads straight back.
TEST_F(VpnWizardTest, BypassSkipsTheTypeAndPeerPages)
{
    Start();
    auto w = Open(Input());
    w->edTunnelName->setText("Voice");
    w->cbTemplates->setCurrentIndex(w->cbTemplates->findText("Bypass"));
    w->bNext->click();
    EXPECT_EQ(w->pcWizard->currentWidget(), w->tsTunnelPeers);
    w->bPrevious->click();
    EXPECT_EQ(w->pcWizard->currentWidget(), w->tsTunnelName);
    EXPECT_FALSE(w->bPrevious->isEnabled());
    w->bNext->click();
    // The peer is deliberately left unset, and the remote end is a group; neither may stop a
    // bypass tunnel.
    w->bPeerSrc->SetObject(Object("lan"));
    w->bPeerDst->SetObject(Object("servers"));
    TMessageBoxAnswers boxes;
    EXPECT_TRUE(w->CheckFinish()) << "no peer, and groups allowed";
    EXPECT_EQ(w->Result().Method, "Noenc");
}

// Looks at what each button asks of the object selection, which depends on the peer, the mode and
// the interface at the moment of the click.
TEST_F(VpnWizardTest, TheObjectChoicesOfferTheKindsTheTunnelAllows)
{
    Start();
    struct Case {
        const char* what;
        std::function<void(TforVPNWizard&)> prepare;
        TZELObjectBtn* TforVPNWizard::*button;
        TSelectKinds kinds;
        bool any;
    };
    // Groups drop out of the remote end's kinds once the interface is "<Any>", matching the finish
    // check that refuses them. "Any" is offered for a local end only in advanced mode.
    const Case cases[] = {
        {"the peer", [](TforVPNWizard&) {}, &TforVPNWizard::bPeer, skHosts, true},
        {"a local end", [](TforVPNWizard&) {}, &TforVPNWizard::bPeerSrc, skHosts | skNetworks | skGroups, false},
        {"a local end in advanced mode", [](TforVPNWizard& w) { w.CbAdvancedMode->setChecked(true); },
         &TforVPNWizard::bPeerSrc, skHosts | skNetworks | skGroups, true},
        {"the remote end of an anonymous tunnel", [](TforVPNWizard& w) { ShowAnyObject(w.bPeer); },
         &TforVPNWizard::bPeerDst, skHosts | skNetworks | skGroups, true},
        {"the remote end from any interface", [](TforVPNWizard& w) {
             w.CbAdvancedMode->setChecked(true);
             w.cbInterfaces->setCurrentIndex(w.cbInterfaces->findText("<Any>"));
         },
         &TforVPNWizard::bPeerDst, skHosts | skNetworks, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto w = Open(Input());
        c.prepare(*w);
        TSelectKinds offered = 0;
        bool any = false;
        // Stands in for the selection dialog: it records the request, then answers with web as if
        // the user had picked it. Web is a host, a kind that every row allows. The locals are
        // captured by reference, which holds because the call happens during Click below.
        w->SelectObjects = [&](TFWObjectV2Select& request) {
            offered = request.ObjectKinds;
            any = (request.BehaviorOptions & sboOfferAny) != 0;
            request.Objects = {Object("web")};
            return true;
        };
        ((*w).*c.button)->Click();
        EXPECT_EQ(offered, c.kinds);
        EXPECT_EQ(any, c.any);
        // The object returned by the callback must have reached the button that was clicked.
        EXPECT_EQ(((*w).*c.button)->Object(), Object("web"));
    }
}

// With VPN_PICTURES set, each page of the wizard is saved there as a PNG
// file, filled as an administrator would fill it.
TEST_F(VpnWizardTest, ThePagesRenderWithTheirChoices)
{
    // Without the variable the test is skipped, so ordinary runs write no files.
    const char* folder = std::getenv("VPN_PICTURES");
    if (!folder)
        GTEST_SKIP() << "VPN_PICTURES names no folder";
    Start();
    TVpnWizardInput input = Input();
    input.TemplateNames = {"Roaming users", "Branch offices"};
    input.AnonymousAllowed = false;
    input.CaptionLines = {"Branches"};
    auto w = Open(input);
    // Pending events are processed first so the picture shows the page just reached. A failed
    // ASSERT leaves only this lambda, so the test is marked as failed but goes on to the next
    // picture. Saving does not create the folder; it has to exist.
    const auto save = [&](const char* name) {
        QApplication::processEvents();
        ASSERT_TRUE(w->grab().save(QDir(folder).filePath(name), "PNG")) << name;
    };
    w->edTunnelName->setText("Rennes");
    save("vpn-wizard-name.png");
    w->bNext->click();
    w->CbAdvancedMode->setChecked(true);
    save("vpn-wizard-type.png");
    w->bNext->click();
    // The peer is filled in only after the second Next, so the picture of the type page is taken
    // before it is set.
    w->bPeer->SetObject(Object("gw"));
    save("vpn-wizard-ends.png");
    w->bPeerSrc->SetObject(Object("lan"));
    w->bPeerDst->SetObject(Object("servers"));
    w->bNext->click();
    save("vpn-wizard-peers.png");
    // The fourth Next reaches the last page that is pictured; CheckFinish is not called directly
    // here.
    w->bNext->click();
    save("vpn-wizard-information.png");
}

} // namespace
} // namespace vpntest
