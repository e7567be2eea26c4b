#pragma once

// The address of an interface just taken out of a bridge: a fixed address
// and mask, or DHCP with its host name, lease time and (before command set
// 6) the default route.

#include "compo/BasicForm.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class TFirewallSession;
class TInterface;
class TZELIPEdit;

class TforInterfaceAddress : public TforBasic {
    Q_OBJECT
public:
    TforInterfaceAddress(TFirewallSession* session, TInterface& item, QWidget* owner = nullptr);

    QRadioButton* rbAddress;
    QRadioButton* rbDHCP;
    QLabel* lblAddress;
    TZELIPEdit* edAddress;
    QLabel* lblMask;
    TZELIPEdit* edMask;
    QLineEdit* edHostname;
    QLineEdit* edLeaseTime;
    QCheckBox* cbDefaultRoute;

protected:
    bool CloseQuery(int result) override;
    void showEvent(QShowEvent* event) override;

private:
    void RadioClick();
    bool Check();
    void Store();

    TFirewallSession* session_;
    TInterface& item_;
};

// Asks for the interface's address; true when confirmed (the interface then holds it).
bool RunInterfaceAddress(TFirewallSession* session, TInterface& item, QWidget* owner = nullptr);
