/*
 * Builds the setting pages for Ethernet, VLAN and Wi-Fi interfaces and keeps them in step with the
 * interface object being shown. A shared frame holds the pages common to the three kinds. Each
 * kind adds its own controls in its constructor, fills them in ShowKind and, where it has them,
 * lends the shared code pointers to its own fields. Init has to run before ShowInterface, because
 * it fills the lists in which ShowInterface selects rows. After that, edits go straight from the
 * signal handlers into the interface, and Validate checks the controls from the general pages down
 * to the specific ones.
 */
#include "firewall/modules/Network/src/frLanConfiguration.h"

#include "firewall/modules/Network/src/WizardControlsV5.h"
#include "firewall/modules/Network/src/frBridgeConfiguration.h"
#include "firewall/modules/src/OFirewallSession.h"
#include "firewall/modules/src/model/OFWObjectCmd.h"
#include "firewall/modules/src/network/OEthernet.h"
#include "firewall/modules/src/network/ONetwork.h"
#include "firewall/modules/src/network/OVLan.h"
#include "firewall/modules/src/network/OWifi.h"

#include "compo/ZELIPEdit.h"
#include "compo/ZelControls.h"
#include "compo/ZelMessageDlg.h"

#include "commonlib/AnsiText.h"
#include "commonlib/ZelString.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

using WizardControlsV5::Caption;

// The highest MTU a VLAN can have without a message: 1496 passes silently, 1497 brings the warning
// in eventFilter.
constexpr int kVlanMtuWarning = 1496;

// The integer of a digits edit; fallback when it holds none.
int IntegerOf(const QLineEdit* edit, int fallback)
{
    // toInt reports failure for an empty text and for digits too large for an int, so both yield
    // the fallback. Callers choose it by purpose: 1500 while the model is being edited, 0 in the
    // checks, where it must count as invalid.
    bool number = false;
    const int value = edit->text().toInt(&number);
    return number ? value : fallback;
}

} // namespace

// The position in this table is also the row in cbMaxThroughPut, so the order matters and
// "<Customize>" must stay first: row 0 is tested by number elsewhere. Values are bits per second
// with a kilobit of 1024 and a megabit of 1000 such kilobits: 56Kb/s is 56 * 1024 = 57344, 10Mb/s
// is 10 * 1000 * 1024 = 10240000.
const std::vector<TThroughputPreset>& ThroughputPresets()
{
    static const std::vector<TThroughputPreset> presets = {
        {"<Customize>", -1},      {"<Auto>", 0},          {"56Kb/s modem", 57344},    {"ISDN 1B", 65536},
        {"ISDN 2B", 131072},      {"10Mb/s", 10240000},   {"100Mb/s", 102400000},     {"1Gb/s", 1024000000},
        {"T1", 1536000},          {"T2", 6144000},        {"T3", 46080000},           {"E1", 2048000},
        {"E2", 8192000},          {"E3", 34816000},       {"E4", 143360000},          {"ATM 155", 158720000},
        {"ATM 622", 636928000},   {"xDSL 512", 524288},   {"xDSL 1024", 1048576},
    };
    return presets;
}

// Only an exact match selects a preset: 1536000 gives row 8 (T1), while 10000000 is not the
// table's 10Mb/s and gives row 0. Row 0 therefore means "show the number and let it be edited".
int ThroughputPresetIndex(int64_t value)
{
    const std::vector<TThroughputPreset>& presets = ThroughputPresets();
    for (size_t i = 0; i < presets.size(); ++i)
        if (presets[i].Value == value)
            return int(i);
    return 0;
}

// The position of a text is the number stored in the Media field of an Ethernet interface, so
// inserting or reordering entries would change the meaning of stored values.
std::vector<std::string> EthernetMediaTexts()
{
    return {Message(76),       "10Mb Half duplex", "10Mb Full duplex", "100Mb Half duplex",
            "100Mb Full duplex", "1Gb Half duplex", "1Gb Full duplex"};
}

