/*
 * Lets an operator view and edit one directory user in a tabbed dialog and sends the result
 * through the user object. ExecuteUserEditV2 loads the details, saves the edit state and runs the
 * dialog. The constructor builds the pages, applies the session's rights and then fills the
 * controls, in that order because filling reads the enabled states. On OK, CloseQuery calls Send,
 * which validates, copies the controls into the user object and commits it; a false result keeps
 * the dialog open. The certificate page is handed callbacks, one of which commits the user without
 * going through Send.
 */
#include "firewall/modules/ObjectsDB/src/FUserEditV2.h"

#include "firewall/modules/ObjectsDB/src/FAuthPassword.h"
#include "firewall/modules/ObjectsDB/src/FUserEditShared.h"
#include "firewall/modules/ObjectsDB/src/KeyFilter.h"
#include "firewall/modules/ObjectsDB/src/ObjectsText.h"
#include "firewall/modules/src/OFirewallSession.h"
#include "firewall/modules/src/SessionUi.h"
#include "firewall/modules/src/model/OFWObjectCmd.h"
#include "firewall/modules/src/model/OFWUserV2.h"
#include "firewall/modules/src/model/OXVpn.h"

#include "commonlib/AnsiText.h"
#include "commonlib/ZelString.h"
#include "commonlib/ZelUtils.h"
#include "compo/TavrikEdit.h"
#include "compo/Translator.h"
#include "compo/ZelMessageDlg.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

using namespace objectsui;

namespace {

// Each mask is 1 shifted by the right's bit number, so kBase 0x4 is bit 2 and kUser 0x40 is bit 6.
// The same layout serves the session's level and the edited user's rights.
constexpr uint32_t kModify = 0x1, kAdmin = 0x2, kBase = 0x4, kUser = 0x40, kPKI = 0x80, kOther = 0x400;
// The rights of the list: every right but modify, admin, base and high availability.
constexpr int kListedRightsSkipped[] = {0, 1, 2, 11};
// These values are tab indexes: Validate stores one in the error and Send passes it to
// setCurrentIndex. They must follow the order in which the constructor adds the tabs; a hidden tab
// keeps its index.
enum { kPageUser, kPageAuthentication, kPagePrivileges, kPageCertificate, kPageAccess };

char ClassFilter(char key, TCharClass set)
{
    FilterKeyByCharClass(key, set);
    return key;
}

void FilterKeys(QLineEdit* edit, TCharClass set)
{
    // The set is captured by value because the filter runs on later key presses, long after this
    // call has returned.
    InstallKeyFilter(edit, [set](char key) { return ClassFilter(key, set); });
}

} // namespace

