/*
 * Builds and runs the dialog that edits a firewall's LDAP directory settings, for either an
 * internal or an external directory. Launch creates the form, OpenSetup loads the settings or
 * starts the wizard, and ReadSettings spreads LdapInfo over the tabs. On acceptance CloseQuery
 * goes through SaveSettings, which validates, asks and copies the widgets back into LdapInfo with
 * TakeOver, and then SendSettings uploads it. LdapInfo is the working copy, while
 * LdapCmd.LastRead() is the reference that tells whether anything changed. EnableControls sets the
 * general enabled state first and then lets MethodRule, SslRule and LoginRule refine it.
 */
#include "firewall/modules/Ldap/src/FLDAP.h"

#include "firewall/modules/Ldap/src/FLDAPWiz.h"

#include "compo/ZelControls.h"
#include "compo/PasswordButton.h"
#include "compo/Translator.h"
#include "firewall/modules/src/model/OAuth.h"
#include "firewall/modules/src/model/OAuthentication.h"
#include "firewall/modules/src/OFirewallSession.h"
#include "firewall/modules/src/bind/IAuth.h"
#include "firewall/modules/src/model/OFWObjectV2.h"
#include "firewall/modules/src/model/OFWObjectV2List.h"
#include "firewall/modules/src/model/OFWObjectV2Select.h"

#include "commonlib/AnsiText.h"
#include "commonlib/TranslationLookup.h"
#include "commonlib/ZelSection.h"
#include "commonlib/ZelString.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace ldapui;

namespace {

constexpr int kHelpContext = 53;
// The position in this array is also the entry's index in the combo box, because MakeAdvancedPage
// fills the list from it in the same order. Index 4, for instance, is "SRP_LDAP" whatever text the
// list shows. The same holds for kHashes.
const char* const kMethods[] = {"NONE", "LDAP", "SSL", "SRP", "SRP_LDAP", "RADIUS", "NTLM", "KERBEROS"};
const char* const kHashes[] = {"NONE", "MD5", "SMD5", "SHA", "SSHA", "CRYPT"};

// The lists show the words in the program's language: the word of the
// appliance is read from the entry's place, never from its text.
template <size_t N>
std::string ChosenWord(const QComboBox& list, const char* const (&words)[N])
{
    // currentIndex() is -1 when nothing is selected, so the sign is tested before the cast to
    // size_t. No selection gives an empty word.
    const int index = list.currentIndex();
    return index >= 0 && size_t(index) < N ? words[index] : std::string();
}

// The inverse of ChosenWord. An unknown word gives -1, which leaves a combo box without a
// selection, and ChosenWord then reads that back as an empty string.
template <size_t N>
int WordIndex(const char* const (&words)[N], const std::string& word)
{
    for (size_t i = 0; i < N; ++i)
        if (word == words[i])
            return int(i);
    return -1;
}

} // namespace

// All five pages are built before the signals at the end are connected, because EnableControls
// touches widgets from each of them and would otherwise meet pointers that are not set yet.
TforLDAPSetup::TforLDAPSetup(TFirewallSession* session, QWidget* owner)
    : TforBasic(owner)
    , ChooseCertificate(CertificateWindow(session))
    , SelectObjects(ObjectWindow(session))
    , Session(session)
    , LdapCmd(session)
{
    setObjectName("forLDAPSetup");
    setWindowTitle("LDAP database configuration");
    setProperty("HelpContext", kHelpContext);
    // OpenSetup and RunWizard both start the wizard through this callable. A true result means the
    // settings must be read again; cancelled separately tells that the user gave up, so OpenSetup
    // can stay silent in that case.
    Wizard = [this](bool confirmInit, bool& cancelled) { return ShowLDAPWizard(Session, confirmInit, cancelled); };
    auto* layout = new QVBoxLayout(ClientArea());
    cbLDAPActive = NamedCheckBox("cbLDAPActive", "LDAP access is active", ClientArea());
    layout->addWidget(cbLDAPActive);
    pcGeneral = new QTabWidget(ClientArea());
    pcGeneral->setObjectName("pcGeneral");
    tsInternalLDAP = MakeInternalPage();
    tsExternalLDAP = MakeExternalPage();
    TSStructure = MakeStructurePage();
    tsExternalAdvanced = MakeAdvancedPage();
    TsMapping = MakeMappingPage();
    // This order decides just how the tabs appear. The rest of the class finds a tab by its page
    // pointer, so moving an entry here does not disturb the other methods.
    const struct {
        QWidget* page;
        const char* name;
        const char* caption;
    } pages[] = {{tsInternalLDAP, "tsInternalLDAP", "Internal LDAP"}, {tsExternalLDAP, "tsExternalLDAP", "External LDAP"},
        {TSStructure, "TSStructure", "Structure"}, {tsExternalAdvanced, "tsExternalAdvanced", "Advanced"},
        {TsMapping, "TsMapping", "Mapping"}};
    for (const auto& [page, name, caption] : pages) {
        page->setObjectName(name);
        pcGeneral->addTab(page, caption);
    }
    layout->addWidget(pcGeneral, 1);
    bLDAPWizard = new QPushButton("LDAP initialization wizard...", ClientArea());
    bLDAPWizard->setObjectName("bLDAPWizard");
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(bLDAPWizard);
    bottom->addStretch();
    layout->addLayout(bottom);
    SetSendMode(true);
    SetConfirmOnCancel(true);
    connect(cbLDAPActive, &QCheckBox::toggled, this, [this](bool on) { EnableControls(on); });
    connect(bLDAPWizard, &QPushButton::clicked, this, [this] { RunWizard(); });
    TranslateColumnTitles(*AttachTranslator(this, "Translator"), *grMapping);
    resize(600, 640);
}

