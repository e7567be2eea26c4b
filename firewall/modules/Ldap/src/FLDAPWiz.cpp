#include "firewall/modules/Ldap/src/FLDAPWiz.h"

#include "firewall/modules/src/OFirewallSession.h"
#include "firewall/modules/src/SessionScopes.h"
#include "firewall/modules/src/bind/IAuth.h"
#include "firewall/modules/src/bind/IPKI.h"
#include "firewall/modules/src/model/DefPKI.h"
#include "firewall/modules/src/model/OFWObjectV2.h"
#include "firewall/modules/src/model/OFWObjectV2List.h"
#include "firewall/modules/src/model/OFWObjectV2Select.h"

#include "commonlib/AddressLiterals.h"
#include "commonlib/AnsiText.h"
#include "compo/ZelControls.h"
#include "compo/Translator.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cctype>

using namespace ldapui;

namespace {

constexpr int kHelpContext = 52;
constexpr size_t kMinPassword = 8;
const char* const kWelcome =
    "Welcome to the <b>LDAP</b> initialization wizard. It will guide you through the process of creating your "
    "<b>own LDAP</b> on the firewall or link your firewall to an <b>existing LDAP</b>.";

// "dc=" and the labels of a valid mail domain joined by ",dc="; empty otherwise.
std::string DomainDn(const std::string& domain)
{
    if (!IsValidMailDomain(domain))
        return {};
    std::string dn = "dc=";
    for (char c : domain)
        dn += c == '.' ? std::string(",dc=") : std::string(1, c);
    return dn;
}

std::string Upper(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::toupper(c)); });
    return text;
}

} // namespace

TforLDAPWizard::TforLDAPWizard(TFirewallSession* session, bool confirmInit, QWidget* owner)
    : TforCustomWizard(owner)
    , ChooseCertificate(CertificateWindow(session))
    , SelectObjects(ObjectWindow(session))
    , Session(session)
    , ConfirmInit(confirmInit)
    , LdapCmd(session)
{
    setObjectName("forLDAPWizard");
    setWindowTitle("LDAP initialization wizard");
    setProperty("HelpContext", kHelpContext);
    tsAuthenticationMethod = MakeMethodPage();
    AddPage(tsAuthenticationMethod, "tsAuthenticationMethod");
    tsLDAPConfig = new QWidget(this);
    auto* configLayout = new QVBoxLayout(tsLDAPConfig);
    auto* configTitle = new QLabel("<b>LDAP Configuration</b>", tsLDAPConfig);
    configTitle->setObjectName("labConfigTitle");
    configLayout->addWidget(configTitle);
    pcAddressList = new QStackedWidget(tsLDAPConfig);
    pcAddressList->setObjectName("pcAddressList");
    tsInternalLDAP = MakeInternalPage();
    tsExternalLDAP = MakeExternalPage();
    tsActiveDirectory = MakeActiveDirectoryPage();
    for (QWidget* page : {tsInternalLDAP, tsExternalLDAP, tsActiveDirectory})
        pcAddressList->addWidget(page);
    configLayout->addWidget(pcAddressList, 1);
    AddPage(tsLDAPConfig, "tsLDAPConfig");
    tsAuthenticationActivation = MakeActivationPage();
    AddPage(tsAuthenticationActivation, "tsAuthenticationActivation");
    // The derived base DN stays as it is; the welcome is a text of the wizard's code.
    TTranslator* translator = AttachTranslator(this, "transLDAPWiz", [this](TTranslator&, QObject* component) {
        return component != labDomainNameDN && component != htmlLDAPWelcome;
    });
    htmlLDAPWelcome->setText(AnsiToQString(translator->TranslateText(kWelcome)));
    resize(620, 470);
}

