#pragma once

// The frame of a dial-up link: its status, login and (masked) password,
// type, throughput, mode and DNS request, and the settings of its type:
// PPPoE interface and service, PPTP modem, PPP telephone line, or the L2TP
// servers (with the router and interface of the routes that reach them) and
// tunnel options. The controls follow the appliance's command-set version.

#include "firewall/modules/Network/src/frInterfaceConfiguration.h"

class QRadioButton;
class QSpinBox;
class TDialup;
class TFWObjectV2;
class TFWObjectV2Select;
class TZELIPEdit;
class TZELObjectBtn;

// The status list's entries: 0 "On", 1 "Off", 2 "Backup".
std::string ComboboxIndexToDialupStatus(int index);
// -1 for a status that is none of the three (compared without regard to case).
int DialupStatusToComboboxIndex(const std::string& status);

// One L2TP page: the servers and the tunnel options. The full page (up to
// command set 6) adds the backup server, the redial settings and the
// challenge authentication.
struct TL2TPPage {
    QTabWidget* Pages = nullptr;
    TZELObjectBtn* bLNS = nullptr;
    TZELObjectBtn* bRouter = nullptr;
    QComboBox* cbLNSInterface = nullptr;
    QGroupBox* gbBackup = nullptr;
    TZELObjectBtn* bBackupLNS = nullptr;
    TZELObjectBtn* bBackupRouter = nullptr;
    QComboBox* cbBackupInterface = nullptr;
    QCheckBox* cbChallengeAuth = nullptr;
    QCheckBox* cbHiddenAVP = nullptr;
    QLineEdit* edSecret = nullptr;
    QSpinBox* seRedialTimeout = nullptr;
    QSpinBox* seRedialCount = nullptr;
    QCheckBox* cbLengthBit = nullptr;
};

class TfrmDialupConfiguration : public TfrmInterfaceConfiguration {
    Q_OBJECT
public:
    explicit TfrmDialupConfiguration(QWidget* parent = nullptr);

    void Init(TFirewallSession* session, TDDNSConfigList* clients, TChange change) override;
    void ShowInterface() override;
    void SetInterface(TDialup* dialup);

    // How hosts are chosen (the objects window by default).
    std::function<bool(TFWObjectV2Select&)> SelectObjects;

    QComboBox* cbStatus;
    QCheckBox* cbIdentityState;
    QWidget* tsGeneral;
    QLineEdit* edLogin;
    QLineEdit* edPassword;
    QComboBox* cbType;
    QLineEdit* edMaxThroughPut;
    QComboBox* cbMaxThroughPut;
    QCheckBox* cbDefaultRoute;
    QGroupBox* gbMode;
    QRadioButton* rbOnDemand;
    QRadioButton* rbPermanent;
    QCheckBox* cbDialupRequestDNS;
    QWidget* tsPPPoE;
    QComboBox* cbInterface;
    QLineEdit* edService;
    QWidget* tsPPTP;
    TZELIPEdit* edModemIP;
    QWidget* tsPPP;
    QLineEdit* edPhoneNum;
    QLineEdit* edInitString;
    QWidget* tsL2TP;
    TL2TPPage L2TP;
    QWidget* tsL2TP2;
    TL2TPPage L2TP2;

private:
    TDialup* Dialup() const;
    bool NewerStatus() const;
    bool Active() const;
    void BuildL2TPPage(TL2TPPage& page, QWidget* tab, bool full);
    void FillInterfaceList(QComboBox* list) const;
    void TypeChanged();
    void StatusChosen();
    void DynamicDnsRule();
    void ShowMode();
    void ShowL2TP(TL2TPPage& page);
    void BackupClicked();
    void ChooseHost(TZELObjectBtn* button, std::string& field);
    void ShowHost(TZELObjectBtn* button, const std::string& name);

    bool showing_ = false;
};