// Organization and country are shown for information: ReadSettings fills them and TakeOver does
// not copy them back, hence the read-only fields.
QWidget* TforLDAPSetup::MakeInternalPage()
{
    auto* page = new QWidget(pcGeneral);
    auto* layout = new QVBoxLayout(page);
    auto* form = new QFormLayout;
    edInternalOrganizationName = NewNamedEdit(page, "edInternalOrganizationName");
    edInternalDomainCountry = NewNamedEdit(page, "edInternalDomainCountry");
    edInternalOrganizationName->setReadOnly(true);
    edInternalDomainCountry->setReadOnly(true);
    AddFieldRow(form, "Organization name (o):", edInternalOrganizationName);
    AddFieldRow(form, "Domain country (dc):", edInternalDomainCountry);
    layout->addLayout(form);
    CbLDAPPublicPlain = NamedCheckBox("CbLDAPPublicPlain", "Active plain access", page);
    CbLDAPPublicSsl = NamedCheckBox("CbLDAPPublicSsl", "Active SSL access", page);
    BInternalLdapCertificate = new TCertificateButton("BInternalLdapCertificate", 798, page);
    BInternalLdapCertificate->setEnabled(false);
    layout->addWidget(CertificateGroup(page, "gbPublicLdap", "Public LDAP configuration", {CbLDAPPublicPlain}, CbLDAPPublicSsl,
                                       BInternalLdapCertificate, &ChooseCertificate));
    layout->addStretch();
    // toggled is also emitted when ReadSettings ticks the box, so the button follows loaded values
    // as well as clicks. The isEnabled() test keeps the button grey while the directory is
    // switched off.
    connect(CbLDAPPublicSsl, &QCheckBox::toggled, this,
            [this](bool on) { BInternalLdapCertificate->setEnabled(on && CbLDAPPublicSsl->isEnabled()); });
    return page;
}

QWidget* TforLDAPSetup::MakeExternalPage()
{
    auto* page = new QWidget(pcGeneral);
    auto* layout = new QVBoxLayout(page);
    auto* form = new QFormLayout;
    ZelDAPExternalServer = new TObjectButton("ZelDAPExternalServer", Msg(792), page);
    NeExternalPort = PortField("NeExternalPort", page);
    ZELLDAPServerBackup = new TObjectButton("ZELLDAPServerBackup", TranslateResourceString(ObjectNone().GetName()), page);
    neServerBackupPort = PortField("neServerBackupPort", page);
    // The backup server has no port of its own: this hidden field mirrors the main port, and
    // TakeOver stores the main port for both servers.
    neServerBackupPort->setReadOnly(true);
    neServerBackupPort->hide();
    edExternalBase = NewNamedEdit(page, "edExternalBase");
    edExternalLogin = NewNamedEdit(page, "edExternalLogin");
    RefuseCharacters(edExternalBase, kSetupDnRefused);
    AddFieldRow(form, "Server :", ZelDAPExternalServer);
    AddFieldRow(form, "Port:", NeExternalPort);
    AddFieldRow(form, "Backup server (optional) :", ZELLDAPServerBackup);
    AddFieldRow(form, "BaseDn:", edExternalBase);
    AddFieldRow(form, "Login (cn):", edExternalLogin);
    layout->addLayout(form);
    CbActiveSSL = NamedCheckBox("CbActiveSSL", "Active SSL", page);
    CbTrustCA = NamedCheckBox("CbTrustCA", "Trusted CA which signed  server certificate", page);
    bExternalLdapCertificate = new TCertificateButton("bExternalLdapCertificate", 799, page);
    layout->addWidget(
        CertificateGroup(page, "gbSslProtocol", "SSL Protocol", {CbActiveSSL}, CbTrustCA, bExternalLdapCertificate, &ChooseCertificate,
                         kServerNameWarning));
    bCheckExternalLDAP = new QPushButton("&Check LDAP", page);
    bCheckExternalLDAP->setObjectName("bCheckExternalLDAP");
    auto* check = new QHBoxLayout;
    check->addStretch();
    check->addWidget(bCheckExternalLDAP);
    layout->addLayout(check);
    layout->addStretch();
    connect(ZelDAPExternalServer, &QPushButton::clicked, this,
            [this] { ChooseObject(ZelDAPExternalServer, skHosts, false, SelectObjects); });
    connect(ZELLDAPServerBackup, &QPushButton::clicked, this,
            [this] { ChooseObject(ZELLDAPServerBackup, skHosts, true, SelectObjects); });
    connect(NeExternalPort, &QSpinBox::valueChanged, neServerBackupPort, &QSpinBox::setValue);
    // Only the administrator's own click proposes the port of the protocol.
    connect(CbActiveSSL, &QCheckBox::clicked, this, [this] { SslRule(true); });
    // A user's click emits toggled first and clicked afterwards, so SslRule runs twice, the second
    // time with the port proposal. A setChecked() from code emits toggled alone and leaves the
    // port untouched.
    connect(CbActiveSSL, &QCheckBox::toggled, this, [this] { SslRule(false); });
    connect(CbTrustCA, &QCheckBox::toggled, this,
            [this](bool on) { bExternalLdapCertificate->setEnabled(on && CbTrustCA->isEnabled()); });
    // For an external directory the password button depends on a login being present, so it is
    // worked out again at each change of the text.
    connect(edExternalLogin, &QLineEdit::textChanged, this, [this] { LoginRule(); });
    connect(bCheckExternalLDAP, &QPushButton::clicked, this, [this] { CheckDirectory(); });
    return page;
}