TdlgUserEditV2::TdlgUserEditV2(TFirewallSession* session, TFWUserV2& user, bool readOnly,
                               bool forceNoAuthentication, QWidget* owner)
    : TforBasic(owner),
      session_(session),
      user_(user),
      readOnly_(readOnly),
      forceNoAuthentication_(forceNoAuthentication),
      level_(session->GetSessionLevel()),
      builder_(session)
{
    // Signals are connected before Fill runs, so the values that Fill sets already go through the
    // same handlers as the operator's own changes.
    const TUserEditFrame frame = BuildUserEditFrame(*this, "dlgUserEditV2");
    labIconName = frame.labIconName;
    pcUser = frame.pcUser;
    tsUser = MakeUserPage();
    pcUser->addTab(tsUser, "User");
    // This call gets the tab widget itself and adds its own tab, which is why no addTab follows.
    // Its place between User and Privileges gives it index 1, as kPageAuthentication expects.
    Authentication = AddAuthenticationPage(pcUser, session, false);
    tsAuthentication = Authentication->parentWidget();
    tsPrivileges = MakePrivilegesPage();
    pcUser->addTab(tsPrivileges, "Privileges");
    // The callbacks read the controls and the user when they are called, not now, so the
    // certificate page sees the address and name as typed at that moment.
    TCertificateOwner certificateOwner{
        .Key = [this] { return user_.DN; },
        .TypedMail = [this] { return Text(edMail); },
        .StoredMail = [this] { return user_.GetMail(); },
        .DisplayName = [this] { return QStringToAnsi(labIconName->text()); },
        .FileBaseName = [this] { return Text(edName) + Text(edFirstName); },
        .UpdateUser =
            [this] {
                // Only the fields of the User page are copied before this commit. Changes on the
                // other pages wait in their controls for Send.
                WriteIdentity();
                return user_.Commit();
            },
        // The dialog's own cancellation gives the user back as it was; here
        // the typed values stay in the controls.
        .RestoreUser = [] {},
        .CrlAllowed = [this] { return (level_ & kPKI) != 0; },
    };
    Certificate = new TUserCertificatePage(session, builder_, std::move(certificateOwner), nullptr);
    pcUser->addTab(Certificate, "Certificate");
    tsAccess = MakeAccessPage();
    pcUser->addTab(tsAccess, "Access");
    Translator = new TTranslator(this);
    Translator->setObjectName("Translator");

    Authentication->OnChange = [this] { UpdateAuthentication(); };
    Authentication->KeepPreviewOnCancel = true;
    connect(Authentication->bModifyPassword, &QPushButton::clicked, this, [this] {
        // The method is read at the click, so the password dialog follows the radio button chosen
        // now, even if the user object still holds another method.
        const uint8_t method = Authentication->SelectedMethod();
        ShowAuthPasswordDialogV2(user_, method == kMethodPlain || method == kMethodSRPLdap);
    });
    // The administration boxes depend on the authentication method, which may have changed on
    // another tab, so they are checked again each time this page comes up.
    connect(pcUser, &QTabWidget::currentChanged, this, [this](int index) {
        if (pcUser->widget(index) == tsPrivileges)
            EnterPrivileges();
    });
    connect(edMail, &QLineEdit::textChanged, this, [this] {
        // A shown certificate keeps the buttons as they are even when the address is cleared.
        if (edMail->text().isEmpty() && !Certificate->CertificateShown())
            for (QPushButton* button : {Certificate->bCreateCert, Certificate->bRevokeCert, Certificate->bExportCert})
                button->setEnabled(false);
    });
    // Rights come before values: Fill keeps the name and login edits enabled only if they still
    // are, and UpdateAuthentication reads the state of bOK.
    EnableByRights();
    Fill();
    pcUser->setCurrentWidget(tsUser);
    resize(520, 470);
}

TdlgUserEditV2::~TdlgUserEditV2() = default;

QWidget* TdlgUserEditV2::MakeUserPage()
{
    auto* page = new QWidget();
    page->setObjectName("tsUser");
    auto* form = new QFormLayout(page);
    form->setContentsMargins(12, 12, 12, 8);
    auto edit = [&](const char* name, const char* caption, bool bold) {
        auto* control = new TTavrikEdit(page);
        control->setObjectName(name);
        auto* label = new QLabel(caption, page);
        if (bold)
            SetBold(label);
        form->addRow(label, control);
        return control;
    };
    edLogin = edit("edLogin", "Login :", true);
    edName = edit("edName", "Name :", true);
    edFirstName = edit("edFirstName", "First name :", false);
    edMail = edit("edMail", "Email :", false);
    edMail->InputFilter = ifMail;
    edPhone = edit("edPhone", "Phone :", false);
    edPhone->InputFilter = ifCustom;
    edPhone->CustomFilter.Add("0123456789() +");
    edDescription = edit("edDescription", "Description :", false);
    FilterKeys(edLogin, ccLogin);
    FilterKeys(edName, ccName);
    FilterKeys(edFirstName, ccName);
    FilterKeys(edDescription, ccComment);
    return page;
}

