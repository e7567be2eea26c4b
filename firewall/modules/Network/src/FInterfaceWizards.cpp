#include "firewall/modules/Network/src/FInterfaceWizards.h"

#include "firewall/modules/Network/src/DNetwork.h"
#include "firewall/modules/Network/src/ONetworkCmd.h"
#include "firewall/modules/Network/src/frInterfaceConfiguration.h"
#include "firewall/modules/Network/src/frLanConfiguration.h"
#include "firewall/modules/Network/src/frTransfer.h"
#include "firewall/modules/src/OFirewallSession.h"
#include "firewall/modules/src/network/OBridge.h"
#include "firewall/modules/src/network/OEthernet.h"
#include "firewall/modules/src/network/ONetwork.h"
#include "firewall/modules/src/network/OVLan.h"
#include "firewall/modules/src/network/OWifi.h"

#include "compo/ZELIPEdit.h"
#include "compo/ZelMessageDlg.h"

#include "commonlib/MessageTable.h"
#include "commonlib/ZelString.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

std::string Message(int number)
{
    return GlobalTranslationContainer().GetMessage(number);
}

QString Q(const std::string& text)
{
    return QString::fromStdString(text);
}

// The message of a page's fault, its page shown and the field focused; false.
bool Fault(TforCustomWizard& wizard, QWidget* field, int message, uint8_t kind = kMessageError)
{
    wizard.ShowPageOf(field);
    field->setFocus();
    ZelShowMessage(Message(message), kind);
    return false;
}

QWidget* NewPage(TforCustomWizard& wizard, const char* name, const char* text)
{
    auto* page = new QWidget(wizard.pcWizard);
    page->setObjectName(name);
    auto* layout = new QVBoxLayout(page);
    if (text) {
        auto* label = new QLabel(text, page);
        label->setWordWrap(true);
        layout->addWidget(label);
    }
    wizard.AddPage(page, name);
    return page;
}

void DropQuotes(QLineEdit* edit)
{
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString& text) {
        if (text.contains('"'))
            edit->setText(TypedComment(text));
    });
}

} // namespace

// ---- The address page

TWizardAddressPage::TWizardAddressPage(const char* question, int commandVersion, QWidget* parent)
    : QWidget(parent)
    , version_(commandVersion)
{
    setObjectName("AddressPage");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* group = new QGroupBox(question, this);
    auto* choice = new QHBoxLayout(group);
    rbAddress = new QRadioButton("Address", group);
    rbAddress->setObjectName("rbAddress");
    rbDHCP = new QRadioButton("DHCP", group);
    rbDHCP->setObjectName("rbDHCP");
    rbAddress->setChecked(true);
    choice->addWidget(rbAddress);
    choice->addWidget(rbDHCP);
    choice->addStretch();
    layout->addWidget(group);
    pcAddress = new QStackedWidget(this);
    auto* fixed = new QWidget(pcAddress);
    auto* fixedForm = new QFormLayout(fixed);
    edAddress = new TZELIPEdit(fixed);
    edAddress->setObjectName("edAddress");
    edAddress->setFixedWidth(170);
    edMask = new TZELIPEdit(fixed);
    edMask->setObjectName("edMask");
    edMask->setFixedWidth(170);
    fixedForm->addRow("IP Address :", edAddress);
    fixedForm->addRow("Netmask :", edMask);
    pcAddress->addWidget(fixed);
    auto* dhcp = new QWidget(pcAddress);
    auto* dhcpForm = new QFormLayout(dhcp);
    edHostname = new QLineEdit(dhcp);
    edHostname->setObjectName("edHostname");
    DropQuotes(edHostname);
    seLeaseTime = new QSpinBox(dhcp);
    seLeaseTime->setObjectName("seLeaseTime");
    seLeaseTime->setRange(60, 10000);
    seLeaseTime->setValue(3600);
    seLeaseTime->setSuffix(" Seconds");
    seLeaseTime->setMaximumWidth(140);
    cbDefaultRoute = new QCheckBox("Default Route", dhcp);
    cbDefaultRoute->setObjectName("cbDefaultRoute");
    cbDefaultRoute->setVisible(version_ < 6);
    dhcpForm->addRow("Hostname :", edHostname);
    dhcpForm->addRow("Lease time:", seLeaseTime);
    dhcpForm->addRow(cbDefaultRoute);
    pcAddress->addWidget(dhcp);
    layout->addWidget(pcAddress);
    layout->addStretch();
    connect(rbDHCP, &QRadioButton::toggled, this, [this](bool on) { pcAddress->setCurrentIndex(on ? 1 : 0); });
    edAddress->OnChange = [this](QObject*) {
        const std::string address = edAddress->GetIpAddress();
        if (IsValidIPAddress(address) && !IsValidIPAddress(edMask->GetIpAddress()))
            edMask->SetIpAddress(DefaultMaskForAddress(address));
    };
}

