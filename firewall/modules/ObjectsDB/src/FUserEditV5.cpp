/*
 * Lets an operator edit a user record in a tabbed dialog and sends the differences to the
 * firewall. The dialog works on the record itself and keeps in previous_ the values last sent. OK
 * checks the PPTP password, copies the controls into the record, sends the authentication method
 * and password by their own commands, then commits the rest against previous_. The certificate
 * page can trigger the same sending before OK. Cancelling puts previous_ back, so changes already
 * sent remain in the record.
 */
#include "firewall/modules/ObjectsDB/src/FUserEditV5.h"

#include "firewall/modules/ObjectsDB/src/FAuthPassword.h"
#include "firewall/modules/ObjectsDB/src/FUserEditShared.h"
#include "firewall/modules/ObjectsDB/src/KeyFilter.h"
#include "firewall/modules/ObjectsDB/src/ObjectsText.h"
#include "firewall/modules/src/OFirewallSession.h"
#include "firewall/modules/src/model/OFWObjectCmd.h"
#include "firewall/modules/src/model/OLdap.h"

#include "commonlib/AnsiText.h"
#include "commonlib/ZelString.h"
#include "commonlib/ZelUtils.h"
#include "compo/Translator.h"
#include "compo/ZelMessageDlg.h"

#include <QApplication>
#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

using OFWUsersV5_0::TFWUser;

using namespace objectsui;

namespace {

// Masks over the same bit numbers as kRightBits: 0x4 is bit 2, the base right, and 0x40 is bit 6.
constexpr uint32_t kModify = 0x1, kBase = 0x4, kUser = 0x40;
// The bits of the right boxes, in their order.
constexpr int kRightBits[] = {0, 3, 4, 5, 6, 7, 8, 9, 10};
// Names, captions and kRightBits are parallel to cbRights: position i must mean the same right in
// all of them. Position 4, for example, is cbUser, "User" and bit 6.
const char* const kRightNames[] = {"cbModify", "cbLog", "cbFilter", "cbVPN", "cbUser",
                                   "cbPKI",    "cbObject", "cbURL", "cbOther"};
const char* const kRightCaptions[] = {"Modify", "Log", "Filter", "VPN", "User", "PKI", "Object", "URL", "Other"};

} // namespace