// Rebuilds the type list, whose row number is what the interface stores as Type. The third type is
// offered to protected interfaces only. The old row is kept if it still exists: with row 2
// selected, turning to an unprotected interface leaves two rows, so the selection falls back to 0.
int FillInterfaceTypes(QComboBox* types, bool protectedInterface)
{
    // Read before clear(), which resets the current index to -1.
    const int previous = types->currentIndex();
    types->clear();
    types->addItem(AnsiToQString(Message(89)));
    types->addItem(AnsiToQString(Message(90)));
    if (protectedInterface)
        types->addItem(AnsiToQString(Message(91)));
    const int index = previous >= 0 && previous < types->count() ? previous : 0;
    types->setCurrentIndex(index);
    return index;
}

// ---- The frame every bridge member shares

TfrmBridgeMemberConfiguration::TfrmBridgeMemberConfiguration(bool withMac, QWidget* parent)
    : TfrmInterfaceConfiguration(parent)
{
    // The pages go in at positions 1 and 2, directly after the first page of the base frame. The
    // Wi-Fi frame counts on this when it inserts its own page at 3.
    tsParameters = new QWidget(pcInterface);
    tsParameters->setObjectName("tsParameters");
    auto* parameters = new QVBoxLayout(tsParameters);
    parametersForm_ = new QFormLayout;
    cbState = NamedCheckBox("cbState", "Enabled", tsParameters);
    parametersForm_->addRow(cbState);
    edMTU = DigitsEdit("edMTU", tsParameters);
    parametersForm_->addRow(Caption(tsParameters, "labMTU", "MTU:"), edMTU);
    cbDHCP = NamedCheckBox("cbDHCP", "DHCP", tsParameters);
    cbExternal = NamedCheckBox("cbExternal", "External", tsParameters);
    cbPrivate = NamedCheckBox("cbPrivate", "Private", tsParameters);
    auto* flags = new QHBoxLayout;
    for (QCheckBox* box : {cbDHCP, cbExternal, cbPrivate})
        flags->addWidget(box);
    flags->addStretch();
    parametersForm_->addRow(flags);
    parameters->addLayout(parametersForm_);
    auto* characteristics = new QGroupBox(" Characteristics ", tsParameters);
    characteristics->setObjectName("gbCharacteristics");
    auto* characteristicsForm = new QFormLayout(characteristics);
    cbType = new QComboBox(characteristics);
    cbType->setObjectName("cbType");
    cbType->setMaximumWidth(220);
    characteristicsForm->addRow(Caption(characteristics, "labType", "Type:"), cbType);
    auto* throughput = new QHBoxLayout;
    edMaxThroughPut = DigitsEdit("edMaxThroughPut", characteristics);
    edMaxThroughPut->setMaximumWidth(120);
    throughput->addWidget(edMaxThroughPut);
    throughput->addWidget(Caption(characteristics, "labThroughPutUnit", "bits/s"));
    cbMaxThroughPut = new QComboBox(characteristics);
    cbMaxThroughPut->setObjectName("cbMaxThroughPut");
    throughput->addWidget(cbMaxThroughPut, 1);
    characteristicsForm->addRow(Caption(characteristics, "labMaxThroughPut", "Informational Throughput :"), throughput);
    parameters->addWidget(characteristics);
    parameters->addStretch();
    pcInterface->insertTab(1, tsParameters, "Parameters");

    tsRouting = new QWidget(pcInterface);
    tsRouting->setObjectName("tsRouting");
    auto* routing = new QVBoxLayout(tsRouting);
    gbPassthrough = new QGroupBox(" Passthrough ", tsRouting);
    gbPassthrough->setObjectName("gbPassthrough");
    auto* passthrough = new QHBoxLayout(gbPassthrough);
    cbForwardIPX = NamedCheckBox("cbForwardIPX", "IPX", gbPassthrough);
    cbForwardNetbios = NamedCheckBox("cbForwardNetbios", "Netbios", gbPassthrough);
    cbForwardATalk = NamedCheckBox("cbForwardATalk", "AppleTalk", gbPassthrough);
    cbForwardPPPoE = NamedCheckBox("cbForwardPPPoE", "PPPoE", gbPassthrough);
    cbForwardIPv6 = NamedCheckBox("cbForwardIPv6", "IPv6", gbPassthrough);
    for (QCheckBox* box : {cbForwardIPX, cbForwardNetbios, cbForwardATalk, cbForwardPPPoE, cbForwardIPv6})
        passthrough->addWidget(box);
    routing->addWidget(gbPassthrough);
    auto* routes = new QGroupBox(" Routing ", tsRouting);
    routes->setObjectName("gbRouting");
    auto* routesForm = new QFormLayout(routes);
    cbFastRoute = NamedCheckBox("cbFastRoute", "Preserve initial routing", routes);
    routesForm->addRow(cbFastRoute);
    lblGateway = Caption(routes, "lblGateway", "Gateway:");
    edGateway = new TZELIPEdit(routes);
    edGateway->setObjectName("edGateway");
    edGateway->setFixedWidth(170);
    routesForm->addRow(lblGateway, edGateway);
    // The VLAN frame passes false and gets neither this box nor the MAC address page, which is why
    // later code tests both pointers before use.
    if (withMac) {
        cbKeepVlans = NamedCheckBox("cbKeepVlans", "Keep VLans", routes);
        routesForm->addRow(cbKeepVlans);
    }
    routing->addWidget(routes);
    routing->addStretch();
    pcInterface->insertTab(2, tsRouting, "Routing");
    if (withMac) {
        tsMacAddress = new TMacAddressPage(pcInterface);
        pcInterface->addTab(tsMacAddress, "Mac address");
    }

    // clicked is not emitted by setChecked, so filling the check boxes in ShowInterface does not
    // run these handlers. The same holds for activated on the combo boxes.
    connect(cbState, &QCheckBox::clicked, this, [this](bool on) {
        Member()->State = on;
        Changed();
    });
    // textChanged also fires when ShowInterface sets the text, hence the showing_ test. While the
    // edit is empty the interface holds 1500, but Validate reads the edit itself and refuses the
    // empty text outside a bridge.
    connect(edMTU, &QLineEdit::textChanged, this, [this] {
        if (!showing_ && Member())
            Member()->MTU = IntegerOf(edMTU, 1500);
    });
    // In a bridge the address and DHCP pages stay as they are and no question about a dynamic DNS
    // client is asked.
    connect(cbDHCP, &QCheckBox::clicked, this, [this] { SwitchDhcp(cbDHCP, !InBridge(), !InBridge()); });
    connect(cbExternal, &QCheckBox::clicked, this, [this] { ExternalClicked(true); });
    connect(cbType, &QComboBox::activated, this, [this](int index) { Member()->Type = uint8_t(index); });
    connect(cbMaxThroughPut, &QComboBox::activated, this, [this] { ThroughputChosen(); });
    // Receives typed numbers as well as those ThroughputChosen puts into the edit. A text that
    // does not convert, such as an empty one, is stored as 0, the value of "<Auto>".
    connect(edMaxThroughPut, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (!showing_ && Member())
            Member()->MaxThroughPut = text.toLongLong();
    });
    const std::pair<QCheckBox*, bool TInterface::*> forwards[] = {
        {cbForwardIPX, &TInterface::ForwardIPX},       {cbForwardNetbios, &TInterface::ForwardNetBios},
        {cbForwardATalk, &TInterface::ForwardAppleTalk}, {cbForwardPPPoE, &TInterface::ForwardPPPoE},
        {cbForwardIPv6, &TInterface::ForwardIPv6}};
    // The init-capture copies the member pointer because C++17 does not let a lambda capture a
    // structured binding directly.
    for (const auto& [box, field] : forwards)
        connect(box, &QCheckBox::clicked, this, [this, field = field](bool on) { Member()->*field = on; });
    connect(cbPrivate, &QCheckBox::clicked, this, [this](bool on) { Member()->Private = on; });
    connect(cbFastRoute, &QCheckBox::clicked, this, [this] { FastRouteClicked(true); });
    if (cbKeepVlans)
        connect(cbKeepVlans, &QCheckBox::clicked, this, [this](bool on) {
            if (bool* field = KeepVLanField())
                *field = on;
        });
    // "..." is what the edit returns when all four parts are blank, and it clears the gateway. Any
    // other text that is not a valid address leaves the last stored gateway in place, and Validate
    // then refuses it.
    edGateway->OnChange = [this](QObject*) {
        if (showing_ || !Member())
            return;
        const std::string address = edGateway->GetIpAddress();
        if (IsValidIPAddress(address))
            Member()->Gateway = address;
        else if (address == "...")
            Member()->Gateway.clear();
    };
}

