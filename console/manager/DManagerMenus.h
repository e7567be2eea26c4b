#pragma once

// The Firewall and Maintenance menus of the appliance the manager view
// manages: which entries show and are enabled for its session, the module
// each entry opens (around the view's module-call bracket), and the reboot,
// shutdown and boot-partition actions.

#include "console/shell/DBasic.h"

#include <functional>
#include <string>

class QMenu;
class TClient;
class TFirewallSession;
class TSessionList;
class TforMain;
class TforManagerView;

class TdmManagerMenus : public TdmGenericMenus {
    Q_OBJECT
public:
    TdmManagerMenus(TforManagerView& view, TforMain& main, TSessionList& pool);

    QMenu *ppmFirewall, *ppmMaintenance;
    // The copies of the entries in the main window's menus, by tag.
    TMenuItemList FirewallItems, MaintenanceItems;
    // The user's answers; tests put their own in place.
    std::function<bool(const std::string& question)> AskYesNo;
    std::function<void(const std::string& text, uint8_t kind)> ShowMessage;
    // The boot partition the user chooses (systemmod's window); false when cancelled.
    std::function<bool(TFirewallSession& session, int32_t& partition)> AskBootPartition;

    // The main window's menus are emptied and get copies of the entries.
    void MakeFirewallItems(QMenu& target);
    void MakeMaintenanceItems(QMenu& target);
    void UpdateFirewallItems(TClient* client);
    void UpdateMaintenanceItems(TClient* client);
    // The session of the client's pool entry when it is authenticated and holds rights.
    TFirewallSession* ConnectedSession(TClient* client) const;

    // A click on an entry: modules around the view's bracket, the maintenance actions here.
    void FirewallClick(int tag);
    void MaintenanceClick(int tag);
    bool RebootAppliance(TFirewallSession& session);
    bool ShutdownAppliance(TFirewallSession& session);
    bool HaltAppliance(TFirewallSession& session);
    bool ChooseBootPartition(TFirewallSession& session);

private:
    // Runs a module of the appliance when the view shows its connected page.
    void RunModule(const std::function<void(TFirewallSession& session)>& module);
    bool Ask(TFirewallSession& session, int message);
    TforManagerView& view_;
    TforMain& main_;
    TSessionList& pool_;
};