void TWizardAddressPage::Show(const TInterface& item)
{
    (item.IsDHCP() ? rbDHCP : rbAddress)->setChecked(true);
    if (IsValidIPAddress(item.GetAddress()))
        edAddress->SetIpAddress(item.GetAddress());
    if (IsValidIPAddress(item.GetMask()))
        edMask->SetIpAddress(item.GetMask());
}

bool TWizardAddressPage::Check()
{
    auto& wizard = *static_cast<TforCustomWizard*>(window());
    if (rbAddress->isChecked()) {
        if (!IsValidIPAddress(edAddress->GetIpAddress()))
            return Fault(wizard, edAddress, 97);
        if (!IsValidIPAddress(edMask->GetIpAddress()))
            return Fault(wizard, edMask, 98);
        return true;
    }
    bool number = false;
    const int lease = seLeaseTime->text().remove(seLeaseTime->suffix()).trimmed().toInt(&number);
    if (!number || lease < 60)
        return Fault(wizard, seLeaseTime, 96, kMessageInformation);
    return true;
}

void TWizardAddressPage::Store(TInterface& item, bool clearDhcp) const
{
    if (item.Addresses.Count() == 0)
        item.Addresses.Add();
    if (rbAddress->isChecked()) {
        if (clearDhcp)
            item.SetDHCP(false);
        item.SetAddress(edAddress->GetIpAddress());
        item.SetMask(edMask->GetIpAddress());
        return;
    }
    item.SetDHCP(true);
    item.SetDHCPHostName(Trim(edHostname->text().toStdString()));
    item.SetDHCPLeaseTime(seLeaseTime->value());
    if (version_ < 6)
        item.SetDHCPRequestGW(cbDefaultRoute->isChecked());
}

// ---- The identity of a new interface

TWizardIdentity::TWizardIdentity(const TNetworkConfig& config, TforCustomWizard& wizard, QWidget* page)
    : QObject(page)
    , config_(config)
    , wizard_(wizard)
{
    ChooseColor = [page](QColor& colour) {
        const QColor chosen = QColorDialog::getColor(colour, page);
        if (chosen.isValid())
            colour = chosen;
        return chosen.isValid();
    };
    edName = new QLineEdit(page);
    edName->setObjectName("edName");
    QObject::connect(edName, &QLineEdit::textEdited, edName, [this](const QString& text) {
        const int cursor = edName->cursorPosition();
        if (TypedName(text) != text) {
            edName->setText(TypedName(text));
            edName->setCursorPosition(std::min(cursor, int(edName->text().size())));
        }
    });
    lblExists = new QLabel("already exists", page);
    lblExists->setObjectName("lblExists");
    lblExists->setStyleSheet("QLabel { color: #c00000; }");
    lblExists->setVisible(false);
    bColor = new QPushButton("Color...", page);
    bColor->setObjectName("bColor");
    bColor->setMaximumWidth(110);
    edDescription = new QLineEdit(page);
    edDescription->setObjectName("edDescription");
    DropQuotes(edDescription);
    connect(edName, &QLineEdit::textChanged, this, [this](const QString& text) {
        const bool exists = config_.Interfaces().FindByName(Trim(text.toStdString())) != nullptr;
        lblExists->setVisible(exists);
        wizard_.bNext->setEnabled(!exists);
    });
    connect(bColor, &QPushButton::clicked, this, [this] {
        QColor colour(colour_ & 0xFF, (colour_ >> 8) & 0xFF, (colour_ >> 16) & 0xFF);
        if (ChooseColor(colour))
            colour_ = colour.red() | (colour.green() << 8) | (colour.blue() << 16);
    });
}

