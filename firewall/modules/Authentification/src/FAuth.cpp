/*
 * Shows the appliance's authentication settings in a tree of pages, lets the administrator edit
 * them and sends them back when the window is accepted. The constructor builds the pages, fills
 * the lists that depend on the appliance, then loads the model into the controls and stores that
 * state as the baseline for detecting changes. The internal and external categories share one set
 * of methods, each working on its own group of controls. On acceptance CloseQuery copies the
 * controls into the model, refusing incomplete input, and uploads it; the window stays open if
 * either step fails.
 */
#include "firewall/modules/Authentification/src/FAuth.h"

#include "firewall/modules/Authentification/src/AuthControls.h"
#include "firewall/modules/Authentification/src/FAuthWizard.h"
#include "firewall/modules/Authentification/src/ViewPac.h"

#include "firewall/modules/src/OFirewallSession.h"
#include "firewall/modules/src/SessionScopes.h"
#include "firewall/modules/src/bind/ILdap.h"
#include "firewall/modules/src/bind/ILog.h"
#include "firewall/modules/src/bind/IMailMan.h"
#include "firewall/modules/src/bind/IObjectsDB.h"
#include "firewall/modules/src/bind/IPKI.h"
#include "firewall/modules/src/bind/IVpn.h"
#include "firewall/modules/src/model/OCertificate.h"
#include "firewall/modules/src/model/DefPKI.h"
#include "firewall/modules/src/model/OFWObjectCmd.h"
#include "firewall/modules/src/model/OFWObjectV2.h"
#include "firewall/modules/src/model/OFWObjectV2List.h"
#include "firewall/modules/src/model/OFWObjectV2Select.h"

#include "commonlib/AnsiEdits.h"
#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"
#include "commonlib/IDebug.h"
#include "commonlib/StringList.h"
#include "commonlib/Format.h"
#include "commonlib/TranslationLookup.h"
#include "commonlib/ZelString.h"
#include "compo/GroupBoxEx.h"
#include "compo/TranslatedCaption.h"
#include "compo/Translator.h"
#include "compo/ZELModify.h"
#include "compo/ZELObjectBtn.h"
#include "compo/ZelControls.h"
#include "compo/ZelMessageDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QSplitter>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <array>

using namespace OAuth;

