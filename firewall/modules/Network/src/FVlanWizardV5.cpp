/*
 * Walks the user through three pages that describe one VLAN, holding the answers in the widgets
 * until the end. The constructor builds the pages and fills them from the VLAN slot and the
 * reference interface. Each step forward goes through PageChanging, which has CheckPage validate
 * the page being left; a fault is shown by Refuse, which keeps the user on the offending control.
 * NextClicked checks the last page itself, then copies all the answers into the VLAN and accepts
 * the dialog, so a cancelled wizard leaves the slot as it was.
 */
#include "firewall/modules/Network/src/FVlanWizardV5.h"

#include "firewall/modules/Network/src/ONetworkCheckV5.h"
#include "firewall/modules/Network/src/WizardControlsV5.h"

#include "compo/Translator.h"
#include "compo/ZelMessageDlg.h"

#include "commonlib/AnsiText.h"
#include "commonlib/MessageTable.h"
#include "commonlib/ZelString.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace FVlanWizardV5 {

using namespace OInterfacesV5_0;
using WizardControlsV5::Caption;
using WizardControlsV5::Named;
using WizardControlsV5::Text;

namespace {

// The values are page positions: the constructor must add its pages in this order, because
// PageChanging and CheckPage receive plain indices.
enum TPageIndex { piIdentity, piAddressQuestion, piInterface };

// Returns the page and hands its form layout back through form, which the caller reuses for the
// next page. The stretch below the form keeps the rows at the top.
QWidget* NewPage(TforCustomWizard& wizard, const char* name, QFormLayout*& form)
{
    auto* page = new QWidget(wizard.pcWizard);
    page->setObjectName(name);
    auto* layout = new QVBoxLayout(page);
    form = new QFormLayout;
    layout->addLayout(form);
    layout->addStretch();
    wizard.AddPage(page, name);
    return page;
}

} // namespace

TforVlanWizardV5::TforVlanWizardV5(TNetworkConfig& config, TVLan& vlan, TInterface* reference, QWidget* owner)
    : TforCustomWizard(owner), config_(config), vlan_(vlan), reference_(reference)
{
    setObjectName("forVlanWizardV5");
    setWindowTitle("Vlan wizard");
    QFormLayout* form;
    QWidget* identity = NewPage(*this, "tsIdentity", form);
    edName = Named<QLineEdit>(identity, "edName");
    edName->setMaxLength(15);
    form->addRow(Caption(identity, "labName", "Choose a name for your Vlan:"), edName);
    seTag = Named<QSpinBox>(identity, "seTag");
    // Zero can be entered but CheckPage refuses it. The slot's own tag is not loaded, so the box
    // starts at 0 and the user has to choose a tag.
    seTag->setRange(0, 4094);
    form->addRow(Caption(identity, "labTag", "Enter the Vlan tag :"), seTag);
    edDescription = Named<QLineEdit>(identity, "edDescription");
    form->addRow(Caption(identity, "labDescription", "Enter a short description for your vlan :"), edDescription);

    QWidget* address = NewPage(*this, "tsAddressQuestion", form);
    Address.Build(address, form, " Do you want an address for your Vlan or a DHCP? ");

    QWidget* attach = NewPage(*this, "tsInterface", form);
    cbInterface = Named<QComboBox>(attach, "cbInterface");
    form->addRow(Caption(attach, "labInterface", "Choose the interface to attach this VLan to:"), cbInterface);
    auto* external = Named<QGroupBox>(attach, "rgExternal");
    external->setTitle(" Is your Vlan an external interface? ");
    auto* externalRow = new QHBoxLayout(external);
    rbExternalYes = Named<QRadioButton>(external, "rbExternalYes");
    rbExternalYes->setText("Yes");
    rbExternalNo = Named<QRadioButton>(external, "rbExternalNo");
    rbExternalNo->setText("No");
    externalRow->addWidget(rbExternalYes);
    externalRow->addWidget(rbExternalNo);
    externalRow->addStretch();
    form->addRow(external);
    cbType = Named<QComboBox>(attach, "cbType");
    form->addRow(Caption(attach, "labType", "What type of network is it?"), cbType);
    // The two buttons exclude each other, so listening to one of them catches both directions of
    // the change.
    connect(rbExternalYes, &QRadioButton::toggled, this, [this] { FillTypes(); });

    edName->setText(AnsiToQString(vlan.Name));
    edDescription->setText(AnsiToQString(vlan.Comment));
    Address.Show(vlan);
    (vlan.Protected ? rbExternalNo : rbExternalYes)->setChecked(true);
    // Needed even after the button is set: checking "No" on a fresh page never toggles "Yes", so
    // the handler would not have filled the list. The stored type can only be selected once the
    // list has its entries.
    FillTypes();
    // A type beyond the list falls back to the first entry: type 2 on an external VLAN, whose list
    // holds only indices 0 and 1, becomes 0.
    cbType->setCurrentIndex(vlan.Type < cbType->count() ? vlan.Type : 0);
    const TRealInterfaceList& ethernets = config.Interfaces().RealInterfaces;
    for (int i = 0; i < ethernets.Count(); ++i)
        cbInterface->addItem(AnsiToQString(ethernets.GetItem(i)->Name));
    // A reference VLAN passes on its own Ethernet interface, so the new VLAN lands beside it.
    const TInterface* physical = reference && reference->Kind == ikVLan ? static_cast<TVLan*>(reference)->Physical
                                                                         : reference;
    const int found = physical && physical->Kind == ikRealInterface
                          ? cbInterface->findText(AnsiToQString(physical->Name))
                          : -1;
    // With a known Ethernet interface the choice is made and locked. A bridge or no reference
    // gives -1, which leaves the box empty and enabled, and CheckPage then insists on a choice.
    cbInterface->setCurrentIndex(found);
    cbInterface->setEnabled(found < 0);
    edName->setFocus();
    AttachTranslator(this, "Translator");
}