QWidget* TforLDAPWizard::MakeMethodPage()
{
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    auto* title = new QLabel("<b>Authentication Method</b>", page);
    title->setObjectName("labMethodTitle");
    layout->addWidget(title);
    htmlLDAPWelcome = new QLabel(page);
    htmlLDAPWelcome->setObjectName("htmlLDAPWelcome");
    htmlLDAPWelcome->setTextFormat(Qt::RichText);
    htmlLDAPWelcome->setWordWrap(true);
    layout->addWidget(htmlLDAPWelcome);
    auto* group = new QGroupBox("Authentication address list", page);
    group->setObjectName("gbAddressList");
    auto* radios = new QVBoxLayout(group);
    rbInternalLDAP = new QRadioButton("Internal Firewall database (LDAP)", group);
    rbInternalLDAP->setObjectName("rbInternalLDAP");
    rbExternalLDAP = new QRadioButton("External LDAP database", group);
    rbExternalLDAP->setObjectName("rbExternalLDAP");
    rbActiveDirectory = new QRadioButton("Active directory", group);
    rbActiveDirectory->setObjectName("rbActiveDirectory");
    rbInternalLDAP->setChecked(true);
    for (QRadioButton* radio : {rbInternalLDAP, rbExternalLDAP, rbActiveDirectory}) {
        radios->addWidget(radio);
        connect(radio, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                ShowKind();
        });
    }
    layout->addWidget(group);
    layout->addWidget(NamedNote("labInternalWarning", "If an internal LDAP already exists, it will be destroyed.", page));
    layout->addStretch();
    return page;
}

QWidget* TforLDAPWizard::MakeInternalPage()
{
    auto* page = new QWidget(pcAddressList);
    auto* layout = new QVBoxLayout(page);
    auto* form = new QFormLayout;
    edInternalOrganizationName = NewNamedEdit(page, "edInternalOrganizationName");
    edInternalDomainCountry = NewNamedEdit(page, "edInternalDomainCountry");
    for (QLineEdit* edit : {edInternalOrganizationName, edInternalDomainCountry})
        RefuseCharacters(edit, kNameRefused);
    edPassword = NewNamedEdit(page, "edPassword", true);
    edPasswordConfirm = NewNamedEdit(page, "edPasswordConfirm", true);
    AddFieldRow(form, "Organization name (o):", edInternalOrganizationName);
    AddFieldRow(form, "Domain country (dc):", edInternalDomainCountry);
    AddFieldRow(form, "LDAP administration password:",
                WithLabel(edPassword, "labPasswordHint", "(minimum 8 characters)", TLabelKind::Hint));
    AddFieldRow(form, "Confirm LDAP administration password:", edPasswordConfirm);
    layout->addLayout(form);
    cbLDAPPublicAccess = NamedCheckBox("cbLDAPPublicAccess", "Set LDAP public", page);
    CbLDAPPublicPlain = NamedCheckBox("CbLDAPPublicPlain", "Active plain access", page);
    CbLDAPPublicSsl = NamedCheckBox("CbLDAPPublicSsl", "Active SSL access", page);
    BInternalLdapCertificate = new TCertificateButton("BInternalLdapCertificate", 798, page);
    layout->addWidget(CertificateGroup(page, "gbPublicLdap", "Public LDAP configuration", {cbLDAPPublicAccess, CbLDAPPublicPlain},
                                       CbLDAPPublicSsl, BInternalLdapCertificate, &ChooseCertificate));
    layout->addStretch();
    connect(cbLDAPPublicAccess, &QCheckBox::toggled, this, [this] { PublicAccessRule(); });
    connect(CbLDAPPublicSsl, &QCheckBox::toggled, this, [this] { PublicAccessRule(); });
    PublicAccessRule();
    return page;
}

