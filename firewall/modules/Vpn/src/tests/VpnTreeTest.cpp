// The tunnel editor's tree on an emulated appliance: new tunnels from the
// wizard and their template, deleting, moving, duplicating and renaming
// with the sections, static keys and captions kept in step, the page left
// committed, and the page controls that fill other controls.

#include "firewall/modules/Vpn/src/FVPNSelectCert.h"
#include "firewall/modules/Vpn/src/FVPNWiz.h"
#include "firewall/modules/Vpn/src/tests/VpnEditorFixture.h"
#include "firewall/modules/src/rules/OSlotCmd.h"

#include "firewall/modules/src/model/OFWObjectV2List.h"
#include "firewall/modules/src/model/OFWObjectV2Select.h"

#include "compo/ZELObjectBtn.h"
#include "compo/ZelInfoZone.h"
#include "compo/ZelInputQuery.h"
#include "compo/tests/MessageBoxAnswers.h"
#include "compo/tests/TestApp.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTreeWidget>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

namespace vpntest {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;
using ::testing::Not;

// Two templates: an aggressive one with two proposals and a policy, and a
// main-mode one with one of each.
const std::string kTemplateFiles = kAlgorithmList + R"([vpntunnel]
line=[Global]
line=Tunnels=Tunnel_1,Tunnel_2
line=[Tunnel_1]
line=Name=Roaming users
line=Mode=AGGRESSIVE
line=Lifetime=7200
line=CheckMode=Strict
line=dpd_mode=manual
line=dpd_delay=10
line=dpd_retry=2
line=dpd_maxfail=4
line=[Tunnel_1_1_1]
line=Dh=2
line=Hash=1/160
line=Enc=1/128
line=[Tunnel_1_1_2]
line=Dh=5
line=Hash=2/256
line=Enc=1/256
line=[Tunnel_1_2_1]
line=Mode=ESP,TUNNEL
line=Auth=2/256,1/160
line=Enc=1/256,2/192
line=Dh=2
line=Lifetime=3600
line=[Tunnel_2]
line=Name=Sites
line=Mode=MAIN
line=Lifetime=3600
line=[Tunnel_2_1_1]
line=Dh=14
line=Hash=2/256
line=Enc=1/256
line=[Tunnel_2_2_1]
line=Mode=ESP,TUNNEL
line=Auth=1/160
line=Enc=1/128
line=Dh=14
line=Lifetime=1800
)";

// Empty lines are dropped because they mean nothing for the comparison; the order of the others is
// kept, so the tests check it too.
std::vector<std::string> Lines(TBTreeSections& slot, const std::string& section)
{
    std::vector<std::string> lines;
    for (const std::string& line : slot.ReadSectionLines(section))
        if (!line.empty())
            lines.push_back(line);
    return lines;
}

// Walks the tree from top to bottom, parents before children, and indents each caption by two
// spaces per level, so one flat list shows the nesting: a proposal under its phase group under its
// tunnel gets four.
std::vector<std::string> Captions(QTreeWidget* tree)
{
    std::vector<std::string> captions;
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        captions.push_back(std::string(static_cast<size_t>(2 * [](QTreeWidgetItem* i) {
                                           int d = 0;
                                           for (; i->parent(); i = i->parent())
                                               ++d;
                                           return d;
                                       }(*it)),
                                       ' ') +
                           (*it)->text(0).toStdString());
    return captions;
}

// The picture's number is kept as item data. The tests below meet 0 for a tunnel switched off, 2
// for one switched on and 3 for an anonymous one.
int Picture(QTreeWidgetItem* node)
{
    return node->data(0, Qt::UserRole).toInt();
}

// Three pre-shared key tunnels like the first one of the shipped slot, with
// the peers given.
std::vector<std::string> PskSlot(const std::vector<std::string>& peers)
{
    // The list of tunnels is fixed at three, so callers must give exactly three peers for the
    // sections to agree with it.
    std::vector<std::string> lines = {"[Global]", "Tunnels=Tunnel_1,Tunnel_2,Tunnel_3", ""};
    for (size_t i = 0; i < peers.size(); ++i) {
        const std::string n = std::to_string(i + 1);
        for (const std::string& line : std::vector<std::string>{"[Tunnel_" + n + "]", "Name=Site " + n, "Method=PSK", "Mode=MAIN", "Lifetime=3600", "CheckMode=Claim",
              std::string("ResponderOnly=") + (peers[i] == "any" ? "1" : "0"), "AdvancedMode=0", "dpd_mode=passive",
              "Src=Firewall_lan", "Peer=" + peers[i], "State=1", "", "[Tunnel_" + n + "_1_1]", "Dh=2", "Hash=1/160",
              "Enc=1/128", "", "[Tunnel_" + n + "_2_1]", "Mode=ESP,TUNNEL", "Auth=1/160", "Enc=1/256", "Dh=2",
              "Lifetime=3600", "Src=lan", "Dst=web", "keepalive=0", ""})
            lines.push_back(line);
    }
    return lines;
}

// Adds to the editor fixture a way to open a slot given as lines and short ways to reach objects
// and tunnels. The tests call Start before they use the session.
class VpnTreeTest : public VpnEditorTest {
protected:
    TFWObjectV2* Object(const char* name) { return session->GetObjectList().FindObjectAnyKind(name); }
    // Opens the editor on the given lines as slot 3, which is why key names below begin with S3.
    // Prepare runs the wizard on an empty slot and returns only when that is done, so a modal
    // answer must be armed before the call. The check is EXPECT, because ASSERT cannot be used in
    // a function that returns a value.
    std::unique_ptr<TVPNDynForm> OpenOn(const std::vector<std::string>& slot)
    {
        auto form = std::make_unique<TVPNDynForm>(session.get(), 3);
        TStringList text;
        for (const std::string& line : slot)
            text.Add(line);
        form->LoadSlot(text);
        form->SetSlotInfo("Branches", "all offices");
        EXPECT_TRUE(form->Prepare());
        mark = Received().size();
        return form;
    }
    static void Select(TVPNDynForm& form, QTreeWidgetItem* node) { form.TreeViewVPN->setCurrentItem(node); }
    static QTreeWidgetItem* Tunnel(TVPNDynForm& form, int n) { return form.TreeViewVPN->topLevelItem(n - 1); }
};

