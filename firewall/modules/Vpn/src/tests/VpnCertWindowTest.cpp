// The VPN certificates window, its internal-certificate dialog, the
// chooser, the slot's trusted authorities and the template choice, on an
// emulated appliance.

#include "firewall/modules/Vpn/src/FVPNCert.h"
#include "firewall/modules/Vpn/src/FVPNCertInternal.h"
#include "firewall/modules/Vpn/src/FVPNSelectCert.h"
#include "firewall/modules/Vpn/src/VpnExports.h"
#include "firewall/modules/Vpn/src/ZelBTree.h"
#include "firewall/modules/Vpn/src/tests/VpnCertFiles.h"
#include "firewall/modules/src/tests/SessionHarness.h"

#include "compo/FPassword.h"
#include "compo/tests/MessageBoxAnswers.h"
#include "compo/tests/TestApp.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QStackedWidget>
#include <QTextBrowser>
#include <QToolButton>
#include <QTreeWidget>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace vpntest {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using Lines = std::vector<std::string>;

// Five entries in three kinds: two private keys, two peer certificates and one authority. The
// section name is what commands use and label is what the tree shows, so Site_CA appears as "Site
// CA" while the commands carry Site_CA. The counts and names expected in the tests below come from
// here, so a new entry changes several of them.
constexpr const char* kStore = "[cert fw_cert]\ntype=privkey\nIssuer=CN=Site CA\nSubject=CN=gateway\n"
                               "NotBefore=Jan  1 00:00:00 2026 GMT\nNotAfter=Jan  1 00:00:00 2027 GMT\n"
                               "[cert TEST0000000001]\ntype=privkey\ninternal=1\n"
                               "[cert nantes]\ntype=cert\n"
                               "[cert lyon]\ntype=cert\n"
                               "[cert Site_CA]\ntype=ca\nlabel=Site CA\n";

// The tree's categories and their entries, as "category: entry, entry".
Lines Tree(const QTreeWidget* tree)
{
    Lines shown;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* category = tree->topLevelItem(i);
        // Every category gets its colon, but the separator comes with the entries: two entries
        // give "Peer Certificate: lyon, nantes", and an empty category would give its name and
        // colon with no trailing space. Only two levels are read; anything under an entry would be
        // left out.
        std::string line = category->text(0).toStdString() + ":";
        for (int j = 0; j < category->childCount(); ++j)
            line += (j ? ", " : " ") + category->child(j)->text(0).toStdString();
        shown.push_back(line);
    }
    return shown;
}

// The fixture's two private keys as the tree shows them: each category's names
// come in the order of the user's collation.
std::string PrivateKeysLine()
{
    // A collation that ignores case puts f before T, while a plain byte order puts the capital T
    // first. Fixing either order would make the tests depend on the locale of the machine that
    // runs them.
    return QString::localeAwareCompare("fw_cert", "TEST0000000001") < 0 ? "Private key: fw_cert, TEST0000000001"
                                                                         : "Private key: TEST0000000001, fw_cert";
}

// The recursive flag is what reaches the entries; without it only the categories would be
// searched. The text must be the displayed one, "Site CA" and not Site_CA. An absent text gives
// null, and making null the current item leaves the tree without a selection.
QTreeWidgetItem* Node(const QTreeWidget* tree, const char* text)
{
    const auto found = tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.first();
}

