/*
 * Builds and runs the authentication settings dialog: a tree of rubrics beside a stack of pages,
 * filled from a downloaded TAuthProperties and sent back when the dialog is accepted. The
 * constructor creates the widgets, and InitForm must then load the model before anything is
 * edited, because it also takes the snapshot that HasChanged compares with. The Orig fields of the
 * model hold what was read, while SaveAndUpload writes the plain fields beside them. CloseQuery
 * drives the way out: change check, Validate, a confirmation when the service is being switched
 * off, then the upload. MethodsChanged and EnableStates keep check boxes, groups, pages and rubric
 * pictures in step.
 */
#include "firewall/modules/Authentification/src/FAuthentication.h"
#include "firewall/modules/Authentification/src/AuthControls.h"

#include "firewall/modules/src/OFirewallSession.h"
#include "firewall/modules/src/SessionScopes.h"
#include "firewall/modules/src/bind/ILdap.h"
#include "firewall/modules/src/bind/ILog.h"
#include "firewall/modules/src/bind/IObjectsDB.h"
#include "firewall/modules/src/bind/IPKI.h"
#include "firewall/modules/src/model/DefPKI.h"
#include "firewall/modules/src/model/OFWObjectCmd.h"
#include "firewall/modules/src/model/OFWObjectV2.h"
#include "firewall/modules/src/model/OFWObjectV2List.h"
#include "firewall/modules/src/model/OFWObjectV2Select.h"

#include "commonlib/AnsiEdits.h"
#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"
#include "commonlib/Format.h"
#include "commonlib/ZelString.h"
#include "compo/ZELModify.h"
#include "compo/ZELObjectBtn.h"
#include "compo/ZelControls.h"
#include "compo/ZelMessageDlg.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QSplitter>
#include <QTabWidget>
#include <QTreeWidget>
#include <QValidator>
#include <QVBoxLayout>

#include <algorithm>
#include <array>

using namespace OAuthentication;

namespace {

constexpr int kHelpContext = 51;
constexpr uint32_t kModifyRight = 0x01;
// Entries of the default method list. SaveAndUpload finds the chosen method by comparing this text
// with kMethodWords, so a word spelled differently here would leave the default method unset on
// saving.
const char* const kDefaultWords[] = {"none", "kerberos", "ntlm", "radius"};

QString QMsg(int number)
{
    return AnsiToQString(Message(number));
}

std::string Std(const QLineEdit* edit)
{
    return QStringToAnsi(edit->text());
}

QGroupBox* CheckGroup(QWidget* parent, const char* name, const char* caption)
{
    auto* group = new QGroupBox(caption, parent);
    group->setObjectName(name);
    group->setCheckable(true);
    return group;
}

// The label is disabled on purpose so that it is drawn greyed, as a hint and not as a field
// caption.
QLabel* Info(const char* name, const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setWordWrap(true);
    label->setEnabled(false);
    return label;
}

// Gives an empty name when the button shows no object. Validate compares this result with the Orig
// names and SaveAndUpload stores it, so "no object" and "empty name in the model" count as the
// same thing in both places.
std::string NameOf(const TZELObjectBtn* button)
{
    return ShowsObject(button) ? button->Object()->GetName() : std::string();
}

// Pictures of the rubric images.
constexpr int kMethodOffImage = 2;
// Both values are positions in the glyph list of the constructor: 2 picks glyph 253 for a method
// that is off, 3 picks glyph 254 for one that is on.
constexpr int kMethodOnImage = 3;

} // namespace

TforAuthentication::TforAuthentication(TFirewallSession* session, QWidget* owner)
    : TforConfigurator(owner)
    , session_(session)
    , command_(session)
{
    setObjectName("forAuthentication");
    setWindowTitle("Authentication setup");
    setProperty("HelpContext", kHelpContext);
    // The order of these three calls is fixed: MakeServerPages hangs its rubrics under the second
    // top level item, which MakeMethodPages creates, and connects check boxes made there.
    MakeGlobalPages();
    MakeMethodPages();
    MakeServerPages();
    tvRubrik->expandAll();
    ZELModify = new TZELModify(this);
    ZELModify->AnalyseObjectIn = pcDetails;
    SetSendMode(true);
    // Without a session (a form embedded in a host) there is nothing to send.
    bOK->setEnabled(session != nullptr);
    // Object selection goes through this callable, so ChooseObject does not depend on the dialog
    // behind it. It returns false when nothing was selected.
    SelectObjects = [this](TFWObjectV2Select& request) { return IObjectsDB::NObjectsSelect(session_, &request); };
    ChooseKeytab = [this] {
        return QStringToPath(QFileDialog::getOpenFileName(this, QMsg(1729)));
    };
    Splitter1->setSizes({190, 560});
    resize(780, 520);
    // Global, methods, method off, method on, advanced, backup.
    const uint16_t glyphs[] = {233, 42, 253, 254, 104, 77};
    // One picture for each rubric, in the order of the tree from top to bottom, given as a
    // position in glyphs. The sixth entry, for example, is 5 and belongs to the Radius backup
    // page. Adding or moving a page means changing this list at the same place.
    const int rubricImages[] = {0, 4, 1, kMethodOffImage, kMethodOffImage, 5, kMethodOffImage, 5,
                                kMethodOffImage, kMethodOffImage, 5, 4};
    SetRubricImages(glyphs, rubricImages);
    // The mail warning is a message of the table.
    AttachRubricTranslator(
        *this, "Translator", [this](TTranslator&, QObject* component) { return component != labMailDeactivated; });
}

TforAuthentication::~TforAuthentication() = default;

// The tab goes to the end of pcDetails while the rubric goes under its parent, and RubricOf relies
// on both having the same position. Pages must therefore be added in the order the tree reads from
// top to bottom: the Radius backup page comes right after Radius and before Kerberos. The page
// gets a QVBoxLayout, which the callers rely on when they cast page->layout().
QWidget* TforAuthentication::AddRubricPage(QTreeWidgetItem* parent, const char* rubric, const char* caption)
{
    auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tvRubrik);
    item->setText(0, rubric);
    auto* page = new QWidget(pcDetails);
    new QVBoxLayout(page);
    pcDetails->addTab(page, caption);
    return page;
}

// Walks the tree and the tabs in parallel. Gives null for a page that has no tab, as happens to
// the pages InitForm takes out, so callers have to test the result.
QTreeWidgetItem* TforAuthentication::RubricOf(QWidget* page) const
{
    // A rubric shows the page at its place in the tree's order.
    for (int index = 0; QTreeWidgetItem* node = NodeAtAbsoluteIndex(tvRubrik, index); ++index)
        if (pcDetails->widget(index) == page)
            return node;
    return nullptr;
}

