#pragma once

// "VPN Certificate management": the appliance's own certificate, signed by
// its internal certificate authority, created with the authority's pass
// phrase or revoked.

#include "compo/BasicForm.h"

class QPushButton;
class TFirewallSession;
class TZELPasswordButton;

class TforVPNCertificate : public TforBasic {
    Q_OBJECT
public:
    explicit TforVPNCertificate(TFirewallSession* session, QWidget* owner = nullptr);

    void bCreateVPNCertClick();
    void bRevokeVPNCertClick();

    QPushButton* bCreateVPNCert;
    QPushButton* bRevokeVPNCert;
    TZELPasswordButton* bInternalCertPassword;

private:
    TFirewallSession* session_;
};

// Shows the dialog; true when it closed with OK.
bool ManageInternalCertificate(TFirewallSession* session, QWidget* owner);