// Start comes first, since it prepares the session that Open hands to the window. Open then sets
// mark, so that Since reports what the test's own actions sent and not the traffic of loading.
class VpnCertWindowTest : public sessiontest::ApplianceSessionTest {
protected:
    // The clock is set five days before fw_cert's NotAfter of 1 January 2027, so the certificate
    // is still within its dates whatever day the test runs.
    void Start(const std::vector<std::string>& rights = {}, uint32_t level = 1)
    {
        // The appliance's clock, which certificates are judged on.
        StartApplianceAs(9, {{"certs.txt", kStore}, {"check.txt", ""}, {"pki.txt", "[ca]\ninitialized=1\n"}}, rights,
                         level, [](appliance::Config& c) { c.date = "2026-12-27 06:30:00"; });
        // The same text as the name of the store's entry with internal=1. Keep the two equal when
        // changing either one.
        session->Properties.SerialNumber = "TEST0000000001";
        session->EnableErrorMessages(true);
    }
    std::unique_ptr<TVPNCertificates> Open(TVPNCertificates::TMode mode, uint8_t filter = kShowAllCertificates)
    {
        auto form = std::make_unique<TVPNCertificates>(session.get(), mode, filter);
        // A failed load is recorded but does not stop the test, as EXPECT lets the function go on
        // and return the form.
        EXPECT_TRUE(form->Load());
        form->show();
        QApplication::processEvents();
        // Taken after the events have run, so commands sent by loading and first display fall
        // before the mark.
        mark = Received().size();
        return form;
    }
    // Successive calls do not repeat lines: the tests expect a second call to hold just the
    // commands sent after the first. A call whose result is dropped therefore serves to skip
    // traffic.
    Lines Since() { return ReceivedSince(mark); }
    size_t mark = 0;
};

// Follows one window from its first display through an entry, an authority and a category. Each
// selection builds on the state the previous one left, and Since is read after a step to tie the
// commands to it.
TEST_F(VpnCertWindowTest, ShowsTheThreeCountedCategories)
{
    Start();
    auto form = Open(TVPNCertificates::mdConfiguration);
    EXPECT_EQ(form->windowTitle().toStdString(), "VPN Certificates");
    EXPECT_THAT(Tree(form->tvCert), ElementsAre(PrivateKeysLine(), "Peer Certificate: lyon, nantes",
                                                "Certification Authority: Site CA"));
    // Nothing has been selected by the test yet, and the label already counts the first category:
    // fw_cert and the internal certificate make 2.
    EXPECT_EQ(form->labNumber->text().toStdString(), "2 Private key");
    EXPECT_THAT(form->htmlHelp->toPlainText().toStdString(), HasSubstr("most important element"));
    EXPECT_FALSE(form->bSend->isVisible());
    EXPECT_TRUE(form->bVPNlCertificate->isEnabled());
    form->tvCert->setCurrentItem(Node(form->tvCert, "fw_cert"));
    // Equality is on the whole list, so order counts and an additional command would fail the
    // test. The date is asked after the certificate, once per selection.
    EXPECT_EQ(Since(), (Lines{"CONFIG CERT SHOW fw_cert", "SYSTEM DATE"}));
    EXPECT_EQ(form->pcCert->currentWidget(), form->tsProperties);
    EXPECT_EQ(form->labCertName->text().toStdString(), "fw_cert");
    EXPECT_FALSE(form->bCRLUpdate->isEnabled());
    form->tvCert->setCurrentItem(Node(form->tvCert, "Site CA"));
    // An authority costs one more command than a key: its revocation list is requested under the
    // internal name with _crl added, between the certificate and the date.
    EXPECT_EQ(Since(), (Lines{"CONFIG CERT SHOW Site_CA", "CONFIG CERT SHOW Site_CA_crl", "SYSTEM DATE"}));
    EXPECT_TRUE(form->bCRLUpdate->isEnabled());
    form->tvCert->setCurrentItem(Node(form->tvCert, "Peer Certificate"));
    EXPECT_EQ(form->labNumber->text().toStdString(), "2 Peer Certificate");
    EXPECT_FALSE(form->bRemove->isEnabled());
    // Pictures are saved only when VPN_PICTURES names a folder; a normal run skips this block. The
    // last check on sent commands is above it, so the extra selections here disturb nothing.
    if (const char* folder = std::getenv("VPN_PICTURES")) {
        form->tvCert->setCurrentItem(Node(form->tvCert, "fw_cert"));
        // Lets the pending updates of the new selection run before the window is grabbed.
        QApplication::processEvents();
        ASSERT_TRUE(form->grab().save(QDir(folder).filePath("vpn-certificates.png"), "PNG"));
        form->tvCert->setCurrentItem(Node(form->tvCert, "Private key"));
        QApplication::processEvents();
        ASSERT_TRUE(form->grab().save(QDir(folder).filePath("vpn-certificates-category.png"), "PNG"));
    }
}