namespace {

// The bit of the session level that allows changes; HasModifyRight tests it.
constexpr uint32_t kModifyRight = 0x01;
// Positions of rows in the rubric tree, counted from 0 in the order the pages are added, children
// included: Global 0, SSL 1, Radius 2, NTLM 3, Kerberos 4. Refuse uses them to open the page at
// fault, so adding or moving a page means renumbering them.
constexpr int kRadiusNode = 2, kNTLMNode = 3, kKerberosNode = 4, kSSLNode = 1;
// The count goes on through SPNEGO 5, Web Portal 6 and Advanced 7 to the internal pages 8, 9, 10
// and the external pages 11, 12, 13. These two are the "Advanced" pages of each category.
constexpr int kIntAdvancedNode = 10, kExtAdvancedNode = 13;

// The display text of each value, by value.
const std::array<const char*, 9> kMethodTexts = {"",    "Certificate (SSL)", "Certificate (SSO mode)", "SRP", "Radius",
                                                 "NTLM", "Kerberos",         "SPNEGO",                 "LDAP"};
// RedirectFromText turns a position in this array back into a TRedirectMethod, so the order must
// stay that of the enumeration.
const std::array<const char*, 5> kRedirectTexts = {"", "Certificate (SSO mode)", "SRP", "SPNEGO", "Other"};
// EnrolmentFromText casts the position back to TEnrolmentType, so the same rule of order holds
// here.
const std::array<const char*, 3> kEnrolmentTexts = {"None", "LDAP", "LDAP/PKI"};

QString QMsg(int number)
{
    return AnsiToQString(Message(number));
}

std::string Std(const QString& text)
{
    return QStringToAnsi(text);
}

QComboBox* List(QWidget* parent, const std::string& name)
{
    auto* list = new QComboBox(parent);
    list->setObjectName(QString::fromStdString(name));
    return list;
}

// The range also applies to loaded values: QSpinBox moves a value outside low..high to the nearer
// bound.
QSpinBox* UpDown(QWidget* parent, const std::string& name, int low, int high, const char* suffix)
{
    auto* box = new QSpinBox(parent);
    box->setObjectName(QString::fromStdString(name));
    box->setRange(low, high);
    box->setSuffix(suffix);
    box->setMaximumWidth(160);
    return box;
}

// The cast is unchecked: the page must already have a QVBoxLayout as its layout.
QVBoxLayout* Column(QWidget* page)
{
    return static_cast<QVBoxLayout*>(page->layout());
}

// Constructing the layout with the box installs it there, so call this once for each box and not
// for one that already has a layout.
QFormLayout* FormIn(QGroupBox* box)
{
    return new QFormLayout(box);
}

// The parent must be a page with a column layout, since the box is appended through Column.
QGroupBox* Group(QWidget* parent, const char* caption)
{
    auto* box = new QGroupBox(TranslatedCaption(caption), parent);
    Column(parent)->addWidget(box);
    return box;
}

// An empty result stands for no object. SaveToModel relies on it to clear a backup server when its
// button shows none.
std::string DisplayName(const TZELObjectBtn* button)
{
    return ShowsObject(button) ? button->Object()->GetDisplayName() : std::string();
}

// An empty or unlisted text leaves nothing selected, because findText returns -1 as well.
// MatchFixedString compares without regard to case.
void SelectText(QComboBox* list, const QString& text)
{
    list->setCurrentIndex(text.isEmpty() ? -1 : list->findText(text, Qt::MatchFixedString));
}

// The names come back in the order shown, which is the order the model receives.
std::vector<std::string> Rows(const QTreeWidget* list)
{
    std::vector<std::string> names;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        names.push_back(Std(list->topLevelItem(i)->text(0)));
    return names;
}

// Each new item gets the list as its parent, which appends it and hands over its ownership.
void ShowRows(QTreeWidget* list, const std::vector<std::string>& names)
{
    list->clear();
    for (const std::string& name : names)
        new QTreeWidgetItem(list, QStringList{AnsiToQString(name)});
}

// The comparison is exact, case included. AddCA and ModifyCA use it to keep a certificate from
// being listed twice.
bool Listed(const QTreeWidget* list, const std::string& name)
{
    const std::vector<std::string> names = Rows(list);
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Each method's check box of a category.
std::array<std::pair<QCheckBox*, TAuthMethod>, 8> MethodBoxes(const TAuthCategoryControls& c)
{
    // LoadCategory and SaveCategory both walk this table, so a box stands for the same method bit
    // in both directions. The pointers are copied at the call, so the boxes must have been created
    // by then.
    return {{{c.cbAuthMethodLdap, amPlain},
             {c.cbAuthMethodSSL, amSsl},
             {c.cbAuthMethodSSLTransparent, amTransparentSsl},
             {c.cbAuthMethodSRP, amSrp},
             {c.cbAuthMethodRadius, amRadius},
             {c.cbAuthMethodKerberos, amKerberos},
             {c.cbAuthMethodSpnego, amSpnego},
             {c.cbAuthMethodNTLM, amNtlm}}};
}

// The list holds first, then the text of each checked box in order; the
// text selected before stays selected when it is still there, else entry 0.
void Rebuild(QComboBox* list, const QString& first, std::initializer_list<std::pair<QCheckBox*, QString>> offered)
{
    // Read before clear, which would lose it. If "SRP" was selected and its box is now unchecked,
    // the search below gives -1 and entry 0 is selected instead.
    const QString current = list->currentText();
    list->clear();
    list->addItem(first);
    for (const auto& [box, text] : offered)
        if (box->isChecked())
            list->addItem(text);
    const int index = list->findText(current);
    list->setCurrentIndex(index >= 0 ? index : 0);
}

} // namespace

TforAuth::TforAuth(TFirewallSession* session, QWidget* owner)
    : TforConfigurator(owner)
    , Session(session)
{
    // Nearly everything below asks the session, so a null one stops the construction before a
    // control is made.
    if (!session)
        throw std::logic_error("Echec de l'assert");
    setObjectName("forAuth");
    setWindowTitle("Authentication");
    SetSendMode(true);
    // The global pages come first: they create the two state check boxes that MakeCategoryPages
    // stores as State, and the page order fixes the row numbers used by Refuse.
    MakeGlobalPages();
    MakeCategoryPages(Int, "Int", "Internal interfaces");
    MakeCategoryPages(Ext, "Ext", "External interfaces");
    tvRubrik->expandAll();
    ZELModify = new TZELModify(this);
    ZELModify->AnalyseObjectIn = pcDetails;
    ZELModify->PalTavrik.ParseTGroupBoxEx = true;
    // The texts of the mail labels and lists come from the message table and the appliance.
    Translator = new TTranslator(this);
    Translator->setObjectName("transAuth");
    Translator->OnTranslateObject = [this](TTranslator&, QObject* component) {
        for (const TAuthCategoryControls* c : {&Int, &Ext})
            if (component == c->labMailSendingDeactivated || component == c->cbMailgroup)
                return false;
        return true;
    };
    Translator->AttachToRepository();
    Translator->Translate();
    for (QTreeWidget* list : {tlTrustedCA, tlWebPortalCAChainList})
        TranslateColumnTitles(*Translator, *list);
    // The lists' texts are looked up once here, so that the repository holds them all.
    for (const auto& texts : {std::vector<const char*>(kMethodTexts.begin(), kMethodTexts.end()),
                              std::vector<const char*>(kRedirectTexts.begin(), kRedirectTexts.end()),
                              std::vector<const char*>(kEnrolmentTexts.begin(), kEnrolmentTexts.end())})
        for (const char* text : texts)
            Shown(text);
    // Rows and tabs were added together, so the same index names the same page in both. The tab
    // captions are copied after the translation, and the loop ends at the first index without a
    // row.
    for (int i = 0; QTreeWidgetItem* node = Rubric(i); ++i)
        node->setText(0, pcDetails->tabText(i));
    const uint16_t glyphs[] = {233, 122, 122, 122, 115, 122, 115, 122, 115, 122, 295, 2, 161, 122, 2, 161, 122, 2};
    // Fourteen entries, as many as the page builders add rows to the rubric.
    const int rubricImages[] = {0, 2, 3, 5, 7, 9, 10, 11, 12, 13, 14, 15, 16, 17};
    SetRubricImages(glyphs, rubricImages);
    // Set after the translation has run, from the message table, since the translator's callback
    // above singles this label out.
    for (TAuthCategoryControls* c : {&Int, &Ext})
        c->labMailSendingDeactivated->setText(QMsg(771));

    // This member and those assigned below hold the dialogs behind the buttons. The buttons were
    // connected earlier but call through the members only when clicked, so assigning them here is
    // early enough.
    SelectObjects = [this](TFWObjectV2Select& request) { return IObjectsDB::NObjectsSelect(Session, &request); };
    ChooseCertificate = [this](int32_t kind, std::string& name) {
        TCertificate chosen;
        // name is written only after a certificate was chosen, so callers keep their old value
        // when this returns false.
        if (!IVpn::CertificateChoose(Session, kind, chosen, std::string()))
            return false;
        name = chosen.DisplayName;
        return true;
    };
    AddCalendar = [this](TCalendar& calendar) { return IObjectsDB::CalendarAdd(Session, &calendar); };
    ChooseKeytab = [this] { return QStringToPath(QFileDialog::getOpenFileName(this, QMsg(1729))); };
    ChoosePacFile = [this] {
        return QStringToPath(QFileDialog::getOpenFileName(this, "Select a file", QString(),
                                                             "Pac file (*.pac);;all (*.*);;Dat (*.dat)"));
    };
    RunWizard = [this](TAuth& auth) { return ExecuteAuthWizard(Session, &auth); };
    ShowPac = [](const TPath& file) { ShowPacFile(file); };

    Auth = std::make_unique<TAuth>();
    Cmd = std::make_unique<TZELAuthCmd>(Session);
    // The lists and the calendars must be filled before LoadFromModel, because LoadCategory
    // selects among the enrolment entries and looks up the calendar by name.
    FillEnrolmentLists();
    FillTimeRangeActions();
    LoadCalendars();
    // A null source means reading from the appliance. If that fails, EforAuth leaves the
    // constructor and no window comes into being.
    LoadFromModel(nullptr);
    // Runs after the load, since the entries depend on the multi-user boxes. The lists were still
    // empty when LoadCategory ran, so the loaded cookie mode gets selected here.
    FillCookieLists(Auth.get());
    for (TAuthCategoryControls* c : {&Int, &Ext})
        SetProxyRedirectMethods(*c);
    UpdateControlsState();
    // Without the modify right the settings can be looked at, but neither sent nor replaced
    // through the wizard.
    bOK->setEnabled(HasModifyRight());
    bLDAPWizard->setEnabled(HasModifyRight());
    // Taken after the loading and rebuilding, so that filling the controls does not count as a
    // change by the administrator.
    ZELModify->StoreValues();
    if (IWaitForm* wait = Session->WaitForm())
        wait->HideWait(true);
    Splitter1->setSizes({200, 600});
    resize(860, 600);
}

TforAuth::~TforAuth() = default;

QWidget* TforAuth::AddPage(QTreeWidgetItem* parent, const char* name, const char* caption)
{
    QWidget* page = AddRubricPage(*this, parent, caption, nullptr);
    page->setObjectName(name);
    return page;
}

// The index counts rows over the whole tree, children included. Past the last row the result is
// null, which ends the caption loop in the constructor.
QTreeWidgetItem* TforAuth::Rubric(int index) const
{
    return NodeAtAbsoluteIndex(tvRubrik, index);
}

// Builds a list of certificate names with its column of buttons and returns the box holding both.
// list is set on the way, so the caller's member points to the new table.
QWidget* TforAuth::MakeCAList(QWidget* parent, const char* name, QTreeWidget*& list)
{
    auto* box = new QWidget(parent);
    auto* line = new QHBoxLayout(box);
    line->setContentsMargins(0, 0, 0, 0);
    list = PlainTable(name, {"Certificates"}, box);
    // Rows cannot be typed over: the user changes a name only through the buttons, which go
    // through the certificate choice.
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    line->addWidget(list, 1);
    auto* buttons = new QVBoxLayout;
    QTreeWidget* target = list;
    // Each caption is paired with the method its button runs. The methods take the list as a
    // parameter, so one set serves both the trusted authorities and the web portal chain.
    const std::pair<const char*, void (TforAuth::*)(QTreeWidget*)> actions[] = {
        {"Add", &TforAuth::AddCA}, {"Modify", &TforAuth::ModifyCA}, {"Delete", &TforAuth::DeleteCA},
        {"Empty List", &TforAuth::EmptyCAList}};
    for (const auto& [caption, action] : actions) {
        // The object name joins the list's name and the caption: "tlTrustedCA" and "Add" give
        // "tlTrustedCA_Add".
        QPushButton* button = NamedButton((std::string(name) + "_" + caption).c_str(), caption, box);
        connect(button, &QPushButton::clicked, this, [this, target, action = action] { (this->*action)(target); });
        buttons->addWidget(button);
    }
    buttons->addStretch();
    line->addLayout(buttons);
    return box;
}

// Builds the pages shared by both categories, then connects their controls. The order of the
// AddPage calls decides the row numbers in the constants at the top.
void TforAuth::MakeGlobalPages()
{
    tsGlobal = AddPage(nullptr, "tsGlobal", "Global");
    // The Global page was the first one added, so its row is number 0; the other global pages hang
    // below it.
    QTreeWidgetItem* global = tvRubrik->topLevelItem(0);
    QGroupBox* state = Group(tsGlobal, "Authentication");
    auto* stateLines = new QVBoxLayout(state);
    cbInternalAuthState = NamedCheck(state, "cbInternalAuthState", "On INTERNAL interfaces");
    cbExternalAuthState = NamedCheck(state, "cbExternalAuthState", "On EXTERNAL interfaces");
    stateLines->addWidget(cbInternalAuthState);
    stateLines->addWidget(cbExternalAuthState);
    bLDAPWizard = NamedButton("bLDAPWizard", "Authentication wizard...", tsGlobal);
    auto* wizardLine = new QHBoxLayout;
    wizardLine->addWidget(bLDAPWizard);
    wizardLine->addStretch();
    Column(tsGlobal)->addLayout(wizardLine);
    Column(tsGlobal)->addStretch();

    tsSSL = AddPage(global, "tsSSL", "SSL");
    QGroupBox* crl = Group(tsSSL, "Certificate revocation list");
    auto* crlLine = new QHBoxLayout(crl);
    ediSSLCRLTimeout = NewNamedEdit(crl, "ediSSLCRLTimeout");
    // Fourteen digits at most, so the number fits the 64-bit conversion in SaveToModel. That
    // method checks the 32-bit limit: 4294967296 can be typed here but is refused on saving. An
    // empty edit converts to 0.
    ediSSLCRLTimeout->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]{0,14}"), ediSSLCRLTimeout));
    crlLine->addWidget(new QLabel(TranslatedCaption("Internal CRL retrieve period:"), crl));
    crlLine->addWidget(ediSSLCRLTimeout);
    crlLine->addWidget(new QLabel(TranslatedCaption("s"), crl));
    crlLine->addStretch();
    QGroupBox* trusted = Group(tsSSL, "Trusted certificate authorities");
    (new QVBoxLayout(trusted))->addWidget(MakeCAList(trusted, "tlTrustedCA", tlTrustedCA));

    tsRadius = AddPage(global, "tsRadius", "Radius");
    const auto radiusGroup = [this](const char* caption, const std::array<const char*, 4>& names, TZELObjectBtn*& server,
                                    TZELObjectBtn*& port, QLineEdit*& key, QLineEdit*& confirmation) {
        QGroupBox* box = Group(tsRadius, caption);
        RadiusRows(FormIn(box), box, names, server, port, key, confirmation);
    };
    radiusGroup("Main server", {"butRadiusServer", "butRadiusPort", "ediRadiusSharedKey", "ediRadiusConfirmSharedKey"},
                butRadiusServer, butRadiusPort, ediRadiusSharedKey, ediRadiusConfirmSharedKey);
    radiusGroup("Backup server",
                {"butRadiusBackupServer", "butRadiusBackupPort", "ediRadiusBackupSharedKey",
                 "ediRadiusBackupSharedKeyConfirm"},
                butRadiusBackupServer, butRadiusBackupPort, ediRadiusBackupSharedKey, ediRadiusBackupSharedKeyConfirm);
    Column(tsRadius)->addStretch();