void TforAuthentication::MakeGlobalPages()
{
    tsGlobal = AddRubricPage(nullptr, "Global", "Global");
    auto* global = static_cast<QVBoxLayout*>(tsGlobal->layout());
    // A checkable QGroupBox starts checked. ReadConfiguration replaces that state with the one
    // from the model.
    gbAuthenticationState = CheckGroup(tsGlobal, "gbAuthenticationState", "Enable Authentication");
    auto* state = new QVBoxLayout(gbAuthenticationState);
    auto* durations = new QGroupBox("Authentication duration", gbAuthenticationState);
    durations->setObjectName("gbDuration");
    auto* durationForm = new QFormLayout(durations);
    udMinTime = new QSpinBox(durations);
    udMinTime->setObjectName("udMinTime");
    udMinTime->setRange(1, 3600);
    udMinTime->setValue(15);
    udMaxTime = new QSpinBox(durations);
    udMaxTime->setObjectName("udMaxTime");
    udMaxTime->setRange(1, 1440);
    udMaxTime->setValue(60);
    AddFieldRow(durationForm, "Minimum:", WithLabel(udMinTime, "labMinTimeUnit", "Minutes"));
    AddFieldRow(durationForm, "Maximum:", WithLabel(udMaxTime, "labMaxTimeUnit", "Minutes"));
    state->addWidget(durations);
    gbEnableWebEnrolment = CheckGroup(gbAuthenticationState, "gbEnableWebEnrolment", "Enable web enrolment");
    auto* enrolment = new QVBoxLayout(gbEnableWebEnrolment);
    cbWebEnrolment = new QComboBox(gbEnableWebEnrolment);
    cbWebEnrolment->setObjectName("cbWebEnrolment");
    enrolment->addWidget(cbWebEnrolment);
    cbEnrolmentMail = NamedCheck(gbEnableWebEnrolment, "cbEnrolmentMail", "Send an e-mail when receiving an enrolment request");
    enrolment->addWidget(cbEnrolmentMail);
    // The text is set in InitForm from the message table, which is why the translator in the
    // constructor passes over this label. ReadConfiguration shows it when the mail server is not
    // active.
    labMailDeactivated = new QLabel(gbEnableWebEnrolment);
    labMailDeactivated->setObjectName("labMailDeactivated");
    labMailDeactivated->setStyleSheet("color: red");
    labMailDeactivated->hide();
    enrolment->addWidget(labMailDeactivated);
    state->addWidget(gbEnableWebEnrolment);
    global->addWidget(gbAuthenticationState);
    global->addStretch();

    tsAdvancedGlobal = AddRubricPage(tvRubrik->topLevelItem(0), "Advanced", "Advanced");
    auto* advanced = static_cast<QVBoxLayout*>(tsAdvancedGlobal->layout());
    cbUseDns = NamedCheck(tsAdvancedGlobal, "cbUseDns", "Use DNS resolution ( Serial number )");
    cbUpdatePassword = NamedCheck(tsAdvancedGlobal, "cbUpdatePassword", "Allow users to change their password");
    cbAnonymised = NamedCheck(tsAdvancedGlobal, "cbAnonymised", "Anonymised portal");
    for (QCheckBox* box : {cbUseDns, cbUpdatePassword, cbAnonymised})
        advanced->addWidget(box);
    gbTimeRange = new QGroupBox("Time range", tsAdvancedGlobal);
    gbTimeRange->setObjectName("gbTimeRange");
    auto* range = new QFormLayout(gbTimeRange);
    cbTimeRangeAction = new QComboBox(gbTimeRange);
    cbTimeRangeAction->setObjectName("cbTimeRangeAction");
    // The order of the entries is the order of TTimeRangeAction: ReadConfiguration uses the enum
    // value as the index and SaveAndUpload casts the index back.
    for (int message : {772, 773, 774})
        cbTimeRangeAction->addItem(QMsg(message));
    cbTimeRangeAction->setCurrentIndex(1);
    AddFieldRow(range, "Default action:", cbTimeRangeAction);
    auto* calendarLine = new QHBoxLayout;
    bCalendar = new QPushButton(QMsg(43), gbTimeRange);
    bCalendar->setObjectName("bCalendar");
    pmCalendars = new QMenu(bCalendar);
    bCalendar->setMenu(pmCalendars);
    bCalendarPreview = new QPushButton("Preview", gbTimeRange);
    bCalendarPreview->setObjectName("bCalendarPreview");
    calendarLine->addWidget(bCalendar, 1);
    calendarLine->addWidget(bCalendarPreview);
    range->addRow(calendarLine);
    range->addRow(Info("labTimeRangeInfo", "Authorization used when a user does not have specified calendar", gbTimeRange));
    advanced->addWidget(gbTimeRange);
    advanced->addStretch();

    // EnableStates touches widgets of pages that are built later, so nothing may toggle these
    // groups until the constructor has made all the pages.
    connect(gbAuthenticationState, &QGroupBox::toggled, this, [this] { EnableStates(); });
    connect(gbEnableWebEnrolment, &QGroupBox::toggled, this, [this] { EnableStates(); });
    // The minimum may not pass the maximum: with a maximum of 60, entering 90 here puts the
    // minimum back to 60. The edited box gives way, the other one keeps its value. While loading_
    // is set the check is off, since the two values arrive one after the other.
    connect(udMinTime, &QSpinBox::valueChanged, this, [this](int value) {
        if (!loading_ && value > udMaxTime->value())
            udMinTime->setValue(udMaxTime->value());
    });
    // The mirror of the rule above: with a minimum of 15, a maximum of 10 goes back to 15.
    connect(udMaxTime, &QSpinBox::valueChanged, this, [this](int value) {
        if (!loading_ && value < udMinTime->value())
            udMaxTime->setValue(udMinTime->value());
    });
    // A calendar matters just for the traDefault action, so the choice and its preview are hidden
    // for the others.
    connect(cbTimeRangeAction, &QComboBox::currentIndexChanged, this, [this](int index) {
        bCalendar->setVisible(index == traDefault);
        bCalendarPreview->setVisible(index == traDefault);
    });
    // The preview stays up as long as the button is held down. The calendar is looked up by name
    // at each press, and a name that is not in the list shows nothing.
    connect(bCalendarPreview, &QPushButton::pressed, this, [this] {
        if (TCalendar* calendar = calendars_.FindByName(calendar_))
            IObjectsDB::ShowCalendarPreview(bCalendarPreview, calendar);
    });
    connect(bCalendarPreview, &QPushButton::released, this, [] { IObjectsDB::HideCalendarPreview(); });
}

void TforAuthentication::MakeMethodPages()
{
    tsAuthMethods = AddRubricPage(nullptr, "Available methods", "Authentication methods");
    auto* methods = static_cast<QVBoxLayout*>(tsAuthMethods->layout());
    cbAuthMethodLDAP = NamedCheck(tsAuthMethods, "cbAuthMethodLDAP", "LDAP");
    cbAuthMethodSSL = NamedCheck(tsAuthMethods, "cbAuthMethodSSL", "Certificate (SSL)");
    cbAuthMethodSRP = NamedCheck(tsAuthMethods, "cbAuthMethodSRP", "SRP (native and LDAP Hash)");
    cbAuthMethodRadius = NamedCheck(tsAuthMethods, "cbAuthMethodRadius", "Radius");
    cbAuthMethodKerberos = NamedCheck(tsAuthMethods, "cbAuthMethodKerberos", "Kerberos (used with Win 2K)");
    cbAuthMethodSpnego = NamedCheck(tsAuthMethods, "cbAuthMethodSpnego", "Spnego");
    cbAuthMethodNTLM = NamedCheck(tsAuthMethods, "cbAuthMethodNTLM", "NTLM (used with Win NT)");
    // The signal is clicked and not toggled, so it reacts to the user. The setChecked calls in
    // ReadConfiguration do not trigger it, and that method calls MethodsChanged once itself after
    // setting all the boxes.
    for (QCheckBox* box : {cbAuthMethodLDAP, cbAuthMethodSSL, cbAuthMethodSRP, cbAuthMethodRadius,
                           cbAuthMethodKerberos, cbAuthMethodSpnego, cbAuthMethodNTLM}) {
        methods->addWidget(box);
        connect(box, &QCheckBox::clicked, this, [this] { MethodsChanged(); });
    }
    auto* defaultLine = new QFormLayout;
    cbDefaultMethod = new QComboBox(tsAuthMethods);
    cbDefaultMethod->setObjectName("cbDefaultMethod");
    AddFieldRow(defaultLine, "Default method:", cbDefaultMethod);
    methods->addLayout(defaultLine);
    methods->addWidget(Info("labDefaultMethodInfo",
                            "Authentication method that will be used when a user do not have one or do not exist "
                            "in the LDAP database.",
                            tsAuthMethods));
    methods->addStretch();
}

