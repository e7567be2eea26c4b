/*
 * Shows and manages the internal PKI: its subject names, key sizes, validity periods, CRL
 * distribution points and authority certificate, with actions to renew the CRL, revoke, export and
 * destroy. ShowSetupPKI calls InitPKI before the form runs; without a PKI that leads through the
 * directory check and the wizard, and it ends in LoadConfiguration. LoadConfiguration fills the
 * pages, notes in certificateShown_ and crlShown_ what could be read, and stores the values that
 * CloseQuery and ApplyChanges later compare with. A removal goes through AfterRemoval, which can
 * lead back to InitPKI, so the same form goes on with a new PKI.
 */
#include "firewall/modules/PKI/src/FPKI.h"

#include "firewall/modules/PKI/src/FPKIWiz.h"
#include "firewall/modules/PKI/src/PKIControls.h"
#include "firewall/modules/PKI/src/PKIEnrolment.h"
#include "firewall/modules/frames/src/FrCertificateViewer.h"
#include "firewall/modules/src/OFirewallSession.h"
#include "firewall/modules/src/SessionScopes.h"
#include "firewall/modules/src/bind/ILdap.h"
#include "firewall/modules/src/bind/ISystem.h"
#include "firewall/modules/src/bind/ModuleBinding.h"
#include "firewall/modules/src/model/OFWObjectV2List.h"
#include "firewall/modules/src/model/OFWUserV2.h"

#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"
#include "commonlib/Format.h"
#include "commonlib/StringList.h"
#include "commonlib/ZelFile.h"
#include "commonlib/ZelSection.h"
#include "commonlib/ZelString.h"
#include "compo/Translator.h"
#include "compo/PasswordButton.h"
#include "compo/SaveDialog.h"
#include "compo/ZELModify.h"
#include "compo/ZelControls.h"
#include "compo/ZelMessageDlg.h"

#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

using namespace pkiui;

namespace {

// A lower bound. The constructor widens the three buttons of the first page when their translated
// captions need more.
constexpr int kButtonWidth = 170;

constexpr int kHelpContext = 58;
constexpr uint32_t kModifyRight = 0x01;
// The upper limit given to the revocation list validity: ten years of 365 days.
constexpr int kMaxDays = 3650;
const char* const kForceWarning =
    "The internal PKI will be removed without checking its passphrase. Every certificate it issued will be lost "
    "and cannot be recovered, and the web enrolment through the PKI will stop working.\r\rDo you really want to "
    "force the destruction of the PKI ?";

QLineEdit* ReadOnly(const char* name, QWidget* parent)
{
    // Read-only stops typing, not setText: textChanged still fires when LoadConfiguration fills
    // the field, and edOrganizationChange relies on that.
    QLineEdit* edit = NewNamedEdit(parent, name);
    edit->setReadOnly(true);
    return edit;
}

TZELPasswordButton* PassphraseButton(const char* name, const char* caption, QWidget* parent)
{
    // The passphrase is read from the button's Password in its OnChange handler, which clears it
    // once the action is over.
    auto* button = new TZELPasswordButton(parent);
    button->setObjectName(name);
    button->SetNoCaption(false);
    button->setText(caption);
    button->Title = "CA Passphrase";
    button->setMinimumWidth(kButtonWidth);
    return button;
}

QPushButton* Button(const char* name, const char* caption, QWidget* parent)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setMinimumWidth(kButtonWidth);
    return button;
}

} // namespace

