/*
 * Edits a dial-up in place: the handlers of the controls write straight into the TDialup shown.
 * Init has to come first, because the command version of the session decides which status control,
 * which types and which of the two L2TP pages appear. ShowInterface then loads a dial-up with
 * showing_ set, and the handlers that also react to values set by code test that flag, so that
 * loading does not write back. The exception is ShowL2TP, which takes router and interface from
 * the static routes and stores them. Choosing a type switches the pages; choosing a status may
 * switch other dial-ups off.
 */
#include "firewall/modules/Network/src/frDialupConfiguration.h"

#include "firewall/modules/Network/src/WizardControlsV5.h"
#include "firewall/modules/Network/src/frLanConfiguration.h"
#include "firewall/modules/src/OFirewallSession.h"
#include "firewall/modules/src/bind/IObjectsDB.h"
#include "firewall/modules/src/model/OFWObjectV2List.h"
#include "firewall/modules/src/model/OFWObjectV2Select.h"
#include "firewall/modules/src/network/ODialup.h"
#include "firewall/modules/src/network/ONetwork.h"

#include "compo/ZELIPEdit.h"
#include "compo/ZELObjectBtn.h"
#include "compo/ZelControls.h"
#include "compo/ZelMessageDlg.h"

#include "commonlib/AnsiText.h"
#include "commonlib/TransConsts.h"
#include "commonlib/MessageTable.h"
#include "commonlib/ZelString.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include <stdexcept>

namespace {

using WizardControlsV5::Caption;

// The order is that of the status box: both conversions below and the items of cbStatus rely on
// index 0 for On, 1 for Off and 2 for Backup.
constexpr const char* kStatusTexts[] = {"On", "Off", "Backup"};
constexpr const char* kL2TPInfo = "Creating an L2TP dialup requires the creation of static routes in order to reach "
                                  "the servers (LNS).  These routes will be created according to the routers and "
                                  "interfaces specified below.";

QLabel* Info(const char* name, const char* text, QWidget* parent)
{
    QLabel* label = Caption(parent, name, text);
    label->setWordWrap(true);
    return label;
}

QLineEdit* Edit(const char* name, QWidget* parent, bool masked = false)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    if (masked)
        edit->setEchoMode(QLineEdit::Password);
    return edit;
}

TZELObjectBtn* ObjectButton(const char* name, QWidget* parent)
{
    auto* button = new TZELObjectBtn(parent);
    button->setObjectName(name);
    button->setMinimumWidth(200);
    return button;
}

QSpinBox* Counter(const char* name, QWidget* parent)
{
    auto* box = new QSpinBox(parent);
    box->setObjectName(name);
    box->setRange(0, 9999);
    box->setValue(2);
    box->setMaximumWidth(90);
    return box;
}

} // namespace

// Throws std::out_of_range outside 0 to 2, so -1, the index of a box with nothing chosen, must not
// reach it.
std::string ComboboxIndexToDialupStatus(int index)
{
    if (index < 0 || index > 2)
        throw std::out_of_range("No dial-up status at this index.");
    return kStatusTexts[index];
}

// "Off" gives 1; a status that is none of the three gives -1, which setCurrentIndex takes as an
// empty choice.
int DialupStatusToComboboxIndex(const std::string& status)
{
    for (int i = 0; i < 3; ++i)
        if (SameText(status, kStatusTexts[i]))
            return i;
    return -1;
}