void TforAuthentication::MakeServerPages()
{
    // The "Available methods" rubric, second at the top level. The rubrics of the single methods
    // hang below it.
    QTreeWidgetItem* methods = tvRubrik->topLevelItem(1);
    // For pages whose settings sit in a checkable group: puts the group on the page, pushes it to
    // the top with a stretch and returns a form layout inside the group.
    auto group = [](QWidget* page, QGroupBox* box) {
        auto* layout = static_cast<QVBoxLayout*>(page->layout());
        layout->addWidget(box);
        layout->addStretch();
        return new QFormLayout(box);
    };
    // For the backup pages, which have no group of their own: the rows go straight onto the page.
    auto form = [](QWidget* page) {
        auto* layout = static_cast<QVBoxLayout*>(page->layout());
        auto* f = new QFormLayout;
        layout->addLayout(f);
        layout->addStretch();
        return f;
    };

    tsSSL = AddRubricPage(methods, "SSL", "SSL");
    gbSSL = CheckGroup(tsSSL, "gbSSL", "Enable SSL authentication");
    edCrlPeriod = new QSpinBox(gbSSL);
    edCrlPeriod->setObjectName("edCrlPeriod");
    edCrlPeriod->setRange(0, 999999);
    AddFieldRow(group(tsSSL, gbSSL), "CRL retrieve period:", WithLabel(edCrlPeriod, "labCrlPeriodUnit", "s"));

    tsRadius = AddRubricPage(methods, "Radius", "Radius");
    gbRadius = CheckGroup(tsRadius, "gbRadius", "Enable radius authentication");
    QFormLayout* radius = group(tsRadius, gbRadius);
    RadiusRows(radius, gbRadius, {"butRadiusServer", "butRadiusPort", "edSharedKey", "edSharedKeyConfirm"},
               butRadiusServer, butRadiusPort, edSharedKey, edSharedKeyConfirm);

    // RubricOf finds the parent by position, which works here because tree and tabs are in step
    // after each AddRubricPage call.
    tsRadiusBackupServer = AddRubricPage(RubricOf(tsRadius), "Backup", "Radius backup server");
    QFormLayout* radiusBackup = form(tsRadiusBackupServer);
    RadiusRows(radiusBackup, tsRadiusBackupServer,
               {"butRadiusBackupHost", "butRadiusBackupPort", "ediRadiusBackupSharedKey",
                "ediRadiusBackupSharedKeyConfirm"},
               butRadiusBackupHost, butRadiusBackupPort, ediRadiusBackupSharedKey, ediRadiusBackupSharedKeyConfirm);

    const QString domainInfo = "Domain name must be uppercase to work on Microsoft domain controller.";
    tsKerberos = AddRubricPage(methods, "Kerberos", "Kerberos");
    gbKerberos = CheckGroup(tsKerberos, "gbKerberos", "Enable kerberos authentication");
    QFormLayout* kerberos = group(tsKerberos, gbKerberos);
    butKerberosIp = NewFormObjectButton("butKerberosIp", fwoHOST, gbKerberos);
    butKerberosPort = NewFormObjectButton("butKerberosPort", fwoSERVICE, gbKerberos);
    edKerberosDomain = KeyEdit(gbKerberos, "edKerberosDomain", false);
    AddFieldRow(kerberos, "Server:", butKerberosIp);
    AddFieldRow(kerberos, "Port :", butKerberosPort);
    AddFieldRow(kerberos, "Domain name:", edKerberosDomain);
    kerberos->addRow(Info("labKerberosDomainInfo", domainInfo, gbKerberos));

    tsKerberosBackup = AddRubricPage(RubricOf(tsKerberos), "Backup", "Backup");
    QFormLayout* kerberosBackup = form(tsKerberosBackup);
    butKerberosBackupHost = NewFormObjectButton("butKerberosBackupHost", fwoHOST, tsKerberosBackup);
    butKerberosBackupPort = NewFormObjectButton("butKerberosBackupPort", fwoSERVICE, tsKerberosBackup);
    AddFieldRow(kerberosBackup, "Server:", butKerberosBackupHost);
    AddFieldRow(kerberosBackup, "Port :", butKerberosBackupPort);

    tsSpnego = AddRubricPage(methods, "Spnego", "Spnego");
    gbSpnego = CheckGroup(tsSpnego, "gbSpnego", "Enable spnego");
    QFormLayout* spnego = group(tsSpnego, gbSpnego);
    cbUserPriority = NamedCheck(gbSpnego, "cbUserPriority", "User Priority");
    edSpnegoPrincipal = KeyEdit(gbSpnego, "edSpnegoPrincipal", false);
    edSpnegoDomain = KeyEdit(gbSpnego, "edSpnegoDomain", false);
    edSpnegoKeytab = NewNamedEdit(gbSpnego, "edSpnegoKeytab");
    // Has to be set apart from the other edits, since SaveAndUpload and Validate use this text as
    // a file name.
    SetEditHoldsPath(edSpnegoKeytab);   // a file name: it keeps every letter
    QHBoxLayout* keytab = FileChoiceRow(gbSpnego, edSpnegoKeytab, "butSpnegoGetKeytabFile", butSpnegoGetKeytabFile);
    spnego->addRow(cbUserPriority);
    AddFieldRow(spnego, "Service name (Principal):", edSpnegoPrincipal);
    AddFieldRow(spnego, "Domain name:", edSpnegoDomain);
    spnego->addRow(Info("labSpnegoDomainInfo", domainInfo, gbSpnego));
    auto* keytabLabel = new QLabel("Keytab:", gbSpnego);
    keytabLabel->setObjectName("labSpnegoKeytab");
    spnego->addRow(keytabLabel, keytab);

    tsNTLM = AddRubricPage(methods, "NTLM", "NTLM");
    gbNTLM = CheckGroup(tsNTLM, "gbNTLM", "Enable NTLM authentication");
    QFormLayout* ntlm = group(tsNTLM, gbNTLM);
    butNTLMHostIp = NewFormObjectButton("butNTLMHostIp", fwoHOST, gbNTLM);
    ediNTLMNetbiosServer = NetbiosEdit(gbNTLM, "ediNTLMNetbiosServer", true);
    ediNTLMNetbiosDomain = NetbiosEdit(gbNTLM, "ediNTLMNetbiosDomain", true);
    AddFieldRow(ntlm, "Main server:", butNTLMHostIp);
    AddFieldRow(ntlm, "Main server netbios name:", ediNTLMNetbiosServer);
    AddFieldRow(ntlm, "Netbios domain name:", ediNTLMNetbiosDomain);

    tsNTLMBackup = AddRubricPage(RubricOf(tsNTLM), "Backup", "NTLM backup server");
    QFormLayout* ntlmBackup = form(tsNTLMBackup);
    butNTLMBackupIp = NewFormObjectButton("butNTLMBackupIp", fwoHOST, tsNTLMBackup);
    ediNTLMBackupServeNetbiosName = NetbiosEdit(tsNTLMBackup, "ediNTLMBackupServeNetbiosName", true);
    AddFieldRow(ntlmBackup, "Server:", butNTLMBackupIp);
    AddFieldRow(ntlmBackup, "Server netbios name:", ediNTLMBackupServeNetbiosName);

    tsAdvancedMethod = AddRubricPage(methods, "Advanced", "Advanced");
    auto* ldap = new QGroupBox("Ldap", tsAdvancedMethod);
    ldap->setObjectName("gbLdap");
    auto* ldapLayout = new QVBoxLayout(ldap);
    cbRealBind = NamedCheck(ldap, "cbRealBind", "Real ldap authentication");
    ldapLayout->addWidget(cbRealBind);
    auto* explanation = new QLabel(
        "<b>Without</b> this option, the Varnguard will connect as the LDAP server administrator to verify the "
        "user's authentication parameters.<br><br><b>With</b> this option, the Varnguard will try to connect "
        "directly to the LDAP server using the user's parameters",
        ldap);
    explanation->setObjectName("labRealBindInfo");
    explanation->setWordWrap(true);
    ldapLayout->addWidget(explanation);
    static_cast<QVBoxLayout*>(tsAdvancedMethod->layout())->addWidget(ldap);
    static_cast<QVBoxLayout*>(tsAdvancedMethod->layout())->addStretch();

    // A method's group and its check box go together.
    const std::pair<QGroupBox*, QCheckBox*> pairs[] = {{gbSSL, cbAuthMethodSSL}, {gbRadius, cbAuthMethodRadius},
                                                       {gbKerberos, cbAuthMethodKerberos},
                                                       {gbSpnego, cbAuthMethodSpnego}, {gbNTLM, cbAuthMethodNTLM}};
    // A click on a group ticks the matching box and then runs MethodsChanged, which sets the
    // groups from the boxes again. Using clicked avoids a loop, because setChecked on a group
    // emits toggled but not clicked.
    for (const auto& [box, check] : pairs)
        connect(box, &QGroupBox::clicked, this, [this, check = check](bool on) {
            check->setChecked(on);
            MethodsChanged();
        });
    // All four key fields take part, since either half of a pair can make the two differ or agree.
    for (QLineEdit* key : {edSharedKey, edSharedKeyConfirm, ediRadiusBackupSharedKey, ediRadiusBackupSharedKeyConfirm})
        connect(key, &QLineEdit::textChanged, this, [this] { UpdateSendButton(); });
    // textEdited fires when the user types and not on setText, so the model receives a key just
    // when one was really entered. SaveAndUpload does not collect the keys, because they are
    // already in the model by then. The same goes for the backup key below.
    connect(edSharedKey, &QLineEdit::textEdited, this, [this](const QString& text) {
        model_.SetRadiusKey(QStringToAnsi(text));
    });
    connect(ediRadiusBackupSharedKey, &QLineEdit::textEdited, this, [this](const QString& text) {
        model_.SetRadiusBackupKey(QStringToAnsi(text));
    });
    // The backup name follows the main server name: each change of the main name overwrites it. A
    // different backup name has to be entered after the main one.
    connect(ediNTLMNetbiosServer, &QLineEdit::textChanged, ediNTLMBackupServeNetbiosName, &QLineEdit::setText);
    // For each button: the kinds of objects it accepts and whether "none" is offered. Main servers
    // and their ports are required for an enabled method, so they offer no "none", while the
    // backup ones can be cleared. Radius ports are limited to UDP services, Kerberos ports may be
    // TCP or UDP.
    const std::tuple<TZELObjectBtn*, uint32_t, bool> buttons[] = {
        {butRadiusServer, skHosts, false},      {butRadiusPort, skUdpServices, false},
        {butRadiusBackupHost, skHosts, true},   {butRadiusBackupPort, skUdpServices, true},
        {butKerberosIp, skHosts, false},        {butKerberosPort, skTcpServices | skUdpServices, false},
        {butKerberosBackupHost, skHosts, true}, {butKerberosBackupPort, skTcpServices | skUdpServices, true},
        {butNTLMHostIp, skHosts, false},        {butNTLMBackupIp, skHosts, true}};
    for (const auto& [button, kinds, none] : buttons)
        button->OnClick = [this, button = button, kinds = kinds, none = none](QObject*) {
            ChooseObject(button, kinds, none);
        };
    ChooseFileOnClick(butSpnegoGetKeytabFile, edSpnegoKeytab, ChooseKeytab);
}