QWidget* TforLDAPSetup::MakeStructurePage()
{
    auto* page = new QWidget(pcGeneral);
    auto* layout = new QVBoxLayout(page);
    auto* form = new QFormLayout;
    edExternalCADn = NewNamedEdit(page, "edExternalCADn");
    RefuseCharacters(edExternalCADn, kSetupDnRefused);
    AddFieldRow(form, "CA Dn:", edExternalCADn);
    layout->addLayout(form);
    // FieldGroup receives the edit pointer as its argument and sets it, so the edits exist only
    // after these calls. The loop with RefuseCharacters has to stay below them.
    GBEnableUserCreation = FieldGroup("GBEnableUserCreation", "Enable users creation", "EdUserDn", "User branch :", EdUserDn,
                                      page);
    GbEnableGroupcreation =
        FieldGroup("GbEnableGroupcreation", "Enable user groups creation", "EdGroupDn", "Group branch :", EdGroupDn, page);
    gbEnableConfigurationBranch = FieldGroup("gbEnableConfigurationBranch", "Enable configuration forms",
                                             "edConfigurationBranch", "Configuration branch :", edConfigurationBranch, page);
    gbEnableSpecificUserFilter =
        FieldGroup("gbEnableSpecificUserFilter", "Use specific user filter", "edSpecificUserFilter", "User filter",
                   edSpecificUserFilter, page);
    gbEnableSpecificGroupFilter = FieldGroup("gbEnableSpecificGroupFilter", "Use specific group filter",
                                             "edSpecificGroupFilter", "Group filter", edSpecificGroupFilter, page);
    gbeProtectedChars = FieldGroup("gbeProtectedChars", "Escaped chars", "edProtectedChars", "Char list", edProtectedChars, page);
    // These three fields hold DNs and share the refused characters with the base DN and the CA DN.
    // The filters and the character list are not DNs and are left out.
    for (QLineEdit* edit : {EdUserDn, EdGroupDn, edConfigurationBranch})
        RefuseCharacters(edit, kSetupDnRefused);
    for (QGroupBox* group : {GBEnableUserCreation, GbEnableGroupcreation, gbEnableConfigurationBranch,
                             gbEnableSpecificUserFilter, gbEnableSpecificGroupFilter, gbeProtectedChars})
        layout->addWidget(group);
    cbCnDn = NamedCheckBox("cbCnDn", "Create entries with DN starting by CN=", page);
    layout->addWidget(cbCnDn);
    layout->addStretch();
    return page;
}

QWidget* TforLDAPSetup::MakeAdvancedPage()
{
    auto* page = new QWidget(pcGeneral);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(NamedNote("labMethodNote", "Select default authentication method when initializating a new user.", page));
    auto* form = new QFormLayout;
    CbAuthentificationMethod = new QComboBox(page);
    CbAuthentificationMethod->setObjectName("CbAuthentificationMethod");
    CbHashMethod = new QComboBox(page);
    CbHashMethod->setObjectName("CbHashMethod");
    labHashMethod = new QLabel("Default hash authentication method:", page);
    labHashMethod->setObjectName("labHashMethod");
    AddFieldRow(form, "Default authentication method", CbAuthentificationMethod);
    form->addRow(labHashMethod, CbHashMethod);
    layout->addLayout(form);
    layout->addWidget(
        NamedNote("labFwidNote", "Reference which prefixes user attributes according to the firewall (administration rights, etc)", page));
    auto* idForm = new QFormLayout;
    neFwid = NewNamedEdit(page, "neFwid");
    // Only ASCII letters and digits can be typed. The pattern also accepts an empty field.
    neFwid->setValidator(new QRegularExpressionValidator(QRegularExpression("[A-Za-z0-9]*"), neFwid));
    labFwid = new QLabel("Firewall ID", page);
    labFwid->setObjectName("labFwid");
    idForm->addRow(labFwid, neFwid);
    layout->addLayout(idForm);
    // The check box and its caution sit in one widget so that ReadSettings can hide both together
    // when the directory is internal.
    panActiveMapping = new QWidget(page);
    panActiveMapping->setObjectName("panActiveMapping");
    auto* mapping = new QVBoxLayout(panActiveMapping);
    mapping->setContentsMargins(0, 0, 0, 0);
    CbActiveMapping = NamedCheckBox("CbActiveMapping", "Active mapping", panActiveMapping);
    mapping->addWidget(CbActiveMapping);
    mapping->addWidget(
        NamedNote("labMappingCaution", "Caution : activating attribute mapping will disable online enrolment (LDAP PKI)", panActiveMapping));
    layout->addWidget(panActiveMapping);
    layout->addWidget(NamedNote("labPasswordNote", "Click the button below to modify the firewall password that is needed to administrate the "
                           "LDAP database.",
                           page));
    bModifyLdapPassword = new TZELPasswordButton(page);
    bModifyLdapPassword->setObjectName("bModifyLdapPassword");
    bModifyLdapPassword->SetNoCaption(false);
    bModifyLdapPassword->setText("Modify LDAP password...");
    bModifyLdapPassword->setMinimumSize(190, 25);
    bModifyLdapPassword->DoubleInput = true;
    bModifyLdapPassword->PasswordLength = 8;
    bModifyLdapPassword->OnChange = [this](QObject*) { PasswordChanged(); };
    auto* password = new QHBoxLayout;
    password->addWidget(bModifyLdapPassword);
    password->addStretch();
    layout->addLayout(password);
    layout->addStretch();
    // The entries are added before the signal below is connected, so filling the list does not run
    // MethodRule.
    for (const char* method : kMethods)
        CbAuthentificationMethod->addItem(method);
    for (const char* hash : kHashes)
        CbHashMethod->addItem(hash);
    connect(CbAuthentificationMethod, &QComboBox::currentTextChanged, this, [this] { MethodRule(); });
    // clicked rather than toggled, because the handler asks a question: ticking the box from
    // ReadSettings must not bring it up.
    connect(CbActiveMapping, &QCheckBox::clicked, this, [this] { CbActiveMappingClick(); });
    return page;
}

