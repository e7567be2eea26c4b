#pragma once

// The frames of the Ethernet ports, VLANs and Wi-Fi ports: the common
// interface pages, then their parameters (state, MTU, DHCP, protection,
// type, informational throughput), routing (passthrough protocols, the
// initial routing kept, gateway), and per kind the media, the VLAN tag and
// parent, the MAC address and the Wi-Fi settings. A member of a bridge takes
// its addressing from the bridge.

#include "firewall/modules/Network/src/frInterfaceConfiguration.h"

#include <cstdint>
#include <vector>

class QFormLayout;
class QSpinBox;
class TBridgeMember;
class TEthernet;
class TMacAddressPage;
class TVLan;
class TWifi;
class TZELIPEdit;

struct TThroughputPreset {
    const char* Label;
    int64_t Value; // bits per second; -1: typed by the user
};
// The presets in the order they are listed.
const std::vector<TThroughputPreset>& ThroughputPresets();
// The row whose value is value; 0 ("<Customize>") when none is.
int ThroughputPresetIndex(int64_t value);
// The media an Ethernet port is set to, by index.
std::vector<std::string> EthernetMediaTexts();
// The network types an interface may have ("Server" only when protected),
// the previous choice kept while it exists; the index chosen.
int FillInterfaceTypes(QComboBox* types, bool protectedInterface);

class TfrmBridgeMemberConfiguration : public TfrmInterfaceConfiguration {
    Q_OBJECT
public:
    void Init(TFirewallSession* session, TDDNSConfigList* clients, TChange change) override;
    bool Validate() override;
    void ShowInterface() override;

    QWidget* tsParameters;
    QCheckBox* cbState;
    QLineEdit* edMTU;
    QCheckBox* cbDHCP;
    QCheckBox* cbExternal;
    QCheckBox* cbPrivate;
    QComboBox* cbType;
    QLineEdit* edMaxThroughPut;
    QComboBox* cbMaxThroughPut;
    QComboBox* cbMedia = nullptr;
    QLineEdit* edTag = nullptr;
    QComboBox* cbInterface = nullptr;
    QWidget* tsRouting;
    QGroupBox* gbPassthrough;
    QCheckBox* cbForwardIPX;
    QCheckBox* cbForwardNetbios;
    QCheckBox* cbForwardATalk;
    QCheckBox* cbForwardPPPoE;
    QCheckBox* cbForwardIPv6;
    QCheckBox* cbFastRoute;
    QLabel* lblGateway;
    TZELIPEdit* edGateway;
    QCheckBox* cbKeepVlans = nullptr;
    TMacAddressPage* tsMacAddress = nullptr;

protected:
    // withMac: the MAC address page and "Keep VLans" (Ethernet, Wi-Fi).
    TfrmBridgeMemberConfiguration(bool withMac, QWidget* parent);
    TBridgeMember* Member() const;
    bool InBridge() const;
    // The fields of the kind, after the common ones.
    virtual void ShowKind() {}
    // The kind's field "Keep VLans" writes.
    virtual bool* KeepVLanField() { return nullptr; }
    virtual std::string* MacAddressField() { return nullptr; }
    QFormLayout* ParametersForm() const { return parametersForm_; }

private:
    void ExternalClicked(bool byUser);
    void FastRouteClicked(bool userClick);
    void ThroughputChosen();

    QFormLayout* parametersForm_;
    bool showing_ = false;
};

class TfrmEthernetConfiguration : public TfrmBridgeMemberConfiguration {
    Q_OBJECT
public:
    explicit TfrmEthernetConfiguration(QWidget* parent = nullptr);
    void SetInterface(TEthernet* ethernet);

protected:
    void ShowKind() override;
    bool* KeepVLanField() override;
    std::string* MacAddressField() override;
};

class TfrmVLanConfiguration : public TfrmBridgeMemberConfiguration {
    Q_OBJECT
public:
    explicit TfrmVLanConfiguration(QWidget* parent = nullptr);
    void Init(TFirewallSession* session, TDDNSConfigList* clients, TChange change) override;
    bool Validate() override;
    void SetInterface(TVLan* vlan);

protected:
    void ShowKind() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};

class TfrmWifiConfiguration : public TfrmBridgeMemberConfiguration {
    Q_OBJECT
public:
    explicit TfrmWifiConfiguration(QWidget* parent = nullptr);
    void SetInterface(TWifi* wifi);

    QWidget* tsWifi;
    QLineEdit* edWifiSSID;
    QCheckBox* cbWifiHostAP;
    QSpinBox* edWifiChannel;
    QLineEdit* edWifiStationName;

protected:
    void ShowKind() override;
    bool* KeepVLanField() override;
    std::string* MacAddressField() override;
};