// The cast relies on the typed SetInterface methods, which let in only Ethernet, VLAN and Wi-Fi
// interfaces. With no interface set the result is null.
TBridgeMember* TfrmBridgeMemberConfiguration::Member() const
{
    return static_cast<TBridgeMember*>(interface_);
}

bool TfrmBridgeMemberConfiguration::InBridge() const
{
    return Member() && Member()->IsBridgeMember();
}

// The base runs first because it attaches the translator that TranslatedText needs for the preset
// labels. Lists are cleared before filling, so a second call does not double them. cbMedia exists
// in the Ethernet frame only, and the "Keep VLans" box is shown from command version 3 on.
void TfrmBridgeMemberConfiguration::Init(TFirewallSession* session, TDDNSConfigList* clients, TChange change)
{
    TfrmInterfaceConfiguration::Init(session, clients, std::move(change));
    cbMaxThroughPut->clear();
    for (const TThroughputPreset& preset : ThroughputPresets())
        cbMaxThroughPut->addItem(TranslatedText(preset.Label));
    if (cbMedia) {
        cbMedia->clear();
        for (const std::string& text : EthernetMediaTexts())
            cbMedia->addItem(AnsiToQString(text));
    }
    if (cbKeepVlans)
        cbKeepVlans->setVisible(session->GetCommandVersion() > 2);
}

