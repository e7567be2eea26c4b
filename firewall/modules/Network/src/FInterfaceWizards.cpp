/*
 * Runs the wizards that create a VLAN, a bridge or a dial-up on the appliance. They share a name,
 * colour and description block, and the VLAN and bridge wizards also share an address page. Moving
 * forward checks the page being left, while going back does not. At the end the answers are
 * written into the caller's object, which TNetworkCmd then sends, and the wizard accepts only if
 * that succeeds. A failed command therefore leaves the object changed though the wizard has not
 * finished, so callers should rely on it only when the Run function returns true.
 */
#include "firewall/modules/Network/src/FInterfaceWizards.h"

#include "firewall/modules/Network/src/DNetwork.h"
#include "firewall/modules/Network/src/ONetworkCmd.h"
#include "firewall/modules/Network/src/WizardControlsV5.h"
#include "firewall/modules/Network/src/frInterfaceConfiguration.h"
#include "firewall/modules/Network/src/frLanConfiguration.h"
#include "firewall/modules/Network/src/frTransfer.h"
#include "firewall/modules/src/OFirewallSession.h"
#include "firewall/modules/src/bind/IObjectsDB.h"
#include "firewall/modules/src/model/OFWObjectCmd.h"
#include "firewall/modules/src/model/OFWObjectV2.h"
#include "firewall/modules/src/model/OFWObjectV2Select.h"
#include "firewall/modules/src/network/OBridge.h"
#include "firewall/modules/src/network/ODialup.h"
#include "firewall/modules/src/network/OEthernet.h"
#include "firewall/modules/src/network/ONetwork.h"
#include "firewall/modules/src/network/OVLan.h"
#include "firewall/modules/src/network/OWifi.h"

#include "compo/Translator.h"
#include "compo/ZELIPEdit.h"
#include "compo/ZELObjectBtn.h"
#include "compo/ZelMessageDlg.h"

#include "commonlib/AnsiText.h"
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

using WizardControlsV5::Caption;

// The message of a page's fault, its page shown and the field focused; false.
bool Fault(TforCustomWizard& wizard, QWidget* field, int message, uint8_t kind = kMessageError)
{
    // The page has to be shown before its field can usefully take the focus. The constant false
    // result lets checks be written as "condition || Fault(...)", where the message appears only
    // if the condition fails.
    wizard.ShowPageOf(field);
    field->setFocus();
    ZelShowMessage(Message(message), kind);
    return false;
}

// A page with its explanation on top (label: the explanation's name).
QWidget* NewPage(TforCustomWizard& wizard, const char* name, const char* label = nullptr, const char* text = nullptr)
{
    auto* page = new QWidget(wizard.pcWizard);
    page->setObjectName(name);
    // The page always gets a QVBoxLayout. The wizards cast page->layout() back to that type to add
    // forms and stretches, so another layout class here would make those casts invalid.
    auto* layout = new QVBoxLayout(page);
    if (text) {
        QLabel* explanation = Caption(page, label, text);
        explanation->setWordWrap(true);
        layout->addWidget(explanation);
    }
    wizard.AddPage(page, name);
    return page;
}

void DropQuotes(QLineEdit* edit)
{
    // textEdited fires for typing but not for setText, so replacing the text in the handler does
    // not call it again. Text loaded by the program is not filtered.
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
    group->setObjectName("rgAddressQuestion");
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
    // The stack holds the fixed address form at index 0 and the DHCP form at index 1. Index 0 is
    // current at first, which matches rbAddress being checked before any signal is connected.
    pcAddress = new QStackedWidget(this);
    auto* fixed = new QWidget(pcAddress);
    auto* fixedForm = new QFormLayout(fixed);
    edAddress = new TZELIPEdit(fixed);
    edAddress->setObjectName("edAddress");
    edAddress->setFixedWidth(170);
    edMask = new TZELIPEdit(fixed);
    edMask->setObjectName("edMask");
    edMask->setFixedWidth(170);
    fixedForm->addRow(Caption(fixed, "labAddress", "IP Address :"), edAddress);
    fixedForm->addRow(Caption(fixed, "labMask", "Netmask :"), edMask);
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
    seLeaseTime->setMaximumWidth(100);
    cbDefaultRoute = new QCheckBox("Default Route", dhcp);
    cbDefaultRoute->setObjectName("cbDefaultRoute");
    // The default route is a choice only below command set 6; Store uses the same limit when it
    // writes it.
    cbDefaultRoute->setVisible(version_ < 6);
    dhcpForm->addRow(Caption(dhcp, "labHostname", "Hostname :"), edHostname);
    auto* lease = new QHBoxLayout;
    lease->addWidget(seLeaseTime);
    lease->addWidget(Caption(dhcp, "labSeconds", "Seconds"));
    lease->addStretch();
    dhcpForm->addRow(Caption(dhcp, "labLeaseTime", "Lease time:"), lease);
    dhcpForm->addRow(cbDefaultRoute);
    pcAddress->addWidget(dhcp);
    layout->addWidget(pcAddress);
    layout->addStretch();
    connect(rbDHCP, &QRadioButton::toggled, this, [this](bool on) { pcAddress->setCurrentIndex(on ? 1 : 0); });
    edAddress->OnChange = [this](QObject*) {
        const std::string address = edAddress->GetIpAddress();
        // A mask is proposed once the address is valid, and only while the mask field holds no
        // valid one, so a mask the user has already entered is not overwritten.
        if (IsValidIPAddress(address) && !IsValidIPAddress(edMask->GetIpAddress()))
            edMask->SetIpAddress(DefaultMaskForAddress(address));
    };
}

