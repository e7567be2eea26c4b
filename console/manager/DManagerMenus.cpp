/*
 * Builds the appliance, maintenance and applications menus of the manager and runs what is picked
 * in them, and also runs the "direct" actions that project views start on a client. Popup entries
 * carry a tag number; the update methods use it to show or grey an entry, and the click methods to
 * choose the module to call. Clicks on module entries go through RunModule on the manager view's
 * session, while reboot, shutdown and boot partition take the client's session from the pool.
 * Direct actions start in DirectConfigure, which either hands over an address and login or opens a
 * pooled session, and then calls the function that DirectAction made for the tag. The two tables
 * below decide whether such an action opens a web page or runs in process. Wait windows and view
 * updates are opened and closed in pairs, so early returns must stay inside the scope objects.
 */
#include "console/manager/DManagerMenus.h"

#include "console/manager/DManagerModules.h"
#include "console/manager/FManagerView.h"
#include "console/manager/FWait4Reco.h"
#include "console/manager/frManagerConnected.h"

#include "console/dialogs/UToolsLaunch.h"

#include "console/project/OConfig.h"
#include "console/project/OObjects.h"
#include "console/project/OProject.h"
#include "console/shell/DContextMenus.h"
#include "console/shell/FMain.h"
#include "console/shell/OViewContext.h"

#include "commonlib/MessageTable.h"
#include "commonlib/ZelConfig.h"
#include "commonlib/ZelUtils.h"
#include "compo/Translator.h"
#include "compo/ZelControls.h"
#include "compo/ZelMessageDlg.h"
#include "firewall/modules/src/OFirewallSession.h"
#include "firewall/modules/src/OSessionPool.h"
#include "firewall/modules/src/bind/IDongle.h"
#include "firewall/modules/src/bind/IHA.h"
#include "firewall/modules/src/bind/IMaintce.h"
#include "firewall/modules/src/bind/INetwork.h"
#include "firewall/modules/src/bind/IObjectsDB.h"
#include "firewall/modules/src/bind/ISystem.h"
#include "firewall/modules/src/bind/IUpdate.h"
#include "firewall/modules/src/bind/IW3Update.h"
#include "firewall/modules/src/model/OFWObjectV2List.h"
#include "firewall/modules/src/network/OHA.h"

#include <QAction>
#include <QMenu>

#include <map>