// Applies the External box: external means not protected, and an unprotected interface cannot be
// private, so Private is cleared in the box and in the interface. When a click shortens the type
// list, a Type of 2 becomes 0.
void TfrmBridgeMemberConfiguration::ExternalClicked(bool byUser)
{
    TBridgeMember& member = *Member();
    member.Protected = !cbExternal->isChecked();
    cbPrivate->setEnabled(member.Protected);
    if (!member.Protected) {
        cbPrivate->setChecked(false);
        member.Private = false;
    }
    const int index = FillInterfaceTypes(cbType, member.Protected);
    // During display the list still carries the row of the interface shown before, so it must not
    // be written to Type. ShowInterface selects the proper row afterwards.
    if (!byUser)
        return;
    member.Type = uint8_t(index);
    Changed();
}

// Preserved routing and a gateway exclude each other. Switching it on by hand erases the gateway,
// and switching it off by hand drops "Keep VLans", which is available only with preserved routing
// inside a bridge. A call with false adjusts the enabled states and leaves the interface's values
// alone.
void TfrmBridgeMemberConfiguration::FastRouteClicked(bool userClick)
{
    const bool on = cbFastRoute->isChecked();
    lblGateway->setEnabled(!on);
    edGateway->setEnabled(!on);
    if (userClick) {
        Member()->FastRoute = on;
        if (on) {
            edGateway->SetIpAddress("");
            Member()->Gateway.clear();
        }
        if (cbKeepVlans && !on) {
            cbKeepVlans->setChecked(false);
            if (bool* field = KeepVLanField())
                *field = false;
        }
    }
    if (cbKeepVlans)
        cbKeepVlans->setEnabled(on && InBridge());
}

// A preset reaches the interface by way of the edit: setText fires textChanged, whose handler
// stores the number. Row 0 only unlocks the edit and keeps its number, so the -1 of "<Customize>"
// is never stored from here.
void TfrmBridgeMemberConfiguration::ThroughputChosen()
{
    const int index = cbMaxThroughPut->currentIndex();
    edMaxThroughPut->setEnabled(index == 0);
    if (index > 0)
        edMaxThroughPut->setText(QString::number(ThroughputPresets()[size_t(index)].Value));
}