void TWizardIdentity::Show(const TInterface& item)
{
    edName->setText(Q(item.Name));
    edDescription->setText(Q(item.Comment));
    colour_ = item.Color;
    lblExists->setVisible(false);
}

bool TWizardIdentity::Check()
{
    return !Trim(edName->text().toStdString()).empty() || Fault(wizard_, edName, 99);
}

void TWizardIdentity::Store(TInterface& item) const
{
    item.Name = Trim(edName->text().toStdString());
    item.Color = colour_;
    item.Comment = edDescription->text().toStdString();
}

// ---- The VLAN wizard

TforVlanWizard::TforVlanWizard(TFirewallSession* session, TNetworkConfig& config, TInterface* context, TVLan& vlan,
                               QWidget* owner)
    : TforCustomWizard(owner)
    , session_(session)
    , config_(config)
    , context_(context)
    , vlan_(vlan)
{
    setObjectName("forVlanWizard");
    setWindowTitle("Vlan wizard");
    QWidget* identity = NewPage(*this, "tsIdentity", "To identify the VLan, you must choose a name that must be unique.");
    Identity = new TWizardIdentity(config, *this, identity);
    auto* form = new QFormLayout;
    auto* name = new QHBoxLayout;
    name->addWidget(Identity->edName, 1);
    name->addWidget(Identity->lblExists);
    form->addRow("Choose a name for your Vlan:", name);
    seTag = new QSpinBox(identity);
    seTag->setObjectName("seTag");
    seTag->setRange(1, 4094);
    seTag->setMaximumWidth(100);
    form->addRow("Enter the Vlan tag :", seTag);
    form->addRow("", Identity->bColor);
    form->addRow("Enter a short description for your vlan :", Identity->edDescription);
    static_cast<QVBoxLayout*>(identity->layout())->addLayout(form);
    static_cast<QVBoxLayout*>(identity->layout())->addStretch();

    QWidget* address = NewPage(*this, "tsAddress", nullptr);
    AddressPage = new TWizardAddressPage(" Do you want an address for your Vlan or a DHCP? ",
                                         session->GetCommandVersion(), address);
    address->layout()->addWidget(AddressPage);

    QWidget* parent = NewPage(*this, "tsInterface", nullptr);
    auto* parentForm = new QFormLayout;
    cbInterface = new QComboBox(parent);
    cbInterface->setObjectName("cbInterface");
    parentForm->addRow("Choose the interface to attach this VLan to:", cbInterface);
    auto* external = new QGroupBox(" Is your Vlan an external interface? ", parent);
    auto* externalRow = new QHBoxLayout(external);
    rbExternalYes = new QRadioButton("Yes", external);
    rbExternalYes->setObjectName("rbExternalYes");
    rbExternalNo = new QRadioButton("No", external);
    rbExternalNo->setObjectName("rbExternalNo");
    externalRow->addWidget(rbExternalYes);
    externalRow->addWidget(rbExternalNo);
    externalRow->addStretch();
    cbType = new QComboBox(parent);
    cbType->setObjectName("cbType");
    static_cast<QVBoxLayout*>(parent->layout())->addLayout(parentForm);
    parent->layout()->addWidget(external);
    auto* typeForm = new QFormLayout;
    typeForm->addRow("What type of network is it?", cbType);
    static_cast<QVBoxLayout*>(parent->layout())->addLayout(typeForm);
    static_cast<QVBoxLayout*>(parent->layout())->addStretch();
    connect(rbExternalYes, &QRadioButton::toggled, this, [this] { FillTypes(); });

    Identity->Show(vlan);
    (vlan.Protected ? rbExternalNo : rbExternalYes)->setChecked(true);
    FillTypes();
    cbType->setCurrentIndex(vlan.Type < cbType->count() ? vlan.Type : 0);
    AddressPage->Show(vlan);
    for (TInterfacesList* list : std::initializer_list<TInterfacesList*>{&config.Interfaces().Ethernets,
                                                                       &config.Interfaces().Wifis})
        for (int i = 0; i < list->Count(); ++i) {
            TInterface* item = list->GetItem(i);
            parents_.push_back(item);
            cbInterface->addItem(Q(item->Name + " [" + item->Identifier + "]"));
        }
    for (size_t i = 0; i < parents_.size(); ++i)
        if (parents_[i] == context_) {
            cbInterface->setCurrentIndex(int(i));
            cbInterface->setEnabled(false);
        }
    resize(560, 380);
}