namespace {

// True when at least one bit of the keyword's mask is set in the rights. Where two rights are
// needed, call it twice and join with &&: one mask holding both would accept either.
bool Has(uint32_t rights, const char* keyword)
{
    return (rights & TextToRights(keyword)) != 0;
}

// A module the menus call may not be built: the binding says so, the entry does nothing.
bool Loaded(TModuleBinding& binding, const TdmManagerMenus& menus)
{
    if (binding.LoadOptional(ApplicationRepository()))
        return true;
    // Goes through the menus object, so the message also appears when no manager view is open.
    menus.ShowMessage("Error loading module", kMessageError);
    return false;
}

// After the module's bracket has ended: the appliance drops the connection.
void DisconnectLater(TforManagerView* view, uint8_t reason, uint8_t mask)
{
    // The queued call runs once control is back in the event loop, so RunModule has left its
    // bracket by then. With the view as context object, Qt drops the call if the view is destroyed
    // first.
    if (view != nullptr)
        QMetaObject::invokeMethod(
            view, [view, reason, mask] { view->Disconnect(true, reason, mask); }, Qt::QueuedConnection);
}

// The page of the web administration of each direct action that has one.
const std::map<int, const char*> kWebForms = {
    {cmtDirectNetworkInterfaces, "network"}, {cmtDirectNetworkRouting, "network-routing"},
    {cmtDirectObjects, "objectdbmodule"},    {cmtDirectSlotFilter, "securitypolicy"},
    {cmtDirectSlotUrl, "urlfiltering"},      {cmtDirectSlotVpn, "ipsec"},
    {cmtDirectAlarms, "alarms"},             {cmtDirectProtocol, "protocol"},
    {cmtMaintenanceBootPartition, "maintenance"},
};

// How each direct action runs in process: the module-tree item that edits
// its area and what the session must hold first.
struct TInProcess {
    // Handed to RunModuleOfItem, unless the appliance is of command set 1 and WindowV5 is set.
    int ModuleItem;
    bool SystemProperties = false;   // the system properties read again
    bool Network = false;            // the network model set up from the system properties
    // Read just when Network is set too; with Network alone, the counts are filled in and nothing
    // is loaded.
    bool NetworkLoad = false;        // and read
    // Like NetworkLoad, it has an effect only together with Network.
    bool ReloadObjects = false;      // the objects read again
    bool RebootWhenNeeded = false;   // the reboot the module asked for, afterwards
    // Appliances of command set 1 (firmware 5) keep older models: their
    // network read, their object base too, and the module's own window for
    // the area where the module-tree item has no older form.
    bool NetworkV5 = false;
    // Has no effect without NetworkV5, since the older object base is loaded by the same
    // preparation step, after the network.
    bool ObjectsV5 = false;
    // Must be set whenever WindowV5 is: RunInProcess tests WindowV5 alone and then calls this
    // pointer.
    TModuleBinding& (*BindingV5)() = nullptr;
    bool (*WindowV5)(TFirewallSession* session) = nullptr;
};

// Gives the module's call the plain signature that TInProcess::WindowV5 needs.
bool EditObjectsV5(TFirewallSession* session)
{
    return IObjectsDB::ObjectEditV5(session, 1, 1, true, true, true, true, true, true, true, true, true, true, true,
                                    true);
}

// Same role as EditObjectsV5, for the network window.
bool ConfigureNetworkV5(TFirewallSession* session)
{
    return INetwork::NetworkConfigV5(session, 0);
}

// The slot manager of a rule module.
constexpr TInProcess Slots(int moduleItem)
{
    // The slot entries differ in their module item alone. Slots(23), for instance, loads the
    // network before item 23 opens, and on command set 1 loads the older network and object base
    // instead.
    return {.ModuleItem = moduleItem, .Network = true, .NetworkLoad = true, .NetworkV5 = true, .ObjectsV5 = true};
}

// A tag may be in both tables: cmtDirectObjects opens a web page when there is no session and runs
// module item 11 when there is one. Entries with no flags, such as cmtDirectQos, run without any
// model being read first.
const std::map<int, TInProcess> kInProcess = {
    {cmtDirectZel, {.ModuleItem = 12}},
    {cmtDirectLog, {.ModuleItem = 15, .SystemProperties = true, .NetworkV5 = true, .ObjectsV5 = true}},
    {cmtDirectNetwork, {.ModuleItem = 20, .Network = true, .NetworkLoad = true, .ReloadObjects = true,
                        .RebootWhenNeeded = true, .NetworkV5 = true, .ObjectsV5 = true,
                        .BindingV5 = INetwork::Binding, .WindowV5 = ConfigureNetworkV5}},
    {cmtDirectNetworkInterfaces, {.ModuleItem = 20, .Network = true, .NetworkLoad = true, .RebootWhenNeeded = true}},
    {cmtDirectNetworkRouting, {.ModuleItem = 21, .Network = true}},
    {cmtDirectObjects, {.ModuleItem = 11, .SystemProperties = true, .Network = true, .NetworkLoad = true,
                        .NetworkV5 = true, .BindingV5 = IObjectsDB::Binding, .WindowV5 = EditObjectsV5}},
    {cmtDirectQos, {.ModuleItem = 26}},
    {cmtDirectSlotFilter, Slots(23)},         // "Policy > Filter": the local slots
    {cmtDirectSlotFilterGlobal, Slots(22)},   // "Global Policy > Filter"
    {cmtDirectSlotNat, Slots(24)},
    {cmtDirectSlotUrl, Slots(44)},
    {cmtDirectSlotVpn, Slots(33)},
};

// Hides the session's wait window by force and ends the views' update, on every way out.
struct TDirectScope {
    // Call BeginViewsUpdate just before creating this object, because the destructor makes the
    // matching EndViewsUpdate call.
    TViewContext& views;
    // Borrowed, may be null. The session must outlive the scope, so declare it first.
    TFirewallSession* session;
    ~TDirectScope()
    {
        if (session != nullptr && session->WaitForm() != nullptr)
            session->WaitForm()->HideWait(true);
        views.EndViewsUpdate();
    }
};

// The menu owns the new entry. The tag links it to the click and update methods; the caption plays
// no part in that.
QAction* Entry(QMenu* menu, int tag, const char* name, const char* caption)
{
    QAction* entry = menu->addAction(QString::fromUtf8(caption));
    entry->setObjectName(name);
    SetMenuTag(entry, tag);
    return entry;
}

} // namespace

