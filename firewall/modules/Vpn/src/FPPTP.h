#pragma once

// "PPTP Configuration": whether the appliance's PPTP server runs, its address
// pool, the encryption it requires and the name servers it announces; only
// what changed is sent. "Advanced parameters" sets the appliance's maximum
// number of PPTP servers, which takes a reboot.

#include "firewall/modules/Vpn/src/OPptpCmd.h"

#include "compo/BasicForm.h"
#include "firewall/modules/frames/src/FSessionBasic.h"

#include <memory>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;
class QSpinBox;
class TFirewallSession;
class TZELModify;
class TZELObjectBtn;

class TforPPTPSetup : public TforBasic {
    Q_OBJECT
public:
    explicit TforPPTPSetup(TFirewallSession* session, QWidget* owner = nullptr);
    ~TforPPTPSetup() override;

    // Reads the settings into the controls; false when they could not be read.
    bool Load();
    // The settings as the controls hold them.
    TPttpInfo Edited() const;
    void bOKClick();
    void bAdvancedOptionsClick();
    void IsModified(bool& modified) override;

    QCheckBox* cbPPTPEnabled;
    TZELObjectBtn* bPool;
    QGroupBox* gbCrypto;
    QCheckBox* cbCryptoReq;
    QCheckBox* cbMPPE40;
    QCheckBox* cbMPPE56;
    QCheckBox* cbMPPE128;
    QCheckBox* cbMPPESL;
    TZELObjectBtn* BDnsServer;
    TZELObjectBtn* BNetBiosResolver;
    QPushButton* bAdvancedOptions;
    TZELModify* ZELModPptp;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void UpdateEnabling();
    void ChooseObject(TZELObjectBtn* button, uint16_t kinds);

    TFirewallSession* session_;
    std::unique_ptr<TPptpCmd> command_;
};

// "Advanced parameters": the maximum number of PPTP servers between 0 and
// the model's limit.
class TforPPTPAdvanced : public TforSessionBasic {
    Q_OBJECT
public:
    explicit TforPPTPAdvanced(TFirewallSession* session, QWidget* owner = nullptr);

    QSlider* tbPPTP;
    QSpinBox* edCurrentMax;
    QLabel* labPPTPCaption;

protected:
    bool CloseQuery(int result) override;
    void showEvent(QShowEvent* event) override;
};

// Opens the window on the session's appliance; false while one is open, when
// the settings could not be read (message 775) or when it was cancelled.
bool ShowPPTPConfiguration(TFirewallSession* session);