QWidget* TforLDAPWizard::MakeExternalPage()
{
    auto* page = new QWidget(pcAddressList);
    auto* layout = new QVBoxLayout(page);
    auto* form = new QFormLayout;
    ZelLDAPExternalServer = new TObjectButton("ZelLDAPExternalServer", Msg(792), page);
    edExternalPort = PortField("edExternalPort", page);
    edExternalBase = NewNamedEdit(page, "edExternalBase");
    edExternalCADn = NewNamedEdit(page, "edExternalCADn");
    for (QLineEdit* edit : {edExternalBase, edExternalCADn})
        RefuseCharacters(edit, kWizardDnRefused);
    edExternalLogin = NewNamedEdit(page, "edExternalLogin");
    edExternalPassword = NewNamedEdit(page, "edExternalPassword", true);
    edExternalPasswordConfirm = NewNamedEdit(page, "edExternalPasswordConfirm", true);
    AddFieldRow(form, "LDAP server:", ZelLDAPExternalServer);
    AddFieldRow(form, "Port:", edExternalPort);
    AddFieldRow(form, "Base Dn:", edExternalBase);
    AddFieldRow(form, "CA Dn:",
                WithLabel(edExternalCADn, "labExternalCADnHint", "(BaseDn is added after CA dn)", TLabelKind::Hint));
    AddFieldRow(form, "Login (cn):",
                WithLabel(edExternalLogin, "labExternalLoginHint", "(BaseDn is added after Login)", TLabelKind::Hint));
    AddFieldRow(form, "Password:", edExternalPassword);
    AddFieldRow(form, "Confirm Password:", edExternalPasswordConfirm);
    layout->addLayout(form);
    CbActiveSSL = NamedCheckBox("CbActiveSSL", "Active SSL", page);
    CbTrustCA = NamedCheckBox("CbTrustCA", "Trusted CA wich signed  server certificate", page);
    bExternalLdapCertificate = new TCertificateButton("bExternalLdapCertificate", 799, page);
    layout->addWidget(
        CertificateGroup(page, "gbSslProtocol", "SSL Protocol", {CbActiveSSL}, CbTrustCA, bExternalLdapCertificate, &ChooseCertificate,
                         kServerNameWarning));
    layout->addStretch();
    connect(ZelLDAPExternalServer, &QPushButton::clicked, this,
            [this] { ChooseObject(ZelLDAPExternalServer, skHosts, false, SelectObjects); });
    connect(CbActiveSSL, &QCheckBox::clicked, this, [this] { CbActiveSSLClick(); });
    connect(CbTrustCA, &QCheckBox::toggled, bExternalLdapCertificate, &QWidget::setEnabled);
    bExternalLdapCertificate->setEnabled(false);
    return page;
}

QWidget* TforLDAPWizard::MakeActiveDirectoryPage()
{
    auto* page = new QWidget(pcAddressList);
    auto* layout = new QVBoxLayout(page);
    auto* form = new QFormLayout;
    ZelDomainController = new TObjectButton("ZelDomainController", Msg(792), page);
    edDomainName = NewNamedEdit(page, "edDomainName");
    labDomainNameDN = new QLabel(page);
    labDomainNameDN->setObjectName("labDomainNameDN");
    labDomainNameDN->hide();
    edActivDirLogin = NewNamedEdit(page, "edActivDirLogin");
    edActivDirPassword = NewNamedEdit(page, "edActivDirPassword", true);
    edActivDirPasswordConfirm = NewNamedEdit(page, "edActivDirPasswordConfirm", true);
    AddFieldRow(form, "Domain controller:", ZelDomainController);
    AddFieldRow(form, "Domain name:", edDomainName);
    form->addRow(NamedNote("labActivDirLoginNote", "Login is the distinguished name of the user without the baseDN. So for example : "
                      "cn=Guest,cn=users",
                      page));
    AddFieldRow(form, "Login (cn):", edActivDirLogin);
    AddFieldRow(form, "Password:", edActivDirPassword);
    AddFieldRow(form, "Confirm password:", edActivDirPasswordConfirm);
    layout->addLayout(form);
    gbeProtectedChars = FieldGroup("gbeProtectedChars", "Escaped chars", "edProtectedChars", "Char list", edProtectedChars, page);
    layout->addWidget(gbeProtectedChars);
    layout->addStretch();
    connect(ZelDomainController, &QPushButton::clicked, this,
            [this] { ChooseObject(ZelDomainController, skHosts, false, SelectObjects); });
    connect(edDomainName, &QLineEdit::textChanged, this, [this] { edDomainNameChange(); });
    return page;
}

