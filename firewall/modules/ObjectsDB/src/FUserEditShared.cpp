/*
 * Builds the parts shared by the user edit dialogs: their frame, the authentication box and the
 * certificate page. The authentication box maps radio buttons to method numbers and keeps a
 * downloaded calendar list, the menu made from it and the chosen name in step. The certificate
 * page reaches its dialog through the callbacks in TCertificateOwner and sends its requests
 * through the command builder. Load decides which certificate actions are visible, and
 * ApplyButtons decides which are enabled. Creation runs request, signature and PKCS#12 container
 * in that order, each step only after the one before succeeded.
 */
#include "firewall/modules/ObjectsDB/src/FUserEditShared.h"

#include "firewall/modules/ObjectsDB/src/FCalendars.h"
#include "firewall/modules/ObjectsDB/src/FUserCreateCertPass.h"
#include "firewall/modules/ObjectsDB/src/OCalendarCmd.h"
#include "firewall/modules/ObjectsDB/src/ObjectsText.h"
#include "firewall/modules/frames/src/FrCertificateViewer.h"
#include "firewall/modules/src/CommandValue.h"
#include "firewall/modules/src/OFirewallSession.h"
#include "firewall/modules/src/SessionScopes.h"
#include "firewall/modules/src/bind/IPKI.h"
#include "firewall/modules/src/bind/ISystem.h"
#include "firewall/modules/src/model/OFWObjectCmd.h"

#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"
#include "commonlib/Format.h"
#include "commonlib/ZelString.h"
#include "compo/BasicForm.h"
#include "compo/FPassword.h"
#include "compo/SaveDialog.h"
#include "compo/ZelMessageDlg.h"

#include <QCheckBox>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <fcntl.h>
#include <unistd.h>

using namespace objectsui;

namespace {

// Used for both the menu entry and the button's caption, so that "no calendar" reads the same in
// both places.
std::string NoneCaption()
{
    return "<" + Message(632) + ">";
}

} // namespace

// ---- The dialogs' frame

void SetBold(QWidget* widget)
{
    QFont font = widget->font();
    font.setBold(true);
    widget->setFont(font);
}

std::string UserLabelText(const std::string& firstName, const std::string& lastName)
{
    return firstName.empty() ? lastName : firstName + "  " + lastName;
}

TUserEditFrame BuildUserEditFrame(TforBasic& dialog, const char* name)
{
    dialog.setObjectName(name);
    dialog.setWindowTitle("User edition");
    dialog.SetSendMode(true);
    auto* layout = new QVBoxLayout(dialog.ClientArea());
    layout->setContentsMargins(8, 8, 8, 0);
    TUserEditFrame frame{new QLabel(dialog.ClientArea()), new QTabWidget(dialog.ClientArea())};
    frame.labIconName->setObjectName("labIconName");
    SetBold(frame.labIconName);
    frame.pcUser->setObjectName("pcUser");
    layout->addWidget(frame.labIconName);
    layout->addWidget(frame.pcUser, 1);
    return frame;
}

TUserAuthenticationBox* AddAuthenticationPage(QTabWidget* pages, TFirewallSession* session, bool firmware5)
{
    // Created without a parent: addTab below hands the page to the tab widget, which then owns it
    // together with the box.
    auto* page = new QWidget();
    page->setObjectName("tsAuthentication");
    auto* box = new TUserAuthenticationBox(session, firmware5, page);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(box);
    layout->addStretch(1);
    pages->addTab(page, "Authentication");
    return box;
}

// ---- Secrets

TSecretEdit::TSecretEdit(QWidget* parent) : QLineEdit(parent)
{
    setEchoMode(QLineEdit::Password);
    setPlaceholderText("(unchanged)");
    // textEdited reports only the user's input, not setText, so a text set by the program does not
    // count as a change. The mark is never taken back: typing something and deleting it still
    // means changed, with an empty secret.
    connect(this, &QLineEdit::textEdited, this, [this] { changed_ = true; });
}

bool MethodUsesPassword(uint8_t method)
{
    return method == kMethodPlain || method == kMethodSRP || method == kMethodSRPLdap;
}

// ---- Authentication