void TforVlanWizard::FillTypes()
{
    FillInterfaceTypes(cbType, rbExternalNo->isChecked());
}

bool TforVlanWizard::AddressSkipped() const
{
    return context_ && context_->Kind == ikBridge;
}

bool TforVlanWizard::CheckPage(int page)
{
    switch (page) {
    case 0:
        return Identity->Check();
    case 1:
        return AddressSkipped() || AddressPage->Check();
    default:
        return cbInterface->currentIndex() >= 0 || Fault(*this, cbInterface, 107);
    }
}

bool TforVlanWizard::PageChanging(int from, int to)
{
    if (GoingBack())
        return true;
    if (!CheckPage(from))
        return false;
    if (from == 0 && to == 1 && AddressSkipped()) {
        ShowPage(2);
        return false;
    }
    return true;
}

void TforVlanWizard::NextClicked(bool finish)
{
    if (!finish || !CheckPage(2))
        return;
    Identity->Store(vlan_);
    vlan_.Protected = rbExternalNo->isChecked();
    vlan_.Type = uint8_t(std::max(cbType->currentIndex(), 0));
    if (!AddressSkipped())
        AddressPage->Store(vlan_, false);
    vlan_.Tag = std::to_string(seTag->value());
    vlan_.Physical = dynamic_cast<TEthernet*>(parents_[size_t(cbInterface->currentIndex())]);
    TBridge* bridge = nullptr;
    if (context_ && context_->Kind == ikBridge)
        bridge = static_cast<TBridge*>(context_);
    else if (context_ && context_->Kind == ikVLan)
        bridge = static_cast<TVLan*>(context_)->Bridge;
    vlan_.SetBridge(bridge);
    if (TNetworkCmd(session_).CreateInterface(vlan_))
        accept();
}

bool RunVlanWizard(TFirewallSession* session, TNetworkConfig& config, TInterface* context, TVLan& vlan, QWidget* owner)
{
    TforVlanWizard wizard(session, config, context, vlan, owner);
    return wizard.exec() == QDialog::Accepted;
}

// ---- The bridge wizard