    tsNTLM = AddPage(global, "tsNTLM", "NTLM");
    QGroupBox* ntlm = Group(tsNTLM, "Main server");
    QFormLayout* ntlmForm = FormIn(ntlm);
    // Without the beep a refused character is dropped silently; this holds for the three NetBIOS
    // edits of the page.
    ediNTLMNetbiosDomain = NetbiosEdit(ntlm, "ediNTLMNetbiosDomain", false);
    butNTLMHost = NewFormObjectButton("butNTLMHost", fwoHOST, ntlm);
    ediNTLMNetbiosServer = NetbiosEdit(ntlm, "ediNTLMNetbiosServer", false);
    ntlmForm->addRow(TranslatedCaption("Netbios domain name:"), ediNTLMNetbiosDomain);
    ntlmForm->addRow(TranslatedCaption("Server:"), butNTLMHost);
    ntlmForm->addRow(TranslatedCaption("Server netbios name:"), ediNTLMNetbiosServer);
    QGroupBox* ntlmBackup = Group(tsNTLM, "Backup server");
    QFormLayout* ntlmBackupForm = FormIn(ntlmBackup);
    butNTLMBackupHost = NewFormObjectButton("butNTLMBackupHost", fwoHOST, ntlmBackup);
    ediNTLMBackupServeNetbiosName = NetbiosEdit(ntlmBackup, "ediNTLMBackupServeNetbiosName", false);
    ntlmBackupForm->addRow(TranslatedCaption("Server:"), butNTLMBackupHost);
    ntlmBackupForm->addRow(TranslatedCaption("Server netbios name:"), ediNTLMBackupServeNetbiosName);
    Column(tsNTLM)->addStretch();

    tsKerberos = AddPage(global, "tsKerberos", "Kerberos");
    QGroupBox* kerberos = Group(tsKerberos, "Main server");
    QFormLayout* kerberosForm = FormIn(kerberos);
    // Not masked, so the validator accepts spaces but still refuses the characters that cannot
    // stand in a quoted argument.
    ediKerberosDomain = KeyEdit(kerberos, "ediKerberosDomain", false);
    butKerberosHost = NewFormObjectButton("butKerberosHost", fwoHOST, kerberos);
    butKerberosPort = NewFormObjectButton("butKerberosPort", fwoSERVICE, kerberos);
    kerberosForm->addRow(TranslatedCaption("Domain name:"), ediKerberosDomain);
    kerberosForm->addRow(TranslatedCaption("Server:"), butKerberosHost);
    kerberosForm->addRow(TranslatedCaption("Port:"), butKerberosPort);
    QGroupBox* kerberosBackup = Group(tsKerberos, "Backup server");
    QFormLayout* kerberosBackupForm = FormIn(kerberosBackup);
    butKerberosBackupHost = NewFormObjectButton("butKerberosBackupHost", fwoHOST, kerberosBackup);
    butKerberosBackupPort = NewFormObjectButton("butKerberosBackupPort", fwoSERVICE, kerberosBackup);
    kerberosBackupForm->addRow(TranslatedCaption("Server:"), butKerberosBackupHost);
    kerberosBackupForm->addRow(TranslatedCaption("Port:"), butKerberosBackupPort);
    Column(tsKerberos)->addStretch();

    tsSPNEGO = AddPage(global, "tsSPNEGO", "SPNEGO");
    QGroupBox* spnego = Group(tsSPNEGO, "SPNEGO");
    QFormLayout* spnegoForm = FormIn(spnego);
    ediSpnegoPrincipal = KeyEdit(spnego, "ediSpnegoPrincipal", false);
    ediSpnegoDomaineName = KeyEdit(spnego, "ediSpnegoDomaineName", false);
    ediSpnegoKeytab = NewNamedEdit(spnego, "ediSpnegoKeytab");
    SetEditHoldsPath(ediSpnegoKeytab);   // a file name: it keeps every letter
    QHBoxLayout* keytab = FileChoiceRow(spnego, ediSpnegoKeytab, "butSpnegoGetKeytabFile", butSpnegoGetKeytabFile);
    spnegoForm->addRow(TranslatedCaption("Service name (Principal):"), ediSpnegoPrincipal);
    spnegoForm->addRow(TranslatedCaption("Domain name:"), ediSpnegoDomaineName);
    spnegoForm->addRow(TranslatedCaption("Keytab file:"), keytab);
    Column(tsSPNEGO)->addStretch();

    tsWebPortal = AddPage(global, "tsWebPortal", "Web Portal");
    cbWebPortalAnonymous = NamedCheck(tsWebPortal, "cbWebPortalAnonymous", "Anonymous portal");
    Column(tsWebPortal)->addWidget(cbWebPortalAnonymous);
    QGroupBox* certificate = Group(tsWebPortal, "Certificate (private key)");
    auto* certificateLine = new QHBoxLayout(certificate);
    bPrivKey = NamedButton("bPrivKey", "<Choose a certificate>", certificate);
    butClearWebPortalPrivateKey = NamedButton("butClearWebPortalPrivateKey", "Clear", certificate);
    certificateLine->addWidget(bPrivKey, 1);
    certificateLine->addWidget(butClearWebPortalPrivateKey);
    QGroupBox* chain = Group(tsWebPortal, "Certificate authority chain");
    (new QVBoxLayout(chain))->addWidget(MakeCAList(chain, "tlWebPortalCAChainList", tlWebPortalCAChainList));
    QGroupBox* pac = Group(tsWebPortal, "Proxy auto-configuration file");
    auto* pacLines = new QVBoxLayout(pac);
    pacLines->addWidget(new QLabel(TranslatedCaption("Select a .PAC file to upload/overwrite the current one"), pac));
    neSelectPack = NewNamedEdit(pac, "neSelectPack");
    SetEditHoldsPath(neSelectPack);   // a file name: it keeps every letter
    QHBoxLayout* pacLine = FileChoiceRow(pac, neSelectPack, "ZelBtnSelectPac", ZelBtnSelectPac);
    ZelBtnSelectPac->setToolTip("Select a file");
    BitBtnViewPacFile = NamedButton("BitBtnViewPacFile", "View", pac);
    BitBtnViewPacFile->setToolTip("View the file from the firewall");
    pacLine->addWidget(BitBtnViewPacFile);
    pacLines->addLayout(pacLine);
    Column(tsWebPortal)->addStretch();

    tsGlobalAdvanced = AddPage(global, "tsGlobalAdvanced", "Advanced");
    cbAdvancedUseDNS = NamedCheck(tsGlobalAdvanced, "cbAdvancedUseDNS", "Use DNS resolution (serial number)");
    cbAdvancedUserPriority = NamedCheck(tsGlobalAdvanced, "cbAdvancedUserPriority", "User priority");
    cbAdvancedLdapRealBind = NamedCheck(tsGlobalAdvanced, "cbAdvancedLdapRealBind", "Real LDAP authentication");
    for (QCheckBox* box : {cbAdvancedUseDNS, cbAdvancedUserPriority, cbAdvancedLdapRealBind})
        Column(tsGlobalAdvanced)->addWidget(box);
    Column(tsGlobalAdvanced)->addStretch();

    // clicked comes from the user and not from setChecked, so loading a configuration does not run
    // this slot for each box.
    for (QCheckBox* box : {cbInternalAuthState, cbExternalAuthState})
        connect(box, &QCheckBox::clicked, this, [this] { UpdateControlsState(); });
    connect(bLDAPWizard, &QPushButton::clicked, this, [this] { StartWizard(); });
    // textEdited is emitted for typing but not for clear or setText. The flag therefore means that
    // the administrator entered a key, and LoadFromModel can empty the edits without raising it.
    for (QLineEdit* key : {ediRadiusSharedKey, ediRadiusConfirmSharedKey})
        connect(key, &QLineEdit::textEdited, this, [this] { radiusKeyTyped_ = true; });
    for (QLineEdit* key : {ediRadiusBackupSharedKey, ediRadiusBackupSharedKeyConfirm})
        connect(key, &QLineEdit::textEdited, this, [this] { radiusBackupKeyTyped_ = true; });
    // Each button with the kinds of object it offers and whether "none" may be chosen. Only the
    // backup hosts offer none: that is how a backup server is removed.
    const std::tuple<TZELObjectBtn*, uint32_t, bool> buttons[] = {
        {butRadiusServer, skHosts, false},
        {butRadiusPort, skUdpServices, false},
        {butRadiusBackupServer, skHosts, true},
        {butRadiusBackupPort, skUdpServices, false},
        {butNTLMHost, skHosts, false},
        {butNTLMBackupHost, skHosts, true},
        {butKerberosHost, skHosts, false},
        {butKerberosPort, skTcpServices | skUdpServices, false},
        {butKerberosBackupHost, skHosts, true},
        {butKerberosBackupPort, skTcpServices | skUdpServices, false}};
    for (const auto& [button, kinds, none] : buttons)
        button->OnClick = [this, button = button, kinds = kinds, none = none](QObject*) {
            ChooseObject(button, kinds, none);
        };
    // ChooseKeytab is still unset at this point. The helper keeps a reference to the member, so
    // the function the constructor assigns later is the one that runs.
    ChooseFileOnClick(butSpnegoGetKeytabFile, ediSpnegoKeytab, ChooseKeytab);
    // The caption of this button is the stored value: SaveToModel reads the certificate's name
    // from it. A cancelled choice leaves it as it is.
    connect(bPrivKey, &QPushButton::clicked, this, [this] {
        std::string name;
        if (ChooseCertificate(1, name))
            bPrivKey->setText(AnsiToQString(name));
    });
    // An empty caption is saved as an empty certificate name, which is how the choice is
    // withdrawn.
    connect(butClearWebPortalPrivateKey, &QPushButton::clicked, this, [this] { bPrivKey->setText(QString()); });
    ChooseFileOnClick(ZelBtnSelectPac, neSelectPack, ChoosePacFile);
    connect(BitBtnViewPacFile, &QPushButton::clicked, this, [this] { ViewPacFile(); });
}

