// The tunnel editor on an emulated appliance: opening a slot, the pages
// shown and committed, the send in its two steps and what stops it.

#include "firewall/modules/Vpn/src/FVPNWiz.h"
#include "firewall/modules/Vpn/src/VpnExports.h"
#include "firewall/modules/Vpn/src/tests/VpnEditorFixture.h"
#include "firewall/modules/src/rules/OSlotCmd.h"

#include "firewall/modules/Vpn/src/FVPNSlotProp.h"

#include "compo/ZELKeyButton.h"
#include "compo/ZELObjectBtn.h"
#include "compo/tests/MessageBoxAnswers.h"
#include "compo/tests/ProgramLanguage.h"
#include "compo/tests/TestApp.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QTabWidget>
#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTreeWidget>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace vpntest {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

// The tree as indented captions.
std::vector<std::string> TreeLines(QTreeWidget* tree)
{
    std::vector<std::string> lines;
    // The lambda calls itself for the children, so it needs a named std::function captured by
    // reference.
    std::function<void(QTreeWidgetItem*, int)> walk = [&](QTreeWidgetItem* item, int depth) {
        // Two blanks stand for one level: a policy at depth 2 is listed as "    Policy  1". A
        // missing icon adds a suffix, so comparing captions also checks that the items have
        // pictures.
        lines.push_back(std::string(static_cast<size_t>(depth) * 2, ' ') + item->text(0).toStdString() +
                        (item->icon(0).isNull() ? " (no picture)" : ""));
        for (int i = 0; i < item->childCount(); ++i)
            walk(item->child(i), depth + 1);
    };
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        walk(tree->topLevelItem(i), 0);
    return lines;
}

// Puts the header in front of the section's lines, so that a whole section can be compared, order
// included, with a list written as in the slot.
std::vector<std::string> SectionLines(TBTreeSections& slot, const std::string& section)
{
    std::vector<std::string> lines = {"[" + section + "]"};
    for (const std::string& line : slot.ReadSectionLines(section))
        lines.push_back(line);
    return lines;
}

TEST_F(VpnEditorTest, EditSlotOpensTheSlotsTreeAndNameBeforeAnyChange)
{
    Start();
    bool shown = false;
    // The answer is armed before EditSlot() is called, since that call returns only once the
    // window is closed. The shown flag proves that the checks inside really ran.
    AnswerNextModal([&](QWidget* modal) {
        auto* form = dynamic_cast<TVPNDynForm*>(modal);
        ASSERT_NE(form, nullptr);
        shown = true;
        EXPECT_EQ(form->windowTitle().toStdString(), "IPSec VPN Tunnels configuration");
        EXPECT_EQ(form->eFilename->text().toStdString(), "Branches");
        EXPECT_EQ(form->eComment->text().toStdString(), "all offices");
        // The first three tunnels have both phases. The manual and the unencrypted one have no
        // proposal sections in the slot, and their policy hangs directly below the tunnel.
        EXPECT_THAT(TreeLines(form->TreeViewVPN),
                    ElementsAre("Paris", "  Authentication (Phase 1)", "    Proposal  1", "  Key exchange (Phase 2)",
                                "    Policy  1", "Lyon", "  Authentication (Phase 1)", "    Proposal  1",
                                "  Key exchange (Phase 2)", "    Policy  1", "Nantes", "  Authentication (Phase 1)",
                                "    Proposal  1", "  Key exchange (Phase 2)", "    Policy  1", "Bordeaux",
                                "  Policy  1", "Voice priority", "  Policy  1"));
        EXPECT_EQ(form->pcPages->currentWidget(), form->TsTunnel) << "the first tunnel's page";
        EXPECT_EQ(form->lbRealName->text().toStdString(), "Paris");
        form->bCancel->click();
    });
    std::string name = "kept", comment = "kept";
    // A cancelled edit returns false and must leave the caller's strings alone, which is why they
    // start with a text of their own.
    EXPECT_FALSE(EditSlot(session.get(), &name, &comment, 3, nullptr, 0));
    EXPECT_TRUE(shown);
    EXPECT_EQ(name, "kept");
    // The download brings the slot's lines, while the list is what supplies the name and comment
    // shown above.
    EXPECT_THAT(ReceivedStartingWith("CONFIG SLOT"),
                ElementsAre("CONFIG SLOT DOWNLOAD type=vpn config=3", "CONFIG SLOT LIST type=vpn"));
    EXPECT_THAT(ReceivedStartingWith("CONFIG SLOT UPLOAD"), IsEmpty());
}

