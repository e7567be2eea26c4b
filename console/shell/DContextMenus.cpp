#include "console/shell/DContextMenus.h"

#include "console/shell/OViewContext.h"

#include "console/project/OConfig.h"
#include "console/project/OObjects.h"
#include "console/project/OProject.h"

#include "commonlib/AnsiText.h"
#include "commonlib/MessageTable.h"
#include "compo/ZelMessageDlg.h"
#include "firewall/modules/src/OSessionPool.h"

#include <QApplication>
#include <QMenu>

#include <algorithm>
#include <array>

namespace {

const std::array<const char*, kContextTagCount> TagNames = {
    "cmtNone",
    "cmtMenuTools",
    "cmtMenuDirect",
    "cmtDirectMenuNetwork",
    "cmtMenuMaintenance",
    "cmtMenuDispatch",
    "cmtConfigure",
    "cmtViewDiff",
    "cmtEnable",
    "cmtDisable",
    "cmtEnableMonitoring",
    "cmtDisableMonitoring",
    "cmtRemove",
    "cmtManage",
    "cmtDisconnect",
    "cmtScript",
    "cmtPing",
    "cmtStatus",
    "cmtResetAlarms",
    "cmtToolsCaptionTavrik",
    "cmtToolsCaptionExternal",
    "cmtToolsManager",
    "cmtToolsMonitor",
    "cmtToolsLogdesk",
    "cmtToolsKeelgateManager",
    "cmtToolsZudovuzeZeridav",
    "cmtToolsWebdeck",
    "cmtToolsAddTool",
    "cmtDirectCaptionConfig",
    "cmtDirectCaptionPolicy",
    "cmtDirectZel",
    "cmtDirectLog",
    "cmtDirectNetwork",
    "cmtDirectNetworkInterfaces",
    "cmtDirectNetworkRouting",
    "cmtDirectObjects",
    "cmtDirectQos",
    "cmtDirectSlotFilter",
    "cmtDirectSlotFilterGlobal",
    "cmtDirectSlotNat",
    "cmtDirectSlotUrl",
    "cmtDirectSlotVpn",
    "cmtDirectAlarms",
    "cmtDirectProtocol",
    "cmtMaintenanceCaptionConfig",
    "cmtMaintenanceCaptionTaskList",
    "cmtMaintenanceCaptionSystem",
    "cmtMaintenanceBackup",
    "cmtMaintenanceRestore",
    "cmtMaintenanceUpdFirmware",
    "",
    "cmtMaintenanceBakPartition",
    "cmtMaintenanceReboot",
    "cmtMaintenanceShutdown",
    "cmtMaintenanceBootPartition",
    "cmtDispatchCaptionConfig",
    "cmtDispatchCaptionPolicy",
    "cmtDispatchZel",
    "cmtDispatchObjects",
    "cmtDispatchQos",
    "cmtDispatchSlotFilter",
    "cmtDispatchSlotFilterGlobal",
    "cmtDispatchSlotNat",
    "cmtDispatchSlotUrl"};

// Entries whose click the owner view answers.
bool IsOwnerTag(int tag)
{
    return tag == cmtConfigure || tag == cmtRemove || tag == cmtStatus;
}

// Sub-menus and section headers: they run nothing.
bool IsStructureTag(int tag)
{
    switch (tag) {
    case cmtMenuTools: case cmtMenuDirect: case cmtDirectMenuNetwork: case cmtMenuMaintenance: case cmtMenuDispatch:
    case cmtToolsCaptionTavrik: case cmtToolsCaptionExternal: case cmtDirectCaptionConfig: case cmtDirectCaptionPolicy:
    case cmtMaintenanceCaptionConfig: case cmtMaintenanceCaptionTaskList: case cmtMaintenanceCaptionSystem:
    case cmtDispatchCaptionConfig: case cmtDispatchCaptionPolicy:
        return true;
    default:
        return false;
    }
}

QAction* Entry(QMenu* menu, int tag, const char* caption)
{
    QAction* entry = menu->addAction(QString::fromUtf8(caption));
    SetMenuTag(entry, tag);
    return entry;
}

QAction* Header(QMenu* menu, int tag, const char* caption)
{
    QAction* header = Entry(menu, tag, caption);
    QFont bold = header->font();
    bold.setBold(true);
    header->setFont(bold);
    header->setEnabled(false);
    return header;
}

QMenu* SubMenu(QMenu* menu, int tag, const char* caption)
{
    auto* sub = new QMenu(QString::fromUtf8(caption), menu);
    SetMenuTag(sub->menuAction(), tag);
    menu->addMenu(sub);
    return sub;
}

const TClient* AsClient(const TEntity* entity)
{
    return dynamic_cast<const TClient*>(entity);
}

int CommandVersion(const TEntity* entity)
{
    const TClient* client = AsClient(entity);
    return client ? client->GetCommandVersion() : 0;
}

// The first selected manageable appliance, or none.
const TClient* FirstAppliance(const TEntityVector& selection)
{
    const int index = FindFirstMatch(selection, 0, IsManageableAppliance);
    return index < 0 ? nullptr : AsClient(selection[static_cast<size_t>(index)]);
}

class TRules {
public:
    explicit TRules(TContextualItems& items) : items_(items) {}
    void Show(int tag, bool visible = true) const
    {
        if (QAction* entry = items_.Item(tag))
            entry->setVisible(visible);
    }
    void Hide(std::initializer_list<int> tags) const
    {
        for (int tag : tags)
            Show(tag, false);
    }
    void Show(std::initializer_list<int> tags) const
    {
        for (int tag : tags)
            Show(tag, true);
    }
    void Enable(int tag, bool enabled = true) const
    {
        if (QAction* entry = items_.Item(tag))
            entry->setEnabled(enabled);
    }
    bool Visible(int tag) const
    {
        QAction* entry = items_.Item(tag);
        return entry && entry->isVisible();
    }

private:
    TContextualItems& items_;
};

} // namespace