// Builds the three pages of one category into c. The tag goes into the object names, so "Int" and
// "Ext" give cbIntMultiUser and cbExtMultiUser. MakeGlobalPages must have run before, since State
// points to one of its check boxes.
void TforAuth::MakeCategoryPages(TAuthCategoryControls& c, const char* tag, const char* title)
{
    const std::string t = tag;
    const bool internal = t == "Int";
    // The number picks the model's half later on: 0 stands for Internal, 1 for External.
    c.Category = internal ? 0 : 1;
    c.State = internal ? cbInternalAuthState : cbExternalAuthState;
    const auto name = [&t](const char* rest) { return "cb" + t + rest; };

    c.Page = AddPage(nullptr, internal ? "tsInternal" : "tsExternal", title);
    // The page just added is the last top-level row; the methods and advanced pages go below it.
    QTreeWidgetItem* node = tvRubrik->topLevelItem(tvRubrik->topLevelItemCount() - 1);
    c.gbEnableWebEnrolment = new TGroupBoxEx(c.Page);
    c.gbEnableWebEnrolment->setObjectName(QString::fromStdString("gb" + t + "EnableWebEnrolment"));
    c.gbEnableWebEnrolment->setTitle("Enable web enrolment");
    c.gbEnableWebEnrolment->CheckBox().SetActivate(true);
    Column(c.Page)->addWidget(c.gbEnableWebEnrolment);
    auto* enrolment = new QFormLayout(c.gbEnableWebEnrolment);
    c.cbEnrolmentWeb = List(c.gbEnableWebEnrolment, name("EnrolmentWeb"));
    enrolment->addRow(TranslatedCaption("Enrolment type:"), c.cbEnrolmentWeb);
    c.panMailgroup = new QWidget(c.gbEnableWebEnrolment);
    auto* mailgroup = new QHBoxLayout(c.panMailgroup);
    mailgroup->setContentsMargins(0, 0, 0, 0);
    c.cbMailgroup = List(c.panMailgroup, name("Mailgroup"));
    mailgroup->addWidget(new QLabel(TranslatedCaption("Send an e-mail to the group:"), c.panMailgroup));
    mailgroup->addWidget(c.cbMailgroup, 1);
    enrolment->addRow(c.panMailgroup);
    c.panReportByMail = new QWidget(c.gbEnableWebEnrolment);
    auto* byMail = new QHBoxLayout(c.panReportByMail);
    byMail->setContentsMargins(0, 0, 0, 0);
    c.cbReportWebEnrolByMail = NamedCheck(c.panReportByMail, name("ReportWebEnrolByMail").c_str(),
                                     "Send an e-mail when receiving an enrolment request");
    byMail->addWidget(c.cbReportWebEnrolByMail);
    enrolment->addRow(c.panReportByMail);
    c.labMailSendingDeactivated = new QLabel(c.gbEnableWebEnrolment);
    c.labMailSendingDeactivated->setObjectName(QString::fromStdString("lab" + t + "_AUTH_MAIL_SENDING_DEACTIVATED"));
    c.labMailSendingDeactivated->setStyleSheet("color: red");
    enrolment->addRow(c.labMailSendingDeactivated);

    QGroupBox* durations = Group(c.Page, "Authentication duration");
    QFormLayout* durationForm = FormIn(durations);
    // The three durations are edited in minutes while the model holds seconds; LoadCategory
    // divides by 60 and SaveCategory multiplies.
    c.udMinAuthDur = UpDown(durations, "ud" + t + "MinAuthDur", 1, 3600, " minutes");
    c.udMaxAuthDur = UpDown(durations, "ud" + t + "MaxAuthDur", 1, 1440, " minutes");
    c.udSSOAuthTime = UpDown(durations, "ud" + t + "SSOAuthTime", 1, 3600, " minutes");
    durationForm->addRow(TranslatedCaption("Minimum:"), c.udMinAuthDur);
    durationForm->addRow(TranslatedCaption("Maximum:"), c.udMaxAuthDur);
    durationForm->addRow(TranslatedCaption("Transparent authentication (SSO):"), c.udSSOAuthTime);
    c.gbPublishPac = Group(c.Page, "Publication of the .PAC file");
    c.cbPublishPackFile = NamedCheck(c.gbPublishPac, internal ? "cbPublishPackFileOnInternal" : "cbPublishPackFileOnExternal",
                                "Enable to publish the .PAC file");
    (new QVBoxLayout(c.gbPublishPac))->addWidget(c.cbPublishPackFile);
    Column(c.Page)->addStretch();

    c.MethodsPage = AddPage(node, internal ? "tsInternalMethods" : "tsExternalMethods", "Available methods");
    QGroupBox* methods = Group(c.MethodsPage, "Methods");
    auto* methodGrid = new QGridLayout(methods);
    // Pointers to the member pointers, so that the loop below can create each box and store it in
    // its field of c.
    const std::array<std::pair<QCheckBox**, std::pair<const char*, const char*>>, 8> boxes = {{
        {&c.cbAuthMethodLdap, {"AuthMethodLdap", "LDAP"}},
        {&c.cbAuthMethodSSL, {"AuthMethodSSL", "Certificate (SSL)"}},
        {&c.cbAuthMethodSSLTransparent, {"AuthMethodSSLTransparent", "Certificate (SSO mode)"}},
        {&c.cbAuthMethodSRP, {"AuthMethodSRP", "SRP"}},
        {&c.cbAuthMethodRadius, {"AuthMethodRadius", "Radius"}},
        {&c.cbAuthMethodKerberos, {"AuthMethodKerberos", "Kerberos"}},
        {&c.cbAuthMethodSpnego, {"AuthMethodSpnego", "SPNEGO"}},
        {&c.cbAuthMethodNTLM, {"AuthMethodNTLM", "NTLM"}},
    }};
    for (size_t i = 0; i < boxes.size(); ++i) {
        *boxes[i].first = NamedCheck(methods, name(boxes[i].second.first).c_str(), boxes[i].second.second);
        // Four boxes to a column: entry 5, Kerberos, lands in row 1 of column 1.
        methodGrid->addWidget(*boxes[i].first, int(i % 4), int(i / 4));
    }
    QGroupBox* defaults = Group(c.MethodsPage, "Default methods");
    QFormLayout* defaultForm = FormIn(defaults);
    c.cbDefautlAuthMethod = List(defaults, name("DefautlAuthMethod"));
    c.cbSSORedirectlAuthMethod = List(defaults, name("SSORedirectlAuthMethod"));
    defaultForm->addRow(TranslatedCaption("Default method:"), c.cbDefautlAuthMethod);
    defaultForm->addRow(TranslatedCaption("Transparent (SSO) redirection:"), c.cbSSORedirectlAuthMethod);
    Column(c.MethodsPage)->addStretch();

    c.AdvancedPage = AddPage(node, internal ? "tsInternalAdvanced" : "tsExternalAdvanced", "Advanced");
    QGroupBox* password = Group(c.AdvancedPage, "User password");
    auto* passwordLines = new QVBoxLayout(password);
    // The buttons share the parent password, which makes Qt treat them as one exclusive group. A
    // click refreshes the states because the validity period depends on the choice.
    const auto radio = [&](const std::string& n, const char* caption) {
        auto* button = new QRadioButton(caption, password);
        button->setObjectName(QString::fromStdString(n));
        passwordLines->addWidget(button);
        connect(button, &QRadioButton::clicked, this, [this] { UpdateControlsState(); });
        return button;
    };
    c.rbUPNeverChange = radio("rb" + t + "UPNeverChange", "Users cannot change their passwords");
    c.rbUPCanChange = radio("rb" + t + "UPCanChange", "Users can change their passwords");
    c.rbUPMustChange = radio("rb" + t + "UPMustChange", "Users must change their passwords");
    auto* delayLine = new QHBoxLayout;
    c.udUserPwdDelay = UpDown(password, "ud" + t + "UserPwdDelay", 1, 65535, " days");
    delayLine->addSpacing(20);
    delayLine->addWidget(new QLabel(TranslatedCaption("Validity of password:"), password));
    delayLine->addWidget(c.udUserPwdDelay);
    delayLine->addStretch();
    passwordLines->addLayout(delayLine);
    c.gbTimeRange = Group(c.AdvancedPage, "Time range");
    c.gbTimeRange->setObjectName(QString::fromStdString("gb" + t + "TimeRange"));
    // The bare title is kept so that DisableTimeRanges can build its text from it, without adding
    // to a title already extended.
    c.TitleTimeRange = Std(c.gbTimeRange->title());
    QFormLayout* range = FormIn(c.gbTimeRange);
    c.cbTimeRangeAction = List(c.gbTimeRange, name("TimeRangeAction"));
    range->addRow(TranslatedCaption("Default action:"), c.cbTimeRangeAction);
    auto* calendarLine = new QHBoxLayout;
    c.butCalendar = new QPushButton(c.gbTimeRange);
    c.butCalendar->setObjectName(QString::fromStdString("but" + t + "Calendar"));
    // Still empty here; BuildCalendarMenu fills it once the calendars are read.
    c.pmCalendar = new QMenu(c.butCalendar);
    c.butCalendar->setMenu(c.pmCalendar);
    c.butCalendarPreview = NamedButton(("but" + t + "CalendarPreview").c_str(), "Preview", c.gbTimeRange);
    calendarLine->addWidget(c.butCalendar, 1);
    calendarLine->addWidget(c.butCalendarPreview);
    range->addRow(calendarLine);
    c.gbSession = Group(c.AdvancedPage, "Session");
    QFormLayout* session = FormIn(c.gbSession);
    c.cbMultiUser = NamedCheck(c.gbSession, name("MultiUser").c_str(), "More than one user on the same ip");
    c.cbUserCookie = List(c.gbSession, name("UserCookie"));
    c.cbOnlyOneLogin = NamedCheck(c.gbSession, name("OnlyOneLogin").c_str(), "Only one connection per user");
    session->addRow(c.cbMultiUser);
    session->addRow(TranslatedCaption("Cookie:"), c.cbUserCookie);
    session->addRow(c.cbOnlyOneLogin);
    Column(c.AdvancedPage)->addStretch();

    // The slots outlive this call, so they hold a pointer to the category's controls. It must
    // point to the form's own Int or Ext, not to a copy.
    TAuthCategoryControls* self = &c;
    c.gbEnableWebEnrolment->CheckBox().OnCheck = [this] { UpdateControlsState(); };
    // These four methods appear only in the default method list, so rebuilding that one is enough.
    for (QCheckBox* box : {c.cbAuthMethodLdap, c.cbAuthMethodRadius, c.cbAuthMethodKerberos, c.cbAuthMethodNTLM})
        connect(box, &QCheckBox::clicked, this, [this, self] { SetDefaultMethods(*self); });
    // These three decide the redirection list. SRP stands in the default list too, which
    // SetProxyRedirectMethods rebuilds at its end. The plain SSL box is connected to neither, as
    // neither list offers it.
    for (QCheckBox* box : {c.cbAuthMethodSSLTransparent, c.cbAuthMethodSRP, c.cbAuthMethodSpnego})
        connect(box, &QCheckBox::clicked, this, [this, self] { SetProxyRedirectMethods(*self); });
    // activated reports a choice by the user, not setCurrentIndex, so filling the list does not
    // come through here.
    connect(c.cbTimeRangeAction, &QComboBox::activated, this, [this] { UpdateControlsState(); });
    connect(c.cbMultiUser, &QCheckBox::clicked, this, [this] { FillCookieLists(nullptr); });
    // The preview shows while the button is held down: pressed opens it and released closes it.
    // With no calendar chosen there is nothing to open.
    connect(c.butCalendarPreview, &QPushButton::pressed, this, [self] {
        if (self->Calendar)
            IObjectsDB::ShowCalendarPreview(self->butCalendarPreview, const_cast<TCalendar*>(self->Calendar));
    });
    connect(c.butCalendarPreview, &QPushButton::released, this, [] { IObjectsDB::HideCalendarPreview(); });
}