TfrmDialupConfiguration::TfrmDialupConfiguration(QWidget* parent)
    : TfrmInterfaceConfiguration(parent)
{
    setObjectName("frmDialupConfiguration");
    // session_ is read when the function runs, not here, so this can be set before Init.
    SelectObjects = [this](TFWObjectV2Select& request) { return IObjectsDB::NObjectsSelect(session_, &request); };
    // The cast holds only while the base class lays out tsIdentity with a QVBoxLayout.
    auto* identity = static_cast<QVBoxLayout*>(tsIdentity->layout());
    auto* status = new QHBoxLayout;
    cbStatus = new QComboBox(tsIdentity);
    cbStatus->setObjectName("cbStatus");
    for (const char* text : kStatusTexts)
        cbStatus->addItem(text);
    cbIdentityState = NamedCheckBox("cbIdentityState", "Enabled", tsIdentity);
    status->addWidget(cbStatus);
    status->addWidget(cbIdentityState);
    status->addStretch();
    identity->insertLayout(1, status);
    lblNetworkDevice->setVisible(false);
    lblDeviceNumber->setVisible(false);
    SetPageVisible(tsAddress, false);
    SetPageVisible(tsDHCP, false);

    tsGeneral = new QWidget(pcInterface);
    tsGeneral->setObjectName("tsGeneral");
    auto* general = new QVBoxLayout(tsGeneral);
    auto* form = new QFormLayout;
    edLogin = Edit("edLogin", tsGeneral);
    edPassword = Edit("edPassword", tsGeneral, true);
    cbType = new QComboBox(tsGeneral);
    cbType->setObjectName("cbType");
    cbType->setMaximumWidth(160);
    form->addRow(Caption(tsGeneral, "labLogin", "Login:"), edLogin);
    form->addRow(Caption(tsGeneral, "labPassword", "Password:"), edPassword);
    form->addRow(Caption(tsGeneral, "labType", "Type:"), cbType);
    auto* throughput = new QHBoxLayout;
    edMaxThroughPut = DigitsEdit("edMaxThroughPut", tsGeneral);
    edMaxThroughPut->setMaximumWidth(120);
    throughput->addWidget(edMaxThroughPut);
    throughput->addWidget(Caption(tsGeneral, "labThroughPutUnit", "bits/s"));
    cbMaxThroughPut = new QComboBox(tsGeneral);
    cbMaxThroughPut->setObjectName("cbMaxThroughPut");
    throughput->addWidget(cbMaxThroughPut, 1);
    form->addRow(Caption(tsGeneral, "labMaxThroughPut", "Maximal throughput :"), throughput);
    general->addLayout(form);
    cbDefaultRoute = NamedCheckBox("cbDefaultRoute", "Default route", tsGeneral);
    general->addWidget(cbDefaultRoute);
    gbMode = new QGroupBox(" Mode ", tsGeneral);
    gbMode->setObjectName("gbMode");
    auto* mode = new QHBoxLayout(gbMode);
    rbOnDemand = new QRadioButton("On demand", gbMode);
    rbOnDemand->setObjectName("rbOnDemand");
    rbPermanent = new QRadioButton("Permanent", gbMode);
    rbPermanent->setObjectName("rbPermanent");
    mode->addWidget(rbOnDemand);
    mode->addWidget(rbPermanent);
    mode->addStretch();
    general->addWidget(gbMode);
    cbDialupRequestDNS = NamedCheckBox("cbDialupRequestDNS", "Request DNS", tsGeneral);
    general->addWidget(cbDialupRequestDNS);
    general->addStretch();
    pcInterface->insertTab(1, tsGeneral, "General parameters");

    tsPPPoE = new QWidget(pcInterface);
    tsPPPoE->setObjectName("tsPPPoE");
    auto* pppoe = new QFormLayout(tsPPPoE);
    cbInterface = new QComboBox(tsPPPoE);
    cbInterface->setObjectName("cbInterface");
    cbInterface->setMaximumWidth(220);
    edService = Edit("edService", tsPPPoE);
    pppoe->addRow(Caption(tsPPPoE, "labInterface", "Interface :"), cbInterface);
    pppoe->addRow(Caption(tsPPPoE, "labService", "Service :"), edService);
    pcInterface->insertTab(2, tsPPPoE, "PPPoE parameters");
    tsPPTP = new QWidget(pcInterface);
    tsPPTP->setObjectName("tsPPTP");
    auto* pptp = new QFormLayout(tsPPTP);
    edModemIP = new TZELIPEdit(tsPPTP);
    edModemIP->setObjectName("edModemIP");
    edModemIP->setFixedWidth(170);
    pptp->addRow(Caption(tsPPTP, "labModemIP", "Modem IP :"), edModemIP);
    pcInterface->insertTab(3, tsPPTP, "PPTP parameters");
    tsPPP = new QWidget(pcInterface);
    tsPPP->setObjectName("tsPPP");
    auto* ppp = new QFormLayout(tsPPP);
    edPhoneNum = Edit("edPhoneNum", tsPPP);
    edInitString = Edit("edInitString", tsPPP);
    ppp->addRow(Caption(tsPPP, "labPhoneNum", "Telephone number :"), edPhoneNum);
    ppp->addRow(Caption(tsPPP, "labInitString", "Init string :"), edInitString);
    pcInterface->insertTab(4, tsPPP, "PPP parameters");
    tsL2TP = new QWidget(pcInterface);
    tsL2TP->setObjectName("tsL2TP");
    BuildL2TPPage(L2TP, tsL2TP, true);
    pcInterface->insertTab(5, tsL2TP, "L2TP parameters");
    tsL2TP2 = new QWidget(pcInterface);
    tsL2TP2->setObjectName("tsL2TP2");
    BuildL2TPPage(L2TP2, tsL2TP2, false);
    pcInterface->insertTab(6, tsL2TP2, "L2TP parameters");

    // textEdited reports typing, not setText or clear. ShowInterface can therefore empty the boxes
    // of the other types without losing data: showing a PPTP dial-up clears edPhoneNum, while its
    // Phone field stays.
    const auto text = [this](QLineEdit* edit, std::string TDialup::*field) {
        connect(edit, &QLineEdit::textEdited, this,
                [this, field](const QString& t) { Dialup()->*field = QStringToAnsi(t); });
    };
    text(edLogin, &TDialup::AuthName);
    text(edPassword, &TDialup::AuthKey);
    text(edService, &TDialup::PPPoEService);
    text(edPhoneNum, &TDialup::Phone);
    text(edInitString, &TDialup::DialString);
    text(L2TP.edSecret, &TDialup::L2TPSecret);
    text(L2TP2.edSecret, &TDialup::L2TPSecret);
    // The empty box reads as "..." and is stored as an empty string. The test of showing_ matters
    // because ShowInterface empties the box before it puts the address in.
    edModemIP->OnChange = [this](QObject*) {
        if (!showing_ && Dialup())
            Dialup()->ModemAddress = edModemIP->GetIpAddress() == "..." ? "" : edModemIP->GetIpAddress();
    };
    connect(cbType, &QComboBox::activated, this, [this] { TypeChanged(); });
    connect(cbStatus, &QComboBox::activated, this, [this] { StatusChosen(); });
    connect(cbIdentityState, &QCheckBox::clicked, this, [this](bool on) {
        Dialup()->State = on;
        DynamicDnsRule();
        Changed();
    });
    connect(cbDefaultRoute, &QCheckBox::clicked, this, [this](bool on) { Dialup()->DialDefault = on; });
    connect(rbOnDemand, &QRadioButton::clicked, this, [this] { Dialup()->DialMode = 1; });
    connect(rbPermanent, &QRadioButton::clicked, this, [this] { Dialup()->DialMode = 2; });
    connect(cbDialupRequestDNS, &QCheckBox::clicked, this, [this](bool on) {
        Dialup()->RequestDNS = on;
        Dialup()->SetRequestDNS(on);
    });
    connect(cbInterface, &QComboBox::activated, this,
            [this] { Dialup()->PPPoEInterface = QStringToAnsi(cbInterface->currentText()); });
    // Entry 0 leaves the rate free to type. A later entry locks the box and sets its text, and the
    // textChanged handler below then stores the value.
    connect(cbMaxThroughPut, &QComboBox::activated, this, [this](int index) {
        edMaxThroughPut->setEnabled(index == 0);
        if (index > 0)
            edMaxThroughPut->setText(QString::number(ThroughputPresets()[size_t(index)].Value));
    });
    // textChanged rather than textEdited, since presets set the text by code; that also makes the
    // test of showing_ necessary. An empty or unreadable text stores 0.
    connect(edMaxThroughPut, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (!showing_ && Dialup())
            Dialup()->MaxThroughPut = t.toLongLong();
    });
    // Both pages write to the same fields of the dial-up; which of them is visible depends on the
    // command version. The pointers go to members of the frame, so they stay valid for the
    // handlers.
    for (TL2TPPage* page : {&L2TP, &L2TP2}) {
        page->bLNS->OnClick = [this, page](QObject*) { ChooseHost(page->bLNS, Dialup()->L2TPServer); };
        page->bRouter->OnClick = [this, page](QObject*) { ChooseHost(page->bRouter, Dialup()->L2TPRouter); };
        connect(page->cbLNSInterface, &QComboBox::activated, this,
                [this, page] { Dialup()->L2TPInterface = QStringToAnsi(page->cbLNSInterface->currentText()); });
        connect(page->cbHiddenAVP, &QCheckBox::clicked, this, [this](bool on) {
            Dialup()->L2TPHiddenAVP = on;
            // The options switch the box of L2TP only: its secret is open while hidden AVP or
            // challenge authentication is ticked. The box of L2TP2 is enabled when built and stays
            // so.
            L2TP.edSecret->setEnabled(on || L2TP.cbChallengeAuth->isChecked());
        });
        connect(page->cbLengthBit, &QCheckBox::clicked, this, [this](bool on) { Dialup()->L2TPLengthBit = on; });
    }
    L2TP.bBackupLNS->OnClick = [this](QObject*) { ChooseHost(L2TP.bBackupLNS, Dialup()->L2TPBackupServer); };
    L2TP.bBackupRouter->OnClick = [this](QObject*) { ChooseHost(L2TP.bBackupRouter, Dialup()->L2TPBackupRouter); };
    connect(L2TP.cbBackupInterface, &QComboBox::activated, this,
            [this] { Dialup()->L2TPBackupInterface = QStringToAnsi(L2TP.cbBackupInterface->currentText()); });
    // clicked does not come from setChecked, so showing a dial-up cannot clear its backup fields.
    connect(L2TP.gbBackup, &QGroupBox::clicked, this, [this] { BackupClicked(); });
    connect(L2TP.cbChallengeAuth, &QCheckBox::clicked, this, [this](bool on) {
        Dialup()->L2TPChallengeAuth = on;
        L2TP.edSecret->setEnabled(on || L2TP.cbHiddenAVP->isChecked());
    });
    connect(L2TP.seRedialTimeout, &QSpinBox::valueChanged, this, [this](int v) {
        if (!showing_ && Dialup())
            Dialup()->L2TPRedialTimeout = v;
    });
    connect(L2TP.seRedialCount, &QSpinBox::valueChanged, this, [this](int v) {
        if (!showing_ && Dialup())
            Dialup()->L2TPMaxRedial = v;
    });
}

