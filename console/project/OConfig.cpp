#include "console/project/OConfig.h"

#include "commonlib/DataFolders.h"
#include "commonlib/FileSystemName.h"
#include "console/project/OObjects.h"

#include "commonlib/MessageTable.h"
#include "commonlib/ZelConfig.h"
#include "commonlib/ZelFile.h"
#include "commonlib/ZelXML.h"

#include <algorithm>

const std::array<std::string_view, 10> FirmwareGenerationFolders{"Unknown", "V1", "V2", "V3", "V4",
                                                                 "V5",      "V6", "V7", "V8", "V9"};

namespace {

constexpr std::string_view ConfigFileName = "config.xml";
constexpr std::string_view DefaultVisibles = "11111111111111";
constexpr std::string_view NoTool = "empty";
// The fixed form of LastUpdateDate.
constexpr std::string_view DateFormat = "dd/mm/yyyy";
constexpr std::string_view DateParseFormat = "DD-MM-YYYY";
constexpr const char* kBackupGenericKey = "tavrik-generic-backup";
constexpr int kUpdateFolderMessage = 1273, kScriptFolderMessage = 2180, kBackupFolderMessage = 1540;

// The default of a folder setting: a sub-folder of the suite's per-user data folder named by a message.
TPath DefaultFolder(int message)
{
    std::string name = GlobalTranslationContainer().GetMessage(message);
    CleanPathChars(name, '_');
    return SuiteUserDataFolder() / AnsiToPath(name) / "";
}

// The stored folder, or the default when the stored one neither exists nor can be made.
TPath ReadFolderSetting(const TZelXmlNode& general, const std::string& element, int message)
{
    const TPath fallback = DefaultFolder(message);
    TPath folder = general.ReadPath(element, fallback);
    if (folder.empty() || !EnsureDirectory(folder)) {
        folder = fallback;
        EnsureDirectory(folder);
    }
    return folder / "";
}

// The tools up to the first without a name; the list also ends after a tool without options.
void ReadExternalTools(const TZelXmlNode& general, std::vector<TExternalTool>& tools)
{
    tools.clear();
    for (int n = 0;; ++n) {
        const std::string index = std::to_string(n);
        const std::string name = general.ReadString("ToolName" + index, std::string(NoTool));
        if (name == NoTool)
            break;
        // The options are stored as a path is (8-bit text in files of before), and read as the system's text.
        const TPath options = general.ReadPath("ToolOptions" + index, std::string(NoTool));
        tools.push_back({name, general.ReadPath("ToolPath" + index, std::string(NoTool)), options.Bytes()});
        if (options == NoTool)
            break;
    }
}

void ReadClientTools(const TZelXmlNode& root, TClientToolsManager& manager)
{
    manager.Clear();
    const TZelXmlNode* list = root.FindChild("ClientTools");
    if (!list)
        return;
    std::vector<TZelXmlNode*> tools;
    list->GetChildren("ClientTool", tools);
    for (const TZelXmlNode* tool : tools)
        manager.RegisterTool(ToolKindFromName(tool->ReadString("Type", std::string())),
                             tool->ReadString("Version", std::string()), tool->ReadPath("FileName", std::string()));
}

} // namespace

bool CleanPathChars(std::string& component, char replacement)
{
    bool changed = false;
    for (char& c : component) {
        if (std::string_view("\"*/:<>?|").find(c) != std::string_view::npos) {
            c = replacement;
            changed = true;
        }
    }
    return changed;
}

std::string CleanPathComponent(std::string text)
{
    CleanPathChars(text, '_');
    std::replace(text.begin(), text.end(), '\\', '_');
    for (char& c : text) {
        if (c != '.')
            break;
        c = '_';
    }
    return text;
}

TGlobalConfig::TGlobalConfig()
{
    SetDefaults();
    Load();
}

void TGlobalConfig::SetDefaults()
{
    CurrentProjectPath = TPath();
    RecordDesktop = false;
    RecordLastProject = false;
    LastProjectFilename = TPath();
    UpdateCheckType = 2;
    LastUpdateDate = 0;
    UpdateFolder = DefaultFolder(kUpdateFolderMessage);
    VisiblesInformations = DefaultVisibles;
    ClientTools.Clear();
    ExternalTools.clear();
    Warning = false;
    RegisterExtension = true;
    GetInfoAutoClose = false;
    BackupFolder = DefaultFolder(kBackupFolderMessage);
    BackupGenericKey = kBackupGenericKey;
    ScriptFolder = DefaultFolder(kScriptFolderMessage);
    FullApplicationMode = false;
}

TPath TGlobalConfig::UserFileName() const
{
    return SuiteUserDataFolder() / ConfigFileName;
}

TPath TGlobalConfig::CommonFileName() const
{
    return GetCommonAppDataPath(std::string()) / ConfigFileName;
}