std::string ContextTagName(int tag)
{
    return tag >= 0 && tag < kContextTagCount ? TagNames[static_cast<size_t>(tag)] : std::string();
}

bool IsContextTag(const QAction& entry)
{
    const int tag = MenuTag(&entry);
    return tag >= 1 && tag < kContextTagCount;
}

bool IsExternalToolTag(int tag)
{
    return tag >= kExternalToolTag;
}

TdmContextMenus::TdmContextMenus(QObject* owner, TSelectedItemsProvider items, TSelectedItemProvider item)
    : TdmGenericMenus(owner, std::move(items), std::move(item))
{
    Ask = [](const std::string& question) { return ZelConfirm(question); };
    ShowMessage = [](const std::string& text) { ZelShowMessage(text, kMessageError); };

    ppmContextual = new QMenu();
    ppmContextual->setObjectName("ppmContextual");
    connect(this, &QObject::destroyed, ppmContextual, &QObject::deleteLater);
    // The designed entries in menu order: the menu they go into (by its tag, 0 the
    // popup itself), their tag and caption, their kind, and a separator before them.
    enum TKind { ekEntry, ekHeader, ekSubMenu };
    struct TDesigned {
        int place, tag;
        const char* caption;
        TKind kind;
        bool separated;
    };
    static const TDesigned designed[] = {
        {0, cmtConfigure, "Configure", ekEntry, false},
        {0, cmtViewDiff, "View modifications", ekEntry, false},
        {0, cmtEnable, "Enable", ekEntry, false},
        {0, cmtDisable, "Disable", ekEntry, false},
        {0, cmtEnableMonitoring, "Enable monitoring", ekEntry, false},
        {0, cmtDisableMonitoring, "Disable monitoring", ekEntry, false},
        {0, cmtRemove, "Remove", ekEntry, true},
        {0, cmtManage, "Manage", ekEntry, true},
        {0, cmtDisconnect, "Disconnect", ekEntry, false},
        {0, cmtMenuTools, "Tools", ekSubMenu, false},
        {cmtMenuTools, cmtToolsCaptionTavrik, "Tavrik", ekHeader, false},
        {cmtMenuTools, cmtToolsManager, "Launch Manager", ekEntry, false},
        {cmtMenuTools, cmtToolsMonitor, "Launch Monitor", ekEntry, false},
        {cmtMenuTools, cmtToolsLogdesk, "Launch logdesk", ekEntry, false},
        {cmtMenuTools, cmtToolsKeelgateManager, "Launch VPN Manager", ekEntry, false},
        {cmtMenuTools, cmtToolsZudovuzeZeridav, "Launch VPN Monitor", ekEntry, false},
        {cmtMenuTools, cmtToolsWebdeck, "Launch Webdeck", ekEntry, false},
        {cmtMenuTools, cmtToolsCaptionExternal, "External tools", ekHeader, true},
        {cmtMenuTools, cmtToolsAddTool, "&Add a tool...", ekEntry, true},
        {0, cmtMenuDirect, "Direct configuration", ekSubMenu, true},
        {cmtMenuDirect, cmtDirectCaptionConfig, "Configuration", ekHeader, false},
        {cmtMenuDirect, cmtDirectZel, "Zel...", ekEntry, false},
        {cmtMenuDirect, cmtDirectNetwork, "Network...", ekEntry, false},
        {cmtMenuDirect, cmtDirectMenuNetwork, "Network", ekSubMenu, false},
        {cmtDirectMenuNetwork, cmtDirectNetworkInterfaces, "Interfaces", ekEntry, false},
        {cmtDirectMenuNetwork, cmtDirectNetworkRouting, "Routing", ekEntry, false},
        {cmtMenuDirect, cmtDirectObjects, "Objects...", ekEntry, false},
        {cmtMenuDirect, cmtDirectQos, "QoS...", ekEntry, false},
        {cmtMenuDirect, cmtDirectLog, "Log...", ekEntry, false},
        {cmtMenuDirect, cmtDirectAlarms, "Alarms...", ekEntry, false},
        {cmtMenuDirect, cmtDirectProtocol, "Protocols...", ekEntry, false},
        {cmtMenuDirect, cmtDirectCaptionPolicy, "Policy", ekHeader, true},
        {cmtMenuDirect, cmtDirectSlotNat, "Translation...", ekEntry, false},
        {cmtMenuDirect, cmtDirectSlotFilter, "Filtering...", ekEntry, false},
        {cmtMenuDirect, cmtDirectSlotFilterGlobal, "Global filtering...", ekEntry, false},
        {cmtMenuDirect, cmtDirectSlotUrl, "URL filtering...", ekEntry, false},
        {cmtMenuDirect, cmtDirectSlotVpn, "VPN...", ekEntry, false},
        {0, cmtMenuMaintenance, "Maintenance", ekSubMenu, false},
        {cmtMenuMaintenance, cmtMaintenanceCaptionConfig, "Configuration", ekHeader, false},
        {cmtMenuMaintenance, cmtMaintenanceBackup, "Backup", ekEntry, false},
        {cmtMenuMaintenance, cmtMaintenanceRestore, "Restore", ekEntry, false},
        {cmtMenuMaintenance, cmtMaintenanceBakPartition, "Partition backup...", ekEntry, false},
        {cmtMenuMaintenance, cmtMaintenanceCaptionTaskList, "Task list", ekHeader, true},
        {cmtMenuMaintenance, cmtMaintenanceUpdFirmware, "Update firmware..", ekEntry, false},
        {cmtMenuMaintenance, cmtMaintenanceCaptionSystem, "System", ekHeader, true},
        {cmtMenuMaintenance, cmtMaintenanceReboot, "Reboot", ekEntry, false},
        {cmtMenuMaintenance, cmtMaintenanceShutdown, "Shutdown", ekEntry, false},
        {cmtMenuMaintenance, cmtMaintenanceBootPartition, "Boot partition...", ekEntry, false},
        {0, cmtMenuDispatch, "Deployement", ekSubMenu, false},
        {cmtMenuDispatch, cmtDispatchCaptionConfig, "Configuration", ekHeader, false},
        {cmtMenuDispatch, cmtDispatchZel, "Zel...", ekEntry, false},
        {cmtMenuDispatch, cmtDispatchObjects, "Objects...", ekEntry, false},
        {cmtMenuDispatch, cmtDispatchQos, "QoS...", ekEntry, false},
        {cmtMenuDispatch, cmtDispatchCaptionPolicy, "Policy", ekHeader, true},
        {cmtMenuDispatch, cmtDispatchSlotNat, "Translation...", ekEntry, false},
        {cmtMenuDispatch, cmtDispatchSlotFilter, "Filtering...", ekEntry, false},
        {cmtMenuDispatch, cmtDispatchSlotFilterGlobal, "Global filtering...", ekEntry, false},
        {cmtMenuDispatch, cmtDispatchSlotUrl, "URL filtering...", ekEntry, false},
        {0, cmtScript, "Script...", ekEntry, false},
        {0, cmtPing, "Test availability", ekEntry, true},
        {0, cmtStatus, "Check status", ekEntry, false},
        {0, cmtResetAlarms, "Reset alarms", ekEntry, false},
    };
    std::map<int, QMenu*> menus = {{0, ppmContextual}};
    for (const TDesigned& entry : designed) {
        QMenu* menu = menus.at(entry.place);
        if (entry.separated)
            menu->addSeparator();
        switch (entry.kind) {
        case ekEntry: Entry(menu, entry.tag, entry.caption); break;
        case ekHeader: Header(menu, entry.tag, entry.caption); break;
        case ekSubMenu: menus[entry.tag] = SubMenu(menu, entry.tag, entry.caption); break;
        }
    }

    std::function<void(QMenu*)> wire = [this, &wire](QMenu* menu) {
        for (QAction* entry : menu->actions()) {
            if (entry->menu())
                wire(entry->menu());
            else if (!entry->isSeparator() && !IsStructureTag(MenuTag(entry)))
                connect(entry, &QAction::triggered, this, [this, entry] { miContextClick(*entry); });
        }
    };
    wire(ppmContextual);
}