// Builds one of the two L2TP pages. With full it adds the backup server, challenge authentication
// and the redial counters; without it those members of page are not set, and ShowL2TP tests
// gbBackup and cbChallengeAuth before using them.
void TfrmDialupConfiguration::BuildL2TPPage(TL2TPPage& page, QWidget* tab, bool full)
{
    auto* layout = new QVBoxLayout(tab);
    page.Pages = new QTabWidget(tab);
    layout->addWidget(page.Pages);
    auto* general = new QWidget(page.Pages);
    general->setObjectName("tsL2TPGeneral");
    auto* generalLayout = new QVBoxLayout(general);
    generalLayout->addWidget(Info("labL2TPInfo", kL2TPInfo, general));
    // The controls come back through references to the pointers in page. The prefix makes the
    // names: "Backup" gives bBackupLNS, bBackupRouter and cbBackupInterface, an empty one bLNS,
    // bRouter and cbInterface.
    const auto server = [](QWidget* group, TZELObjectBtn*& lns, TZELObjectBtn*& router, QComboBox*& list,
                           const char* prefix) {
        auto* form = new QFormLayout(group);
        lns = ObjectButton((std::string("b") + prefix + "LNS").c_str(), group);
        router = ObjectButton((std::string("b") + prefix + "Router").c_str(), group);
        list = new QComboBox(group);
        list->setObjectName((std::string("cb") + prefix + "Interface").c_str());
        list->setMaximumWidth(220);
        form->addRow(Caption(group, "labLNS", "LNS:"), lns);
        form->addRow(Caption(group, "labRouter", "Router to access LNS:"), router);
        form->addRow(Caption(group, "labLNSInterface", "Interface to access LNS:"), list);
    };
    auto* main = new QGroupBox(full ? "Main LNS" : "", general);
    main->setObjectName("gbMain");
    server(main, page.bLNS, page.bRouter, page.cbLNSInterface, "");
    // The empty prefix gave this list the name cbInterface, which the PPPoE page already uses for
    // its own; the new name tells them apart.
    page.cbLNSInterface->setObjectName("cbLNSInterface");
    generalLayout->addWidget(main);
    if (full) {
        page.gbBackup = new QGroupBox("Backup LNS (optional)", general);
        page.gbBackup->setObjectName("gbBackup");
        page.gbBackup->setCheckable(true);
        page.gbBackup->setChecked(false);
        server(page.gbBackup, page.bBackupLNS, page.bBackupRouter, page.cbBackupInterface, "Backup");
        generalLayout->addWidget(page.gbBackup);
    }
    generalLayout->addStretch();
    page.Pages->addTab(general, "General");
    auto* advanced = new QWidget(page.Pages);
    advanced->setObjectName("tsL2TPAdvanced");
    auto* advancedLayout = new QVBoxLayout(advanced);
    advancedLayout->addWidget(Info("labSecretInfo", "The tunnel secret is used by authentication and sensible data security "
                                   "enforcement.\nYou must check at least one of this option to access the input "
                                   "field of the tunnel secret.",
                                   advanced));
    if (full) {
        page.cbChallengeAuth = NamedCheckBox("cbChallengeAuth", "Use challenge authentication to authenticate peer", advanced);
        advancedLayout->addWidget(page.cbChallengeAuth);
    }
    page.cbHiddenAVP = NamedCheckBox("cbHiddenAVP", "Enforce the security of sensible data (Hidden AVP)  (rfc2661)", advanced);
    advancedLayout->addWidget(page.cbHiddenAVP);
    auto* form = new QFormLayout;
    page.edSecret = Edit("edSecret", advanced, true);
    page.edSecret->setEnabled(!full);
    form->addRow(Caption(advanced, "labSecret", "Tunnel secret:"), page.edSecret);
    if (full) {
        page.seRedialTimeout = Counter("seRedialTimeout", advanced);
        page.seRedialTimeout->setSuffix(" seconds");
        page.seRedialCount = Counter("seRedialCount", advanced);
        form->addRow(Caption(advanced, "labRedialTimeout", "Redial timeout:"), page.seRedialTimeout);
        form->addRow(Caption(advanced, "labRedialCount", "Redial count:"), page.seRedialCount);
    }
    advancedLayout->addLayout(form);
    page.cbLengthBit = NamedCheckBox("cbLengthBit", "Use the length bit in L2TP packets (rfc2661)", advanced);
    advancedLayout->addWidget(page.cbLengthBit);
    advancedLayout->addStretch();
    page.Pages->addTab(advanced, "Advanced");
}