QWidget* TforLDAPSetup::MakeMappingPage()
{
    auto* page = new QWidget(pcGeneral);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(
        NamedNote("labMappingNote", "Correspondence of the attributes used by the firewall and the directory's real attributes.", page));
    grMapping = new QTableWidget(0, 2, page);
    grMapping->setObjectName("grMapping");
    grMapping->setHorizontalHeaderLabels({"Tavrik attribute", "Maped attribute"});
    grMapping->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    grMapping->verticalHeader()->hide();
    grMapping->setSelectionBehavior(QAbstractItemView::SelectRows);
    layout->addWidget(grMapping, 1);
    auto* buttons = new QHBoxLayout;
    btNew = new QPushButton("&New", page);
    btNew->setObjectName("btNew");
    btDelete = new QPushButton("&Delete", page);
    btDelete->setObjectName("btDelete");
    bmLoadTemplate = new QPushButton("Load template", page);
    bmLoadTemplate->setObjectName("bmLoadTemplate");
    pmTemplate = new QMenu(bmLoadTemplate);
    bmLoadTemplate->setMenu(pmTemplate);
    buttons->addWidget(btNew);
    buttons->addWidget(btDelete);
    buttons->addStretch();
    buttons->addWidget(bmLoadTemplate);
    layout->addLayout(buttons);
    // A new row proposes the first known attribute and has an empty mapped name. MappingValid
    // refuses the row until that name is filled in.
    connect(btNew, &QPushButton::clicked, this,
            [this] { AddMappingRow(pickList_.isEmpty() ? std::string() : QStringToAnsi(pickList_.front()), {}); });
    connect(btDelete, &QPushButton::clicked, this, [this] {
        // currentRow() is -1 when no row is current, and the click then does nothing.
        if (grMapping->currentRow() >= 0)
            grMapping->removeRow(grMapping->currentRow());
    });
    return page;
}

// Appends one row. The list starts with a blank entry, so an attribute found at index 2 of
// pickList_ is entry 3 of the combo box. An attribute missing from pickList_ selects the blank
// entry. The table takes ownership of both the combo box and the item.
void TforLDAPSetup::AddMappingRow(const std::string& attribute, const std::string& mapped)
{
    const int row = grMapping->rowCount();
    grMapping->insertRow(row);
    auto* pick = new QComboBox(grMapping);
    pick->addItem(QString());
    pick->addItems(pickList_);
    const int index = pickList_.indexOf(AnsiToQString(attribute));
    pick->setCurrentIndex(index < 0 ? 0 : index + 1);
    grMapping->setCellWidget(row, colAttribute, pick);
    grMapping->setItem(row, colMapped, new QTableWidgetItem(AnsiToQString(mapped)));
}

// The attribute lives in a cell widget, not in a table item, so it has to be read from the combo
// box. A cell without one counts as empty.
std::string TforLDAPSetup::RowAttribute(int row) const
{
    auto* pick = qobject_cast<QComboBox*>(grMapping->cellWidget(row, colAttribute));
    return pick ? QStringToAnsi(pick->currentText()) : std::string();
}

std::string TforLDAPSetup::RowMapped(int row) const
{
    // item() returns null for a cell that holds no item, which is read as an empty name.
    const QTableWidgetItem* item = grMapping->item(row, colMapped);
    return item ? QStringToAnsi(item->text()) : std::string();
}

// The order is a contract: ReadSettings pairs these entries by index with its values array, and
// Validate does so with its message numbers. An entry added or moved here must be followed in
// both. The protected characters stay apart because they depend on the command version.
std::vector<std::pair<QGroupBox*, QLineEdit*>> TforLDAPSetup::Groups() const
{
    return {{GBEnableUserCreation, EdUserDn},
            {GbEnableGroupcreation, EdGroupDn},
            {gbEnableConfigurationBranch, edConfigurationBranch},
            {gbEnableSpecificUserFilter, edSpecificUserFilter},
            {gbEnableSpecificGroupFilter, edSpecificGroupFilter}};
}

// Tabs are hidden, not removed, so indexOf() keeps finding them. Validate and RunWizard read this
// visibility to tell an external directory from an internal one.
void TforLDAPSetup::ShowPage(QWidget* page, bool shown)
{
    pcGeneral->setTabVisible(pcGeneral->indexOf(page), shown);
}

// rightsHeld_ is worked out in showEvent, so the answer counts only once the dialog has been
// shown. showEvent therefore runs EnableControls again after setting it.
bool TforLDAPSetup::SendEnabled() const
{
    return rightsHeld_;
}

// Returns true when the form is filled and may be run. If there is no directory yet the wizard is
// offered; when it fails without being cancelled, the user is told and the form is marked to
// close.
bool TforLDAPSetup::OpenSetup()
{
    bModifyLdapPassword->Repository = TModuleBinding::ProgramRepository();
    TLdapInfo present;
    // The query is skipped if the session already holds the directory information. Its content is
    // not used here: Show just tells whether a directory exists, and ReadSettings downloads the
    // settings themselves.
    if (Session->GetLdapInfo().Read || LdapCmd.Show(present)) {
        const bool filled = ReadSettings();
        int hidden = 0;
        Session->HideWaitForm(false, hidden);
        return filled;
    }
    bool cancelled = false;
    if (Wizard(false, cancelled))
        return ReadSettings();
    if (!cancelled) {
        ShowInformation(Msg(775));
        SetCloseOnPaint(true);
    }
    return false;
}

