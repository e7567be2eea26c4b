/*
 * Runs a short dialog that sets up user authentication on an appliance from a few choices:
 * interfaces, server kind, enrolment and password policy. The constructor builds the pages and
 * reads the directory and PKI state once, and Apply later relies on that state. While the user
 * moves through the pages nothing is written to the model. Finish restores the defaults, downloads
 * the configuration into the caller's model, lets Apply write the choices over it and uploads the
 * result. Depending on the choices, this happens on the server page or after the last page.
 */
#include "firewall/modules/Authentification/src/FAuthWizard.h"

#include "firewall/modules/Authentification/src/OAuthCmd.h"

#include "firewall/modules/src/OFirewallSession.h"
#include "firewall/modules/src/SessionScopes.h"
#include "firewall/modules/src/bind/ILdap.h"
#include "firewall/modules/src/bind/IPKI.h"

#include "commonlib/IDebug.h"
#include "commonlib/MessageTable.h"
#include "commonlib/ZelString.h"
#include "compo/Translator.h"
#include "compo/ZelInfoZone.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <stdexcept>

using namespace OAuth;

namespace {

// Index of the server page, counted from 0. It must match the order of the AddPage calls in the
// constructor, where tsServer comes second; a page inserted before it would make the early finish
// act on the wrong page.
constexpr int kServerPage = 1;

// The page must already have its layout, as WizardPage gives it. Qt makes radio buttons with the
// same parent exclusive, so the choices on one page do not disturb those on another.
QRadioButton* Radio(QWidget* page, const char* name, const char* caption)
{
    auto* button = new QRadioButton(caption, page);
    button->setObjectName(name);
    page->layout()->addWidget(button);
    return button;
}

// The name needs a two-letter prefix, because the title label's name is built from what follows
// it. The layout installed here is a QVBoxLayout, which the constructor's static_casts depend on.
QWidget* WizardPage(const char* name, const char* title, const char* info)
{
    auto* page = new QWidget;
    page->setObjectName(name);
    auto* layout = new QVBoxLayout(page);
    auto* caption = new QLabel(QString("<b>%1</b>").arg(title), page);
    caption->setObjectName(QString("lab") + (name + 2)); // tsEnrolment gives labEnrolment
    layout->addWidget(caption);
    auto* zone = new TZelInfoZone(page);
    zone->SetCaption(info);
    zone->setMaximumHeight(64);
    layout->addWidget(zone);
    return page;
}

} // namespace