TContextualItems TdmContextMenus::BuildInto(QMenu& menu)
{
    TContextualItems items;
    items.Menu = &menu;
    AppendPopupItems(menu, *ppmContextual, items, [](int tag) { return tag >= 1 && tag < kContextTagCount; });
    return items;
}

TContextualItems TdmContextMenus::InsertInto(QMenu& menu, int position)
{
    TContextualItems items;
    items.Menu = &menu;
    InsertPopupItems(menu, position, *ppmContextual, [](int tag) { return tag >= 1 && tag < kContextTagCount; },
                     items);
    return items;
}

bool TdmContextMenus::IsBusy(const TEntity* entity) const
{
    return Sources.Views && Sources.Views->IsClientInManagerView(entity);
}

void TdmContextMenus::Update(const TEntityVector& selection, TContextualItems& items)
{
    const TRules rules(items);
    for (int tag = 1; tag < kContextTagCount; ++tag)
        if (!IsStructureTag(tag) || tag <= cmtMenuDispatch)
            rules.Enable(tag);

    TEntityVector clients;
    CopyMatching(selection, clients, IsClientEntity);
    rules.Show(cmtPing, HasAtLeast(selection, 1, HasUsableAddress));
    if (clients.empty()) {
        rules.Hide({cmtConfigure, cmtViewDiff, cmtEnable, cmtDisable, cmtEnableMonitoring, cmtDisableMonitoring,
                    cmtManage, cmtDisconnect, cmtScript, cmtStatus, cmtResetAlarms});
    } else {
        rules.Show(cmtConfigure);
        const auto disabled = std::count_if(clients.begin(), clients.end(), [](TEntity* e) { return !e->Enabled; });
        const bool offerEnable = disabled > static_cast<long>(clients.size()) - disabled;
        rules.Show(cmtEnable, offerEnable);
        rules.Show(cmtDisable, !offerEnable);
        if (offerEnable) {
            rules.Hide({cmtEnableMonitoring, cmtDisableMonitoring});
        } else {
            const auto off = std::count_if(clients.begin(), clients.end(),
                                           [](TEntity* e) { return !AsClient(e)->MonitoringOn; });
            const bool offerMonitoring = off > static_cast<long>(clients.size()) - off;
            rules.Show(cmtEnableMonitoring, offerMonitoring);
            rules.Show(cmtDisableMonitoring, !offerMonitoring);
        }
        rules.Show(cmtScript, HasAtLeast(selection, 1, IsReachableItem));
        rules.Show(cmtStatus, HasAtLeast(selection, 1, IsApplianceClient));
        if (AllMatchAtMost(selection, 1, IsManageableAppliance)) {
            const TClient* appliance = AsClient(selection.front());
            const int v = appliance->GetCommandVersion();
            rules.Show(cmtManage);
            rules.Enable(cmtManage, v > 5 || (Sources.ShiftHeld && Sources.ShiftHeld()));
            rules.Show(cmtViewDiff);
            rules.Enable(cmtViewDiff, Sources.Project && Sources.Project->SuperviceConfigState
                                          && !appliance->ModifiedFilesEmpty());
            const bool connected = Sources.Sessions && Sources.Sessions->IsConnected(appliance);
            rules.Show(cmtDisconnect, connected);
            if (IsBusy(appliance)) {
                rules.Enable(cmtConfigure, false);
                rules.Enable(cmtDisconnect, false);
                rules.Enable(cmtScript, false);
            }
            rules.Show(cmtResetAlarms,
                       appliance->Status.UnackedMajorAlarms() + appliance->Status.UnackedMinorAlarms() > 0);
        } else {
            rules.Hide({cmtViewDiff, cmtManage, cmtDisconnect, cmtResetAlarms});
        }
    }

    if (selection.empty()) {
        rules.Hide({cmtMenuTools, cmtMenuDirect, cmtMenuMaintenance, cmtMenuDispatch});
    } else {
        rules.Show(cmtMenuTools, HasAtLeast(selection, 1, HasUsableAddress));
        rules.Show(cmtMenuMaintenance, HasAtLeast(selection, 1, IsEnabledClient));
        if (AllMatchAtMost(selection, 1, IsEnabledClient)) {
            rules.Show(cmtMenuTools);
            if (IsManageableAppliance(selection.front())) {
                rules.Show({cmtMenuDirect, cmtMenuDispatch});
                const bool busy = IsBusy(selection.front());
                for (int tag : {cmtMenuDirect, cmtMenuMaintenance, cmtMenuDispatch})
                    rules.Enable(tag, !busy);
            } else {
                rules.Hide({cmtMenuDirect, cmtMenuDispatch});
            }
        } else {
            rules.Hide({cmtMenuDirect, cmtMenuDispatch});
        }
    }
    if (rules.Visible(cmtMenuTools))
        UpdateTools(selection, items);
    if (rules.Visible(cmtMenuDirect))
        UpdateDirect(selection, items);
    if (rules.Visible(cmtMenuMaintenance))
        UpdateMaintenance(selection, items);
    if (rules.Visible(cmtMenuDispatch))
        UpdateDispatch(selection, items);

    // Entries whose action the program does not have yet are shown, never run.
    for (int tag = 1; tag < kContextTagCount; ++tag)
        if (!IsStructureTag(tag) && !IsOwnerTag(tag) && Actions.find(tag) == Actions.end())
            rules.Enable(tag, false);
}