TforSetupPKI::TforSetupPKI(TFirewallSession* session, QWidget* owner)
    : TforBasic(owner)
    , session_(session)
    , command_(session)
{
    setObjectName("forSetupPKI");
    setWindowTitle("Internal PKI configuration");
    setProperty("HelpContext", kHelpContext);
    auto* layout = new QVBoxLayout(ClientArea());
    pcPKI = new QTabWidget(ClientArea());
    pcPKI->setObjectName("pcPKI");
    // The pages are built while this array is filled, so the widgets used further down, such as
    // frmCertificateViewer and the three PKI buttons, exist only after it.
    const struct {
        QWidget* page;
        const char* name;
        const char* caption;
    } pages[] = {{MakeGlobalPage(), "tsGlobal", "Global"}, {MakeOptionalPage(), "tsOptional", "Optional"},
        {MakeAuthorityPage(), "tsAuthority", "Authority"}};
    for (const auto& [page, name, caption] : pages) {
        page->setObjectName(name);
        pcPKI->addTab(page, caption);
    }
    pcPKI->setCurrentIndex(0);
    layout->addWidget(pcPKI);
    frmCertificateViewer->Initialize();
    // Watches the fields of the pages for changes. The values to compare with are stored at the
    // end of LoadConfiguration, not here.
    modify_ = new TZELModify(this);
    modify_->AnalyseObjectIn = pcPKI;
    SetSendMode(true);
    // Export asks for its target through this callable and takes an empty path as a cancelled
    // choice.
    ChooseFile = [this](const TPath& proposed, const std::string& filter) {
        return ChooseSaveFileName(this, "Save as file", proposed, filter);
    };
    // Has to run before the buttons are measured, or their widths would be those of the
    // untranslated captions.
    AttachTranslator(this, "Translator");
    // An explicit minimum width would let the layout squeeze a button below
    // its caption: each takes the width of its translated caption.
    for (QPushButton* button : {bPKIWizard, static_cast<QPushButton*>(bPKIRemove), bPKIForceRemove})
        button->setMinimumWidth(std::max(kButtonWidth, button->sizeHint().width()));
    resize(560, 500);
}

QWidget* TforSetupPKI::MakeGlobalPage()
{
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    auto* form = new QFormLayout;
    edOrganization = ReadOnly("edOrganization", page);
    edOrganizationalUnit = ReadOnly("edOrganizationalUnit", page);
    edLocality = ReadOnly("edLocality", page);
    edState = ReadOnly("edState", page);
    edCountry = ReadOnly("edCountry", page);
    AddFieldRow(form, "Organization:", edOrganization);
    AddFieldRow(form, "Organization Unit:", edOrganizationalUnit);
    AddFieldRow(form, "City:", edLocality);
    AddFieldRow(form, "State:", edState);
    AddFieldRow(form, "Country:", edCountry);
    layout->addLayout(form);
    // OK depends on all five names, so a change in one of them checks the whole set again.
    for (QLineEdit* edit : {edOrganization, edOrganizationalUnit, edLocality, edState, edCountry})
        connect(edit, &QLineEdit::textChanged, this, [this] { edOrganizationChange(); });
    layout->addStretch();
    bPKIWizard = Button("bPKIWizard", "PKI initialization wizard...", page);
    bPKIRemove = PassphraseButton("bPKIRemove", "Destroy the PKI...", page);
    bPKIForceRemove = Button("bPKIForceRemove", "Force the destruction...", page);
    bPKIForceRemove->setToolTip("Removes the PKI without its passphrase: every certificate is lost");
    layout->addLayout(ButtonRow({bPKIWizard}, {bPKIRemove, bPKIForceRemove}));
    // A new PKI can take the place of the present one only after its removal, so the wizard button
    // starts the passphrase removal. DestroyPKI then offers a new PKI through AfterRemoval, and
    // InitPKI opens the wizard.
    connect(bPKIWizard, &QPushButton::clicked, this, [this] {
        if (bPKIRemove->isEnabled())
            bPKIRemove->Click();
    });
    bPKIRemove->OnChange = [this](QObject*) { bPKIRemoveChange(); };
    connect(bPKIForceRemove, &QPushButton::clicked, this, [this] { ForceDestroyPKI(); });
    return page;
}

