// The dial-up frame in an offscreen host on an emulated appliance: the
// controls of each command-set version, the status rule with one active
// dial-up, the mode of a backup link, the L2TP servers with the routes that
// reach them, the backup server box, and the secrets masked. With
// INTERFACE_PICTURES set, the pages are saved there as pictures
// (scripts/render.sh interface-frames).

#include "firewall/modules/Network/src/ONetworkCmd.h"
#include "firewall/modules/Network/src/frDialupConfiguration.h"
#include "firewall/modules/src/network/ORouteCmd.h"
#include "firewall/modules/src/model/OFWObjectV2List.h"
#include "firewall/modules/src/model/OFWObjectV2Select.h"
#include "firewall/modules/src/network/ODDNS.h"
#include "firewall/modules/src/network/ODialup.h"
#include "firewall/modules/src/network/ONetwork.h"
#include "firewall/modules/src/tests/SessionHarness.h"

#include "compo/ZELObjectBtn.h"
#include "compo/tests/MessageBoxAnswers.h"
#include "compo/tests/TestApp.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include <cstdlib>

namespace {

// One dial-up of each type, with only adsl on and standby as backup. The tunnel section gives its
// two servers but no router or interface: those come from the route sections named after the
// servers, lns1 and lns2.
constexpr const char* kNetwork = R"(
[interface Ethernet0]
Name=out
Address=192.168.1.1
Mask=255.255.255.0
[interface Ethernet1]
Name=dmz
Address=10.0.0.1
Mask=255.0.0.0
[interface Dialup0]
Name=adsl
dialtype=PPPoE
dialauthname=isp-user
dialauthkey=isp-secret
dialinterface=out
dialservice=fast
dialstatus=on
dialmode=ddial
[interface Dialup1]
Name=spare
dialtype=PPTP
dialmodemip=10.0.0.138
dialstatus=off
dialmode=auto
[interface Dialup2]
Name=standby
dialtype=PPP
dialphone=0123456789
dialstatus=backup
dialmode=ddial
[interface Dialup3]
Name=tunnel
dialtype=L2TP
dialauthname=l2tp-user
dialauthkey=l2tp-key
DialL2TPLNS=lns1
DialL2TPBackupLNS=lns2
DialL2TPSecret=tunnel-secret
DialL2TPHiddenAVP=1
DialL2TPRedialTimeout=5
DialL2TPMaxRedial=3
dialstatus=off
[route lns1]
Interface=dmz
Gateway=gw9
Color=000000
[route lns2]
Interface=out
Gateway=gw1
Color=000000
)";

// Holds gw1 but no gw9, so the gateway of the first route cannot be resolved to an object while
// that of the second can.
constexpr const char* kObjects = R"(
[host lns1]
ip=203.0.113.1
[host lns2]
ip=203.0.113.2
[host gw1]
ip=192.168.1.254
)";

// Shows the frame in a host widget that owns it, with objects, interfaces and routes loaded from
// the emulated appliance. Edits go straight into the session's own network configuration, where
// the tests read them back.
class DialupFrameTest : public sessiontest::ApplianceSessionTest {
protected:
    void Open(int version)
    {
        StartApplianceAs(version, {{"network.txt", kNetwork}, {"objects.txt", kObjects}}, {}, 0x1003);
        // Objects, interfaces and routes are all loaded before a dial-up is shown, because the
        // L2TP page draws on all three.
        ASSERT_TRUE(session->GetObjectList().LoadAll(true)) << Trace();
        ASSERT_TRUE(TNetworkCmd(session.get()).LoadInterfaces(session->GetNetworkConfig())) << Trace();
        ASSERT_TRUE(TRouteCmd(session.get()).RouteShow(session->GetNetworkConfig())) << Trace();
        host = std::make_unique<QWidget>();
        host->resize(640, 460);
        // A layout built with a widget as parent installs itself there, which is what
        // host->layout() returns below.
        new QVBoxLayout(host.get());
        frame = new TfrmDialupConfiguration(host.get());
        host->layout()->addWidget(frame);
        // The frame reports each edited interface through this callback, and changes keeps the
        // names in order. The frame is given the address of clients, which as a fixture member
        // outlives it.
        frame->Init(session.get(), &clients, [this](TInterface& item) { changes.push_back(item.Name); });
        host->show();
        mark = Received().size();
    }
    void TearDown() override
    {
        // Destroys the frame, a child of host, before the base class ends the session that the
        // frame was given.
        host.reset();
        ApplianceSessionTest::TearDown();
    }
    TDialup& Show(const char* name)
    {
        // The cast is unchecked, so name must be that of a Dialup section in kNetwork.
        auto* dialup = static_cast<TDialup*>(session->GetNetworkConfig().Interfaces().FindByName(name));
        frame->SetInterface(dialup);
        sessiontest::RunEvents(30);
        return *dialup;
    }
    // Asks the tab bar rather than the page, since a page behind the current tab is not visible
    // even when its tab is offered.
    bool TabShown(QWidget* page) const { return frame->pcInterface->isTabVisible(frame->pcInterface->indexOf(page)); }
    static void Picture(QWidget* widget, const char* name)
    {
        if (const char* folder = std::getenv("INTERFACE_PICTURES")) {
            sessiontest::RunEvents(30);
            ASSERT_TRUE(widget->grab().save(QDir(folder).filePath(name), "PNG"));
        }
    }