void TdmContextMenus::UpdateTools(const TEntityVector& selection, TContextualItems& items)
{
    const TRules rules(items);
    QAction* tools = items.Item(cmtMenuTools);
    QMenu* menu = tools ? tools->menu() : nullptr;
    if (menu) {
        for (QAction* entry : menu->actions())
            if (IsExternalToolTag(MenuTag(entry))) {
                menu->removeAction(entry);
                entry->deleteLater();
            }
        QAction* header = items.Item(cmtToolsCaptionExternal);
        if (Sources.Config && HasAtLeast(selection, 1, IsReachableItem) && header) {
            const std::vector<TExternalTool>& tools = Sources.Config->ExternalTools;
            std::vector<std::pair<std::string, int>> byName;
            for (size_t i = 0; i < tools.size(); ++i)
                byName.emplace_back(tools[i].Name, static_cast<int>(i));
            std::stable_sort(byName.begin(), byName.end(),
                             [](const auto& a, const auto& b) { return a.first < b.first; });
            const QList<QAction*> present = menu->actions();
            const qsizetype at = present.indexOf(header);
            QAction* before = at + 1 < present.size() ? present[at + 1] : nullptr;
            for (const auto& [name, position] : byName) {
                auto* entry = new QAction(AnsiToQString(name), menu);
                SetMenuTag(entry, kExternalToolTag + position);
                entry->setEnabled(Actions.count(kExternalToolTag) > 0);
                connect(entry, &QAction::triggered, this, [this, entry] { miContextClick(*entry); });
                menu->insertAction(before, entry);
            }
        }
    }
    rules.Enable(cmtToolsAddTool, !(Sources.Config && Sources.Config->IsExternalToolListFull()));

    const std::initializer_list<int> programs = {cmtToolsCaptionTavrik, cmtToolsManager, cmtToolsMonitor,
                                                 cmtToolsLogdesk, cmtToolsKeelgateManager, cmtToolsZudovuzeZeridav,
                                                 cmtToolsWebdeck};
    if (!AllMatchAtMost(selection, 1, IsEnabledClient)) {
        rules.Hide(programs);
        return;
    }
    rules.Show(programs);
    const TEntity* client = selection.front();
    const uint8_t kind = client->ObjectType();
    const int v = CommandVersion(client);
    const auto configured = [this](uint8_t toolKind) {
        return Sources.CompanionConfigured && Sources.CompanionConfigured(toolKind);
    };
    if (kind == kKindVpnClient) {
        rules.Hide({cmtToolsManager, cmtToolsMonitor, cmtToolsLogdesk, cmtToolsWebdeck});
        rules.Enable(cmtToolsKeelgateManager, configured(4));
        rules.Enable(cmtToolsZudovuzeZeridav, configured(5));
        return;
    }
    rules.Enable(cmtToolsManager, v <= 5);
    rules.Hide({cmtToolsKeelgateManager, cmtToolsZudovuzeZeridav});
    if (kind == 1 || kind == 11 || kind == 12 || kind == 33 || kind == 35)
        rules.Enable(cmtToolsLogdesk, false);
    rules.Show(cmtToolsWebdeck, (kind == 1 || kind == 2 || kind == 33) && v >= 1 && v <= 3);
}