// The one table that ties check boxes to methods. ReadConfiguration uses it to tick the boxes and
// SaveAndUpload to build the mask, so an entry added here is both read and written. The LDAP box
// stands for amPlain.
std::array<std::pair<QCheckBox*, TAuthenticationMethod>, 7> TforAuthentication::MethodBoxes() const
{
    return {{{cbAuthMethodLDAP, amPlain},
             {cbAuthMethodSSL, amSsl},
             {cbAuthMethodSRP, amSrp},
             {cbAuthMethodRadius, amRadius},
             {cbAuthMethodKerberos, amKerberos},
             {cbAuthMethodSpnego, amSpnego},
             {cbAuthMethodNTLM, amNtlm}}};
}

// Tests the lowest bit of the session level: a level of 3 gives true, a level of 2 gives false. It
// needs a session.
bool TforAuthentication::HasModifyRight() const
{
    return (session_->GetSessionLevel() & kModifyRight) != 0;
}

// Loads everything the form shows and returns false when the configuration could not be
// downloaded. The steps depend on each other: the calendar list comes before ReadConfiguration,
// which looks up the default calendar in it, and the stored values are taken last.
bool TforAuthentication::InitForm()
{
    labMailDeactivated->setText(QMsg(771));
    pcDetails->setCurrentWidget(tsAuthMethods);
    bool active = false;
    // Without an active LDAP, or when its state cannot be read, there are no calendars to choose
    // from. The group is switched off and the reason is added to its title in brackets.
    if (!ILdap::State(session_, active) || !active) {
        calendarsUsable_ = false;
        gbTimeRange->setEnabled(false);
        gbTimeRange->setTitle(AnsiToQString(Format("%s (%s)", {QStringToAnsi(gbTimeRange->title()), Message(805)})));
    } else if (ILdap::Check(session_, false)) {
        IObjectsDB::DownloadCalendarList(session_, &calendars_);
    } else {
        // LDAP is active but its check failed. The group itself stays enabled here; EnableStates
        // switches off the controls in it because calendarsUsable_ is false.
        calendarsUsable_ = false;
        gbTimeRange->setTitle(AnsiToQString(Format("%s (%s)", {QStringToAnsi(gbTimeRange->title()), Message(806)})));
    }
    // Built in every case, so the menu has its "none" and "create" entries even with an empty
    // calendar list.
    BuildCalendarMenu();
    bool read = false;
    {
        // The inner block ends the wait object before the failure message below is shown.
        TWaitShown wait(session_->WaitForm(), true, Message(705));
        read = command_.Download(model_);
    }
    if (!read) {
        ZelShowMessage(Message(775));
        return false;
    }
    ReadConfiguration();
    // Command version 1 works without these options. The widgets are hidden or taken out but not
    // destroyed, so the members stay valid for the other methods, and Validate skips the Spnego
    // checks when it finds the box hidden.
    if (session_->GetCommandVersion() == 1) {
        cbUpdatePassword->hide();
        cbAnonymised->hide();
        cbAuthMethodSpnego->hide();
        for (QWidget* page : {tsSpnego, tsAdvancedMethod}) {
            // The rubric must go before the tab, because RubricOf finds it through the tab's
            // position. With the tab removed first it would give null, the rubric would remain and
            // every later rubric would point at the wrong page. removeTab does not delete the
            // page.
            delete RubricOf(page);
            pcDetails->removeTab(pcDetails->indexOf(page));
        }
    }
    // The baseline for HasChanged. Taken any earlier, the values just loaded would count as
    // changes by the user.
    ZELModify->StoreValues();
    StoreGroups();
    UpdateSendButton();
    return true;
}