void TfrmBridgeMemberConfiguration::ShowInterface()
{
    TfrmInterfaceConfiguration::ShowInterface();
    TBridgeMember* member = Member();
    if (!member)
        return;
    // Raised until every control is filled, so that handlers testing it do not write half-loaded
    // values back into the interface.
    showing_ = true;
    const bool inBridge = member->IsBridgeMember();
    gbDynamicDns->setVisible(!inBridge);
    cbState->setChecked(member->State);
    edMTU->setText(QString::number(member->MTU));
    cbDHCP->setChecked(member->IsDHCP());
    // No question is asked, since showing an interface is not a decision by the user.
    SwitchDhcp(cbDHCP, !inBridge, false);
    if (inBridge) {
        // A bridge member takes its addressing from the bridge.
        SetPageVisible(tsAddress, false);
        SetPageVisible(tsDHCP, false);
    }
    // The box must be set before ExternalClicked, which derives Protected from it; in the other
    // order the state of the previously shown interface would be written into this one.
    cbExternal->setChecked(!member->Protected);
    ExternalClicked(false);
    // Must follow ExternalClicked, which rebuilds the list. A Type without a row is displayed as
    // row 0, and the stored value stays.
    cbType->setCurrentIndex(member->Type < cbType->count() ? member->Type : 0);
    cbPrivate->setChecked(member->Private);
    const int preset = ThroughputPresetIndex(member->MaxThroughPut);
    cbMaxThroughPut->setCurrentIndex(preset);
    edMaxThroughPut->setText(QString::number(member->MaxThroughPut));
    edMaxThroughPut->setEnabled(preset == 0);
    cbForwardIPX->setChecked(member->ForwardIPX);
    cbForwardNetbios->setChecked(member->ForwardNetBios);
    cbForwardATalk->setChecked(member->ForwardAppleTalk);
    cbForwardPPPoE->setChecked(member->ForwardPPPoE);
    cbForwardIPv6->setChecked(member->ForwardIPv6);
    cbDHCP->setEnabled(!inBridge);
    edMTU->setEnabled(!inBridge);
    gbPassthrough->setEnabled(inBridge);
    cbFastRoute->setEnabled(inBridge);
    // Outside a bridge the box appears unticked whatever FastRoute holds, and the field itself is
    // not changed. FastRouteClicked reads the box, so it comes next.
    cbFastRoute->setChecked(inBridge && member->FastRoute);
    FastRouteClicked(false);
    if (cbKeepVlans)
        cbKeepVlans->setChecked(KeepVLanField() && *KeepVLanField());
    edGateway->SetIpAddress(member->Gateway);
    if (tsMacAddress) {
        SetPageVisible(tsMacAddress, !inBridge);
        tsMacAddress->Show(MacAddressField());
    }
    // Runs after the null test above, so the implementations can use interface_ without checking
    // it.
    ShowKind();
    showing_ = false;
}

// Base faults come first, so the user sees one message at a time.
bool TfrmBridgeMemberConfiguration::Validate()
{
    if (!TfrmInterfaceConfiguration::Validate())
        return false;
    // The MTU of a bridge member is not checked, as its edit is disabled. Elsewhere an empty edit
    // counts as 0 and is refused.
    if (!InBridge() && IntegerOf(edMTU, 0) <= 0)
        return Fault(tsParameters, 94, edMTU);
    // A wholly blank gateway ("...") is allowed; a partly filled one is not.
    const std::string gateway = edGateway->GetIpAddress();
    if (gateway != "..." && !IsValidIPAddress(gateway))
        return Fault(tsRouting, 95, edGateway);
    return true;
}

// ---- Ethernet

TfrmEthernetConfiguration::TfrmEthernetConfiguration(QWidget* parent)
    : TfrmBridgeMemberConfiguration(true, parent)
{
    setObjectName("frmEthernetConfiguration");
    cbMedia = new QComboBox(tsParameters);
    cbMedia->setObjectName("cbMedia");
    cbMedia->setMaximumWidth(220);
    ParametersForm()->addRow(Caption(tsParameters, "labMedia", "Media:"), cbMedia);
    connect(cbMedia, &QComboBox::activated, this,
            [this](int index) { static_cast<TEthernet*>(interface_)->Media = index; });
}

// Accepting only this type is what makes the casts of interface_ in this frame valid.
void TfrmEthernetConfiguration::SetInterface(TEthernet* ethernet)
{
    SetInterfaceShown(ethernet);
}

void TfrmEthernetConfiguration::ShowKind()
{
    auto* ethernet = static_cast<TEthernet*>(interface_);
    // Devices are displayed counting from 1: number 0 appears as 1. Negative numbers are raised to
    // -1 first and appear as 0.
    lblDeviceNumber->setText(QString::number(std::max(ethernet->IdentifierNumber(), -1) + 1));
    cbMedia->setCurrentIndex(ethernet->Media);
}