QWidget* TforSetupPKI::MakeOptionalPage()
{
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    auto* authority = new QGroupBox("Certification Authority", page);
    authority->setObjectName("gbAuthority");
    auto* authorityForm = new QFormLayout(authority);
    edCAKeysize = ReadOnly("edCAKeysize", authority);
    edCACertDays = ReadOnly("edCACertDays", authority);
    edCACRLDays = Days("edCACRLDays", 1, kMaxDays, authority);
    // Filled by LoadConfiguration but kept hidden; ApplyChanges sends the days alone.
    edCACRLHours = Days("edCACRLHours", 0, 24, authority);
    edCACRLHours->setReadOnly(true);
    edCACRLHours->hide();
    // Takes its width from the days field, which must therefore be created first, so that the
    // fields of the group line up.
    for (QWidget* field : std::initializer_list<QWidget*>{edCAKeysize, edCACertDays})
        field->setMaximumWidth(edCACRLDays->minimumWidth());
    AddFieldRow(authorityForm, "Key size:", WithLabel(edCAKeysize, "labCAKeysizeUnit", "bits"));
    AddFieldRow(authorityForm, "Certificate validity:", WithLabel(edCACertDays, "labCACertDaysUnit", "days"));
    AddFieldRow(authorityForm, "Revocation list validity:", WithLabel(edCACRLDays, "labCACRLDaysUnit", "days"));
    layout->addWidget(authority);
    // UserGroup supplies both user fields, which LoadConfiguration fills and ApplyChanges sends.
    layout->addWidget(UserGroup(page, cbUserKeysize, edUserCertDays));
    auto* crl = new QGroupBox("CRL", page);
    crl->setObjectName("gbCRL");
    auto* crlLayout = new QVBoxLayout(crl);
    auto* points = new QLabel("CRL distribution point list", crl);
    points->setObjectName("labCRLDp");
    crlLayout->addWidget(points);
    lbCRLDp = new QListWidget(crl);
    lbCRLDp->setObjectName("lbCRLDp");
    // The distribution points are for reading; no action works on a chosen row.
    lbCRLDp->setSelectionMode(QAbstractItemView::NoSelection);
    crlLayout->addWidget(lbCRLDp, 1);
    bRevokeAllCert = Button("bRevokeAllCert", "Revoke all certificates...", crl);
    bCreateSaveCRL = PassphraseButton("bCreateSaveCRL", "Generate the CRL...", crl);
    crlLayout->addLayout(ButtonRow({bRevokeAllCert}, {bCreateSaveCRL}));
    layout->addWidget(crl, 1);
    connect(bRevokeAllCert, &QPushButton::clicked, this, [this] { RevokeAllCertificates(); });
    bCreateSaveCRL->OnChange = [this](QObject*) { bCreateSaveCRLChange(); };
    return page;
}

QWidget* TforSetupPKI::MakeAuthorityPage()
{
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    // Only created here; the constructor initialises it once the page is in place.
    frmCertificateViewer = new TfrmCertificateViewer(page);
    frmCertificateViewer->setObjectName("frmCertificateViewer");
    layout->addWidget(frmCertificateViewer, 1);
    bSaveCACert = Button("bSaveCACert", "Export CA certificate...", page);
    bSaveCRL = Button("bSaveCRL", "Export current CRL...", page);
    layout->addLayout(ButtonRow({bSaveCACert}, {bSaveCRL}));
    connect(bSaveCACert, &QPushButton::clicked, this, [this] { ExportCACertificate(); });
    connect(bSaveCRL, &QPushButton::clicked, this, [this] { ExportCRL(); });
    return page;
}

bool TforSetupPKI::HasModifyRight() const
{
    return (session_->GetSessionLevel() & kModifyRight) != 0;
}

bool TforSetupPKI::InitPKI()
{
    // The buttons need their repository before a passphrase can be asked for. It is set again when
    // InitPKI runs after a removal.
    for (TZELPasswordButton* button : {bPKIRemove, bCreateSaveCRL})
        button->Repository = TModuleBinding::ProgramRepository();
    // Properties that can't be read count as no PKI, which leads to the wizard path below.
    if (!command_.GetProperties(properties_))
        properties_.Initialized = false;
    if (!properties_.Initialized) {
        // Each turn checks the directory first. When it is ready the wizard runs, and cancelling
        // it gives up; when it isn't, the user may set it up, and the check is made again. The
        // loop ends with a finished wizard, a declined question or a lost login.
        for (;;) {
            std::string explanation;
            if (ILdap::CheckEx(session_, explanation, false, false)) {
                if (!ShowPKIWizard(session_))
                    return false;
                break;
            }
            // The check can also fail because the session is no longer logged in. Setting up the
            // directory would not help then, so no question is asked.
            if (!session_->IsAuthenticated())
                return false;
            // The reason found by the check goes above the question; when it is blank the question
            // stands alone.
            const std::string question =
                Trim(explanation).empty() ? Msg(791) : explanation + "\r\r" + Msg(791);
            if (!ZelConfirm(question))
                return false;
            // The call gets the address of a local copy, so session_ keeps its value whatever is
            // written there.
            TFirewallSession* session = session_;
            ILdap::SetupLDAPConfiguration(&session);
        }
    }
    return LoadConfiguration();
}