// Null when no dial-up is shown. The cast is valid because SetInterface takes nothing but a
// TDialup.
TDialup* TfrmDialupConfiguration::Dialup() const
{
    return static_cast<TDialup*>(interface_);
}

// Command versions above 5 keep the status in the flag State; up to 5 it is the text DialStatus.
// Needs the session given to Init.
bool TfrmDialupConfiguration::NewerStatus() const
{
    return session_->GetCommandVersion() > 5;
}

// DialStatus holds "On" when it comes from the status box and is compared with "on" here, so the
// comparison has to go through SameText and not ==. The dial-up must not be null.
bool TfrmDialupConfiguration::Active() const
{
    return NewerStatus() ? Dialup()->State : SameText(Dialup()->DialStatus, "on");
}

void TfrmDialupConfiguration::Init(TFirewallSession* session, TDDNSConfigList* clients, TChange change)
{
    TfrmInterfaceConfiguration::Init(session, clients, std::move(change));
    // Emptied first so that a second Init does not double the entries. An entry has the same index
    // as its preset in ThroughputPresets(), which the handler of the box relies on.
    cbMaxThroughPut->clear();
    for (const TThroughputPreset& preset : ThroughputPresets())
        cbMaxThroughPut->addItem(TranslatedText(preset.Label));
    cbType->clear();
    // The list starts at dtPPPoE, so a type is its index plus 1, as TypeChanged computes it. Below
    // command version 5 it ends at dtPPP, and L2TP cannot be chosen.
    const int types = session->GetCommandVersion() < 5 ? dtPPP : dtL2TP;
    for (int type = dtPPPoE; type <= types; ++type)
        cbType->addItem(AnsiToQString(std::string(DialTypeWords[size_t(type)])));
    cbStatus->setVisible(!NewerStatus());
    cbIdentityState->setVisible(NewerStatus());
    SetPageVisible(tsAddress, false);
    SetPageVisible(tsDHCP, false);
}