QWidget* TdlgUserEditV2::MakePrivilegesPage()
{
    auto* page = new QWidget();
    page->setObjectName("tsPrivileges");
    auto* layout = new QVBoxLayout(page);
    auto* group = new QGroupBox("Firewall administration", page);
    group->setObjectName("gbAdministration");
    auto* inner = new QVBoxLayout(group);
    // UserLevels is indexed by bit number here: entry 2 describes the base right (0x4) and entry 0
    // the modify right (0x1). These two have their own boxes and are left out of the list below.
    cbEnabled = new QCheckBox(Q(std::string(UserLevels[2].Description)), group);
    cbEnabled->setObjectName("cbEnabled");
    cbModify = new QCheckBox(Q(std::string(UserLevels[0].Description)), group);
    cbModify->setObjectName("cbModify");
    SetBold(cbModify);
    clbUserRights = new QListWidget(group);
    clbUserRights->setObjectName("clbUserRights");
    clbUserRights->setFlow(QListView::TopToBottom);
    clbUserRights->setWrapping(true);
    clbUserRights->setResizeMode(QListView::Adjust);
    clbUserRights->setGridSize(QSize(210, clbUserRights->fontMetrics().height() + 8));
    const TCommandVersion version = session_->GetCommandVersion();
    // A right is left out if its bit is in the skipped list or if it first appears in a later
    // command version. With version 3, for example, a right whose firstVersion is 4 gets no row.
    for (const TUserLevelRecord& right : UserLevels) {
        if (std::find(std::begin(kListedRightsSkipped), std::end(kListedRightsSkipped), right.bit)
                != std::end(kListedRightsSkipped)
            || right.firstVersion > version)
            continue;
        auto* item = new QListWidgetItem(Q(std::string(right.Description)), clbUserRights);
        // Skipped rights make row numbers differ from bit numbers, so each row carries its bit.
        // Fill and Send must go through this value and never through the row index.
        item->setData(Qt::UserRole, right.bit);
        item->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
        // An item shows a check box only once it has a check state, so it must be set even for the
        // unchecked start.
        item->setCheckState(Qt::Unchecked);
    }
    inner->addWidget(cbEnabled);
    inner->addWidget(cbModify);
    inner->addWidget(clbUserRights, 1);
    layout->addWidget(group, 1);
    connect(cbEnabled, &QCheckBox::toggled, this, [this] { UpdateRights(); });
    return page;
}

QWidget* TdlgUserEditV2::MakeAccessPage()
{
    auto* page = new QWidget();
    page->setObjectName("tsAccess");
    auto* layout = new QVBoxLayout(page);
    gbVPN = new QGroupBox("VPN allowed", page);
    gbVPN->setObjectName("gbVPN");
    auto* grid = new QGridLayout(gbVPN);
    cbIPsec = new QCheckBox("by IPSec VPN", gbVPN);
    cbIPsec->setObjectName("cbIPsec");
    edSharedKey = new TSecretEdit(gbVPN);
    edSharedKey->setObjectName("edSharedKey");
    cbPPTP = new QCheckBox("by PPTP", gbVPN);
    cbPPTP->setObjectName("cbPPTP");
    edPPTPPassword = new TSecretEdit(gbVPN);
    edPPTPPassword->setObjectName("edPPTPPassword");
    FilterKeys(edPPTPPassword, ccQuote);
    cbSSLVPN = new QCheckBox("by VPN SSL", gbVPN);
    cbSSLVPN->setObjectName("cbSSLVPN");
    cbOverrideProfile = new QCheckBox("Override default profile :", gbVPN);
    cbOverrideProfile->setObjectName("cbOverrideProfile");
    cbProfiles = new QComboBox(gbVPN);
    cbProfiles->setObjectName("cbProfiles");
    grid->addWidget(cbIPsec, 0, 0, 1, 2);
    grid->addWidget(new QLabel("Pre-shared key (optional):", gbVPN), 1, 1);
    grid->addWidget(edSharedKey, 1, 2);
    grid->addWidget(cbPPTP, 2, 0, 1, 2);
    grid->addWidget(new QLabel("Password (mandatory):", gbVPN), 3, 1);
    grid->addWidget(edPPTPPassword, 3, 2);
    grid->addWidget(cbSSLVPN, 4, 0, 1, 2);
    grid->addWidget(cbOverrideProfile, 5, 1);
    grid->addWidget(cbProfiles, 5, 2);
    grid->setColumnMinimumWidth(0, 16);
    grid->setColumnStretch(2, 1);
    layout->addWidget(gbVPN);
    layout->addStretch(1);
    // Both secrets start disabled to match their unticked boxes, since toggled is not emitted
    // until a box really changes.
    edSharedKey->setEnabled(false);
    edPPTPPassword->setEnabled(false);
    for (QCheckBox* box : {cbIPsec, cbPPTP, cbSSLVPN, cbOverrideProfile})
        connect(box, &QCheckBox::toggled, this, [this] { UpdateAccess(); });
    return page;
}