// Records the checked state of the checkable groups, nested ones included, for HasChanged to
// compare with. Plain groups have no state and are left out.
void TforAuthentication::StoreGroups()
{
    groups_.clear();
    for (QGroupBox* group : pcDetails->findChildren<QGroupBox*>())
        if (group->isCheckable())
            groups_.emplace_back(group, group->isChecked());
}

// Compares with the snapshots taken at the end of InitForm. A setting changed and then put back
// counts as unchanged for the groups, since states are compared and not clicks.
bool TforAuthentication::HasChanged()
{
    return ZELModify->HasChanged()
        || std::any_of(groups_.begin(), groups_.end(),
                       [](const std::pair<QGroupBox*, bool>& g) { return g.first->isChecked() != g.second; });
}

// Copies the Orig fields of the model into the widgets. loading_ holds back the minimum and
// maximum corrections meanwhile: the form starts with a minimum of 15, so a stored maximum of 10
// would otherwise be raised to 15 before the stored minimum arrives.
void TforAuthentication::ReadConfiguration()
{
    loading_ = true;
    const TAuthProperties& m = model_;
    // Kept so that CloseQuery can tell whether the user is switching off a service that was
    // running.
    serviceState_ = m.OrigState;
    gbAuthenticationState->setChecked(m.OrigState);
    for (const auto& [box, method] : MethodBoxes())
        box->setChecked(HasMethod(m.OrigMethods, method));
    TFWObjectV2List& objects = session_->GetObjectList();
    const std::pair<TZELObjectBtn*, const std::string*> buttons[] = {
        {butRadiusServer, &m.OrigRadiusHost},         {butRadiusPort, &m.OrigRadiusPort},
        {butRadiusBackupHost, &m.OrigRadiusBackupHost}, {butRadiusBackupPort, &m.OrigRadiusBackupPort},
        {butKerberosIp, &m.OrigKerberosHost},         {butKerberosPort, &m.OrigKerberosPort},
        {butKerberosBackupHost, &m.OrigKerberosBackupHost}, {butKerberosBackupPort, &m.OrigKerberosBackupPort},
        {butNTLMHostIp, &m.OrigNtlmHost},             {butNTLMBackupIp, &m.OrigNtlmBackupHost}};
    // An empty name clears the button. Names are looked up among objects of any kind, as hosts and
    // services share this table.
    for (const auto& [button, name] : buttons)
        button->SetObject(name->empty() ? nullptr : objects.FindObjectAnyKind(*name));
    edKerberosDomain->setText(AnsiToQString(m.OrigKerberosDomain));
    cbUserPriority->setChecked(m.OrigUserPriority);
    edSpnegoPrincipal->setText(AnsiToQString(m.OrigSpnegoPrincipal));
    edSpnegoDomain->setText(AnsiToQString(m.OrigSpnegoDomain));
    // The main name must be set before the backup name, because its textChanged signal copies it
    // into the backup field. In the other order the stored backup name would be lost.
    ediNTLMNetbiosServer->setText(AnsiToQString(m.OrigNtlmNetbios));
    ediNTLMNetbiosDomain->setText(AnsiToQString(m.OrigNtlmDomain));
    ediNTLMBackupServeNetbiosName->setText(AnsiToQString(m.OrigNtlmBackupNetbios));
    edCrlPeriod->setValue(static_cast<int>(m.OrigCrlTimeout));
    // Must run after the boxes are ticked and before the default method is looked up, as it fills
    // the default list from the ticked methods.
    MethodsChanged();
    const int defaultIndex = cbDefaultMethod->findText(
        QString::fromLatin1(kMethodWords[m.OrigDefaultMethod].data(), qsizetype(kMethodWords[m.OrigDefaultMethod].size())));
    // A stored default whose method is not ticked is not in the list, so findText gives -1 and the
    // entry "none" chosen by MethodsChanged stays.
    if (defaultIndex >= 0)
        cbDefaultMethod->setCurrentIndex(defaultIndex);
    // The model counts in seconds and the form in whole minutes: 900 becomes 15. SaveAndUpload
    // multiplies by 60 again.
    udMaxTime->setValue(m.OrigMaxTime / 60);
    udMinTime->setValue(m.OrigMinTime / 60);
    ILog::LogSMTPServerState(session_, mailActive_);
    labMailDeactivated->setVisible(!mailActive_);
    // The list must be filled before the stored mode is searched in it, and EnableStates reads its
    // count later.
    FillEnrolmentList();
    gbEnableWebEnrolment->setChecked(m.OrigWebEnrolment != weNone);
    const int enrolment = cbWebEnrolment->findText(QString::fromLatin1(
        kWebEnrolmentDisplay[m.OrigWebEnrolment].data(), qsizetype(kWebEnrolmentDisplay[m.OrigWebEnrolment].size())));
    // When the stored mode is not offered, for instance LDAP/PKI while the PKI is not initialized,
    // the first entry is taken. With an empty list the index is -1, which SaveAndUpload turns into
    // weNone.
    cbWebEnrolment->setCurrentIndex(enrolment >= 0 ? enrolment : (cbWebEnrolment->count() > 0 ? 0 : -1));
    cbEnrolmentMail->setChecked(m.OrigEnrolmentMail);
    cbUseDns->setChecked(m.OrigUseDns);
    cbUpdatePassword->setChecked(m.OrigUpdatePassword);
    cbAnonymised->setChecked(m.OrigAnonymised);
    cbRealBind->setChecked(m.OrigRealBind);
    cbTimeRangeAction->setCurrentIndex(m.OrigTimeRangeAction);
    // Set directly because the combo box signal fires just on a change: it starts at index 1, so a
    // stored action with that index would leave the buttons' visibility as it was.
    bCalendar->setVisible(m.OrigTimeRangeAction == traDefault);
    bCalendarPreview->setVisible(m.OrigTimeRangeAction == traDefault);
    // Comes before EnableStates, since ShowCalendar enables the preview by the calendar alone and
    // EnableStates then adds the conditions on the service and on LDAP.
    ShowCalendar(calendars_.FindByName(m.OrigDefaultCalendar));
    EnableStates();
    loading_ = false;
}