// The cases share one window and one store, so their order matters: each expected tree starts from
// what the previous removals left. After nantes has gone, the third case expects lyon alone under
// Peer Certificate.
TEST_F(VpnCertWindowTest, RemovingGoesThroughTheConfigurationCheck)
{
    Start();
    auto form = Open(TVPNCertificates::mdConfiguration);
    struct Case {
        const char* node;
        Lines sent;
        Lines tree;
        Lines messages;
    };
    // Three paths: a category is refused with a message and sends nothing, a peer certificate is
    // checked, confirmed and removed by name, and the internal certificate is checked and then
    // revoked by its own command, with no question expected. Comparison is on exact text,
    // including the case of the commands.
    const Case cases[] = {
        {"Peer Certificate", {}, {PrivateKeysLine(), "Peer Certificate: lyon, nantes",
                                  "Certification Authority: Site CA"},
         {"This Peer Certificate cannot be deleted."}},
        {"nantes", {"config cert check name=\"nantes\"", "CONFIG CERT REMOVE nantes"},
         {PrivateKeysLine(), "Peer Certificate: lyon", "Certification Authority: Site CA"},
         {"Do you want to remove nantes ?"}},
        {"TEST0000000001", {"config cert check name=\"TEST0000000001\"", "CONFIG CERT INTERNAL REVOKE"},
         {"Private key: fw_cert", "Peer Certificate: lyon", "Certification Authority: Site CA"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.node);
        form->tvCert->setCurrentItem(Node(form->tvCert, c.node));
        // Drops the commands sent by the selection, so that what follows belongs to the removal.
        Since();
        // Created anew for each case, so texts holds the boxes of this removal alone.
        TMessageBoxAnswers boxes;
        // The slot is called directly because the Remove button is disabled on a category, and a
        // click on a disabled button does nothing. The first case could not reach its message
        // otherwise.
        form->bRemoveClick();
        Lines sent;
        // A removal changes the selection, and showing another certificate sends its own reads.
        // Those are filtered out by prefix, which leaves the check and the removal to compare.
        for (const std::string& line : Since())
            if (line.rfind("CONFIG CERT SHOW", 0) != 0 && line != "SYSTEM DATE")
                sent.push_back(line);
        EXPECT_EQ(sent, c.sent);
        EXPECT_EQ(Tree(form->tvCert), c.tree);
        Lines texts;
        for (const QString& text : boxes.texts)
            texts.push_back(text.toStdString());
        EXPECT_EQ(texts, c.messages);
    }
}

TEST_F(VpnCertWindowTest, TheInternalCertificateIsRevokedAndCreatedWithAMaskedPassPhrase)
{
    Start();
    // The log must be on before the dialog sends anything, as the checks at the end read the pass
    // phrase's masked form from it.
    EnableDebugLog();
    // This test does not go through Open, so it sets the mark itself; otherwise Since would
    // include the commands sent while the session started.
    mark = Received().size();
    {
        // The block ends the first dialog and its message box answers before the second pair is
        // made, so each list of texts starts empty.
        TforVPNCertificate dialog(session.get());
        TMessageBoxAnswers boxes;
        dialog.bRevokeVPNCertClick();
        EXPECT_THAT(Since(), ElementsAre("CONFIG CERT INTERNAL revoke"));
        EXPECT_THAT(boxes.texts, ElementsAre(QString("Do you confirm the removal of the internal certificate ?"),
                                             QString("Certificate deleted successfully.")));
        EXPECT_EQ(dialog.result(), mrOk);
    }
    TforVPNCertificate dialog(session.get());
    // Registered before the click, because the pass phrase dialog is modal: the click does not
    // return until the dialog has been answered.
    AnswerNextModal([](QWidget* modal) {
        auto* entry = dynamic_cast<TdlgPassword*>(modal);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->windowTitle().toStdString(), "CA Passphrase");
        entry->ePassword1->setText("ca pass phrase");
        entry->btOK->click();
    });
    TMessageBoxAnswers boxes;
    dialog.bCreateVPNCertClick();
    // The appliance receives the phrase as typed, in quotes since it contains spaces. The two log
    // checks below concern the logged copy of this same command.
    EXPECT_THAT(Since(), ElementsAre("CONFIG CERT INTERNAL create \"ca pass phrase\""));
    EXPECT_THAT(boxes.texts, ElementsAre(QString("Certificate successfully created.")));
    EXPECT_EQ(dialog.result(), mrOk);
    EXPECT_THAT(DebugLogText(), Not(HasSubstr("ca pass phrase")));
    // Also keeps the check above from passing on an empty log: the command must be there, with 14
    // asterisks for the 14 characters of the phrase.
    EXPECT_THAT(DebugLogText(), HasSubstr("CONFIG CERT INTERNAL create \"**************\""));
}