// Runs at opening and again after the wizard, so old certificates, rows and menu entries are
// cleared before new ones are set. A failed download returns before any of the fields below is
// filled.
bool TforLDAPSetup::ReadSettings()
{
    BInternalLdapCertificate->Reset();
    bExternalLdapCertificate->Reset();
    LdapInfo.Clear();
    if (!LdapCmd.DownloadConfig(LdapInfo, true))
        return false;
    // This must come before the mapping rows, since AddMappingRow looks each attribute up in
    // pickList_.
    pickList_.clear();
    for (const std::string& attribute : LdapInfo.MapNames)
        pickList_ << AnsiToQString(attribute);
    cbLDAPActive->setChecked(LdapInfo.Enabled);
    // Kept so that SaveSettings can ask for confirmation when the directory is being switched on
    // or off.
    InitialActive = LdapInfo.Enabled;
    // The configuration says "PLAIN" where the list has "LDAP". TakeOver translates the word back,
    // so both places must change together.
    CbAuthentificationMethod->setCurrentIndex(WordIndex(kMethods, LdapInfo.Method == "PLAIN" ? "LDAP" : LdapInfo.Method));
    CbHashMethod->setCurrentIndex(WordIndex(kHashes, LdapInfo.Hash));
    MethodRule();
    neFwid->setText(AnsiToQString(LdapInfo.ApplianceId));
    const TLdapExternal& e = LdapInfo.ExternalDirectory;
    const bool external = LdapInfo.External;
    panActiveMapping->setVisible(external);
    ShowPage(tsExternalLDAP, external);
    ShowPage(TSStructure, external);
    ShowPage(tsInternalLDAP, !external);
    ShowPage(TsMapping, external && !e.Mappings.empty());
    grMapping->setRowCount(0);
    if (external) {
        pcGeneral->setCurrentWidget(tsExternalLDAP);
        // These two settings exist above command version 4: version 4 hides them, version 5 shows
        // them. TakeOver applies the same test before writing them.
        const bool recent = Session->GetCommandVersion() > 4;
        cbCnDn->setVisible(recent);
        gbeProtectedChars->setVisible(recent);
        if (recent) {
            cbCnDn->setChecked(e.CNAsDN);
            gbeProtectedChars->setChecked(!e.ProtectedCharacters.empty());
            edProtectedChars->setText(AnsiToQString(e.ProtectedCharacters));
        }
        TFWObjectV2List& objects = Session->GetObjectList();
        ZelDAPExternalServer->SetObject(objects.FindObjectAnyKind(e.Host));
        NeExternalPort->setValue(e.Port);
        edExternalBase->setText(AnsiToQString(e.BaseDN));
        edExternalLogin->setText(AnsiToQString(e.User));
        // An empty name, or one the object list does not know, is shown as ObjectNone(), which
        // TakeOver writes back as an empty name.
        TFWObjectV2* backup = e.BackupHost.empty() ? nullptr : objects.FindObjectAnyKind(e.BackupHost);
        ZELLDAPServerBackup->SetObject(backup ? backup : &ObjectNone());
        neServerBackupPort->setValue(e.Port);
        // Shown as read, the port included: an SSL directory may answer on 389.
        CbActiveSSL->setChecked(e.SSL);
        CbTrustCA->setChecked(e.SSL && !e.CACertificate.empty());
        if (CbTrustCA->isChecked())
            bExternalLdapCertificate->SetChosen(e.CACertificate);
        // Called directly because toggled is emitted only on a change. When the box already had
        // the loaded state, nothing else would bring the CA box and the certificate button into
        // line.
        SslRule(false);
        edExternalCADn->setText(AnsiToQString(e.ApplianceCA));
        // Same order as Groups(). A group is ticked exactly when its value is not empty.
        const std::string values[] = {e.UsersDN, e.GroupsDN, e.ConfigurationDN, e.UsersFilter, e.GroupsFilter};
        const auto groups = Groups();
        for (size_t i = 0; i < groups.size(); ++i) {
            groups[i].first->setChecked(!values[i].empty());
            groups[i].second->setText(AnsiToQString(values[i]));
        }
        // Whether mapping is active is not stored as a flag: it is deduced from the presence of
        // mappings.
        CbActiveMapping->setChecked(!e.Mappings.empty());
        for (const TLdapExternalMappingData& mapping : e.Mappings)
            AddMappingRow(mapping.Name, mapping.Value);
    } else {
        pcGeneral->setCurrentWidget(tsInternalLDAP);
        edInternalOrganizationName->setText(AnsiToQString(LdapInfo.Internal.Organisation));
        edInternalDomainCountry->setText(AnsiToQString(LdapInfo.Internal.DomainComponent));
        CbLDAPPublicPlain->setChecked(LdapInfo.Internal.PlainAccess);
        // SSL access is likewise deduced, from the presence of a server key. TakeOver clears the
        // key when the box is unticked.
        CbLDAPPublicSsl->setChecked(!LdapInfo.Internal.ServerKey.empty());
        if (CbLDAPPublicSsl->isChecked())
            BInternalLdapCertificate->SetChosen(LdapInfo.Internal.ServerKey);
    }
    pmTemplate->clear();
    // The action runs long after the loop, so the lambda holds its own copy of the section name.
    for (const std::string& type : e.MapSections.GetSectionNames())
        pmTemplate->addAction(AnsiToQString(type), this, [this, type] { LoadTemplate(type); });
    bmLoadTemplate->setEnabled(!pmTemplate->isEmpty());
    // Needed even though the active box has a handler: setChecked() with an unchanged state emits
    // no signal, and the controls would keep their former state.
    EnableControls(cbLDAPActive->isChecked());
    return true;
}