void TfrmDialupConfiguration::SetInterface(TDialup* dialup)
{
    SetInterfaceShown(dialup);
}

// Lists the Ethernet interfaces and VLANs whose addressing is complete, by name. Clearing drops
// the former choice, so a caller has to select an entry afterwards.
void TfrmDialupConfiguration::FillInterfaceList(QComboBox* list) const
{
    list->clear();
    const TInterfaces& all = session_->GetNetworkConfig().Interfaces();
    for (int i = 0; i < all.GetCount(); ++i) {
        const TInterface* item = all.GetInterface(i);
        if ((item->Kind == ikEthernet || item->Kind == ikVLan) && item->IsAddressingComplete())
            list->addItem(AnsiToQString(item->Name));
    }
}

void TfrmDialupConfiguration::ShowInterface()
{
    TfrmInterfaceConfiguration::ShowInterface();
    TDialup* d = Dialup();
    if (!d)
        return;
    showing_ = true;
    SetPageVisible(tsAddress, false);
    SetPageVisible(tsDHCP, false);
    if (NewerStatus())
        cbIdentityState->setChecked(d->State);
    else
        cbStatus->setCurrentIndex(DialupStatusToComboboxIndex(d->DialStatus));
    gbDynamicDns->setVisible(d->DialType != dtL2TP);
    edLogin->setText(AnsiToQString(d->AuthName));
    edPassword->setText(AnsiToQString(d->AuthKey));
    // A type of 5 or more falls back to word 0. A type the list does not hold, such as L2TP below
    // command version 5, leaves the box empty at index -1.
    cbType->setCurrentIndex(
        cbType->findText(AnsiToQString(std::string(DialTypeWords[d->DialType < 5 ? d->DialType : 0]))));
    const int preset = ThroughputPresetIndex(d->MaxThroughPut);
    cbMaxThroughPut->setCurrentIndex(preset);
    edMaxThroughPut->setText(QString::number(d->MaxThroughPut));
    // Preset 0 stands for a rate typed by hand, so the number can be edited only then.
    edMaxThroughPut->setEnabled(preset == 0);
    cbDefaultRoute->setVisible(!NewerStatus());
    cbDefaultRoute->setChecked(d->DialDefault);
    cbDialupRequestDNS->setChecked(d->RequestDNS);
    cbDialupRequestDNS->setVisible(session_->GetCommandVersion() > 2);
    // Must run with showing_ set: with L2TP missing from the list the box is at -1, and the type
    // would otherwise be overwritten with -1 + 1 = 0.
    TypeChanged();
    ShowMode();
    FillInterfaceList(cbInterface);
    edService->clear();
    edModemIP->SetIpAddress("");
    edPhoneNum->clear();
    edInitString->clear();
    switch (d->DialType) {
    case dtPPPoE:
        // An interface that is not listed gives -1 and an empty box; PPPoEInterface itself is
        // kept, since activated is sent for choices of the user only.
        cbInterface->setCurrentIndex(cbInterface->findText(AnsiToQString(d->PPPoEInterface)));
        edService->setText(AnsiToQString(d->PPPoEService));
        break;
    case dtPPTP:
        if (IsValidIPAddress(d->ModemAddress))
            edModemIP->SetIpAddress(d->ModemAddress);
        break;
    case dtPPP:
        edPhoneNum->setText(AnsiToQString(d->Phone));
        edInitString->setText(AnsiToQString(d->DialString));
        break;
    case dtL2TP:
        ShowL2TP(session_->GetCommandVersion() > 6 ? L2TP2 : L2TP);
        break;
    default:
        break;
    }
    showing_ = false;
}