TEST_F(VpnCertWindowTest, ChoosingOffersTheFilteredCategoryOnly)
{
    Start();
    // The filter leaves one category, which is why the first top-level item can be taken by index
    // a few lines below.
    auto form = Open(TVPNCertificates::mdChoose, kShowAuthorities);
    EXPECT_THAT(Tree(form->tvCert), ElementsAre("Certification Authority: Site CA"));
    EXPECT_TRUE(form->bSend->isVisible());
    form->tvCert->setCurrentItem(form->tvCert->topLevelItem(0));
    EXPECT_FALSE(form->bSend->isEnabled());
    // A category is no choice: the window stays open for an administrator.
    form->bSendClick();
    EXPECT_TRUE(form->isVisible());
    form->close();

    TCertificate chosen;
    const std::string caption = "VPN Certificates";
    // The chooser runs its window modally, so the answer is prepared first. It selects by
    // displayed name, and the result must carry both that name and the internal one.
    AnswerNextModal([](QWidget* modal) {
        auto* window = dynamic_cast<TVPNCertificates*>(modal);
        ASSERT_NE(window, nullptr);
        window->tvCert->setCurrentItem(Node(window->tvCert, "Site CA"));
        window->bSend->click();
    });
    EXPECT_TRUE(CertificateChoose(kShowAuthorities, &chosen, session.get(), &caption));
    EXPECT_EQ(chosen.DisplayName, "Site CA");
    EXPECT_EQ(chosen.InternalName, "Site_CA");
    EXPECT_EQ(chosen.CertKind, TVPNCertKind::ckCA);
}

TEST_F(VpnCertWindowTest, TheConfigurationExportOpensOneWindowAtATime)
{
    Start();
    // Starts as true so that the final check proves two things: the handler ran, and the inner
    // call returned false.
    bool nested = true;
    AnswerNextModal([&](QWidget* modal) {
        auto* window = dynamic_cast<TVPNCertificates*>(modal);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->windowTitle().toStdString(), "VPN Certificates");
        // Called while the first window is still open. It has to return at once, because the
        // Cancel that ends the outer call comes after it in this same handler.
        nested = CertificatesConfiguration(session.get());
        window->bCancel->click();
    });
    EXPECT_FALSE(CertificatesConfiguration(session.get()));
    EXPECT_FALSE(nested);
}

TEST_F(VpnCertWindowTest, TheClientExportShowsTheWindowInItsHostUntilItCloses)
{
    Start();
    QWidget host;
    host.resize(900, 560);
    host.show();
    // Stays a null rectangle unless the poll has seen the window visible, so the comparison with
    // the host also shows that the window was there.
    QRect embedded;
    // Cancel is clicked while the window shows, until it has closed: its store is
    // read first, and that read may already turn the event loop.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &host, [&] {
        auto* window = host.findChild<TVPNCertificates*>();
        if (window == nullptr || !window->isVisible())
            return;
        // Read before Cancel, since the window is gone afterwards. A child's geometry is relative
        // to its parent, so a window filling its host equals host.rect(), which starts at 0,0.
        embedded = window->geometry();
        window->bCancel->click();
    });
    poll.start(20);
    EXPECT_FALSE(CertificatesConfigurationClient(&host, session.get()));
    EXPECT_EQ(embedded, host.rect());
    EXPECT_EQ(host.findChild<TVPNCertificates*>(), nullptr);
}