void TforLDAPSetup::showEvent(QShowEvent* event)
{
    TforBasic::showEvent(event);
    // The rights must be known before EnableControls, which uses them through SendEnabled() for
    // the password button.
    rightsHeld_ = HoldsDirectoryRights(Session);
    bOK->setEnabled(rightsHeld_);
    // With command version 1 the firewall ID and its label are not offered.
    const bool firstVersion = Session->GetCommandVersion() == 1;
    neFwid->setVisible(!firstVersion);
    labFwid->setVisible(!firstVersion);
    EnableControls(cbLDAPActive->isChecked());
}

// Gives the controls the general state first and narrows it afterwards. The loop has to come first
// because MethodRule reads the enabled state that it sets.
void TforLDAPSetup::EnableControls(bool active)
{
    for (QWidget* control : std::initializer_list<QWidget*>{
             CbLDAPPublicPlain, CbLDAPPublicSsl, ZelDAPExternalServer, NeExternalPort, ZELLDAPServerBackup,
             edExternalBase, edExternalLogin, CbActiveSSL, edExternalCADn, CbActiveMapping, CbAuthentificationMethod,
             CbHashMethod, neFwid, grMapping, bmLoadTemplate, btNew, btDelete})
        control->setEnabled(active);
    // The loop has just enabled this button without regard to the menu, so an empty template menu
    // has to grey it again.
    bmLoadTemplate->setEnabled(active && !pmTemplate->isEmpty());
    bModifyLdapPassword->setEnabled(SendEnabled() && active);
    BInternalLdapCertificate->setEnabled(active && CbLDAPPublicSsl->isChecked());
    if (active) {
        MethodRule();
        SslRule(false);
        LoginRule();
    } else {
        // These are only greyed: the tick and the chosen certificate stay, so switching the
        // directory on again with SSL still ticked brings them back.
        CbTrustCA->setEnabled(false);
        bExternalLdapCertificate->setEnabled(false);
    }
    for (const auto& [group, field] : Groups()) {
        group->setEnabled(active);
        field->setEnabled(active && group->isChecked());
    }
    gbeProtectedChars->setEnabled(active);
    edProtectedChars->setEnabled(active && gbeProtectedChars->isChecked());
}

// A hash can be chosen just for "LDAP" and "SRP_LDAP". With "KERBEROS", or while the method list
// itself is disabled, both the label and the list are grey.
void TforLDAPSetup::MethodRule()
{
    const std::string method = ChosenWord(*CbAuthentificationMethod, kMethods);
    const bool hashed = CbAuthentificationMethod->isEnabled() && (method == "LDAP" || method == "SRP_LDAP");
    CbHashMethod->setEnabled(hashed);
    labHashMethod->setEnabled(hashed);
}

// With userToggled the port moves between the two standard values: ticking SSL turns 389 into 636
// and unticking it turns 636 into 389. A custom port such as 1636 is kept in both directions.
void TforLDAPSetup::SslRule(bool userToggled)
{
    const bool ssl = CbActiveSSL->isChecked();
    if (userToggled) {
        if (ssl && NeExternalPort->value() == 389)
            NeExternalPort->setValue(636);
        else if (!ssl && NeExternalPort->value() == 636)
            NeExternalPort->setValue(389);
    }
    CbTrustCA->setEnabled(ssl && cbLDAPActive->isChecked());
    // Without SSL there is no server certificate to check, so the CA tick and the chosen
    // certificate are dropped, not just greyed.
    if (!ssl) {
        CbTrustCA->setChecked(false);
        bExternalLdapCertificate->Reset();
    }
    bExternalLdapCertificate->setEnabled(CbTrustCA->isEnabled() && CbTrustCA->isChecked());
}

// Changing the password needs the right to send and an active directory. An external directory
// also needs a login, while an internal one does not.
void TforLDAPSetup::LoginRule()
{
    bModifyLdapPassword->setEnabled(SendEnabled() && cbLDAPActive->isChecked()
                                    && (pcGeneral->currentWidget() == tsInternalLDAP || !LdapInfo.External
                                        || !edExternalLogin->text().isEmpty()));
}

// The box has already flipped when this runs, so isChecked() is the wanted state and a No sets the
// former one again. Signals are blocked so that this correction stays unnoticed.
void TforLDAPSetup::CbActiveMappingClick()
{
    const QSignalBlocker detached(CbActiveMapping);
    if (CbActiveMapping->isChecked()) {
        if (Confirm(Msg(800)))
            ShowPage(TsMapping, true);
        else
            CbActiveMapping->setChecked(false);
    } else if (Confirm(Msg(801))) {
        ShowPage(TsMapping, false);
        // Removing the rows is what really switches mapping off, since TakeOver saves the rows of
        // the table and not the state of the box.
        grMapping->setRowCount(0);
    } else {
        CbActiveMapping->setChecked(true);
    }
}

void TforLDAPSetup::PasswordChanged()
{
    // The password goes at once and stays in memory only.
    const std::string password = bModifyLdapPassword->Password;
    // Kept in LdapInfo only after SetPassword succeeds, so a refused password does not replace the
    // one already held.
    if (LdapCmd.SetPassword(password))
        LdapInfo.Password = password;
}

