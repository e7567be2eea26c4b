#pragma once

// The Firewall, Maintenance and Applications menus of the appliance the
// manager view manages: which entries show and are enabled for its session,
// the module each entry opens (around the view's module-call bracket), the
// reboot, shutdown and boot-partition actions, and the monitor and log
// analyser started for the appliance.

#include "console/shell/DBasic.h"
#include "console/shell/DContextMenus.h"

#include "console/tasks/UTools.h"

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
    // Made once per main window (by its first manager view) and owned by it.
    TdmManagerMenus(TforMain& main, TSessionList& pool);
    // The main window's data module, made and its entries copied into its menus when it has none.
    static TdmManagerMenus& Of(TforMain& main, TSessionList& pool);

    QMenu *ppmFirewall, *ppmMaintenance, *ppmApplications;
    // The copies of the entries in the main window's menus, by tag.
    TMenuItemList FirewallItems, MaintenanceItems, ApplicationsItems;
    // The registered programs the Applications entries start; none: the
    // main window's settings with its project.
    std::function<TToolContext()> ToolContext;
    // The boot partition the user chooses (systemmod's window); false when cancelled.
    std::function<bool(TFirewallSession& session, int32_t& partition)> AskBootPartition;

    // The main window's menus are emptied and get copies of the entries.
    void MakeFirewallItems(QMenu& target);
    void MakeMaintenanceItems(QMenu& target);
    void MakeApplicationsItems(QMenu& target);
    void UpdateFirewallItems(TClient* client);
    void UpdateMaintenanceItems(TClient* client);
    // Both entries shown and enabled for a client, hidden without one.
    void UpdateApplicationsItems(TClient* client);
    // The session of the client's pool entry when it is authenticated and holds rights.
    TFirewallSession* ConnectedSession(TClient* client) const;

    // A click on an entry: modules around the view's bracket, the maintenance actions here.
    void FirewallClick(int tag);
    void MaintenanceClick(int tag);
    // 1 starts the monitor, 2 the log analyser for the manager view's
    // appliance; each tells the user itself when it cannot.
    void ApplicationsClick(int tag);
    bool RebootAppliance(TFirewallSession& session);
    bool ShutdownAppliance(TFirewallSession& session);
    bool HaltAppliance(TFirewallSession& session);
    bool HaltPeer(TFirewallSession& session);
    bool ChooseBootPartition(TFirewallSession& session);
    // An area of the appliance configured directly: in process on session,
    // or, without a session, through the appliance's web pages for host and
    // login (password for a temporary session of its own).
    using TDirectAction = std::function<bool(TFirewallSession* session, const std::string& host,
                                             const std::string& login, const std::string& password)>;
    // Runs action for client: appliances of command set 8 or more get no
    // session; older ones are connected through the pool with every right but
    // mon_write, their system data loaded, and closed afterwards (asking first
    // when the settings say so).
    bool DirectConfigure(TClient& client, const TDirectAction& action);
    // The action of a context-menu tag of the direct configuration and the
    // maintenance entries; none for any other tag.
    TDirectAction DirectAction(int tag);
    static bool HasDirectAction(int tag);
    // Opens a page of the appliance's web administration: by default handed to
    // the browser, a warning with the address when none came up.
    std::function<bool(const std::string& url)> OpenWebAdmin;

    // Questions and messages go through the manager view's when one is open
    // (tests answer them there), else through the program's message boxes.
    bool AskYesNo(const std::string& question) const;
    void ShowMessage(const std::string& text, uint8_t kind) const;

private:
    // The manager view of the main window, none when it has none open.
    TforManagerView* View() const;
    // Runs a module of the appliance when the view shows its connected page.
    void RunModule(const std::function<void(TFirewallSession& session)>& module);
    bool Ask(TFirewallSession& session, int message);
    // The web case of the reboot and shutdown: a session of its own for host, login and password.
    bool WithTemporarySession(const std::string& host, const std::string& login, const std::string& password,
                              const std::function<bool(TFirewallSession& session)>& run);
    bool OpenWebForm(const std::string& host, const std::string& login, const char* module);
    // A direct action's area edited by its module on session.
    bool RunInProcess(TFirewallSession& session, int tag);
    // The network model set up from the appliance's properties, read when
    // load says so, and the objects read again when reloadObjects does.
    bool PrepareModels(TFirewallSession& session, bool load, bool reloadObjects);
    // The same for a firmware-5 appliance: its network, and its object base when objects says so.
    bool PrepareModelsV5(TFirewallSession& session, bool objects);
    TforMain& main_;
    TSessionList& pool_;
};

// The direct-configuration and maintenance entries of a view's context menu:
// each runs its action through DirectConfigure for the first selected client,
// with the session pool of main's views.
void AddDirectActions(std::map<int, TdmContextMenus::TAction>& actions, TforMain& main);