// Both functions given to the base class ask for the manager's client at each call, so a change of
// client needs no notice here. They keep a reference to main, which must outlive this object.
TdmManagerMenus::TdmManagerMenus(TforMain& main, TSessionList& pool)
    : TdmGenericMenus(&main, [&main](TEntityVector& items) {
        if (TClient* client = main.Views().GetManagerClient())
            items.push_back(client);
    }, [&main]() -> TEntity* { return main.Views().GetManagerClient(); })
    , main_(main)
    , pool_(pool)
{
    setObjectName("dmManagerMenus");
    // A problem in opening the page is shown as a warning and does not change the result, which is
    // true in either case.
    OpenWebAdmin = [this](const std::string& url) {
        HandWebPagesToBrowser(url, this, [this](const std::string& warning) { ShowMessage(warning, kMessageWarning); });
        return true;
    };
    // Held as a function, so the question can be replaced without touching ChooseBootPartition.
    AskBootPartition = [](TFirewallSession& session, int32_t& partition) {
        return ISystem::EditBootPartition(&session, &partition);
    };
    // These tags are used again in the click switches, in the update methods and in the ranges of
    // the Make...Items methods. Renumbering or adding an entry means changing those places as
    // well.
    ppmFirewall = new QMenu(&main);
    ppmFirewall->setObjectName("ppmFirewall");
    Entry(ppmFirewall, 2, "miFwModules", "Modules list...");
    Entry(ppmFirewall, 3, "miFwSupport", "Technical support...");
    ppmFirewall->addSeparator()->setObjectName("miFwRuler1");
    Entry(ppmFirewall, 4, "miFwSetup", "System setup...");
    Entry(ppmFirewall, 5, "miFwSecurity", "Security...");
    Entry(ppmFirewall, 6, "miFwHa", "High availability...");
    Entry(ppmFirewall, 7, "miFwDongle", "Secure conf...");
    ppmFirewall->addSeparator()->setObjectName("miFwRuler2");
    Entry(ppmFirewall, 8, "miFwClearLed", "Switch off the leds");
    ppmMaintenance = new QMenu(&main);
    ppmMaintenance->setObjectName("ppmMaintenance");
    Entry(ppmMaintenance, 1, "miMtBackup", "Backup...");
    Entry(ppmMaintenance, 2, "miMtRestore", "Restore...");
    ppmMaintenance->addSeparator()->setObjectName("miMtRuler1");
    Entry(ppmMaintenance, 3, "miMtCheckWeb", "Check for firmware...");
    Entry(ppmMaintenance, 4, "miMtFwUpdate", "Update firmware...");
    ppmMaintenance->addSeparator()->setObjectName("miMtRuler2");
    Entry(ppmMaintenance, 5, "miMtReboot", "Reboot");
    Entry(ppmMaintenance, 6, "miMtShutdown", "Shutdown");
    Entry(ppmMaintenance, 7, "miMtBootPartition", "Boot partition...");
    ppmApplications = new QMenu(&main);
    ppmApplications->setObjectName("ppmApplications");
    Entry(ppmApplications, 1, "miAppMonitor", "Launch Monitor");
    Entry(ppmApplications, 2, "miAppLogdesk", "Launch logdesk");
    // The tag is read at the click, from the popup's own entry.
    for (QAction* entry : ppmFirewall->actions())
        connect(entry, &QAction::triggered, this, [this, entry] { FirewallClick(MenuTag(entry)); });
    for (QAction* entry : ppmApplications->actions())
        connect(entry, &QAction::triggered, this, [this, entry] { ApplicationsClick(MenuTag(entry)); });
    for (QAction* entry : ppmMaintenance->actions())
        connect(entry, &QAction::triggered, this, [this, entry] { MaintenanceClick(MenuTag(entry)); });
}

// Returns the one object kept under the main window and creates it at the first call. The pool
// counts at that first call only; later calls get the existing object whatever pool they pass. The
// main menus are filled here once, because a second filling would connect a second aboutToShow
// handler to each.
TdmManagerMenus& TdmManagerMenus::Of(TforMain& main, TSessionList& pool)
{
    if (auto* menus = main.findChild<TdmManagerMenus*>(QString(), Qt::FindDirectChildrenOnly))
        return *menus;
    auto* menus = new TdmManagerMenus(main, pool);
    menus->MakeFirewallItems(*main.miFirewall);
    menus->MakeMaintenanceItems(*main.miMaintenance);
    menus->MakeApplicationsItems(*main.miApplications);
    return *menus;
}

// Null when no manager view is open, which is a normal case during direct actions, so callers test
// the result.
TforManagerView* TdmManagerMenus::View() const
{
    return qobject_cast<TforManagerView*>(main_.Views().FindViewForm(vtManager));
}

bool TdmManagerMenus::AskYesNo(const std::string& question) const
{
    if (TforManagerView* view = View())
        return view->AskYesNo(question);
    return ZelConfirm(question, kMessageWarning);
}

void TdmManagerMenus::ShowMessage(const std::string& text, uint8_t kind) const
{
    // A direct configuration from a project's view has no manager view to tell it.
    if (TforManagerView* view = View())
        view->ShowMessage(text, kind);
    else
        ZelShowMessage(text, kind);
}

void TdmManagerMenus::MakeFirewallItems(QMenu& target)
{
    target.clear();
    AppendPopupItems(target, *ppmFirewall, FirewallItems, [](int tag) { return tag >= 1 && tag <= 8; });
    // The state is worked out at each opening, since the session and its rights can change between
    // two openings. Separators are tidied after the entries, because which of them are needed
    // depends on what is visible.
    connect(&target, &QMenu::aboutToShow, this, [this, &target] {
        UpdateFirewallItems(main_.Views().GetManagerClient());
        TidyMenuSeparators(target.menuAction(), 1);
    });
}