// The appliance names its slots in the page's bytes: the name and the
// comment show as it holds them.
TEST_F(VpnEditorTest, TheSlotsNameAndCommentShowAsTheApplianceHoldsThem)
{
    std::string area = SlotsArea(kSlotLines);
    // These are single Windows-1252 bytes: e8 is è and 80 is the euro sign. The counts 13 and 19
    // are the lengths of the replaced texts, so the rest of the area keeps its place.
    area.replace(area.find("name=Branches"), 13, "name=Si\xe8ge \x80");
    area.replace(area.find("comment=all offices"), 19, "comment=Ch\xe2teau");
    // This slots.txt comes behind the fixture's own and takes its place.
    Start(9, kSlotLines, {}, kAlgorithms, {{"slots.txt", area}});
    bool shown = false;
    AnswerNextModal([&](QWidget* modal) {
        auto* form = dynamic_cast<TVPNDynForm*>(modal);
        ASSERT_NE(form, nullptr);
        shown = true;
        EXPECT_EQ(form->eFilename->text(), QString::fromUtf8("Siège €"));
        EXPECT_EQ(form->eComment->text(), QString::fromUtf8("Château"));
        form->bCancel->click();
    });
    std::string name, comment;
    EXPECT_FALSE(EditSlot(session.get(), &name, &comment, 3, nullptr, 0));
    EXPECT_TRUE(shown);
}