TUserAuthenticationBox::TUserAuthenticationBox(TFirewallSession* session, bool firmware5, QWidget* parent)
    : QGroupBox("Authentication", parent), session_(session), firmware5_(firmware5)
{
    setObjectName("gbAuthentication");
    auto* layout = new QGridLayout(this);
    cbAuthAllowed = new QCheckBox("Authentication allowed", this);
    cbAuthAllowed->setObjectName("cbAuthAllowed");
    layout->addWidget(cbAuthAllowed, 0, 0, 1, 2);
    // Switching methods toggles two buttons, the one released and the one checked, so OnChange
    // runs twice for one change and must cope with the state in between. The handler is optional
    // and is not set yet while the constructor checks its default button.
    auto radio = [this](const char* name, const char* caption) {
        auto* button = new QRadioButton(caption, this);
        button->setObjectName(name);
        connect(button, &QRadioButton::toggled, this, [this] {
            if (OnChange)
                OnChange();
        });
        return button;
    };
    rbSRPLdap = radio("rbSRPLdap", "SRP (LDAP hash) ");
    rbSRP = radio("rbSRP", "SRP");
    rbLDAP = radio("rbLDAP", "LDAP");
    labNoPassword = new QLabel("These methods do not use LDAP user's password", this);
    labNoPassword->setObjectName("labNoPassword");
    rbSSL = radio("rbSSL", "Certificate (SSL)");
    rbNTLM = radio("rbNTLM", "NTLM");
    rbRadius = radio("rbRadius", "Radius");
    rbKerberos = radio("rbKerberos", "Kerberos");
    // One button is checked from the start, so SelectedMethod gives 1 until ShowMethod picks
    // another.
    rbLDAP->setChecked(true);
    // The counter places the rows: three methods in 1 to 3, the note in 4, four methods in 5 to 8,
    // and the button row in 9. A method added to either list moves the rest down by itself.
    int row = 1;
    for (QRadioButton* button : {rbSRPLdap, rbSRP, rbLDAP})
        layout->addWidget(button, row++, 1);
    layout->addWidget(labNoPassword, row++, 0, 1, 2);
    for (QRadioButton* button : {rbSSL, rbNTLM, rbRadius, rbKerberos})
        layout->addWidget(button, row++, 1);
    layout->setColumnMinimumWidth(0, 16);
    layout->setColumnStretch(1, 1);
    auto* buttons = new QHBoxLayout();
    bModifyPassword = new QPushButton("Modify user password...", this);
    bModifyPassword->setObjectName("bModifyPassword");
    bCalendar = new QToolButton(this);
    bCalendar->setObjectName("bCalendar");
    bCalendar->setPopupMode(QToolButton::InstantPopup);
    bCalendar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    pmCalendar = new QMenu(bCalendar);
    pmCalendar->setObjectName("pmCalendar");
    bCalendar->setMenu(pmCalendar);
    bPreview = new QPushButton("Preview", this);
    bPreview->setObjectName("bPreview");
    // The preview lasts as long as the button is held down. The calendar is looked up by name at
    // each press, so no pointer into the list is kept here.
    connect(bPreview, &QPushButton::pressed, this, [this] {
        ShowCalendarPreviewBeside(bPreview, calendars_.FindByName(chosen_), firmware5_);
    });
    connect(bPreview, &QPushButton::released, this, [this] { HideCalendarPreviewOf(firmware5_); });
    buttons->addWidget(bModifyPassword);
    buttons->addWidget(bCalendar, 1);
    buttons->addWidget(bPreview);
    layout->addLayout(buttons, row, 0, 1, 2);
    connect(cbAuthAllowed, &QCheckBox::toggled, this, [this] {
        if (OnChange)
            OnChange();
    });
    // Gives the calendar button its first caption and disables the preview; both buttons must
    // exist by now.
    Choose(nullptr);
}

// Must return a button for each number from 1 to 7, because SelectedMethod uses the result for
// these without a null test. Zero and numbers above 7 give null.
QRadioButton* TUserAuthenticationBox::RadioOf(uint8_t method) const
{
    switch (method) {
    case kMethodPlain: return rbLDAP;
    case 2: return rbSSL;
    case kMethodSRP: return rbSRP;
    case kMethodSRPLdap: return rbSRPLdap;
    case 5: return rbRadius;
    case 6: return rbNTLM;
    case 7: return rbKerberos;
    default: return nullptr;
    }
}

uint8_t TUserAuthenticationBox::SelectedMethod() const
{
    for (uint8_t method = 1; method <= 7; ++method)
        if (RadioOf(method)->isChecked())
            return method;
    return 0;
}

uint8_t TUserAuthenticationBox::WantedMethod() const
{
    // Clearing the check box does not touch the radio buttons, so the method picked earlier is
    // back when the box is checked again.
    return cbAuthAllowed->isChecked() ? SelectedMethod() : 0;
}

void TUserAuthenticationBox::ShowMethod(uint8_t method, bool allowed)
{
    // Method 0 has no button and leaves the radio buttons alone: after ShowMethod(0, false) on a
    // new box, SelectedMethod is still 1 while WantedMethod is 0.
    if (QRadioButton* button = RadioOf(method))
        button->setChecked(true);
    cbAuthAllowed->setChecked(allowed);
}