TdlgUserEditV5::TdlgUserEditV5(TFirewallSession* session, TFWUser& record, bool readOnly, QWidget* owner)
    : TforBasic(owner),
      session_(session),
      record_(record),
      previous_(record),
      readOnly_(readOnly),
      level_(session->GetSessionLevel()),
      builder_(session)
{
    const TUserEditFrame frame = BuildUserEditFrame(*this, "dlgUserEditV5");
    labIconName = frame.labIconName;
    pcUser = frame.pcUser;
    tsUser = MakeUserPage();
    pcUser->addTab(tsUser, "User");
    // This call adds its own tab to pcUser, so only the page widget has to be fetched afterwards.
    Authentication = AddAuthenticationPage(pcUser, session, true);
    tsAuthentication = Authentication->parentWidget();
    tsPrivileges = MakePrivilegesPage();
    pcUser->addTab(tsPrivileges, "Privileges");
    // The callbacks look at the record and the controls at the time of the call. The file name
    // comes from the record, since the name edits cannot be changed here.
    TCertificateOwner certificateOwner{
        .Key = [this] { return record_.DN; },
        .TypedMail = [this] { return Text(edMail); },
        .StoredMail = [this] { return record_.Mail; },
        .DisplayName = [this] { return QStringToAnsi(labIconName->text()); },
        .FileBaseName = [this] { return record_.Surname + record_.GivenName; },
        .UpdateUser =
            [this] {
                // A certificate operation that updates the user sends the values of all pages, not
                // just the mail address, and counts as a completed save for a later cancel.
                WriteControls();
                return SendChanges();
            },
        .RestoreUser = [this] { record_ = previous_; },
        .CrlAllowed = [] { return true; },
    };
    Certificate = new TUserCertificatePage(session, builder_, std::move(certificateOwner), nullptr);
    pcUser->addTab(Certificate, "Certificate");
    Translator = new TTranslator(this);
    Translator->setObjectName("Translator");

    Authentication->OnChange = [this] { UpdateAuthentication(); };
    Authentication->CreationAllowed = [this] {
        const TLdapInfo& directory = session_->GetLdapInfo();
        // Creation is refused only for an external directory without a configuration DN; a DN made
        // of blanks counts as missing.
        if (!directory.External || !Trim(directory.ExternalDirectory.ConfigurationDN).empty())
            return true;
        session_->ShowMessage(Message(235), 0, 0);
        return false;
    };
    connect(Authentication->bModifyPassword, &QPushButton::clicked, this, [this] { ModifyPassword(); });
    connect(pcUser, &QTabWidget::currentChanged, this, [this](int index) {
        if (pcUser->widget(index) == tsPrivileges)
            EnterPrivileges();
    });
    connect(edMail, &QLineEdit::textChanged, this, [this] { UpdateCertificateButtons(); });

    // Both rights are needed: level 0x41 enables OK, 0x40 alone does not.
    bOK->setEnabled((level_ & kModify) && (level_ & kUser));
    // Read only disables whole pages, so no control inside them can be enabled by the update
    // methods. OK may stay enabled, and CloseQuery then closes without sending.
    for (QWidget* page : {tsUser, tsAuthentication, tsPrivileges, static_cast<QWidget*>(Certificate)})
        page->setEnabled(!readOnly_);
    for (QWidget* page : {tsAuthentication, tsPrivileges, static_cast<QWidget*>(Certificate)})
        pcUser->setTabVisible(pcUser->indexOf(page), level_ & kUser);
    // Fill must come after the connections: ticking cbIPsec or cbPPTP there enables the matching
    // secret edit only through the toggled signal.
    Fill();
    pcUser->setCurrentWidget(tsUser);
    resize(500, 470);
}

TdlgUserEditV5::~TdlgUserEditV5() = default;

QWidget* TdlgUserEditV5::MakeUserPage()
{
    auto* page = new QWidget();
    page->setObjectName("tsUser");
    auto* form = new QFormLayout(page);
    form->setContentsMargins(12, 12, 12, 8);
    auto edit = [&](const char* name, const char* caption) {
        auto* control = new QLineEdit(page);
        control->setObjectName(name);
        form->addRow(new QLabel(caption, page), control);
        return control;
    };
    edName = edit("edName", "Name :");
    edFirstName = edit("edFirstName", "First name :");
    edLogin = edit("edLogin", "Login :");
    // Names and login are the directory entry's: shown, never sent from here.
    for (QLineEdit* fixed : {edName, edFirstName, edLogin}) {
        // Read-only edits, unlike disabled ones, still let the text be selected and copied. The
        // button colour as background marks them as fixed.
        fixed->setReadOnly(true);
        QPalette grey = fixed->palette();
        grey.setColor(QPalette::Base, grey.color(QPalette::Button));
        fixed->setPalette(grey);
    }
    edMail = edit("edMail", "Email :");
    edPhone = edit("edPhone", "Phone :");
    edDescription = edit("edDescription", "Description :");
    InstallKeyFilter(edMail, [](char key) { return key == '@' ? key : SanitizeNameChar(key, false); });
    InstallKeyFilter(edDescription, [](char key) { return key == '"' || key == '@' ? char(0) : key; });
    return page;
}