TforBridgeWizard::TforBridgeWizard(TFirewallSession* session, TNetworkConfig& config,
                                   std::vector<TInterface*>& members, TBridge& bridge, QWidget* owner)
    : TforCustomWizard(owner)
    , session_(session)
    , config_(config)
    , members_(members)
    , bridge_(bridge)
    , network_(std::make_unique<TdmNetwork>())
{
    setObjectName("forBridgeWizard");
    setWindowTitle("Bridge wizard");
    network_->SetSession(session);
    QWidget* identity = NewPage(*this, "tsIdentity", "Your bridge name must be unique.");
    Identity = new TWizardIdentity(config, *this, identity);
    auto* form = new QFormLayout;
    auto* name = new QHBoxLayout;
    name->addWidget(Identity->edName, 1);
    name->addWidget(Identity->lblExists);
    form->addRow("Name:", name);
    form->addRow("", Identity->bColor);
    form->addRow("Description:", Identity->edDescription);
    static_cast<QVBoxLayout*>(identity->layout())->addLayout(form);
    static_cast<QVBoxLayout*>(identity->layout())->addStretch();
    QWidget* address = NewPage(*this, "tsAddress", nullptr);
    AddressPage = new TWizardAddressPage(" Do you want an address for your bridge or a DHCP? ",
                                         session->GetCommandVersion(), address);
    address->layout()->addWidget(AddressPage);
    QWidget* interfaces = NewPage(*this, "tsInterfaces", "Choose the interfaces you want to put in your bridge");
    frmTransfer = new TfrmTransfer(interfaces);
    interfaces->layout()->addWidget(frmTransfer);
    frmTransfer->SetTitles(Message(53), Message(54));
    frmTransfer->SetImages(&network_->ilMain(), [this](void* object) {
        return network_->GetInterfaceImageIndex(config_, *static_cast<TInterface*>(object));
    });
    frmTransfer->BalanceWidths();
    Identity->Show(bridge);
    AddressPage->Show(bridge);
    const TInterfaces& all = config.Interfaces();
    TfrmTransfer::TItems available;
    for (int i = 0; i < all.GetCount(); ++i) {
        TInterface* item = all.GetInterface(i);
        if (!item->Hidden && (item->Kind == ikEthernet || item->Kind == ikWifi || (item->Kind == ikVLan && !item->Name.empty())))
            available.emplace_back(item->Name, item);
    }
    frmTransfer->AddItems(available);
    frmTransfer->LeftCaption = [](void* object, const std::string&) { return static_cast<TInterface*>(object)->Name; };
    Identity->edName->setFocus();
    resize(560, 400);
}

TforBridgeWizard::~TforBridgeWizard() = default;

bool TforBridgeWizard::CheckPage(int page)
{
    switch (page) {
    case 0:
        return Identity->Check();
    case 1:
        return AddressPage->Check();
    default:
        if (frmTransfer->GetChosen().size() >= 2)
            return true;
        ZelShowMessage(Message(57), kMessageError);
        return false;
    }
}

bool TforBridgeWizard::PageChanging(int from, int)
{
    return GoingBack() || CheckPage(from);
}

void TforBridgeWizard::PageChanged(int index)
{
    if (index != 2)
        return;
    QListWidget* list = frmTransfer->lvLeft->count() ? frmTransfer->lvLeft : frmTransfer->lvRight;
    list->setFocus();
    if (list->count())
        list->setCurrentRow(0);
}

void TforBridgeWizard::NextClicked(bool finish)
{
    if (!finish || !CheckPage(2))
        return;
    Identity->Store(bridge_);
    AddressPage->Store(bridge_, true);
    members_.clear();
    std::vector<const TInterface*> sent;
    for (const auto& [caption, object] : frmTransfer->GetChosen()) {
        auto* item = static_cast<TInterface*>(object);
        if (item->Kind == ikEthernet || item->Kind == ikVLan || item->Kind == ikWifi) {
            members_.push_back(item);
            sent.push_back(item);
        }
    }
    if (TNetworkCmd(session_).CreateInterface(bridge_, &sent))
        accept();
}

bool RunBridgeWizard(TFirewallSession* session, TNetworkConfig& config, std::vector<TInterface*>& members,
                     TBridge& bridge, QWidget* owner)
{
    TforBridgeWizard wizard(session, config, members, bridge, owner);
    return wizard.exec() == QDialog::Accepted;
}