bool TUserAuthenticationBox::LoadCalendars(const std::string& userCalendar, bool canCreate)
{
    canCreate_ = canCreate;
    // The menu and the choice are rebuilt whatever the download returned. A stored calendar that
    // is not in the list ends as an empty choice, just like a user without one, so the result
    // tells the caller whether an empty name can be relied on.
    const bool listed = TCalendarCmd(session_).DownloadCalendars(calendars_);
    BuildMenu();
    Choose(calendars_.FindByName(userCalendar));
    return listed;
}

std::string TUserAuthenticationBox::ChosenCalendar() const
{
    return chosen_;
}

void TUserAuthenticationBox::BuildMenu()
{
    pmCalendar->clear();
    pmCalendar->addAction(Q(NoneCaption()), this, [this] { Choose(nullptr); });
    for (int i = 0; i < calendars_.Count(); ++i) {
        TCalendar* calendar = calendars_.GetItem(i);
        // The action holds a pointer into calendars_, so the menu has to be rebuilt whenever the
        // list changes.
        pmCalendar->addAction(Q(calendar->Name), this, [this, calendar] { Choose(calendar); });
    }
    if (canCreate_) {
        QAction* create = pmCalendar->addAction(Q(Message(44)), this, [this] { CreateCalendar(); });
        create->setObjectName("miCreateCalendar");
    }
}

void TUserAuthenticationBox::Choose(const TCalendar* calendar)
{
    // The name is copied, so the choice does not depend on the list entry staying in place.
    chosen_ = calendar ? calendar->Name : std::string();
    bCalendar->setText(Q(Message(43) + " (" + (calendar ? calendar->Name : NoneCaption()) + ")"));
    bPreview->setEnabled(calendar != nullptr);
}

void TUserAuthenticationBox::CreateCalendar()
{
    // Without a CreationAllowed callback, creation is not held back.
    if (CreationAllowed && !CreationAllowed())
        return;
    TCalendar calendar = TCalendar::Empty();
    TStringList names;
    for (int i = 0; i < calendars_.Count(); ++i)
        names.Add(calendars_.GetItem(i)->Name);
    if (!TforCalendarEdit::Execute(calendar, false, &names)) {
        // Cancelling leaves chosen_ and the button's caption as they were; only the preview may be
        // switched off.
        if (!KeepPreviewOnCancel)
            bPreview->setEnabled(false);
        return;
    }
    // The appliance comes first: the calendar enters the local list and the menu only once the
    // command has succeeded, so a refused one cannot be chosen.
    if (!TCalendarCmd(session_).CreateCalendar(calendar))
        return;
    // The list's own entry is used from here on, not the local variable, which ends with this
    // method.
    TCalendar* added = calendars_.Add(calendar);
    BuildMenu();
    Choose(added);
}

// ---- Certificates

TPath DefaultCertificateFile(const std::string& baseName, const std::string& extension)
{
    // Each character of the base name gives exactly one character here, so the fallback name is
    // used only for an empty base name. Where SanitizeNameChar lets the characters through, "J.
    // Doe" becomes "J__Doe".
    std::string name;
    for (char c : baseName) {
        const char kept = SanitizeNameChar(c, false);
        // No blank, dot or separator in the file's name.
        name += (kept == ' ' || kept == '.') ? '_' : kept;
    }
    if (name.empty())
        name = "certificate";
    // The extension is added after the cleaning, which would have turned its dot into an
    // underscore.
    return QStringToPath(QDir::home().filePath(Q(name + extension)));
}

bool PassphraseAccepted(TFirewallSession* session, const std::string& field, const std::string& value)
{
    try {
        // Called only for its check; the quoted text is dropped. ECommandValueError is the one
        // exception turned into a message, any other passes on to the caller.
        QuoteCommandField(field, value);
        return true;
    } catch (const ECommandValueError& e) {
        session->ShowMessage(e.what(), 1, 0);
        return false;
    }
}