QWidget* TdlgUserEditV5::MakePrivilegesPage()
{
    auto* page = new QWidget();
    page->setObjectName("tsPrivileges");
    auto* layout = new QVBoxLayout(page);
    auto* admin = new QGroupBox("Firewall administration", page);
    admin->setObjectName("gbAdministration");
    auto* grid = new QGridLayout(admin);
    cbEnabled = new QCheckBox(Q(std::string(UserLevels[2].Description)), admin);
    cbEnabled->setObjectName("cbEnabled");
    grid->addWidget(cbEnabled, 0, 0, 1, 2);
    for (size_t i = 0; i < cbRights.size(); ++i) {
        // The rights table's caption, in place of the short one.
        const std::string caption(UserLevels[size_t(kRightBits[i])].Description);
        // The short caption is used only if the rights table has an empty description for this
        // bit.
        cbRights[i] = new QCheckBox(caption.empty() ? kRightCaptions[i] : Q(caption), admin);
        cbRights[i]->setObjectName(kRightNames[i]);
        // The boxes fill two columns, from row 1 and column 1, under cbEnabled. Index 3 goes to
        // row 1 + 3 / 2 = 2 and column 1 + 3 % 2 = 2.
        grid->addWidget(cbRights[i], 1 + int(i) / 2, 1 + int(i) % 2);
    }
    grid->setColumnMinimumWidth(0, 16);
    connect(cbEnabled, &QCheckBox::toggled, this, [this] { UpdateRights(); });
    layout->addWidget(admin);
    auto* vpn = new QGroupBox("VPN allowed", page);
    vpn->setObjectName("gbVPN");
    auto* form = new QGridLayout(vpn);
    cbIPsec = new QCheckBox("by IPSec", vpn);
    cbIPsec->setObjectName("cbIPsec");
    edSharedKey = new TSecretEdit(vpn);
    edSharedKey->setObjectName("edSharedKey");
    cbPPTP = new QCheckBox("by PPTP, password:", vpn);
    cbPPTP->setObjectName("cbPPTP");
    edPPTPPassword = new TSecretEdit(vpn);
    edPPTPPassword->setObjectName("edPPTPPassword");
    form->addWidget(cbIPsec, 0, 0, 1, 2);
    form->addWidget(new QLabel("Pre-shared key (optional):", vpn), 1, 1);
    form->addWidget(edSharedKey, 1, 2);
    form->addWidget(cbPPTP, 2, 0, 1, 2);
    form->addWidget(edPPTPPassword, 2, 2);
    form->setColumnMinimumWidth(0, 16);
    form->setColumnStretch(2, 1);
    layout->addWidget(vpn);
    layout->addStretch(1);
    // Set by hand because a box that Fill leaves unticked emits no toggled, and its edit would
    // otherwise stay enabled.
    edSharedKey->setEnabled(false);
    edPPTPPassword->setEnabled(false);
    connect(cbIPsec, &QCheckBox::toggled, edSharedKey, &QWidget::setEnabled);
    connect(cbPPTP, &QCheckBox::toggled, edPPTPPassword, &QWidget::setEnabled);
    return page;
}

void TdlgUserEditV5::Fill()
{
    edName->setText(Q(record_.Surname));
    edFirstName->setText(Q(record_.GivenName));
    edLogin->setText(Q(record_.Uid));
    edMail->setText(Q(record_.Mail));
    edPhone->setText(Q(record_.Phone));
    edDescription->setText(Q(record_.Description));
    labIconName->setText(Q(UserLabelText(record_.GivenName, record_.Surname)));
    cbPPTP->setChecked(record_.AllowPPTP);
    cbIPsec->setChecked(record_.AllowIPsec);
    cbEnabled->setChecked(record_.Rights & kBase);
    // Each right is read by shifting its bit down to bit 0: with rights 0x45, bits 0 and 6 tick
    // Modify and User, and bit 3 leaves Log unticked.
    for (size_t i = 0; i < cbRights.size(); ++i)
        cbRights[i]->setChecked((record_.Rights >> kRightBits[i]) & 1u);
    // Covers a user without the base right, for whom cbEnabled did not change and sent no signal.
    UpdateRights();
    Authentication->ShowMethod(record_.AuthMethod, record_.AuthMethod != 0);
    UpdateAuthentication();
    if (session_->CertificatesSupported)
        Certificate->Load();
    else
        pcUser->setTabVisible(pcUser->indexOf(Certificate), false);
    // Comes after Load because the result depends on whether a certificate is shown.
    UpdateCertificateButtons();
    // WriteControls relies on this flag: if the list could not be loaded, the record keeps its
    // calendar instead of taking an empty choice.
    calendarsListed_ = Authentication->LoadCalendars(record_.AllowedHours, true);
    Authentication->bCalendar->setEnabled(calendarsListed_ && Authentication->cbAuthAllowed->isChecked());
}