QWidget* TforLDAPWizard::MakeActivationPage()
{
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    auto* title = new QLabel("<b>Authentication activation</b>", page);
    title->setObjectName("labActivationTitle");
    layout->addWidget(title);
    layout->addWidget(NamedNote("labActivationNote", "Enable authentication service if LDAP activation is due to authenticate LDAP users.", page));
    gbInternalEnrolmentConfig = new QGroupBox("Enable authentication", page);
    gbInternalEnrolmentConfig->setObjectName("gbInternalEnrolmentConfig");
    gbInternalEnrolmentConfig->setCheckable(true);
    auto* enrolment = new QVBoxLayout(gbInternalEnrolmentConfig);
    cbEnableLDAPWebEnrolment = NamedCheckBox("cbEnableLDAPWebEnrolment", "Enable LDAP web enrolment", gbInternalEnrolmentConfig);
    enrolment->addWidget(cbEnableLDAPWebEnrolment);
    layout->addWidget(gbInternalEnrolmentConfig);
    panExternalLDAP = new QWidget(page);
    panExternalLDAP->setObjectName("panExternalLDAP");
    auto* external = new QVBoxLayout(panExternalLDAP);
    external->setContentsMargins(0, 0, 0, 0);
    cbAuthentication = NamedCheckBox("cbAuthentication", "Enable authentication", panExternalLDAP);
    cbActiveDirAuthentication =
        NamedCheckBox("cbActiveDirAuthentication", "Enable Kerberos authentication on the domain controller", panExternalLDAP);
    kerberosRow_ = new QWidget(panExternalLDAP);
    auto* kerberos = new QHBoxLayout(kerberosRow_);
    kerberos->setContentsMargins(20, 0, 0, 0);
    auto* kerberosPort = new QLabel("Kerberos port:", kerberosRow_);
    kerberosPort->setObjectName("labKerberosPort");
    kerberos->addWidget(kerberosPort);
    zelBtnKerberosPort = new TObjectButton("zelBtnKerberosPort", Msg(792), kerberosRow_);
    kerberos->addWidget(zelBtnKerberosPort, 1);
    external->addWidget(cbAuthentication);
    external->addWidget(cbActiveDirAuthentication);
    external->addWidget(kerberosRow_);
    layout->addWidget(panExternalLDAP);
    layout->addStretch();
    connect(cbActiveDirAuthentication, &QCheckBox::toggled, this, [this](bool on) {
        if (!OldAuthentication())
            zelBtnKerberosPort->setEnabled(on);
    });
    connect(gbInternalEnrolmentConfig, &QGroupBox::toggled, cbEnableLDAPWebEnrolment, &QWidget::setEnabled);
    connect(zelBtnKerberosPort, &QPushButton::clicked, this,
            [this] { ChooseObject(zelBtnKerberosPort, skTcpServices | skUdpServices, false, SelectObjects); });
    return page;
}

bool TforLDAPWizard::OldAuthentication() const
{
    const int version = Session->GetCommandVersion();
    return version == 1 || version == 2;
}

void TforLDAPWizard::InitWizard()
{
    LdapCmd.DownloadConfig(LdapInfo, true);
    LdapInfo.Clear();
    if (OldAuthentication()) {
        IAuth::Download(Session, &AuthProperties);
        AuthProperties.Revert();
    } else {
        IAuth::DownloadAuthConfig(Session, &Auth);
    }
    CbActiveSSL->setChecked(false);
    CbActiveSSLClick();
    pcAddressList->setCurrentWidget(tsInternalLDAP);
    labDomainNameDN->clear();
    ZelLDAPExternalServer->SetObject(nullptr);
    ZelDomainController->SetObject(nullptr);
    BInternalLdapCertificate->Reset();
    bExternalLdapCertificate->Reset();
    cbAuthentication->setChecked(true);
    gbInternalEnrolmentConfig->setChecked(true);
    cbActiveDirAuthentication->setChecked(true);
    cbActiveDirAuthentication->hide();
    kerberosRow_->hide();
    zelBtnKerberosPort->SetObject(nullptr);
    if (!OldAuthentication())
        zelBtnKerberosPort->SetObject(Session->GetObjectList().FindObjectAnyKind("kerberos_udp"));
    gbeProtectedChars->setVisible(Session->GetCommandVersion() > 4);
    int hidden = 0;
    Session->HideWaitForm(false, hidden);
}

TforLDAPWizard::Kind TforLDAPWizard::ChosenKind() const
{
    if (rbExternalLDAP->isChecked())
        return kExternal;
    return rbActiveDirectory->isChecked() ? kActiveDirectory : kInternal;
}

void TforLDAPWizard::ShowKind()
{
    const Kind kind = ChosenKind();
    pcAddressList->setCurrentIndex(kind);
    const bool domain = kind == kActiveDirectory;
    cbActiveDirAuthentication->setVisible(domain);
    kerberosRow_->setVisible(domain && !OldAuthentication());
}