// Replaces the current rows with those of the template; they are not merged.
void TforLDAPSetup::LoadTemplate(const std::string& type)
{
    grMapping->setRowCount(0);
    for (const std::string& line : LdapInfo.ExternalDirectory.MapSections.ReadSectionLines(type)) {
        // Split at the first equals sign: "a=b=c" gives the attribute a and the mapped name "b=c".
        // The attribute is trimmed and the mapped name is taken as it stands. A line without the
        // sign becomes an attribute with an empty mapped name.
        const size_t eq = line.find('=');
        AddMappingRow(Trim(line.substr(0, eq)), eq == std::string::npos ? std::string() : line.substr(eq + 1));
    }
}

// Brings up the page concerned before the message, so the user sees the field it speaks of. It
// returns false in all cases, which lets the checks return its result directly.
bool TforLDAPSetup::Refuse(const std::string& text, QWidget* page)
{
    if (page)
        pcGeneral->setCurrentWidget(page);
    ShowError(text);
    return false;
}

// Stops at the first faulty row. Duplicates are looked for only when the row has a mapped name, so
// of two rows for the same attribute with the first one unfilled, the first is reported as empty
// (803), not as duplicate (802). Two filled rows with a blank attribute count as duplicates too.
bool TforLDAPSetup::MappingValid()
{
    for (int row = 0; row < grMapping->rowCount(); ++row) {
        const std::string attribute = RowAttribute(row);
        const std::string mapped = RowMapped(row);
        bool duplicate = false;
        if (!mapped.empty())
            for (int other = 0; other < grMapping->rowCount(); ++other)
                duplicate = duplicate || (other != row && RowAttribute(other) == attribute);
        int message = 0;
        if (duplicate)
            message = 802;
        else if (mapped.empty())
            message = 803;
        else if (attribute.empty())
            message = 1184;
        if (message) {
            ShowPage(TsMapping, true);
            return Refuse(Msg(message), TsMapping);
        }
    }
    return true;
}

// An inactive directory passes without any check, so it can be switched off even with incomplete
// fields.
bool TforLDAPSetup::Validate()
{
    if (!cbLDAPActive->isChecked())
        return true;
    const bool external = pcGeneral->isTabVisible(pcGeneral->indexOf(tsExternalLDAP));
    if (external) {
        if (!ZelDAPExternalServer->Object())
            return Refuse(Msg(1916), tsExternalLDAP);
        // Indexed by position in Groups(), not by the order of checking: the loop starts with i =
        // 1, the group branch, and shows 794. Both filters share 796.
        const int groupMessages[] = {793, 794, 795, 796, 796};
        // The order of the messages: groups, users, configuration, filters.
        for (int i : {1, 0, 2, 3, 4}) {
            // The pair is copied because Groups() returns a temporary vector that is gone after
            // this statement.
            const auto [group, field] = Groups()[size_t(i)];
            if (group->isChecked() && field->text().isEmpty())
                return Refuse(Msg(groupMessages[i]), TSStructure);
        }
        if (CbTrustCA->isChecked() && (!bExternalLdapCertificate->Chosen() || bExternalLdapCertificate->text().isEmpty()))
            return Refuse(Msg(797), tsExternalLDAP);
        return MappingValid();
    }
    if (CbLDAPPublicSsl->isChecked() && (!BInternalLdapCertificate->Chosen() || BInternalLdapCertificate->text().isEmpty()))
        return Refuse(Msg(797), tsInternalLDAP);
    return true;
}

// Writes the widgets into the given info, which must already carry the loaded values: External
// selects the branch and is not changed here. SaveSettings passes LdapInfo itself and IsModified a
// copy, so this method must have no other effect.
void TforLDAPSetup::TakeOver(TLdapInfo& info) const
{
    info.Enabled = cbLDAPActive->isChecked();
    const std::string method = ChosenWord(*CbAuthentificationMethod, kMethods);
    info.Method = method == "LDAP" ? "PLAIN" : method;
    info.Hash = ChosenWord(*CbHashMethod, kHashes);
    info.ApplianceId = Std(neFwid);
    if (info.External) {
        TLdapExternal& e = info.ExternalDirectory;
        // Without a chosen server the former host name stays in place.
        if (ZelDAPExternalServer->Object())
            e.Host = ZelDAPExternalServer->Object()->GetName();
        TFWObjectV2* backup = ZELLDAPServerBackup->Object();
        e.BackupHost = backup && backup != &ObjectNone() ? backup->GetName() : std::string();
        e.Port = NeExternalPort->value();
        e.BackupPort = e.Port;
        e.BaseDN = Std(edExternalBase);
        e.User = Std(edExternalLogin);
        // For older command versions the values that were read are left alone, because their
        // widgets were hidden and not filled.
        if (Session->GetCommandVersion() > 4) {
            e.CNAsDN = cbCnDn->isChecked();
            e.ProtectedCharacters = Std(edProtectedChars);
        }
        e.SSL = CbActiveSSL->isChecked();
        // The CA certificate is kept only with both SSL and the CA box ticked; otherwise it is
        // written as empty.
        e.CACertificate = e.SSL && CbTrustCA->isChecked() ? bExternalLdapCertificate->Certificate() : std::string();
        e.ApplianceCA = Std(edExternalCADn);
        e.UsersDN = Std(EdUserDn);
        e.GroupsDN = Std(EdGroupDn);
        e.ConfigurationDN = Std(edConfigurationBranch);
        e.UsersFilter = Std(edSpecificUserFilter);
        e.GroupsFilter = Std(edSpecificGroupFilter);
        e.Mappings.clear();
        for (int row = 0; row < grMapping->rowCount(); ++row)
            e.Mappings.push_back({RowAttribute(row), RowMapped(row)});
    } else {
        info.Internal.PlainAccess = CbLDAPPublicPlain->isChecked();
        info.Internal.ServerKey = CbLDAPPublicSsl->isChecked() ? BInternalLdapCertificate->Certificate() : std::string();
        // Derived from the two kinds of access: with plain access off and no server key it is
        // false, and either one of them makes it true.
        info.Internal.AccessEnabled = info.Internal.PlainAccess || !info.Internal.ServerKey.empty();
    }
}