bool TforSetupPKI::LoadConfiguration()
{
    bool loaded = false;
    {
        // Lives in its own block, so the wait form is released before the values are stored and
        // the buttons set.
        TWaitShown wait(session_->WaitForm(), true, Msg(705));
        TStringList answer;
        loaded = command_.ShowConfiguration(answer);
        if (loaded) {
            TSections conf;
            conf.LoadFromStrings(answer);
            // Cleared first because the form is reloaded after a new CRL or a new PKI, and the
            // sizes would otherwise be listed twice.
            cbUserKeysize->clear();
            for (int32_t size : properties_.UserKeySizes)
                cbUserKeysize->addItem(QString::number(size));
            // The default is chosen first and gives way to the configured size if that is listed.
            // With 1024, 2048 and 4096 and a default of 2048, a configured 4096 selects row 2,
            // while a missing entry reads as 0, isn't found and leaves 2048 selected.
            cbUserKeysize->setCurrentIndex(cbUserKeysize->findText(QString::number(properties_.DefaultUserKeySize)));
            const std::pair<const char*, QLineEdit*> names[] = {{"o", edOrganization},
                                                               {"ou", edOrganizationalUnit},
                                                               {"l", edLocality},
                                                               {"st", edState},
                                                               {"c", edCountry}};
            for (const auto& [key, edit] : names)
                edit->setText(AnsiToQString(conf.ReadString("CA", key, "")));
            edCAKeysize->setText(QString::number(conf.ReadInteger("CA", "key_size", 0)));
            edCACertDays->setText(QString::number(conf.ReadInteger("CA", "cert_validate_days", 0)));
            edCACRLDays->setValue(conf.ReadInteger("CA", "crl_validate_days", 0));
            edCACRLHours->setValue(conf.ReadInteger("CA", "crl_hours", 0));
            const int userSize = cbUserKeysize->findText(QString::number(conf.ReadInteger("USER", "key_size", 0)));
            if (userSize >= 0)
                cbUserKeysize->setCurrentIndex(userSize);
            // Taken after the final choice: CloseQuery and ApplyChanges see a changed key size by
            // comparing with this row.
            loadedUserKeyIndex_ = cbUserKeysize->currentIndex();
            edUserCertDays->setValue(conf.ReadInteger("USER", "cert_validate_days", 0));
            lbCRLDp->clear();
            // The entries are numbered from 1: a count of 2 reads URI.1 and URI.2. Without a count
            // the list stays empty.
            const int points = conf.ReadInteger("CA", "crldp", 0);
            for (int i = 1; i <= points; ++i)
                lbCRLDp->addItem(AnsiToQString(conf.ReadString("CA", "URI." + std::to_string(i), "")));

            TStringList certificate;
            TStringList crl;
            // Read apart from each other, and a failure of either doesn't make the load fail. It
            // only switches off the actions that need the missing item.
            certificateShown_ = command_.ShowCACertificate(certificate);
            crlShown_ = command_.ShowCRL(crl);
            TDateTime date = 0;
            // The certificate is judged by the appliance's date; this workstation's local time
            // stands in when the appliance doesn't give one.
            applianceDate_ = ISystem::SystemDateGet(session_, &date)
                ? date
                : QDateTimeToDateTime(QDateTime::currentDateTimeUtc().toLocalTime());
            // A null pointer tells the viewer that the certificate or the CRL could not be read.
            frmCertificateViewer->ShowCertificate(certificateShown_ ? &certificate : nullptr,
                                                  crlShown_ ? &crl : nullptr, Msg(834), applianceDate_);
        }
    }
    // Must follow the filling of the fields. Stored earlier, the loaded values themselves would
    // look like changes made by the user.
    modify_->StoreValues();
    EnableActions();
    return loaded;
}