void TforLDAPWizard::CbActiveSSLClick()
{
    const bool ssl = CbActiveSSL->isChecked();
    edExternalPort->setValue(ssl ? 636 : 389);
    CbTrustCA->setEnabled(ssl);
    if (!ssl)
        CbTrustCA->setChecked(false);
}

void TforLDAPWizard::PublicAccessRule()
{
    const bool open = cbLDAPPublicAccess->isChecked();
    CbLDAPPublicPlain->setEnabled(open);
    CbLDAPPublicSsl->setEnabled(open);
    BInternalLdapCertificate->setEnabled(open && CbLDAPPublicSsl->isChecked());
}

void TforLDAPWizard::edDomainNameChange()
{
    labDomainNameDN->setText(AnsiToQString(DomainDn(Std(edDomainName))));
}

void TforLDAPWizard::tsAuthenticationActivationShow()
{
    const bool internal = ChosenKind() == kInternal;
    gbInternalEnrolmentConfig->setVisible(internal);
    panExternalLDAP->setVisible(!internal);
    cbEnableLDAPWebEnrolment->setEnabled(gbInternalEnrolmentConfig->isChecked());
}

bool TforLDAPWizard::PageChanging(int from, int)
{
    return GoingBack() || Page(from) != tsLDAPConfig || ValidatePage();
}

void TforLDAPWizard::PageChanged(int index)
{
    QWidget* page = Page(index);
    if (page == tsLDAPConfig) {
        if (ChosenKind() == kInternal)
            edInternalOrganizationName->setFocus();
        else if (ChosenKind() == kExternal)
            ZelLDAPExternalServer->setFocus();
    }
    if (page == tsAuthenticationActivation)
        tsAuthenticationActivationShow();
    bNext->setEnabled(page != tsAuthenticationActivation || HoldsDirectoryRights(Session));
}

void TforLDAPWizard::NextClicked(bool finish)
{
    if (finish)
        FinishClick();
}

bool TforLDAPWizard::Refuse(const std::string& text, QWidget* focus)
{
    ShowPage(1);
    pcAddressList->setCurrentIndex(ChosenKind());
    ShowError(text);
    if (focus)
        focus->setFocus();
    return false;
}

bool TforLDAPWizard::ValidatePage()
{
    if (Page(PageIndex()) != tsLDAPConfig)
        return true;
    switch (ChosenKind()) {
    case kInternal: return ValidateInternal();
    case kExternal: return ValidateExternal();
    case kActiveDirectory: return ValidateActiveDirectory();
    }
    return false;
}

bool TforLDAPWizard::ValidateInternal()
{
    const std::string mandatory = Msg(29);
    if (edInternalOrganizationName->text().isEmpty())
        return Refuse(mandatory, edInternalOrganizationName);
    if (edInternalDomainCountry->text().isEmpty())
        return Refuse(mandatory, edInternalDomainCountry);
    if (cbLDAPPublicAccess->isChecked()) {
        if (CbLDAPPublicSsl->isChecked() && !BInternalLdapCertificate->Chosen())
            return Refuse(mandatory, BInternalLdapCertificate);
        if (!CbLDAPPublicSsl->isChecked() && !CbLDAPPublicPlain->isChecked())
            return Refuse(mandatory, CbLDAPPublicPlain);
    }
    const std::string password = Std(edPassword);
    if (password.empty())
        return Refuse(mandatory, edPassword);
    if (password.size() < kMinPassword)
        return Refuse(Msg(657), edPassword);
    if (const std::string fault = PasswordCharacterFault(password); !fault.empty())
        return Refuse(fault, edPassword);
    // Compared exactly: a password differing only in letter case is another password.
    if (password != Std(edPasswordConfirm)) {
        const bool confirmTyped = !edPasswordConfirm->text().isEmpty();
        if (confirmTyped)
            edPasswordConfirm->clear();
        return Refuse(Msg(656), confirmTyped ? edPassword : edPasswordConfirm);
    }
    return true;
}

