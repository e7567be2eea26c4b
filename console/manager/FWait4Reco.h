#pragma once

// The wait for an appliance that comes back after an update or a reboot, and
// the routines of the manager view around its login: the compatibility of
// the appliance's command version, login records, ghost clients (made for a
// direct connection) and the windows closed when the view disconnects.

#include "console/shell/OAppParams.h"

#include <QDialog>

#include <cstdint>
#include <memory>
#include <string>

class QWidget;
class TClient;
class TFirewallSession;
class TfrWaitForFirewall;
class TNetworkConfig;
struct TApplianceProperties;

// A borderless modal window that waits for the appliance: OK once it answers
// again, Cancel when the user connects by hand or the address is empty.
class TforWaitForReconnexion : public QDialog {
    Q_OBJECT
public:
    TforWaitForReconnexion(const std::string& host, uint8_t reason, QWidget* owner = nullptr);

    TfrWaitForFirewall* frWaitForFirewall1;
    std::string Host;
    uint8_t Reason;

protected:
    void showEvent(QShowEvent* event) override;
};

// 0 too old (below the lowest supported version less one), 1 compatible
// (6 and 7), 2 handed to the web administration (8 and 9), 3 unknown (0) or
// newer than the console.
int ClassifyApplianceVersion(uint8_t version);
// The text of a compatibility class (0, 2 or 3; empty for any other); an
// interactive text keeps its question out and asks whether to go on.
std::string VersionCompatibilityMessage(int kind, const std::string& consoleVersion,
                                        const std::string& applianceVersion, bool interactive);
// The appliance's firmware version as the session knows it.
std::string ApplianceVersionText(const TFirewallSession& session);
// Class 1 passes; an interactive check asks, class 2 asks, the others refuse with an error.
bool ConfirmVersionCompatibility(int kind, TFirewallSession& session, bool interactive);

void LoginFromSession(const TFirewallSession& session, bool readOnly, bool force, TLoginData& login);
// Address, login and password all equal (the password exactly).
bool ClientMatchesLogin(const TClient* client, const TLoginData& login);
// "Ghost", or "Ghost_<login>@<address>".
std::string GhostClientName(const TLoginData& login);
std::unique_ptr<TClient> NewGhostClient(const TLoginData& login);
// A client without a "Firmware" attribute is given "7.0.0".
void EnsureClientFirmware(TClient& client);
// "<manager view caption> - <state>".
std::string ManagerViewCaption(bool connected, const TClient* client);
void FillNetworkCounts(TNetworkConfig& config, const TApplianceProperties& properties);
// Asks every window of the program but the main window, the views and the
// wait windows to close.
void CloseStrayForms(QWidget* mainForm);
