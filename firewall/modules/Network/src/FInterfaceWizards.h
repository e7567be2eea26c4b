#pragma once

// The wizards that create a VLAN, a bridge and a dial-up on the appliance: a
// name that no interface has yet, an address or DHCP, and the VLAN's parent
// port and protection, the bridge's members, or the dial-up's account and
// type. The last page creates the interface at once; the wizard ends with OK
// only when the appliance accepted it.

#include "compo/FCustomWizard.h"

#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QStackedWidget;
class TBridge;
class TDialup;
class TFirewallSession;
class TFWObjectV2Select;
class TZELObjectBtn;
class TInterface;
class TNetworkConfig;
class TVLan;
class TZELIPEdit;
class TdmNetwork;
class TfrmTransfer;

// The page that asks for an address and mask, or DHCP with its host name,
// lease time and (before command set 6) default route.
class TWizardAddressPage : public QWidget {
    Q_OBJECT
public:
    TWizardAddressPage(const char* question, int commandVersion, QWidget* parent);
    void Show(const TInterface& item);
    // The fault's message shown and its field focused; false.
    bool Check();
    // The choice written into the first address; clearDhcp: "Address" clears its DHCP flag.
    void Store(TInterface& item, bool clearDhcp) const;

    QRadioButton* rbAddress;
    QRadioButton* rbDHCP;
    QStackedWidget* pcAddress;
    TZELIPEdit* edAddress;
    TZELIPEdit* edMask;
    QLineEdit* edHostname;
    QSpinBox* seLeaseTime;
    QCheckBox* cbDefaultRoute;

private:
    int version_;
};

// The name, colour and description of a new interface, with the rule that
// the name is new.
class TWizardIdentity : public QObject {
    Q_OBJECT
public:
    TWizardIdentity(const TNetworkConfig& config, TforCustomWizard& wizard, QWidget* page);
    void Show(const TInterface& item);
    bool Check();
    void Store(TInterface& item) const;

    QLineEdit* edName;
    QLabel* lblExists;
    QPushButton* bColor;
    QLineEdit* edDescription;
    // How a colour is chosen (the colour dialog by default); false: kept.
    std::function<bool(QColor&)> ChooseColor;

private:
    const TNetworkConfig& config_;
    TforCustomWizard& wizard_;
    int32_t colour_ = 0;
};

class TforVlanWizard : public TforCustomWizard {
    Q_OBJECT
public:
    // context: the interface selected when the wizard starts (a bridge, an Ethernet port or a VLAN).
    TforVlanWizard(TFirewallSession* session, TNetworkConfig& config, TInterface* context, TVLan& vlan,
                   QWidget* owner = nullptr);

    TWizardIdentity* Identity;
    QSpinBox* seTag;
    TWizardAddressPage* AddressPage;
    QComboBox* cbInterface;
    QRadioButton* rbExternalYes;
    QRadioButton* rbExternalNo;
    QComboBox* cbType;

protected:
    bool PageChanging(int from, int to) override;
    void NextClicked(bool finish) override;

private:
    bool CheckPage(int page);
    void FillTypes();
    bool AddressSkipped() const;

    TFirewallSession* session_;
    TNetworkConfig& config_;
    TInterface* context_;
    TVLan& vlan_;
    std::vector<TInterface*> parents_;
};

class TforBridgeWizard : public TforCustomWizard {
    Q_OBJECT
public:
    TforBridgeWizard(TFirewallSession* session, TNetworkConfig& config, std::vector<TInterface*>& members,
                     TBridge& bridge, QWidget* owner = nullptr);
    ~TforBridgeWizard() override;

    TWizardIdentity* Identity;
    TWizardAddressPage* AddressPage;
    TfrmTransfer* frmTransfer;

protected:
    bool PageChanging(int from, int to) override;
    void PageChanged(int index) override;
    void NextClicked(bool finish) override;

private:
    bool CheckPage(int page);

    TFirewallSession* session_;
    TNetworkConfig& config_;
    std::vector<TInterface*>& members_;
    TBridge& bridge_;
    std::unique_ptr<TdmNetwork> network_;
};

class TforDialupWizard : public TforCustomWizard {
    Q_OBJECT
public:
    TforDialupWizard(TFirewallSession* session, TNetworkConfig& config, TDialup& dialup, QWidget* owner = nullptr);

    // The peer added as a gateway, and then as a main one (else a backup one); set on OK.
    bool AddAsGateway() const;
    bool AsMainGateway() const;
    // How hosts are chosen (the objects window by default).
    std::function<bool(TFWObjectV2Select&)> SelectObjects;

    TWizardIdentity* Identity;
    QLineEdit* edLogin;
    QLineEdit* edPassword;
    QLineEdit* edConfirm;
    QRadioButton* rbTypes[4];
    QStackedWidget* pcType;
    QComboBox* cbPPPoEInterface;
    TZELIPEdit* edModemIP;
    QLineEdit* edPhone;
    TZELObjectBtn* bLNS;
    TZELObjectBtn* bRouter;
    QComboBox* cbLNSInterface;
    QCheckBox* cbChallengeAuth;
    QLineEdit* edSecret;
    QRadioButton* rbGatewayNo;
    QRadioButton* rbGatewayMain;
    QRadioButton* rbGatewayBackup;

protected:
    bool PageChanging(int from, int to) override;
    void NextClicked(bool finish) override;

private:
    int Type() const;
    bool CheckPage(int page);
    bool Finish();
    void ChooseHost(TZELObjectBtn* button);
    void UpdateNext();

    TFirewallSession* session_;
    TNetworkConfig& config_;
    TDialup& dialup_;
    bool created_ = false;
};

bool RunVlanWizard(TFirewallSession* session, TNetworkConfig& config, TInterface* context, TVLan& vlan,
                   QWidget* owner = nullptr);
bool RunBridgeWizard(TFirewallSession* session, TNetworkConfig& config, std::vector<TInterface*>& members,
                     TBridge& bridge, QWidget* owner = nullptr);
// True when the dial-up was created; the two gateway flags are set only then.
bool RunDialupWizard(TFirewallSession* session, TNetworkConfig& config, TDialup& dialup, bool& addAsGateway,
                     bool& asMainGateway, QWidget* owner = nullptr);