bool TforLDAPWizard::ValidateLogin(QLineEdit* login, QLineEdit* password, QLineEdit* confirm)
{
    if (!password->text().isEmpty() || !confirm->text().isEmpty()) {
        if (login->text().isEmpty())
            return Refuse(Msg(29), login);
        if (password->text() != confirm->text()) {
            const bool confirmTyped = !confirm->text().isEmpty();
            if (confirmTyped)
                confirm->clear();
            return Refuse(Msg(656), confirmTyped ? password : confirm);
        }
        if (const std::string fault = PasswordCharacterFault(Std(password)); !fault.empty()) {
            password->clear();
            confirm->clear();
            return Refuse(fault, password);
        }
    }
    if (!login->text().trimmed().isEmpty() && !login->text().startsWith("cn")
        && !Confirm(Msg(1948))) {
        ShowPage(1);
        login->setFocus();
        return false;
    }
    return true;
}

bool TforLDAPWizard::ValidateExternal()
{
    const std::string mandatory = Msg(29);
    if (!ZelLDAPExternalServer->Object())
        return Refuse(mandatory, ZelLDAPExternalServer);
    if (edExternalBase->text().isEmpty())
        return Refuse(mandatory, edExternalBase);
    if (CbTrustCA->isChecked() && !bExternalLdapCertificate->Chosen())
        return Refuse(mandatory, bExternalLdapCertificate);
    return ValidateLogin(edExternalLogin, edExternalPassword, edExternalPasswordConfirm);
}

bool TforLDAPWizard::ValidateActiveDirectory()
{
    const std::string mandatory = Msg(29);
    if (!ZelDomainController->Object())
        return Refuse(mandatory, ZelDomainController);
    if (labDomainNameDN->text().isEmpty())
        return Refuse(mandatory, edDomainName);
    return ValidateLogin(edActivDirLogin, edActivDirPassword, edActivDirPasswordConfirm);
}

void TforLDAPWizard::FinishClick()
{
    const Kind kind = ChosenKind();
    if (kind == kActiveDirectory && !OldAuthentication() && cbActiveDirAuthentication->isChecked()
        && !zelBtnKerberosPort->Object()) {
        ShowError(Msg(2090));
        zelBtnKerberosPort->setFocus();
        return;
    }
    LdapInfo.Enabled = true;
    if (!Finish())
        return;
    if (kind != kInternal) {
        setEnabled(false);
        std::string reason;
        if (LdapCmd.Check(reason, false, true, false))
            ShowInformation(Msg(788));
        else if (!reason.empty())
            // The directory is made; what keeps it from answering is told before the wizard closes.
            ShowError(reason);
        setEnabled(true);
    }
    accept();
}

bool TforLDAPWizard::Finish()
{
    if (ConfirmInit && !Confirm(Msg(786)))
        return false;
    struct TFinishing {
        TforLDAPWizard* wizard;
        TWaitShown wait;
        ~TFinishing()
        {
            wizard->setEnabled(true);
            wizard->Session->GetObjectList().ResetUsers();
        }
    } finishing{this, TWaitShown(Session->WaitForm(), true, Msg(787))};
    setEnabled(false);
    LdapCmd.LastRead().Clear();
    const Kind kind = ChosenKind();
    if (kind == kInternal) {
        if (!BuildInternal())
            return false;
    } else if (kind == kExternal) {
        BuildExternal();
    } else {
        BuildActiveDirectory();
    }
    if (!LdapCmd.Upload(LdapInfo, true))
        return false;
    if (kind == kActiveDirectory)
        LdapCmd.RestoreMaps("ActiveDirectory");
    SwitchAuthenticationOn(kind);
    return true;
}

bool TforLDAPWizard::BuildInternal()
{
    LdapInfo.External = false;
    LdapInfo.Internal.Organisation = Std(edInternalOrganizationName);
    LdapInfo.Internal.DomainComponent = Std(edInternalDomainCountry);
    LdapInfo.Internal.AccessEnabled = cbLDAPPublicAccess->isChecked();
    LdapInfo.Internal.PlainAccess = cbLDAPPublicAccess->isChecked() && CbLDAPPublicPlain->isChecked();
    LdapInfo.Internal.ServerKey = cbLDAPPublicAccess->isChecked() && CbLDAPPublicSsl->isChecked()
                                      ? BInternalLdapCertificate->Certificate()
                                      : std::string();
    LdapInfo.Password = Std(edPassword);
    // A refused initialisation leaves no directory to go on with.
    return LdapCmd.Initialize(LdapInfo.Internal.Organisation, LdapInfo.Internal.DomainComponent, LdapInfo.Password);
}