// Works by taking away first and giving back afterwards, so the order of the blocks matters.
// Example: level 0x41 (modify and user) without admin loses all four pages and the authentication
// box, then regains mail, phone, description, the VPN group and the certificate controls, and gets
// OK unless the dialog is read only.
void TdlgUserEditV2::EnableByRights()
{
    bOK->setEnabled(false);
    const bool admin = level_ & kAdmin;
    const bool modifyAndUser = (level_ & kModify) && (level_ & kUser);
    if (!admin) {
        // The children are disabled one by one and the page itself is left enabled. Qt does not
        // let a child be enabled under a disabled parent, so disabling the page would defeat the
        // selective enabling below.
        for (QWidget* page : {tsUser, tsPrivileges, static_cast<QWidget*>(Certificate), tsAccess})
            for (QWidget* control : page->findChildren<QWidget*>())
                control->setEnabled(false);
        // Without admin, changing authentication takes modify, base and user together; one missing
        // right is enough to disable the whole box.
        if (!((level_ & kModify) && (level_ & kBase) && (level_ & kUser)))
            Authentication->setEnabled(false);
    }
    if (modifyAndUser) {
        for (QWidget* control : {static_cast<QWidget*>(edMail), static_cast<QWidget*>(edPhone),
                                 static_cast<QWidget*>(edDescription), static_cast<QWidget*>(gbVPN)}) {
            // The control goes before its children for the same parent rule: the boxes inside
            // gbVPN could not be enabled while the group is disabled.
            control->setEnabled(true);
            for (QWidget* child : control->findChildren<QWidget*>())
                child->setEnabled(true);
        }
    }
    if ((level_ & kModify) && (level_ & (kUser | kPKI)))
        for (QWidget* control : Certificate->findChildren<QWidget*>())
            control->setEnabled(true);
    // Admin alone does not give OK; modify and user are both needed. Other methods read this
    // button's state as the sign that changes can be sent.
    bOK->setEnabled(modifyAndUser && !readOnly_);
    const bool users = level_ & kUser;
    // Tabs are hidden, not removed, so the page indexes used by Validate stay valid.
    for (QWidget* page : {tsAuthentication, tsPrivileges, static_cast<QWidget*>(Certificate)})
        pcUser->setTabVisible(pcUser->indexOf(page), users);
}

void TdlgUserEditV2::Fill()
{
    // Name, first name and login can be edited only while the user is being created, and only if
    // EnableByRights left them enabled. Validate skips its name and login checks when these edits
    // are disabled.
    const bool creation = user_.State == fwsNEW;
    edName->setText(Q(user_.GetSurname()));
    edFirstName->setText(Q(user_.GetGivenName()));
    edLogin->setText(Q(user_.GetUid()));
    for (QLineEdit* edit : {edName, edFirstName, edLogin})
        edit->setEnabled(creation && edit->isEnabled());
    edMail->setText(Q(user_.GetMail()));
    edPhone->setText(Q(user_.GetPhone()));
    edDescription->setText(Q(user_.GetDescription()));
    labIconName->setText(Q(UserLabelText(user_.GetGivenName(), user_.GetSurname())));
    cbPPTP->setChecked(user_.GetAllowPPTP());
    cbIPsec->setChecked(user_.GetAllowIPsec());
    cbSSLVPN->setChecked(user_.GetAllowSSLVPN());
    FillProfiles();

    const TFWUserRights rights = user_.GetAdminRights();
    cbEnabled->setChecked(rights & kBase);
    cbModify->setChecked(rights & kModify);
    for (int i = 0; i < clbUserRights->count(); ++i) {
        QListWidgetItem* item = clbUserRights->item(i);
        // Shifting by the row's bit brings that right down to bit 0. With rights 0x45, bit 6 gives
        // 1 and the row is checked, while bit 3 gives 8, whose lowest bit is 0, and the row stays
        // unchecked.
        item->setCheckState((rights >> item->data(Qt::UserRole).toInt()) & 1u ? Qt::Checked : Qt::Unchecked);
    }
    // Called explicitly because toggled fires only on a change: a user without the base right
    // leaves cbEnabled unticked and sends no signal.
    UpdateRights();

    // The result must be stored before UpdateAuthentication, which enables the calendar button
    // from it. Send also uses it to decide whether the calendar may be written.
    calendarsListed_ = Authentication->LoadCalendars(user_.GetAllowedHours(), session_->GetUserLevel() & kOther);
    const uint8_t method = user_.GetAuthMethod();
    // With forceNoAuthentication_ set, or with method 0, the second argument is false whatever the
    // user holds.
    Authentication->ShowMethod(method, !forceNoAuthentication_ && method != 0);
    UpdateAuthentication();

    if (session_->CertificatesSupported) {
        Certificate->Load();
        // Admin opens the certificate area alone; otherwise modify is needed together with user or
        // PKI. Modify is also passed separately.
        const bool area = (level_ & kAdmin) || ((level_ & kModify) && (level_ & (kUser | kPKI)));
        Certificate->UpdateButtons(area, level_ & kModify);
    } else {
        pcUser->setTabVisible(pcUser->indexOf(Certificate), false);
    }
    // Runs last, once boxes, rights and profiles are all in place, because boxes whose state did
    // not change have triggered no update.
    UpdateAccess();
}