bool TforAuth::HasModifyRight() const
{
    return (Session->GetSessionLevel() & kModifyRight) != 0;
}

// Asks the appliance until it has answered once, then returns the remembered answer. A failed
// question counts as not installed for this call only and is not remembered, so the next call asks
// again.
bool TforAuth::IsLdapInstalled()
{
    if (LdapStateKnown)
        return LdapInstalled;
    bool installed = false;
    if (!ILdap::State(Session, installed))
        return false;
    LdapStateKnown = true;
    LdapInstalled = installed;
    return LdapInstalled;
}

// Offers only the enrolment types the appliance can serve: LDAP when it is installed, LDAP/PKI
// when an authority is initialised. A position in the list is therefore not a type: with the
// authority alone, "LDAP/PKI" is entry 0. That is why loading and saving go by the text.
void TforAuth::FillEnrolmentLists()
{
    QStringList entries;
    if (IsLdapInstalled())
        entries << Shown(kEnrolmentTexts[etLdap]);
    TPKIProperties authority;
    if (IPKI::PKIProperties(Session, &authority) && authority.Initialized)
        entries << Shown(kEnrolmentTexts[etPki]);
    for (TAuthCategoryControls* c : {&Int, &Ext}) {
        c->cbEnrolmentWeb->clear();
        c->cbEnrolmentWeb->addItems(entries);
        // With no entry the index is -1, and UpdateCategoryState disables web enrolment because
        // the count is 0.
        c->cbEnrolmentWeb->setCurrentIndex(entries.isEmpty() ? -1 : 0);
    }
}

// The three entries stand in the order of TTimeRangeAction: LoadCategory uses the action as the
// index and SaveCategory casts the index back.
void TforAuth::FillTimeRangeActions()
{
    for (TAuthCategoryControls* c : {&Int, &Ext}) {
        c->cbTimeRangeAction->clear();
        for (int message : {772, 773, 774})
            c->cbTimeRangeAction->addItem(QMsg(message));
        c->cbTimeRangeAction->setCurrentIndex(traBlock);
    }
}

// Puts the reason in brackets behind the title of both groups. Clearing TimeRangesUsable matters
// as much as disabling them: UpdateCategoryState sets the enabled state anew each time and would
// otherwise turn the groups on again.
void TforAuth::DisableTimeRanges(int message)
{
    for (TAuthCategoryControls* c : {&Int, &Ext}) {
        c->gbTimeRange->setTitle(AnsiToQString(Format("%s (%s)", {c->TitleTimeRange, Message(message)})));
        c->gbTimeRange->setEnabled(false);
    }
    TimeRangesUsable = false;
}

void TforAuth::LoadCalendars()
{
    // The list is created even when nothing can be read into it, since building the menus and
    // LoadCategory both use it without a null test.
    Calendars = std::make_unique<TCalendarList>();
    // Checked before ChooseCalendar below, which refreshes the controls and needs TimeRangesUsable
    // to be settled.
    if (!IsLdapInstalled())
        DisableTimeRanges(805);
    else if (!IObjectsDB::DownloadCalendarList(Session, Calendars.get()))
        DisableTimeRanges(806);
    for (TAuthCategoryControls* c : {&Int, &Ext}) {
        BuildCalendarMenu(*c);
        ChooseCalendar(*c, nullptr);
    }
    // Putting the buttons in their first state is not a change by the administrator, so the mark
    // is taken back.
    CalendarChanged = false;
}

// Rebuilds the menu from the start: the entry for no calendar, one entry per calendar, then the
// one that creates a calendar. The entries keep pointers to the items in Calendars, so those items
// must live as long as the menu can use them.
void TforAuth::BuildCalendarMenu(TAuthCategoryControls& c)
{
    c.pmCalendar->clear();
    TAuthCategoryControls* self = &c;
    c.pmCalendar->addAction("<" + QMsg(632) + ">", this, [this, self] { ChooseCalendar(*self, nullptr); });
    for (int i = 0; i < Calendars->Count(); ++i) {
        const TCalendar* calendar = Calendars->GetItem(i);
        c.pmCalendar->addAction(AnsiToQString(calendar->Name), this,
                                [this, self, calendar] { ChooseCalendar(*self, calendar); });
    }
    c.pmCalendar->addAction(QMsg(44), this, [this, self] { CreateCalendar(*self); });
}

// A null calendar means none. Choosing the one already set does not mark a change, so reopening
// the menu and picking the same entry sends nothing.
void TforAuth::ChooseCalendar(TAuthCategoryControls& c, const TCalendar* calendar)
{
    if (calendar != c.Calendar)
        CalendarChanged = true;
    c.Calendar = calendar;
    c.butCalendar->setText(AnsiToQString(Message(43) + (calendar ? " (" + calendar->Name + ")" : " (<" + Message(632) + ">)")));
    // The preview button can be used only with a calendar, so its state has to follow the choice.
    UpdateCategoryState(c);
}

void TforAuth::CreateCalendar(TAuthCategoryControls& c)
{
    TCalendar calendar = TCalendar::Empty();
    // When the creation is given up or fails, menu and choice stay as they were.
    if (!AddCalendar(calendar))
        return;
    // The pointer returned by the list is the one to keep: the local calendar ends with this
    // method.
    const TCalendar* added = Calendars->Add(calendar);
    BuildCalendarMenu(c);
    ChooseCalendar(c, added);
}

// Fills the cookie lists according to the multi-user boxes. With a source, its cookie mode gets
// selected; a null source, as after a click on the box, selects the first entry.
void TforAuth::FillCookieLists(const TAuth* source)
{
    for (TAuthCategoryControls* c : {&Int, &Ext}) {
        const bool multi = c->cbMultiUser->isChecked();
        c->cbUserCookie->clear();
        // The entry of message 2051 is left out when several users may share an address, which
        // moves the others up by one.
        for (int message : {2051, 2052, 2053})
            if (!(multi && message == 2051))
                c->cbUserCookie->addItem(QMsg(message));
        int index = 0;
        if (source) {
            const TInterface& i = c->Category == 0 ? source->Internal : source->External;
            // Corrects for the omitted entry: mode 2 is entry 1 with multi-user on and entry 2
            // with it off.
            index = multi ? int(i.Advanced.UseCookie) - 1 : int(i.Advanced.UseCookie);
        }
        c->cbUserCookie->setCurrentIndex(index);
    }
}

// Offers as default only the methods whose boxes are checked, after "None". A default whose box
// has just been unchecked falls back to "None"; another selection is kept.
void TforAuth::SetDefaultMethods(TAuthCategoryControls& c)
{
    Rebuild(c.cbDefautlAuthMethod, Shown("None", true),
            {{c.cbAuthMethodKerberos, Shown(kMethodTexts[amKerberos])},
             {c.cbAuthMethodNTLM, Shown(kMethodTexts[amNtlm])},
             {c.cbAuthMethodRadius, Shown(kMethodTexts[amRadius])},
             {c.cbAuthMethodLdap, Shown(kMethodTexts[amPlain])},
             {c.cbAuthMethodSRP, Shown(kMethodTexts[amSrp])}});
    // The list is enabled only with more than one entry, so the state is refreshed after the count
    // may have changed.
    UpdateCategoryState(c);
}

// Rebuilds the redirection list and then the default list, so one call brings both in line with
// the boxes.
void TforAuth::SetProxyRedirectMethods(TAuthCategoryControls& c)
{
    Rebuild(c.cbSSORedirectlAuthMethod, Shown(kRedirectTexts[rmOther]),
            {{c.cbAuthMethodSSLTransparent, Shown(kRedirectTexts[rmTransparentSsl])},
             {c.cbAuthMethodSRP, Shown(kRedirectTexts[rmSrp])},
             {c.cbAuthMethodSpnego, Shown(kRedirectTexts[rmSpnego])}});
    SetDefaultMethods(c);
}