void TWizardAddressPage::Show(const TInterface& item)
{
    (item.IsDHCP() ? rbDHCP : rbAddress)->setChecked(true);
    // Invalid or empty values are not loaded, which leaves the fields blank. The mask comes after
    // the address, so the item's own mask has the last word over one proposed by OnChange.
    if (IsValidIPAddress(item.GetAddress()))
        edAddress->SetIpAddress(item.GetAddress());
    if (IsValidIPAddress(item.GetMask()))
        edMask->SetIpAddress(item.GetMask());
}

bool TWizardAddressPage::Check()
{
    // The cast is unchecked: this page must sit in a window that is a TforCustomWizard, because
    // Fault needs it to bring up the page.
    auto& wizard = *static_cast<TforCustomWizard*>(window());
    if (rbAddress->isChecked()) {
        if (!IsValidIPAddress(edAddress->GetIpAddress()))
            return Fault(wizard, edAddress, 97);
        if (!IsValidIPAddress(edMask->GetIpAddress()))
            return Fault(wizard, edMask, 98);
        return true;
    }
    bool number = false;
    // The text is parsed instead of asking value(), because a spin box can still show an
    // unfinished number while its value stays in range. With 45 typed, the parse succeeds but 45 <
    // 60, so message 96 is shown.
    const int lease = seLeaseTime->text().trimmed().toInt(&number);
    if (!number || lease < 60)
        return Fault(wizard, seLeaseTime, 96, kMessageInformation);
    return true;
}

