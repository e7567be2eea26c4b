#pragma once

// The page of a bridge: the common interface pages, its MTU and DHCP switch,
// and its MAC address. The MAC address page is shared with the Ethernet and
// Wi-Fi frames.

#include "firewall/modules/Network/src/frInterfaceConfiguration.h"

class TBridge;

// The "Mac address" page: a read-only address, "..." opening the MAC
// address dialog and "Reinit" emptying it; every change goes to the field
// that target names (none: nothing written).
class TMacAddressPage : public QWidget {
    Q_OBJECT
public:
    explicit TMacAddressPage(QWidget* parent);
    void Show(std::string* target);

    // How the address is edited (the MAC address dialog by default).
    std::function<std::string(const std::string& text)> EditMacAddress;

    QLineEdit* edMacAddress;
    QPushButton* bEditMac;
    QPushButton* bReinitMacAddress;

private:
    std::string* target_ = nullptr;
};

class TfrmBridgeConfiguration : public TfrmInterfaceConfiguration {
    Q_OBJECT
public:
    explicit TfrmBridgeConfiguration(QWidget* parent = nullptr);

    void SetInterface(TBridge* bridge);
    bool Validate() override;
    void ShowInterface() override;

    QWidget* tsParameters;
    QLineEdit* edMTU;
    QCheckBox* cbDHCP;
    TMacAddressPage* tsMacAddress;
};