void TdlgUserEditV5::UpdateAuthentication()
{
    TUserAuthenticationBox& box = *Authentication;
    const bool on = box.cbAuthAllowed->isChecked();
    for (QWidget* control : {static_cast<QWidget*>(box.rbSRPLdap), static_cast<QWidget*>(box.rbSRP),
                             static_cast<QWidget*>(box.rbLDAP), static_cast<QWidget*>(box.labNoPassword),
                             static_cast<QWidget*>(box.rbSSL), static_cast<QWidget*>(box.rbNTLM),
                             static_cast<QWidget*>(box.rbRadius), static_cast<QWidget*>(box.rbKerberos)})
        control->setEnabled(on);
    // The password button also needs a method that uses a password, so it is set apart from the
    // controls above.
    box.bModifyPassword->setEnabled(on && MethodUsesPassword(box.SelectedMethod()));
}

// Only the enabled state changes. The ticks stay, so ticking cbEnabled again brings the earlier
// choice back; WriteControls ignores them while it is off.
void TdlgUserEditV5::UpdateRights()
{
    for (QCheckBox* right : cbRights)
        right->setEnabled(cbEnabled->isChecked());
}

void TdlgUserEditV5::UpdateCertificateButtons()
{
    // An address or an existing certificate is enough. This runs at each change of the mail text,
    // so clearing the address can disable the buttons and typing one enables them again.
    const bool enabled = !edMail->text().isEmpty() || Certificate->CertificateShown();
    Certificate->UpdateButtons(enabled, level_ & kModify);
}

void TdlgUserEditV5::EnterPrivileges()
{
    const uint8_t method = Authentication->SelectedMethod();
    const bool srp = method == kMethodSRP || method == kMethodSRPLdap;
    // The base right goes only with the two SRP methods. Unticking it here means that
    // WriteControls will write rights of 0 at the next save.
    if (!srp)
        cbEnabled->setChecked(false);
    cbEnabled->setEnabled(Authentication->cbAuthAllowed->isChecked() && srp);
}

// Nothing is sent here: the password waits in the dialog's own fields until SendAuthentication
// uses it.
void TdlgUserEditV5::ModifyPassword()
{
    const uint8_t method = Authentication->SelectedMethod();
    // The password dialog works on copies, so cancelling it keeps a password entered earlier.
    std::string password = password_, hashName = hashName_;
    if (!ShowAuthPasswordDialog(password, hashName, method == kMethodPlain || method == kMethodSRPLdap))
        return;
    password_ = password;
    hashName_ = hashName;
}

void TdlgUserEditV5::WriteControls()
{
    record_.Mail = Text(edMail);
    record_.Phone = Text(edPhone);
    record_.Description = Text(edDescription);
    record_.AllowPPTP = cbPPTP->isChecked();
    // Each secret goes into the record with a flag telling whether it was edited, because the text
    // alone cannot show that.
    record_.PPTPPasswordChanged = edPPTPPassword->Changed();
    record_.PPTPPassword = Text(edPPTPPassword);
    record_.AllowIPsec = cbIPsec->isChecked();
    record_.IPsecSharedKeyChanged = edSharedKey->Changed();
    record_.IPsecSharedKey = Text(edSharedKey);
    record_.AllowedHours = calendarsListed_ ? Authentication->ChosenCalendar() : record_.AllowedHours;
    // Built from zero, so an unticked box drops its bit. Base with Modify and User gives 0x4 | 0x1
    // | 0x40 = 0x45; without base the result is 0 whatever else is ticked.
    TFWUserRights rights = 0;
    if (cbEnabled->isChecked()) {
        rights = kBase;
        for (size_t i = 0; i < cbRights.size(); ++i)
            if (cbRights[i]->isChecked())
                rights |= 1u << kRightBits[i];
    }
    record_.Rights = rights;
}

