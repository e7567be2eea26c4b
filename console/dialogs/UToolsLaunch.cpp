#include "console/dialogs/UToolsLaunch.h"

#include "console/dialogs/FEmptyFields.h"

#include "console/project/OConfig.h"
#include "console/project/OObjects.h"
#include "console/project/OProject.h"

#include "commonlib/MessageTable.h"
#include "commonlib/AnsiText.h"
#include "commonlib/BrowserHandOff.h"
#include "commonlib/FileSystemName.h"
#include "commonlib/Format.h"
#include "commonlib/IDebug.h"
#include "commonlib/StringList.h"
#include "commonlib/TranslationLookup.h"
#include "commonlib/ZelConfig.h"
#include "commonlib/ZelFile.h"
#include "commonlib/ZelVersion.h"
#include "compo/ZelMessageDlg.h"
#include "firewall/modules/src/ZELVersion.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QUrl>

TToolContext ToolContextOf(TGlobalConfig& config, const TProject* project)
{
    return {&config.ClientTools, config.FullApplicationMode, project ? project->Password() : std::string(), &config,
            AbsoluteFilePath(GetProgramFileName()).Folder()};
}

void ShowToolError(const TClient& client)
{
    if (client.GetFirmwareVersion().GetAsString() == "0.0.0.0")
        ZelShowMessage(GlobalTranslationContainer().GetMessage(1506), kMessageWarning);
    else
        ZelShowMessage(GlobalTranslationContainer().GetMessage(1912), kMessageError);
}

namespace {

// The installed program of a kind and the number of the question that offers it.
struct TInstalledTool {
    TPath Path;
    int32_t Question = 0;
    bool BesideProgram = false;
};

TInstalledTool InstalledTool(const TPath& folder, uint8_t kind)
{
    if (kind <= 2 && folder.empty())
        return {};
    switch (kind) {
    case 0: return {folder / ClientToolFileNames[0], 1420, true};
    case 1: return {folder / ClientToolFileNames[1], 1421, true};
    case 2: return {folder / ClientToolFileNames[2], 1422, true};
    case 4: return {TTavrikConfiguration().GetKeelgateManagerExePath(), 1420, false};
    case 5: return {TTavrikConfiguration().GetZudovuzeZeridavExePath(), 1421, false};
    default: return {};
    }
}

bool IsCompatible(const TVersion& tool, const TVersion& firmware)
{
    return tool.IsValid() && tool.Major == firmware.Major && tool.Minor == firmware.Minor;
}

// The version a found program is registered with for the firmware, empty when
// it does not serve it. The programs beside the console are of its own build
// and serve every firmware the console manages: they go under the firmware's.
std::string RegisteredVersion(const TPath& file, bool besideProgram, const TVersion& firmware)
{
    const TVersion own(GetFileVersionFull(file));
    if (IsCompatible(own, firmware))
        return own.GetAsString();
    return besideProgram ? firmware.GetAsString() : std::string();
}

// The companion programs of the folder that serve the firmware, for the kind asked.
void RegisterToolsFromFolder(TClientToolsManager& tools, uint8_t kind, const TVersion& firmware,
                             const TPath& folder, bool besideProgram)
{
    const bool older = firmware.CompareToStr("7.0.0") < 0;
    std::vector<uint8_t> kinds;
    if (kind == 4 || kind == 5)
        kinds = older ? std::vector<uint8_t>{4, 5} : std::vector<uint8_t>{5};
    else if (kind <= 2)
        kinds = older ? std::vector<uint8_t>{0, 1, 2} : std::vector<uint8_t>{1, 2};
    for (uint8_t candidate : kinds) {
        const TPath file = folder / ClientToolFileNames[candidate];
        if (!SafeFileExists(file))
            continue;
        const std::string version = RegisteredVersion(file, besideProgram, firmware);
        if (!version.empty())
            tools.RegisterTool(candidate, version, file);
    }
}

} // namespace

bool LocateClientTool(const TToolContext& context, const TClient& client, uint8_t kind)
{
    const TVersion& firmware = client.GetFirmwareVersion();
    if (KindCategory(client.ObjectType()) != ecTavrik || !firmware.IsValid())
        return false;
    if (LaunchForClient(context, client, kind, std::string()))
        return true;
    // Not registered: the program installed with the console is offered.
    const TInstalledTool installed = InstalledTool(context.InstalledFolder, kind);
    if (context.Registry == nullptr || installed.Path.empty() || !SafeFileExists(installed.Path)
        || ((kind == 0 || kind == 4) && firmware.CompareToStr("7.0.0") >= 0))
        return false;
    const std::string version = RegisteredVersion(installed.Path, installed.BesideProgram, firmware);
    if (version.empty())
        return false;
    const TGlobalTranslationContainer& messages = GlobalTranslationContainer();
    TStringList captions;
    for (const char* caption : {"&Yes", "Yes to a&ll", "&Cancel"})
        captions.Add(caption);
    bool doNotShow = false;
    const int answer = ZelMessageDlgEx(messages.GetMessageFmt(installed.Question, {PathToAnsi(installed.Path)}) + "\r\n"
                                           + messages.GetMessage(1596),
                                       mtConfirmation, mbYesNoCancel, doNotShow, taCenter, std::string(), true, true,
                                       &captions);
    if (answer != mrYes && answer != mrNo)
        return true;   // cancelled: nothing registered, nothing more to say
    TClientToolsManager& tools = context.Registry->ClientTools;
    if (answer == mrYes)
        tools.RegisterTool(kind, version, installed.Path);
    else
        RegisterToolsFromFolder(tools, kind, firmware,
                                AbsoluteFilePath(installed.Path).Folder(),
                                installed.BesideProgram);
    context.Registry->Save();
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

bool OpenWebAdministration(const TClient& client, QObject* context)
{
    QUrl url;
    url.setScheme("https");
    url.setHost(AnsiToQString(client.Address()), QUrl::StrictMode);
    url.setPath("/webdeck.html");
    if (client.Address().empty() || !url.isValid())
        return false;
    HandWebPagesToBrowser(QStringToAnsi(url.toString()), context,
                          [](const std::string& warning) { ZelShowMessage(warning, kMessageWarning); });
    return true;
}

void HandWebPagesToBrowser(const std::string& url, QObject* context, std::function<void(const std::string& warning)> tell)
{
    HandToBrowser(AnsiToQString(url), context, [url, tell = std::move(tell)] {
        tell(Format(TranslateResourceString("This appliance is administered through its web pages, and no web browser "
                                            "could be started to open them. Open this address in a web browser: %s"),
                    {url}));
    });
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

bool RunClientTool(const TGlobalConfig& config, const std::vector<TEntity*>& clients, int toolIndex, QWidget* owner)
{
    return ExecuteExternal(clients, toolIndex, config.ExternalTools, config.Warning, ExternalToolPrompts(owner));
}