TBridge* TforVlanWizardV5::TargetBridge() const
{
    if (reference_ && reference_->Kind == ikBridge)
        return static_cast<TBridge*>(reference_);
    if (reference_ && reference_->Kind == ikVLan)
        return static_cast<TVLan*>(reference_)->Bridge;
    return nullptr;
}

void TforVlanWizardV5::FillTypes()
{
    // Clearing the list loses the selection, so the index is saved first and restored if it still
    // exists. Going from protected to external with index 2 selected falls back to 0, as the third
    // entry is gone.
    const int kept = cbType->currentIndex();
    cbType->clear();
    cbType->addItems({AnsiToQString(GlobalTranslationContainer().GetMessage(89)),
                      AnsiToQString(GlobalTranslationContainer().GetMessage(90))});
    if (rbExternalNo->isChecked())
        cbType->addItem(AnsiToQString(GlobalTranslationContainer().GetMessage(91)));
    cbType->setCurrentIndex(kept >= 0 && kept < cbType->count() ? kept : 0);
}

bool TforVlanWizardV5::Refuse(QWidget* control, int message)
{
    // The page has to be brought up first, since a control on a hidden page could not take the
    // focus below. The constant false lets callers refuse and return in one statement.
    ShowPageOf(control);
    ZelShowMessage(GlobalTranslationContainer().GetMessage(message), message == 96 ? kMessageInformation : kMessageError);
    control->setFocus();
    return false;
}

bool TforVlanWizardV5::CheckPage(int page)
{
    switch (page) {
    case piIdentity: {
        if (Text(edName).empty())
            return Refuse(edName, 99);
        if (!ONetworkCheckV5::IsValidVlanTag(std::to_string(seTag->value())))
            return Refuse(seTag, 103);
        // Within one bridge a tag may be used once. The slot being filled is skipped, as are VLANs
        // whose addressing is incomplete. Tags are compared as numbers, so a stored "0010" clashes
        // with 10.
        if (const TBridge* bridge = TargetBridge()) {
            const TVlanList& vlans = config_.Interfaces().VLans;
            for (int i = 0; i < vlans.Count(); ++i) {
                const TVLan* other = vlans.GetItem(i);
                if (other != &vlan_ && other->Bridge == bridge && other->IsAddressingComplete() &&
                    std::atoi(other->Tag.c_str()) == seTag->value())
                    return Refuse(seTag, 104);
            }
        }
        return true;
    }
    case piAddressQuestion:
        // The address page does not apply to a bridge reference, so its unused controls must not
        // block the way forward.
        if (reference_ && reference_->Kind == ikBridge)
            return true;
        if (const auto [control, message] = Address.Fault(); control)
            return Refuse(control, message);
        return true;
    default:
        if (cbInterface->currentIndex() < 0)
            return Refuse(cbInterface, 107);
        return true;
    }
}

bool TforVlanWizardV5::PageChanging(int from, int to)
{
    // Going back is never validated, so a half-filled page can be left to correct an earlier one.
    if (GoingBack())
        return true;
    if (!CheckPage(from))
        return false;
    // On a bridge the VLAN takes no address of its own.
    if (from == piIdentity && to == piAddressQuestion && reference_ && reference_->Kind == ikBridge) {
        // The jump replaces the requested change, hence the false: returning true would let the
        // wizard go on to the address page.
        ShowPage(piInterface);
        return false;
    }
    return true;
}

void TforVlanWizardV5::NextClicked(bool finish)
{
    // Only the last page is checked here; the earlier ones were checked when they were left going
    // forward.
    if (!finish || !CheckPage(piInterface))
        return;
    vlan_.Name = Text(edName);
    vlan_.Comment = Text(edDescription);
    vlan_.Protected = rbExternalNo->isChecked();
    // Must follow the assignment of Protected: an external VLAN loses its private flag, while a
    // protected one keeps what it had.
    vlan_.Private = vlan_.Private && vlan_.Protected;
    // An empty selection is -1, which would wrap to 255 in the unsigned byte; max turns it into 0.
    vlan_.Type = static_cast<uint8_t>(std::max(0, cbType->currentIndex()));
    Address.Store(vlan_);
    vlan_.Tag = std::to_string(seTag->value());
    vlan_.Physical = config_.Interfaces().FindRealInterfaceByName(QStringToAnsi(cbInterface->currentText()));
    vlan_.Bridge = TargetBridge();
    accept();
}

bool LaunchVlanWizardV5(TNetworkConfig& config, TVLan& vlan, TInterface* reference, QWidget* owner)
{
    TforVlanWizardV5 wizard(config, vlan, reference, owner);
    return wizard.exec() == QDialog::Accepted;
}

} // namespace FVlanWizardV5