void TdmManagerMenus::MakeMaintenanceItems(QMenu& target)
{
    target.clear();
    AppendPopupItems(target, *ppmMaintenance, MaintenanceItems, [](int tag) { return tag >= 1 && tag <= 7; });
    connect(&target, &QMenu::aboutToShow, this, [this, &target] {
        UpdateMaintenanceItems(main_.Views().GetManagerClient());
        TidyMenuSeparators(target.menuAction(), 1);
    });
}

void TdmManagerMenus::MakeApplicationsItems(QMenu& target)
{
    target.clear();
    AppendPopupItems(target, *ppmApplications, ApplicationsItems, [](int tag) { return tag >= 1 && tag <= 2; });
    // This popup has no separators, so there is nothing to tidy.
    connect(&target, &QMenu::aboutToShow, this,
            [this] { UpdateApplicationsItems(main_.Views().GetManagerClient()); });
}

// Gives a session just when the client has one in the pool that is authenticated and has a
// non-zero level. An authenticated session of level 0 counts as not connected, so the menus hide
// their entries. The session still belongs to its pool item.
TFirewallSession* TdmManagerMenus::ConnectedSession(TClient* client) const
{
    TSessionItem* item = nullptr;
    if (client == nullptr || !pool_.FindSession(client, item, false) || item == nullptr)
        return nullptr;
    TFirewallSession* session = item->GetSession();
    return session->IsAuthenticated() && session->GetSessionLevel() != 0 ? session : nullptr;
}

void TdmManagerMenus::UpdateFirewallItems(TClient* client)
{
    TFirewallSession* session = ConnectedSession(client);
    // Shows or hides the entries together first; the lines after the return then adjust single
    // ones. Those lines use the entries without a null test, so tags 2 to 8 must have been added
    // by MakeFirewallItems.
    for (int tag = 2; tag <= 8; ++tag)
        if (QAction* entry = FirewallItems.Item(tag))
            entry->setVisible(session != nullptr);
    if (session == nullptr)
        return;
    const uint32_t rights = session->GetSessionLevel();
    // Undoes what the loop did for this entry, so it stays hidden with or without a session.
    FirewallItems.Item(2)->setVisible(false);
    FirewallItems.Item(6)->setVisible(session->Properties.Watchdog || IsHAPair(*session));
    FirewallItems.Item(8)->setVisible(session->Properties.Led);
    for (int tag : {3, 4, 5})
        FirewallItems.Item(tag)->setEnabled(Has(rights, "maintenance"));
    // Needs both rights, unlike the three entries above, for which "maintenance" is enough.
    FirewallItems.Item(7)->setEnabled(Has(rights, "maintenance") && Has(rights, "modify"));
    // High availability depends on no right here; whether it is offered was settled by its
    // visibility.
    FirewallItems.Item(6)->setEnabled(true);
}

// Works like UpdateFirewallItems: without a usable session everything is hidden and the method
// stops.
void TdmManagerMenus::UpdateMaintenanceItems(TClient* client)
{
    TFirewallSession* session = ConnectedSession(client);
    for (int tag = 1; tag <= 7; ++tag)
        if (QAction* entry = MaintenanceItems.Item(tag))
            entry->setVisible(session != nullptr);
    if (session == nullptr)
        return;
    const uint32_t rights = session->GetSessionLevel();
    // Needs a clone and command version 4 or later. An appliance at version 3 does not get the
    // entry even if Clone is set.
    MaintenanceItems.Item(7)->setVisible(session->Properties.Clone && session->GetCommandVersion() >= 4);
    // A backup asks for the "maintenance" right alone; the other entries also ask for "modify".
    MaintenanceItems.Item(1)->setEnabled(Has(rights, "maintenance"));
    for (int tag : {2, 3, 4, 5, 6, 7})
        MaintenanceItems.Item(tag)->setEnabled(Has(rights, "maintenance") && Has(rights, "modify"));
}

// The tools are started for a client, not on a session, so a selected client is enough, connected
// or not.
void TdmManagerMenus::UpdateApplicationsItems(TClient* client)
{
    for (int tag = 1; tag <= 2; ++tag)
        if (QAction* entry = ApplicationsItems.Item(tag)) {
            entry->setVisible(client != nullptr);
            entry->setEnabled(client != nullptr);
        }
}