// A backup dial-up has its mode locked. A DialMode other than 1 shows as Permanent, and setChecked
// sends no clicked, so the stored value stays as it was.
void TfrmDialupConfiguration::ShowMode()
{
    const bool backup = SameText(Dialup()->DialStatus, "backup");
    gbMode->setEnabled(!backup);
    (Dialup()->DialMode == 1 ? rbOnDemand : rbPermanent)->setChecked(true);
}

// A name that matches no host object is still shown, as the caption of a button without object;
// with an empty name or a host found, the default caption is the usual prompt.
void TfrmDialupConfiguration::ShowHost(TZELObjectBtn* button, const std::string& name)
{
    TFWObjectV2* host =
        name.empty() ? nullptr : session_->GetObjectList().FindObjectOfKinds(name, KindSet({fwoHOST}));
    button->SetDefaultCaption(name.empty() || host ? CommonText("<Choose object>") : name);
    button->SetObject(host);
}

// Shows the servers and how they are reached: router and interface are not read from the dial-up
// but looked up in the static routes, and what is found is written into its fields.
void TfrmDialupConfiguration::ShowL2TP(TL2TPPage& page)
{
    TDialup& d = *Dialup();
    const auto server = [&](TZELObjectBtn* lns, TZELObjectBtn* router, QComboBox* list, const std::string& name,
                            std::string& routerField, std::string& interfaceField) {
        FillInterfaceList(list);
        // The first interface is the starting choice, and interfaceField takes it unless a route
        // below names another; with no interface to offer it becomes empty.
        list->setCurrentIndex(list->count() ? 0 : -1);
        ShowHost(lns, name);
        ShowHost(router, {});
        interfaceField = QStringToAnsi(list->currentText());
        const TStaticRouteList& routes = session_->GetNetworkConfig().Routing.Routes;
        for (int i = 0; !name.empty() && i < routes.Count(); ++i) {
            const TStaticRoute& route = *routes.GetItem(i);
            // The first route whose destination is the server decides. With a server lns1 and a
            // route to lns1 through gw1 on interface out, the router becomes gw1 and the list
            // moves to out, if it holds that interface.
            if (!SameText(route.Remote, name))
                continue;
            ShowHost(router, route.Gateway);
            routerField = router->Object() ? router->Object()->GetDisplayName() : route.Gateway;
            if (const int at = list->findText(AnsiToQString(route.Interface)); at >= 0)
                list->setCurrentIndex(at);
            interfaceField = QStringToAnsi(list->currentText());
            break;
        }
    };
    server(page.bLNS, page.bRouter, page.cbLNSInterface, d.L2TPServer, d.L2TPRouter, d.L2TPInterface);
    if (page.gbBackup) {
        server(page.bBackupLNS, page.bBackupRouter, page.cbBackupInterface, d.L2TPBackupServer, d.L2TPBackupRouter,
               d.L2TPBackupInterface);
        page.gbBackup->setChecked(!d.L2TPBackupServer.empty());
    }
    page.edSecret->setText(AnsiToQString(d.L2TPSecret));
    page.cbHiddenAVP->setChecked(d.L2TPHiddenAVP);
    page.cbLengthBit->setChecked(d.L2TPLengthBit);
    if (page.cbChallengeAuth) {
        // As showing_ is set, a value cut to the range of the box is not stored: a timeout of
        // 12000 shows as 9999 and stays 12000 in the dial-up.
        page.seRedialTimeout->setValue(d.L2TPRedialTimeout);
        page.seRedialCount->setValue(d.L2TPMaxRedial);
        page.cbChallengeAuth->setChecked(d.L2TPChallengeAuth);
        page.edSecret->setEnabled(d.L2TPHiddenAVP || d.L2TPChallengeAuth);
    }
}