// Offers enrolment modes only while LDAP is active, and the PKI one only when the PKI answers and
// is initialized. The order matters: SaveAndUpload takes the index plus one as the TWebEnrolment
// value, so an entry inserted in front would shift the modes. An empty list makes EnableStates
// switch enrolment off.
void TforAuthentication::FillEnrolmentList()
{
    cbWebEnrolment->clear();
    bool active = false;
    if (ILdap::State(session_, active) && active) {
        cbWebEnrolment->addItem("LDAP");
        TPKIProperties authority;
        if (IPKI::PKIProperties(session_, &authority) && authority.Initialized)
            cbWebEnrolment->addItem("LDAP/PKI");
        cbWebEnrolment->setCurrentIndex(0);
    }
}

void TforAuthentication::BuildCalendarMenu()
{
    pmCalendars->clear();
    pmCalendars->addAction(QString("<%1>").arg(QMsg(632)), this, [this] { ShowCalendar(nullptr); });
    for (int i = 0; i < calendars_.Count(); ++i) {
        // The entry keeps a copy of the name and looks the calendar up when it is chosen. It holds
        // no pointer into calendars_, which CreateCalendar can extend.
        const std::string name = calendars_.GetItem(i)->Name;
        pmCalendars->addAction(AnsiToQString(name), this, [this, name] { ShowCalendar(calendars_.FindByName(name)); });
    }
    pmCalendars->addAction(QMsg(44), this, [this] { CreateCalendar(); });
}

// Null means no calendar. The name is copied, so the pointer is needed just during the call. The
// button then reads as its caption followed by the name in brackets, or by the "none" word in
// angle brackets.
void TforAuthentication::ShowCalendar(const TCalendar* calendar)
{
    calendarChosen_ = calendar != nullptr;
    calendar_ = calendar ? calendar->Name : std::string();
    bCalendar->setText(AnsiToQString(Message(43) + (calendar ? " (" + calendar->Name + ")" : " (<" + Message(632) + ">)")));
    bCalendarPreview->setEnabled(calendarChosen_);
}

void TforAuthentication::CreateCalendar()
{
    TCalendar calendar("", "", ";;;;;;", "");
    // When the calendar was not added, the list, the menu and the current choice stay as they are.
    if (!IObjectsDB::CalendarAdd(session_, &calendar))
        return;
    const std::string name = calendar.Name;
    calendars_.Add(calendar);
    // The menu is rebuilt from the extended list, and the new calendar then becomes the current
    // choice.
    BuildCalendarMenu();
    ShowCalendar(calendars_.FindByName(name));
}

// Brings groups, rubric pictures, backup pages and the default list into line with the method
// check boxes. The boxes are the source here: a click on a group goes to its box first and returns
// through this method.
void TforAuthentication::MethodsChanged()
{
    const bool radius = cbAuthMethodRadius->isChecked();
    const bool kerberos = cbAuthMethodKerberos->isChecked();
    const bool ntlm = cbAuthMethodNTLM->isChecked();
    const bool on = gbAuthenticationState->isChecked();
    const std::pair<QGroupBox*, QCheckBox*> pairs[] = {{gbSSL, cbAuthMethodSSL}, {gbRadius, cbAuthMethodRadius},
                                                       {gbKerberos, cbAuthMethodKerberos},
                                                       {gbSpnego, cbAuthMethodSpnego}, {gbNTLM, cbAuthMethodNTLM}};
    for (const auto& [box, check] : pairs)
        box->setChecked(check->isChecked());
    const std::pair<QWidget*, QCheckBox*> methods[] = {{tsSSL, cbAuthMethodSSL}, {tsRadius, cbAuthMethodRadius},
                                                       {tsKerberos, cbAuthMethodKerberos},
                                                       {tsSpnego, cbAuthMethodSpnego}, {tsNTLM, cbAuthMethodNTLM}};
    // The test is needed because a page removed by InitForm has no rubric any more.
    for (const auto& [page, check] : methods)
        if (QTreeWidgetItem* rubric = RubricOf(page))
            SetRubricImage(rubric, check->isChecked() ? kMethodOnImage : kMethodOffImage);
    DrawRubricIcon();
    tsRadiusBackupServer->setEnabled(radius);
    tsKerberosBackup->setEnabled(kerberos && on);
    tsNTLMBackup->setEnabled(ntlm && on);
    // The default list holds "none" and those of Kerberos, NTLM and Radius that are ticked. With
    // Kerberos and Radius ticked it reads none, kerberos, radius. Rebuilding it puts the choice
    // back to "none", so ReadConfiguration selects the stored default after this call.
    cbDefaultMethod->clear();
    cbDefaultMethod->addItem(kDefaultWords[0]);
    const std::pair<bool, const char*> defaults[] = {{kerberos, kDefaultWords[1]}, {ntlm, kDefaultWords[2]},
                                                     {radius, kDefaultWords[3]}};
    for (const auto& [checked, word] : defaults)
        if (checked)
            cbDefaultMethod->addItem(word);
    cbDefaultMethod->setCurrentIndex(0);
}

// Derives what can be edited from the main switch, the ticked methods, the enrolment list, the
// mail server and the calendars. It sets states from scratch and changes no values, so it can be
// called at any time after the pages exist.
void TforAuthentication::EnableStates()
{
    const bool on = gbAuthenticationState->isChecked();
    for (QWidget* page : {tsAuthMethods, tsSSL, tsRadius, tsKerberos, tsSpnego, tsNTLM, tsAdvancedMethod})
        page->setEnabled(on);
    tsRadiusBackupServer->setEnabled(on && cbAuthMethodRadius->isChecked());
    tsKerberosBackup->setEnabled(on && cbAuthMethodKerberos->isChecked());
    tsNTLMBackup->setEnabled(on && cbAuthMethodNTLM->isChecked());
    for (QWidget* control : std::initializer_list<QWidget*>{udMinTime, udMaxTime, cbUseDns, cbUpdatePassword,
                                                            cbAnonymised})
        control->setEnabled(on);
    // An empty enrolment list means that LDAP is not active, so there is nothing to enable.
    const bool enrolment = on && cbWebEnrolment->count() > 0;
    gbEnableWebEnrolment->setEnabled(enrolment);
    cbWebEnrolment->setEnabled(enrolment && gbEnableWebEnrolment->isChecked());
    // Relies on the combo box state set just before: the mail option needs enrolment to be on and
    // a working mail server.
    cbEnrolmentMail->setEnabled(cbWebEnrolment->isEnabled() && mailActive_);
    for (QWidget* control : std::initializer_list<QWidget*>{cbTimeRangeAction, bCalendar})
        control->setEnabled(on && calendarsUsable_);
    bCalendarPreview->setEnabled(on && calendarsUsable_ && calendarChosen_);
}

// Sending needs both key pairs to match and the right to modify. Two empty fields match, so keys
// that were not touched do not block the button.
void TforAuthentication::UpdateSendButton()
{
    const bool keysAgree = edSharedKey->text() == edSharedKeyConfirm->text()
        && ediRadiusBackupSharedKey->text() == ediRadiusBackupSharedKeyConfirm->text();
    bOK->setEnabled(keysAgree && HasModifyRight());
}

