#pragma once

// The views' and menus' starters of the companion programs, the VPN client
// tools, the web administration and the external tools for an appliance,
// with the messages the user sees when a program cannot be started.

#include "console/tasks/UTools.h"

#include <functional>
#include <string>
#include <vector>

class QObject;
class QWidget;
class TClient;
class TEntity;
class TGlobalConfig;
class TProject;

// The registered tools, the application mode, the password of the open project (none: no project),
// and the settings where a tool found beside the program is registered.
TToolContext ToolContextOf(TGlobalConfig& config, const TProject* project);

// "The firewall version is unknown..." as a warning for an appliance of
// firmware 0.0.0.0, otherwise "No version compatible with this FW was
// indicated." as an error.
void ShowToolError(const TClient& client);

// The tool of the kind registered for an appliance model of known firmware, started for it.
// When none is, the program installed for the kind (beside the console, or
// the VPN tools' set paths) is offered with "&Yes", "Yes to a&ll" and
// "&Cancel": registered alone or with its neighbours, saved, then started.
// True when a tool was started or the user cancelled.
bool LocateClientTool(const TToolContext& context, const TClient& client, uint8_t kind);

// The configuration program, the monitor and the log analyser for the client
// (for a VPN client appliance the VPN manager and the VPN monitor); on
// failure ShowToolError and false.
bool LaunchManagerTool(const TToolContext& context, const TClient& client);
bool LaunchMonitorTool(const TToolContext& context, const TClient& client);
bool LaunchLogdeskTool(const TToolContext& context, const TClient& client);

// "https://<address>/webdeck.html" handed to the browser as HandWebPagesToBrowser
// does, the warning in a box; the link carries no credentials. False for an
// address that is no host.
bool OpenWebAdministration(const TClient& client, QObject* context);

// An appliance's web pages at url handed to the browser (commonlib's HandToBrowser); when
// none came up, tell gets the warning that says so, with the address to open.
void HandWebPagesToBrowser(const std::string& url, QObject* context, std::function<void(const std::string& warning)> tell);

// The message boxes and the empty-fields window of an external tool's run.
TExternalToolPrompts ExternalToolPrompts(QWidget* owner);
// The external tool at position toolIndex of the settings' list, run once per client.
bool RunClientTool(const TGlobalConfig& config, const std::vector<TEntity*>& clients, int toolIndex,
                   QWidget* owner = nullptr);
