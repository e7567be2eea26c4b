#include "firewall/modules/Network/src/FBridgeWizardV5.h"

#include "firewall/modules/Network/src/WizardControlsV5.h"
#include "firewall/modules/Network/src/frTransfer.h"
#include "firewall/modules/src/network/OAddress.h"

#include "compo/ZelMessageDlg.h"

#include "commonlib/MessageTable.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace FBridgeWizardV5 {

using namespace OInterfacesV5_0;
using WizardControlsV5::Named;
using WizardControlsV5::Text;

namespace {

enum TPageIndex { piIdentity, piAddressQuestion, piInterfaces };

} // namespace

TforBridgeWizardV5::TforBridgeWizardV5(TNetworkConfig& config, TBridge& bridge, QWidget* owner)
    : TforCustomWizard(owner), bridge_(bridge)
{
    setObjectName("forBridgeWizardV5");
    setWindowTitle("Bridge wizard");
    auto* identity = Named<QWidget>(pcWizard, "tsIdentity");
    auto* form = new QFormLayout(identity);
    form->addRow(new QLabel("Your bridge name must be unique.", identity));
    edName = Named<QLineEdit>(identity, "edName");
    edName->setMaxLength(15);
    form->addRow("Name :", edName);
    edDescription = Named<QLineEdit>(identity, "edDescription");
    form->addRow("Description :", edDescription);
    AddPage(identity, "tsIdentity");

    auto* address = Named<QWidget>(pcWizard, "tsAddressQuestion");
    auto* addressForm = new QFormLayout(address);
    auto* choice = new QGroupBox(" Do you want an address for your bridge or a DHCP? ", address);
    auto* row = new QHBoxLayout(choice);
    rbAddress = Named<QRadioButton>(choice, "rbAddress");
    rbAddress->setText("Address");
    rbDHCP = Named<QRadioButton>(choice, "rbDHCP");
    rbDHCP->setText("DHCP");
    row->addWidget(rbAddress);
    row->addWidget(rbDHCP);
    row->addStretch();
    addressForm->addRow(choice);
    edAddress = Named<QLineEdit>(address, "edAddress");
    addressForm->addRow("Address :", edAddress);
    edMask = Named<QLineEdit>(address, "edMask");
    addressForm->addRow("Netmask :", edMask);
    edHostname = Named<QLineEdit>(address, "edHostname");
    addressForm->addRow("Hostname :", edHostname);
    seLeaseTime = Named<QSpinBox>(address, "seLeaseTime");
    seLeaseTime->setRange(60, 10000);
    addressForm->addRow("Lease time :", seLeaseTime);
    cbDefaultRoute = Named<QCheckBox>(address, "cbDefaultRoute");
    cbDefaultRoute->setText("Default Route");
    addressForm->addRow(cbDefaultRoute);
    AddPage(address, "tsAddressQuestion");
    auto showChoice = [this] {
        edAddress->setEnabled(rbAddress->isChecked());
        edMask->setEnabled(rbAddress->isChecked());
        for (QWidget* w : {static_cast<QWidget*>(edHostname), static_cast<QWidget*>(seLeaseTime),
                           static_cast<QWidget*>(cbDefaultRoute)})
            w->setEnabled(rbDHCP->isChecked());
    };
    connect(rbAddress, &QRadioButton::toggled, this, showChoice);
    // A well-formed address fills an empty or bad mask with its class mask.
    connect(edAddress, &QLineEdit::textChanged, this, [this] {
        if (IsValidIPAddress(Text(edAddress)) && !IsValidIPAddress(Text(edMask)))
            edMask->setText(AnsiToQString(DefaultMaskForAddress(Text(edAddress))));
    });

    auto* members = Named<QWidget>(pcWizard, "tsInterfaces");
    auto* membersLayout = new QVBoxLayout(members);
    membersLayout->addWidget(new QLabel("Choose the interfaces you want to put in your bridge", members));
    frmTransfer = new TfrmTransfer(members);
    frmTransfer->SetTitles(GlobalTranslationContainer().GetMessage(53), GlobalTranslationContainer().GetMessage(54));
    membersLayout->addWidget(frmTransfer, 1);
    AddPage(members, "tsInterfaces");

    edName->setText(AnsiToQString(bridge.Name));
    edDescription->setText(AnsiToQString(bridge.Comment));
    (bridge.DHCP ? rbDHCP : rbAddress)->setChecked(true);
    showChoice();
    edAddress->setText(AnsiToQString(bridge.GetAddress()));
    edMask->setText(AnsiToQString(bridge.GetMask()));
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
}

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
    if (page == piAddressQuestion && rbAddress->isChecked()) {
        if (!IsValidIPAddress(Text(edAddress)))
            return Refuse(edAddress, 97);
        if (!IsValidIPAddress(Text(edMask)))
            return Refuse(edMask, 98);
    }
    if (page == piAddressQuestion && rbDHCP->isChecked() && seLeaseTime->value() < 60)
        return Refuse(seLeaseTime, 96);
    return true;
}

bool TforBridgeWizardV5::PageChanging(int from, int)
{
    return GoingBack() || CheckPage(from);
}

void TforBridgeWizardV5::PageChanged(int index)
{
    if (index != piInterfaces)
        return;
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
    bridge_.DHCP = rbDHCP->isChecked();
    if (bridge_.DHCP) {
        bridge_.DHCPHostName = Text(edHostname);
        bridge_.DHCPLeaseTime = seLeaseTime->value();
        bridge_.DHCPRequestGW = cbDefaultRoute->isChecked();
    } else {
        bridge_.SetAddress(Text(edAddress));
        bridge_.SetMask(Text(edMask));
    }
    for (const auto& [name, object] : frmTransfer->GetChosen()) {
        auto* item = static_cast<TInterface*>(object);
        if (item->Kind == ikRealInterface)
            static_cast<TRealInterface*>(item)->Bridge = &bridge_;
        else if (item->Kind == ikVLan)
            static_cast<TVLan*>(item)->Bridge = &bridge_;
    }
    accept();
}

bool LaunchBridgeWizardV5(TNetworkConfig& config, TBridge& bridge, QWidget* owner)
{
    TforBridgeWizardV5 wizard(config, bridge, owner);
    return wizard.exec() == QDialog::Accepted;
}

} // namespace FBridgeWizardV5