// Sends the method and password apart from the other fields, and returns true when there is
// nothing to send. Method 0 and methods without a password only update the attribute; the others
// send password and method in one call, with the hash if one was chosen.
bool TdlgUserEditV5::SendAuthentication()
{
    const uint8_t method = Authentication->WantedMethod();
    const bool passwordMethod = MethodUsesPassword(method);
    // The same method with no new password needs no command. A newly typed password is sent even
    // if the method is unchanged.
    if (method == record_.AuthMethod && (!passwordMethod || password_.empty()))
        return true;
    // Switching to a password method without having entered one asks for it now. If it is still
    // empty afterwards, the save stops before any command goes out.
    if (passwordMethod && password_.empty())
        ModifyPassword();
    if (passwordMethod && password_.empty())
        return false;
    bool sent;
    {
        // The wait object lives in this block, so it ends as soon as the command has returned.
        TObjectLoadWait wait(session_, Message(723), false);
        const std::string& key = record_.DN;
        if (method == 0)
            sent = builder_.Update(key, 2, "TavrikAuth-method", "");
        else if (!passwordMethod)
            sent = builder_.Update(key, 1, "TavrikAuth-method", std::string(UserAuthMethods[method]));
        else if (!hashName_.empty())
            sent = builder_.PasswordWithMethodAndHash(key, password_, method, TFWUser::ParseHashMethod(hashName_));
        else
            sent = builder_.PasswordWithMethod(key, password_, method);
    }
    // Recording the method and clearing the password make a second call return early, for example
    // when OK follows a certificate operation. After a failure both stay, so OK can be tried
    // again.
    if (sent) {
        record_.AuthMethod = method;
        password_.clear();
    }
    return sent;
}

// Authentication goes first, and its failure leaves the other fields unsent.
bool TdlgUserEditV5::SendChanges()
{
    if (!SendAuthentication())
        return false;
    if (!builder_.CommitUser(record_, &previous_))
        return false;
    // From here on these values are the base for the next comparison and the state that a cancel
    // returns to.
    previous_ = record_;
    return true;
}

bool TdlgUserEditV5::CloseQuery(int result)
{
    if (result != mrOk)
        return TforBasic::CloseQuery(result);
    if (readOnly_)
        return true;
    // An edited password must not be empty. An untouched one is accepted only if PPTP was already
    // allowed at the last save; ticking the box for the first time without typing a password is
    // refused.
    const bool pptpRefused
        = cbPPTP->isChecked()
          && (edPPTPPassword->Changed() ? edPPTPPassword->text().isEmpty() : !previous_.AllowPPTP);
    if (pptpRefused) {
        pcUser->setCurrentWidget(tsPrivileges);
        edPPTPPassword->setFocus();
        session_->ShowMessage(Message(29), 1, 0);
        return false;
    }
    // The record must be filled first, because SendChanges commits the record and does not read
    // these controls.
    WriteControls();
    return SendChanges();
}

void TdlgUserEditV5::RestoreRecord()
{
    record_ = previous_;
}

bool ExecuteUserEditV5(TFirewallSession* session, TFWUser& record, bool readOnly)
{
    int hidden = 0;
    // The wait form is closed before the dialog is built, on the single path through this
    // function.
    session->HideWaitForm(false, hidden);
    TdlgUserEditV5 dialog(session, record, readOnly, QApplication::activeWindow());
    const bool confirmed = dialog.exec() == mrOk;
    // The caller's record may hold unsent values from a save that failed, so it goes back to the
    // last ones sent.
    if (!confirmed)
        dialog.RestoreRecord();
    return confirmed;
}