TEST_F(VpnEditorTest, GivenLinesOrNoSlotNumberReadNoSlotFromTheAppliance)
{
    Start();
    TStringList given;
    given.SetTextStr(SlotText());
    struct Case {
        const char* entry;
        int slot;
        TStringList* lines;
        int tunnels;
    };
    // The first row has neither number nor lines and leads to the wizard. The second has a slot
    // number too, but the given lines take precedence, so slot 3 is not downloaded.
    const Case cases[] = {{"no slot number", -1, nullptr, 0}, {"the slot's lines given", 3, &given, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        mark = Received().size();
        // Starting at -1 makes a window that never opened differ from both expected counts, 0 and
        // 5.
        int tunnels = -1;
        std::string name;
        // An empty slot starts with the tunnel wizard; cancelling it closes
        // the editor.
        AnswerNextModal([&](QWidget* modal) {
            if (auto* wizard = dynamic_cast<TforVPNWizard*>(modal)) {
                tunnels = 0;
                wizard->bCancel->click();
                return;
            }
            auto* form = dynamic_cast<TVPNDynForm*>(modal);
            ASSERT_NE(form, nullptr);
            tunnels = form->TreeViewVPN->topLevelItemCount();
            name = form->eFilename->text().toStdString();
            form->bCancel->click();
        });
        std::string slotName, comment;
        EXPECT_FALSE(EditSlot(session.get(), &slotName, &comment, c.slot, c.lines, 0));
        EXPECT_EQ(tunnels, c.tunnels);
        EXPECT_EQ(name, "") << "no slot list was read";
        // rfind() with position 0 matches at the very start only, so this is a prefix test. Other
        // commands, such as those loading the editor's data, are allowed.
        for (const std::string& command : Since())
            EXPECT_EQ(command.rfind("CONFIG SLOT", 0), std::string::npos) << command;
    }
}

TEST_F(VpnEditorTest, AFailedDownloadIsShownOnceAndOpensNoEditor)
{
    Start();
    // Both settings are tried because the failure could be reported by the session as well as by
    // the caller. The user must see one box either way.
    for (const bool errorMessages : {false, true}) {
        SCOPED_TRACE(errorMessages ? "the session shows command errors" : "the session keeps them quiet");
        if (errorMessages)
            session->EnableErrorMessages(true);
        else
            session->DisableErrorMessages();
        // The recorded boxes and messages carry over from one pass to the next, so they are
        // emptied before the count is checked.
        ui.boxes.clear();
        ui.messages.clear();
        TMessageBoxAnswers boxes;
        std::string name, comment;
        // The store holds slot 3 alone, so asking for slot 7 makes the download fail.
        EXPECT_FALSE(EditSlot(session.get(), &name, &comment, 7, nullptr, 0));
        EXPECT_THAT(boxes.texts, IsEmpty()) << "no editor";
        ASSERT_EQ(ui.boxes.size(), 1u);
        EXPECT_THAT(ui.boxes[0].text, HasSubstr("No slot 7"));
        EXPECT_THAT(ui.messages, IsEmpty());
        // Whatever EditSlot() does to the setting while it reads the slot, it has to put back the
        // value it found, on failure too.
        EXPECT_EQ(session->ErrorMessagesEnabled(), errorMessages) << "the session's setting is kept";
    }
    EXPECT_THAT(ReceivedStartingWith("CONFIG DOWNLOAD"), IsEmpty()) << "nothing of the editor was loaded";
}

// In English and in a translation of its captions and of its check modes
// (Windows-1252 text): the slot's values are read back from the model, never
// from a translated caption.
TEST_F(VpnEditorTest, EveryPageShownAndCommittedUnchangedKeepsTheText)
{
    Start();
    // The cast gives both entries the type const char*, without which the list's type could not be
    // deduced. The literals are split after \xe9 where the next letter is a hex digit: in
    // "R\xe9clamer" the escape would swallow the c.
    for (const char* pairs :
         {static_cast<const char*>(nullptr),
          "VPNDynForm::cbCheckmode::Items=Strict,Claim,Exact,Obey\r\nStricte,R\xe9""clamer,Exacte,Ob\xe9ir\r\n"
          "VPNDynForm::cbDpdMode::Items=Passive,Low,High,Manual\r\nPassif,Faible,Fort,Manuel\r\n"
          "VPNDynForm::lbRealName::Caption=Paris\r\nParis (tunnel)\r\n"
          "Application::ResourceString::Message=Check mode:\r\nMode de contr\xf4le :\r\n"}) {
        SCOPED_TRACE(pairs ? "in French" : "in English");
        // The language is set before the editor is built, so the form is created with the
        // translated captions.
        const TProgramLanguage language(pairs);
        auto form = OpenEditor();
        form->show();
        if (pairs) {
            const QList<QLabel*> labels = form->findChildren<QLabel*>();
            EXPECT_TRUE(std::any_of(labels.begin(), labels.end(),
                                    [](const QLabel* l) { return l->text() == QString::fromUtf8("Mode de contrôle :"); }))
                << "a caption without a name";
            // Entry 1 now reads Réclamer, yet tunnel 1 must still be written with CheckMode=Claim.
            // The comparison of the whole text below would catch a translated word in the slot.
            EXPECT_EQ(form->cbCheckmode->itemText(1), QString::fromUtf8("Réclamer"));
        }
        TMessageBoxAnswers boxes;
        struct Case {
            const char* kind;
            int tunnel, proposals, policies;
        };
        // A count of 0 skips the proposal loop for the manual and the unencrypted tunnel, which
        // have no phase 1 section.
        const Case cases[] = {
            {"pre-shared keys, main mode", 1, 1, 1}, {"pre-shared keys, aggressive mode", 2, 1, 1},
            {"certificates", 3, 1, 1},                {"manual keys", 4, 0, 1},
            {"no encryption", 5, 0, 1},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.kind);
            form->ShowTunnelPage(c.tunnel);
            EXPECT_TRUE(form->CommitTunnelPage(c.tunnel));
            for (int m = 1; m <= c.proposals; ++m) {
                form->ShowProposalPage(c.tunnel, m);
                EXPECT_TRUE(form->CommitProposalPage(c.tunnel, m));
            }
            for (int m = 1; m <= c.policies; ++m) {
                form->ShowPolicyPage(c.tunnel, m);
                EXPECT_TRUE(form->CommitPolicyPage(c.tunnel, m));
            }
        }
        // Each rebuilt section went behind the others, in the slot's own order.
        EXPECT_EQ(form->Working().GetText(false), SlotText());
        EXPECT_THAT(boxes.texts, IsEmpty());
        // The commits rewrote the sections, but with equal content, and that must not count as a
        // change.
        EXPECT_FALSE(form->IsModified());
        // Showing and committing the manual policy passes its keys through the page's key buttons.
        // The stored key has to come back unaltered.
        EXPECT_EQ(form->StaticKeys().Find("S3_T4_P1_AUTH")->Key, kAuthKey);
        EXPECT_THAT(Since(), IsEmpty()) << "nothing is sent while pages are edited";
    }
}