// Lets the user pick an object for a button, with the present one preselected. When the selection
// is cancelled or empty, the button keeps its object. A backup server and its port are then kept
// together: choosing "none" for one of them sets the other to "none" as well.
void TforAuthentication::ChooseObject(TZELObjectBtn* button, uint32_t kinds, bool offerNone)
{
    TFWObjectV2Select request(kinds, offerNone ? sboOfferNone : 0, 0, ssLocal | ssGlobal);
    if (button->Object())
        request.AddObject(button->Object());
    if (!SelectObjects(request) || request.Objects.empty())
        return;
    // Remembered so that picking the same Kerberos backup host again does not replace a port the
    // user had chosen. The Radius backup host sets its port again on each selection.
    TFWObjectV2* previous = button->Object();
    button->SetObject(request.Objects.front());
    if (button == butRadiusBackupHost)
        BackupServerChosen(butRadiusBackupHost, butRadiusBackupPort, "radius");
    else if (button == butKerberosBackupHost && previous != button->Object())
        BackupServerChosen(butKerberosBackupHost, butKerberosBackupPort, "kerberos");
    else if ((button == butRadiusBackupPort || button == butKerberosBackupPort) && button->Object()->IsNone)
        (button == butRadiusBackupPort ? butRadiusBackupHost : butKerberosBackupHost)
            ->SetObject(session_->GetObjectList().FindObjectAnyKind("none"));
}

// Proposes the port for a backup server: "none" for no server, otherwise the service object with
// the given name. If no such object exists, the port stays as it was. The server button must hold
// an object.
void TforAuthentication::BackupServerChosen(TZELObjectBtn* server, TZELObjectBtn* port, const char* service)
{
    TFWObjectV2List& objects = session_->GetObjectList();
    if (server->Object()->IsNone)
        port->SetObject(objects.FindObjectAnyKind("none"));
    else if (TFWObjectV2* named = objects.FindObjectAnyKind(service))
        port->SetObject(named);
}

// Shows the page that holds the wrong field, puts the focus there and then shows the message. It
// returns false in all cases, so Validate can end with its result.
bool TforAuthentication::Refuse(QWidget* page, QWidget* control, const std::string& message)
{
    if (QTreeWidgetItem* rubric = RubricOf(page))
        tvRubrik->setCurrentItem(rubric);
    // Set as well as the rubric, so the page comes to the front even when no rubric was found, and
    // before the focus goes to a control on it.
    pcDetails->setCurrentWidget(page);
    control->setFocus();
    ZelShowMessage(message, kMessageError);
    return false;
}

// Checks the form in the order of its pages and stops at the first refusal. With authentication
// switched off nothing is checked, so incomplete settings do not prevent switching the service
// off.
bool TforAuthentication::Validate()
{
    if (!gbAuthenticationState->isChecked())
        return true;
    // The default action refers to a calendar, so one must be chosen. The demand is dropped when
    // calendars cannot be used, since the user could not meet it.
    if (cbTimeRangeAction->currentIndex() == traDefault && calendarsUsable_ && !calendarChosen_)
        return Refuse(tsAdvancedGlobal, bCalendar, Message(101));
    // Keys, domains and principals hold none of the refused characters, however they came.
    const std::tuple<QLineEdit*, QWidget*, int, TKeyKind> texts[] = {
        {edSharedKey, tsRadius, 0, TKeyKind::Word}, {edSharedKeyConfirm, tsRadius, 0, TKeyKind::Word},
        {ediRadiusBackupSharedKey, tsRadiusBackupServer, 0, TKeyKind::Word},
        {ediRadiusBackupSharedKeyConfirm, tsRadiusBackupServer, 0, TKeyKind::Word},
        {edKerberosDomain, tsKerberos, 907, TKeyKind::Quoted}, {edSpnegoPrincipal, tsSpnego, 1810, TKeyKind::Quoted},
        {edSpnegoDomain, tsSpnego, 907, TKeyKind::Quoted}};
    // Runs for all these fields, whether or not their method is ticked, because SaveAndUpload
    // stores the domains and principals regardless. Message number 0 stands for the general text,
    // which names the refused character; the other fields have a message of their own.
    for (const auto& [edit, page, message, kind] : texts)
        if (const char c = RefusedKeyChar(Std(edit), kind); c != 0)
            return Refuse(page, edit, message ? Message(message) : Format(Message(1459), {std::string(1, c)}));
    const TAuthProperties& m = model_;
    if (cbAuthMethodRadius->isChecked()) {
        const bool changed = NameOf(butRadiusServer) != m.OrigRadiusHost || NameOf(butRadiusPort) != m.OrigRadiusPort;
        // An unchanged server and port need no key again, as the form never shows the stored one.
        // The two extra tests catch a Radius that was just ticked with nothing chosen: empty names
        // equal the empty Orig names, so changed alone would be false and let it pass.
        if (changed || !ShowsObject(butRadiusServer) || !ShowsObject(butRadiusPort)) {
            if (!ShowsObject(butRadiusServer))
                return Refuse(tsRadius, butRadiusServer, Message(100));
            if (!ShowsObject(butRadiusPort))
                return Refuse(tsRadius, butRadiusPort, Message(102));
            // A new server or port requires the key to be typed again, even if the old key is
            // still right.
            if (!m.RadiusKeyTyped)
                return Refuse(tsRadius, edSharedKey, Message(653));
            if (edSharedKeyConfirm->text() != edSharedKey->text())
                return Refuse(tsRadius, edSharedKeyConfirm, Message(656));
        }
        // The backup is optional, but once a host is chosen it needs a port. As with the main
        // server, the key is asked for just when host or port differ from what was read.
        if (ShowsObject(butRadiusBackupHost)) {
            if (!ShowsObject(butRadiusBackupPort))
                return Refuse(tsRadiusBackupServer, butRadiusBackupPort, Message(102));
            const bool backupChanged = NameOf(butRadiusBackupHost) != m.OrigRadiusBackupHost
                || NameOf(butRadiusBackupPort) != m.OrigRadiusBackupPort;
            if (backupChanged && !m.RadiusBackupKeyTyped)
                return Refuse(tsRadiusBackupServer, ediRadiusBackupSharedKey, Message(653));
            if (backupChanged && ediRadiusBackupSharedKeyConfirm->text() != ediRadiusBackupSharedKey->text())
                return Refuse(tsRadiusBackupServer, ediRadiusBackupSharedKeyConfirm, Message(656));
        }
    }
    // Unlike Radius, these fields are all visible in the form, so they are checked each time and
    // not just after a change.
    if (cbAuthMethodKerberos->isChecked()) {
        if (!ShowsObject(butKerberosIp))
            return Refuse(tsKerberos, butKerberosIp, Message(100));
        if (!ShowsObject(butKerberosPort))
            return Refuse(tsKerberos, butKerberosPort, Message(625));
        if (Trim(Std(edKerberosDomain)).empty())
            return Refuse(tsKerberos, edKerberosDomain, Message(907));
        if (ShowsObject(butKerberosBackupHost) && !ShowsObject(butKerberosBackupPort))
            return Refuse(tsKerberosBackup, butKerberosBackupPort, Message(625));
    }
    // isHidden tells whether the box was hidden explicitly, as InitForm does for command version
    // 1. Testing isVisible would be wrong, because a box on a page that is not in front is
    // invisible as well.
    if (cbAuthMethodSpnego->isChecked() && !cbAuthMethodSpnego->isHidden()) {
        if (Trim(Std(edSpnegoPrincipal)).empty())
            return Refuse(tsSpnego, edSpnegoPrincipal, Message(1810));
        if (Trim(Std(edSpnegoDomain)).empty())
            return Refuse(tsSpnego, edSpnegoDomain, Message(907));
        // The keytab file is required when Spnego is being switched on. If it was already on, the
        // field may stay empty.
        if (!HasMethod(m.OrigMethods, amSpnego)
            && (edSpnegoKeytab->text().isEmpty() || !QFileInfo::exists(edSpnegoKeytab->text())))
            return Refuse(tsSpnego, edSpnegoKeytab, Message(1729));
    }
    if (cbAuthMethodNTLM->isChecked()) {
        if (!ShowsObject(butNTLMHostIp))
            return Refuse(tsNTLM, butNTLMHostIp, Message(100));
        if (Trim(Std(ediNTLMNetbiosServer)).empty())
            return Refuse(tsNTLM, ediNTLMNetbiosServer, Message(1923));
        if (Trim(Std(ediNTLMNetbiosDomain)).empty())
            return Refuse(tsNTLM, ediNTLMNetbiosDomain, Message(907));
        if (ShowsObject(butNTLMBackupIp) && Trim(Std(ediNTLMBackupServeNetbiosName)).empty())
            return Refuse(tsNTLMBackup, ediNTLMBackupServeNetbiosName, Message(1924));
    }
    // A notice when Kerberos or Spnego is newly enabled. It comes after all the checks and does
    // not stop the sending.
    if ((cbAuthMethodKerberos->isChecked() && !HasMethod(m.OrigMethods, amKerberos))
        || (cbAuthMethodSpnego->isChecked() && !HasMethod(m.OrigMethods, amSpnego)))
        ZelShowMessage(Message(1777));
    return true;
}