// Translates a text under the "Authentication" context, or under an empty one when plain is set.
// Texts put into a list and texts compared later must use the same form, or the search for them
// fails.
QString TforAuth::Shown(const char* text, bool plain) const
{
    return AnsiToQString(Translator->TranslateText(text, plain ? std::string() : std::string("Authentication")));
}

// Turns the text of the default method list back into a method. "LDAP" is matched on its own
// before the translated words are compared; a text that matches none of them gives fallback.
TAuthMethod TforAuth::MethodFromText(const std::string& text, TAuthMethod fallback) const
{
    if (text == "LDAP")
        return amPlain;
    for (size_t i = 0; i < kAuthMethodWords.size(); ++i)
        if (SameText(Std(Shown(std::string(kAuthMethodWords[i]).c_str())), text))
            return TAuthMethod(i);
    return fallback;
}

TRedirectMethod TforAuth::RedirectFromText(const std::string& text, TRedirectMethod fallback) const
{
    // The comparison uses the translated texts, because those are what the list shows. The
    // position of the match is the value.
    for (size_t i = 0; i < kRedirectTexts.size(); ++i)
        if (SameText(Std(Shown(kRedirectTexts[i])), text))
            return TRedirectMethod(i);
    return fallback;
}

// Works on the text since the list may lack a type the appliance does not offer. A text that
// matches none gives fallback.
TEnrolmentType TforAuth::EnrolmentFromText(const std::string& text, TEnrolmentType fallback) const
{
    for (size_t i = 0; i < kEnrolmentTexts.size(); ++i)
        if (SameText(Std(Shown(kEnrolmentTexts[i])), text))
            return TEnrolmentType(i);
    return fallback;
}

// Sets which controls of one category can be used. Whole pages are switched first by the
// category's state box, then single controls are narrowed down. The order matters: a page switched
// later would overwrite the finer settings inside it.
void TforAuth::UpdateCategoryState(TAuthCategoryControls& c)
{
    const bool on = c.State->isChecked();
    const int version = Session->GetCommandVersion();
    EnableChildControls(c.Page, on, -1);
    // Web enrolment needs a type to choose, so an empty list keeps the group off even when the
    // category is on.
    const bool enrolment = on && c.cbEnrolmentWeb->count() > 0;
    c.gbEnableWebEnrolment->setEnabled(enrolment);
    const bool enrolmentOn = enrolment && c.gbEnableWebEnrolment->CheckBox().Checked();
    for (QWidget* control : std::initializer_list<QWidget*>{c.cbEnrolmentWeb, c.panMailgroup, c.cbMailgroup})
        control->setEnabled(enrolmentOn);
    c.panReportByMail->setEnabled(enrolmentOn);
    // The report by mail also needs the appliance's mail sending to be active; LoadFromModel reads
    // that state.
    c.cbReportWebEnrolByMail->setEnabled(enrolmentOn && MailSendingActive);
    // The .PAC file is published only by command versions above 6; UpdateControlsState holds the
    // file controls to the same limit.
    EnableChildControls(c.gbPublishPac, on && version > 6, -1);
    EnableChildControls(c.MethodsPage, on, -1);
    // One entry leaves nothing to choose, so both lists open only when a checked method adds a
    // second.
    c.cbDefautlAuthMethod->setEnabled(on && c.cbDefautlAuthMethod->count() > 1);
    c.cbSSORedirectlAuthMethod->setEnabled(on && c.cbSSORedirectlAuthMethod->count() > 1);
    EnableChildControls(c.AdvancedPage, on, -1);
    // The validity period belongs to the "must change" policy alone, and SaveCategory stores it
    // only then.
    c.udUserPwdDelay->setEnabled(on && c.rbUPMustChange->isChecked());
    const bool timeRange = on && TimeRangesUsable;
    c.gbTimeRange->setEnabled(timeRange);
    c.cbTimeRangeAction->setEnabled(timeRange);
    // The calendar counts only under the traDefault action; with the others its button is off.
    const bool customised = timeRange && c.cbTimeRangeAction->currentIndex() == traDefault;
    c.butCalendar->setEnabled(customised);
    c.butCalendarPreview->setEnabled(customised && c.Calendar);
}

// Refreshes both categories and the .PAC file controls. Those three depend on the command version
// alone, not on a category being on.
void TforAuth::UpdateControlsState()
{
    for (TAuthCategoryControls* c : {&Int, &Ext})
        UpdateCategoryState(*c);
    const bool pac = Session->GetCommandVersion() > 6;
    for (QWidget* control : std::initializer_list<QWidget*>{neSelectPack, ZelBtnSelectPac, BitBtnViewPacFile})
        control->setEnabled(pac);
}

// Brings a configuration into the model and then into the controls. A null source reads it from
// the appliance and throws EforAuth on failure; otherwise the given one is copied. The enrolment
// lists and calendars must be ready.
void TforAuth::LoadFromModel(const TAuth* source)
{
    if (!source) {
        Session->EnableErrorMessages(true);
        bool read = false;
        {
            // The inner block ends the wait window before a failure is shown in a message.
            TWaitShown wait(Session->WaitForm(), true, Message(705));
            read = Cmd->Download(*Auth);
        }
        if (!read) {
            // The administrator is told here, before the throw, so whoever catches EforAuth need
            // not show the message again.
            ZelShowMessage(Message(2021));
            throw EforAuth(Message(2021));
        }
    } else {
        Auth->Assign(*source);
    }
    const TAuth& a = *Auth;
    cbInternalAuthState->setChecked(a.Internal.AuthState);
    cbExternalAuthState->setChecked(a.External.AuthState);
    ediSSLCRLTimeout->setText(QString::number(a.SSL.CRLTimeout));
    ShowRows(tlTrustedCA, a.SSL.CAVerify);
    cbAdvancedUseDNS->setChecked(a.Advanced.UseDNS);
    cbAdvancedUserPriority->setChecked(a.Advanced.UserPriority);
    cbAdvancedLdapRealBind->setChecked(a.Advanced.RealBind);
    cbWebPortalAnonymous->setChecked(a.Advanced.Anonymised);
    bPrivKey->setText(AnsiToQString(a.WebPortal.Certificate));
    ShowRows(tlWebPortalCAChainList, a.WebPortal.CACustom);

    TFWObjectV2List& objects = Session->GetObjectList();
    const auto show = [&objects](TZELObjectBtn* button, const std::string& name, bool host) {
        if (name.empty())
            return;
        // A lookup that throws is logged and skipped, so one object that cannot be found does not
        // stop the rest of the configuration from loading.
        try {
            // The casts give both branches of the conditional one type, since hosts and services
            // come from different lists.
            TFWObjectV2* object = host ? static_cast<TFWObjectV2*>(objects.GetHosts().FindByName(name, false))
                                       : static_cast<TFWObjectV2*>(objects.GetServices().FindByName(name, false));
            if (object)
                button->SetObject(object);
        } catch (const std::exception& e) {
            DebugWriteLog("authmod", std::string("TforAuth.LoadFromModel: ") + e.what(), 0);
        }
    };
    show(butRadiusServer, a.Radius.Host, true);
    show(butRadiusPort, a.Radius.Port, false);
    show(butRadiusBackupServer, a.Radius.BackupHost, true);
    show(butRadiusBackupPort, a.Radius.BackupPort, false);
    show(butNTLMHost, a.NTLM.Host, true);
    show(butNTLMBackupHost, a.NTLM.BackupHost, true);
    show(butKerberosHost, a.Kerberos.Host, true);
    show(butKerberosPort, a.Kerberos.Port, false);
    show(butKerberosBackupHost, a.Kerberos.BackupHost, true);
    show(butKerberosBackupPort, a.Kerberos.BackupPort, false);
    for (QLineEdit* key : {ediRadiusSharedKey, ediRadiusConfirmSharedKey, ediRadiusBackupSharedKey,
                           ediRadiusBackupSharedKeyConfirm})
        key->clear();
    // No key is shown after a load, so none counts as typed. SaveToModel then leaves the keys in
    // the model alone.
    radiusKeyTyped_ = radiusBackupKeyTyped_ = false;
    ediNTLMNetbiosDomain->setText(AnsiToQString(a.NTLM.Domain));
    ediNTLMNetbiosServer->setText(AnsiToQString(a.NTLM.NetbiosName));
    ediNTLMBackupServeNetbiosName->setText(AnsiToQString(a.NTLM.BackupNetbiosName));
    ediKerberosDomain->setText(AnsiToQString(a.Kerberos.Domain));
    ediSpnegoPrincipal->setText(AnsiToQString(a.SPNEGO.Principal));
    ediSpnegoDomaineName->setText(AnsiToQString(a.SPNEGO.Domain));

    // From command version 6 on, a mail group is named for enrolment requests; earlier ones have a
    // single check box instead. Only the panel that fits is shown.
    const bool groups = Session->GetCommandVersion() >= 6;
    std::string names;
    // The group names are not asked for when the version has no mail groups.
    const bool namesRead = groups && IMailMan::LoadMailGroupsAsString(Session, names);
    for (TAuthCategoryControls* c : {&Int, &Ext}) {
        c->panMailgroup->setVisible(groups);
        c->panReportByMail->setVisible(!groups);
        if (!groups)
            continue;
        c->cbMailgroup->clear();
        // Entry 0 stands for no group, and SaveCategory writes "none" for it. It is there even
        // when the names could not be read.
        c->cbMailgroup->addItem(AnsiToQString(TranslateResourceString(ObjectNone().GetDisplayName())));
        if (namesRead) {
            TStringList lines;
            lines.SetTextStr(names);
            for (int i = 0; i < lines.Count(); ++i)
                if (!lines[i].empty())
                    c->cbMailgroup->addItem(AnsiToQString(lines[i]));
        }
        // Entry 0 is selected first and replaced only when the stored group is found, so a group
        // that no longer exists shows as none.
        c->cbMailgroup->setCurrentIndex(0);
        const TInterface& i = c->Category == 0 ? a.Internal : a.External;
        const int index = c->cbMailgroup->findText(AnsiToQString(i.Enrolment.MailGroup), Qt::MatchFixedString);
        if (index >= 0)
            c->cbMailgroup->setCurrentIndex(index);
    }
    bool active = false;
    // A state that cannot be read counts as inactive. It is settled before LoadCategory, which
    // refreshes the controls that depend on it.
    MailSendingActive = ILog::LogSMTPServerState(Session, active) && active;
    for (TAuthCategoryControls* c : {&Int, &Ext})
        c->labMailSendingDeactivated->setVisible(!MailSendingActive);
    LoadCategory(Int, a.Internal);
    LoadCategory(Ext, a.External);
}