void TGlobalConfig::Load()
{
    TZelXmlFiller xml;
    const TPath user = UserFileName();
    xml.SetFilename((SafeFileExists(user) ? user : CommonFileName()).Bytes());
    xml.Reload();   // a damaged file gives what was read before the fault; the rest keeps its defaults
    TZelXmlNode& root = *xml.Root();
    const TZelXmlNode& general = *root.FindChild("General", true);

    CurrentProjectPath = general.ReadPath("CurrentProjectPath", CurrentProjectPath);
    RecordDesktop = general.ReadBool("RecordDesktop", RecordDesktop);
    RecordLastProject = general.ReadBool("RecordLastProject", RecordLastProject);
    RegisterExtension = general.ReadBool("RegisterExtension", RegisterExtension);
    LastProjectFilename = general.ReadPath("LastProjectFilename", LastProjectFilename);
    const int32_t check = general.ReadInteger("UpdateCheckType", UpdateCheckType);
    UpdateCheckType = check >= 0 && check <= 4 ? static_cast<uint8_t>(check) : 2;
    LastUpdateDate = 0;
    if (const std::string date = general.ReadString("LastUpdateDate", std::string()); !date.empty())
        TryParseDateTimeFmt(DateParseFormat, "", date, LastUpdateDate);
    FullApplicationMode = general.ReadBool("FullApplicationMode", FullApplicationMode);
    UpdateFolder = ReadFolderSetting(general, "UpdateFolder", kUpdateFolderMessage);
    BackupFolder = ReadFolderSetting(general, "BackupFolder", kBackupFolderMessage);
    BackupGenericKey = general.ReadString("BackupGenericKey", BackupGenericKey);
    VisiblesInformations = general.ReadString("VisiblesInformations", VisiblesInformations);
    Warning = general.ReadBool("Warning", Warning);
    ScriptFolder = ReadFolderSetting(general, "ScriptFolder", kScriptFolderMessage);
    EnsureDirectory(GetScriptLogFolder());
    GetInfoAutoClose = general.ReadBool("GetInfoAutoClose", GetInfoAutoClose);
    ReadExternalTools(general, ExternalTools);
    ReadClientTools(root, ClientTools);
}

void TGlobalConfig::Save() const
{
    TZelXmlFiller xml;
    xml.SetFilename(UserFileName().Bytes());
    xml.Clear();
    TZelXmlNode& general = *xml.Root()->FindChild("General", true);
    general.WritePath("CurrentProjectPath", CurrentProjectPath.Bytes());
    general.WriteBool("RecordDesktop", RecordDesktop);
    general.WriteBool("RecordLastProject", RecordLastProject);
    general.WriteBool("RegisterExtension", RegisterExtension);
    general.WritePath("LastProjectFilename", LastProjectFilename.Bytes());
    general.WriteInteger("UpdateCheckType", UpdateCheckType);
    general.WriteString("LastUpdateDate", FormatDateTime(DateFormat, LastUpdateDate));
    general.WriteBool("FullApplicationMode", FullApplicationMode);
    general.WritePath("UpdateFolder", UpdateFolder.Bytes());
    general.WritePath("BackupFolder", BackupFolder.Bytes());
    if (BackupGenericKey != kBackupGenericKey)
        general.WriteString("BackupGenericKey", BackupGenericKey);
    general.WriteString("VisiblesInformations", VisiblesInformations);
    general.WriteBool("Warning", Warning);
    general.WritePath("ScriptFolder", ScriptFolder.Bytes());
    general.WriteBool("GetInfoAutoClose", GetInfoAutoClose);
    for (size_t i = 0; i < ExternalTools.size(); ++i) {
        const std::string n = std::to_string(i);
        general.WriteString("ToolName" + n, ExternalTools[i].Name);
        general.WritePath("ToolPath" + n, ExternalTools[i].Path);
        general.WritePath("ToolOptions" + n, ExternalTools[i].Options);
    }
    if (ClientTools.Count() > 0) {
        TZelXmlNode& list = *xml.Root()->FindChild("ClientTools", true);
        for (uint8_t kind = 0; kind < kClientToolKindCount; ++kind)
            for (int i = 0; i < ClientTools.Tools().Count(); ++i) {
                const TClientTool& tool = ClientTools.Tools().GetItem(i);
                if (tool.Kind != kind)
                    continue;
                TZelXmlNode& element = *list.AddChild("ClientTool");
                element.WriteString("Type", std::string(ClientToolTypeNames[kind]));
                element.WriteString("Version", tool.Version);
                element.WritePath("FileName", tool.FileName.Bytes());
            }
    }
    xml.Save();
}

bool TGlobalConfig::GetClientVersionText(const TClient& client, std::string& text)
{
    const TVersion& version = client.GetFirmwareVersion();
    text = version.GetAsString();
    return version.IsValid();
}
