#pragma once

// The wait for an appliance that comes back after an update or a reboot, and
// the routines of the manager view around it: the windows closed when the
// view disconnects, the address book's file and the high-availability pair.

#include "console/project/OAppParams.h"

#include <QDialog>

#include <cstdint>
#include <string>

class QWidget;
class TClient;
class TFirewallSession;
struct THAInformation;
class TfrWaitForFirewall;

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

// "<manager view caption> - <state>".
std::string ManagerViewCaption(bool connected, const TClient* client);
// Asks every window of the program but the main window, the views and the
// wait windows to close.
void CloseStrayForms(QWidget* mainForm);

class TProject;
// The address and login of a new appliance: "10.0.0.254", "admin".
TLoginData DefaultLogin();
// Loads the project's file again with the password; with keepPath a failed
// load leaves the path and password in place for the next attempt.
int32_t LoadProjectFileKeepingPath(TProject& project, const std::string& password, bool keepPath);
// -2 when the project's file does not exist; otherwise the file is loaded
// with the project's password, a protected file without one staying locked.
int32_t LoadManagerProject(TProject& project, bool keepPath);
// The text of a load result: -1 "Bad password!", -2 "Cannot load file %s !",
// -3 "File version too recent", -4 "File is corrupted.", empty otherwise.
std::string ProjectLoadErrorText(int32_t result, const TPath& path);
// The appliance is one of a high-availability pair: it says so and its
// settings have the pair on.
bool IsHAPair(TFirewallSession& session);
// A pair whose peer can be reached: the appliance has a role in the pair
// (own), is one of a pair, and the peer's information holds a role.
bool IsHAPairWithPeer(TFirewallSession& session, const THAInformation& own, const THAInformation& peer);