// LdapInfo is changed only after validation and the question have both passed, so a refusal leaves
// the working copy as it was.
bool TforLDAPSetup::SaveSettings()
{
    if (!Validate())
        return false;
    const bool active = cbLDAPActive->isChecked();
    // No to the question keeps the form as it is and sends nothing.
    if (active != InitialActive && !Confirm(Msg(active ? 789 : 790)))
        return false;
    TakeOver(LdapInfo);
    return true;
}

// Overlays the form on a copy of LdapInfo, so values without a widget come from there and LdapInfo
// itself stays untouched. Without the right to send, the form does not count as modified.
void TforLDAPSetup::IsModified(bool& modified)
{
    TLdapInfo shown;
    shown.Assign(LdapInfo);
    TakeOver(shown);
    modified = SendEnabled() && shown.Differs(LdapCmd.LastRead());
}

// Web enrolment of the LDAP or PKI kind is offered for switching off along with the directory.
// Versions 1 and 2 keep the setting in other properties than later ones. The question comes last
// in each condition, so it appears only if the download worked and such enrolment is on. After a
// No the directory is still sent.
void TforLDAPSetup::OfferEnrolmentOff()
{
    const int version = Session->GetCommandVersion();
    if (version == 1 || version == 2) {
        OAuthentication::TAuthProperties properties;
        if (IAuth::Download(Session, &properties)
            && (properties.OrigWebEnrolment == OAuthentication::weLdap
                || properties.OrigWebEnrolment == OAuthentication::wePki)
            && Confirm(Msg(1463))) {
            properties.Revert();
            properties.WebEnrolment = OAuthentication::weNone;
            IAuth::Upload(Session, &properties, false);
        }
        return;
    }
    OAuth::TAuth auth;
    if (IAuth::DownloadAuthConfig(Session, &auth)
        && (auth.Internal.Enrolment.FormType == OAuth::etLdap || auth.Internal.Enrolment.FormType == OAuth::etPki)
        && Confirm(Msg(1463))) {
        auth.Internal.Enrolment.FormType = OAuth::etNone;
        IAuth::UploadAuthConfig(Session, &auth);
    }
}

// Expects SaveSettings to have run, since it sends LdapInfo and not the widgets.
bool TforLDAPSetup::SendSettings()
{
    if (!LdapInfo.Enabled)
        OfferEnrolmentOff();
    return LdapCmd.Upload(LdapInfo, false);
}

bool TforLDAPSetup::CloseQuery(int result)
{
    if (result != QDialog::Accepted)
        return TforBasic::CloseQuery(result);
    // This comparison has to come before SaveSettings: TakeOver copies the field into LdapInfo,
    // and the difference would then be gone.
    if (Std(neFwid) != LdapInfo.ApplianceId && !Confirm(Msg(1658)))
        return false;
    if (!SaveSettings())
        return false;
    // The form takes no input while the upload is running. It is enabled again before the result
    // is looked at, so a failure leaves a usable dialog open.
    setEnabled(false);
    const bool sent = SendSettings();
    setEnabled(true);
    if (!sent)
        return false;
    if (LdapInfo.Differs(LdapCmd.LastRead()))
        Session->GetObjectList().ResetUsers();
    return true;
}

// Check is given none of the form's values, so a user with the right to send is first offered to
// send the edits. After a No the check still runs, without them. Without the right to send it
// starts at once.
void TforLDAPSetup::CheckDirectory()
{
    if (SendEnabled()) {
        if (!SaveSettings())
            return;
        if (LdapInfo.Differs(LdapCmd.LastRead()) && Confirm(Msg(804))) {
            setEnabled(false);
            const bool sent = SendSettings();
            setEnabled(true);
            if (!sent)
                return;
            // Makes the sent settings the new reference, so a second check or IsModified finds no
            // difference unless the form is edited again.
            LdapCmd.LastRead().Assign(LdapInfo);
            Session->GetObjectList().ResetUsers();
        }
    }
    setEnabled(false);
    std::string reason;
    const bool reached = LdapCmd.Check(reason, false, true, false);
    setEnabled(true);
    if (reached)
        ShowInformation(Msg(788));
    else if (!reason.empty())
        ShowError(reason);
}

void TforLDAPSetup::RunWizard()
{
    setEnabled(false);
    bool cancelled = false;
    // The first argument tells the wizard whether the form currently shows an internal directory.
    if (Wizard(pcGeneral->isTabVisible(pcGeneral->indexOf(tsInternalLDAP)), cancelled))
        ReadSettings();
    int hidden = 0;
    Session->HideWaitForm(false, hidden);
    setEnabled(true);
}

// Returns true only if the dialog was accepted, which CloseQuery allows after a successful upload.
bool TforLDAPSetup::Launch(TFirewallSession* session)
{
    TforLDAPSetup form(session);
    if (!form.OpenSetup())
        return false;
    // The session gets the freshly read settings even if the dialog is cancelled afterwards. The
    // second assignment, after acceptance, passes on the edited ones.
    session->GetLdapInfo().Assign(form.LdapInfo);
    if (form.exec() != QDialog::Accepted)
        return false;
    session->GetLdapInfo().Assign(form.LdapInfo);
    return true;
}
