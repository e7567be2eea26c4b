// The SSL VPN window against the emulator: what each command version shows,
// the export's directory check, the check of the whole configuration before
// Send, the server and profile pages writing into the configuration, the
// add presets, deletion, and leaving without sending.

#include "firewall/modules/XVpn/src/FXvpnConfiguration.h"
#include "firewall/modules/XVpn/src/FxvpnWizLaunchApplication.h"
#include "firewall/modules/XVpn/src/UInputNewName.h"
#include "firewall/modules/XVpn/src/tests/XvpnFixture.h"

#include "compo/ClicLabel.h"
#include "compo/GroupBoxEx.h"
#include "compo/TavrikEdit.h"
#include "compo/ZELIPEdit.h"
#include "compo/ZELObjectBtn.h"
#include "compo/ZelInputQuery.h"
#include "compo/tests/MessageBoxAnswers.h"
#include "compo/tests/ProgramLanguage.h"
#include "compo/tests/TestApp.h"
#include "firewall/modules/src/bind/IXvpn.h"
#include "firewall/modules/src/model/OFWObjectV2List.h"
#include "firewall/modules/src/model/OFWObjectV2Select.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QTreeWidget>

#include <cstdlib>
#include <functional>

namespace {

// Runs the window on an emulated appliance and checks both its widgets and the command lines that
// reach the appliance. Open starts the appliance, binds the session, loads the form and empties
// the record of received lines, so a later XvpnSent shows what the test itself caused. Tests then
// edit either the widgets or the configuration behind them, and press Send through bOK. A modal
// window blocks its caller, so its answer is armed before the call that opens it. Loops over
// several cases put back the fixture's state by hand between two appliances.
class XvpnWindowTest : public xvpntest::XvpnTest {
protected:
    void SetUp() override { TestApp(); }
    // The returned reference is good until the form is reset or Open runs again, because each call
    // replaces the form. A failed load is recorded as a test failure but does not stop the test.
    TforXvpnConfiguration& Open(int version, const char* xvpn = xvpntest::kXvpn)
    {
        StartXvpnAppliance(version, "", xvpn);
        form = std::make_unique<TforXvpnConfiguration>();
        form->BindSession(session.get());
        TMessageBoxAnswers boxes;
        EXPECT_TRUE(form->LoadConfiguration()) << Trace();
        loadMessages = boxes.texts;
        // Throws away the lines that the load itself caused, otherwise the tests that expect an
        // exact list, or no lines, would see them too.
        Sent();
        return *form;
    }
    // The SSL VPN lines received since the last look (the object base's reads aside).
    std::vector<std::string> XvpnSent()
    {
        std::vector<std::string> lines;
        // With position 0, rfind can match only at the start of the line, so a line that has these
        // words further on is not taken.
        for (const std::string& line : Sent())
            if (line.rfind("CONFIG XVPN", 0) == 0)
                lines.push_back(line);
        return lines;
    }
    // Reads the top level only: the servers and profiles are child nodes and do not show up in the
    // list.
    static std::vector<std::string> Rubrics(TforXvpnConfiguration& f)
    {
        std::vector<std::string> texts;
        for (int i = 0; i < f.tvRubrik->topLevelItemCount(); ++i)
            texts.push_back(f.tvRubrik->topLevelItem(i)->text(0).toStdString());
        return texts;
    }
    // Puts text, order, visibility and enabled state into one comparable list: hidden actions are
    // left out, and a disabled one reads, for example, "Http server (off)".
    static std::vector<std::string> AddItems(TforXvpnConfiguration& f)
    {
        std::vector<std::string> items;
        for (QAction* action : f.pmAdd->actions())
            if (action->isVisible())
                items.push_back(action->text().toStdString() + (action->isEnabled() ? "" : " (off)"));
        return items;
    }
    // Answers the next name input with name (other windows are left to their answers).
    static void NameNext(const char* name)
    {
        // The handler serves one modal, so when another window comes first NameNext arms itself
        // again for the one after it. Only the pointer is captured, so the name must outlive the
        // wait; the tests pass string literals.
        AnswerNextModal([name](QWidget* modal) {
            auto* input = dynamic_cast<TFInputNewName*>(modal);
            if (!input) {
                NameNext(name);
                return;
            }
            input->edNewName->setText(name);
            input->bOK->click();
        });
    }
    std::unique_ptr<TforXvpnConfiguration> form;
    std::vector<QString> loadMessages;
};

// Goes through the versions where the window changes shape. Version 2 has no profiles and no
// scripts, version 5 adds both together with a first OWA preset, and versions 6 and 7 change the
// list of presets further.
TEST_F(XvpnWindowTest, EachVersionShowsItsRubricsAndAddMenu)
{
    struct Case {
        int version;
        std::vector<std::string> rubrics, items;
        bool profileGroup, scripts;
    };
    const std::vector<std::string> withProfiles = {
        "Global", "Advanced", "Servers - Web access", "Servers - Full access", "Profiles"};
    const Case cases[] = {
        {2, {"Global", "Advanced", "Servers - Web access", "Servers - Full access"},
            {"Http server", "Other server"}, false, false},
        {5, withProfiles, {"Http server", "Http server - OWA 2003", "Other server", "Profile"}, true, true},
        {6, withProfiles,
            {"Http server", "Http server - OWA 2003", "Http server - OWA 2007", "Other server", "Other server - Citrix",
                "Profile"},
            true, true},
        {7, withProfiles,
            {"Http server", "Http server - OWA 2003 premium", "Http server - OWA 2007 premium",
                "Http server - Lotus domino", "Other server", "Other server - Citrix", "Profile"},
            true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        TforXvpnConfiguration& f = Open(c.version);
        EXPECT_EQ(f.windowTitle(), "SSL VPN configuration");
        EXPECT_EQ(Rubrics(f), c.rubrics);
        EXPECT_EQ(AddItems(f), c.items);
        EXPECT_EQ(f.nodeHttpServers->childCount(), 2);
        EXPECT_EQ(f.nodeOtherServers->childCount(), 2);
        // The form is never shown here, so isVisible would be false for every child widget.
        // isHidden tells whether the widget itself was hidden on purpose.
        EXPECT_EQ(!f.gbProfileInfo->isHidden(), c.profileGroup);
        EXPECT_EQ(!f.gbeStartStopAdvandedApplication->isHidden(), c.scripts);
        // Of the four versions tested only 5 lies in the range 3 to 5, so the box must be there
        // for 5 and hidden for 2, 6 and 7.
        EXPECT_EQ(!f.cbDisableNegociateAndNtlm->isHidden(), c.version >= 3 && c.version <= 5);
        EXPECT_TRUE(f.bOK->isEnabled());
        EXPECT_EQ(f.pcDetails->currentWidget(), f.tsglobal);
        if (c.version != 2) {
            EXPECT_EQ(f.cbXvpnAccessAction->currentText(), "Default");
            EXPECT_EQ(f.cbDefaultProfile->currentText(), "staff");
            EXPECT_EQ(f.neOnLaunchApplet->text(), "start x");
        }
        // The form is bound to the session, so it goes before TearDown. The framework calls
        // TearDown once more after the test body, so it has to bear a second run.
        form.reset();
        TearDown();
    }
}

TEST_F(XvpnWindowTest, TheAddMenuFollowsTheLimits)
{
    std::string xvpn = xvpntest::kXvpn;
    // The 13 is the length of "HttpServer=64". The limit becomes 2, which the two web servers of
    // the configuration already reach, so the web presets go off while full access servers and
    // profiles can still be added. Should the fixture's text change, find gives npos and replace
    // throws.
    xvpn.replace(xvpn.find("HttpServer=64"), 13, "HttpServer=2");
    TforXvpnConfiguration& f = Open(7, xvpn.c_str());
    f.RefreshAddMenu();
    EXPECT_EQ(AddItems(f),
        (std::vector<std::string>{"Http server (off)", "Http server - OWA 2003 premium (off)",
            "Http server - OWA 2007 premium (off)", "Http server - Lotus domino (off)", "Other server",
            "Other server - Citrix", "Profile"}));
}

TEST_F(XvpnWindowTest, TheExportNeedsAUsableDirectory)
{
    struct Case {
        const char* what;
        const char* directory;
        bool opens;
    };
    const Case cases[] = {
        {"no directory", "[directory]\nkind=internal\nState=0\no=corp\n", false},
        {"check fails", "[directory]\nkind=internal\nState=1\no=corp\n[check]\noutcome=refused\n", false},
        {"usable", xvpntest::kDirectory, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StartXvpnAppliance(7, "", xvpntest::kXvpn, c.directory);
        bool opened = false;
        TMessageBoxAnswers boxes(true, true);
        // The returned pointer is kept because in the refused cases no window comes to use up the
        // handler, which then has to be removed by hand.
        QPointer<QTimer> close = AnswerNextModal([&](QWidget* modal) {
            auto* window = dynamic_cast<TforXvpnConfiguration*>(modal);
            if (!window)
                return;
            opened = true;
            // Edits the session's configuration itself, not a widget, so the check further down
            // proves that leaving restores the data and not just the display.
            window->Config().HttpServers[0]->Link = "edited";
            window->DisableCancelConfirmation();
            window->bCancel->click();
        });
        // The result is false both when the window is refused and when it is left without Send, so
        // opened is needed to tell the two apart.
        EXPECT_FALSE(TforXvpnConfiguration::XvpnConfiguration(session.get()));
        EXPECT_EQ(opened, c.opens);
        if (c.opens) {
            EXPECT_EQ(session->GetXVpnConfig().HttpServers[0]->Link, "Intranet of the head office")
                << "leaving without Send takes the appliance's state back";
        } else {
            // A handler left waiting would fire on the next case's window and write to an opened
            // variable that no longer exists. If the timer is already gone the QPointer is null,
            // and deleting null does nothing.
            delete close.data();
            EXPECT_EQ(boxes.texts, std::vector<QString>{"You must have a valid LDAP to manage XVPN."});
            // A null Snapshot shows that the directory is checked before the configuration is
            // read.
            EXPECT_EQ(session->GetXVpnConfig().Snapshot, nullptr) << "nothing was read";
        }
        TearDown();
    }
}

// Closes the SSL VPN window when it shows, with its title in title; other windows are left to their answers.
void CloseXvpnWindow(QString& title)
{
    // Recognises the window by its object name and arms itself again when another one comes first.
    // The title is captured by reference, so the caller's string must live until the window has
    // closed.
    AnswerNextModal([&title](QWidget* modal) {
        if (modal->objectName() != "forXvpnConfiguration") {
            CloseXvpnWindow(title);
            return;
        }
        title = modal->windowTitle();
        modal->close();
    });
}

TEST_F(XvpnWindowTest, TheExportOpensThroughTheModulesBinding)
{
    StartXvpnAppliance(2);
    TMessageBoxAnswers boxes(true, true);
    QString title;
    CloseXvpnWindow(title);
    EXPECT_FALSE(IXvpn::XvpnConfiguration(session.get())) << "closed without Send";
    EXPECT_EQ(title, "SSL VPN configuration");
    EXPECT_EQ(boxes.texts, std::vector<QString>{"XVPN can not be actived if Authentication is not set"})
        << "version 2 asks no directory; its older authentication settings are off";
    // Closing without Send still leaves a loaded configuration in the session: the snapshot and
    // both web servers are there, unlike after a refused directory.
    EXPECT_NE(session->GetXVpnConfig().Snapshot, nullptr);
    EXPECT_EQ(session->GetXVpnConfig().HttpServers.size(), 2u);
}

TEST_F(XvpnWindowTest, WithoutAuthenticationTheActivationBoxesAreOff)
{
    StartXvpnAppliance(7, "", xvpntest::kXvpn, xvpntest::kDirectory, "[interface 0]\nstate=off\n[interface 1]\nstate=off\n");
    // Open has no parameter for the authentication settings, so the form is built here in the same
    // order: bind the session first, then load. Missing authentication is not a load failure: the
    // load succeeds, shows one message and leaves the activation box disabled.
    TforXvpnConfiguration f;
    f.BindSession(session.get());
    TMessageBoxAnswers boxes;
    ASSERT_TRUE(f.LoadConfiguration());
    EXPECT_EQ(boxes.texts, std::vector<QString>{"XVPN can not be actived if Authentication is not set"});
    EXPECT_FALSE(f.cbServerHttp->isEnabled());
}

TEST_F(XvpnWindowTest, SendChecksTheWholeConfigurationFirst)
{
    struct Case {
        const char* what;
        int version;
        std::function<void(TforXvpnConfiguration&)> edit;
        std::vector<QString> messages;
        const char* selected; // the node shown afterwards
        const char* language = nullptr; // the program's translation pairs
    };
    const Case cases[] = {
        {"web access without server", 7,
            [](TforXvpnConfiguration& f) {
                // Servers and tree nodes are matched by index, so both lists are emptied together;
                // otherwise nodes would remain without a server behind them.
                f.Config().HttpServers.clear();
                f.HttpServerNodes.clear();
            },
            {"You must have at least one server in your configuration"}, "Global"},
        {"default action without profile", 7, [](TforXvpnConfiguration& f) { f.cbDefaultProfile->setCurrentIndex(-1); },
            {"You must select a valid profile for default"}, "Global"},
        // The actions in French: the default action is the list's third entry, whatever it reads.
        {"default action without profile, in French", 7,
            [](TforXvpnConfiguration& f) { f.cbDefaultProfile->setCurrentIndex(-1); },
            {"You must select a valid profile for default"}, "Global",
            "forXvpnConfiguration::cbXvpnAccessAction::Items=Pass,Block,Default\r\nAccepter,Bloquer,\"Par defaut\"\r\n"},
        {"no link", 7, [](TforXvpnConfiguration& f) { f.Config().HttpServers[1]->Link.clear(); },
            {"Web server mail: You must fill the portail link"}, "mail"},
        {"unknown host", 7, [](TforXvpnConfiguration& f) { f.Config().HttpServers[0]->Host = "gone"; },
            {"Web server intranet: You must choose an object for the server"}, "intranet"},
        {"no port", 7, [](TforXvpnConfiguration& f) { f.Config().OtherServers[1]->Port.clear(); },
            {"Full access server ssh: You must choose an object for the port"}, "ssh"},
        {"same listening port, version 2", 2, [](TforXvpnConfiguration& f) { f.Config().OtherServers[1]->ClientPort = 11220; },
            {"Full access server rdp: The listening port is already in use.\n"
             "Full access server ssh: The listening port is already in use."},
            "rdp"},
        {"every failure at once", 7,
            [](TforXvpnConfiguration& f) {
                f.cbDefaultProfile->setCurrentIndex(-1);
                f.Config().HttpServers[0]->Link.clear();
                // A name that matches no object is reported in the same words as an empty field:
                // the "no port" case clears the port and this one sets an unknown name.
                f.Config().HttpServers[0]->Port = "gone";
                f.Config().OtherServers[0]->Host.clear();
            },
            {"You must select a valid profile for default\n"
             "Web server intranet: You must fill the portail link\n"
             "Web server intranet: You must choose an object for the port\n"
             "Full access server rdp: You must choose an object for the server"},
            "Global"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Has to exist before Open builds the form, since the texts are already translated when
        // the form is checked below. It lasts until the end of this round, so the next case starts
        // with its own language.
        const TProgramLanguage language(c.language);
        TforXvpnConfiguration& f = Open(c.version);
        // Makes sure that the translation took effect; without it the French case would only
        // repeat the English one.
        if (c.language) {
            EXPECT_EQ(f.cbXvpnAccessAction->currentText(), "Par defaut");
        }
        c.edit(f);
        // Created after the edit, so it collects only the boxes that Send brings up.
        TMessageBoxAnswers boxes;
        f.bOK->click();
        // However many checks fail there is one box, with the failures joined by line breaks:
        // global settings first, then web servers, then full access servers.
        EXPECT_EQ(boxes.texts, c.messages);
        // The window moves to the node of the first failure. In the last case the default profile
        // comes first, so Global is shown although three server failures follow.
        EXPECT_EQ(f.tvRubrik->currentItem()->text(0).toStdString(), c.selected);
        // One failure holds back the whole configuration: not even the valid parts are sent.
        EXPECT_TRUE(XvpnSent().empty());
        form.reset();
        TearDown();
    }
}

TEST_F(XvpnWindowTest, SharedListeningPortsAreAskedAboutOnce)
{
    TforXvpnConfiguration& f = Open(6);
    // Gives ssh the port that rdp already uses. In version 2 the same clash is an error for both
    // servers and stops Send; in version 6 it only leads to a question.
    f.Config().OtherServers[1]->ClientPort = 11220;
    TMessageBoxAnswers boxes;
    // Holds the answer for the single expected box. With false the sending goes on, and the first
    // line carries the shared port 11220.
    boxes.script = {false};
    f.bOK->click();
    ASSERT_EQ(boxes.texts.size(), 1u);
    EXPECT_TRUE(boxes.texts[0].startsWith("Several full access services have the same client port defined."));
    EXPECT_EQ(XvpnSent().front(), "CONFIG XVPN SERVER OTHER UPDATE name=\"ssh\" host=\"web1\" port=\"ssh\" cport=11220 "
                              "script= citrix=0 chost=127.0.0.1");
}

TEST_F(XvpnWindowTest, ThePagesWriteIntoTheConfigurationAndSendSendsIt)
{
    TforXvpnConfiguration& f = Open(7);
    f.SelectNode(f.HttpServerNodes[0]);
    EXPECT_EQ(f.pcDetails->currentWidget(), f.tsServerHttp);
    EXPECT_EQ(f.lblSslVpnport->text(), "SSL VPN Port: 8001");
    EXPECT_EQ(f.tdxAlias->rowCount(), 2);
    EXPECT_EQ(f.lblUrlComplete->text(), "http://web1:80/portal/index.html");
    f.neLink->setText("Intranet");
    f.neUrl->setText("/owa");
    EXPECT_EQ(f.neUrl->text(), "owa");
    EXPECT_EQ(f.lblUrlComplete->text(), "http://web1:80/owa");
    // Stands in for the object picker, so no window opens: it hands back the host "mail" and
    // returns true as if the choice had been confirmed.
    f.SelectObjects = [&](TFWObjectV2Select& request) {
        EXPECT_EQ(request.ObjectKinds, skHosts);
        request.Objects = {session->GetObjectList().FindObjectAnyKind("mail")};
        return true;
    };
    f.ZelServerHttpHost->Click();
    // Comes after the host was changed, because the alias is taken from the host chosen at that
    // moment, here mail with 192.168.10.25.
    f.AddHostIptoAliasClick();
    EXPECT_EQ(f.Config().HttpServers[0]->Aliases.back()->Name, "192.168.10.25");

    f.SelectNode(f.OtherServerNodes[1]);
    EXPECT_EQ(f.pcDetails->currentWidget(), f.tsServerOther);
    EXPECT_EQ(f.neServerOtherListenningAdddress->GetIpAddress(), "127.0.0.1");
    f.neServerOtherCPort->setText("11230");
    f.cbCitrix->click();

    f.SelectNode(f.ProfileNodes[1]);
    // The page lists both web servers of the configuration, with check marks for those the profile
    // may use.
    EXPECT_EQ(f.lvProfileHttpServers->count(), 2);
    f.lvProfileOtherServers->item(0)->setCheckState(Qt::Checked);
    f.neProfileComment->setText("Visitors");
    f.cbXvpnAccessAction->setCurrentIndex(0);

    f.bOK->click();
    // Only what was changed is sent: mail, rdp and the first profile do not appear as updated
    // entries. The order counts as well: an alias follows the update of its server, and an
    // ACTIVATE closes the web servers, the full access servers, and finally the profiles together
    // with the access action.
    EXPECT_EQ(XvpnSent(),
        (std::vector<std::string>{
            "CONFIG XVPN SERVER HTTP UPDATE name=\"intranet\" host=\"mail\" link=\"Intranet\" url=\"owa\" port=\"http\" "
            "hidden=0 whitelisturls=\"\" OwaCompatibility=0 BasicAuth=0 Owa=0 lotus=0",
            "CONFIG XVPN SERVER HTTP ALIAS ADD name=\"intranet\" alias=\"192.168.10.25\"", "CONFIG XVPN ACTIVATE",
            "CONFIG XVPN SERVER OTHER UPDATE name=\"ssh\" host=\"web1\" port=\"ssh\" cport=11230 script= citrix=1 "
            "chost=127.0.0.1",
            "CONFIG XVPN ACTIVATE",
            "CONFIG XVPN PROFILE UPDATE \"cn=guests,ou=xvpn,o=corp\" TavrikXvpn-server-full \"rdp\"",
            "CONFIG XVPN PROFILE UPDATE \"cn=guests,ou=xvpn,o=corp\" description \"Visitors\"",
            "CONFIG XVPN ACCESS action=Pass", "CONFIG XVPN ACTIVATE"}));
    // Starts as true so that the check passes only if IsModified really writes false, which means
    // that Send has made the current state the new reference.
    bool modified = true;
    f.IsModified(modified);
    EXPECT_FALSE(modified);
}

TEST_F(XvpnWindowTest, TwentyFourAliasesAtMost)
{
    TforXvpnConfiguration& f = Open(7);
    TXVpnHttpServer& mail = *f.Config().HttpServers[1];
    // Fills the model before the node is selected, because the page takes its rows from the model
    // at that moment. 23 aliases leave room for exactly one more.
    for (int i = 0; i < 23; ++i)
        mail.Aliases.Add()->Name = "alias" + std::to_string(i);
    f.SelectNode(f.HttpServerNodes[1]);
    ASSERT_TRUE(f.bAdd->isEnabled());
    {
        TMessageBoxAnswers boxes(true, true);
        AnswerNextModal([](QWidget* modal) {
            auto* input = dynamic_cast<TdlgInputQuery*>(modal);
            // An ASSERT inside the handler leaves only the handler, not the test. The dialog would
            // then stay open without an answer.
            ASSERT_NE(input, nullptr);
            input->edValue->setText("alias0");
            input->btOK->click();
        });
        f.bAdd->click();
        // The refused duplicate adds nothing: the next alias brings the count from 23 to 24, not
        // to 25.
        EXPECT_EQ(boxes.texts, std::vector<QString>{"This alias already exists"});
    }
    AnswerNextModal([](QWidget* modal) {
        auto* input = dynamic_cast<TdlgInputQuery*>(modal);
        ASSERT_NE(input, nullptr);
        input->edValue->setText("webmail.corp");
        input->btOK->click();
    });
    f.bAdd->click();
    EXPECT_EQ(mail.Aliases.size(), 24u);
    EXPECT_EQ(f.tdxAlias->rowCount(), 24);
    EXPECT_FALSE(f.bAdd->isEnabled()) << "the 25th is refused";
}

TEST_F(XvpnWindowTest, TheWhiteListButtonTakesTheUrlGroupChosenInTheUrlModule)
{
    TforXvpnConfiguration& f = Open(7);
    f.SelectNode(f.HttpServerNodes[0]);
    // The button can be used only while the white list is switched on, so the box is ticked before
    // the click.
    f.gbeActiveWhiteList->CheckBox().SetChecked(true);
    ASSERT_TRUE(f.zelBtnServerWhiteList->isEnabled());
    QStringList offered;
    AnswerModalNamed("forUrlGroupSelect", [&](QWidget* picker) {
        auto* groups = picker->findChild<QTreeWidget*>("grUrlGroup");
        ASSERT_NE(groups, nullptr);
        for (int i = 0; i < groups->topLevelItemCount(); ++i)
            offered << groups->topLevelItem(i)->text(0);
        const QList<QTreeWidgetItem*> owa = groups->findItems("vpnssl_owa", Qt::MatchExactly);
        // Exactly one exact match is required before front is used, which would be invalid on an
        // empty list.
        ASSERT_EQ(owa.size(), 1);
        groups->setCurrentItem(owa.front());
        // The cast is unchecked and rests on the object name having picked the right window, a
        // TforBasic with its own bOK.
        static_cast<TforBasic*>(picker)->bOK->click();
    });
    f.zelBtnServerWhiteList->click();
    EXPECT_TRUE(offered.contains("vpnssl_owa")) << offered.join(", ").toStdString();
    EXPECT_EQ(f.Config().HttpServers[0]->WhiteListUrls, "vpnssl_owa");
    EXPECT_EQ(f.zelBtnServerWhiteList->text(), "vpnssl_owa");
    EXPECT_TRUE(f.zelBtnServerWhiteList->isEnabled());
}

TEST_F(XvpnWindowTest, AddPresetsAndDeletion)
{
    TforXvpnConfiguration& f = Open(5);
    {
        TMessageBoxAnswers boxes(true, true);
        // Armed before the trigger although the NTLM question comes first; the name input appears
        // only after that box has been answered.
        NameNext("webmail");
        f.miAddHttpServerOWA->trigger();
        ASSERT_EQ(boxes.texts.size(), 1u) << "the question comes first";
        EXPECT_TRUE(boxes.texts[0].startsWith("\"Disable Negotiate and NTLM authentication method\" will be activated"));
    }
    ASSERT_EQ(f.Config().HttpServers.size(), 3u);
    const TXVpnHttpServer& owa = *f.Config().HttpServers[2];
    EXPECT_EQ(owa.Url, "exchange");
    EXPECT_EQ(owa.WhiteListUrls, "vpnssl_owa");
    EXPECT_FALSE(owa.BasicAuth);
    EXPECT_TRUE(f.cbDisableNegociateAndNtlm->isChecked()) << "the portal-wide switch before version 6";
    EXPECT_EQ(f.tvRubrik->currentItem(), f.HttpServerNodes[2]);

    NameNext("vnc");
    f.miAddOtherServer->trigger();
    // The port is assigned without asking. It must differ from those in use, such as the 11220 of
    // rdp.
    EXPECT_EQ(f.Config().OtherServers.back()->ClientPort, 11222);
    {
        TMessageBoxAnswers boxes(true, true);
        NameNext("vnc");
        f.miAddOtherServer->trigger();
        EXPECT_EQ(boxes.texts, std::vector<QString>{"This server already exists"});
        // Two servers from the fixture and the first vnc make three, so the refused second vnc was
        // not added.
        EXPECT_EQ(f.Config().OtherServers.size(), 3u);
    }
    NameNext("vnc");
    f.miAddHttpServer->trigger();
    EXPECT_EQ(f.Config().HttpServers.back()->Name, "vnc") << "a web server may share a full-access server's name";
    NameNext("admins");
    f.miAddProfile->trigger();
    // The default list follows the profiles at once: the fixture's two and the new one.
    EXPECT_EQ(f.cbDefaultProfile->count(), 3);

    // Deleting a server takes its name out of every profile.
    f.SelectNode(f.HttpServerNodes[0]);
    {
        TMessageBoxAnswers boxes;
        f.btDelete->click();
        EXPECT_EQ(boxes.texts, std::vector<QString>{"Do you want to delete this server ?"});
    }
    // The servers behind the deleted one move up: mail was at index 1 and is now at 0, so indexes
    // taken before a deletion are no longer valid.
    EXPECT_EQ(f.Config().HttpServers[0]->Name, "mail");
    EXPECT_EQ(f.Config().Profiles[0]->HttpServers.GetNamesText(), "mail");
    EXPECT_EQ(f.Config().Profiles[1]->HttpServers.GetNamesText(), "");
    // The deleted node cannot stay selected, so the selection goes to its parent heading.
    EXPECT_EQ(f.tvRubrik->currentItem(), f.nodeHttpServers);
    // Deleting the default profile leaves the default list without selection.
    f.SelectNode(f.ProfileNodes[0]);
    {
        TMessageBoxAnswers boxes;
        f.btDelete->click();
    }
    // No other profile takes over as default. The empty choice is then caught by Send, whose first
    // message below asks for a valid profile.
    EXPECT_EQ(f.cbDefaultProfile->currentIndex(), -1);
    EXPECT_EQ(f.cbDefaultProfile->count(), 2);
    TMessageBoxAnswers boxes;
    f.bOK->click();
    ASSERT_EQ(boxes.texts.size(), 1u);
    // The preset filled in the path and the white list but neither link nor host, so webmail fails
    // on both. Only the beginning of the text is compared, which leaves room for later failures.
    EXPECT_TRUE(boxes.texts[0].startsWith("You must select a valid profile for default\n"
                                          "Web server webmail: You must fill the portail link\n"
                                          "Web server webmail: You must choose an object for the server\n"))
        << boxes.texts[0].toStdString();
}

// With XVPN_PICTURES set the pages, the wizard and the name input are saved
// there (scripts/render.sh xvpn).
TEST_F(XvpnWindowTest, TheTreeShowsThePageOfEachNode)
{
    TforXvpnConfiguration& f = Open(7);
    const char* folder = std::getenv("XVPN_PICTURES");
    if (folder)
        f.show();
    const std::pair<QTreeWidgetItem*, QWidget*> pages[] = {{f.nodeGlobal, f.tsglobal},
        {f.nodeAdvanced, f.tsGlobalAdvanced}, {f.HttpServerNodes[0], f.tsServerHttp},
        {f.OtherServerNodes[0], f.tsServerOther}, {f.ProfileNodes[0], f.tsProfile},
        {f.nodeHttpServers, f.tsServerHttpInfo}};
    // Must keep the order of pages, since both arrays are read with the same index.
    const char* files[] = {"xvpn-global.png", "xvpn-advanced.png", "xvpn-web-server.png", "xvpn-full-server.png",
        "xvpn-profile.png", "xvpn-web-info.png"};
    for (size_t i = 0; i < std::size(pages); ++i) {
        SCOPED_TRACE(files[i]);
        // Selects through the tree itself, as a user's click would, so the link from the tree to
        // the pages is tested too.
        f.tvRubrik->setCurrentItem(pages[i].first);
        EXPECT_EQ(f.pcDetails->currentWidget(), pages[i].second);
        // Deletion is offered only where one server or profile is selected, not on the global
        // pages or a heading.
        EXPECT_EQ(f.btDelete->isEnabled(), pages[i].second == f.tsServerHttp || pages[i].second == f.tsServerOther
                                               || pages[i].second == f.tsProfile);
        if (folder) {
            // Lets the pending layout and paint events run before the window is grabbed.
            QApplication::processEvents();
            EXPECT_TRUE(f.grab().save(QDir(folder).filePath(files[i]), "PNG"));
        }
    }
    // Without a folder the test ends after the page checks; the rest only produces pictures.
    if (!folder)
        return;
    TFWizLaunchApplication wizard;
    wizard.show();
    QApplication::processEvents();
    EXPECT_TRUE(wizard.grab().save(QDir(folder).filePath("xvpn-wizard-system.png"), "PNG"));
    wizard.operationSystems->button(lsLinux)->click();
    wizard.bNext->click();
    wizard.neApplicationName->setText("rdesktop");
    wizard.neXServerPath->setText("/usr/bin/xterm");
    for (const char* param : {"-u", "admin", "ts1.corp"}) {
        const int row = wizard.tdxParams->rowCount();
        // The row must exist first, because setItem has no effect on a row outside the table. The
        // table then owns the item.
        wizard.tdxParams->insertRow(row);
        wizard.tdxParams->setItem(row, 0, new QTableWidgetItem(param));
    }
    QApplication::processEvents();
    EXPECT_TRUE(wizard.grab().save(QDir(folder).filePath("xvpn-wizard-application.png"), "PNG"));
    TFInputNewName name;
    name.SetExtraChars({'+'});
    name.BuildInfoText();
    name.edNewName->setText("sales-staff");
    name.show();
    QApplication::processEvents();
    EXPECT_TRUE(name.grab().save(QDir(folder).filePath("xvpn-new-name.png"), "PNG"));
}

TEST(XvpnUrl, FoldingForThePortal)
{
    // Each input byte gives one output byte. Accented letters lose their accent, while spaces,
    // control characters and the punctuation of the second case become underscores; the characters
    // of the fourth case stay as they are. The first literal is split because the "e" after \xE9
    // would otherwise be read as another hex digit.
    const std::pair<const char*, const char*> cases[] = {
        {"Donn\xE9" "es \xE9t\xE9", "Donnees_ete"},
        {"a|b!c$d'e(f)g*h,i;j<k>l[m]n\"o", "a_b_c_d_e_f_g_h_i_j_k_l_m_n_o"},
        {"\xC0\xC7\xD1\xDD\x9F\xFF", "ACNYYy"},
        {"\xC6\xD8\xDF#%&+-./:=?@\\^_`{}~", "\xC6\xD8\xDF#%&+-./:=?@\\^_`{}~"},
        {"tab\there", "tab_here"},
    };
    for (const auto& [typed, folded] : cases)
        EXPECT_EQ(TforXvpnConfiguration::FoldUrl(typed), folded) << typed;
}

} // namespace