// Runs both for a choice of the user and from ShowInterface. Only the former stores the type; the
// fields of the type left behind stay in the dial-up.
void TfrmDialupConfiguration::TypeChanged()
{
    const int index = cbType->currentIndex();
    TDialup& d = *Dialup();
    if (!showing_)
        d.DialType = uint8_t(index + 1);
    const uint8_t type = showing_ ? d.DialType : uint8_t(index + 1);
    SetPageVisible(tsPPPoE, type == dtPPPoE);
    SetPageVisible(tsPPTP, type == dtPPTP);
    SetPageVisible(tsPPP, type == dtPPP);
    const bool newerL2TP = session_->GetCommandVersion() > 6;
    // Command version 6 gets the full page tsL2TP, version 7 the shorter tsL2TP2; ShowInterface
    // picks the page to fill by the same limit.
    SetPageVisible(tsL2TP, type == dtL2TP && !newerL2TP);
    SetPageVisible(tsL2TP2, type == dtL2TP && newerL2TP);
    gbDynamicDns->setVisible(type != dtL2TP);
}

// Unless the session has HADialup set, turning a dial-up on asks before turning the others off:
// with A on and B set to On, yes sets A to off, no gives B its former status back. Nothing is
// asked when no other is on.
void TfrmDialupConfiguration::StatusChosen()
{
    TDialup& d = *Dialup();
    const std::string previous = d.DialStatus;
    d.DialStatus = ComboboxIndexToDialupStatus(cbStatus->currentIndex());
    if (SameText(d.DialStatus, "on") && !session_->Properties.HADialup) {
        TDialupList& dialups = session_->GetNetworkConfig().Interfaces().Dialups;
        const TDialup* other = nullptr;
        for (int i = 0; i < dialups.Count() && !other; ++i) {
            auto* item = static_cast<TDialup*>(dialups.GetItem(i));
            if (item != &d && SameText(item->DialStatus, "on"))
                other = item;
        }
        if (other) {
            const std::string question =
                GlobalTranslationContainer().GetMessageFmt(1229, {other->Name});
            if (ZelConfirm(question, kMessageWarning)) {
                for (int i = 0; i < dialups.Count(); ++i) {
                    auto* item = static_cast<TDialup*>(dialups.GetItem(i));
                    if (item != &d && SameText(item->DialStatus, "on"))
                        item->DialStatus = "off";
                }
            } else {
                d.DialStatus = previous;
                // A former status that is none of the three leaves the box empty. setCurrentIndex
                // sends no activated, so this does not start the method again.
                cbStatus->setCurrentIndex(DialupStatusToComboboxIndex(previous));
            }
        }
    }
    DynamicDnsRule();
    gbMode->setEnabled(!SameText(d.DialStatus, "backup"));
    Changed();
}

