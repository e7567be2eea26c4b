/*
 * Builds the address-or-DHCP question inside a wizard page and moves its answer to and from an
 * interface. Build creates the controls and must run before the other methods, because they use
 * the pointers it sets. Show fills in the address part from an interface, Fault tells whether the
 * answer can be accepted, and Store writes it to an interface without checking it again.
 */
#include "firewall/modules/Network/src/WizardControlsV5.h"

#include "firewall/modules/src/network/OAddress.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QSpinBox>

namespace WizardControlsV5 {

void TAddressQuestion::Build(QWidget* page, QFormLayout* form, const char* question)
{
    auto* choice = Named<QGroupBox>(page, "rgAddressQuestion");
    choice->setTitle(question);
    auto* row = new QHBoxLayout(choice);
    rbAddress = Named<QRadioButton>(choice, "rbAddress");
    rbAddress->setText("Address");
    rbDHCP = Named<QRadioButton>(choice, "rbDHCP");
    rbDHCP->setText("DHCP");
    row->addWidget(rbAddress);
    row->addWidget(rbDHCP);
    row->addStretch();
    form->addRow(choice);
    edAddress = Named<QLineEdit>(page, "edAddress");
    form->addRow(Caption(page, "labAddress", "Address :"), edAddress);
    edMask = Named<QLineEdit>(page, "edMask");
    form->addRow(Caption(page, "labMask", "Netmask :"), edMask);
    edHostname = Named<QLineEdit>(page, "edHostname");
    form->addRow(Caption(page, "labHostname", "Hostname :"), edHostname);
    seLeaseTime = Named<QSpinBox>(page, "seLeaseTime");
    seLeaseTime->setRange(60, 10000);
    form->addRow(Caption(page, "labLeaseTime", "Lease time :"), seLeaseTime);
    cbDefaultRoute = Named<QCheckBox>(page, "cbDefaultRoute");
    cbDefaultRoute->setText("Default Route");
    form->addRow(cbDefaultRoute);
    // The handlers capture this, so the struct must stay in place as long as the page lives.
    QObject::connect(rbAddress, &QRadioButton::toggled, page, [this] { EnableChoice(); });
    QObject::connect(edAddress, &QLineEdit::textChanged, page, [this] {
        if (IsValidIPAddress(Text(edAddress)) && !IsValidIPAddress(Text(edMask)))
            edMask->setText(AnsiToQString(DefaultMaskForAddress(Text(edAddress))));
    });
}

void TAddressQuestion::EnableChoice() const
{
    const bool address = rbAddress->isChecked();
    edAddress->setEnabled(address);
    edMask->setEnabled(address);
    edHostname->setEnabled(!address);
    seLeaseTime->setEnabled(!address);
    cbDefaultRoute->setEnabled(!address);
}

void TAddressQuestion::Show(const OInterfacesV5_0::TInterface& item)
{
    (item.DHCP ? rbDHCP : rbAddress)->setChecked(true);
    // toggled fires only when rbAddress changes state, so a fresh page shown with DHCP would
    // otherwise keep its address fields enabled.
    EnableChoice();
    // Address before mask: setting the address may fill in a class mask, which the item's own mask
    // then replaces, even when that one is empty.
    edAddress->setText(AnsiToQString(item.GetAddress()));
    edMask->setText(AnsiToQString(item.GetMask()));
}

std::pair<QWidget*, int> TAddressQuestion::Fault() const
{
    if (rbAddress->isChecked()) {
        if (!IsValidIPAddress(Text(edAddress)))
            return {edAddress, 97};
        if (!IsValidIPAddress(Text(edMask)))
            return {edMask, 98};
    } else if (seLeaseTime->value() < 60) {
        return {seLeaseTime, 96};
    }
    return {nullptr, 0};
}

// The fields of the answer not chosen keep their former values in the item.
void TAddressQuestion::Store(OInterfacesV5_0::TInterface& item) const
{
    item.DHCP = rbDHCP->isChecked();
    if (item.DHCP) {
        item.DHCPHostName = Text(edHostname);
        item.DHCPLeaseTime = seLeaseTime->value();
        item.DHCPRequestGW = cbDefaultRoute->isChecked();
    } else {
        item.SetAddress(Text(edAddress));
        item.SetMask(Text(edMask));
    }
}

} // namespace WizardControlsV5
