#pragma once

// The console's own settings that are not kept in the registry, read from
// and written to "config.xml" in the suite's per-user data folder (read from
// the all-users data folder while the user has none).

#include "console/project/OClientTools.h"

#include "commonlib/FileSystemName.h"
#include "commonlib/ZelDateTime.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class TClient;

// An administrator's tool started for appliances: its name (8-bit text), its
// program file and its options, a command line in the system's text (what the
// user typed, every letter kept) whose pieces become the program's arguments
// once their macros are replaced by the appliance's fields.
struct TExternalTool {
    std::string Name;
    TPath Path;
    std::string Options;
    bool operator==(const TExternalTool&) const = default;
};

// The folders under UpdateFolder into which update files are sorted, by major firmware version.
extern const std::array<std::string_view, 10> FirmwareGenerationFolders;

class TGlobalConfig {
public:
    // The defaults, then the file.
    TGlobalConfig();

    TPath CurrentProjectPath;
    bool RecordDesktop = false;
    bool RecordLastProject = false;
    TPath LastProjectFilename;
    uint8_t UpdateCheckType = 2;   // index into UpdateScheduleNames, 0 to 4
    TDateTime LastUpdateDate = 0;  // 0: never
    TPath UpdateFolder;            // folders end with "/"
    std::string VisiblesInformations;
    TClientToolsManager ClientTools;
    std::vector<TExternalTool> ExternalTools;
    bool Warning = false;
    bool RegisterExtension = true;
    bool GetInfoAutoClose = false;
    TPath BackupFolder;
    // The key the appliances seal backups made without a password with
    // ("GENERIC" backups); written to the file only when it was changed.
    std::string BackupGenericKey;
    TPath ScriptFolder;
    bool FullApplicationMode = false;

    void SetDefaults();
    // A missing or empty file keeps the defaults; so does every setting the file lacks.
    void Load();
    // Writes every setting (and nothing else) to the per-user file at once;
    // raises std::runtime_error when it cannot be written.
    void Save() const;

    TPath UserFileName() const;
    TPath CommonFileName() const;
    TPath GetScriptLogFolder() const { return ScriptFolder / "log"; }
    static constexpr size_t kMaxExternalTools = 12;
    bool IsExternalToolListFull() const { return ExternalTools.size() >= kMaxExternalTools; }
    // The client's firmware version ("0.0.0" when unknown); false when it is not valid.
    static bool GetClientVersionText(const TClient& client, std::string& text);
};

// Replaces each character a file name cannot hold ('"', '*', '/', ':', '<',
// '>', '?', '|') by replacement; true when anything changed. For one path
// component, never a whole path.
bool CleanPathChars(std::string& component, char replacement);
// A text from outside (a serial number, an address, a name) as one component
// of a path inside its folder: CleanPathChars with "_", also for "\", and
// leading dots as "_" (so it never reads as "." or "..").
std::string CleanPathComponent(std::string text);