void TdmManagerMenus::ApplicationsClick(int tag)
{
    TClient* client = main_.Views().GetManagerClient();
    if (client == nullptr)
        return;
    TGlobalConfig* config = main_.Config();
    // A ToolContext function, if set, comes first, then the global configuration; with neither,
    // the tools get an empty context.
    const TToolContext tools = ToolContext ? ToolContext()
                               : config    ? ToolContextOf(*config, &main_.Project())
                                           : TToolContext{};
    if (tag == 1)
        LaunchMonitorTool(tools, *client);
    else if (tag == 2)
        LaunchLogdeskTool(tools, *client);
}

// Runs a module on the manager view's session, between BeginModuleCall and EndModuleCall. Without
// a view, a connection or the connected page it silently does nothing. The function runs before
// RunModule returns, so it may use the session reference, but must not keep it for later.
void TdmManagerMenus::RunModule(const std::function<void(TFirewallSession& session)>& module)
{
    TforManagerView* view = View();
    if (view == nullptr || !view->IsConnected() || view->Page != mpConnected)
        return;
    TFirewallSession& session = *view->Login.Item()->GetSession();
    view->BeginModuleCall();
    // A destructor ends the bracket, so an exception or an early return in the module cannot leave
    // the view inside it.
    struct TEnd {
        TforManagerView& view;
        ~TEnd() { view.EndModuleCall(); }
    } end{*view};
    module(session);
}

void TdmManagerMenus::FirewallClick(int tag)
{
    RunModule([this, tag](TFirewallSession& session) {
        switch (tag) {
        case 2:
            if (Loaded(IMaintce::Binding(), *this))
                IMaintce::ShowModuleList();
            break;
        case 3:
            if (Loaded(IMaintce::Binding(), *this))
                IMaintce::TechnicalSupport(&session);
            break;
        case 4:
            if (Loaded(IMaintce::Binding(), *this))
                IMaintce::LaunchFwSetupConfiguration(&session);
            break;
        case 5:
            if (Loaded(IMaintce::Binding(), *this))
                IMaintce::LaunchSecurityForm(&session);
            break;
        case 6: {
            std::string dropped;
            // The calls are chained so that the setup starts only if the module loaded, and the
            // text it fills in is looked at only if the setup succeeded. A non-empty text leads to
            // the disconnection, which waits because the session is still in use here.
            if (Loaded(IHA::Binding(), *this)
                && IHA::LaunchHighAvailabilitySetup(&session, &session.GetNetworkConfig(), &dropped)
                && !dropped.empty())
                DisconnectLater(View(), rrNone, 0);
            break;
        }
        case 7:
            if (Loaded(IDongle::Binding(), *this))
                IDongle::DongleConf(&session);
            break;
        case 8:
            if (Loaded(ISystem::Binding(), *this)) {
                // The outcome picks both the text and the kind: 743 as information on success, 744
                // as a warning on failure.
                const bool cleared = ISystem::SystemClearLed(&session);
                ShowMessage(GlobalTranslationContainer().GetMessage(cleared ? 743 : 744),
                            cleared ? kMessageInformation : kMessageWarning);
            }
            break;
        default:
            break;
        }
    });
}

void TdmManagerMenus::MaintenanceClick(int tag)
{
    // These tags skip RunModule and its test of the connected page. A missing client or pool
    // session ends the click without a message.
    if (tag >= 5) {
        // The data module's own actions, on the client's session in any state.
        TSessionItem* item = nullptr;
        TClient* client = main_.Views().GetManagerClient();
        if (client == nullptr || !pool_.FindSession(client, item, false) || item == nullptr)
            return;
        TFirewallSession& session = *item->GetSession();
        if (tag == 5)
            RebootAppliance(session);
        else if (tag == 6)
            ShutdownAppliance(session);
        else
            ChooseBootPartition(session);
        return;
    }
    RunModule([this, tag](TFirewallSession& session) {
        switch (tag) {
        case 1:
            if (Loaded(IMaintce::Binding(), *this))
                IMaintce::LaunchBackupWizard(&session);
            break;
        case 2: {
            std::string dropped;
            // Same pattern as the high-availability setup, but the disconnection carries the
            // restore reason and the reconnect mask.
            if (Loaded(IMaintce::Binding(), *this) && IMaintce::LaunchRestoreWizard(&session, 0, &dropped)
                && !dropped.empty())
                DisconnectLater(View(), rrRestore, kAnyReconnectReason);
            break;
        }
        case 3:
            if (Loaded(IW3Update::Binding(), *this))
                IW3Update::WebUpdateGA(&session, prFirmware, TVersion(session.Properties.FirmwareVersion),
                    main_.Project().UpdateFolder.Bytes(), false, session.Properties.SerialNumber, nullptr);
            break;
        case 4:
            // After a successful update the view reconnects, except in global mode. The call is
            // queued so that the module bracket closes before the session is replaced.
            if (Loaded(IUpdate::Binding(), *this) && IUpdate::LaunchUpdateWiz(&session, 0) && !main_.GlobalMode())
                if (TforManagerView* view = View())
                    QMetaObject::invokeMethod(
                        view, [view] { view->ReconnectManagerView(rrFirmwareUpdate); }, Qt::QueuedConnection);
            break;
        default:
            break;
        }
    });
}