TforAuthWizard::TforAuthWizard(TFirewallSession* session, QWidget* owner, TAuth* auth)
    : TforCustomWizard(owner)
    , Session(session)
    , Auth(auth)
{
    // Checked before the session is first used on the next statement.
    if (!session || !auth)
        throw std::logic_error("Echec de l'assert");
    TWaitShown wait(session->WaitForm(), true, GlobalTranslationContainer().GetMessage(705));
    setObjectName("forAuthWizard");
    setWindowTitle("Authentication wizard");

    tsAuthGeneral = WizardPage("tsAuthGeneral", "General",
                         "Choose the interfaces on which users authenticate. With external methods the wizard "
                         "reinitialises the default configuration of the selected interface type.");
    rbGeneralInternal = Radio(tsAuthGeneral, "rbGeneralInternal", "Enable internal authentication");
    rbGeneralExternal = Radio(tsAuthGeneral, "rbGeneralExternal", "Enable authentication for SSL VPN (external)");
    rbGeneralInternalExternal = Radio(tsAuthGeneral, "rbGeneralInternalExternal", "Enable both types of authentication");
    rbGeneralInternal->setChecked(true);
    static_cast<QVBoxLayout*>(tsAuthGeneral->layout())->addStretch();
    AddPage(tsAuthGeneral, "tsAuthGeneral");

    tsServer = WizardPage("tsServer", "Server", "Choose where the users and their passwords are kept.");
    rbServerInternal = Radio(tsServer, "rbServerInternal", "Use internal methods (LDAP, SRP,...)");
    rbServerActiveDir = Radio(tsServer, "rbServerActiveDir", "Use Active Directory (Kerberos Domain)");
    rbServerAnother = Radio(tsServer, "rbServerAnother", "Use other external authentication methods (Radius,...)");
    rbServerInternal->setChecked(true);
    static_cast<QVBoxLayout*>(tsServer->layout())->addStretch();
    AddPage(tsServer, "tsServer");

    tsEnrolment = WizardPage("tsEnrolment", "Enrolment",
                       "Users who are not in the directory can ask for an account on the authentication portal.");
    cbEnrolment = new QCheckBox("Enable enrolment on internal interface", tsEnrolment);
    cbEnrolment->setObjectName("cbEnrolment");
    tsEnrolment->layout()->addWidget(cbEnrolment);
    static_cast<QVBoxLayout*>(tsEnrolment->layout())->addStretch();
    AddPage(tsEnrolment, "tsEnrolment");

    tsInternalPasswordPolicy = WizardPage("tsInternalPasswordPolicy", "Password policy",
                                    "Choose whether the users of the internal interfaces may change their passwords.");
    rbIntUPNeverChange = Radio(tsInternalPasswordPolicy, "rbIntUPNeverChange", "Users cannot change their passwords");
    rbIntUPCanChange = Radio(tsInternalPasswordPolicy, "rbIntUPCanChange", "Users can change their passwords");
    rbIntUPMustChange = Radio(tsInternalPasswordPolicy, "rbIntUPMustChange", "Users must change their passwords");
    rbIntUPCanChange->setChecked(true);
    auto* delay = new QHBoxLayout;
    udIntUserPwdDelay = new QSpinBox(tsInternalPasswordPolicy);
    udIntUserPwdDelay->setObjectName("udIntUserPwdDelay");
    // The upper limit keeps the value within 16 bits, so Apply's cast to uint16_t loses nothing.
    udIntUserPwdDelay->setRange(1, 65535);
    auto* labPasswordDelay = new QLabel("Validity of password (in days)", tsInternalPasswordPolicy);
    labPasswordDelay->setObjectName("labPasswordDelay");
    delay->addWidget(labPasswordDelay);
    delay->addWidget(udIntUserPwdDelay);
    delay->addStretch();
    static_cast<QVBoxLayout*>(tsInternalPasswordPolicy->layout())->addLayout(delay);
    static_cast<QVBoxLayout*>(tsInternalPasswordPolicy->layout())->addStretch();
    AddPage(tsInternalPasswordPolicy, "tsInternalPasswordPolicy");

    // Connected after the initial setChecked calls, so the defaults do not trigger pcWizardChange
    // while pages are still being built. Switching a choice emits toggled for both buttons
    // involved; the handler recomputes from scratch, so running twice does no harm.
    for (QRadioButton* button : {rbServerInternal, rbServerActiveDir, rbServerAnother, rbGeneralInternal,
                                 rbGeneralExternal, rbGeneralInternalExternal})
        connect(button, &QRadioButton::toggled, this, [this] { pcWizardChange(); });
    auto* translator = new TTranslator(this);
    translator->AttachToRepository();
    translator->Translate();
    ReadDirectoryState();
    resize(560, 380);
}

// PKI is queried only when the directory state was read and reports it installed. A failed read
// therefore counts as no directory and no PKI.
void TforAuthWizard::ReadDirectoryState()
{
    bool installed = false;
    LdapInstalled = ILdap::State(Session, installed) && installed;
    PkiInitialized = LdapInstalled && IPKI::PKIInitialized(Session);
}

void TforAuthWizard::pcWizardChange()
{
    DebugWriteLog("authmod", "pcWizardChange " + pcWizard->currentWidget()->objectName().toStdString(), 3);
    // The two later pages only hold settings for internal interfaces with internal methods, so
    // other choices end here. For example, external only with internal methods finishes on this
    // page, while both types with internal methods go on to enrolment.
    const bool finish = PageIndex() == kServerPage
        && (rbServerAnother->isChecked() || rbServerActiveDir->isChecked() || rbGeneralExternal->isChecked());
    SetNextFinishes(finish);
}

