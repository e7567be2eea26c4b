#pragma once

// The wizard that sets up a new dial-up of an appliance of command version
// 1: its name, account and description, then its type (PPPoE over an
// interface, PPTP to a modem, PPP by phone). Only Finish changes the dial-up.

#include "compo/FCustomWizard.h"
#include "firewall/modules/src/network/ONetworkV5_0.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;
class QStackedWidget;

namespace FDialupWizardV5 {

using OInterfacesV5_0::TDialup;
using ONetworkV5_0::TNetworkConfig;

class TforDialupWizardV5 : public TforCustomWizard {
    Q_OBJECT
public:
    TforDialupWizardV5(TNetworkConfig& config, TDialup& dialup, QWidget* owner = nullptr);

    QLineEdit* edName;
    QLineEdit* edLogin;
    QLineEdit* edPassword;
    QLineEdit* edConfirm;
    QLineEdit* edComment;
    QRadioButton* rbPPPoE;
    QRadioButton* rbPPTP;
    QRadioButton* rbPPP;
    QStackedWidget* pcType;
    QComboBox* cbInterface;
    QLineEdit* edModemIP;
    QLineEdit* edPhone;
    QCheckBox* cbDefaultRoute;

protected:
    bool PageChanging(int from, int to) override;
    void NextClicked(bool finish) override;

private:
    bool CheckPage(int page);
    bool Refuse(QWidget* control, const std::string& message);

    TDialup& dialup_;
};

// Shows the wizard; true when it finished.
bool LaunchDialupWizardV5(TNetworkConfig& config, TDialup& dialup, QWidget* owner = nullptr);

} // namespace FDialupWizardV5
