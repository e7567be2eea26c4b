/*
 * Guides the user through a bridge's name, its address and its member interfaces on three pages.
 * The pages are filled from the bridge and the configuration on construction, and going forward
 * checks the page being left. Nothing is written back until the wizard finishes, when the bridge
 * gets its fields and each chosen interface is pointed at it. The caller's bridge is edited in
 * place, so it must outlive the wizard and the interfaces' use of it.
 */
#include "firewall/modules/Network/src/FBridgeWizardV5.h"

#include "firewall/modules/Network/src/WizardControlsV5.h"
#include "firewall/modules/Network/src/frTransfer.h"

#include "compo/Translator.h"
#include "compo/ZelMessageDlg.h"

#include "commonlib/MessageTable.h"

#include <QFormLayout>
#include <QLabel>
#include <QListWidget>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace FBridgeWizardV5 {

using namespace OInterfacesV5_0;
using WizardControlsV5::Caption;
using WizardControlsV5::Named;
using WizardControlsV5::Text;

namespace {

// The values are page indexes and must follow the order of the AddPage calls in the constructor,
// since the page handlers compare against them.
enum TPageIndex { piIdentity, piAddressQuestion, piInterfaces };

} // namespace

TforBridgeWizardV5::TforBridgeWizardV5(TNetworkConfig& config, TBridge& bridge, QWidget* owner)
    : TforCustomWizard(owner), bridge_(bridge)
{
    setObjectName("forBridgeWizardV5");
    setWindowTitle("Bridge wizard");
    auto* identity = Named<QWidget>(pcWizard, "tsIdentity");
    auto* form = new QFormLayout(identity);
    form->addRow(Caption(identity, "labUnique", "Your bridge name must be unique."));
    edName = Named<QLineEdit>(identity, "edName");
    edName->setMaxLength(15);
    form->addRow(Caption(identity, "labName", "Name :"), edName);
    edDescription = Named<QLineEdit>(identity, "edDescription");
    form->addRow(Caption(identity, "labDescription", "Description :"), edDescription);
    AddPage(identity, "tsIdentity");

    auto* address = Named<QWidget>(pcWizard, "tsAddressQuestion");
    auto* addressForm = new QFormLayout(address);
    Address.Build(address, addressForm, " Do you want an address for your bridge or a DHCP? ");
    AddPage(address, "tsAddressQuestion");

    auto* members = Named<QWidget>(pcWizard, "tsInterfaces");
    auto* membersLayout = new QVBoxLayout(members);
    membersLayout->addWidget(Caption(members, "labInterfaces", "Choose the interfaces you want to put in your bridge"));
    frmTransfer = new TfrmTransfer(members);
    frmTransfer->SetTitles(GlobalTranslationContainer().GetMessage(53), GlobalTranslationContainer().GetMessage(54));
    membersLayout->addWidget(frmTransfer, 1);
    AddPage(members, "tsInterfaces");

    edName->setText(AnsiToQString(bridge.Name));
    edDescription->setText(AnsiToQString(bridge.Comment));
    Address.Show(bridge);
    // Real interfaces come first, then VLANs, and those without a name are left out. Each entry
    // carries a pointer to the configuration's own object, which NextClicked later changes through
    // it.
    TfrmTransfer::TItems candidates;
    const TInterfaceList& list = config.Interfaces();
    for (int i = 0; i < list.RealInterfaces.Count(); ++i)
        if (!list.RealInterfaces.GetItem(i)->Name.empty())
            candidates.emplace_back(list.RealInterfaces.GetItem(i)->Name, list.RealInterfaces.GetItem(i));
    for (int i = 0; i < list.VLans.Count(); ++i)
        if (!list.VLans.GetItem(i)->Name.empty())
            candidates.emplace_back(list.VLans.GetItem(i)->Name, list.VLans.GetItem(i));
    frmTransfer->AddItems(candidates);
    frmTransfer->BalanceWidths();
    edName->setFocus();
    AttachTranslator(this, "Translator");
}

// Brings the control's page to the front before focusing it, as the fault may be on a page that is
// not showing. The result is always false, so a check can return it directly.
bool TforBridgeWizardV5::Refuse(QWidget* control, int message)
{
    ShowPageOf(control);
    ZelShowMessage(GlobalTranslationContainer().GetMessage(message), message == 96 ? kMessageInformation : kMessageError);
    control->setFocus();
    return false;
}

bool TforBridgeWizardV5::CheckPage(int page)
{
    if (page == piIdentity && Text(edName).empty())
        return Refuse(edName, 99);
    // A null control from Fault means the address entries are in order; otherwise it names the
    // field to correct and the message to show.
    if (page == piAddressQuestion)
        if (const auto [control, message] = Address.Fault(); control)
            return Refuse(control, message);
    return true;
}

bool TforBridgeWizardV5::PageChanging(int from, int)
{
    // Going back skips the check, so a page with an empty name can still be left in that
    // direction.
    return GoingBack() || CheckPage(from);
}

void TforBridgeWizardV5::PageChanged(int index)
{
    if (index != piInterfaces)
        return;
    // The keyboard starts in the left list, or in the right one when the left is empty. With both
    // empty, no row is selected.
    QListWidget* list = frmTransfer->lvLeft->count() > 0 ? frmTransfer->lvLeft : frmTransfer->lvRight;
    list->setFocus();
    if (list->count() > 0)
        list->setCurrentRow(0);
}

void TforBridgeWizardV5::NextClicked(bool finish)
{
    if (!finish)
        return;
    bridge_.Name = Text(edName);
    bridge_.Comment = Text(edDescription);
    Address.Store(bridge_);
    // Membership is kept on the interface's side: each chosen one stores the address of the
    // bridge. The Bridge field belongs to the derived types, so Kind must select the matching
    // cast.
    for (const auto& [name, object] : frmTransfer->GetChosen()) {
        auto* item = static_cast<TInterface*>(object);
        if (item->Kind == ikRealInterface)
            static_cast<TRealInterface*>(item)->Bridge = &bridge_;
        else if (item->Kind == ikVLan)
            static_cast<TVLan*>(item)->Bridge = &bridge_;
    }
    accept();
}

// Returns true only when the wizard was finished; after a cancel the bridge and the interfaces are
// as they were before.
bool LaunchBridgeWizardV5(TNetworkConfig& config, TBridge& bridge, QWidget* owner)
{
    TforBridgeWizardV5 wizard(config, bridge, owner);
    return wizard.exec() == QDialog::Accepted;
}

} // namespace FBridgeWizardV5