bool TforAuthWizard::PageChanging(int from, int)
{
    // Next reading "Finish" before the last page finishes there.
    if (!GoingBack() && from == kServerPage && NextFinishes()) {
        // Returning false keeps the wizard on this page: if Finish succeeds the dialog is
        // accepted, and if it fails the user can change the choices and try again.
        Finish();
        return false;
    }
    return true;
}

void TforAuthWizard::NextClicked(bool finish)
{
    if (finish)
        Finish();
    else
        pcWizardChange();
}

// Writes into the model just downloaded, so fields not touched here keep the downloaded values.
// With the other external methods only the two AuthState flags change.
void TforAuthWizard::Apply()
{
    const bool internal = rbGeneralInternal->isChecked() || rbGeneralInternalExternal->isChecked();
    const bool external = rbGeneralExternal->isChecked() || rbGeneralInternalExternal->isChecked();
    if (internal) {
        TInterface& i = Auth->Internal;
        if (rbServerInternal->isChecked()) {
            // Without the enrolment box the form is off; with it, an initialised PKI gives etPki,
            // otherwise etLdap.
            i.Enrolment.FormType = !cbEnrolment->isChecked() ? etNone : PkiInitialized ? etPki : etLdap;
            i.Password.UpdatePassword = rbIntUPNeverChange->isChecked() ? ppNo
                : rbIntUPCanChange->isChecked()                          ? ppCan
                                                                         : ppMust;
            // The delay matters only when a change is compulsory; otherwise the downloaded expiry
            // stays.
            if (i.Password.UpdatePassword == ppMust)
                i.Password.PasswordExpire = uint16_t(udIntUserPwdDelay->value());
            // The two masks differ only in bit 0x0002, which is added when the PKI is initialised.
            // The assignment replaces the whole downloaded mask.
            i.Methods.Allowed = PkiInitialized ? 0x010A : 0x0108;
        } else if (rbServerActiveDir->isChecked()) {
            i.Methods.Allowed = 0x0040;
        }
    }
    if (external) {
        TInterface& e = Auth->External;
        if (rbServerInternal->isChecked()) {
            e.Advanced.MultipleUser = true;
            e.Advanced.UseCookie = cmSession;
            e.Password.UpdatePassword = ppNo;
            e.TimeRange.Action = traPass;
        } else if (rbServerActiveDir->isChecked()) {
            e.Methods.Allowed = 0x0040;
        }
    }
    // Both flags are written whatever was chosen, so picking internal only also switches external
    // authentication off.
    Auth->Internal.AuthState = internal;
    Auth->External.AuthState = external;
}

// Returns true only when all steps succeeded. After a failed upload the caller's model already
// holds the downloaded configuration with the choices applied.
bool TforAuthWizard::Finish()
{
    bool done = false;
    // Every failure is to be seen: no silent section stays open.
    Session->EnableErrorMessages(true);
    {
        TWaitShown wait(Session->WaitForm(), true, GlobalTranslationContainer().GetMessage(705));
        TZELAuthCmd command(Session);
        // Each step needs the one before: a configuration never read is not sent.
        if (command.RestoreDefault() && command.Download(*Auth)) {
            Apply();
            done = command.Upload(*Auth);
        }
    }
    // Accepting comes after the inner block, so the wait display and the command object are gone
    // before the dialog closes.
    if (done)
        accept();
    return done;
}

// Blocks until the dialog closes. The wizard keeps the bare auth pointer and fills that object in
// place, so it must stay alive during the call; its content is meant to be used when the result is
// true.
bool ExecuteAuthWizard(TFirewallSession* session, TAuth* auth)
{
    TforAuthWizard wizard(session, QApplication::activeWindow(), auth);
    return wizard.exec() == QDialog::Accepted;
}