// Lends the shared frame the address of the field inside the interface, so it can read and clear
// it without knowing the kind. The pointer is good only as long as that interface exists, so it is
// fetched anew for each use.
bool* TfrmEthernetConfiguration::KeepVLanField()
{
    return interface_ ? &static_cast<TEthernet*>(interface_)->KeepVLan : nullptr;
}

std::string* TfrmEthernetConfiguration::MacAddressField()
{
    return interface_ ? &static_cast<TEthernet*>(interface_)->MacAddress : nullptr;
}

// ---- VLAN

TfrmVLanConfiguration::TfrmVLanConfiguration(QWidget* parent)
    : TfrmBridgeMemberConfiguration(false, parent)
{
    setObjectName("frmVLanConfiguration");
    edTag = DigitsEdit("edTag", tsParameters);
    ParametersForm()->addRow(Caption(tsParameters, "labTag", "Tag :"), edTag);
    cbInterface = new QComboBox(tsParameters);
    cbInterface->setObjectName("cbInterface");
    cbInterface->setMaximumWidth(220);
    ParametersForm()->addRow(Caption(tsParameters, "labInterface", "Interface :"), cbInterface);
    // Lets eventFilter notice when the user leaves the MTU edit.
    edMTU->installEventFilter(this);
    connect(edTag, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (interface_)
            static_cast<TVLan*>(interface_)->Tag = QStringToAnsi(text);
    });
    // The chosen parent is looked up by name at the moment of choice, so the listed names have to
    // match those in the network configuration.
    connect(cbInterface, &QComboBox::activated, this, [this] {
        static_cast<TVLan*>(interface_)->Physical =
            session_->GetNetworkConfig().Interfaces().FindEthernetByName(QStringToAnsi(cbInterface->currentText()));
    });
}

// The Ethernet names are copied into the list here and nowhere else; an interface added or renamed
// later appears only after another Init.
void TfrmVLanConfiguration::Init(TFirewallSession* session, TDDNSConfigList* clients, TChange change)
{
    TfrmBridgeMemberConfiguration::Init(session, clients, std::move(change));
    cbInterface->clear();
    const TEthernetList& ethernets = session->GetNetworkConfig().Interfaces().Ethernets;
    for (int i = 0; i < ethernets.Count(); ++i)
        cbInterface->addItem(AnsiToQString(ethernets.GetItem(i)->Name));
}

void TfrmVLanConfiguration::SetInterface(TVLan* vlan)
{
    SetInterfaceShown(vlan);
}

// The two device labels serve as a notice here: they appear only if the VLAN is enabled while its
// parent is disabled, and then name that parent. With no parent, or one whose name is not in the
// list, nothing is selected. The parent can be changed only inside a bridge.
void TfrmVLanConfiguration::ShowKind()
{
    auto* vlan = static_cast<TVLan*>(interface_);
    const bool parentDisabled = vlan->State && vlan->Physical && !vlan->Physical->State;
    lblNetworkDevice->setVisible(parentDisabled);
    lblDeviceNumber->setVisible(parentDisabled);
    if (parentDisabled)
        lblDeviceNumber->setText(AnsiToQString("(" + vlan->Physical->Name + " " + Message(46) + ")"));
    edTag->setText(AnsiToQString(vlan->Tag));
    cbInterface->setCurrentIndex(vlan->Physical ? cbInterface->findText(AnsiToQString(vlan->Physical->Name)) : -1);
    cbInterface->setEnabled(InBridge());
}

bool TfrmVLanConfiguration::Validate()
{
    if (!TfrmBridgeMemberConfiguration::Validate())
        return false;
    // An empty tag is judged as 1 and passes. Digits too large for an int become 0 and fail, as do
    // 0 and 4095, which IEEE 802.1Q reserves.
    const int tag = edTag->text().isEmpty() ? 1 : IntegerOf(edTag, 0);
    if (tag < 1 || tag > 4094)
        return Fault(tsParameters, 103, edTag);
    return true;
}