void TforAuth::LoadCategory(TAuthCategoryControls& c, const TInterface& i)
{
    // With no enrolment type the group is unchecked and the list keeps its entry, so there is
    // something selected if the group is checked again.
    c.gbEnableWebEnrolment->CheckBox().SetChecked(i.Enrolment.FormType != etNone);
    if (i.Enrolment.FormType != etNone)
        SelectText(c.cbEnrolmentWeb, Shown(kEnrolmentTexts[i.Enrolment.FormType]));
    c.cbReportWebEnrolByMail->setChecked(i.Enrolment.Mail);
    // Whole minutes only: 5400 seconds show as 90, and a rest below one minute is dropped.
    c.udMinAuthDur->setValue(i.Time.MinTime / 60);
    c.udMaxAuthDur->setValue(i.Time.MaxTime / 60);
    c.udSSOAuthTime->setValue(i.Time.SsoTime / 60);
    c.cbPublishPackFile->setChecked(i.Wpad);
    for (const auto& [box, method] : MethodBoxes(c))
        box->setChecked((i.Methods.Allowed & MethodBit(method)) != 0);
    // The lists are rebuilt from the boxes first, so that the loaded values can be selected.
    SetProxyRedirectMethods(c);
    // The method texts hold an empty string for no method, which would select nothing. The "None"
    // entry is therefore named here, in the same plain form SetDefaultMethods used.
    SelectText(c.cbDefautlAuthMethod,
               i.Methods.DefaultMethod == amNone ? Shown("None", true) : Shown(kMethodTexts[i.Methods.DefaultMethod]));
    SelectText(c.cbSSORedirectlAuthMethod, Shown(kRedirectTexts[i.Methods.ProxyRedirect]));
    c.rbUPNeverChange->setChecked(i.Password.UpdatePassword == ppNo);
    c.rbUPCanChange->setChecked(i.Password.UpdatePassword == ppCan);
    c.rbUPMustChange->setChecked(i.Password.UpdatePassword == ppMust);
    // The period has a meaning only under this policy; otherwise the box keeps its value.
    if (i.Password.UpdatePassword == ppMust)
        c.udUserPwdDelay->setValue(i.Password.PasswordExpire);
    c.cbTimeRangeAction->setCurrentIndex(i.TimeRange.Action);
    // ChooseCalendar marks a change when the calendar differs. Loading is not an edit, so the
    // earlier mark is put back afterwards.
    const bool changed = CalendarChanged;
    ChooseCalendar(c, Calendars->FindByName(i.TimeRange.CalendarId));
    CalendarChanged = changed;
    c.cbMultiUser->setChecked(i.Advanced.MultipleUser);
    const int cookie = i.Advanced.MultipleUser ? int(i.Advanced.UseCookie) - 1 : int(i.Advanced.UseCookie);
    if (cookie >= 0 && cookie < c.cbUserCookie->count())
        c.cbUserCookie->setCurrentIndex(cookie);
    c.cbOnlyOneLogin->setChecked(i.Advanced.OnlyOneLogin);
}

// Opens the page of the refused control, moves the focus there and shows the message. It returns
// false so that a check can leave with "return Refuse(...)". The page is opened first, since a
// control on a hidden page cannot take the focus.
bool TforAuth::Refuse(int node, QWidget* control, int message)
{
    SelectRubric(node);
    SafeSetFocus(control);
    ZelShowMessage(Message(message), kMessageError);
    return false;
}

// Copies the controls into the model, checking as it goes, and stops at the first refusal with
// false. The fields before that point are already written; the next attempt writes them again from
// the controls.
bool TforAuth::SaveToModel()
{
    TAuth& a = *Auth;
    // The reference values are compared with the new ones to see whether a RADIUS server or port
    // was changed.
    const TAuth& ref = *a.Reference;
    a.Internal.AuthState = cbInternalAuthState->isChecked();
    a.External.AuthState = cbExternalAuthState->isChecked();
    const unsigned long long crl = ediSSLCRLTimeout->text().toULongLong();
    // The model's field has 32 bits. Without this test the cast below would cut the number:
    // 4294967296 would become 0.
    if (crl > 0xFFFFFFFFull) {
        SelectRubric(kSSLNode);
        SafeSetFocus(ediSSLCRLTimeout);
        ZelShowMessage(Format("The CRL retrieve period cannot exceed %u seconds.", {uint32_t(0xFFFFFFFFu)}),
                       kMessageError);
        return false;
    }
    a.SSL.CRLTimeout = uint32_t(crl);
    a.SSL.CAVerify = Rows(tlTrustedCA);

    // RADIUS, main server
    if (ShowsObject(butRadiusServer))
        a.Radius.Host = DisplayName(butRadiusServer);
    // A server without a port is refused. With neither shown, the model keeps its port.
    if (ShowsObject(butRadiusPort))
        a.Radius.Port = DisplayName(butRadiusPort);
    else if (ShowsObject(butRadiusServer))
        return Refuse(kRadiusNode, butRadiusPort, 2025);
    const bool serverChanged = a.Radius.Host != ref.Radius.Host || a.Radius.Port != ref.Radius.Port;
    // The appliance does not return its key, so a new server or port cannot silently go with the
    // old one: the key has to be entered again.
    if (serverChanged && !radiusKeyTyped_)
        return Refuse(kRadiusNode, ediRadiusSharedKey, 653);
    if (radiusKeyTyped_) {
        // Compared only after typing: untouched edits are both empty and say nothing about the
        // key.
        if (ediRadiusSharedKey->text() != ediRadiusConfirmSharedKey->text())
            return Refuse(kRadiusNode, ediRadiusConfirmSharedKey, 656);
        a.Radius.Key = Std(ediRadiusSharedKey->text());
    }
    // RADIUS, backup server (the none pseudo-object stands for none)
    a.Radius.BackupHost = DisplayName(butRadiusBackupServer);
    // The backup port follows the same rule as the main one, but with neither server nor port
    // shown it is cleared, since a backup server may be removed.
    if (ShowsObject(butRadiusBackupPort))
        a.Radius.BackupPort = DisplayName(butRadiusBackupPort);
    else if (ShowsObject(butRadiusBackupServer))
        return Refuse(kRadiusNode, butRadiusBackupPort, 2025);
    else
        a.Radius.BackupPort.clear();
    const bool backupChanged = a.Radius.BackupHost != ref.Radius.BackupHost || a.Radius.BackupPort != ref.Radius.BackupPort;
    // Removing the backup changes the host too, but an empty host needs no key, so that case
    // passes.
    if (backupChanged && !radiusBackupKeyTyped_ && !a.Radius.BackupHost.empty())
        return Refuse(kRadiusNode, ediRadiusBackupSharedKey, 653);
    if (radiusBackupKeyTyped_) {
        if (ediRadiusBackupSharedKey->text() != ediRadiusBackupSharedKeyConfirm->text())
            return Refuse(kRadiusNode, ediRadiusBackupSharedKeyConfirm, 656);
        a.Radius.BackupKey = Std(ediRadiusBackupSharedKey->text());
    }

    // NTLM, Kerberos, SPNEGO
    if (ShowsObject(butNTLMHost))
        a.NTLM.Host = DisplayName(butNTLMHost);
    a.NTLM.NetbiosName = Std(ediNTLMNetbiosServer->text());
    a.NTLM.Domain = Std(ediNTLMNetbiosDomain->text());
    // Taken without a test, unlike the main host: an empty name is a valid answer here and removes
    // the backup.
    a.NTLM.BackupHost = DisplayName(butNTLMBackupHost);
    a.NTLM.BackupNetbiosName = Std(ediNTLMBackupServeNetbiosName->text());
    if (ShowsObject(butKerberosHost))
        a.Kerberos.Host = DisplayName(butKerberosHost);
    if (ShowsObject(butKerberosPort))
        a.Kerberos.Port = DisplayName(butKerberosPort);
    a.Kerberos.Domain = Std(ediKerberosDomain->text());
    // As with NTLM, a button showing none clears the backup host, and the port below likewise.
    a.Kerberos.BackupHost = DisplayName(butKerberosBackupHost);
    a.Kerberos.BackupPort = DisplayName(butKerberosBackupPort);
    a.SPNEGO.Principal = Std(ediSpnegoPrincipal->text());
    a.SPNEGO.Domain = Std(ediSpnegoDomaineName->text());
    a.SPNEGO.KeytabFile = QStringToPath(ediSpnegoKeytab->text());

    a.Advanced.Anonymised = cbWebPortalAnonymous->isChecked();
    // The button's caption is the certificate's name, put there by LoadFromModel, the choice or
    // the Clear button.
    a.WebPortal.Certificate = Std(bPrivKey->text());
    a.WebPortal.CACustom = Rows(tlWebPortalCAChainList);
    a.PacFile = QStringToPath(neSelectPack->text());
    a.Advanced.UseDNS = cbAdvancedUseDNS->isChecked();
    a.Advanced.UserPriority = cbAdvancedUserPriority->isChecked();
    a.Advanced.RealBind = cbAdvancedLdapRealBind->isChecked();
    // When the internal category is refused the external one is not looked at, so the
    // administrator gets one message at a time.
    return SaveCategory(Int, a.Internal, kIntAdvancedNode)
        && SaveCategory(Ext, a.External, kExtAdvancedNode);
}