// Runs the wizard on an empty slot once per case and compares the sections, the tree and the page
// it leaves. Lines are compared in order, so a key written at another place fails too.
TEST_F(VpnTreeTest, AnEmptySlotStartsWithTheWizardAndTheTemplatesSections)
{
    struct Case {
        const char* what;
        // The method's radio button as a pointer to member, because the wizard exists only once
        // the editor opens it; null leaves the method to the choice of template.
        QRadioButton* TforVPNWizard::*method;
        const char* templateName;
        std::vector<std::string> tunnel;
        std::vector<std::pair<std::string, std::vector<std::string>>> items;
        std::vector<std::string> tree;
    };
    // An aggressive tunnel starts with a single blank as identity, to be filled in on the page.
    // With manual keys nothing is negotiated, so of Auth=2/256,1/160 only 2/256 is kept and the
    // tree shows no proposal. Bypass leaves the algorithm keys empty and the lifetime at 0.
    const Case cases[] = {
        {"pre-shared keys from the aggressive template",
         &TforVPNWizard::rbDynPSK,
         "Roaming users",
         {"Name=Rennes", "Method=PSK", "Mode=AGGRESSIVE", "Fqdn= ", "Lifetime=7200", "AdvancedMode=0",
          "CheckMode=Strict", "Src=LOCAL", "Peer=gw", "dpd_mode=manual", "dpd_delay=10", "dpd_retry=2",
          "dpd_maxfail=4", "State=1"},
         {{"Tunnel_1_1_1", {"Dh=2", "Hash=1/160", "Enc=1/128"}},
          {"Tunnel_1_1_2", {"Dh=5", "Hash=2/256", "Enc=1/256"}},
          {"Tunnel_1_2_1",
           {"Auth=2/256,1/160", "Enc=1/256,2/192", "Dh=2", "Mode=ESP,TUNNEL", "Lifetime=3600", "Src=lan",
            "Dst=web"}}},
         {"Rennes", "  Authentication (Phase 1)", "    Proposal  1", "    Proposal  2", "  Key exchange (Phase 2)",
          "    Policy  1"}},
        {"manual keys take the first algorithms",
         &TforVPNWizard::rbStatic,
         "Roaming users",
         {"Name=Rennes", "Method=MANUAL", "Src=LOCAL", "Peer=gw", "dpd_mode=manual", "dpd_delay=10", "dpd_retry=2",
          "dpd_maxfail=4", "State=1"},
         {{"Tunnel_1_2_1",
           {"Auth=2/256", "Enc=1/256", "Dh=2", "Mode=ESP,TUNNEL", "Lifetime=3600", "Src=lan", "Dst=web"}}},
         {"Rennes", "  Policy  1"}},
        {"bypass gives an unencrypted tunnel",
         nullptr,
         "Bypass",
         {"Name=Rennes", "Method=Noenc", "State=1"},
         {{"Tunnel_1_2_1", {"Auth=", "Enc=", "Dh=", "Mode=", "Lifetime=0", "Src=lan", "Dst=web"}}},
         {"Rennes", "  Policy  1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case needs an appliance of its own, so the fixture is torn down and started within
        // the test. This also runs before the first Start, and GoogleTest calls TearDown once more
        // at the end.
        TearDown();
        Start(9, {}, {}, kTemplateFiles);
        // The wizard's own choice of interface is remembered here and put in place of Src=LOCAL
        // before comparing, so the cases need not know the appliance's interfaces.
        std::string local;
        // Armed before the form is opened, since the wizard holds up Prepare until it is closed.
        AnswerNextModal([&](QWidget* modal) {
            auto* w = dynamic_cast<TforVPNWizard*>(modal);
            ASSERT_NE(w, nullptr);
            w->edTunnelName->setText("Rennes");
            w->cbTemplates->setCurrentIndex(w->cbTemplates->findText(c.templateName));
            TMessageBoxAnswers boxes(true, true);
            if (c.method)
                ((*w).*c.method)->click();
            local = w->cbInterfaces->currentText().toStdString();
            w->bPeer->SetObject(Object("gw"));
            w->bPeerSrc->SetObject(Object("lan"));
            w->bPeerDst->SetObject(Object("web"));
            for (int page = 0; page < 6 && w->isVisible(); ++page)
                w->bNext->click();
        });
        auto form = OpenOn({});
        std::vector<std::string> tunnel = c.tunnel;
        for (std::string& line : tunnel)
            if (line == "Src=LOCAL")
                line = "Src=" + local;
        EXPECT_EQ(form->eFilename->text(), "Rennes");
        EXPECT_EQ(form->Working().ReadString("Global", "Tunnels", ""), "Tunnel_1");
        EXPECT_THAT(Lines(form->Working(), "Tunnel_1"), ElementsAreArray(tunnel));
        for (const auto& [section, lines] : c.items)
            EXPECT_THAT(Lines(form->Working(), section), ElementsAreArray(lines)) << section;
        EXPECT_THAT(Captions(form->TreeViewVPN), ElementsAreArray(c.tree));
        EXPECT_EQ(form->pcPages->currentWidget(), form->TsTunnel);
    }
}

// OpenOn is not used because it expects Prepare to succeed; here a false result is wanted.
TEST_F(VpnTreeTest, ACancelledWizardOnAnEmptySlotClosesTheEditor)
{
    Start();
    AnswerNextModal([](QWidget* modal) {
        auto* w = dynamic_cast<TforVPNWizard*>(modal);
        ASSERT_NE(w, nullptr);
        w->bCancel->click();
    });
    auto form = std::make_unique<TVPNDynForm>(session.get(), 3);
    EXPECT_FALSE(form->Prepare());
}

TEST_F(VpnTreeTest, ANewAnonymousTunnelLeavesNoRoomForAnother)
{
    Start(9, PskSlot({"gw", "web", "gw"}), {}, kTemplateFiles);
    auto form = OpenOn(PskSlot({"gw", "web", "gw"}));
    bool allowed = false;
    int runs = 0;
    std::vector<QString> texts;
    // Makes one answer per wizard run. The flag is captured by value, because the handler runs
    // after this lambda has returned; the counter, the texts and the result are shared by
    // reference and outlive both runs.
    const auto answer = [&](bool any) {
        return [&, any](QWidget* modal) {
            auto* w = dynamic_cast<TforVPNWizard*>(modal);
            ASSERT_NE(w, nullptr);
            TMessageBoxAnswers boxes(true, true);
            // The notice is on view when a tunnel to any peer can no longer be added, so its
            // absence means allowed.
            allowed = !w->aizAnonymousTunnelallowed->isVisibleTo(w);
            w->edTunnelName->setText(QString("Nomads %1").arg(++runs));
            if (any) {
                ShowAnyObject(w->bPeer);
            } else {
                w->bPeer->SetObject(Object("gw"));
            }
            w->bPeerSrc->SetObject(Object("lan"));
            w->bPeerDst->SetObject(Object("web"));
            for (int page = 0; page < 6 && w->isVisible(); ++page)
                w->bNext->click();
            // A refused peer keeps the wizard open after all the clicks, and cancelling lets
            // btNewClick return.
            if (w->isVisible())
                w->bCancel->click();
            texts = boxes.texts;
        };
    };
    AnswerNextModal(answer(true));
    form->btNewClick();
    EXPECT_TRUE(allowed);
    EXPECT_EQ(form->AnonymousCount(), 1);
    EXPECT_EQ(Tunnel(*form, 4)->text(0), "Nomads 1");
    EXPECT_EQ(Picture(Tunnel(*form, 4)), 3);
    EXPECT_EQ(form->Working().ReadString("Tunnel_4", "ResponderOnly", ""), "1");
    EXPECT_EQ(form->edIDParam->text(), " ") << "the aggressive template's identity waits to be filled";
    form->edIDParam->setText("nomads.example");
    // Leaving the page of tunnel 4 is what commits the edited identity to the working slot.
    Select(*form, Tunnel(*form, 1));
    EXPECT_EQ(form->Working().ReadString("Tunnel_4", "Fqdn", ""), "nomads.example");
    AnswerNextModal(answer(true));
    form->btNewClick();
    EXPECT_FALSE(allowed) << "the wizard tells that no anonymous tunnel can be added";
    EXPECT_THAT(texts, Contains(QString("Anonymous tunnel is not allowed.")));
    EXPECT_EQ(form->TreeViewVPN->topLevelItemCount(), 4);
}

TEST_F(VpnTreeTest, DeletingATunnelRenumbersItsFollowersAndTheirKeys)
{
    Start();
    auto form = OpenEditor();
    // Tunnels 2 to 5 move down by one. Bordeaux goes from 4 to 3, so its keys must change from
    // S3_T4_P1 to S3_T3_P1 both in the policy and in the key list, or the policy would name a key
    // that is not there.
    form->DeleteTunnel(Tunnel(*form, 1), 1);
    TBTreeSections& w = form->Working();
    EXPECT_EQ(w.ReadString("Global", "Tunnels", ""), "Tunnel_1,Tunnel_2,Tunnel_3,Tunnel_4");
    EXPECT_EQ(w.ReadString("Tunnel_1", "Name", ""), "Lyon");
    EXPECT_EQ(w.ReadString("Tunnel_1_2_1", "Priority", ""), "high") << "the foreign line moves along";
    EXPECT_EQ(w.ReadString("Tunnel_3", "Name", ""), "Bordeaux");
    EXPECT_EQ(w.ReadString("Tunnel_3_2_1", "AuthKey", ""), "S3_T3_P1_AUTH");
    EXPECT_EQ(w.ReadString("Tunnel_3_2_1", "EncKey", ""), "S3_T3_P1_ENC");
    EXPECT_FALSE(w.SectionExists("Tunnel_5"));
    EXPECT_FALSE(w.SectionExists("Tunnel_5_2_1"));
    ASSERT_NE(form->StaticKeys().Find("S3_T3_P1_AUTH"), nullptr);
    EXPECT_EQ(form->StaticKeys().Find("S3_T3_P1_AUTH")->Key, kAuthKey);
    EXPECT_EQ(form->StaticKeys().Find("S3_T4_P1_AUTH"), nullptr);
    EXPECT_EQ(form->TreeViewVPN->currentItem(), Tunnel(*form, 1));
    EXPECT_EQ(form->lbRealName->text(), "Lyon");

    TMessageBoxAnswers boxes;
    form->bOKClick();
    EXPECT_THAT(boxes.texts, ElementsAre(QString("Confirm the sending of informations?")));
    TStaticKeyConfig stored;
    // Read back from the appliance into a fresh list, so this tests what was sent and not the
    // form's own copy.
    TStaticKeyCmd(session.get()).Load(stored);
    ASSERT_NE(stored.Find("S3_T3_P1_AUTH"), nullptr) << "the appliance's keys carry the names the slot uses";
    EXPECT_EQ(stored.Find("S3_T3_P1_AUTH")->Key, kAuthKey);
    EXPECT_EQ(stored.Find("S3_T3_P1_ENC")->Key, kEncKey);
    EXPECT_EQ(stored.Find("S3_T4_P1_AUTH"), nullptr);
}

TEST_F(VpnTreeTest, DeletingEveryTunnelLeavesTheEmptyPage)
{
    Start();
    auto form = OpenEditor();
    // Each click deletes the current tunnel and relies on the selection landing on another one;
    // the loop ends only if the clicks go on taking tunnels away.
    while (form->TreeViewVPN->topLevelItemCount() > 0)
        form->btDeleteClick();
    EXPECT_EQ(form->pcPages->currentWidget(), form->TsNull);
    EXPECT_FALSE(form->btDelete->isEnabled());
    EXPECT_FALSE(form->sbUp->isEnabled());
    EXPECT_FALSE(form->sbDown->isEnabled());
    // The default of a question mark tells an empty Tunnels key from a missing one.
    EXPECT_EQ(form->Working().ReadString("Global", "Tunnels", "?"), "");
    EXPECT_EQ(form->AnonymousCount(), 0);
    EXPECT_EQ(form->StaticKeys().Count(), 0);
}

TEST_F(VpnTreeTest, MembersAreFoundByTheirSectionNamesEvenAfterAGap)
{
    // The Dh=5 line must be in the shared list, as erasing at the end of a vector is undefined.
    std::vector<std::string> slot = kSlotLines;
    // Lyon's first proposal has no key group, and a second one follows it.
    slot.erase(std::find(slot.begin(), slot.end(), "Dh=5"));
    const auto policy = std::find(slot.begin(), slot.end(), "[Tunnel_2_2_1]");
    slot.insert(policy, {"[Tunnel_2_1_2]", "Dh=2", "Hash=1/160", "Enc=1/128", ""});
    Start(9, slot);
    auto form = OpenOn(slot);
    form->DeleteTunnel(Tunnel(*form, 1), 1);
    // A proposal without Dh is still a member: if the missing group ended the search, the second
    // proposal would stay behind as Tunnel_2_1_2.
    EXPECT_TRUE(form->Working().SectionExists("Tunnel_1_1_1"));
    EXPECT_EQ(form->Working().ReadString("Tunnel_1_1_2", "Enc", ""), "1/128");
    EXPECT_FALSE(form->Working().SectionExists("Tunnel_2_1_2"));
    // The copy goes before the anonymous tunnel, which stays last.
    Select(*form, Tunnel(*form, 1));
    form->PmforTreeViewDulpicateClick();
    // The copy is made as tunnel 5 and named after that number, then swaps with Nantes, which
    // stood at 2; the name stays Tunnel_5 although the section is now Tunnel_2.
    EXPECT_EQ(form->Working().ReadString("Tunnel_2", "Name", ""), "Tunnel_5");
    EXPECT_EQ(form->Working().ReadString("Tunnel_5", "Name", ""), "Nantes");
    EXPECT_TRUE(form->Working().SectionExists("Tunnel_2_1_1"));
    EXPECT_EQ(form->Working().ReadString("Tunnel_2_1_2", "Enc", ""), "1/128");
}

// New on a phase 1 node asks for a template. One proposal is there already and two are added,
// which makes the three needed to see followers move.
TEST_F(VpnTreeTest, DeletingAProposalRetitlesTheOnesAfterIt)
{
    Start(9, kSlotLines, {}, kTemplateFiles);
    auto form = OpenOn(kSlotLines);
    QTreeWidgetItem* phase1 = Tunnel(*form, 1)->child(0);
    Select(*form, phase1);
    for (int i = 0; i < 2; ++i) {
        AnswerNextModal([](QWidget* modal) {
            auto* choice = dynamic_cast<TforSelectTemplate*>(modal);
            ASSERT_NE(choice, nullptr);
            choice->bOK->click();
        });
        form->btNewClick();
    }
    ASSERT_EQ(phase1->childCount(), 3);
    // Marks the third proposal directly in the working slot. After the first is deleted, the mark
    // has to be in section 2 and section 3 has to be gone.
    form->Working().WriteString("Tunnel_1_1_3", "Enc", "2/192");
    form->DeleteProposal(phase1->child(0), 1);
    EXPECT_EQ(phase1->child(0)->text(0), "Proposal  1");
    EXPECT_EQ(phase1->child(1)->text(0), "Proposal  2");
    EXPECT_EQ(form->Working().ReadString("Tunnel_1_1_2", "Enc", ""), "2/192");
    EXPECT_FALSE(form->Working().SectionExists("Tunnel_1_1_3"));
}

TEST_F(VpnTreeTest, MovingSwapsSectionsKeysAndSelection)
{
    Start();
    struct Case {
        const char* what;
        int tunnel;
        void (TVPNDynForm::*move)();
        std::vector<std::pair<std::string, std::string>> names;
        std::vector<std::string> keys;
    };
    // The slot starts in the order Paris, Lyon, Nantes, Bordeaux, Voice priority. A move exchanges
    // two neighbours, and the first name of each case is the tunnel that moved, which the
    // selection check relies on.
    const Case cases[] = {
        {"Lyon up", 2, &TVPNDynForm::sbUpClick,
         {{"Tunnel_1", "Lyon"}, {"Tunnel_2", "Paris"}, {"Tunnel_3", "Nantes"}}, {"S3_T4_P1_AUTH", "S3_T4_P1_ENC"}},
        {"Bordeaux up", 4, &TVPNDynForm::sbUpClick, {{"Tunnel_3", "Bordeaux"}, {"Tunnel_4", "Nantes"}},
         {"S3_T3_P1_AUTH", "S3_T3_P1_ENC"}},
        {"Bordeaux down", 4, &TVPNDynForm::sbDownClick, {{"Tunnel_5", "Bordeaux"}, {"Tunnel_4", "Voice priority"}},
         {"S3_T5_P1_AUTH", "S3_T5_P1_ENC"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new form per case starts again from the stored slot, as no move is sent.
        auto form = OpenEditor();
        Select(*form, Tunnel(*form, c.tunnel));
        ((*form).*c.move)();
        for (const auto& [section, name] : c.names)
            EXPECT_EQ(form->Working().ReadString(section, "Name", ""), name) << section;
        EXPECT_EQ(form->Working().ReadString("Global", "Tunnels", ""), "Tunnel_1,Tunnel_2,Tunnel_3,Tunnel_4,Tunnel_5");
        // The digit after S3_T in the key name is the tunnel number, so this works for tunnels 1
        // to 9 only.
        const int bordeaux = c.keys[0][4] - '0';
        EXPECT_EQ(form->Working().ReadString(PolicySection(bordeaux, 1), "AuthKey", ""), c.keys[0]);
        EXPECT_EQ(form->Working().ReadString(PolicySection(bordeaux, 1), "EncKey", ""), c.keys[1]);
        for (const std::string& key : c.keys)
            EXPECT_NE(form->StaticKeys().Find(key), nullptr) << key;
        EXPECT_EQ(form->StaticKeys().Count(), 2);
        EXPECT_EQ(form->TreeViewVPN->currentItem()->text(0), QString::fromStdString(c.names[0].second));
        // Priority=high is a line the editor does not know, in the policy of Lyon. It has to
        // travel with Lyon to Tunnel_1 and stay in Tunnel_2 when others move.
        EXPECT_EQ(form->Working().ReadString("Tunnel_2_2_1", "Priority", ""), c.tunnel == 2 ? "" : "high");
        EXPECT_EQ(form->Working().ReadString("Tunnel_1_2_1", "Priority", ""), c.tunnel == 2 ? "high" : "");
    }
}

TEST_F(VpnTreeTest, MovingAManualPolicyMovesItsKeysWithIt)
{
    std::vector<std::string> slot = kSlotLines;
    // The inserted policy has no AuthKey or EncKey, so the move has to rename one pair with
    // nothing to exchange for it. Its Spiin=400 later shows where it went.
    slot.insert(std::find(slot.begin(), slot.end(), "[Tunnel_5]"),
                {"[Tunnel_4_2_2]", "Mode=ESP,TUNNEL", "Spiin=400", "Spiout=401", "Auth=1/160", "Enc=2/192", "Src=web",
                 "Dst=gw", "keepalive=0", ""});
    Start(9, slot);
    auto form = OpenOn(slot);
    QTreeWidgetItem* bordeaux = Tunnel(*form, 4);
    ASSERT_EQ(bordeaux->childCount(), 2);
    Select(*form, bordeaux->child(0));
    form->sbDownClick();
    EXPECT_EQ(form->Working().ReadString("Tunnel_4_2_1", "Spiin", ""), "400");
    EXPECT_EQ(form->Working().ReadString("Tunnel_4_2_2", "AuthKey", ""), "S3_T4_P2_AUTH");
    EXPECT_EQ(form->Working().ReadString("Tunnel_4_2_2", "EncKey", ""), "S3_T4_P2_ENC");
    ASSERT_NE(form->StaticKeys().Find("S3_T4_P2_AUTH"), nullptr);
    EXPECT_EQ(form->StaticKeys().Find("S3_T4_P2_AUTH")->Key, kAuthKey);
    EXPECT_EQ(form->StaticKeys().Find("S3_T4_P1_AUTH"), nullptr) << "policy 1 had no key";
    EXPECT_EQ(form->TreeViewVPN->currentItem(), bordeaux->child(1));
}

TEST_F(VpnTreeTest, DuplicatesCopyTheirSections)
{
    Start();
    {
        // No peer here is any, so the copy simply goes to the end as tunnel 4. Its name is its
        // section name, not the source's.
        auto form = OpenOn(PskSlot({"gw", "web", "gw"}));
        Select(*form, Tunnel(*form, 1));
        form->PmforTreeViewDulpicateClick();
        EXPECT_EQ(form->Working().ReadString("Global", "Tunnels", ""), "Tunnel_1,Tunnel_2,Tunnel_3,Tunnel_4");
        EXPECT_EQ(form->Working().ReadString("Tunnel_4", "Name", ""), "Tunnel_4");
        EXPECT_EQ(Lines(form->Working(), "Tunnel_4_1_1"), Lines(form->Working(), "Tunnel_1_1_1"));
        EXPECT_EQ(Lines(form->Working(), "Tunnel_4_2_1"), Lines(form->Working(), "Tunnel_1_2_1"));
        EXPECT_THAT(Captions(form->TreeViewVPN),
                    testing::IsSupersetOf({std::string("Tunnel_4"), std::string("    Proposal  1")}));
        EXPECT_EQ(form->TreeViewVPN->currentItem(), Tunnel(*form, 1)) << "the selection stays on the source";
    }
    auto form = OpenEditor();
    // The copy starts as tunnel 6 and ends at 3, where Nantes stood, so it is looked up there
    // under the name Tunnel_6.
    Select(*form, Tunnel(*form, 5));
    form->PmforTreeViewDulpicateClick();
    // The anonymous tunnel changed places with the copy, the new last one.
    EXPECT_EQ(form->Working().ReadString("Tunnel_6", "Name", ""), "Nantes");
    EXPECT_EQ(form->Working().ReadString("Tunnel_3", "Name", ""), "Tunnel_6");
    EXPECT_EQ(Tunnel(*form, 3)->child(0)->text(0), "Policy  1") << "directly under the tunnel";
    EXPECT_EQ(form->Working().ReadString("Tunnel_3_2_1", "Proto", ""), "UDP");

    Select(*form, Tunnel(*form, 2)->child(1)->child(0));
    form->PmforTreeViewDulpicateClick();
    // The foreign Priority line is copied as well, while both ends of the copied policy are
    // expected empty. Unlike a duplicated tunnel, the new policy becomes the current node.
    EXPECT_THAT(Lines(form->Working(), "Tunnel_2_2_2"),
                ElementsAre("Priority=high", "Mode=ESP,TUNNEL", "Auth=1/160", "Enc=3/128", "Dh=", "Lifetime=1800",
                            "Src=", "Dst=", "Proto=TCP"));
    EXPECT_EQ(form->TreeViewVPN->currentItem()->text(0), "Policy  2");
}

TEST_F(VpnTreeTest, AnAnonymousTunnelStaysLast)
{
    struct Case {
        const char* what;
        std::vector<std::string> peers;
        int chosenFor;
        bool any;
        std::vector<std::string> order;
    };
    // Both cases end in the same order by different ways. In the first, Site 1 is anonymous from
    // the start and swaps with Site 3 when another tunnel's peer is chosen; in the second, Site 1
    // becomes anonymous and then swaps.
    const Case cases[] = {
        {"a named peer for the second tunnel", {"any", "gw", "web"}, 2, false, {"Site 3", "Site 2", "Site 1"}},
        {"any for the first tunnel", {"gw", "web", "gw"}, 1, true, {"Site 3", "Site 2", "Site 1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        Start(9, PskSlot(c.peers));
        auto form = OpenOn(PskSlot(c.peers));
        Select(*form, Tunnel(*form, c.chosenFor));
        bool anyOffered = false;
        // Stands in for the object selection: it records what was asked, fills in the answer and
        // returns true as if confirmed.
        form->SelectObjects = [&](TFWObjectV2Select& request) {
            // Any is offered only while no other tunnel is anonymous: not in the first case, where
            // Site 1 has it, but in the second.
            anyOffered = (request.BehaviorOptions & sboOfferAny) != 0;
            EXPECT_EQ(request.ObjectKinds, skHosts);
            if (c.any)
                request.AnyChosen = true;
            else
                request.Objects = {Object("web")};
            return true;
        };
        TMessageBoxAnswers boxes;
        form->bbPeer->Click();
        EXPECT_EQ(anyOffered, c.any);
        std::vector<std::string> order;
        for (int n = 1; n <= 3; ++n)
            order.push_back(form->Working().ReadString(TunnelSection(n), "Name", ""));
        EXPECT_EQ(order, c.order);
        EXPECT_EQ(form->Working().ReadString("Tunnel_3", "Peer", ""), "any");
        EXPECT_EQ(Picture(Tunnel(*form, 3)), 3);
        EXPECT_EQ(form->AnonymousCount(), 1);
        // A tunnel without a known peer can only answer, so the box is ticked and locked.
        if (c.any) {
            EXPECT_TRUE(form->cbResponderOnly->isChecked());
            EXPECT_FALSE(form->cbResponderOnly->isEnabled());
        }
        EXPECT_THAT(boxes.texts, IsEmpty());
    }
}

TEST_F(VpnTreeTest, LeavingAPageCommitsItUnlessItIsRefused)
{
    Start();
    auto form = OpenEditor();
    Select(*form, Tunnel(*form, 1)->child(1)->child(0));
    form->cbProto->setCurrentIndex(form->cbProto->findText("TCP"));
    // Nothing else saves the page here: the change of node has to write Proto.
    Select(*form, Tunnel(*form, 2));
    EXPECT_EQ(form->Working().ReadString("Tunnel_1_2_1", "Proto", ""), "TCP");
    EXPECT_EQ(form->pcPages->currentWidget(), form->TsTunnel);
    EXPECT_EQ(form->lbRealName->text(), "Lyon");

    Select(*form, Tunnel(*form, 2)->child(0));
    EXPECT_EQ(form->pcPages->currentWidget(), form->TsAuth);
    // A lifetime of 0 is refused with a message, so the box answers must be in place before the
    // selection changes.
    form->edLifetimeMin->setText("0");
    TMessageBoxAnswers boxes;
    Select(*form, Tunnel(*form, 3));
    EXPECT_THAT(boxes.texts, Not(IsEmpty()));
    EXPECT_EQ(form->TreeViewVPN->currentItem(), Tunnel(*form, 2)->child(0)) << "a refused page keeps the selection";
    EXPECT_EQ(form->Working().ReadString("Tunnel_2", "Lifetime", ""), "7200");
}

TEST_F(VpnTreeTest, TheButtonsAndMenuFollowTheNode)
{
    Start();
    auto form = OpenEditor();
    struct Case {
        const char* what;
        std::function<QTreeWidgetItem*(TVPNDynForm&)> node;
        bool remove, up, down, duplicate, rename;
    };
    // The first tunnel cannot go up and the last cannot go down. A lone proposal or policy can be
    // neither deleted nor moved, yet a lone policy can be duplicated. Of the nodes tried here,
    // only tunnels can be renamed.
    const Case cases[] = {
        {"the first tunnel", [](TVPNDynForm& f) { return Tunnel(f, 1); }, true, false, true, true, true},
        {"the last tunnel", [](TVPNDynForm& f) { return Tunnel(f, 5); }, true, true, false, true, true},
        {"a phase group", [](TVPNDynForm& f) { return Tunnel(f, 1)->child(0); }, false, false, false, false, false},
        {"a lone proposal", [](TVPNDynForm& f) { return Tunnel(f, 1)->child(0)->child(0); }, false, false, false,
         false, false},
        {"a lone key exchange policy", [](TVPNDynForm& f) { return Tunnel(f, 1)->child(1)->child(0); }, false, false,
         false, true, false},
        {"a manual policy", [](TVPNDynForm& f) { return Tunnel(f, 4)->child(0); }, false, false, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Select(*form, c.node(*form));
        // The menu entries are brought up to date by this call, so it has to follow the selection.
        form->PrepareTreeMenu();
        EXPECT_TRUE(form->btNew->isEnabled());
        EXPECT_EQ(form->btDelete->isEnabled(), c.remove);
        EXPECT_EQ(form->sbUp->isEnabled(), c.up);
        EXPECT_EQ(form->sbDown->isEnabled(), c.down);
        EXPECT_EQ(form->PmforTreeViewDulpicate->isEnabled(), c.duplicate);
        EXPECT_EQ(form->PmforTreeViewRename->isEnabled(), c.rename);
    }
    form->CollapseallClick();
    form->PrepareTreeMenu();
    EXPECT_FALSE(form->Collapseall->isVisible());
    EXPECT_TRUE(form->Expandall->isVisible());
}

TEST_F(VpnTreeTest, RenameRefusesANameInUse)
{
    Start();
    auto form = OpenEditor();
    struct Case {
        const char* typed;
        bool ok;
        QString name;
        std::vector<QString> boxes;
    };
    // The cases build on each other on one form: Rome from the first is still the name after the
    // other three. The typed lyon collides with Lyon because names compare without case; an empty
    // name and a cancelled box change nothing and raise no message.
    const Case cases[] = {
        {"Rome", true, "Rome", {}},
        {"lyon", true, "Rome", {"The name already exist!"}},
        {"", true, "Rome", {}},
        {"Milan", false, "Rome", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        Select(*form, Tunnel(*form, 1));
        AnswerNextModal([&](QWidget* modal) {
            auto* box = dynamic_cast<TdlgInputQuery*>(modal);
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->labPrompt->text(), "New name : ");
            box->edValue->setText(c.typed);
            (c.ok ? box->btOK : box->btCancel)->click();
        });
        // Created before the rename starts, because the refusal comes while
        // PmforTreeViewRenameClick is still running.
        TMessageBoxAnswers boxes;
        form->PmforTreeViewRenameClick();
        EXPECT_EQ(boxes.texts, c.boxes);
        EXPECT_EQ(Tunnel(*form, 1)->text(0), c.name);
        EXPECT_EQ(form->Working().ReadString("Tunnel_1", "Name", ""), c.name.toStdString());
    }
    EXPECT_EQ(form->lbRealName->text(), "Rome");
}

TEST_F(VpnTreeTest, PageControlsFillAndSwitchTheirNeighbours)
{
    Start(5);
    session->ProductTag = "Keelgate";
    auto form = OpenEditor();
    EXPECT_FALSE(form->bSlotProperties->isVisibleTo(form.get())) << "no extra parameters on this model";
    for (QComboBox* groups : {form->cbPFS_Auth, form->cbKeyGroup, form->cbPFS})
        EXPECT_THAT(groups->itemText(groups->count() - 1).toStdString(), testing::HasSubstr("group 5"));
    Select(*form, Tunnel(*form, 1)->child(0)->child(0));
    form->cbEncAlgo->setCurrentIndex(form->cbEncAlgo->findText("aes"));
    // Setting the index in code does not emit activated, which QComboBox sends for a user's choice
    // only, so the signal is raised by hand to refill the length list.
    form->cbEncAlgo->activated(form->cbEncAlgo->currentIndex());
    QStringList lengths;
    for (int i = 0; i < form->cbEncAlgoStr->count(); ++i)
        lengths << form->cbEncAlgoStr->itemText(i);
    EXPECT_EQ(lengths, (QStringList{"128", "192", "256"}));

    Select(*form, Tunnel(*form, 1)->child(1)->child(0));
    // The Strength cell of aes offers its lengths; Status switches by double click.
    QTreeWidget* grid = form->grEncryption;
    ASSERT_EQ(grid->topLevelItem(0)->text(0), "aes");
    const QModelIndex strength = grid->model()->index(0, 2);
    // The delegate is asked directly for the cell's editor, as the view does when editing starts.
    // The test owns the widget, and the unique_ptr frees it before the form and its grid go.
    std::unique_ptr<QWidget> editor(grid->itemDelegate()->createEditor(grid->viewport(), {}, strength));
    auto* pick = dynamic_cast<QComboBox*>(editor.get());
    ASSERT_NE(pick, nullptr);
    QStringList picked;
    for (int i = 0; i < pick->count(); ++i)
        picked << pick->itemText(i);
    EXPECT_EQ(picked, (QStringList{"128", "192", "256"}));
    pick->setCurrentIndex(1);
    grid->itemDelegate()->setModelData(pick, grid->model(), strength);
    EXPECT_EQ(form->StrengthPickList(form->GrAuthentication, "hmac-sha1"), QStringList{"160"});
    QTreeWidgetItem* tripleDes = grid->topLevelItem(2);
    ASSERT_EQ(tripleDes->text(0), "3des");
    // The view emits this for a real double click; the row has to go to On through the form's
    // handler.
    emit grid->itemDoubleClicked(tripleDes, 1);
    EXPECT_EQ(tripleDes->text(1), "On");
    EXPECT_TRUE(form->CommitPolicyPage(1, 1));
    // The aes row with the picked length gives 1/192, and the 3des row just switched on gives
    // 2/192, in the order of the grid.
    EXPECT_EQ(form->Working().ReadString("Tunnel_1_2_1", "Enc", ""), "1/192,2/192");
    form->ShowPolicyPage(1, 1);
    // Ticking the box proposes 60. Choosing UDP takes keep-alive away again: the box is cleared
    // and locked and the value falls back to 0.
    form->cboxKeepAlive->click();
    EXPECT_EQ(form->cbKeepAlive->currentText(), "60");
    form->cbProto->setCurrentIndex(form->cbProto->findText("UDP"));
    form->cbProto->activated(form->cbProto->currentIndex());
    EXPECT_FALSE(form->cboxKeepAlive->isEnabled());
    EXPECT_FALSE(form->cboxKeepAlive->isChecked());
    EXPECT_EQ(form->cbKeepAlive->currentText(), "0");

    TSelectKinds offered = 0;
    // A policy's destination may be a host, a network or a group, whereas the peer button asks for
    // hosts only.
    form->SelectObjects = [&](TFWObjectV2Select& request) {
        offered = request.ObjectKinds;
        request.Objects = {Object("servers")};
        return true;
    };
    form->btPeerDst->Click();
    EXPECT_EQ(offered, skHosts | skNetworks | skGroups);
    EXPECT_EQ(form->btPeerDst->text(), "servers");

    Select(*form, Tunnel(*form, 1));
    form->cbTunnelState->click();
    EXPECT_EQ(Picture(Tunnel(*form, 1)), 0);
    form->cbTunnelState->click();
    EXPECT_EQ(Picture(Tunnel(*form, 1)), 2);
}

// A whole session on an empty slot: the wizard's tunnel, a second one from
// the tree, an edit, a duplicate and a move, then Send.
TEST_F(VpnTreeTest, AWholeSessionLeavesTheAppliancesSlotAsEdited)
{
    Start(9, {}, {}, kTemplateFiles);
    // Makes the answer for one wizard run. The names are captured by value because the handler is
    // called later, when this lambda's arguments are gone.
    const auto wizard = [this](const char* name, const char* peer, const char* remote) {
        return [this, name, peer, remote](QWidget* modal) {
            auto* w = dynamic_cast<TforVPNWizard*>(modal);
            ASSERT_NE(w, nullptr);
            TMessageBoxAnswers boxes(true, true);
            w->edTunnelName->setText(name);
            w->cbTemplates->setCurrentIndex(w->cbTemplates->findText("Sites"));
            w->bPeer->SetObject(Object(peer));
            w->bPeerSrc->SetObject(Object("lan"));
            w->bPeerDst->SetObject(Object(remote));
            for (int page = 0; page < 6 && w->isVisible(); ++page)
                w->bNext->click();
            EXPECT_FALSE(w->isVisible()) << "the wizard finished";
        };
    };
    std::string sent;
    // Plays the user in the open editor. It is a named handler because it is armed from within the
    // first wizard's answer.
    const std::function<void(QWidget*)> editor = [&](QWidget* modal) {
        auto* form = dynamic_cast<TVPNDynForm*>(modal);
        ASSERT_NE(form, nullptr);
        AnswerNextModal(wizard("Brest", "web", "servers"));
        form->btNewClick();
        ASSERT_EQ(form->TreeViewVPN->topLevelItemCount(), 2);
        form->TreeViewVPN->setCurrentItem(Tunnel(*form, 2)->child(1)->child(0));
        form->cbProto->setCurrentIndex(form->cbProto->findText("TCP"));
        // Going back to tunnel 1 commits the TCP just chosen for Brest's policy.
        form->TreeViewVPN->setCurrentItem(Tunnel(*form, 1));
        form->PmforTreeViewDulpicateClick();
        EXPECT_EQ(Lines(form->Working(), "Tunnel_3_2_1"), Lines(form->Working(), "Tunnel_1_2_1"));
        form->TreeViewVPN->setCurrentItem(Tunnel(*form, 2));
        // Brest, tunnel 2, changes places with Rennes; the copy of Rennes is still tunnel 3 and is
        // deleted next, so Brest and Rennes remain in that order.
        form->sbUpClick();
        form->DeleteTunnel(Tunnel(*form, 3), 3);
        form->eFilename->setText("Brittany");
        TMessageBoxAnswers boxes(true, true);
        form->bOKClick();
        EXPECT_THAT(boxes.texts, ElementsAre(QString("Confirm the sending of informations?")));
        // Kept for comparison with what the appliance stores, as the form is out of reach once
        // EditVpnSlot has returned.
        sent = form->Working().GetText(false);
        // If sending left the form open, closing it here lets EditVpnSlot return.
        if (form->isVisible())
            form->bCancel->click();
    };
    // The editor comes once the first wizard is done.
    AnswerNextModal([&](QWidget* modal) {
        wizard("Rennes", "gw", "web")(modal);
        AnswerNextModal(editor);
    });
    EXPECT_TRUE(EditVpnSlot(session.get(), 3, nullptr));
    TSlotCmd slotCmd(session.get(), kScopeLocal);
    TStringList stored;
    ASSERT_TRUE(slotCmd.DownloadSlotByKind(TSlotKind::Vpn, 3, kScopeLocal, stored));
    // The text from GetText ends with one more line break than the downloaded lines, hence the
    // addition.
    EXPECT_EQ(stored.Text() + "\r\n", sent);
    TBTreeSections slot;
    slot.LoadFromStrings(stored);
    EXPECT_EQ(slot.ReadString("Global", "Tunnels", ""), "Tunnel_1,Tunnel_2");
    EXPECT_EQ(slot.ReadString("Tunnel_1", "Name", ""), "Brest");
    EXPECT_EQ(slot.ReadString("Tunnel_1", "Peer", ""), "web");
    // Brest's policy went through its page, so its keys stand in the writer's order with Mode
    // first, where the wizard had put Auth first.
    EXPECT_THAT(Lines(slot, "Tunnel_1_2_1"),
                ElementsAre("Mode=ESP,TUNNEL", "Auth=1/160", "Enc=1/128", "Dh=14", "Lifetime=1800", "Src=lan",
                            "Dst=servers", "Proto=TCP"));
    EXPECT_EQ(slot.ReadString("Tunnel_2", "Name", ""), "Rennes");
    EXPECT_THAT(Lines(slot, "Tunnel_2_1_1"), ElementsAre("Dh=14", "Hash=2/256", "Enc=1/256"));
    EXPECT_FALSE(slot.SectionExists("Tunnel_3"));
}

} // namespace
} // namespace vpntest