void TdlgUserEditV2::FillProfiles()
{
    // UpdateAccess returns early under this same condition, so nothing there enables the three
    // controls again.
    if (!session_->SSLVPNSupported) {
        for (QWidget* control : {static_cast<QWidget*>(cbSSLVPN), static_cast<QWidget*>(cbOverrideProfile),
                                 static_cast<QWidget*>(cbProfiles)})
            control->setEnabled(false);
        return;
    }
    // Below command version 3 a profile cannot be chosen. Validate leaves the hidden override box
    // out of its check, and Send writes no profile name.
    if (session_->GetCommandVersion() < 3) {
        cbOverrideProfile->hide();
        cbProfiles->hide();
        return;
    }
    for (const auto& profile : session_->GetXVpnConfig().Profiles)
        cbProfiles->addItem(Q(profile->Name));
    // Adding the first item to an empty combo box selects it. Going back to -1 keeps "nothing
    // chosen" distinct, which Validate needs to refuse an override without a profile.
    cbProfiles->setCurrentIndex(-1);
    const std::string& named = user_.GetSSLVPNAccess();
    if (named.empty())
        return;
    // The match is exact and case sensitive, and gives -1 when the name is not in the list.
    const int index = cbProfiles->findText(Q(named));
    if (index >= 0) {
        cbOverrideProfile->setChecked(true);
        cbProfiles->setCurrentIndex(index);
        return;
    }
    // The user names a profile that the session's configuration no longer lists. The operator is
    // told and the name is cleared in the user object at once, before any OK.
    session_->ShowMessage(Message(1998), 1, 0);
    user_.SetSSLVPNAccess("");
    cbOverrideProfile->setChecked(false);
    cbProfiles->setEnabled(false);
}

void TdlgUserEditV2::UpdateAuthentication()
{
    TUserAuthenticationBox& box = *Authentication;
    // A box disabled for lack of rights counts as off, even when the user's authentication is
    // allowed.
    const bool on = box.isEnabled() && box.cbAuthAllowed->isChecked();
    // Only direct children of the box are switched; deeper widgets follow their parent.
    // cbAuthAllowed is spared, or unticking it would make it impossible to tick again.
    for (QWidget* control : box.findChildren<QWidget*>())
        if (control != box.cbAuthAllowed && control->parentWidget() == &box)
            control->setEnabled(on);
    const uint8_t method = box.SelectedMethod();
    const bool passwordMethod
        = method == kMethodPlain || method == kMethodSRP || (method == kMethodSRPLdap && bOK->isEnabled());
    // The three buttons are set after the loop because the loop has just given them the plain on
    // state, and each has further conditions.
    box.bModifyPassword->setEnabled(on && bOK->isEnabled() && passwordMethod);
    box.bCalendar->setEnabled(on && calendarsListed_ && bOK->isEnabled());
    // The preview does not depend on OK, so a calendar can still be looked at when nothing may be
    // saved.
    box.bPreview->setEnabled(on && !box.ChosenCalendar().empty());
}