// Copies one category into i. advancedNode is the row of its own "Advanced" page, needed when the
// calendar is missing.
bool TforAuth::SaveCategory(TAuthCategoryControls& c, TInterface& i, int advancedNode)
{
    i.Enrolment.FormType = c.gbEnableWebEnrolment->CheckBox().Checked()
        ? EnrolmentFromText(Std(c.cbEnrolmentWeb->currentText()), etNone)
        : etNone;
    i.Enrolment.MailGroup.clear();
    // Entry 0, or no selection at all, is written as the word "none". Below version 6 the field
    // stays empty.
    if (Session->GetCommandVersion() >= 6)
        i.Enrolment.MailGroup = c.cbMailgroup->currentIndex() < 1 ? "none" : Std(c.cbMailgroup->currentText());
    i.Enrolment.Mail = c.cbReportWebEnrolByMail->isChecked();
    // Back to seconds: 90 minutes are stored as 5400.
    i.Time.MinTime = c.udMinAuthDur->value() * 60;
    i.Time.MaxTime = c.udMaxAuthDur->value() * 60;
    i.Time.SsoTime = c.udSSOAuthTime->value() * 60;
    i.Wpad = c.cbPublishPackFile->isChecked();
    // The mask starts from 0, so a method whose box was unchecked loses its bit.
    i.Methods.Allowed = 0;
    for (const auto& [box, method] : MethodBoxes(c))
        if (box->isChecked())
            i.Methods.Allowed |= MethodBit(method);
    // A checked method needs its main server, but only in a category that is switched on; one that
    // is off may be saved with methods not yet configured.
    if (c.State->isChecked()) {
        if (c.cbAuthMethodRadius->isChecked() && !ShowsObject(butRadiusServer))
            return Refuse(kRadiusNode, butRadiusServer, 2024);
        if (c.cbAuthMethodKerberos->isChecked() && !ShowsObject(butKerberosHost))
            return Refuse(kKerberosNode, butKerberosHost, 2027);
        if (c.cbAuthMethodNTLM->isChecked() && !ShowsObject(butNTLMHost))
            return Refuse(kNTLMNode, butNTLMHost, 2026);
    }
    // Goes by the text because positions move with the boxes: with only Radius and LDAP checked,
    // "LDAP" is entry 2 after "None" and "Radius".
    i.Methods.SetDefaultMethod(MethodFromText(Std(c.cbDefautlAuthMethod->currentText()), amNone));
    i.Methods.ProxyRedirect = RedirectFromText(Std(c.cbSSORedirectlAuthMethod->currentText()), rmNone);
    if (c.rbUPNeverChange->isChecked())
        i.Password.UpdatePassword = ppNo;
    else if (c.rbUPCanChange->isChecked())
        i.Password.UpdatePassword = ppCan;
    else {
        i.Password.UpdatePassword = ppMust;
        // The spin box ends at 65535, the largest value 16 bits hold, so the cast loses nothing.
        i.Password.PasswordExpire = uint16_t(c.udUserPwdDelay->value());
    }
    // No selection gives -1, which is raised to 0 before the cast.
    i.TimeRange.Action = TTimeRangeAction(std::max(0, c.cbTimeRangeAction->currentIndex()));
    // This action works by the calendar, so it is refused while none is chosen.
    if (i.TimeRange.Action == traDefault && !c.Calendar)
        return Refuse(advancedNode, c.butCalendar, 2033);
    if (c.Calendar)
        i.TimeRange.CalendarId = c.Calendar->Name;
    i.Advanced.MultipleUser = c.cbMultiUser->isChecked();
    const int cookie = std::max(0, c.cbUserCookie->currentIndex());
    // Undoes the shift made by FillCookieLists: entry 0 is mode 1 with multi-user on and mode 0
    // with it off.
    i.Advanced.UseCookie = TCookieMode(c.cbMultiUser->isChecked() ? cookie + 1 : cookie);
    i.Advanced.OnlyOneLogin = c.cbOnlyOneLogin->isChecked();
    return true;
}

// The calendar choice is tracked by its own flag, next to the comparison with the stored control
// values.
void TforAuth::IsModified(bool& modified)
{
    modified = ZELModify->HasChanged() || CalendarChanged;
}

// Decides whether the window may close. Anything but acceptance goes to the base class; acceptance
// saves and uploads, and false keeps the window open with the input in place.
bool TforAuth::CloseQuery(int result)
{
    if (result != QDialog::Accepted)
        return TforConfigurator::CloseQuery(result);
    bool modified = false;
    IsModified(modified);
    // The certificate is a button's caption, so it is compared with the model here by itself. With
    // nothing changed the window closes without an upload.
    if (!modified && Std(bPrivKey->text()) == Auth->WebPortal.Certificate)
        return true;
    if (!SaveToModel())
        return false;
    Session->EnableErrorMessages(true);
    bool sent = false;
    {
        // The wait window lasts for the upload only; the block ends it before the result is
        // handled.
        TWaitShown wait(Session->WaitForm(), true, Message(723));
        sent = Cmd->Upload(*Auth);
    }
    // Only a successful upload makes the present state the new baseline. After a failure the marks
    // stay, so accepting again tries the upload once more.
    if (sent) {
        radiusKeyTyped_ = radiusBackupKeyTyped_ = false;
        CalendarChanged = false;
        ZELModify->StoreValues();
    }
    return sent;
}

// Lets the user choose an object of the given kinds, starting from the one the button shows. A
// cancelled or empty selection leaves the button unchanged; of several objects the first is taken.
void TforAuth::ChooseObject(TZELObjectBtn* button, uint32_t kinds, bool offerNone)
{
    TFWObjectV2Select request(kinds, offerNone ? sboOfferNone : 0, 0, ssLocal | ssGlobal);
    if (button->Object())
        request.AddObject(button->Object());
    if (SelectObjects(request) && !request.Objects.empty())
        button->SetObject(request.Objects.front());
}

void TforAuth::AddCA(QTreeWidget* list)
{
    std::string name;
    // A cancelled choice, an empty name and a name already in the list all add nothing.
    if (ChooseCertificate(4, name) && !name.empty() && !Listed(list, name))
        new QTreeWidgetItem(list, QStringList{AnsiToQString(name)});
}

void TforAuth::ModifyCA(QTreeWidget* list)
{
    QTreeWidgetItem* row = list->currentItem();
    std::string name;
    // The row is tested first, so no dialog opens without a selected row. Choosing the row's own
    // name also changes nothing, as it is already listed.
    if (row && ChooseCertificate(4, name) && !name.empty() && !Listed(list, name))
        row->setText(0, AnsiToQString(name));
}

void TforAuth::DeleteCA(QTreeWidget* list)
{
    // Asks only when a row is selected. Deleting a QTreeWidgetItem also takes it out of its tree.
    if (QTreeWidgetItem* row = list->currentItem(); row && ZelConfirm(Message(2022), 2))
        delete row;
}

void TforAuth::EmptyCAList(QTreeWidget* list)
{
    // An empty list is left without a question.
    if (list->topLevelItemCount() > 0 && ZelConfirm(Message(2023), 2))
        list->clear();
}

void TforAuth::ViewPacFile()
{
    // A folder of this user's own: the file is seen by no one else, and
    // goes with the folder once viewed, whatever happened.
    QTemporaryDir folder;
    // Without the folder there is no place for the file, so the system's reason is shown and
    // nothing is fetched.
    if (!folder.isValid()) {
        ZelShowMessage(Std(folder.errorString()), kMessageError);
        return;
    }
    const TPath file = QStringToPath(folder.filePath("~wpad.tmp"));
    bool fetched = false;
    {
        // Holds the session silent during the fetch; a failure is told by this method's own
        // message after the block.
        TSilentSection silent(Session);
        // Success needs both the session's answer and a file that is really there, since the
        // viewer opens it by its path.
        fetched = Session->ConfigDownloadToFile("wpad.dat", file, 0, 0) && QFileInfo::exists(folder.filePath("~wpad.tmp"));
    }
    if (!fetched) {
        ZelShowMessage(Message(2471));
        return;
    }
    QFile::setPermissions(folder.filePath("~wpad.tmp"), QFile::ReadOwner | QFile::WriteOwner);
    // The folder is removed when this method returns, so ShowPac must have finished with the file
    // by then.
    ShowPac(file);
}

void TforAuth::StartWizard()
{
    // The wizard fills a configuration of its own, so giving up leaves the form and its model
    // untouched.
    TAuth configured;
    if (!RunWizard(configured))
        return;
    TWaitShown wait(Session->WaitForm(), true, Message(705));
    // Loads the wizard's result in place of a new reading from the appliance.
    LoadFromModel(&configured);
    for (TAuthCategoryControls* c : {&Int, &Ext})
        SetProxyRedirectMethods(*c);
    UpdateControlsState();
    // The loaded result becomes the baseline, so only edits made after the wizard count as
    // changes.
    ZELModify->StoreValues();
}