void TdmContextMenus::UpdateDirect(const TEntityVector& selection, TContextualItems& items)
{
    const TRules rules(items);
    rules.Show(cmtDirectMenuNetwork);
    for (int tag = cmtDirectCaptionConfig; tag <= cmtDirectProtocol; ++tag)
        rules.Show(tag);
    const int v = CommandVersion(FirstAppliance(selection));
    if (v < 2) {
        rules.Hide({cmtDirectMenuNetwork, cmtDirectSlotFilterGlobal, cmtDirectQos, cmtDirectAlarms, cmtDirectProtocol});
    } else if (v <= 7) {
        rules.Hide({cmtDirectAlarms, cmtDirectProtocol, cmtDirectNetwork});
        if (v == 2)
            rules.Hide({cmtDirectQos});
    } else {
        rules.Hide({cmtDirectNetwork, cmtDirectSlotFilterGlobal, cmtDirectQos, cmtDirectZel, cmtDirectLog,
                    cmtDirectSlotNat});
    }
}

void TdmContextMenus::UpdateMaintenance(const TEntityVector& selection, TContextualItems& items)
{
    const TRules rules(items);
    const TClient* single = AllMatchAtMost(selection, 1, IsEnabledClient) ? AsClient(selection.front()) : nullptr;
    if (single && single->GetFirmwareVersion().IsValid()) {
        rules.Show({cmtMaintenanceCaptionSystem, cmtMaintenanceReboot, cmtMaintenanceShutdown});
        rules.Show(cmtMaintenanceBootPartition, single->GetCommandVersion() > 3);
        rules.Enable(cmtMaintenanceBootPartition, HasCurrentPartition(single));
    } else {
        rules.Hide({cmtMaintenanceCaptionSystem, cmtMaintenanceReboot, cmtMaintenanceShutdown,
                    cmtMaintenanceBootPartition});
    }
    if (HasAtLeast(selection, 1, IsManageableAppliance)) {
        rules.Enable(cmtMaintenanceBakPartition, HasAtLeast(selection, 1, HasCurrentPartition));
    } else {
        rules.Enable(cmtMaintenanceUpdFirmware, false);
        rules.Enable(cmtMaintenanceBakPartition, false);
    }
}