    TDDNSConfigList clients{true};
    std::unique_ptr<QWidget> host;
    TfrmDialupConfiguration* frame = nullptr;
    std::vector<std::string> changes;
    size_t mark = 0;
};

TEST_F(DialupFrameTest, EachVersionShowsItsControls)
{
    // statusList tells whether the status is a list or, when false, the cbIdentityState box.
    // firstL2TP and secondL2TP tell which of the two L2TP pages is offered: none in version 4,
    // tsL2TP in 5 and 6, tsL2TP2 in 7.
    const struct {
        int version;
        QStringList types;
        bool statusList, defaultRoute, firstL2TP, secondL2TP;
    } cases[] = {
        {4, {"PPPoE", "PPTP", "PPP"}, true, true, false, false},
        {5, {"PPPoE", "PPTP", "PPP", "L2TP"}, true, true, true, false},
        {6, {"PPPoE", "PPTP", "PPP", "L2TP"}, false, false, true, false},
        {7, {"PPPoE", "PPTP", "PPP", "L2TP"}, false, false, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        Open(c.version);
        // Version 4 offers no L2TP type, so a PPPoE dial-up stands in there. The later versions
        // need the L2TP one, as the page follows the type.
        Show(c.version < 5 ? "adsl" : "tunnel");
        QStringList types;
        for (int i = 0; i < frame->cbType->count(); ++i)
            types << frame->cbType->itemText(i);
        EXPECT_EQ(types, c.types);
        // isHidden looks at the control's own flag. isVisible would also be false for a control on
        // a tab that is not in front.
        EXPECT_EQ(!frame->cbStatus->isHidden(), c.statusList);
        EXPECT_EQ(!frame->cbIdentityState->isHidden(), !c.statusList);
        EXPECT_EQ(!frame->cbDefaultRoute->isHidden(), c.defaultRoute);
        EXPECT_EQ(TabShown(frame->tsL2TP), c.firstL2TP);
        EXPECT_EQ(TabShown(frame->tsL2TP2), c.secondL2TP);
        EXPECT_FALSE(TabShown(frame->tsAddress));
        EXPECT_FALSE(TabShown(frame->tsDHCP));
        if (c.version == 6) {
            frame->pcInterface->setCurrentWidget(frame->tsL2TP);
            Picture(host.get(), "dialup-l2tp.png");
        }
        TearDown();
    }
}

TEST_F(DialupFrameTest, EachTypeShowsItsPage)
{
    Open(5);
    // The pages are given as member pointers, resolved against the current frame in the loop
    // below.
    const struct {
        const char* name;
        QWidget* TfrmDialupConfiguration::*page;
        const char* field;
    } cases[] = {
        {"adsl", &TfrmDialupConfiguration::tsPPPoE, "out"},
        {"spare", &TfrmDialupConfiguration::tsPPTP, "10.0.0.138"},
        {"standby", &TfrmDialupConfiguration::tsPPP, "0123456789"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Show(c.name);
        // Goes through all four type pages, so the test also fails when a page of another type
        // stays visible.
        for (QWidget* page : {frame->tsPPPoE, frame->tsPPTP, frame->tsPPP, frame->tsL2TP})
            EXPECT_EQ(TabShown(page), page == frame->*c.page);
    }
    Show("adsl");
    EXPECT_EQ(frame->cbInterface->currentText(), "out");
    EXPECT_EQ(frame->edService->text(), "fast");
    EXPECT_EQ(frame->edPassword->echoMode(), QLineEdit::Password);
    EXPECT_EQ(frame->edPassword->text(), "isp-secret");
    // The mode ddial in kNetwork is shown as the permanent one.
    EXPECT_TRUE(frame->rbPermanent->isChecked());
    frame->pcInterface->setCurrentWidget(frame->tsGeneral);
    Picture(host.get(), "dialup-general.png");
    // A backup link shows its mode, not to be changed.
    Show("standby");
    EXPECT_TRUE(frame->rbPermanent->isChecked());
    EXPECT_FALSE(frame->gbMode->isEnabled());
    EXPECT_EQ(frame->cbStatus->currentText(), "Backup");
    // Showing one dial-up after another sends nothing to the appliance.
    EXPECT_EQ(ReceivedSince(mark), std::vector<std::string>{});
}

TEST_F(DialupFrameTest, OnlyOneDialupIsOnWithoutSeveralActiveOnes)
{
    // Answering no leaves both as loaded, spare "off" and adsl "on". Answering yes gives spare the
    // frame's own spelling "On" and turns adsl "off".
    const struct {
        const char* name;
        bool yes;
        const char* spare;
        const char* adsl;
    } cases[] = {{"no", false, "off", "on"}, {"yes", true, "On", "off"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Open(5);
        TDialup& spare = Show("spare");
        // Has to exist before the signal below, since the question is asked while that is handled.
        TMessageBoxAnswers boxes(c.yes);
        frame->cbStatus->setCurrentIndex(0);
        // setCurrentIndex does not emit activated, which Qt keeps for a choice by the user, so the
        // test emits it itself.
        emit frame->cbStatus->activated(0);
        sessiontest::RunEvents(30);
        EXPECT_EQ(boxes.texts, std::vector<QString>{"If you want to enable this dialup, it will disable all other "
                                                    "enabled dialup (as adsl).Do you want to continue?"});
        EXPECT_EQ(spare.DialStatus, c.spare);
        // After a no, the list has to go back from entry 0 to the one for "off", not just leave
        // the dial-up unchanged.
        EXPECT_EQ(frame->cbStatus->currentIndex(), DialupStatusToComboboxIndex(c.spare));
        auto* adsl = static_cast<TDialup*>(session->GetNetworkConfig().Interfaces().FindByName("adsl"));
        EXPECT_EQ(adsl->DialStatus, c.adsl);
        EXPECT_EQ(changes.back(), "spare");
        TearDown();
    }
}

TEST_F(DialupFrameTest, TheL2TPServersComeWithTheRoutesThatReachThem)
{
    Open(6);
    TDialup& tunnel = Show("tunnel");
    // Version 6 uses the page reached through frame->L2TP. The reference is valid as long as the
    // frame is.
    TL2TPPage& p = frame->L2TP;
    EXPECT_EQ(p.bLNS->Object()->GetName(), "lns1");
    // The route's gateway names no object: the button shows the name and the dial-up keeps it.
    EXPECT_EQ(p.bRouter->Object(), nullptr);
    // The name from the route serves as the button's caption, so a gateway without an object is
    // neither lost nor shown as empty.
    EXPECT_EQ(p.bRouter->DefaultCaption(), "gw9");
    EXPECT_EQ(tunnel.L2TPRouter, "gw9");
    // Comes from the route of lns1, whose Interface is dmz; the backup's "out" below comes from
    // the route of lns2 in the same way.
    EXPECT_EQ(p.cbLNSInterface->currentText(), "dmz");
    EXPECT_EQ(tunnel.L2TPInterface, "dmz");
    EXPECT_TRUE(p.gbBackup->isChecked());
    EXPECT_EQ(p.bBackupRouter->Object()->GetName(), "gw1");
    EXPECT_EQ(tunnel.L2TPBackupInterface, "out");
    EXPECT_EQ(p.edSecret->echoMode(), QLineEdit::Password);
    EXPECT_TRUE(p.edSecret->isEnabled());
    EXPECT_EQ(p.seRedialTimeout->value(), 5);
    EXPECT_EQ(p.seRedialCount->value(), 3);
    EXPECT_TRUE(frame->gbDynamicDns->isHidden());
    // Without Hidden AVP and challenge authentication the secret cannot be typed.
    p.cbHiddenAVP->click();
    // kNetwork turns Hidden AVP on, so this first click turns it off, and with challenge
    // authentication off as well the field locks. Either of the two is enough to unlock it, as the
    // next click shows.
    EXPECT_FALSE(p.edSecret->isEnabled());
    EXPECT_FALSE(tunnel.L2TPHiddenAVP);
    p.cbChallengeAuth->click();
    EXPECT_TRUE(p.edSecret->isEnabled());
    EXPECT_TRUE(tunnel.L2TPChallengeAuth);
    // Clearing the backup box empties the backup; checking it again takes what the buttons show.
    p.gbBackup->setChecked(false);
    // setChecked emits toggled but not clicked, so the user's click is emitted by hand, here and
    // below.
    emit p.gbBackup->clicked(false);
    EXPECT_EQ(tunnel.L2TPBackupServer, "");
    EXPECT_EQ(tunnel.L2TPBackupRouter, "");
    EXPECT_EQ(tunnel.L2TPBackupInterface, "");
    // With both buttons emptied, checking the box again cannot bring lns2 back. The interface list
    // still shows out, so that is the one value that returns.
    p.bBackupLNS->SetObject(nullptr);
    p.bBackupRouter->SetObject(nullptr);
    p.gbBackup->setChecked(true);
    emit p.gbBackup->clicked(true);
    EXPECT_EQ(tunnel.L2TPBackupServer, "");
    EXPECT_EQ(tunnel.L2TPBackupInterface, "out");
    // A server chosen in the objects window.
    frame->SelectObjects = [this](TFWObjectV2Select& request) {
        request.Objects = {session->GetObjectList().FindObjectOfKinds("lns2", KindSet({fwoHOST}))};
        return true;
    };
    p.bLNS->Click();
    EXPECT_EQ(tunnel.L2TPServer, "lns2");
    // The edits change only the dial-up in memory; no command has gone out for them.
    EXPECT_EQ(ReceivedSince(mark), std::vector<std::string>{});
}

} // namespace
