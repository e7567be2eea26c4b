/*
 * Offers two buttons that create or revoke the appliance's own certificate through IPKI. Each
 * handler disables the dialog, runs its command under a wait scope, reports success and closes
 * with mrOk, whether or not the command went through. The caller takes mrOk as the signal to read
 * the certificates again.
 */
#include "firewall/modules/Vpn/src/FVPNCertInternal.h"

#include "firewall/modules/src/OFirewallSession.h"
#include "firewall/modules/src/SessionScopes.h"
#include "firewall/modules/src/bind/IPKI.h"
#include "firewall/modules/src/model/OFWObjectCmd.h"

#include "compo/PasswordButton.h"
#include "compo/ZelInfoZone.h"
#include "compo/ZelMessageDlg.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

TforVPNCertificate::TforVPNCertificate(TFirewallSession* session, QWidget* owner)
    : TforBasic(owner)
    , session_(session)
{
    setObjectName("forVPNCertificate");
    setWindowTitle("VPN Certificate management");
    auto* layout = new QVBoxLayout(ClientArea());
    auto* info = new TZelInfoZone(ClientArea());
    info->setObjectName("htmlVPNCertificate");
    info->SetCaption("Use the buttons below to manage a <b>firewall certificate</b>, signed by the internal "
                     "certificate authority. This certificate can be used to identify the firewall for <b>VPN "
                     "tunnels</b> or to make the <b>internal LDAP</b> server accessible in SSL.");
    layout->addWidget(info, 1);
    auto* buttons = new QHBoxLayout;
    bCreateVPNCert = new QPushButton("Create VPN certificate...", ClientArea());
    bCreateVPNCert->setObjectName("bCreateVPNCert");
    bRevokeVPNCert = new QPushButton("Revoke VPN certificate...", ClientArea());
    bRevokeVPNCert->setObjectName("bRevokeVPNCert");
    bInternalCertPassword = new TZELPasswordButton(ClientArea());
    bInternalCertPassword->setObjectName("bInternalCertPassword");
    // This button is never shown; bCreateVPNCertClick clicks it from code and uses its prompt for
    // the pass phrase.
    bInternalCertPassword->Title = "CA Passphrase";
    bInternalCertPassword->hide();
    buttons->addWidget(bCreateVPNCert);
    buttons->addWidget(bRevokeVPNCert);
    layout->addLayout(buttons);
    // The two action buttons close the dialog themselves, so there is no OK to press.
    bOK->hide();
    resize(460, 220);
    connect(bCreateVPNCert, &QPushButton::clicked, this, [this] { bCreateVPNCertClick(); });
    connect(bRevokeVPNCert, &QPushButton::clicked, this, [this] { bRevokeVPNCertClick(); });
}

void TforVPNCertificate::bCreateVPNCertClick()
{
    bInternalCertPassword->Click();
    // A declined prompt or an empty pass phrase sends nothing to the appliance, and the dialog
    // still closes.
    if (bInternalCertPassword->Accepted() && !bInternalCertPassword->Password.empty()) {
        setEnabled(false);
        bool created = false;
        {
            // The inner block ends the wait scope before the message below appears, so the two do
            // not overlap.
            const TWaitScope wait(session_->WaitForm(), Message(734));
            created = IPKI::CertificateInternal(session_, bInternalCertPassword->Password);
        }
        // The pass phrase is not kept once it was sent.
        bInternalCertPassword->Password.assign(bInternalCertPassword->Password.size(), '\0');
        // Clearing alone would only drop the length and leave the characters in the buffer, which
        // is why they are overwritten first.
        bInternalCertPassword->Password.clear();
        if (created)
            ZelShowMessage(Message(836));
    }
    // Reached after success, failure and a declined prompt alike. The dialog is left disabled
    // because it closes here.
    done(mrOk);
}

void TforVPNCertificate::bRevokeVPNCertClick()
{
    setEnabled(false);
    if (ZelConfirm(Message(485))) {
        bool revoked = false;
        {
            // As in the creation, the scope ends before the result is announced.
            const TWaitScope wait(session_->WaitForm(), Message(735));
            revoked = IPKI::CertificateInternalRevoke(session_);
        }
        if (revoked)
            ZelShowMessage(Message(837));
    }
    done(mrOk);
}

bool ManageInternalCertificate(TFirewallSession* session, QWidget* owner)
{
    // The dialog lives for this call only; closing it by other means than its two actions gives
    // false and spares the caller a reload.
    TforVPNCertificate dialog(session, owner);
    return dialog.exec() == mrOk;
}