void TWizardAddressPage::Store(TInterface& item, bool clearDhcp) const
{
    // An item with an empty address list gets one entry before the setters below run; a list that
    // already has entries is not extended by this step.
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
    item.SetDHCPHostName(Trim(QStringToAnsi(edHostname->text())));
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
    // The colour picker is held in a function member, so it can be replaced. It changes the colour
    // and returns true only for a valid choice; QColorDialog returns an invalid colour when
    // cancelled.
    ChooseColor = [page](QColor& colour) {
        const QColor chosen = QColorDialog::getColor(colour, page);
        if (chosen.isValid())
            colour = chosen;
        return chosen.isValid();
    };
    edName = new QLineEdit(page);
    edName->setObjectName("edName");
    QObject::connect(edName, &QLineEdit::textEdited, edName, [this](const QString& text) {
        // setText moves the cursor to the end, so its position is saved and put back, limited to
        // the new length. With the cursor at 5 and a cleaned name of 4 characters, it lands at 4.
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
    // textChanged, unlike textEdited, also fires when the program sets the name, so a corrected
    // name is looked up too. The name is trimmed as in Store, so blanks around an existing name do
    // not make it look new.
    connect(edName, &QLineEdit::textChanged, this, [this](const QString& text) {
        const bool exists = config_.Interfaces().FindByName(Trim(QStringToAnsi(text))) != nullptr;
        lblExists->setVisible(exists);
        wizard_.bNext->setEnabled(!exists);
    });
    connect(bColor, &QPushButton::clicked, this, [this] {
        // colour_ keeps red in the lowest byte, then green, then blue. Red 0x10, green 0x20 and
        // blue 0x30 are packed as 0x302010, and the shifts here take them apart in the same order.
        QColor colour(colour_ & 0xFF, (colour_ >> 8) & 0xFF, (colour_ >> 16) & 0xFF);
        if (ChooseColor(colour))
            colour_ = colour.red() | (colour.green() << 8) | (colour.blue() << 16);
    });
}

void TWizardIdentity::Show(const TInterface& item)
{
    edName->setText(AnsiToQString(item.Name));
    edDescription->setText(AnsiToQString(item.Comment));
    colour_ = item.Color;
    lblExists->setVisible(false);
}

bool TWizardIdentity::Check()
{
    // Only a blank name is refused here. A name already in use is dealt with by the textChanged
    // handler, which disables Next.
    return !Trim(QStringToAnsi(edName->text())).empty() || Fault(wizard_, edName, 99);
}

void TWizardIdentity::Store(TInterface& item) const
{
    // The name is stored trimmed, the form in which it was looked up; the description is stored as
    // typed.
    item.Name = Trim(QStringToAnsi(edName->text()));
    item.Color = colour_;
    item.Comment = QStringToAnsi(edDescription->text());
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
    QWidget* identity = NewPage(*this, "tsIdentity", "labUnique",
                               "To identify the VLan, you must choose a name that must be unique.");
    Identity = new TWizardIdentity(config, *this, identity);
    auto* form = new QFormLayout;
    auto* name = new QHBoxLayout;
    name->addWidget(Identity->edName, 1);
    name->addWidget(Identity->lblExists);
    form->addRow(Caption(identity, "labName", "Choose a name for your Vlan:"), name);
    seTag = new QSpinBox(identity);
    seTag->setObjectName("seTag");
    // Tags 0 and 4095 are reserved in VLAN tagging, so the range leaves both out.
    seTag->setRange(1, 4094);
    seTag->setMaximumWidth(100);
    form->addRow(Caption(identity, "labTag", "Enter the Vlan tag :"), seTag);
    form->addRow("", Identity->bColor);
    form->addRow(Caption(identity, "labDescription", "Enter a short description for your vlan :"),
                 Identity->edDescription);
    static_cast<QVBoxLayout*>(identity->layout())->addLayout(form);
    static_cast<QVBoxLayout*>(identity->layout())->addStretch();

    QWidget* address = NewPage(*this, "tsAddress");
    AddressPage = new TWizardAddressPage(" Do you want an address for your Vlan or a DHCP? ",
                                         session->GetCommandVersion(), address);
    address->layout()->addWidget(AddressPage);

    QWidget* parent = NewPage(*this, "tsInterface");
    auto* parentForm = new QFormLayout;
    cbInterface = new QComboBox(parent);
    cbInterface->setObjectName("cbInterface");
    parentForm->addRow(Caption(parent, "labInterface", "Choose the interface to attach this VLan to:"), cbInterface);
    auto* external = new QGroupBox(" Is your Vlan an external interface? ", parent);
    external->setObjectName("rgExternal");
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
    typeForm->addRow(Caption(parent, "labType", "What type of network is it?"), cbType);
    static_cast<QVBoxLayout*>(parent->layout())->addLayout(typeForm);
    static_cast<QVBoxLayout*>(parent->layout())->addStretch();
    // Connected before the choice is loaded below, and to rbExternalYes alone: the two buttons
    // exclude each other, so each change of answer toggles it.
    connect(rbExternalYes, &QRadioButton::toggled, this, [this] { FillTypes(); });

    Identity->Show(vlan);
    (vlan.Protected ? rbExternalNo : rbExternalYes)->setChecked(true);
    // Needed for a protected VLAN: checking "No" leaves rbExternalYes unchecked as it was, so no
    // signal fires and the type list would stay empty.
    FillTypes();
    // The index can be set only once the list is filled. A type beyond its end falls back to the
    // first entry: with 3 entries, type 5 gives index 0.
    cbType->setCurrentIndex(vlan.Type < cbType->count() ? vlan.Type : 0);
    AddressPage->Show(vlan);
    for (TInterfacesList* list : std::initializer_list<TInterfacesList*>{&config.Interfaces().Ethernets,
                                                                       &config.Interfaces().Wifis})
        for (int i = 0; i < list->Count(); ++i) {
            TInterface* item = list->GetItem(i);
            // parents_ and the combo box are filled in step, so a combo index is also the index of
            // the interface in parents_. Sorting or filtering only one of them would attach the
            // VLAN to the wrong interface.
            parents_.push_back(item);
            cbInterface->addItem(AnsiToQString(item->Name + " [" + item->Identifier + "]"));
        }
    // When the wizard was started from one of the listed interfaces, that one is selected and
    // locked. Any other context, or none, leaves the choice free.
    for (size_t i = 0; i < parents_.size(); ++i)
        if (parents_[i] == context_) {
            cbInterface->setCurrentIndex(int(i));
            cbInterface->setEnabled(false);
        }
    resize(560, 380);
    AttachTranslator(this, "Translator");
}

void TforVlanWizard::FillTypes()
{
    FillInterfaceTypes(cbType, rbExternalNo->isChecked());
}

bool TforVlanWizard::AddressSkipped() const
{
    // A VLAN started from a bridge gets no address of its own. The address page is then jumped
    // over, not checked and not stored, and all three depend on this test.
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
        // The index is -1 when the list is empty or nothing is selected, so a VLAN cannot be
        // finished without a parent interface.
        return cbInterface->currentIndex() >= 0 || Fault(*this, cbInterface, 107);
    }
}

bool TforVlanWizard::PageChanging(int from, int to)
{
    if (GoingBack())
        return true;
    if (!CheckPage(from))
        return false;
    // The wizard is sent straight to the interface page, and false cancels the move to the address
    // page that was under way. Returning true here would let that move continue.
    if (from == 0 && to == 1 && AddressSkipped()) {
        ShowPage(2);
        return false;
    }
    return true;
}

void TforVlanWizard::NextClicked(bool finish)
{
    // Pages 0 and 1 were checked as they were left; the last page is left only by Finish, so its
    // check is made here.
    if (!finish || !CheckPage(2))
        return;
    Identity->Store(vlan_);
    vlan_.Protected = rbExternalNo->isChecked();
    // currentIndex is -1 for an empty list, and converting that to uint8_t would give 255; max
    // turns it into 0.
    vlan_.Type = uint8_t(std::max(cbType->currentIndex(), 0));
    if (!AddressSkipped())
        AddressPage->Store(vlan_, false);
    vlan_.Tag = std::to_string(seTag->value());
    // CheckPage(2) has already ruled out -1, which as a size_t would index far beyond parents_.
    vlan_.Physical = dynamic_cast<TEthernet*>(parents_[size_t(cbInterface->currentIndex())]);
    // The VLAN joins the bridge it was started from, or the bridge of the VLAN it was started
    // from. With any other context the pointer stays null and SetBridge receives null.
    TBridge* bridge = nullptr;
    if (context_ && context_->Kind == ikBridge)
        bridge = static_cast<TBridge*>(context_);
    else if (context_ && context_->Kind == ikVLan)
        bridge = static_cast<TVLan*>(context_)->Bridge;
    vlan_.SetBridge(bridge);
    // If the command fails the wizard does not accept. A new Finish fills all the fields again
    // before sending, so corrections are picked up.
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
    QWidget* identity = NewPage(*this, "tsIdentity", "labUnique", "Your bridge name must be unique.");
    Identity = new TWizardIdentity(config, *this, identity);
    auto* form = new QFormLayout;
    auto* name = new QHBoxLayout;
    name->addWidget(Identity->edName, 1);
    name->addWidget(Identity->lblExists);
    form->addRow(Caption(identity, "labName", "Name:"), name);
    form->addRow("", Identity->bColor);
    form->addRow(Caption(identity, "labDescription", "Description:"), Identity->edDescription);
    static_cast<QVBoxLayout*>(identity->layout())->addLayout(form);
    static_cast<QVBoxLayout*>(identity->layout())->addStretch();
    QWidget* address = NewPage(*this, "tsAddress");
    AddressPage = new TWizardAddressPage(" Do you want an address for your bridge or a DHCP? ",
                                         session->GetCommandVersion(), address);
    address->layout()->addWidget(AddressPage);
    QWidget* interfaces = NewPage(*this, "tsInterfaces", "labInterfaces", "Choose the interfaces you want to put in your bridge");
    frmTransfer = new TfrmTransfer(interfaces);
    interfaces->layout()->addWidget(frmTransfer);
    frmTransfer->SetTitles(Message(53), Message(54));
    // The transfer lists carry plain void pointers. AddItems below receives only TInterface
    // pointers, and the casts here, in LeftCaption and in NextClicked depend on that.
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
        // Candidates are visible Ethernet and Wi-Fi interfaces and VLANs that have a name. Other
        // kinds, such as bridges, are not offered as members.
        if (!item->Hidden && (item->Kind == ikEthernet || item->Kind == ikWifi || (item->Kind == ikVLan && !item->Name.empty())))
            available.emplace_back(item->Name, item);
    }
    frmTransfer->AddItems(available);
    frmTransfer->LeftCaption = [](void* object, const std::string&) { return static_cast<TInterface*>(object)->Name; };
    Identity->edName->setFocus();
    resize(560, 400);
    AttachTranslator(this, "Translator");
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
        // A bridge needs at least two members: one chosen interface is refused with message 57. No
        // page has to be shown first, as this check runs while the member page is current.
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
    // The focus goes to the available interfaces, or to the chosen ones when none is left. If both
    // lists are empty, the right one gets the focus and no row is selected.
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
    // The caller's list is emptied first, so a second Finish after a failed command does not add
    // the members twice.
    members_.clear();
    // The command takes pointers to const interfaces, while the caller gets modifiable ones, hence
    // two lists filled side by side in the order chosen.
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

// ---- The dial-up wizard

namespace {

// The order ties several things together: entry i is the caption of rbTypes[i], the sheet i of
// pcType, and the dial type i + 1.
constexpr const char* kTypeNames[] = {"PPPoE", "PPTP", "PPP", "L2TP"};

} // namespace

TforDialupWizard::TforDialupWizard(TFirewallSession* session, TNetworkConfig& config, TDialup& dialup, QWidget* owner)
    : TforCustomWizard(owner)
    , session_(session)
    , config_(config)
    , dialup_(dialup)
{
    setObjectName("forDialupWizard");
    setWindowTitle("Dialup wizard");
    // The object selection is held in a function member, so ChooseHost does not depend on the
    // database dialog directly and the call can be replaced.
    SelectObjects = [this](TFWObjectV2Select& request) { return IObjectsDB::NObjectsSelect(session_, &request); };
    const int version = session->GetCommandVersion();
    QWidget* general = NewPage(*this, "tsGeneral", "labUnique",
                               "You must choose a name that will identify your dialup connection");
    Identity = new TWizardIdentity(config, *this, general);
    // The shared block always creates the colour button. Hiding it means Store writes back the
    // colour that Show read from the dial-up.
    Identity->bColor->setVisible(false);
    edLogin = new QLineEdit(general);
    edLogin->setObjectName("edLogin");
    edPassword = new QLineEdit(general);
    edPassword->setObjectName("edPassword");
    edConfirm = new QLineEdit(general);
    edConfirm->setObjectName("edConfirm");
    for (QLineEdit* edit : {edLogin, edPassword, edConfirm})
        DropQuotes(edit);
    for (QLineEdit* edit : {edPassword, edConfirm})
        edit->setEchoMode(QLineEdit::Password);
    auto* form = new QFormLayout;
    auto* name = new QHBoxLayout;
    name->addWidget(Identity->edName, 1);
    name->addWidget(Identity->lblExists);
    form->addRow(Caption(general, "labName", "Name"), name);
    form->addRow(Caption(general, "labLogin", "Login"), edLogin);
    form->addRow(Caption(general, "labPassword", "Password"), edPassword);
    form->addRow(Caption(general, "labConfirm", "Confirm password"), edConfirm);
    form->addRow(Caption(general, "labComment", "Comment"), Identity->edDescription);
    static_cast<QVBoxLayout*>(general->layout())->addLayout(form);
    static_cast<QVBoxLayout*>(general->layout())->addStretch();

    QWidget* type = NewPage(*this, "tsType");
    auto* types = new QGroupBox(" What type of dialup do you want to create ? ", type);
    types->setObjectName("rgTypeQuestion");
    auto* typeRow = new QHBoxLayout(types);
    // L2TP is offered from command set 5 on. All four buttons are still created, because Type()
    // and the connections below go through the whole array.
    const int typeCount = version < 5 ? 3 : 4;
    for (int i = 0; i < 4; ++i) {
        rbTypes[i] = new QRadioButton(kTypeNames[i], types);
        rbTypes[i]->setObjectName(QString("rb") + kTypeNames[i]);
        rbTypes[i]->setVisible(i < typeCount);
        typeRow->addWidget(rbTypes[i]);
    }
    typeRow->addStretch();
    type->layout()->addWidget(types);
    pcType = new QStackedWidget(type);
    auto* pppoe = new QWidget(pcType);
    auto* pppoeForm = new QFormLayout(pppoe);
    cbPPPoEInterface = new QComboBox(pppoe);
    cbPPPoEInterface->setObjectName("cbPPPoEInterface");
    pppoeForm->addRow(Caption(pppoe, "labPPPoEInterface", "Choose the interface fo the dialup :"), cbPPPoEInterface);
    pcType->addWidget(pppoe);
    auto* pptp = new QWidget(pcType);
    auto* pptpForm = new QFormLayout(pptp);
    edModemIP = new TZELIPEdit(pptp);
    edModemIP->setObjectName("edModemIP");
    edModemIP->setFixedWidth(170);
    pptpForm->addRow(Caption(pptp, "labModemIP", "Enter the modem's IP :"), edModemIP);
    pcType->addWidget(pptp);
    auto* ppp = new QWidget(pcType);
    auto* pppForm = new QFormLayout(ppp);
    edPhone = new QLineEdit(ppp);
    edPhone->setObjectName("edPhone");
    DropQuotes(edPhone);
    pppForm->addRow(Caption(ppp, "labPhone", "Phone number"), edPhone);
    pcType->addWidget(ppp);
    auto* l2tp = new QWidget(pcType);
    auto* l2tpForm = new QFormLayout(l2tp);
    bLNS = new TZELObjectBtn(l2tp);
    bLNS->setObjectName("bLNS");
    bRouter = new TZELObjectBtn(l2tp);
    bRouter->setObjectName("bRouter");
    for (TZELObjectBtn* button : {bLNS, bRouter}) {
        button->setMinimumWidth(200);
        button->OnClick = [this, button](QObject*) { ChooseHost(button); };
    }
    cbLNSInterface = new QComboBox(l2tp);
    cbLNSInterface->setObjectName("cbLNSInterface");
    cbChallengeAuth = new QCheckBox("Use challenge authentication to authenticate peer", l2tp);
    cbChallengeAuth->setObjectName("cbChallengeAuth");
    edSecret = new QLineEdit(l2tp);
    edSecret->setObjectName("edSecret");
    edSecret->setEchoMode(QLineEdit::Password);
    // From command set 7 the secret can always be typed. Below that, the check box shown for those
    // versions switches the field on and off.
    edSecret->setEnabled(version >= 7);
    cbChallengeAuth->setVisible(version < 7);
    l2tpForm->addRow(Caption(l2tp, "labLNS", "Main LNS:"), bLNS);
    l2tpForm->addRow(Caption(l2tp, "labRouter", "Router to access LNS:"), bRouter);
    l2tpForm->addRow(Caption(l2tp, "labLNSInterface", "Static route interface to access LNS:"), cbLNSInterface);
    l2tpForm->addRow(cbChallengeAuth);
    l2tpForm->addRow(Caption(l2tp, "labSecret", "Tunnel secret:"), edSecret);
    pcType->addWidget(l2tp);
    type->layout()->addWidget(pcType);
    static_cast<QVBoxLayout*>(type->layout())->addStretch();

    QWidget* gateway = NewPage(*this, "tsGateway", "labGateway",
                               "When you're adding the dialup peer as a <i>gateway</i>, this <i>gateway</i> will "
                               "automatically be created at the end of the network screen validation.");
    auto* question = new QGroupBox("Add the dialup peer as a gateway?", gateway);
    question->setObjectName("rgGateway");
    auto* answers = new QVBoxLayout(question);
    rbGatewayNo = new QRadioButton("No", question);
    rbGatewayNo->setObjectName("rbGatewayNo");
    rbGatewayMain = new QRadioButton("Yes, in main gateways", question);
    rbGatewayMain->setObjectName("rbGatewayMain");
    rbGatewayBackup = new QRadioButton("Yes, in backup gateways", question);
    rbGatewayBackup->setObjectName("rbGatewayBackup");
    rbGatewayNo->setChecked(true);
    for (QRadioButton* button : {rbGatewayNo, rbGatewayMain, rbGatewayBackup})
        answers->addWidget(button);
    gateway->layout()->addWidget(question);
    static_cast<QVBoxLayout*>(gateway->layout())->addStretch();

    for (int i = 0; i < 4; ++i)
        connect(rbTypes[i], &QRadioButton::toggled, this, [this, i](bool on) {
            // Changing the type emits toggled twice, for the button going off and the one coming
            // on; only the second may choose the sheet.
            if (on)
                pcType->setCurrentIndex(i);
        });
    connect(cbChallengeAuth, &QCheckBox::toggled, this, [this, version](bool on) { edSecret->setEnabled(on || version >= 7); });
    // Connected before the stored password is loaded. Setting the first field makes the two differ
    // and setting the second makes them equal, so Next is worked out again after each.
    for (QLineEdit* edit : {edPassword, edConfirm})
        connect(edit, &QLineEdit::textChanged, this, [this] { UpdateNext(); });

    // What the new dial-up already holds.
    Identity->Show(dialup);
    edLogin->setText(AnsiToQString(dialup.AuthName));
    edPassword->setText(AnsiToQString(dialup.AuthKey));
    edConfirm->setText(AnsiToQString(dialup.AuthKey));
    const TInterfaces& all = config.Interfaces();
    for (int i = 0; i < all.GetCount(); ++i) {
        const TInterface* item = all.GetInterface(i);
        // Both lists offer the same interfaces: Ethernet and VLAN with complete addressing. Either
        // may end up empty.
        if ((item->Kind == ikEthernet || item->Kind == ikVLan) && item->IsAddressingComplete())
            for (QComboBox* list : {cbPPPoEInterface, cbLNSInterface})
                list->addItem(AnsiToQString(item->Name));
    }
    cbLNSInterface->setCurrentIndex(cbLNSInterface->count() ? 0 : -1);
    // A type outside the offered range opens as PPPoE. With command set 4, typeCount is 3, so a
    // stored type 4 fails the test and button 0 is checked instead of the hidden L2TP one.
    const int dialType = dialup.DialType >= dtPPPoE && dialup.DialType <= typeCount ? int(dialup.DialType) : int(dtPPPoE);
    rbTypes[dialType - 1]->setChecked(true);
    pcType->setCurrentIndex(dialType - 1);
    const int pppoeIndex = cbPPPoEInterface->findText(AnsiToQString(dialup.PPPoEInterface));
    // A stored interface that is no longer offered is replaced by the first entry; an empty list
    // gives -1, which CheckPage refuses for PPPoE.
    cbPPPoEInterface->setCurrentIndex(pppoeIndex >= 0 ? pppoeIndex : (cbPPPoEInterface->count() ? 0 : -1));
    if (IsValidIPAddress(dialup.ModemAddress))
        edModemIP->SetIpAddress(dialup.ModemAddress);
    edPhone->setText(AnsiToQString(dialup.Phone));
    resize(580, 400);
    AttachTranslator(this, "Translator");
}

int TforDialupWizard::Type() const
{
    for (int i = 0; i < 4; ++i)
        if (rbTypes[i]->isChecked())
            return i + 1;
    return dtPPPoE;
}

bool TforDialupWizard::AddAsGateway() const
{
    return !rbGatewayNo->isChecked();
}

bool TforDialupWizard::AsMainGateway() const
{
    // False means either "No" or "backup", so this answer has a meaning only together with
    // AddAsGateway.
    return rbGatewayMain->isChecked();
}

void TforDialupWizard::UpdateNext()
{
    // Equal passwords alone do not enable Next while the name is marked as already existing.
    bNext->setEnabled(edPassword->text() == edConfirm->text() && !Identity->lblExists->isVisible());
}

void TforDialupWizard::ChooseHost(TZELObjectBtn* button)
{
    // The current host, if there is one, goes into the request as the starting selection. Only the
    // first object of the answer is used, and a cancelled or empty answer keeps the host already
    // set.
    TFWObjectV2Select request(skHosts, 0, 0, ssLocal | ssGlobal);
    if (TFWObjectV2* current = button->Object())
        request.AddObject(current);
    if (SelectObjects(request) && !request.Objects.empty())
        button->SetObject(request.Objects.front());
}

bool TforDialupWizard::CheckPage(int page)
{
    if (page == 0) {
        if (!Identity->Check())
            return false;
        // Login and password are trimmed only for the test, so blanks alone are refused, but
        // Finish stores both as typed.
        if (Trim(QStringToAnsi(edLogin->text())).empty())
            return Fault(*this, edLogin, 1242);
        if (Trim(QStringToAnsi(edPassword->text())).empty())
            return Fault(*this, edPassword, 655);
        for (const QChar c : edPassword->text())
            if (c == '"' || c == '\t') {
                ShowPageOf(edPassword);
                edPassword->setFocus();
                // The message names the offending character, which Fault cannot pass on since it
                // takes only a message number. Its steps of page, focus and message are therefore
                // written out here.
                ZelShowMessage(GlobalTranslationContainer().GetMessageFmt(1459, {std::string(1, char(c.unicode()))}),
                               kMessageError);
                return false;
            }
        return true;
    }
    // The gateway page has nothing to refuse, as its "No" is checked from the start.
    if (page != 1)
        return true;
    switch (Type()) {
    case dtPPPoE:
        return cbPPPoEInterface->currentIndex() >= 0 || Fault(*this, cbPPPoEInterface, 99);
    case dtPPTP:
        return IsValidIPAddress(edModemIP->GetIpAddress()) || Fault(*this, edModemIP, 97);
    case dtPPP:
        return !Trim(QStringToAnsi(edPhone->text())).empty() || Fault(*this, edPhone, 108);
    default:
        if (!bLNS->Object())
            return Fault(*this, bLNS, 2251);
        if (!bRouter->Object())
            return Fault(*this, bRouter, 2252);
        // Below command set 7 a secret is required only when challenge authentication is ticked;
        // from 7 on an empty secret is accepted.
        if (session_->GetCommandVersion() < 7 && cbChallengeAuth->isChecked() && edSecret->text().isEmpty())
            return Fault(*this, edSecret, 2253);
        return true;
    }
}

// Fills the dial-up, updates the L2TP routes, decides on the default route and creates the
// dial-up, in that order. Both callers get here only after CheckPage(1) has passed, and the L2TP
// branch needs that because it reads both host objects without a null test.
bool TforDialupWizard::Finish()
{
    TDialup& d = dialup_;
    const int version = session_->GetCommandVersion();
    Identity->Store(d);
    d.DialStatus = "on";
    d.AuthName = QStringToAnsi(edLogin->text());
    d.AuthKey = QStringToAnsi(edPassword->text());
    d.DialType = uint8_t(Type());
    d.DialMode = d.DialType == dtPPP ? 1 : 2;
    // Only the fields of the chosen type are written; those of the other types stay as the dial-up
    // brought them.
    switch (d.DialType) {
    case dtPPPoE:
        d.PPPoEInterface = QStringToAnsi(cbPPPoEInterface->currentText());
        break;
    case dtPPTP:
        d.ModemAddress = edModemIP->GetIpAddress();
        break;
    case dtPPP:
        d.Phone = QStringToAnsi(edPhone->text());
        break;
    default:
        d.L2TPServer = bLNS->Object()->GetDisplayName();
        d.L2TPRouter = bRouter->Object()->GetDisplayName();
        d.L2TPInterface = QStringToAnsi(cbLNSInterface->currentText());
        d.L2TPChallengeAuth = cbChallengeAuth->isChecked();
        // Below command set 7 an unticked box clears the secret, even if one was typed before the
        // box was unticked.
        d.L2TPSecret = version >= 7 || cbChallengeAuth->isChecked() ? QStringToAnsi(edSecret->text()) : std::string();
        break;
    }
    TNetworkCmd command(session_);
    bool routed = false;
    // A failure here ends Finish before the creation command, so no dial-up is created after its
    // route update has failed.
    if (!command.UpdateL2TPRoutes(config_, d, routed))
        return false;
    // The default route goes to this dial-up unless another one holds it.
    d.DialDefault = true;
    const TDialupList& dialups = config_.Interfaces().Dialups;
    // The dial-up itself is left out of the comparison: it was just set to true and may already be
    // in the list, where it would otherwise cancel its own default route.
    for (int i = 0; i < dialups.Count(); ++i)
        if (dialups.GetItem(i) != &d && static_cast<const TDialup*>(dialups.GetItem(i))->DialDefault)
            d.DialDefault = false;
    created_ = command.CreateInterface(d);
    return created_;
}

bool TforDialupWizard::PageChanging(int from, int to)
{
    if (GoingBack())
        return true;
    if (!CheckPage(from))
        return false;
    // Before command set 6 the dial-up is created from the type page.
    if (from == 1 && to == 2 && session_->GetCommandVersion() < 6 && Finish()) {
        accept();
        return false;
    }
    return true;
}

void TforDialupWizard::NextClicked(bool finish)
{
    // Below command set 6 the creation belongs to PageChanging, so this handler must not send it
    // again.
    if (!finish || session_->GetCommandVersion() < 6)
        return;
    if (Finish())
        accept();
}

bool RunDialupWizard(TFirewallSession* session, TNetworkConfig& config, TDialup& dialup, bool& addAsGateway,
                     bool& asMainGateway, QWidget* owner)
{
    TforDialupWizard wizard(session, config, dialup, owner);
    if (wizard.exec() != QDialog::Accepted)
        return false;
    // The gateway answers are read while the wizard still exists, and only after it was accepted;
    // on cancel the caller's two flags keep their values.
    addAsGateway = wizard.AddAsGateway();
    asMainGateway = wizard.AsMainGateway();
    return true;
}