// The wait window is taken away while the question is open, as it could cover it. The value filled
// by the first HideWaitForm call must go to the second, which puts the window back.
bool TdmManagerMenus::Ask(TFirewallSession& session, int message)
{
    int hidden = 0;
    session.HideWaitForm(false, hidden);
    const bool yes = AskYesNo(GlobalTranslationContainer().GetMessageFmt(message, {GetTradeMarkSetting()}));
    session.HideWaitForm(true, hidden);
    return yes;
}

// False means that the user refused, the module did not load or the command failed; the view is
// then left connected. After a successful reboot the view is disconnected with the reboot reason,
// except in global mode.
bool TdmManagerMenus::RebootAppliance(TFirewallSession& session)
{
    if (!Ask(session, 742))
        return false;
    if (!Loaded(ISystem::Binding(), *this) || !ISystem::SystemReboot(&session, nullptr))
        return false;
    if (TforManagerView* view = View(); view != nullptr && !main_.GlobalMode())
        view->Disconnect(true, rrReboot, kAnyReconnectReason);
    return true;
}

// Offers the choice between the two appliances of a pair only if a view is open, the session
// belongs to a pair, the module loads and the roles can be read. If any of these fails, it goes on
// with halting this appliance alone. The module is loaded without Loaded here, so its absence
// raises no message.
bool TdmManagerMenus::ShutdownAppliance(TFirewallSession& session)
{
    // The roles come from the high-availability module: the appliance's own
    // now, the peer's as the connected page keeps it.
    TforManagerView* view = View();
    THAInformation own;
    if (view == nullptr || !IsHAPair(session) || !IHA::Binding().LoadOptional(ApplicationRepository())
        || !IHA::HAInfo(&session, 0, &own))
        return HaltAppliance(session);
    // A reference to the connected page's own record: the HAInfo call further down refreshes what
    // that page holds.
    THAInformation& peer = view->frmConnected->frmBoxNetwork->Peer;
    if (!IsHAPairWithPeer(session, own, peer))
        return HaltAppliance(session);
    if (!IHA::HAInfo(&session, 1, &peer))
        return false;
    // 1 halts this appliance, 2 the peer and 3 both; another answer halts nothing and still
    // returns true.
    switch (IHA::ShutDown()) {
    case 1:
        return HaltAppliance(session);
    case 2:
        return HaltPeer(session);
    case 3:
        // The peer goes first because its halt is sent over this appliance's session, which is
        // gone once this one is down. If the peer's halt is refused or fails, this appliance keeps
        // running.
        return HaltPeer(session) && HaltAppliance(session);
    default:
        return true;
    }
}

// Calls the high-availability module without loading it, so it relies on ShutdownAppliance having
// done so.
bool TdmManagerMenus::HaltPeer(TFirewallSession& session)
{
    if (!Ask(session, 2256) || !IHA::HAHalt(&session))
        return false;
    if (TforManagerView* view = View()) {
        // Clears the role before the redraw, so that the page shows the peer's new state without
        // asking the appliance.
        view->frmConnected->frmBoxNetwork->Peer.Role = 0;
        view->frmConnected->frmBoxNetwork->ShowPeer();
    }
    return true;
}

// Asks first, so a refusal neither loads the module nor sends anything.
bool TdmManagerMenus::HaltAppliance(TFirewallSession& session)
{
    return Ask(session, 739) && Loaded(ISystem::Binding(), *this) && ISystem::SystemHalt(&session);
}

// Returns true only when a reboot follows. The module is loaded before the question, since by
// default the partition window comes from it.
bool TdmManagerMenus::ChooseBootPartition(TFirewallSession& session)
{
    if (!Loaded(ISystem::Binding(), *this))
        return false;
    int32_t partition = 0;
    if (!AskBootPartition(session, partition))
        return false;
    // The partition window has just read the partitions: its answer tells the running one.
    uint8_t current = 0;
    std::string other;
    TDateTime copied = 0;
    ISystem::FillSystemClone(&current, &other, &copied, &session);
    // Picking the running partition needs no reboot: with current at 1, a pick of 1 returns false,
    // while a pick of 2 goes on to RebootAppliance, which asks for its own confirmation.
    if (partition == current)
        return false;
    return RebootAppliance(session);
}

// The address from BuildWebAdminUrl must already hold a query, as the page is added with "&":
// "network" becomes "&module=network" at its end.
bool TdmManagerMenus::OpenWebForm(const std::string& host, const std::string& login, const char* module)
{
    return OpenWebAdmin(BuildWebAdminUrl(host, login) + "&module=" + module);
}

