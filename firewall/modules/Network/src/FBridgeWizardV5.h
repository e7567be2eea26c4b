#pragma once

// The wizard that sets up a new bridge of an appliance of command version 1:
// its name and description, an address or DHCP, then its members chosen
// among the Ethernet interfaces and VLANs. Only Finish changes the bridge.

#include "compo/FCustomWizard.h"
#include "firewall/modules/Network/src/WizardControlsV5.h"
#include "firewall/modules/src/network/ONetworkV5_0.h"

class QCheckBox;
class QLineEdit;
class QRadioButton;
class QSpinBox;
class TfrmTransfer;

namespace FBridgeWizardV5 {

using OInterfacesV5_0::TBridge;
using ONetworkV5_0::TNetworkConfig;

class TforBridgeWizardV5 : public TforCustomWizard {
    Q_OBJECT
public:
    TforBridgeWizardV5(TNetworkConfig& config, TBridge& bridge, QWidget* owner = nullptr);

    QLineEdit* edName;
    QLineEdit* edDescription;
    WizardControlsV5::TAddressQuestion Address;
    TfrmTransfer* frmTransfer;

protected:
    bool PageChanging(int from, int to) override;
    void PageChanged(int index) override;
    void NextClicked(bool finish) override;

private:
    bool CheckPage(int page);
    bool Refuse(QWidget* control, int message);

    TBridge& bridge_;
};

// Shows the wizard; true when it finished.
bool LaunchBridgeWizardV5(TNetworkConfig& config, TBridge& bridge, QWidget* owner = nullptr);

} // namespace FBridgeWizardV5
