/*
 * Asks for a fixed address with mask, or for DHCP settings, and writes the answer into the given
 * interface. The radio buttons decide which fields are enabled, which are checked and which are
 * stored. Closing with OK goes through CloseQuery, which runs Check and then Store, so the
 * interface stays untouched when the dialog is cancelled or an entry is refused.
 */
#include "firewall/modules/Network/src/FInterfaceAddress.h"

#include "firewall/modules/src/OFirewallSession.h"
#include "firewall/modules/src/network/OInterface.h"

#include "compo/Translator.h"
#include "compo/ZELIPEdit.h"
#include "compo/ZelMessageDlg.h"

#include "commonlib/AnsiText.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TforInterfaceAddress::TforInterfaceAddress(TFirewallSession* session, TInterface& item, QWidget* owner)
    : TforBasic(owner)
    , session_(session)
    , item_(item)
{
    setObjectName("forInterfaceAddress");
    setWindowTitle(AnsiToQString(item.Name + " [" + item.Identifier + "]"));
    auto* layout = new QVBoxLayout(ClientArea());
    rbAddress = new QRadioButton("Specific address", ClientArea());
    rbAddress->setObjectName("rbAddress");
    rbAddress->setChecked(true);
    layout->addWidget(rbAddress);
    auto* fixed = new QFormLayout;
    fixed->setContentsMargins(20, 0, 0, 0);
    lblAddress = new QLabel("Address :", ClientArea());
    edAddress = new TZELIPEdit(ClientArea());
    edAddress->setObjectName("edAddress");
    edAddress->setFixedWidth(170);
    lblMask = new QLabel("Mask :", ClientArea());
    edMask = new TZELIPEdit(ClientArea());
    edMask->setObjectName("edMask");
    edMask->setFixedWidth(170);
    fixed->addRow(lblAddress, edAddress);
    fixed->addRow(lblMask, edMask);
    layout->addLayout(fixed);
    rbDHCP = new QRadioButton("DHCP", ClientArea());
    rbDHCP->setObjectName("rbDHCP");
    layout->addWidget(rbDHCP);
    auto* dhcp = new QFormLayout;
    dhcp->setContentsMargins(20, 0, 0, 0);
    edHostname = new QLineEdit(ClientArea());
    edHostname->setObjectName("edHostname");
    dhcp->addRow("Hostname :", edHostname);
    auto* lease = new QHBoxLayout;
    edLeaseTime = new QLineEdit("3600", ClientArea());
    edLeaseTime->setObjectName("edLeaseTime");
    // The validator limits what can be typed, but it still lets the field be left empty, which is
    // why Check parses the text again. The field owns the validator.
    edLeaseTime->setValidator(new QIntValidator(0, 999999, edLeaseTime));
    edLeaseTime->setMaximumWidth(100);
    lease->addWidget(edLeaseTime);
    lease->addWidget(new QLabel("Seconds", ClientArea()));
    lease->addStretch();
    dhcp->addRow("Lease time:", lease);
    cbDefaultRoute = new QCheckBox("Default Route", ClientArea());
    cbDefaultRoute->setObjectName("cbDefaultRoute");
    dhcp->addRow(cbDefaultRoute);
    layout->addLayout(dhcp);
    layout->addStretch();
    // Watching one button is enough: the two share a parent and exclude each other, so rbAddress
    // changes state whichever of them is clicked.
    connect(rbAddress, &QRadioButton::toggled, this, [this] { RadioClick(); });
    resize(360, 300);
    AttachTranslator(this, "Translator");
}

void TforInterfaceAddress::showEvent(QShowEvent* event)
{
    TforBasic::showEvent(event);
    // rbAddress is checked in the constructor before the signal is connected, so the enabled
    // states are set here for the first time.
    RadioClick();
    edAddress->setFocus();
    cbDefaultRoute->setVisible(session_->GetCommandVersion() < 6);
}

void TforInterfaceAddress::RadioClick()
{
    const bool fixed = rbAddress->isChecked();
    for (QWidget* control : std::initializer_list<QWidget*>{lblAddress, edAddress, lblMask, edMask})
        control->setEnabled(fixed);
    for (QWidget* control : std::initializer_list<QWidget*>{edHostname, edLeaseTime, cbDefaultRoute})
        control->setEnabled(!fixed);
}

bool TforInterfaceAddress::Check()
{
    if (rbAddress->isChecked()) {
        // Address first, then mask: the first invalid one gets the focus and stops the check. DHCP
        // fields are not looked at in this mode.
        for (TZELIPEdit* edit : {edAddress, edMask})
            if (!IsValidIPAddress(edit->GetIpAddress())) {
                edit->setFocus();
                return false;
            }
        return true;
    }
    // toInt reports success through the flag, so an empty field gives false and 3600 gives true.
    // Zero is accepted, as only the parse counts.
    bool number = false;
    edLeaseTime->text().toInt(&number);
    if (!number)
        edLeaseTime->setFocus();
    return number;
}

void TforInterfaceAddress::Store()
{
    const bool dhcp = rbDHCP->isChecked();
    item_.SetDHCP(dhcp);
    // A fixed address returns early, leaving the DHCP host name and lease time in the interface as
    // they were.
    if (!dhcp) {
        item_.SetAddress(edAddress->GetIpAddress());
        item_.SetMask(edMask->GetIpAddress());
        return;
    }
    item_.SetDHCPHostName(QStringToAnsi(edHostname->text().trimmed()));
    item_.SetDHCPLeaseTime(edLeaseTime->text().toInt());
    // Same version limit as in showEvent, so the default route is written only when its check box
    // is offered.
    if (session_->GetCommandVersion() < 6)
        item_.SetDHCPRequestGW(cbDefaultRoute->isChecked());
}

bool TforInterfaceAddress::CloseQuery(int result)
{
    // Any result other than OK is left to the base class without a check. For OK, false refuses
    // the close and the user can correct the focused field; Store runs only after Check has
    // passed.
    if (result != mrOk)
        return TforBasic::CloseQuery(result);
    if (!Check())
        return false;
    Store();
    return true;
}

bool RunInterfaceAddress(TFirewallSession* session, TInterface& item, QWidget* owner)
{
    TforInterfaceAddress dialog(session, item, owner);
    return dialog.exec() == mrOk;
}