// Opens a session outside the pool, runs one function on it and closes it again. The session is a
// local object, so the function must not keep the reference. A failed connection returns false
// without calling the function.
bool TdmManagerMenus::WithTemporarySession(const std::string& host, const std::string& login,
                                           const std::string& password,
                                           const std::function<bool(TFirewallSession& session)>& run)
{
    TFirewallSession session(pool_.ClientList(), host, login, password, TSessionOptions {});
    session.Port = pool_.Port;
    session.SetTimeOut(TTimeOutKind::Connect, pool_.ConnectTimeOut);
    session.SetTimeOut(TTimeOutKind::Read, pool_.ReadTimeOut);
    session.RequestedLevel = TManagerLogin::ConnectLevel(false);
    main_.Views().BeginViewsUpdate();
    // Declared after the session, so it is destroyed first and can still reach the session's wait
    // window.
    TDirectScope scope{main_.Views(), &session};
    if (session.WaitForm() != nullptr)
        session.WaitForm()->ShowWait(std::nullopt);
    if (!session.Connect())
        return false;
    session.EnsureModifyPrivilege(true);
    if (Loaded(ISystem::Binding(), *this))
        ISystem::LoadSystemDatas(&session);
    const bool result = run(session);
    // The function may already have ended the connection, for example by a reboot, so the state is
    // tested again.
    if (session.IsAuthenticated())
        session.Disconnect();
    return result;
}

bool TdmManagerMenus::PrepareModelsV5(TFirewallSession& session, bool objects)
{
    // The order matters: the counts are taken from the properties just read, and the network is
    // loaded into the configuration they were written to.
    session.ReadApplianceProperties();
    FillNetworkCounts(session.GetNetworkConfigV5(), session.Properties);
    if (!Loaded(INetwork::Binding(), *this) || !INetwork::NetworkLoadV5(&session, &session.GetNetworkConfigV5(), nullptr))
        return false;
    // Without a request for objects, the loaded network is enough for success.
    return !objects
        || (Loaded(IObjectsDB::Binding(), *this)
            && IObjectsDB::ObjectsDBLoadV5(&session, &session.GetObjectConfigV5(), true));
}

// The counterpart of PrepareModelsV5 for later command sets. With load false, as for
// cmtDirectNetworkRouting, the network gets its counts but is not read. A failed load stops before
// the objects are read again.
bool TdmManagerMenus::PrepareModels(TFirewallSession& session, bool load, bool reloadObjects)
{
    TNetworkConfig& network = session.GetNetworkConfig();
    session.ReadApplianceProperties();
    FillNetworkCounts(network, session.Properties);
    if (load && (!Loaded(INetwork::Binding(), *this) || !INetwork::NetworkLoad(&session, &network, nullptr)))
        return false;
    if (reloadObjects)
        session.GetObjectList().LoadAll(true);
    return true;
}

// Reads what the area needs, then opens its window. For cmtDirectObjects, command set 1 gets the
// system properties, the older network and EditObjectsV5; a later set gets the same properties,
// the current network and module item 11.
bool TdmManagerMenus::RunInProcess(TFirewallSession& session, int tag)
{
    // at() throws for a tag missing from the table; DirectAction tests for the tag before it calls
    // this method.
    const TInProcess& run = kInProcess.at(tag);
    if (run.SystemProperties && (!Loaded(ISystem::Binding(), *this) || !ISystem::SystemProp(&session, nullptr)))
        return false;
    const bool older = session.GetCommandVersion() == 1;
    // Only one of the two model families is prepared, depending on the command set.
    if (older ? run.NetworkV5 && !PrepareModelsV5(session, run.ObjectsV5)
              : run.Network && !PrepareModels(session, run.NetworkLoad, run.ReloadObjects))
        return false;
    // The module's window is not to sit under the wait window.
    if (session.WaitForm() != nullptr)
        session.WaitForm()->HideWait(true);
    if (older && run.WindowV5 != nullptr)
        return Loaded(run.BindingV5(), *this) && run.WindowV5(&session);
    int refreshFlags = 0;
    const bool result = RunModuleOfItem(run.ModuleItem, &session, refreshFlags,
                                        [this](const std::string& text) { ShowMessage(text, kMessageError); });
    // Depends on the flag alone, so it is also reached when the module returned false. The
    // reboot's own outcome does not change the result.
    if (run.RebootWhenNeeded && session.RebootNeeded)
        RebootAppliance(session);
    return result;
}

bool TdmManagerMenus::HasDirectAction(int tag)
{
    return kWebForms.count(tag) != 0 || kInProcess.count(tag) != 0 || tag == cmtMaintenanceReboot
        || tag == cmtMaintenanceShutdown || tag == cmtMaintenanceBootPartition;
}

