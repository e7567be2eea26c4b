#pragma once

// The wizard that fills a free VLAN slot of an appliance of command version
// 1: name, tag, colour and description; an address or DHCP (skipped on a
// bridge); the physical interface, protection and type. Only Finish changes
// the VLAN.

#include "compo/FCustomWizard.h"
#include "firewall/modules/Network/src/WizardControlsV5.h"
#include "firewall/modules/src/network/ONetworkV5_0.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;
class QSpinBox;

namespace FVlanWizardV5 {

using OInterfacesV5_0::TInterface;
using OInterfacesV5_0::TVLan;
using ONetworkV5_0::TNetworkConfig;

class TforVlanWizardV5 : public TforCustomWizard {
    Q_OBJECT
public:
    // reference: the bridge, Ethernet interface or VLAN selected in the window.
    TforVlanWizardV5(TNetworkConfig& config, TVLan& vlan, TInterface* reference, QWidget* owner = nullptr);

    QLineEdit* edName;
    QSpinBox* seTag;
    QLineEdit* edDescription;
    WizardControlsV5::TAddressQuestion Address;
    QComboBox* cbInterface;
    QRadioButton* rbExternalYes;
    QRadioButton* rbExternalNo;
    QComboBox* cbType;

protected:
    bool PageChanging(int from, int to) override;
    void NextClicked(bool finish) override;

private:
    // The bridge the VLAN goes into: the reference bridge, or the bridge of a reference VLAN.
    OInterfacesV5_0::TBridge* TargetBridge() const;
    bool CheckPage(int page);
    bool Refuse(QWidget* control, int message);
    void FillTypes();

    TNetworkConfig& config_;
    TVLan& vlan_;
    TInterface* reference_;
};

// Shows the wizard; true when it finished.
bool LaunchVlanWizardV5(TNetworkConfig& config, TVLan& vlan, TInterface* reference, QWidget* owner = nullptr);

} // namespace FVlanWizardV5