// builder is kept by reference and must outlive the page. The owner's callbacks are called without
// testing whether they are set, so the dialog has to supply each of them.
TUserCertificatePage::TUserCertificatePage(TFirewallSession* session, OUserCmd::TUserCmd& builder,
                                           TCertificateOwner owner, QWidget* parent)
    : QWidget(parent), session_(session), builder_(builder), owner_(std::move(owner))
{
    setObjectName("tsCertificate");
    auto* layout = new QVBoxLayout(this);
    Viewer = new TfrmCertificateViewer(this);
    Viewer->setObjectName("frmCertificateViewer");
    Viewer->Initialize();
    labNoCertificate = new QLabel("There is no certificate for that user", this);
    labNoCertificate->setObjectName("labNoCertificate");
    labNoCertificate->setAlignment(Qt::AlignCenter);
    labDateNote = new QLabel("The validity is judged against this workstation's clock (UTC).", this);
    labDateNote->setObjectName("labDateNote");
    labDateNote->setWordWrap(true);
    labAuthorityNote = new QLabel(
        "The appliance's certificate authority is not available: certificates cannot be created or revoked.", this);
    labAuthorityNote->setObjectName("labAuthorityNote");
    labAuthorityNote->setWordWrap(true);
    layout->addWidget(Viewer, 1);
    layout->addWidget(labNoCertificate, 1);
    layout->addWidget(labDateNote);
    layout->addWidget(labAuthorityNote);
    auto* buttons = new QHBoxLayout();
    bCreateCert = new QPushButton("Create user certificate...", this);
    bCreateCert->setObjectName("bCreateCert");
    bRevokeCert = new QPushButton("Revoke user certificate...", this);
    bRevokeCert->setObjectName("bRevokeCert");
    bExportCert = new QPushButton("Export user certificate", this);
    bExportCert->setObjectName("bExportCert");
    pmExport = new QMenu(bExportCert);
    miSaveP12 = pmExport->addAction("Save as PKCS#12 (recommended)...", this, [this] { ExportCertificate(true); });
    miSaveP12->setObjectName("miSaveP12");
    miSaveCert = pmExport->addAction("Save certificate...", this, [this] { ExportCertificate(false); });
    miSaveCert->setObjectName("miSaveCert");
    bExportCert->setMenu(pmExport);
    buttons->addWidget(bCreateCert);
    buttons->addWidget(bRevokeCert);
    buttons->addStretch(1);
    buttons->addWidget(bExportCert);
    layout->addLayout(buttons);
    connect(bCreateCert, &QPushButton::clicked, this, [this] { CreateCertificate(); });
    connect(bRevokeCert, &QPushButton::clicked, this, [this] { RevokeCertificate(); });
    // A replaceable default: ExportCertificate asks for its file through this member only, so
    // another chooser can be put in its place.
    ChooseSaveFile = [this](const TPath& defaultPath, const std::string& filter) {
        return ChooseSaveFileName(this, "Save as file", defaultPath, filter);
    };
    labDateNote->hide();
    labAuthorityNote->hide();
}

TDateTime TUserCertificatePage::ReferenceDate()
{
    TDateTime date = 0;
    // When the appliance does not give its date, the workstation's clock is used and the note on
    // the page says so. The note is updated on each load, so it disappears once the appliance
    // answers again.
    const bool fromAppliance = ISystem::SystemDateGet(session_, &date);
    labDateNote->setVisible(!fromAppliance);
    return fromAppliance ? date : QDateTimeToDateTime(QDateTime::currentDateTimeUtc().toLocalTime());
}

bool TUserCertificatePage::Load()
{
    const TDateTime date = ReferenceDate();
    TStringList answer;
    bool answered;
    {
        // A user without a certificate is refused: that is no error to show.
        TSilentSection silent(session_);
        answered = builder_.CertificateShow(owner_.Key(), &answer);
    }
    // The viewer is asked only if the command was answered. A refused command and an answer the
    // viewer cannot show both count as no certificate.
    shown_ = answered && Viewer->ShowCertificate(&answer, nullptr, owner_.Key(), date);
    Viewer->setVisible(shown_);
    labNoCertificate->setVisible(!shown_);
    // Creation and revocation exclude each other: one is offered without a certificate, the other
    // with one. ApplyButtons relies on this visibility.
    bCreateCert->setVisible(!shown_);
    bRevokeCert->setVisible(shown_);
    bExportCert->setVisible(shown_);
    // Asked outside the silent section, which covers only the certificate query.
    authority_ = IPKI::PKIInitialized(session_);
    labAuthorityNote->setVisible(!authority_);
    return shown_;
}

void TUserCertificatePage::UpdateButtons(bool enabled, bool modifyRight)
{
    // Both values are remembered so that RevokeCertificate can work out the buttons again without
    // its dialog.
    enabled_ = enabled;
    modifyRight_ = modifyRight;
    ApplyButtons(enabled);
}

void TUserCertificatePage::ApplyButtons(bool enabled)
{
    const bool change = enabled && modifyRight_ && authority_;
    // isVisibleTo(this) asks whether the button would be visible if the page were. isVisible would
    // be false while another tab is in front and would leave the button disabled.
    bCreateCert->setEnabled(change && bCreateCert->isVisibleTo(this));
    bRevokeCert->setEnabled(change && bRevokeCert->isVisibleTo(this));
    bExportCert->setEnabled(enabled && shown_);
}

