// The tunnel editor's certificate, trusted-authority and pre-shared key
// buttons on an emulated appliance: each opens its window and sets what was
// chosen.

#include "firewall/modules/Vpn/src/FPSK.h"
#include "firewall/modules/Vpn/src/FVPNDynLocal.h"
#include "firewall/modules/Vpn/src/FVPNCert.h"
#include "firewall/modules/Vpn/src/FVPNSelectCert.h"
#include "firewall/modules/Vpn/src/tests/VpnEditorFixture.h"

#include "compo/tests/TestApp.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTreeWidget>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

namespace vpntest {
namespace {

// The peer button shows this caption when no peer certificate is set. The cases below compare
// against it after a cancelled choice and after the clearing command.
const QString kNoCertificate = "<Choose a certificate>";

// Answers the certificate window once it is the modal window: the
// categories it offers go to offered, then the entry named choice is chosen
// (none: the window is cancelled).
std::function<void(QWidget*)> Choose(const char* choice, QStringList& offered)
{
    // The list is captured by reference, so it must outlive the modal window. The callers keep it
    // in a local that they read once the click has returned.
    return [choice, &offered](QWidget* modal) {
        auto* window = dynamic_cast<TVPNCertificates*>(modal);
        if (!window) {
            // Another modal window may come up first. The answer then arms itself again with the
            // same choice and list, and leaves that window alone.
            AnswerNextModal(Choose(choice, offered));
            return;
        }
        // Top-level items are the categories; the certificates sit below them and are not
        // collected.
        for (int i = 0; i < window->tvCert->topLevelItemCount(); ++i)
            offered << window->tvCert->topLevelItem(i)->text(0);
        if (!choice) {
            window->bCancel->click();
            return;
        }
        // The search has to be recursive to reach entries below a category. The emptiness check
        // must come before first(), which needs a non-empty list.
        const auto found = window->tvCert->findItems(choice, Qt::MatchExactly | Qt::MatchRecursive);
        ASSERT_FALSE(found.isEmpty());
        window->tvCert->setCurrentItem(found.first());
        window->bSend->click();
    };
}

TEST_F(VpnEditorTest, CertificateButtonsShowTheChosenCertificate)
{
    Start();
    auto form = OpenEditor();
    // Tunnel 3 is the one with Method=PKI in the fixture's slot, so its page has certificates to
    // show.
    form->ShowTunnelPage(3);
    struct Case {
        const char* what;
        std::function<void(TVPNDynForm&)> click;
        const char* choice;
        QPushButton* TVPNDynForm::*button;
        QString offered;
        QString caption;
    };
    // The rows share one form and their order matters. The second expects the fw_cert that the
    // first left, and the fourth starts from the nantes_cert of the third. Cancelling keeps the
    // tunnel's own certificate but empties the peer's.
    const Case cases[] = {
        {"the tunnel's own certificate", &TVPNDynForm::bPrivKeyClick, "fw_cert", &TVPNDynForm::bPrivKey,
         "Private key", "fw_cert"},
        {"a cancelled choice keeps it", &TVPNDynForm::bPrivKeyClick, nullptr, &TVPNDynForm::bPrivKey, "Private key",
         "fw_cert"},
        {"the peer's certificate", &TVPNDynForm::Chooseacertificate1Click, "nantes_cert",
         &TVPNDynForm::bmPeerCert, "Peer Certificate", "nantes_cert"},
        {"a cancelled peer choice empties it", &TVPNDynForm::Chooseacertificate1Click, nullptr,
         &TVPNDynForm::bmPeerCert, "Peer Certificate", kNoCertificate},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QStringList offered;
        AnswerNextModal(Choose(c.choice, offered));
        c.click(*form);
        EXPECT_EQ(offered, QStringList{c.offered});
        EXPECT_EQ(((*form).*c.button)->text(), c.caption);
    }
    // The last row left the button without a certificate, so a name is put back first. Otherwise
    // the check would pass even if the command did nothing.
    form->bmPeerCert->setText("nantes_cert");
    form->Nopeercertificate1Click();
    EXPECT_EQ(form->bmPeerCert->text(), kNoCertificate);
}

TEST_F(VpnEditorTest, TheSlotsTrustedAuthoritiesAreEditedInItsText)
{
    Start();
    auto form = OpenEditor();
    // The form is never shown here, so isVisible() would be false. isVisibleTo() tells whether the
    // button would appear along with the form.
    EXPECT_TRUE(form->bSelectCert->isVisibleTo(form.get()));
    AnswerNextModal([](QWidget* modal) {
        auto* dialog = dynamic_cast<TforVPNSelectCert*>(modal);
        ASSERT_NE(dialog, nullptr);
        QStringList offered;
        // Adding opens the certificate window on top of this dialog, so its answer is armed inside
        // the outer answer, just before the click.
        AnswerNextModal(Choose("Site CA", offered));
        dialog->bAddClick();
        EXPECT_EQ(offered, QStringList{"Certification Authority"});
        dialog->bOK->click();
    });
    form->bSelectCertClick();
    // The window lists the authority by its label, "Site CA", while the slot's [CA] section
    // receives its name, Site_CA.
    EXPECT_EQ(form->Working().ReadSectionLines("CA").Text(), "Site_CA\r\n");
}

TEST_F(VpnEditorTest, TheLocalEndIsChosenAmongTheLocalNames)
{
    Start();
    auto form = OpenEditor();
    EXPECT_EQ(form->bbLocal->text(), "Firewall_lan");
    // The second row cancels and expects the name chosen by the first, so the order counts.
    const std::pair<const char*, const char*> cases[] = {{"Firewall_dmz", "Firewall_dmz"}, {nullptr, "Firewall_dmz"}};
    for (const auto& [choice, shown] : cases) {
        SCOPED_TRACE(choice ? choice : "cancelled");
        // The init-capture copies the structured binding, which C++17 does not let a lambda
        // capture by its plain name.
        AnswerNextModal([choice = choice](QWidget* modal) {
            auto* window = dynamic_cast<TVPNDynLocalForm*>(modal);
            ASSERT_NE(window, nullptr);
            if (!choice) {
                window->bCancel->click();
                return;
            }
            const int index = window->cbInterfaces->findText(choice);
            ASSERT_GE(index, 0);
            window->cbInterfaces->setCurrentIndex(index);
            window->bOK->click();
        });
        form->bbLocalClick();
        EXPECT_EQ(form->bbLocal->text().toStdString(), shown);
    }
}

TEST_F(VpnEditorTest, ResponderOnlyResetsTheKeepAliveLikeAProtocolChange)
{
    Start();
    auto form = OpenEditor();
    // The slot has keepalive=0 for this policy, so the box is ticked by hand first to give the
    // reset something to undo.
    form->ShowPolicyPage(1, 1);
    form->cboxKeepAlive->setChecked(true);
    // click() toggles the box and emits clicked as a user would; setChecked() would not emit
    // clicked.
    form->cbResponderOnly->click();
    EXPECT_FALSE(form->cboxKeepAlive->isChecked());
    EXPECT_TRUE(form->cboxKeepAlive->isEnabled());
    EXPECT_EQ(form->cbKeepAlive->currentText(), "0");
}

TEST_F(VpnEditorTest, ThePreSharedKeyButtonOpensTheKeyWindow)
{
    Start();
    auto form = OpenEditor();
    QString title;
    AnswerNextModal([&title](QWidget* modal) {
        auto* window = dynamic_cast<TforPSK*>(modal);
        ASSERT_NE(window, nullptr);
        title = window->windowTitle();
        window->bCancel->click();
    });
    form->zelBtnPskConfigurationClick();
    // The title is compared outside the answer. If no window opened, it stays empty and the test
    // fails here.
    EXPECT_EQ(title, "VPN Pre-shared key configuration");
}

} // namespace
} // namespace vpntest
