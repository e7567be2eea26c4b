#pragma once

// The dynamic DNS configuration window: the appliance's clients in the
// client list frame; OK sends what changed (after a question) and closes.
// A cancelled window sends nothing and asks nothing.

#include "compo/BasicForm.h"
#include "firewall/modules/DynaDNS/src/ODDNSCmd.h"

class TfraDDNSList;
class TFirewallSession;

class TforDDNSConfig : public TforBasic {
    Q_OBJECT
public:
    explicit TforDDNSConfig(TFirewallSession* session, QWidget* owner = nullptr);

    // Reads the clients and shows them; false, OK left disabled, when they cannot be read.
    bool Load();
    TDDNSConfigList& List() { return list_; }
    // Opens the window modally; true when it closed with OK after a successful send.
    static bool Launch(TFirewallSession* session);

    TfraDDNSList* fraDDNSList;

protected:
    void done(int result) override;

private:
    TFirewallSession* session_;
    TZELDDNSCmd command_;
    TDDNSConfigList list_{true};
    bool canModify_;
};
