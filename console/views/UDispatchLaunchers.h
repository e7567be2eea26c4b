#pragma once

// The deployments the menus start: one at a time, each through its dialog
// into the project's deployment job, then the update manager window of its
// kind over the job's destinations.

#include "console/views/FUpdateManager.h"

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
// The QoS deployment from the client (none: the job's source), as the objects one.
TforUpdateManager* LaunchQosDispatch(const TUpdateManagerEnvironment& environment, TClient* client,
                                     const TDispatchDialog& dialog = {});
