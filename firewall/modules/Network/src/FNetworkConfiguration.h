#pragma once

// The network configuration window of appliances of command set 6 and
// later: the interface tree and frames, each interface committed as the
// user leaves it; OK checks the result and activates it, Cancel makes the
// appliance drop what was committed and restores the session's model.

#include "firewall/modules/frames/src/FSessionBasic.h"

#include <memory>
#include <string>
#include <vector>

class QPushButton;
class TDialup;
class TFirewallSession;
class TNetworkConfig;
class TfrmNetworkConfiguration;
namespace OZEL {
class TZELConfig;
}

class TforNetworkConfiguration : public TforSessionBasic {
    Q_OBJECT
public:
    // Loads the configuration; throws when the load fails.
    TforNetworkConfiguration(TFirewallSession* session, QWidget* owner = nullptr);
    ~TforNetworkConfiguration() override;
    // Reads the session's network configuration and fills the window; false
    // (the appliance's error shown) when it cannot be read.
    bool Load();

    void IsModified(bool& modified) override;
    const TNetworkConfig& SavedCopy() const { return *saved_; }

    // OK's sequence: the checks, the commit, the activation; true when the
    // window closed.
    bool OkClick();
    void AdvancedClick();

    TfrmNetworkConfiguration* frmNetworkConfiguration;
    QPushButton* bAdvanced;

protected:
    bool CloseQuery(int result) override;
    void showEvent(QShowEvent* event) override;

private:
    bool ConnectionKept() const;
    bool ProtectedStaticAddress() const;
    void EnableOk();
    // The gateways "Firewall_<name>_peer" of the dial-ups created as
    // gateways, activated when one was added; a failure ends the step.
    void InstallDialupGateways();
    bool InstallGateways(const std::vector<TDialup*>& dialups, bool principal, bool& added);
    // The intrusion-prevention settings the dial-ups need, proposed before
    // the activation and sent through the intrusion-prevention module: the
    // MSS limit of 1300, and up to command version 5 the load balancing
    // that follows the number of active dial-ups. True when sent.
    bool ProposeMssLimit();
    bool ProposeLoadBalancing();

    std::unique_ptr<TNetworkConfig> saved_;
    std::unique_ptr<OZEL::TZELConfig> zel_;
    std::string connectedDevice_;
    bool closingWithOk_ = false;
};

// Shows the window on the session; false when it could not load or was not
// closed with OK (the session's model then is as loaded).
bool ShowNetworkConfiguration(TFirewallSession* session, QWidget* owner = nullptr);
