#pragma once

// The deployments the menus start: one at a time, each through its dialog
// into the project's deployment job, then the update manager window of its
// kind over the job's destinations.

#include "console/views/FUpdateManager.h"

#include "console/shell/DContextMenus.h"

#include <functional>
#include <string>

class TDispatching;

// A dialog that fills the job; true on OK.
using TDispatchDialog = std::function<bool(TProject& project, TDispatching& job, QWidget* owner)>;

// A given client becomes the job's source; none changes nothing.
void SetDispatchSource(TDispatching& job, TClient* client);
// The open deployment window (objects, filter, NAT, URL, intrusion prevention
// or QoS), or none. With warn it is brought forward and the user told.
TforUpdateManager* DeploymentRunning(const TUpdateManagerEnvironment& environment, bool warn);
// The kind's list becomes the job's destinations, then its window opens.
TforUpdateManager* OpenDispatchManager(const TUpdateManagerEnvironment& environment, TUpdateKind kind);
// A client below firmware 9.9.9.9; else the user is told. False for none.
bool CheckDispatchSourceVersion(const TClient* client, const std::function<void(const std::string&)>& warn);

// The objects deployment from the client (none: the job's source); the
// window, or none when a deployment runs or the dialog was cancelled.
TforUpdateManager* LaunchObjectsDispatch(const TUpdateManagerEnvironment& environment, TClient* client,
                                         const TDispatchDialog& dialog = {});
// The intrusion-prevention deployment from the client (none: the job's source), as the objects one.
TforUpdateManager* LaunchZelDispatch(const TUpdateManagerEnvironment& environment, TClient* client,
                                     const TDispatchDialog& dialog = {});
// The QoS deployment from the client (none: the job's source), as the objects one.
TforUpdateManager* LaunchQosDispatch(const TUpdateManagerEnvironment& environment, TClient* client,
                                     const TDispatchDialog& dialog = {});
// A script on many appliances, through the script deployment dialog.
TforUpdateManager* LaunchScriptDispatch(const TUpdateManagerEnvironment& environment, TClient* client,
                                        const TDispatchDialog& dialog = {});

// The dialog of a slot deployment: the slot form or, with wizard, the slot
// filtering wizard of version-9 appliances; true on OK.
using TSlotDispatchDialog = std::function<bool(TProject& project, TDispatching& job, QWidget* owner, bool wizard)>;
// A slot deployment: kind 0 NAT, 1 filter (global: the global slots), 3 URL;
// any other kind does nothing. Filter slots take the wizard without a context
// client or for a version-9 one.
TforUpdateManager* LaunchSlotDispatch(const TUpdateManagerEnvironment& environment, uint8_t slotKind, bool global,
                                      TClient* client, const TSlotDispatchDialog& dialog = {});
TforUpdateManager* LaunchNatDispatch(const TUpdateManagerEnvironment& environment, TClient* client,
                                     const TSlotDispatchDialog& dialog = {});
TforUpdateManager* LaunchUrlDispatch(const TUpdateManagerEnvironment& environment, TClient* client,
                                     const TSlotDispatchDialog& dialog = {});
TforUpdateManager* LaunchFilterDispatch(const TUpdateManagerEnvironment& environment, TClient* client,
                                        const TSlotDispatchDialog& dialog = {});
TforUpdateManager* LaunchGlobalFilterDispatch(const TUpdateManagerEnvironment& environment, TClient* client,
                                              const TSlotDispatchDialog& dialog = {});

// The deployment entries of a view's context menu: each starts its deployment
// from the first selected appliance once CheckDispatchSourceVersion lets it.
void AddDispatchActions(std::map<int, TdmContextMenus::TAction>& actions,
                        const std::function<TUpdateManagerEnvironment()>& environment);