void TdlgUserEditV2::UpdateRights()
{
    // The box must be both ticked and enabled. Ticks below it survive while greyed, but Send
    // ignores them when cbEnabled is unticked.
    const bool base = cbEnabled->isChecked() && cbEnabled->isEnabled();
    cbModify->setEnabled(base);
    clbUserRights->setEnabled(base && clbUserRights->count() > 0);
}

void TdlgUserEditV2::UpdateAccess()
{
    // cbIPsec's enabled state stands for the right to edit VPN access, as EnableByRights sets it
    // together with the rest of the group.
    const bool group = gbVPN->isEnabled() && cbIPsec->isEnabled();
    edSharedKey->setEnabled(group && cbIPsec->isChecked());
    edPPTPPassword->setEnabled(group && cbPPTP->isChecked());
    if (!session_->SSLVPNSupported || session_->GetCommandVersion() < 3)
        return;
    cbOverrideProfile->setEnabled(group && cbSSLVPN->isChecked());
    cbProfiles->setEnabled(group && cbSSLVPN->isChecked() && cbOverrideProfile->isChecked());
}

void TdlgUserEditV2::EnterPrivileges()
{
    const uint8_t method = Authentication->SelectedMethod();
    const bool srp = method == kMethodSRP || method == kMethodSRPLdap;
    // Administration is tied to the two SRP methods; with any other selected method the base right
    // is unticked on entering the page.
    if (!srp)
        cbEnabled->setChecked(false);
    cbEnabled->setEnabled(Authentication->cbAuthAllowed->isChecked() && srp && (level_ & kAdmin));
    // Needed because a change of enabled state does not emit toggled, yet UpdateRights depends on
    // it.
    UpdateRights();
}

// The first failing test wins and fills in the page, message and control. A new user with PPTP
// ticked must have typed a password that is not empty; for an existing user an untouched password
// is accepted and a changed one is checked for quotes and tabs. A ticked profile override needs a
// chosen profile if the override box is shown.
bool TdlgUserEditV2::Validate(TValidationError& error)
{
    std::string found;
    const std::string name = Text(edName);
    // Trimming makes a name of blanks count as missing.
    if (edName->isEnabled() && Trim(name).empty())
        error = {kPageUser, Message(1648), edName};
    else if (edName->isEnabled() && !IsNameText(name))
        error = {kPageUser, Message(99), edName};
    else if (edLogin->isEnabled() && Text(edLogin).empty())
        error = {kPageUser, Message(1242), edLogin};
    else if (edMail->isEnabled() && !Text(edMail).empty() && !IsValidMailAddress(Text(edMail)))
        error = {kPageUser, Message(1827), edMail};
    else if (cbIPsec->isChecked() && edSharedKey->Changed() && !HasNoQuoteOrTab(Text(edSharedKey), found))
        error = {kPageAccess, Message(1828), edSharedKey};
    else if (cbPPTP->isChecked()
             && (user_.State == fwsNEW ? !edPPTPPassword->Changed() || Text(edPPTPPassword).empty()
                                       : edPPTPPassword->Changed() && !HasNoQuoteOrTab(Text(edPPTPPassword), found)))
        error = {kPageAccess, Message(1829), edPPTPPassword};
    else if (cbSSLVPN->isEnabled() && cbSSLVPN->isChecked() && cbOverrideProfile->isVisibleTo(tsAccess)
             && cbOverrideProfile->isChecked() && cbProfiles->currentIndex() < 0)
        error = {kPageAccess, Message(1997), cbProfiles};
    // The caller must pass a fresh error, since the page number left in it decides the result.
    return error.Page < 0;
}

// Shared by Send and the certificate page's update callback. For an existing user the disabled
// name and login edits still hold what Fill put there.
void TdlgUserEditV2::WriteIdentity()
{
    user_.SetSurname(Text(edName));
    user_.SetGivenName(Text(edFirstName));
    user_.SetUid(Text(edLogin));
    user_.SetMail(Text(edMail));
    user_.SetPhone(Text(edPhone));
    user_.SetDescription(Text(edDescription));
}

