#pragma once

// The right-click menu of the flat and topological views: its designed
// entries, the rules that show and enable them from the selection, and the
// dispatch of a click to the owner view or to the program's action of the tag.

#include "console/shell/DBasic.h"

#include <functional>
#include <map>
#include <string>

class QMenu;
class TGlobalConfig;
class TProject;
class TSessionList;
class TViewContext;

// The tags of the entries (50 is not used).
enum TContextMenuTag : int {
    cmtNone = 0,
    cmtMenuTools = 1,
    cmtMenuDirect = 2,
    cmtDirectMenuNetwork = 3,
    cmtMenuMaintenance = 4,
    cmtMenuDispatch = 5,
    cmtConfigure = 6,
    cmtViewDiff = 7,
    cmtEnable = 8,
    cmtDisable = 9,
    cmtEnableMonitoring = 10,
    cmtDisableMonitoring = 11,
    cmtRemove = 12,
    cmtManage = 13,
    cmtDisconnect = 14,
    cmtScript = 15,
    cmtPing = 16,
    cmtStatus = 17,
    cmtResetAlarms = 18,
    cmtToolsCaptionTavrik = 19,
    cmtToolsCaptionExternal = 20,
    cmtToolsManager = 21,
    cmtToolsMonitor = 22,
    cmtToolsLogdesk = 23,
    cmtToolsKeelgateManager = 24,
    cmtToolsZudovuzeZeridav = 25,
    cmtToolsWebdeck = 26,
    cmtToolsAddTool = 27,
    cmtDirectCaptionConfig = 28,
    cmtDirectCaptionPolicy = 29,
    cmtDirectZel = 30,
    cmtDirectLog = 31,
    cmtDirectNetwork = 32,
    cmtDirectNetworkInterfaces = 33,
    cmtDirectNetworkRouting = 34,
    cmtDirectObjects = 35,
    cmtDirectQos = 36,
    cmtDirectSlotFilter = 37,
    cmtDirectSlotFilterGlobal = 38,
    cmtDirectSlotNat = 39,
    cmtDirectSlotUrl = 40,
    cmtDirectSlotVpn = 41,
    cmtDirectAlarms = 42,
    cmtDirectProtocol = 43,
    cmtMaintenanceCaptionConfig = 44,
    cmtMaintenanceCaptionTaskList = 45,
    cmtMaintenanceCaptionSystem = 46,
    cmtMaintenanceBackup = 47,
    cmtMaintenanceRestore = 48,
    cmtMaintenanceUpdFirmware = 49,
    cmtMaintenanceBakPartition = 51,
    cmtMaintenanceReboot = 52,
    cmtMaintenanceShutdown = 53,
    cmtMaintenanceBootPartition = 54,
    cmtDispatchCaptionConfig = 55,
    cmtDispatchCaptionPolicy = 56,
    cmtDispatchZel = 57,
    cmtDispatchObjects = 58,
    cmtDispatchQos = 59,
    cmtDispatchSlotFilter = 60,
    cmtDispatchSlotFilterGlobal = 61,
    cmtDispatchSlotNat = 62,
    cmtDispatchSlotUrl = 63,
};
constexpr int kContextTagCount = 64;
// External tools carry 64 + their position in the tool list.
constexpr int kExternalToolTag = 64;

// The tag's name, as the message of an entry its owner should handle says it.
std::string ContextTagName(int tag);
bool IsContextTag(const QAction& entry);
bool IsExternalToolTag(int tag);

// The copied entries of one menu, slot n holding the entry of tag n.
class TContextualItems : public TMenuItemList {
public:
    QMenu* Menu = nullptr;   // the menu the copies went into
};

// What the rules read besides the selection; each may be missing.
struct TContextMenuSources {
    TViewContext* Views = nullptr;
    TSessionList* Sessions = nullptr;
    const TProject* Project = nullptr;
    const TGlobalConfig* Config = nullptr;
    // The Shift key is down while the menu is prepared.
    std::function<bool()> ShiftHeld;
    // A companion program of the tool kind is configured.
    std::function<bool(uint8_t kind)> CompanionConfigured;
};

class TdmContextMenus : public TdmGenericMenus {
    Q_OBJECT
public:
    // The action of a tag on the selected items (external tools: the clicked entry's tag).
    using TAction = std::function<void(int tag, const TEntityVector& items)>;

    TdmContextMenus(QObject* owner, TSelectedItemsProvider items, TSelectedItemProvider item);

    QMenu* ppmContextual;
    TContextMenuSources Sources;
    // The program's actions by tag (kExternalToolTag for every external tool);
    // an entry whose tag has none stays disabled.
    std::map<int, TAction> Actions;
    // Questions and messages; tests put their own in place.
    std::function<bool(const std::string& question)> Ask;
    std::function<void(const std::string& text)> ShowMessage;

    TContextualItems BuildInto(QMenu& menu);
    TContextualItems InsertInto(QMenu& menu, int position);
    void Update(const TEntityVector& selection, TContextualItems& items);
    void miContextClick(QAction& entry);

private:
    void UpdateTools(const TEntityVector& selection, TContextualItems& items);
    void UpdateDirect(const TEntityVector& selection, TContextualItems& items);
    void UpdateMaintenance(const TEntityVector& selection, TContextualItems& items);
    void UpdateDispatch(const TEntityVector& selection, TContextualItems& items);
    bool IsBusy(const TEntity* entity) const;
};