void TforLDAPWizard::BuildExternal()
{
    TLdapExternal& e = LdapInfo.ExternalDirectory;
    LdapInfo.External = true;
    e.Host = ZelLDAPExternalServer->Object()->GetName();
    e.BackupHost.clear();
    e.Port = edExternalPort->value();
    e.BackupPort = e.Port;
    e.BaseDN = Std(edExternalBase);
    e.ApplianceCA = Std(edExternalCADn);
    e.User = Std(edExternalLogin);
    e.SSL = CbActiveSSL->isChecked();
    e.CACertificate = e.SSL && CbTrustCA->isChecked() ? bExternalLdapCertificate->Certificate() : std::string();
    LdapInfo.Password = Std(edExternalPassword);
}

void TforLDAPWizard::BuildActiveDirectory()
{
    TLdapExternal& e = LdapInfo.ExternalDirectory;
    LdapInfo.External = true;
    const std::string controller = ZelDomainController->Object()->GetName();
    e.Host = controller;
    e.Port = 389;
    e.BackupPort = 389;
    e.BaseDN = QStringToAnsi(labDomainNameDN->text());
    e.User = Std(edActivDirLogin);
    e.SSL = false;
    e.UsersFilter = "(objectclass=user)";
    e.GroupsFilter = "(objectclass=group)";
    e.CNAsDN = true;
    LdapInfo.Password = Std(edActivDirPassword);
    if (Session->GetCommandVersion() > 4)
        e.ProtectedCharacters = Std(edProtectedChars);
    const std::string domain = Upper(Std(edDomainName));
    const bool kerberos = cbActiveDirAuthentication->isChecked();
    if (OldAuthentication()) {
        using namespace OAuthentication;
        AuthProperties.KerberosDomain = domain;
        AuthProperties.KerberosHost = controller;
        AuthProperties.SetAuthDefault(kerberos ? amKerberos : amNtlm);
        // "none" stands for no method at all: it never stays beside one.
        const auto others = TAuthenticationMethods(AuthProperties.OrigMethods & ~MethodBit(amKerberos) & ~MethodBit(amNone));
        AuthProperties.Methods = kerberos ? TAuthenticationMethods(others | MethodBit(amKerberos))
                                          : (others ? others : MethodBit(amNone));
    } else {
        using namespace OAuth;
        Auth.Kerberos.Domain = domain;
        Auth.Kerberos.Host = controller;
        Auth.Kerberos.Port = zelBtnKerberosPort->Object() ? zelBtnKerberosPort->Object()->GetName() : std::string();
        Auth.Internal.Methods.SetDefaultMethod(kerberos ? amKerberos : amNtlm);
        if (kerberos)
            Auth.Internal.Methods.Allowed |= MethodBit(amKerberos);
        else
            Auth.Internal.Methods.Allowed &= TAuthMethods(~MethodBit(amKerberos));
    }
}

void TforLDAPWizard::SwitchAuthenticationOn(Kind kind)
{
    const bool internal = kind == kInternal;
    const bool enabled = internal ? gbInternalEnrolmentConfig->isChecked() : cbAuthentication->isChecked();
    const bool enrolment = internal && enabled && cbEnableLDAPWebEnrolment->isChecked();
    if (OldAuthentication()) {
        AuthProperties.State = enabled;
        if (internal && enabled)
            AuthProperties.WebEnrolment = enrolment ? OAuthentication::weLdap : OAuthentication::weNone;
        IAuth::Upload(Session, &AuthProperties, LdapInfo.Enabled);
    } else {
        Auth.Internal.AuthState = enabled;
        if (internal && enabled)
            Auth.Internal.Enrolment.FormType = enrolment ? OAuth::etLdap : OAuth::etNone;
        IAuth::UploadAuthConfig(Session, &Auth);
    }
}

bool ShowLDAPWizard(TFirewallSession* session, bool confirmInit, bool& cancelled)
{
    TPKIProperties authority;
    if (!IPKI::PKIProperties(session, &authority) || authority.Initialized) {
        ShowError(Msg(845));
        cancelled = true;
        return false;
    }
    TforLDAPWizard wizard(session, confirmInit);
    wizard.InitWizard();
    const int result = wizard.exec();
    cancelled = result == QDialog::Rejected;
    return result == QDialog::Accepted;
}