TEST_F(VpnCertWindowTest, TheSlotsAuthoritiesAreTheLinesOfItsSectionCA)
{
    Start();
    TBTreeSections slot;
    // Old_CA is listed in the slot but has no entry in the appliance's store; the dialog is still
    // expected to show and remove it.
    slot.SetText("[Global]\r\nTunnels=Tunnel_1\r\n[CA]\r\nOld_CA\r\n");
    {
        TforVPNSelectCert dialog(session.get(), slot);
        EXPECT_TRUE(dialog.bRemove->isEnabled());
        // The same authority is chosen twice. The list starts with Old_CA and must end with 2
        // lines, not 3: a duplicate is not added.
        for (int round = 0; round < 2; ++round) {
            AnswerNextModal([](QWidget* modal) {
                auto* window = dynamic_cast<TVPNCertificates*>(modal);
                ASSERT_NE(window, nullptr);
                EXPECT_EQ(window->windowTitle().toStdString(), "VPN Certificates");
                window->tvCert->setCurrentItem(Node(window->tvCert, "Site CA"));
                window->bSend->click();
            });
            dialog.bAddClick();
        }
        ASSERT_EQ(dialog.tlExtraCertList->topLevelItemCount(), 2);
        dialog.tlExtraCertList->topLevelItem(0)->setSelected(true);
        dialog.bRemoveClick();
        // The slot is updated by this call, and the section read after the block holds the
        // internal name Site_CA, not the displayed one.
        dialog.WriteBack();
    }
    EXPECT_EQ(slot.ReadSectionLines("CA").Text(), "Site_CA\r\n");
    {
        // A new dialog over the same slot starts from the list just written, the single line
        // Site_CA.
        TforVPNSelectCert dialog(session.get(), slot);
        TMessageBoxAnswers boxes;
        dialog.bClearClick();
        EXPECT_THAT(boxes.texts, ElementsAre(QString("Do you want to empty the list ?")));
        EXPECT_FALSE(dialog.bRemove->isEnabled());
        EXPECT_FALSE(dialog.bClear->isEnabled());
        dialog.WriteBack();
    }
    // Writing back an empty list removes the section altogether instead of leaving an empty [CA]
    // header.
    EXPECT_FALSE(slot.SectionExists("CA"));
    EXPECT_FALSE(EditSlotAuthorities(session.get(), nullptr));
}

TEST(VpnTemplateChoice, AWindowOnlyForSeveralTemplates)
{
    // These tests have no fixture, so the application object that widgets need is set up here.
    TestApp();
    int32_t index = 0;
    // No list and a list of one both succeed with index 1 and no window. The index counts from 1,
    // so 0 is free to show that the call wrote it.
    EXPECT_TRUE(ChooseTemplate(nullptr, index));
    EXPECT_EQ(index, 1);
    TStringList names;
    names.Add("Roaming users");
    EXPECT_TRUE(ChooseTemplate(&names, index));
    EXPECT_EQ(index, 1);
    names.Add("Site to site");
    names.Add("Voice");
    AnswerNextModal([](QWidget* modal) {
        auto* window = dynamic_cast<TforSelectTemplate*>(modal);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->cbTemplates->count(), 3);
        window->cbTemplates->setCurrentIndex(2);
        window->bOK->click();
    });
    EXPECT_TRUE(ChooseTemplate(&names, index));
    // The combo box counts from 0 and the result from 1: row 2, Voice, comes back as 3.
    EXPECT_EQ(index, 3);
    AnswerNextModal([](QWidget* modal) { dynamic_cast<TforSelectTemplate*>(modal)->bCancel->click(); });
    EXPECT_FALSE(ChooseTemplate(&names, index));
}

} // namespace
} // namespace vpntest