void TforSetupPKI::EnableActions()
{
    const bool modify = HasModifyRight();
    for (QWidget* action : std::initializer_list<QWidget*>{bPKIWizard, bPKIRemove, bPKIForceRemove, bRevokeAllCert})
        action->setEnabled(modify);
    // A new CRL needs the right to modify and also a certificate and a CRL that could be read. The
    // exports below need no right, just the item they save.
    bCreateSaveCRL->setEnabled(modify && certificateShown_ && crlShown_);
    bSaveCACert->setEnabled(certificateShown_);
    bSaveCRL->setEnabled(crlShown_);
    // Called directly too, because setText with an unchanged text emits no signal and a reload
    // would otherwise leave OK as it was.
    edOrganizationChange();
}

void TforSetupPKI::edOrganizationChange()
{
    // One empty name is enough to block OK, and so is a missing right to modify.
    bool named = true;
    for (QLineEdit* edit : {edOrganization, edOrganizationalUnit, edLocality, edState, edCountry})
        named = named && !edit->text().isEmpty();
    bOK->setEnabled(named && HasModifyRight());
}

bool TforSetupPKI::ApplyChanges()
{
    // False here means that nothing was sent, which is also the answer of a refused update. A
    // caller that must tell the two apart has to look for changes first, as CloseQuery does.
    if (cbUserKeysize->currentIndex() == loadedUserKeyIndex_ && !modify_->IsControlModified(edCACRLDays)
        && !modify_->IsControlModified(edUserCertDays))
        return false;
    TWaitShown wait(session_->WaitForm(), true, Msg(723));
    // The three values go out together, even when one alone has changed.
    return command_.Update(cbUserKeysize->currentText().toInt(), edCACRLDays->value(), edUserCertDays->value());
}

bool TforSetupPKI::CloseQuery(int result)
{
    // Leaving without OK sends nothing, so the base class decides alone.
    if (result != QDialog::Accepted)
        return TforBasic::CloseQuery(result);
    // Nothing changed: nothing to send. A refusal keeps the form open with the appliance's error.
    const bool changed = cbUserKeysize->currentIndex() != loadedUserKeyIndex_
        || modify_->IsControlModified(edCACRLDays) || modify_->IsControlModified(edUserCertDays);
    // The test comes before the call because ApplyChanges returns false for an unchanged form, and
    // OK would then never close it.
    return !changed || ApplyChanges();
}

void TforSetupPKI::bCreateSaveCRLChange()
{
    // The passphrase is cleared after the call, since CreateCRL works with the button's own string
    // through a reference.
    CreateCRL(bCreateSaveCRL->Password);
    bCreateSaveCRL->Password.clear();
}

void TforSetupPKI::CreateCRL(const std::string& passphrase)
{
    // Pending changes are sent first because the reload below overwrites the fields. Declining the
    // question, or an update that fails, ends the action before a CRL is made.
    if (modify_->HasChanged() && (!ZelConfirm(Msg(1744)) || !ApplyChanges()))
        return;
    bool created = false;
    {
        TWaitShown wait(session_->WaitForm(), true, Msg(835));
        created = command_.CreateCRL(passphrase);
        // Reloads whether or not the CRL was made, so the viewer and the stored values match the
        // appliance again. The message waits until the wait form is gone.
        LoadConfiguration();
    }
    if (created)
        ZelShowMessage(Msg(253));
}

void TforSetupPKI::bPKIRemoveChange()
{
    // Cleared whether the PKI was removed or not, so a new attempt has to ask for the passphrase
    // again.
    DestroyPKI(bPKIRemove->Password);
    bPKIRemove->Password.clear();
}

