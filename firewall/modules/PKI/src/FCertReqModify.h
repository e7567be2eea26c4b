#pragma once

// One pending request shown as its properties; for a user request the
// proposed login can be corrected and sent.

#include "compo/BasicForm.h"
#include "firewall/modules/PKI/src/OPKICmd.h"
#include "firewall/modules/src/model/DefUserRequest.h"

#include <string>

class QTableWidget;
class TFirewallSession;

class TforCertRequestDetails : public TforBasic {
    Q_OBJECT
public:
    explicit TforCertRequestDetails(TFirewallSession* session, QWidget* owner = nullptr);

    // Mode 0: the requester's mail of a certificate request; 1: the id of a user request.
    bool LoadRequest(const std::string& request, int mode);
    void SetMode(int mode);
    bool Modified() const { return modified_; }
    const TUserRequest& Request() const { return request_; }
    // The row of the login, -1 in mode 0.
    int LoginRow() const { return loginRow_; }

    QTableWidget* dxProperties;

protected:
    bool CloseQuery(int result) override;

private:
    void AddRow(const std::string& name, const std::string& value);
    void dxPropertiesEdited(int row, int column);

    TFirewallSession* session_;
    TPKICmd command_;
    int mode_ = 0;
    TUserRequest request_;
    int loginRow_ = -1;
    bool modified_ = false;
    bool loading_ = false;
};

// The details of one request; true when the form ended with OK.
bool ShowRequestDetails(TFirewallSession* session, int mode, const std::string& request);