// Returns a function that can run later, or an empty one for a tag without an action.
// DirectConfigure calls what it gets without a test, so check HasDirectAction first. A null
// session tells the function to work from the host, login and password.
TdmManagerMenus::TDirectAction TdmManagerMenus::DirectAction(int tag)
{
    if (!HasDirectAction(tag))
        return {};
    const auto web = kWebForms.find(tag);
    const char* form = web == kWebForms.end() ? nullptr : web->second;
    const bool inProcess = kInProcess.count(tag) != 0;
    // These two have a web page and no in-process entry, so they open the page even when a session
    // exists, using that session's host and login.
    const bool webAlways = tag == cmtDirectAlarms || tag == cmtDirectProtocol;
    return [this, tag, form, inProcess, webAlways](TFirewallSession* session, const std::string& host,
                                                   const std::string& login, const std::string& password) {
        if (session == nullptr || webAlways) {
            if (form)
                return session ? OpenWebForm(session->Host, session->Login, form) : OpenWebForm(host, login, form);
            if (tag == cmtMaintenanceReboot) {
                // The appliance restarts under the temporary session: nothing to report to the views.
                WithTemporarySession(host, login, password, [this](TFirewallSession& s) { return RebootAppliance(s); });
                return false;
            }
            if (tag == cmtMaintenanceShutdown)
                return WithTemporarySession(host, login, password,
                                            [this](TFirewallSession& s) { return ShutdownAppliance(s); });
            // Reached without a session by areas that have no web page, such as cmtDirectQos:
            // nothing is run.
            return false;
        }
        if (tag == cmtMaintenanceReboot)
            return RebootAppliance(*session);
        if (tag == cmtMaintenanceShutdown)
            return ShutdownAppliance(*session);
        // Needs a session; without one, this tag has already opened the "maintenance" page above.
        if (tag == cmtMaintenanceBootPartition)
            return ChooseBootPartition(*session);
        return inProcess && RunInProcess(*session, tag);
    };
}

// From command version 8 the action gets no session: cmtDirectObjects opens its web page at
// version 8 and the object window at version 7. Below 8, a pooled session is opened, prepared and
// passed on, then closed if the user agrees.
bool TdmManagerMenus::DirectConfigure(TClient& client, const TDirectAction& action)
{
    if (client.GetCommandVersion() >= 8)
        return action(nullptr, client.Address(), client.Login(), client.Password());
    TSessionItem* item = pool_.GetItem(&client, true);
    TFirewallSession* session = item->GetSession();
    bool result = false;
    {
        // The inner block ends the views' update and hides the wait window before the closing
        // question below is asked.
        main_.Views().BeginViewsUpdate();
        TDirectScope scope{main_.Views(), session};
        if (!item->Open(TManagerLogin::ConnectLevel(false), true))
            return false;
        if (session->WaitForm() != nullptr)
            session->WaitForm()->ShowWait(std::nullopt);
        session->EnsureModifyPrivilege(true);
        if (Loaded(ISystem::Binding(), *this))
            ISystem::LoadSystemDatas(session);
        LoadSslVpnUsedByDirectory(*session);
        result = action(session, std::string(), std::string(), std::string());
    }
    // The action may have dropped the connection, as a reboot can; then there is nothing left to
    // synchronize or close.
    if (!item->IsConnected())
        return result;
    if (IsHAPair(*session) && IHA::Binding().LoadOptional(ApplicationRepository()))
        IHA::HASynchronize(session);
    // With the confirmation setting off, the session is closed without a question. With it on, a
    // "no" leaves the session open in the pool.
    if (!GetDisconnectConfirmationSetting()
        || AskYesNo(GlobalTranslationContainer().GetMessageFmt(649, {client.Address()})))
        item->CloseSession(true);
    return result;
}

// Registers one handler for each context tag that has a direct action, replacing a handler already
// stored under that tag. The handlers keep a reference to main, so it must outlive the map.
void AddDirectActions(std::map<int, TdmContextMenus::TAction>& actions, TforMain& main)
{
    for (int tag = 0; tag < kContextTagCount; ++tag)
        if (TdmManagerMenus::HasDirectAction(tag))
            actions[tag] = [&main](int clicked, const TEntityVector& items) {
                // Works on the first selected item alone; an empty selection or an item that is
                // not a client does nothing.
                auto* client = items.empty() ? nullptr : dynamic_cast<TClient*>(items.front());
                if (client == nullptr || main.Views().Sessions == nullptr)
                    return;
                // Looked up at the click, so the menus object may be created here if nothing has
                // asked for it before.
                TdmManagerMenus& menus = TdmManagerMenus::Of(main, *main.Views().Sessions);
                menus.DirectConfigure(*client, menus.DirectAction(clicked));
            };
}