void TUserCertificatePage::CreateCertificate()
{
    const std::string mail = owner_.TypedMail();
    if (!IsValidMailAddress(mail)) {
        session_->ShowMessage(Message(285), 1, 0);
        return;
    }
    // A typed address that differs from the stored one, ignoring case, can be sent first. If the
    // user declines, creation goes on without the update. If the update fails, aborting restores
    // the old values and stops, while ignoring goes on and keeps the typed ones.
    if (!SameText(mail, owner_.StoredMail()) && session_->Confirm(Message(254), 2, 0)) {
        if (owner_.UpdateUser())
            session_->ShowMessage(Message(256), 2, 0);
        else if (!ZelWarningAbortIgnore(Message(255), taCenter)) {
            owner_.RestoreUser();
            return;
        }
    }
    std::string caPassphrase, pkcs12Password;
    // Only the CA passphrase is checked here, because the password dialog has already checked the
    // container password before closing with OK.
    if (!AskCertificatePasswords(caPassphrase, pkcs12Password)
        || !PassphraseAccepted(session_, "CA passphrase", caPassphrase))
        return;
    // Read after the possible update and then used for all three commands, so that they act on the
    // same user.
    const std::string key = owner_.Key();
    bool created;
    {
        // Signing needs the request, and the container needs the signed certificate, so the first
        // failure skips the rest. Steps already done are not taken back here. The block ends the
        // wait display before the success message appears.
        TObjectLoadWait wait(session_, Message(819), false);
        created = builder_.CertificateCreateRequest(key);
        if (created) {
            wait.SetText(Message(821));
            created = builder_.CertificateSign(key, caPassphrase);
        }
        if (created) {
            wait.SetText(Message(828));
            created = builder_.CertificateCreatePKCS12(key, pkcs12Password);
        }
    }
    if (!created)
        return;
    session_->ShowMessage(Message(829), 2, 0);
    Load();
}

void TUserCertificatePage::RevokeCertificate()
{
    if (!session_->Confirm(Format(Message(242), {owner_.DisplayName()}), 2, 0))
        return;
    bool revoked;
    {
        TObjectLoadWait wait(session_, QStringToAnsi(bRevokeCert->text()), false);
        revoked = builder_.CertificateRevoke(owner_.Key());
    }
    if (revoked) {
        // Loaded before the message, so the page already shows the new state while the message is
        // open.
        Load();
        session_->ShowMessage(Message(830), 2, 0);
        // The CRL is offered only after a successful revocation. Declining it, cancelling the
        // passphrase or a failed creation does not undo the revocation.
        if (owner_.CrlAllowed() && session_->Confirm(Message(252), 2, 0)) {
            std::string passphrase;
            if (ShowPasswordDialog(Message(817), passphrase, false, nullptr, 0, "")
                && PassphraseAccepted(session_, "CA passphrase", passphrase)) {
                bool made;
                {
                    TObjectLoadWait wait(session_, Message(835), false);
                    made = IPKI::PKICRLCreate(session_, passphrase);
                }
                // The list stays on the appliance: no file is written.
                if (made)
                    session_->ShowMessage(Message(253), 2, 0);
                else
                    session_->ShowMessage("The CRL could not be created.", 1, 0);
            }
        }
    }
    // Reached after a failed revocation too, but not when the first question is declined. With an
    // empty typed address all three actions are disabled, the export included; enabled_ keeps its
    // value for later calls.
    ApplyButtons(enabled_ && !owner_.TypedMail().empty());
}

void TUserCertificatePage::ExportCertificate(bool asPkcs12)
{
    // The same flag picks the extension, the dialog's filter, the wait text and the form requested
    // from the appliance, so these have to change together.
    const std::string extension = asPkcs12 ? ".p12" : ".der";
    const TPath file
        = ChooseSaveFile(DefaultCertificateFile(owner_.FileBaseName(), extension), Message(asPkcs12 ? 7 : 4));
    // An empty path means the dialog was cancelled, and nothing is requested from the appliance.
    if (file.empty())
        return;
    bool saved;
    {
        TObjectLoadWait wait(session_, QStringToAnsi((asPkcs12 ? miSaveP12 : miSaveCert)->text()), false);
        saved = builder_.CertificateGet(owner_.Key(), file, asPkcs12);
    }
    if (saved)
        session_->ShowMessage(Format(Message(24), {PathToAnsi(file)}), 2, 0);
}