bool TdlgUserEditV2::Send()
{
    TValidationError error;
    if (!Validate(error)) {
        // The page is brought forward before the focus is set, so that the operator sees the
        // control in question.
        pcUser->setCurrentIndex(error.Page);
        error.Control->setFocus();
        session_->ShowMessage(error.Message, 1, 0);
        return false;
    }
    WriteIdentity();
    user_.SetAllowPPTP(cbPPTP->isChecked());
    // An untouched secret is not written, so an unedited field does not replace the one the user
    // already has.
    if (edPPTPPassword->Changed())
        user_.SetPPTPPassword(Text(edPPTPPassword));
    user_.SetAllowIPsec(cbIPsec->isChecked());
    if (edSharedKey->Changed())
        user_.SetIPsecSharedKey(Text(edSharedKey));
    if (session_->SSLVPNSupported) {
        user_.SetAllowSSLVPN(cbSSLVPN->isChecked());
        // An empty name stands for no override. If the override is ticked but SSL VPN is not, the
        // user's profile name is left as it was.
        if (!cbOverrideProfile->isChecked())
            user_.SetSSLVPNAccess("");
        else if (cbSSLVPN->isChecked() && session_->GetCommandVersion() >= 3)
            user_.SetSSLVPNAccess(QStringToAnsi(cbProfiles->currentText()));
    }
    // Without the list nothing could be chosen: the user keeps its calendar.
    if (calendarsListed_)
        user_.SetAllowedHours(Authentication->ChosenCalendar());
    const uint8_t method = Authentication->WantedMethod();
    // The method must be set first, because AuthMethodChanged asks the user object. A password is
    // requested only if the method changed, uses one and the user holds none; cancelling that
    // request returns to the dialog with nothing committed.
    user_.SetAuthMethod(method);
    if (user_.AuthMethodChanged() && MethodUsesPassword(method) && user_.GetPassword().empty()
        && !ShowAuthPasswordDialogV2(user_, method == kMethodPlain || method == kMethodSRPLdap))
        return false;
    // Rights are written only while the base box is enabled; otherwise the user object keeps its
    // own.
    if (cbEnabled->isEnabled()) {
        TFWUserRights rights = 0;
        if (cbEnabled->isChecked()) {
            // The value is rebuilt from the ticks: base, modify and the row for bit 6 give 0x4 |
            // 0x1 | 0x40 = 0x45.
            rights = kBase | (cbModify->isChecked() ? kModify : 0);
            for (int i = 0; i < clbUserRights->count(); ++i)
                if (clbUserRights->item(i)->checkState() == Qt::Checked)
                    rights |= 1u << clbUserRights->item(i)->data(Qt::UserRole).toInt();
        }
        user_.SetRights(rights);
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool committed = user_.Commit();
    QApplication::restoreOverrideCursor();
    return committed;
}

bool TdlgUserEditV2::CloseQuery(int result)
{
    // Only OK sends anything. A read-only dialog confirmed with OK closes without writing to the
    // user.
    if (result != mrOk)
        return TforBasic::CloseQuery(result);
    return readOnly_ || Send();
}

bool ExecuteUserEditV2(TFirewallSession* session, TFWUserV2* user, bool readOnly, uint8_t presetMethod,
                       bool forceNoAuthentication)
{
    int hidden = 0;
    if (user)
        user->EnsureDetails();
    // The wait form is taken down on this path too, or it would stay up after the failed load.
    if (!user || !user->DetailsLoaded) {
        session->HideWaitForm(false, hidden);
        return false;
    }
    // Saved before the preset method is applied, so that cancelling undoes the preset as well.
    const TFWUserV2::TEditState before = user->SaveEditState();
    if (presetMethod != 0)
        user->SetAuthMethod(presetMethod);
    bool confirmed;
    {
        // The inner block destroys the dialog, which holds a reference to the user, before the
        // state is restored. The wait form stays until the constructor has finished loading
        // calendars, profiles and certificate.
        TdlgUserEditV2 dialog(session, *user, readOnly, forceNoAuthentication, QApplication::activeWindow());
        session->HideWaitForm(false, hidden);
        confirmed = dialog.exec() == mrOk;
    }
    if (!confirmed)
        user->RestoreEditState(before);
    user->DetailsLoaded = false;
    return confirmed;
}