// Warns on leaving the edit instead of at each keystroke, and does not alter or refuse the value.
// It tests the MTU in the interface, which textChanged has already updated; an emptied edit
// therefore counts as 1500 and warns too. The event is passed on so the edit still handles its
// loss of focus.
bool TfrmVLanConfiguration::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == edMTU && event->type() == QEvent::FocusOut && interface_ && interface_->MTU > kVlanMtuWarning)
        ZelShowMessage(Message(1853), kMessageWarning);
    return TfrmBridgeMemberConfiguration::eventFilter(watched, event);
}

// ---- Wi-Fi

TfrmWifiConfiguration::TfrmWifiConfiguration(QWidget* parent)
    : TfrmBridgeMemberConfiguration(true, parent)
{
    setObjectName("frmWifiConfiguration");
    tsWifi = new QWidget(pcInterface);
    tsWifi->setObjectName("tsWifi");
    auto* form = new QFormLayout(tsWifi);
    edWifiSSID = new QLineEdit(tsWifi);
    edWifiSSID->setObjectName("edWifiSSID");
    form->addRow(Caption(tsWifi, "labWifiSSID", "SSID :"), edWifiSSID);
    cbWifiHostAP = NamedCheckBox("cbWifiHostAP", "Host AP", tsWifi);
    form->addRow(cbWifiHostAP);
    edWifiChannel = new QSpinBox(tsWifi);
    edWifiChannel->setObjectName("edWifiChannel");
    edWifiChannel->setRange(0, 15);
    edWifiChannel->setMaximumWidth(80);
    form->addRow(Caption(tsWifi, "labWifiChannel", "Channel :"), edWifiChannel);
    edWifiStationName = new QLineEdit(tsWifi);
    edWifiStationName->setObjectName("edWifiStationName");
    form->addRow(Caption(tsWifi, "labWifiStationName", "Station name :"), edWifiStationName);
    pcInterface->insertTab(3, tsWifi, "Wifi parameters");
    // Looks up interface_ at each call, so the handlers follow whichever interface is shown at
    // that time.
    const auto wifi = [this] { return static_cast<TWifi*>(interface_); };
    // textEdited fires for user input only, so ShowKind can set both texts without triggering a
    // write.
    connect(edWifiSSID, &QLineEdit::textEdited, this, [wifi](const QString& t) { wifi()->SSID = QStringToAnsi(t); });
    connect(edWifiStationName, &QLineEdit::textEdited, this,
            [wifi](const QString& t) { wifi()->StationName = QStringToAnsi(t); });
    connect(cbWifiHostAP, &QCheckBox::clicked, this, [wifi](bool on) { wifi()->HostAP = on; });
    // Unlike textEdited, valueChanged also fires on setValue, hence the test for an interface.
    connect(edWifiChannel, &QSpinBox::valueChanged, this, [this, wifi](int value) {
        if (interface_)
            wifi()->Channel = value;
    });
}

void TfrmWifiConfiguration::SetInterface(TWifi* wifi)
{
    SetInterfaceShown(wifi);
}

void TfrmWifiConfiguration::ShowKind()
{
    auto* wifi = static_cast<TWifi*>(interface_);
    const std::string& device = wifi->Identifier;
    // Stays -1 for an identifier without "wifi" and something after it, which is displayed as 0;
    // "wifi0" is displayed as 1.
    int number = -1;
    if (device.size() > 4 && SameText(device.substr(0, 4), "wifi"))
        TryStrToInt(device.substr(4), number);
    lblDeviceNumber->setText(QString::number(number + 1));
    edWifiSSID->setText(AnsiToQString(wifi->SSID));
    cbWifiHostAP->setChecked(wifi->HostAP);
    edWifiChannel->setValue(wifi->Channel);
    edWifiStationName->setText(AnsiToQString(wifi->StationName));
}

// Gives the shared frame access to this kind's own field, which FastRouteClicked clears when
// preserved routing is switched off by hand.
bool* TfrmWifiConfiguration::KeepVLanField()
{
    return interface_ ? &static_cast<TWifi*>(interface_)->KeepVLan : nullptr;
}

// The MAC address page is handed this pointer each time an interface is shown, so it refers to the
// current interface's address.
std::string* TfrmWifiConfiguration::MacAddressField()
{
    return interface_ ? &static_cast<TWifi*>(interface_)->MacAddress : nullptr;
}