// An active dial-up gives up its dynamic DNS client when IsDynamicDnsClientUsed reports it taken;
// an inactive one keeps it.
void TfrmDialupConfiguration::DynamicDnsRule()
{
    TDialup& d = *Dialup();
    if (Active() && !d.DynamicDNS.empty() && IsDynamicDnsClientUsed(d.DynamicDNS))
        d.DynamicDNS.clear();
    FillDynamicDnsClients();
    // The list has just been refilled, so the choice is set again; no client, or one not in the
    // list, selects entry 0.
    const int index = d.DynamicDNS.empty() ? -1 : cbDynamicDns->findData(AnsiToQString(d.DynamicDNS));
    cbDynamicDns->setCurrentIndex(index < 0 ? 0 : index);
}

// Unticking empties the three fields but leaves the buttons and the list as they are, so ticking
// again takes the values back from them. A button without object gives an empty name.
void TfrmDialupConfiguration::BackupClicked()
{
    TDialup& d = *Dialup();
    const bool on = L2TP.gbBackup->isChecked();
    if (!on) {
        d.L2TPBackupServer.clear();
        d.L2TPBackupRouter.clear();
        d.L2TPBackupInterface.clear();
        return;
    }
    d.L2TPBackupServer = L2TP.bBackupLNS->Object() ? L2TP.bBackupLNS->Object()->GetDisplayName() : std::string();
    d.L2TPBackupRouter =
        L2TP.bBackupRouter->Object() ? L2TP.bBackupRouter->Object()->GetDisplayName() : std::string();
    d.L2TPBackupInterface = QStringToAnsi(L2TP.cbBackupInterface->currentText());
}

// Cancelling or choosing nothing leaves button and field as they were. Otherwise the first object
// chosen is taken, and the field receives its display name, not the object.
void TfrmDialupConfiguration::ChooseHost(TZELObjectBtn* button, std::string& field)
{
    TFWObjectV2Select request(skHosts, 0, 0, ssLocal | ssGlobal);
    if (TFWObjectV2* current = button->Object())
        request.AddObject(current);
    if (!SelectObjects(request) || request.Objects.empty())
        return;
    // ShowHost may have put an unknown name in the default caption, so the prompt is restored.
    button->SetDefaultCaption(CommonText("<Choose object>"));
    button->SetObject(request.Objects.front());
    field = request.Objects.front()->GetDisplayName();
}