void TforSetupPKI::DestroyPKI(const std::string& passphrase)
{
    bool active = false;
    // The order counts: State fills active, which is read after it. The wider warning is asked
    // only when the directory is active and the PKI is initialised; in other cases the plain
    // question is used.
    const bool enrolmentToo = ILdap::State(session_, active) && active && properties_.Initialized;
    if (!ZelConfirm(Msg(enrolmentToo ? 1194 : 809)))
        return;
    bool removed = false;
    {
        TWaitShown wait(session_->WaitForm(), true, Msg(815));
        removed = command_.Remove(passphrase, false);
    }
    // A refusal (a wrong pass phrase among others) was shown; the form stays open.
    if (!removed)
        return;
    // With a new PKI in place the form stays open on the values just loaded. Without one it has
    // nothing left to show and closes.
    if (!AfterRemoval())
        done(QDialog::Accepted);
}

void TforSetupPKI::ForceDestroyPKI()
{
    if (!ZelConfirm(kForceWarning))
        return;
    bool removed = false;
    {
        TWaitShown wait(session_->WaitForm(), true, Msg(815));
        // The flag replaces the passphrase check, so the passphrase is left empty; the question
        // above is the one barrier before the removal.
        removed = command_.Remove(std::string(), true);
    }
    if (removed && !AfterRemoval())
        done(QDialog::Accepted);
}

bool TforSetupPKI::AfterRemoval()
{
    // Cleared at once, because the removal holds even if the user declines a new PKI.
    properties_.Initialized = false;
    // InitPKI runs only after a yes. A cancelled wizard or a failed load counts as no new PKI.
    const bool recreated = ZelConfirm(Msg(814)) && InitPKI();
    // The warning concerns an enrolment still in use with no PKI behind it, so it is left out once
    // a new PKI exists.
    if (!recreated && PKIEnrolmentInUse(session_))
        ZelShowMessage(Msg(1460), kMessageWarning);
    return recreated;
}

void TforSetupPKI::RevokeAllCertificates()
{
    if (!ZelConfirm(Msg(243)))
        return;
    bool revoked = false;
    {
        TWaitShown wait(session_->WaitForm(), true, Msg(723));
        // Goes through the session's user list and not through command_ like the other actions.
        revoked = session_->GetObjectList().GetUsers().RevokeAllCertificates();
    }
    if (revoked)
        ZelShowMessage(Msg(831));
}

TPath TforSetupPKI::ProposedFile(const std::string& extension) const
{
    // The host becomes part of one file name, so slashes are replaced as well, or the path would
    // point into a subfolder: host "a/b" with ".crl" gives FW-a_b.crl in the documents folder.
    std::string name = "FW-" + session_->Host;
    SanitizeFilePath(name, '_');
    std::replace(name.begin(), name.end(), '/', '_');
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QStringToPath(QDir(folder).filePath(AnsiToQString(name + extension)));
}

void TforSetupPKI::Export(bool certificate)
{
    // Both exports share this path; the flag picks the extension, the filter and the command. An
    // empty answer ends it without a message.
    const TPath file = ChooseFile(ProposedFile(certificate ? ".der" : ".crl"), Msg(certificate ? 4 : 6));
    if (file.empty())
        return;
    bool saved = false;
    {
        TWaitShown wait(session_->WaitForm(), true, Msg(705));
        saved = certificate ? command_.GetCACertificate(file) : command_.GetCRL(file);
    }
    // Success and failure are both reported with the chosen path, after the wait form has closed.
    ZelShowMessage(Format(Msg(saved ? 24 : 26), {PathToAnsi(file)}));
}

void TforSetupPKI::ExportCACertificate()
{
    Export(true);
}

void TforSetupPKI::ExportCRL()
{
    Export(false);
}

bool ShowSetupPKI(TFirewallSession* session)
{
    // Covers the loading in InitPKI and is released before exec, so the open form has the normal
    // pointer. If InitPKI fails or is cancelled, the form isn't shown at all and the answer is
    // false.
    THourGlass hourGlass;
    TforSetupPKI form(session);
    if (!form.InitPKI())
        return false;
    hourGlass.Release();
    return form.exec() == QDialog::Accepted;
}