// Copies the widgets into the plain fields of the model and sends it. It expects Validate to have
// passed and returns whether the upload succeeded.
bool TforAuthentication::SaveAndUpload()
{
    TAuthProperties& m = model_;
    m.State = gbAuthenticationState->isChecked();
    m.Methods = 0;
    for (const auto& [box, method] : MethodBoxes())
        if (box->isChecked())
            m.Methods |= MethodBit(method);
    // An empty mask is not sent: with no box ticked the bit of amNone is set instead.
    if (m.Methods == 0)
        m.Methods = MethodBit(amNone);
    // A warning only: the settings are sent even if the LDAP check fails.
    if (cbAuthMethodLDAP->isChecked() && !ILdap::Check(session_, false))
        ZelShowMessage(Message(768), kMessageWarning);
    const std::string word = QStringToAnsi(cbDefaultMethod->currentText());
    // The position of the word in kMethodWords is the value of the method. A text that matches no
    // word leaves the default as it is.
    for (size_t i = 0; i < kMethodWords.size(); ++i)
        if (kMethodWords[i] == word)
            m.SetAuthDefault(static_cast<TAuthenticationMethod>(i));
    m.CrlTimeout = static_cast<uint32_t>(edCrlPeriod->value());
    // Names are stored, not objects. A button without an object gives an empty name, which clears
    // the setting.
    m.RadiusHost = NameOf(butRadiusServer);
    m.RadiusPort = NameOf(butRadiusPort);
    m.RadiusBackupHost = NameOf(butRadiusBackupHost);
    m.RadiusBackupPort = NameOf(butRadiusBackupPort);
    m.KerberosHost = NameOf(butKerberosIp);
    m.KerberosPort = NameOf(butKerberosPort);
    m.KerberosBackupHost = NameOf(butKerberosBackupHost);
    m.KerberosBackupPort = NameOf(butKerberosBackupPort);
    m.NtlmHost = NameOf(butNTLMHostIp);
    m.NtlmBackupHost = NameOf(butNTLMBackupIp);
    m.KerberosDomain = Std(edKerberosDomain);
    m.SpnegoPrincipal = Std(edSpnegoPrincipal);
    m.SpnegoDomain = Std(edSpnegoDomain);
    // Converted as a path and not like the other texts, to match the way ChooseKeytab returns the
    // chosen file.
    m.SpnegoKeytab = QStringToPath(edSpnegoKeytab->text());
    m.NtlmNetbios = Std(ediNTLMNetbiosServer);
    m.NtlmDomain = Std(ediNTLMNetbiosDomain);
    m.NtlmBackupNetbios = Std(ediNTLMBackupServeNetbiosName);
    m.UserPriority = cbUserPriority->isChecked();
    // The list has no entry for "no enrolment", hence the plus one: index 0, LDAP, becomes 1 and
    // index 1, LDAP/PKI, becomes 2. An unchecked group or an empty list gives weNone.
    m.WebEnrolment = gbEnableWebEnrolment->isChecked() && cbWebEnrolment->currentIndex() >= 0
        ? static_cast<TWebEnrolment>(cbWebEnrolment->currentIndex() + 1)
        : weNone;
    m.EnrolmentMail = cbEnrolmentMail->isChecked();
    m.UseDns = cbUseDns->isChecked();
    m.UpdatePassword = cbUpdatePassword->isChecked();
    m.RealBind = cbRealBind->isChecked();
    m.Anonymised = cbAnonymised->isChecked();
    // Back from minutes to seconds: 15 becomes 900.
    m.MinTime = udMinTime->value() * 60;
    m.MaxTime = udMaxTime->value() * 60;
    m.TimeRangeAction = static_cast<TTimeRangeAction>(cbTimeRangeAction->currentIndex());
    // Without a chosen calendar the model keeps the name it holds.
    if (calendarChosen_)
        m.DefaultCalendar = calendar_;
    // The form takes no input while the upload runs, so the widgets cannot move away from the
    // values just copied. It is enabled again whatever the result, since after a failure the
    // dialog stays open.
    setEnabled(false);
    bool sent = false;
    {
        TWaitShown wait(session_->WaitForm(), true, Message(723));
        sent = command_.Upload(&m, calendarsUsable_);
    }
    setEnabled(true);
    return sent;
}

// Decides whether the dialog may close with this result. Anything other than acceptance is left to
// the base class. On acceptance, false keeps the dialog open, so a refused field, a declined
// confirmation or a failed upload leaves the user's entries in place.
bool TforAuthentication::CloseQuery(int result)
{
    if (result != QDialog::Accepted)
        return TforConfigurator::CloseQuery(result);
    // The closing with Accepted is turned down and a rejection is queued in its place, so done
    // runs after this query has returned and not inside it.
    if (!HasChanged()) {
        // Nothing changed: the dialog ends as cancelled, nothing sent.
        QMetaObject::invokeMethod(this, [this] { done(QDialog::Rejected); }, Qt::QueuedConnection);
        return false;
    }
    if (!Validate())
        return false;
    // Asked just when the service was on when read and is now off. It follows Validate, so the
    // user is not asked to confirm something that would then be refused.
    if (serviceState_ && !gbAuthenticationState->isChecked() && !ZelConfirm(Message(1750)))
        return false;
    return SaveAndUpload();
}