TEST_F(VpnEditorTest, EachEditWritesItsKeyInTheSlotsOrder)
{
    Start();
    // Tells which page the edit is made on, and so which pair of show and commit calls the loop
    // uses.
    enum Page { Tunnel, Proposal, Policy };
    struct Case {
        const char* edit;
        Page page;
        int tunnel;
        std::function<void(TVPNDynForm&)> change;
        std::string section;
        std::vector<std::string> lines;
    };
    // Entry 0 is the section header, so the lifetime is at 4, the check mode at 5, the responder
    // flag at 6 and the state at 11. A line added here shifts the positions used in the rows
    // below.
    const std::vector<std::string> paris = {"[Tunnel_1]",      "Name=Paris",      "Method=PSK",
                                            "Mode=MAIN",       "Lifetime=3600",   "CheckMode=Claim",
                                            "ResponderOnly=0", "AdvancedMode=0",  "dpd_mode=passive",
                                            "Src=Firewall_lan", "Peer=gw",      "State=1"};
    // Takes the lines by value and returns the altered copy, so paris stays whole for the next
    // row.
    const auto with = [](std::vector<std::string> lines, size_t at, const std::string& line, bool replace) {
        if (replace)
            lines[at] = line;
        else
            lines.insert(lines.begin() + static_cast<long>(at), line);
        return lines;
    };
    // Each row gives the complete section expected, so a key written in the wrong place fails as
    // well. Minutes become seconds: 90 is stored as 5400. Strength boxes follow the algorithm
    // list: aes runs from 128 to 256 in steps of 64, so index 2 is 256 and gives Enc=1/256.
    const Case cases[] = {
        {"lifetime 90 minutes", Tunnel, 1, [](TVPNDynForm& f) { f.edLifetimeMin->setText("90"); }, "Tunnel_1",
         with(paris, 4, "Lifetime=5400", true)},
        {"check mode", Tunnel, 1, [](TVPNDynForm& f) { f.cbCheckmode->setCurrentIndex(3); }, "Tunnel_1",
         with(paris, 5, "CheckMode=Obey", true)},
        {"tunnel switched off", Tunnel, 1, [](TVPNDynForm& f) { f.cbTunnelState->setChecked(false); }, "Tunnel_1",
         with(paris, 11, "State=0", true)},
        {"responder only", Tunnel, 1, [](TVPNDynForm& f) { f.cbResponderOnly->setChecked(true); }, "Tunnel_1",
         with(paris, 6, "ResponderOnly=1", true)},
        {"dead peer detection by hand", Tunnel, 1,
         [](TVPNDynForm& f) {
             // Manual detection adds three lines that the other modes do not write. The delay is
             // set here; retry and maxfail are left alone and come out as 3.
             f.cbDpdMode->setCurrentIndex(3);
             f.udDpdDelay->setValue(30);
         },
         "Tunnel_1",
         {"[Tunnel_1]", "Name=Paris", "Method=PSK", "Mode=MAIN", "Lifetime=3600", "CheckMode=Claim", "ResponderOnly=0",
          "AdvancedMode=0", "dpd_mode=manual", "dpd_delay=30", "dpd_retry=3", "dpd_maxfail=3", "Src=Firewall_lan",
          "Peer=gw", "State=1"}},
        {"aggressive mode with a domain identity", Tunnel, 1,
         [](TVPNDynForm& f) {
             // QComboBox emits activated only for a choice made by the user, so after
             // setCurrentIndex() the signal is raised by hand to run what depends on it.
             f.cbNEG->setCurrentIndex(1);
             f.cbNEG->activated(1);
             f.edIDParam->setText("paris.example.org");
         },
         "Tunnel_1",
         {"[Tunnel_1]", "Name=Paris", "Method=PSK", "Mode=AGGRESSIVE", "Fqdn=paris.example.org", "Lifetime=3600",
          "CheckMode=Claim", "ResponderOnly=0", "AdvancedMode=0", "dpd_mode=passive", "Src=Firewall_lan", "Peer=gw",
          "State=1"}},
        {"an address identity without the advanced mode", Tunnel, 2,
         [](TVPNDynForm& f) {
             // Tunnel 2 has AdvancedMode=0. The address typed in is then not written, and the
             // former domain is dropped too, which leaves "Fqdn=" empty.
             f.cbIDType->setCurrentIndex(2);
             f.cbIDType->activated(2);
             f.edIDParam->setEnabled(true);
             f.edIDParam->setText("192.0.2.7");
         },
         "Tunnel_2",
         {"[Tunnel_2]", "Name=Lyon", "Method=PSK", "Mode=AGGRESSIVE", "Fqdn=", "Lifetime=7200", "CheckMode=Strict",
          "ResponderOnly=1", "AdvancedMode=0", "dpd_mode=manual", "dpd_delay=20", "dpd_retry=4", "dpd_maxfail=5",
          "Src=Firewall_dmz", "Peer=web", "State=1"}},
        {"the key group of aggressive mode", Tunnel, 2, [](TVPNDynForm& f) { f.cbPFS_Auth->setCurrentIndex(3); },
         "Tunnel_2_1_1", {"[Tunnel_2_1_1]", "Dh=14", "Hash=0/128", "Enc=2/192"}},
        {"no peer certificate", Tunnel, 3,
         [](TVPNDynForm& f) { f.bmPeerCert->setText(QString("<Choose a certificate>")); }, "Tunnel_3",
         {"[Tunnel_3]", "Name=Nantes", "Method=PKI", "Cert=fw_cert", "PrivKey=fw_cert_privkey", "PeerCert=",
          "Mode=MAIN", "Lifetime=3600", "CheckMode=Exact", "ResponderOnly=1", "SendCert=1", "SendCR=0",
          "AdvancedMode=1", "dpd_mode=low", "Src=Firewall_br", "Peer=any", "State=0"}},
        {"hash algorithm", Proposal, 1,
         [](TVPNDynForm& f) {
             // Only the algorithm is chosen here. The strength in Hash=2/256 follows from the
             // list, where entry 2, hmac-sha256, has 256 as its single strength.
             f.cbHashAlgo->setCurrentIndex(2);
             f.cbHashAlgo->activated(2);
         },
         "Tunnel_1_1_1", {"[Tunnel_1_1_1]", "Dh=2", "Hash=2/256", "Enc=1/128"}},
        {"encryption strength", Proposal, 1, [](TVPNDynForm& f) { f.cbEncAlgoStr->setCurrentIndex(2); },
         "Tunnel_1_1_1", {"[Tunnel_1_1_1]", "Dh=2", "Hash=1/160", "Enc=1/256"}},
        {"key group", Proposal, 1, [](TVPNDynForm& f) { f.cbKeyGroup->setCurrentIndex(4); }, "Tunnel_1_1_1",
         {"[Tunnel_1_1_1]", "Dh=15", "Hash=1/160", "Enc=1/128"}},
        {"no forward secrecy", Policy, 1, [](TVPNDynForm& f) { f.cbPFS->setCurrentIndex(0); }, "Tunnel_1_2_1",
         {"[Tunnel_1_2_1]", "Mode=ESP,TUNNEL", "Auth=2/256,1/160", "Enc=1/256", "Dh=", "Lifetime=3600", "Src=lan",
          "Dst=web", "keepalive=0"}},
        {"an authentication switched off", Policy, 1,
         [](TVPNDynForm& f) { f.GrAuthentication->topLevelItem(0)->setText(1, "Off"); }, "Tunnel_1_2_1",
         {"[Tunnel_1_2_1]", "Mode=ESP,TUNNEL", "Auth=1/160", "Enc=1/256", "Dh=2", "Lifetime=3600", "Src=lan",
          "Dst=web", "keepalive=0"}},
        {"a protocol instead of keep-alive", Policy, 1, [](TVPNDynForm& f) { f.cbProto->setCurrentIndex(2); },
         "Tunnel_1_2_1",
         {"[Tunnel_1_2_1]", "Mode=ESP,TUNNEL", "Auth=2/256,1/160", "Enc=1/256", "Dh=2", "Lifetime=3600", "Src=lan",
          "Dst=web", "Proto=UDP"}},
        {"keep-alive instead of a protocol, foreign key kept", Policy, 2,
         [](TVPNDynForm& f) {
             // Proto and keepalive replace one another in the section: Proto=TCP goes and
             // keepalive=300 takes its place. Priority, which no edit here touches, must survive
             // the rewrite at the head of the section.
             f.cbProto->setCurrentIndex(0);
             f.cbProto->activated(0);
             f.cboxKeepAlive->setChecked(true);
             f.cbKeepAlive->setCurrentIndex(4);
         },
         "Tunnel_2_2_1",
         {"[Tunnel_2_2_1]", "Priority=high", "Mode=ESP,TUNNEL", "Auth=1/160", "Enc=3/128", "Dh=", "Lifetime=1800",
          "Src=lan", "Dst=servers", "keepalive=300"}},
        {"the SA lifetime", Policy, 3, [](TVPNDynForm& f) { f.edSALifeTime->setValue(90); }, "Tunnel_3_2_1",
         {"[Tunnel_3_2_1]", "Mode=ESP,TUNNEL", "Auth=0/128", "Enc=1/128", "Dh=14", "Lifetime=5400", "Src=any",
          "Dst=lan", "keepalive=60"}},
        {"the incoming SPI of a manual policy", Policy, 4, [](TVPNDynForm& f) { f.NeEsp->setValue(400); },
         "Tunnel_4_2_1",
         {"[Tunnel_4_2_1]", "AuthKey=S3_T4_P1_AUTH", "EncKey=S3_T4_P1_ENC", "Mode=ESP,TUNNEL", "Spiin=400",
          "Spiout=301", "Auth=1/160", "Enc=2/192", "Src=web", "Dst=gw", "keepalive=0"}},
        {"any protocol for an unencrypted tunnel", Policy, 5, [](TVPNDynForm& f) { f.cbProto->setCurrentIndex(0); },
         "Tunnel_5_2_1", {"[Tunnel_5_2_1]", "Mode=ESP,TUNNEL", "Src=gw", "Dst=web"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.edit);
        // A new editor for each row keeps the edits from adding up, so the expected lines can
        // start from the fixture's slot.
        auto form = OpenEditor();
        TMessageBoxAnswers boxes;
        const int n = c.tunnel;
        form->ShowTunnelPage(n);
        if (c.page == Tunnel) {
            c.change(*form);
            ASSERT_TRUE(form->CommitTunnelPage(n));
        } else if (c.page == Proposal) {
            form->ShowProposalPage(n, 1);
            c.change(*form);
            ASSERT_TRUE(form->CommitProposalPage(n, 1));
        } else {
            form->ShowPolicyPage(n, 1);
            c.change(*form);
            ASSERT_TRUE(form->CommitPolicyPage(n, 1));
        }
        // For the aggressive mode key group the section checked is not the tunnel's own:
        // committing the tunnel page of tunnel 2 also writes Dh=14 into Tunnel_2_1_1.
        EXPECT_THAT(SectionLines(form->Working(), c.section), ElementsAreArray(c.lines));
        EXPECT_THAT(boxes.texts, IsEmpty());
        EXPECT_TRUE(form->IsModified());
    }
}

TEST_F(VpnEditorTest, AFailingCommitLeavesTheSectionAsItWas)
{
    Start();
    // One editor serves all the faults. That works because a refused commit must leave the slot's
    // text untouched, so the next row finds the original again.
    auto form = OpenEditor();
    TMessageBoxAnswers boxes;
    struct Case {
        const char* fault;
        int tunnel;
        bool policy;
        std::function<void(TVPNDynForm&)> change;
        const char* message;
    };
    // The faults are built from the slot's values. Tunnel 4 has 300 as its incoming SPI and 301 as
    // its outgoing one, so setting the other field to 300 makes them equal. Its encryption needs
    // 192 bits, or 24 bytes, and "short" has 5.
    const Case cases[] = {
        {"no hash strength", 1, false, [](TVPNDynForm& f) { f.cbHashAlgoStr->setCurrentIndex(-1); },
         "Error in the hash strength"},
        {"no key group", 1, false, [](TVPNDynForm& f) { f.cbKeyGroup->setCurrentIndex(-1); }, "Invalid key group"},
        {"equal SPIs", 4, true, [](TVPNDynForm& f) { f.edEsp_bidir->setValue(300); },
         "SPI ( in data ) and SPI ( out data ) must be different"},
        {"a short key", 4, true, [](TVPNDynForm& f) { f.btKeyEnc->Key.SetPassword("short"); },
         "Size of encryption key is wrong!"},
        {"no authentication", 1, true,
         [](TVPNDynForm& f) {
             // The policy starts with two authentications, 2/256 and 1/160, so the loop turns off
             // every row of the grid to be sure that none remains.
             for (int i = 0; i < f.GrAuthentication->topLevelItemCount(); ++i)
                 f.GrAuthentication->topLevelItem(i)->setText(1, "Off");
         },
         "No authentification algorithm selected!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        boxes.texts.clear();
        // Showing the pages again fills the fields from the text and clears away the faulty values
        // left by the previous row.
        form->ShowTunnelPage(c.tunnel);
        if (c.policy)
            form->ShowPolicyPage(c.tunnel, 1);
        else
            form->ShowProposalPage(c.tunnel, 1);
        c.change(*form);
        EXPECT_FALSE(c.policy ? form->CommitPolicyPage(c.tunnel, 1) : form->CommitProposalPage(c.tunnel, 1));
        EXPECT_THAT(boxes.texts, ElementsAre(QString(c.message)));
        // The whole slot is compared, not just the section concerned, so a commit that removed or
        // moved something before failing would be noticed.
        EXPECT_EQ(form->Working().GetText(false), SlotText());
    }
}

TEST_F(VpnEditorTest, SendUploadsTheKeysFirstThenTheSlot)
{
    Start();
    // Logging is switched on for the last two checks, which look for key material in the log.
    EnableDebugLog();
    // 48 hex digits are 24 bytes, the length that Enc=2/192 asks for, so the policy page accepts
    // the key.
    const std::string newKey = "0123456789abcdef0123456789abcdef0123456789abcdef";
    std::string uploaded;
    AnswerNextModal([&](QWidget* modal) {
        auto* form = dynamic_cast<TVPNDynForm*>(modal);
        ASSERT_NE(form, nullptr);
        // Set inside the answer, after EditSlot() has read the slot and the editor's data, so
        // Since() holds the commands of the send alone.
        mark = Received().size();
        // Item 3 is the fourth tunnel, Bordeaux, and its first child is the manual policy.
        // Selecting it brings up the page whose encryption key is changed next.
        form->TreeViewVPN->setCurrentItem(form->TreeViewVPN->topLevelItem(3)->child(0));
        // The authentication key is left as it is, and so a single CONFIG KEY ADD is expected
        // below.
        form->btKeyEnc->Key.SetPasswordHex(newKey);
        form->eComment->setText("offices and roaming");
        TMessageBoxAnswers boxes(true, true);
        form->bOKClick();
        EXPECT_THAT(boxes.texts, ElementsAre(QString("Confirm the sending of informations?")));
        // The text is copied here because the form belongs to EditSlot() and cannot be relied on
        // after that call returns.
        uploaded = form->Working().GetText(false);
    });
    std::string name, comment;
    EXPECT_TRUE(EditSlot(session.get(), &name, &comment, 3, nullptr, 0));
    // The order is part of the check. The slot refers to its keys by name, so they are stored
    // first, and a refused key can still stop the upload.
    EXPECT_THAT(Since(), ElementsAre("CONFIG KEY ADD type=static name=S3_T4_P1_ENC key=0x" + newKey,
                                     "CONFIG SLOT UPLOAD type=vpn config=3 name=\"Branches\" comment=\"offices and roaming\""));
    TSlotCmd slotCmd(session.get(), kScopeLocal);
    TStringList stored;
    // The slot is downloaded again, so the comparison is with what the appliance stored and not
    // with what the editor believes it sent.
    ASSERT_TRUE(slotCmd.DownloadSlotByKind(TSlotKind::Vpn, 3, kScopeLocal, stored));
    EXPECT_EQ(stored.Text() + "\r\n", uploaded) << "the appliance holds the slot as sent, but its last empty line";
    // The new key went out in clear within a command, as seen above, but the debug log must not
    // repeat it, nor the key that was left unchanged.
    EXPECT_THAT(DebugLogText(), Not(HasSubstr(newKey)));
    EXPECT_THAT(DebugLogText(), Not(HasSubstr(kAuthKey)));
}

TEST_F(VpnEditorTest, ARefusedKeyLeavesTheSlotUnsent)
{
    Start();
    session->EnableErrorMessages(true); // as the session pool leaves a session
    auto form = OpenEditor();
    // The key is put straight into the list, past the checks of the policy page. It still has 40
    // characters, so the length fits and the two letters z are what the appliance refuses.
    form->StaticKeys().Add("S3_T4_P1_AUTH", "zz112233445566778899aabbccddeeff01234567");
    TMessageBoxAnswers boxes;
    form->bOKClick();
    EXPECT_THAT(Since(), ElementsAre("CONFIG KEY ADD type=static name=S3_T4_P1_AUTH "
                                     "key=0xzz112233445566778899aabbccddeeff01234567"))
        << "no upload of the slot";
    EXPECT_THAT(boxes.texts, ElementsAre(QString("Confirm the sending of informations?")));
    // The confirmation is recorded in boxes.texts and the refusal in ui.boxes. Exactly one entry
    // here means that the error is not reported twice, although the session shows errors itself.
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_THAT(ui.boxes[0].text, HasSubstr("Invalid static key"));
    // QDialog::Accepted is 1, so a result of 0 shows that the refused send did not accept the
    // form.
    EXPECT_EQ(form->result(), 0) << "the editor stays open";
}

TEST_F(VpnEditorTest, SendRefusesAnEmptySlotName)
{
    Start();
    auto form = OpenEditor();
    // Blank names are refused, and so is the word EMPTY in any of these spellings: letter case and
    // surrounding blanks make no difference.
    for (const char* name : {"", "   ", "EMPTY", " empty ", "Empty"}) {
        SCOPED_TRACE(name);
        TMessageBoxAnswers boxes;
        form->eFilename->setText(name);
        form->bOKClick();
        // This is the sole message, so the name is checked before the confirmation is asked for.
        EXPECT_THAT(boxes.texts, ElementsAre(QString("Please modify the filename")));
    }
    // Checked after the loop, so it covers all five attempts.
    EXPECT_THAT(Since(), IsEmpty());
    EXPECT_TRUE(IsValidSlotFileName("Branches"));
}

TEST_F(VpnEditorTest, CancelAsksOnlyWhenTheSlotReallyChanged)
{
    Start();
    struct Case {
        const char* change;
        std::function<void(TBTreeSections&)> edit;
        bool asked;
    };
    // The second row turns vpn.lyon.example into "VPN. Lyon.example". The comparison ignores
    // letter case and blanks, so this is no change worth asking about, while an added key, another
    // value or a missing section is.
    const Case cases[] = {
        {"nothing", [](TBTreeSections&) {}, false},
        {"letter case and blanks only", [](TBTreeSections& s) { s.WriteString("Tunnel_2", "Fqdn", "VPN. Lyon.example"); },
         false},
        {"a key added", [](TBTreeSections& s) { s.WriteString("Global", "UseOldSA", "1"); }, true},
        {"a value changed", [](TBTreeSections& s) { s.WriteString("Tunnel_5_2_1", "Dst", "gw"); }, true},
        {"a section removed", [](TBTreeSections& s) { s.EraseSection("Tunnel_3_1_1"); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        auto form = OpenEditor();
        // The working text is edited directly, without a page, so the question has to come from
        // comparing the texts and not from a field having been touched.
        c.edit(form->Working());
        form->show();
        // The false makes the box answer No, which means staying in the editor.
        TMessageBoxAnswers boxes(false);
        form->bCancel->click();
        EXPECT_EQ(boxes.texts.size(), c.asked ? 1u : 0u);
        // Without a question the editor closes at once. With one, the No leaves it open, so
        // visibility must equal the asked flag.
        EXPECT_EQ(form->isVisible(), c.asked) << "a No keeps the editor open";
    }
}

// With VPN_PICTURES set, the editor's pages and its dialogs are saved there
// as PNG files, filled from the shipped slot.
TEST_F(VpnEditorTest, ThePagesRenderWithTheSlotsData)
{
    // Without the variable the test is skipped before an appliance is started, so ordinary runs
    // write no files.
    const char* folder = std::getenv("VPN_PICTURES");
    if (!folder)
        GTEST_SKIP() << "VPN_PICTURES names no folder";
    Start();
    auto form = OpenEditor();
    form->show();
    // Pending events are handled first, so that layout and painting are up to date when the window
    // is grabbed.
    const auto save = [&](QWidget* window, const char* name) {
        QApplication::processEvents();
        ASSERT_TRUE(window->grab().save(QDir(folder).filePath(name), "PNG")) << name;
    };
    // Walks down the tree by child positions counted from 0: top 0 with path {1, 0} is Paris, its
    // key exchange, then its first policy. The page calls count tunnels from 1, so select(1, {})
    // goes with ShowTunnelPage(2).
    const auto select = [&](int top, std::initializer_list<int> path) {
        QTreeWidgetItem* item = form->TreeViewVPN->topLevelItem(top);
        for (int child : path)
            item = item->child(child);
        form->TreeViewVPN->setCurrentItem(item);
    };
    select(1, {});
    form->ShowTunnelPage(2);
    save(form.get(), "vpn-editor-tunnel.png");
    // The tunnel page of Lyon is still showing, so this picture differs from the one before by the
    // advanced settings.
    form->bAdvanced->click();
    save(form.get(), "vpn-editor-advanced.png");
    select(2, {});
    form->ShowTunnelPage(3);
    save(form.get(), "vpn-editor-certificates.png");
    select(0, {0, 0});
    form->ShowTunnelPage(1);
    form->ShowProposalPage(1, 1);
    save(form.get(), "vpn-editor-proposal.png");
    select(0, {1, 0});
    form->ShowPolicyPage(1, 1);
    // Both tabs belong to the same policy page, so it is filled once and the tab is switched
    // between the two pictures.
    form->pcPhase2->setCurrentWidget(form->ts_Phase2AuthAlgo);
    save(form.get(), "vpn-editor-policy-authentication.png");
    form->pcPhase2->setCurrentWidget(form->ts_Phase2General);
    save(form.get(), "vpn-editor-policy.png");
    select(3, {0});
    form->ShowTunnelPage(4);
    form->ShowPolicyPage(4, 1);
    save(form.get(), "vpn-editor-manual-policy.png");
    select(4, {});
    form->ShowTunnelPage(5);
    save(form.get(), "vpn-editor-no-encryption.png");
    // The properties window gets a small slot of its own with its options set, since the fixture's
    // [Global] section holds little more than the tunnel list.
    TBTreeSections slot;
    slot.LoadFromText("[Global]\r\nDumpCA=1\r\nDumpCRL=1\r\nDumpProg=6/hour\r\nInternalPeers=1\r\n");
    TforVPNSlotProperties properties(session.get(), slot);
    // The fields are filled from the slot before the window is shown and grabbed.
    properties.LoadFromSlot();
    properties.show();
    properties.adjustSize();
    save(&properties, "vpn-slot-properties.png");
    TZELKeyItem key;
    key.SetPasswordHex(kEncKey);
    // kEncKey has 48 hex digits, which are 24 bytes, so the forced length agrees with the key
    // being shown.
    key.ForcedLength = 24;
    TZELKeyForm keyWindow(key, kfASCII);
    keyWindow.show();
    keyWindow.adjustSize();
    save(&keyWindow, "vpn-key-window.png");
}

} // namespace
} // namespace vpntest
