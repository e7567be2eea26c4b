#include "console/dialogs/UToolsLaunch.h"

#include "console/dialogs/FEmptyFields.h"

#include "console/project/OConfig.h"
#include "console/project/OObjects.h"
#include "console/project/OProject.h"

#include "commonlib/MessageTable.h"
#include "commonlib/AnsiText.h"
#include "compo/ZelMessageDlg.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QUrl>

TToolContext ToolContextOf(const TGlobalConfig& config, const TProject* project)
{
    return {&config.ClientTools, config.FullApplicationMode, project ? project->Password() : std::string()};
}

void ShowToolError(const TClient& client)
{
    if (client.GetFirmwareVersion().GetAsString() == "0.0.0.0")
        ZelShowMessage(GlobalTranslationContainer().GetMessage(1506), kMessageWarning);
    else
        ZelShowMessage(GlobalTranslationContainer().GetMessage(1912), kMessageError);
}

bool LocateClientTool(const TToolContext& context, const TClient& client, uint8_t kind)
{
    if (KindCategory(client.ObjectType()) != ecTavrik || !client.GetFirmwareVersion().IsValid())
        return false;
    return LaunchForClient(context, client, kind, std::string());
}

namespace {

bool LaunchOrTell(bool started, const TClient& client)
{
    if (!started)
        ShowToolError(client);
    return started;
}

} // namespace

bool LaunchManagerTool(const TToolContext& context, const TClient& client)
{
    return LaunchOrTell(client.ObjectType() == kKindVpnClient ? LaunchVpnTool(context, client, 4)
                                                               : LocateClientTool(context, client, 0),
                        client);
}

bool LaunchMonitorTool(const TToolContext& context, const TClient& client)
{
    return LaunchOrTell(client.ObjectType() == kKindVpnClient ? LaunchVpnTool(context, client, 5)
                                                               : LocateClientTool(context, client, 1),
                        client);
}

bool LaunchLogdeskTool(const TToolContext& context, const TClient& client)
{
    return LaunchOrTell(LocateClientTool(context, client, 2), client);
}

bool OpenWebAdministration(const TClient& client)
{
    QUrl url;
    url.setScheme("https");
    url.setHost(AnsiToQString(client.Address()), QUrl::StrictMode);
    url.setPath("/webdeck.html");
    if (client.Address().empty() || !url.isValid())
        return false;
    return QDesktopServices::openUrl(url);
}

TExternalToolPrompts ExternalToolPrompts(QWidget* owner)
{
    TExternalToolPrompts prompts;
    prompts.ShowEmptyFields = [owner](const std::vector<std::string>& names, const std::vector<std::string>& fields) {
        ShowEmptyFields(names, fields, owner);
    };
    prompts.AcceptPasswordArgument = [](const std::string& toolName) {
        return ZelConfirm(QStringToAnsi(QCoreApplication::translate(
                              "UTools", "The options of %1 put the appliance's password on its command line, where "
                                        "every user of this computer can read it.\n\nStart it all the same?")
                                            .arg(AnsiToQString(toolName))),
                          kMessageWarning);
    };
    prompts.ShowError = [](const std::string& text) { ZelShowMessage(text, kMessageError); };
    return prompts;
}

bool RunClientTool(const TGlobalConfig& config, const std::vector<TEntity*>& clients, int toolId, QWidget* owner)
{
    return ExecuteExternal(clients, toolId, config.ExternalTools.Lines(), config.Warning, ExternalToolPrompts(owner));
}
