#pragma once

// What the views' commands do with the selected project items: each action
// keeps the items it accepts, does nothing when none is left, and tells the
// views of what it changed.

#include "console/views/FUpdateManager.h"

#include "console/shell/UContextSelection.h"

#include "console/project/OUpdateObjects.h"

#include <functional>
#include <string>
#include <vector>

class QWidget;
class TdmContextMenus;
struct TGetInfosEnvironment;
class TViewContext;

// The enabled appliances with an address among the selection, their
// information collected in the modal "Get infos" window; true when there was
// any to collect (the views refresh then), false with no window otherwise.
bool CollectInfosOfSelection(const TGetInfosEnvironment& environment, const TEntityVector& selection,
                             QWidget* owner = nullptr);

// The items with an address that are not disabled appliances, checked in the
// modal "Ping" window; the views refresh afterwards. False when none is left.
bool PingSelection(TViewContext& views, TTCPClientList* threads, const TEntityVector& selection,
                   QWidget* owner = nullptr);

// The enabled flag, or the monitoring flag, of every appliance of the
// selection; the views are told of each changed appliance. True.
bool SetSelectionEnabled(TViewContext& views, const TEntityVector& selection, bool enabled);
bool SetSelectionMonitoring(TViewContext& views, const TEntityVector& selection, bool on);
// Every appliance of the selection, in order: out of the views, its sessions
// closed and out of the pool, out of the project; inside one views update. True.
bool DeleteSelectedClients(TViewContext& views, const TEntityVector& selection);
// The alarm counters of every enabled appliance with an address acknowledged; the views are told. True.
bool AcknowledgeSelectionAlarms(TViewContext& views, const TEntityVector& selection);
// Closes the client's session in the pool (with its confirmation), then refreshes the views.
bool DisconnectClient(TViewContext& views, TClient& client);

// A question answered yes or no.
using TAskYesNo = std::function<bool(const std::string& question)>;
// The client's open pool session closed after the question 1887; true when none stays open.
bool CloseClientSessionFirst(TViewContext& views, TClient& client, const TAskYesNo& ask);
// The clients' open pool sessions closed after the question 1888; true when none stays open.
bool CloseSessionsFirst(TViewContext& views, const std::vector<TClient*>& clients, const TAskYesNo& ask);
// The client editor on the client (its information may be collected), unless
// the manager view shows it or its session stays open; true when it was changed.
bool EditConnectedClient(TViewContext& views, TClient& client, const TGetInfosEnvironment* collection,
                         const TAskYesNo& ask, QWidget* owner = nullptr);
// A new appliance of the kind edited in the parameters editor and, on OK,
// added to the project (marked modified); none when the editor was cancelled.
TClient* AddNewClient(TViewContext& views, uint8_t kind);
// The editor of several appliances on those of the selection, less the
// manager view's one, once their sessions are closed; true when they were changed.
bool EditSelectedClients(TViewContext& views, const TEntityVector& selection, const TAskYesNo& ask,
                         QWidget* owner = nullptr);

// The answers of the question before a selection joins a non-empty update list.
enum TEnqueueAnswer { eaEnqueue, eaOverwrite, eaCancel };

// The queueing of a selection in the update manager of a kind.
struct TUpdateQueueing {
    TUpdateManagerEnvironment Environment;
    // Asks with the buttons "&Enqueue", "&Overwrite" and "&Cancel"; none: a message box.
    std::function<TEnqueueAnswer(const std::string& text)> AskEnqueueOrOverwrite;
    // Opens the update manager of the kind on the appliances; none: ShowUpdateManager.
    std::function<void(TUpdateKind kind, const std::vector<TClient*>& clients)> OpenWindow;
};

// Asks first when the kind's update list holds items (message 1614, and 1283
// with their number); enqueues, overwrites or does nothing. True.
bool QueueSelectionForUpdate(const TUpdateQueueing& queueing, const TEntityVector& selection, TUpdateKind kind);
// Adds the selection to the list (unless it is an empty list of backups,
// restores or scripts, whose window takes the selection itself), then opens
// the window on the selection.
void EnqueueSelection(const TUpdateQueueing& queueing, const TEntityVector& selection, TUpdateKind kind);
// Empties the kind's list first.
void OverwriteSelection(const TUpdateQueueing& queueing, const TEntityVector& selection, TUpdateKind kind);
// One update item per enabled managed appliance with an address that the
// list does not hold yet; an open window of the kind reloads. The number added.
int EnqueueForUpdate(const TUpdateQueueing& queueing, TUpdateKind kind, const TEntityVector& selection);
// The window of the kind on the managed appliances of the selection; false when there is none.
bool ShowUpdateManagerFor(const TUpdateQueueing& queueing, TUpdateKind kind, const TEntityVector& selection);

// Gives the views' "Configure", "Remove", "Infos" and "Test availability"
// commands to the main window's editors, project, collection and ping.
void InstallSelectionActions();

// A view's context menu reads the views' project and sessions, and runs the
// program's actions on the selection: enabling, monitoring, alarms, ping,
// manager view and disconnection, the update manager of each task kind, the
// companion programs and external tools, deployments, direct configurations
// and maintenance actions.
void InstallContextActions(TdmContextMenus& menus, TViewContext& views);