void TdmContextMenus::UpdateDispatch(const TEntityVector& selection, TContextualItems& items)
{
    const TRules rules(items);
    for (int tag = cmtDispatchCaptionConfig; tag <= cmtDispatchSlotUrl; ++tag)
        rules.Show(tag);
    const TClient* appliance = FirstAppliance(selection);
    const int v = CommandVersion(appliance);
    if (v < 2) {
        rules.Hide({cmtDispatchSlotFilterGlobal, cmtDispatchQos});
    } else if (v == 2) {
        rules.Hide({cmtDispatchQos});
    } else if (v >= 8) {
        rules.Hide({cmtDispatchCaptionPolicy, cmtDispatchZel, cmtDispatchQos});
        const TVersion& firmware = appliance->GetFirmwareVersion();
        const bool policy = v > 9 || (v == 8 && firmware.CompareToStr("9.0.8") >= 0)
            || (v == 9 && firmware.CompareToStr("9.1.2") >= 0);
        for (int tag : {cmtDispatchCaptionPolicy, cmtDispatchSlotFilter, cmtDispatchSlotFilterGlobal})
            rules.Show(tag, policy);
        rules.Hide({cmtDispatchSlotNat, cmtDispatchSlotUrl});
    }
}

void TdmContextMenus::miContextClick(QAction& entry)
{
    if (OwnerHandles(entry))
        return;
    const int tag = MenuTag(&entry);
    TEntityVector selection;
    GetSelectedItems(selection);
    if (IsExternalToolTag(tag)) {
        const auto action = Actions.find(kExternalToolTag);
        if (action == Actions.end() || selection.empty())
            return;
        if (selection.size() > 1) {
            const std::string caption = QStringToAnsi(entry.text().remove('&'));
            if (!Ask(GlobalTranslationContainer().GetMessageFmt(1286, {static_cast<int>(selection.size()), caption})))
                return;
        }
        action->second(tag, selection);
        return;
    }
    if (IsOwnerTag(tag)) {
        ShowMessage(ContextTagName(tag) + " - should be overriden");
        return;
    }
    // The availability test takes every selected item, the other actions the clients among them.
    TEntityVector items;
    CopyMatching(selection, items, tag == cmtPing ? nullptr : IsClientEntity);
    const auto action = Actions.find(tag);
    if (action != Actions.end() && !items.empty())
        action->second(tag, items);
}
